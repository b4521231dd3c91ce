// Rank analysis of one component's hard rows at the solution: which rows conflict (the
// residual left in the left null space), which row groups are implied by the others, and the
// null space that tells under-defined geometry from well-defined. It runs on a rank-revealing
// sparse QR at every size; the dense form (a full SVD) is kept as the reference it must agree
// with, for tests.
#pragma once

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include "RowSpace.h"

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace TESK150101 {

class RankAnalysis {
public:
    static constexpr double kRankThreshold = 1e-9;       // relative: below it a row adds no rank
    static constexpr double kConflictTolerance = 1e-9;   // scaled residual a conflict leaves
    static constexpr double kMotionTolerance = 1e-8;     // response that counts as a motion

    struct Result {
        Eigen::Index rank = 0;
        std::vector<char> conflictRow;        // per row
        std::vector<char> redundantGroup;     // per group
        std::shared_ptr<const RowSpace> space;   // sparse form
        Eigen::MatrixXd nullSpace;            // dense form: n x (n - rank)
        Eigen::MatrixXd pseudoInverse;        // dense form: n x m
        bool searchExpired = false;           // a conflict exists but its rows were not identified in time
        // Sparse form: orthonormal changes of many unknowns together that no row sees (a common
        // translation of every geometry), n x few; canMove answers from them where they move G.
        Eigen::MatrixXd sharedFree;
    };
    using Deadline = std::chrono::steady_clock::time_point;
    using Groups = std::vector<std::pair<int, int>>;   // first row and row count of each group, in row order

    // The search for conflicting rows and implied groups stops at the deadline.
    // columnSets: the unknowns canMove will be asked of together (each geometry's block).
    // made: a factorisation of S already made (the solver's), taken where this threshold would
    // keep the same pivots, so that it is the one a fresh factorisation would make.
    static Result sparse(const Eigen::SparseMatrix<double>& S, const Eigen::VectorXd& F, const Groups& groups,
                         Deadline deadline, std::vector<std::vector<Eigen::Index>> columnSets = {},
                         const std::shared_ptr<RowSpace>& made = nullptr);
    static Result dense(const Eigen::MatrixXd& A, const Eigen::VectorXd& F, const Groups& groups, Deadline deadline);

    // A full singular value decomposition A = U S V^T, values in falling order.
    struct Svd {
        Eigen::VectorXd s;
        Eigen::MatrixXd U, V;
    };
    // Whether f is one of A: its values finite and in falling order, its factors finite and
    // A V = U S on two fixed probes.
    static bool sound(const Eigen::MatrixXd& A, const Svd& f);
    // f where it is sound, else the two-sided Jacobi SVD of A. The dense reference gives it the
    // divide-and-conquer SVD, which on long chains of cylinders comes back unsorted, with
    // not-a-numbers or with factors off by a tenth.
    static Svd checked(const Eigen::MatrixXd& A, Svd f);

    // Keeps the combinations of the columns of V (changes of every unknown) that S leaves
    // unseen, checked on S itself, as r.sharedFree.
    static void addSharedFree(Result& r, const Eigen::SparseMatrix<double>& S, const Eigen::MatrixXd& V);
    // True when the rows G on the unknowns cols (in scaled unknowns) can still change without
    // violating the hard rows.
    static bool canMove(const Result& r, const std::vector<Eigen::Index>& cols, const Eigen::MatrixXd& G);
    // The least change of the unknowns that moves row `row`'s value by one, the others held.
    static Eigen::VectorXd response(const Result& r, Eigen::Index row, Eigen::Index rows);

private:
    // Conflicting rows and implied groups from a basis of the left null space with unit columns
    // and the residual's part there (r0: what no change can remove).
    static void dependencies(const Eigen::SparseMatrix<double>& U0, const Eigen::VectorXd& r0, const Groups& groups, Deadline deadline,
                             Result& res);
};

} // namespace TESK150101
