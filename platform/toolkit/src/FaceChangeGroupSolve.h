// The linear system of one step of a group reshape: the normal equations of the samples' rows
// over the field's nodes (three unknowns each), plus a damped smoothness. Each row ties only the
// few nodes whose weights reach its sample, and patches are tied only along shared edges, so the
// matrix is held by its envelope in an order that keeps the envelope narrow (reverse
// Cuthill-McKee over the nodes' ties) and solved by Cholesky in it: a step costs what the rows'
// sparsity does, not the cube of the unknowns.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace kwm::facechange {

class GroupSystem {
public:
    // `ties[n]` lists the nodes that some row or the smoothness ties node n to (either way round
    // is enough; n itself may be left out). Every entry added later lies between tied nodes.
    void Lay(int nodes, const std::vector<std::vector<int>> &ties);

    // The normal matrix and its right side set to zero (the smoothness kept).
    void Zero();

    // One row a . x = b of the least squares, a by its (unknown, coefficient) entries (an
    // unknown may come more than once: its coefficients add). False where the row reaches past
    // the ties laid (nothing added then).
    bool AddRow(const std::vector<std::pair<int, double>> &row, double b);

    // The smoothness' term between unknowns r and c (added both ways where they differ).
    void AddSmooth(int r, int c, double value);

    // x solving (normal + damping * smoothness) x = right side. False where the damped matrix is
    // not (numerically) positive definite: more damping is needed.
    bool Solve(double damping, std::vector<double> &x);

    int Unknowns() const { return m_n; }
    // Entries held below the diagonal and on it (the envelope's size).
    size_t Held() const { return m_normal.size(); }

private:
    // The place of (row r, column c) in the envelope, r and c the unknowns' places with r >= c;
    // -1 where it lies outside.
    long long Slot(int r, int c) const;
    // The damped matrix in m_factor replaced by its factor L; false where a pivot is none.
    bool Factor();

    int m_n = 0;
    std::vector<int> m_place;     // unknown -> its place in the order
    std::vector<int> m_first;     // place -> the first column its row's envelope holds
    std::vector<size_t> m_start;  // place -> where its row starts in the arrays
    std::vector<double> m_normal, m_smooth, m_factor;
    std::vector<double> m_rhs;    // by place
    std::vector<std::pair<int, double>> m_row; // a row being added, by place
};

} // namespace kwm::facechange
