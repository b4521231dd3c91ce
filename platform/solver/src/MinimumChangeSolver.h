// The damped Gauss-Newton iteration that keeps the answer nearest the start: every step is the
// minimum-norm point of the linearised hard rows measured from the start, a possible drag is
// honoured inside their null space, and a backtracking line search keeps the residual falling.
// Every step goes through a rank-revealing sparse QR, whatever the size of the component.
#pragma once

#include "LinearSystem.h"
#include "RowSpace.h"

#include <functional>
#include <memory>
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

    // last, when given, receives the linearisation (with its Jacobian, and its factorisation
    // when one was made) at the final z. first, when given, is the linearisation at z already
    // made (a factorisation with it is taken as it is).
    Outcome solve(Eigen::VectorXd& z, const Assemble& assemble, double size, const Normalise& normalise = {},
                  LinearSystem* last = nullptr, LinearSystem* first = nullptr);
    int iterations() const { return iterations_; }
    // The analyses of the patterns factored, kept across iterations (and by the caller across
    // drag steps): a pattern met again is factored without a fresh ordering.
    void usePatterns(SparseQr::Patterns* patterns) { patterns_ = patterns; }

    // The factorisations of one linearisation, made as they are first needed.
    class Factors {
    public:
        explicit Factors(const LinearSystem& sys, SparseQr::Patterns* patterns = nullptr);
        // The factorisation of every hard row, when it was made or given.
        const std::shared_ptr<RowSpace>& made() const { return all_; }
        const RowSpace& all() const;      // every hard row
        const RowSpace& motion() const;   // the hard rows on the motion columns alone
        bool split() const { return !shapeCols_.empty() && !motionCols_.empty(); }
        // Minimum-norm least-squares solution of the hard rows; shapes change only as far as
        // motion cannot satisfy them.
        Eigen::VectorXd minimumNorm(const Eigen::VectorXd& rhs) const;

    private:
        const LinearSystem& sys_;
        SparseQr::Patterns* patterns_;
        std::vector<Eigen::Index> motionCols_, shapeCols_;
        Eigen::SparseMatrix<double> motionS_, shapeS_;
        mutable std::shared_ptr<RowSpace> all_;
        mutable std::unique_ptr<RowSpace> motion_;
    };

private:
    // A turn costs this many times its weight where translation can do instead.
    static constexpr double kTurnCost = 1e6;
    static constexpr double kNegligibleTurn = 1e-14;

    // The nearest step, turning geometry only as far as translation cannot meet the rows.
    Eigen::VectorXd step(const LinearSystem& sys, const Factors& factors, const Eigen::VectorXd& z, bool anchored) const;
    // The minimum-norm step in the system's own weights.
    Eigen::VectorXd nearestStep(const LinearSystem& sys, const Factors& factors, const Eigen::VectorXd& z,
                                bool anchored) const;
    static Eigen::VectorXd levenbergMarquardt(const LinearSystem& sys, double lambda);
    static double merit(const LinearSystem& sys);
    int iterations_ = 0;
    SparseQr::Patterns* patterns_ = nullptr;
    // The solve's rows need turns that translation cannot stand in for.
    mutable bool turnsNeeded_ = false;
};

} // namespace TESK150101
