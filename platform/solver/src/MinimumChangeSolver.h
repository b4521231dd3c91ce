// The damped Gauss-Newton iteration that keeps the answer nearest the start: every step is the
// minimum-norm point of the linearised hard rows measured from the start, a possible drag is
// honoured inside their null space, and a backtracking line search keeps the residual falling.
#pragma once

#include "LinearSystem.h"

#include <Eigen/SparseCholesky>

#include <functional>
#include <vector>

namespace TESK150101 {

class MinimumChangeSolver {
public:
    // Fills the system at z; answers false to stop (abort).
    using Assemble = std::function<bool(const Eigen::VectorXd& z, LinearSystem& sys, bool withJacobian)>;

    static constexpr int kMaxIterations = 100;
    static constexpr double kHardTolerance = 1e-11;    // scaled residual that counts as solved
    static constexpr double kRankThreshold = 1e-10;    // pivots below this, relative, are zero

    enum Outcome { Converged, NotConverged, Aborted };

    // Rewrites z into an equivalent form after each accepted step (rotations kept below a half turn).
    using Normalise = std::function<void(Eigen::VectorXd& z)>;

    Outcome solve(Eigen::VectorXd& z, const Assemble& assemble, double size, const Normalise& normalise = {});
    int iterations() const { return iterations_; }

    // Minimum-norm least-squares solution of the hard rows (dense or sparse).
    static Eigen::VectorXd minimumNorm(const LinearSystem& sys, const Eigen::VectorXd& rhs);

    // Minimum-norm solutions and null-space projections of a sparse row set.
    class SparseProjector {
    public:
        explicit SparseProjector(const Eigen::SparseMatrix<double>& S);
        Eigen::VectorXd minimumNorm(const Eigen::VectorXd& rhs) const;
        Eigen::MatrixXd nullSpaceProjection(const Eigen::MatrixXd& columns) const;

    private:
        Eigen::MatrixXd solveNormal(const Eigen::MatrixXd& rhs, int refinements) const;
        Eigen::VectorXd rowScale_;             // rows equilibrated: the minimum-norm point is the same
        Eigen::SparseMatrix<double> S_;
        Eigen::SparseMatrix<double> St_;
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt_;
        bool ok_ = false;
    };

private:
    Eigen::VectorXd step(const LinearSystem& sys, const Eigen::VectorXd& z, bool anchored) const;
    static Eigen::VectorXd levenbergMarquardt(const LinearSystem& sys, double lambda);
    static double merit(const LinearSystem& sys);
    int iterations_ = 0;
};

} // namespace TESK150101
