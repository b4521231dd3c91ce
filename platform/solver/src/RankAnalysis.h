// Rank analysis of one component's hard rows at the solution: which rows conflict (the
// residual left in the left null space), which row groups are implied by the others, and the
// null space that tells under-defined geometry from well-defined.
#pragma once

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include "MinimumChangeSolver.h"

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace TESK150101 {

class RankAnalysis {
public:
    static constexpr double kConflictTolerance = 1e-9;   // scaled residual a conflict leaves
    static constexpr double kMotionTolerance = 1e-8;     // response that counts as a motion

    struct Result {
        Eigen::Index rank = 0;
        std::vector<char> conflictRow;        // per row
        std::vector<char> redundantGroup;     // per group
        Eigen::MatrixXd nullSpace;            // n x (n - rank), dense only
        Eigen::MatrixXd pseudoInverse;        // n x m, dense only (drive sensitivities)
        bool sparse = false;
        std::shared_ptr<const MinimumChangeSolver::SparseProjector> projector;   // sparse only
        bool searchExpired = false;           // a conflict exists but its rows were not identified in time
    };
    using Deadline = std::chrono::steady_clock::time_point;

    // groups: first row and row count of each group, in row order.
    // withPseudoInverse: also keep A^+ (only driving dimensions need it).
    // The search for conflicting rows and implied groups stops at the deadline.
    static Result dense(const Eigen::MatrixXd& A, const Eigen::VectorXd& F,
                        const std::vector<std::pair<int, int>>& groups, bool withPseudoInverse, Deadline deadline);
    // Large components: conflicts from the rows left violated; no redundancy analysis.
    static Result sparse(const Eigen::SparseMatrix<double>& S, const Eigen::VectorXd& F, Deadline deadline);

    // True when the rows G (in scaled unknowns) can still change without violating the hard rows.
    static bool canMove(const Result& r, const Eigen::MatrixXd& G);
};

} // namespace TESK150101
