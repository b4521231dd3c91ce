// The row space of a sparse row set from a rank-revealing sparse QR of its transpose
// (S^T E = Q R): its rank, minimum-norm least-squares solutions, projections onto its null space
// and the dependencies among its rows (the left null space). One factorisation serves the solve
// and the rank analysis at every size.
#pragma once

#include "SparseQr.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>

#include <memory>
#include <vector>

namespace TESK150101 {

class RowSpace {
public:
    // A row whose part independent of the rows before it is below threshold times the largest
    // row norm counts as dependent. columnBlock: the geometry (block) each unknown belongs to,
    // negative for none; it keeps the dependencies among rows local. patterns: the analyses of
    // patterns factored before, taken where S has one of them.
    RowSpace(const Eigen::SparseMatrix<double>& S, double threshold, std::vector<int> columnBlock = {},
             SparseQr::Patterns* patterns = nullptr);

    bool ok() const { return ok_; }
    Eigen::Index rows() const { return m_; }
    Eigen::Index cols() const { return n_; }
    Eigen::Index rank() const { return rank_; }
    // Whether a factorisation with a relative threshold at least this one's, of the same rows,
    // would be this one: every kept pivot above it (the dropped ones were below the smaller).
    bool keepsPivotsAt(double threshold) const { return ok_ && (rank_ == 0 || smallestPivot_ > threshold * largest_); }
    double threshold() const { return threshold_; }

    // The smallest z that brings S z nearest rhs.
    Eigen::VectorXd minimumNorm(const Eigen::VectorXd& rhs) const;
    // The columns less their part in the row space: what the rows leave free.
    Eigen::MatrixXd nullSpaceProjection(const Eigen::MatrixXd& columns) const;
    // A basis of the left null space (rows x (rows - rank)) with unit columns, not orthogonal:
    // each dependency among rows is as local as the rows it ties, so it stays sparse where an
    // orthonormal one would spread along a chain. Made on first use.
    const Eigen::SparseMatrix<double>& leftNullSpace() const;
    // The part of b in the left null space: what no change of the unknowns can reach.
    Eigen::VectorXd leftProjection(const Eigen::VectorXd& b) const;
    // The null-space projector restricted to a few unknowns, I - S_c^T (S S^T)^+ S_c: what the
    // rows leave free of them. From the entries of (S_I S_I^T)^-1 (S_I the independent rows) on
    // its sparse Cholesky factor's pattern, made once at the cost of that factorisation, so
    // asking it of every geometry stays linear.
    // Asked of column sets (a geometry's block) given here first, it needs no entry off the pattern.
    Eigen::MatrixXd freeProjection(const std::vector<Eigen::Index>& cols) const;
    // An orthonormal basis of the changes of these unknowns alone (every other held) that no row
    // sees: a part of the null space found from the rows on them, without any factorisation.
    Eigen::MatrixXd aloneFree(const std::vector<Eigen::Index>& cols) const;
    void askedOf(std::vector<std::vector<Eigen::Index>> sets)
    {
        if (sets == sets_) return;
        sets_ = std::move(sets);
        haveInverse_ = false;   // its pattern was made for other sets
    }
    // The ordering and symbolic factorisation behind freeProjection, taken from another
    // factorisation (a drag's previous step) wherever its pattern turns out the same.
    void shareSymbolic(const RowSpace& other) const
    {
        if (!haveInverse_ && other.symbolic_) symbolic_ = other.symbolic_;
    }

private:
    Eigen::Index m_ = 0, n_ = 0, rank_ = 0;
    bool ok_ = false;
    double threshold_ = 0, largest_ = 0, smallestPivot_ = 0;
    Eigen::SparseMatrix<double> SIt_;      // the independent rows, transposed, in the factorisation's order
    Eigen::SparseMatrix<double> R11_;      // rank x rank, upper triangular
    Eigen::SparseMatrix<double> R12_;      // rank x (rows - rank)
    std::vector<Eigen::Index> order_;      // position in the factorisation -> row of S
    mutable bool haveLeft_ = false;
    mutable Eigen::SparseMatrix<double> left_;
    mutable Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> gram_;   // of left_^T left_
    mutable std::unique_ptr<Eigen::HouseholderQR<Eigen::MatrixXd>> denseLeft_;   // where that fails

    // The dependencies from a second factorisation in a row order that keeps them local; none
    // where its rank is not this one's.
    std::vector<Eigen::Triplet<double>> localDependencies() const;

    // The rank found again densely where a kept pivot is doubtful: again factored in the dense
    // pivots' order, order its positions' rows. False where the first factorisation stands.
    static constexpr Eigen::Index kDenseRecheck = 200000;   // rows x unknowns, at most
    bool recheckRank(const Eigen::SparseMatrix<double>& St, const SparseQr& qr, double threshold, double largest, SparseQr& again,
                     std::vector<Eigen::Index>& order) const;

    void selectInverse() const;
    bool inverseEntry(Eigen::Index a, Eigen::Index b, double& out) const;   // positions a, b < rank
    // (S_I S_I^T)^-1 v = R11^-1 R11^-T v, for v in the factorisation's order.
    Eigen::MatrixXd normalSolve(const Eigen::MatrixXd& v) const;
    Eigen::SparseMatrix<double> S_;         // the rows, for the unknowns' columns
    std::vector<int> columnBlock_;
    std::vector<Eigen::Index> position_;    // row of S -> position in the factorisation
    std::vector<std::vector<Eigen::Index>> sets_;
    mutable bool haveInverse_ = false, inverseComplete_ = false;
    mutable Eigen::SparseMatrix<double, Eigen::RowMajor> Rrows_;   // L^T of M = S_I S_I^T, by rows
    mutable std::vector<Eigen::Index> perm_;   // position -> the factor's order
    mutable std::vector<double> inverse_;      // M^-1 on Rrows_'s pattern
    struct Symbolic {
        Eigen::SimplicialLLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>> llt;
        std::vector<int> outer, inner;   // the pattern it was analysed on
    };
    mutable std::shared_ptr<Symbolic> symbolic_;
};

} // namespace TESK150101
