// Exact derivatives of a row set a window of Dual::kMax unknowns at a time, and the plain
// evaluation beside it.
#pragma once

#include "Dual.h"
#include "Rows.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include <algorithm>
#include <vector>

namespace TESK150101 {

struct PlainVar {
    const Eigen::VectorXd* x;
    int pass = 0;   // the plain pass whose placements may be reused; 0 none
    double operator()(int global) const { return global < 0 || !x || global >= x->size() ? 0.0 : (*x)(global); }
};

// The unknowns of a row set, differentiated a window of Dual::kMax at a time: the others count
// as constants in that pass.
struct DualVar {
    const Eigen::VectorXd* x;
    const std::vector<int>* vars;   // global unknowns in local order
    size_t first = 0;               // the window's first local unknown
    int pass = 0;                   // the assembly pass whose placements may be reused; 0 none
    size_t end() const { return std::min(vars->size(), first + size_t(Dual::kMax)); }
    Dual operator()(int global) const {
        if (global < 0) return Dual(0.0);
        const size_t end = std::min(vars->size(), first + size_t(Dual::kMax));
        for (size_t i = first; i < end; ++i)
            if ((*vars)[i] == global) return Dual::variable((*x)(global), int(i - first), int(end - first));
        return Dual((*x)(global));
    }
};

// Rows with their exact derivatives with respect to vars, however many: one pass per window.
struct Derivatives {
    std::vector<double> value;
    std::vector<char> angular;
    std::vector<Eigen::Triplet<double>> d;   // (row, local unknown, derivative), non-zeros only
};

// The derivatives of a few unknowns (a geometry's own): each is a variable of its own.
struct LocalVar {
    const Eigen::VectorXd* x;
    const int* vars;
    int n = 0;
    Dual operator()(int global) const {
        if (global < 0) return Dual(0.0);
        for (int j = 0; j < n; ++j)
            if (vars[j] == global) return Dual::variable((*x)(global), j, n);
        return Dual((*x)(global));
    }
};

template <class Eval>
Derivatives differentiate(const Eigen::VectorXd& x, const std::vector<int>& vars, const Eval& eval, int pass = 0)
{
    Derivatives out;
    for (size_t first = 0; first == 0 || first < vars.size(); first += size_t(Dual::kMax)) {
        Rows<Dual> rows;
        eval(DualVar{&x, &vars, first, pass}, rows);
        if (first == 0) {
            out.value.reserve(rows.value.size());
            for (const Dual& r : rows.value) out.value.push_back(r.v);
            out.angular.assign(rows.angular.begin(), rows.angular.end());
            out.d.reserve(rows.value.size() * vars.size());
        }
        for (size_t r = 0; r < rows.value.size() && r < out.value.size(); ++r)
            for (int k = 0; k < rows.value[r].n; ++k)
                if (rows.value[r].g[size_t(k)] != 0)
                    out.d.emplace_back(int(r), int(first) + k, rows.value[r].g[size_t(k)]);
    }
    return out;
}

} // namespace TESK150101
