// The rank-revealing sparse QR of a matrix, A E = Q R, of which only R and the column order E are
// kept: nothing here applies Q, so its Householder vectors are never stored. The fill-reducing
// ordering and the symbolic analysis depend only on A's pattern: they are made once per pattern
// and taken by every later factorisation of it (the solver's next iteration, a drag's next step).
#pragma once

#include <Eigen/Sparse>

#include <memory>
#include <vector>

namespace TESK150101 {

class SparseQr {
public:
    // The analyses of the last few patterns factored, for the factorisations after them.
    class Patterns {
    public:
        struct Analysis;
        std::shared_ptr<Analysis> find(const Eigen::SparseMatrix<double>& A) const;
        void keep(std::shared_ptr<Analysis> a);

    private:
        std::vector<std::shared_ptr<Analysis>> kept_;   // the most recent last
    };

    // Columns whose part independent of the columns before them is at most tol are dead: they
    // follow the live ones in E. patterns, when given, supplies and keeps the analysis. keepOrder:
    // A's own column order, no fill-reducing one.
    bool compute(const Eigen::SparseMatrix<double>& A, double tol, Patterns* patterns = nullptr, bool keepOrder = false);

    Eigen::Index rank() const { return rank_; }
    // rank x cols: R11 (upper triangular, the live columns) beside R12 (the dead ones).
    const Eigen::SparseMatrix<double>& R() const { return R_; }
    // Position in R -> column of A.
    const std::vector<Eigen::Index>& order() const { return order_; }

private:
    Eigen::Index rank_ = 0;
    Eigen::SparseMatrix<double> R_;
    std::vector<Eigen::Index> order_;
};

} // namespace TESK150101
