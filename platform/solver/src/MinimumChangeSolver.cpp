#include "MinimumChangeSolver.h"

#include <Eigen/SparseCholesky>

#include <algorithm>
#include <cmath>

namespace TESK150101 {

namespace {
// Columns that are only round-off of what they came from are exact zeros: the factorisations'
// thresholds are relative, and would otherwise take noise for a direction.
void dropNegligibleColumns(Eigen::MatrixXd& M, const Eigen::MatrixXd& from)
{
    const double scale = std::max(1.0, from.cwiseAbs().maxCoeff());
    for (Eigen::Index j = 0; j < M.cols(); ++j)
        if (M.col(j).lpNorm<Eigen::Infinity>() < 1e-9 * scale) M.col(j).setZero();
}
}

MinimumChangeSolver::Factors::Factors(const LinearSystem& sys, SparseQr::Patterns* patterns) : sys_(sys), patterns_(patterns)
{
    if (sys.space && sys.space->threshold() == kRankThreshold) all_ = sys.space;
    const Eigen::Index n = sys.S.cols();
    for (Eigen::Index j = 0; j < n; ++j)
        (size_t(j) < sys.shape.size() && sys.shape[size_t(j)] ? shapeCols_ : motionCols_).push_back(j);
    if (!split()) return;
    const auto columns = [&](const std::vector<Eigen::Index>& cols) {
        std::vector<Eigen::Triplet<double>> t;
        for (size_t k = 0; k < cols.size(); ++k)
            for (Eigen::SparseMatrix<double>::InnerIterator it(sys.S, cols[k]); it; ++it) t.emplace_back(it.row(), int(k), it.value());
        Eigen::SparseMatrix<double> M(sys.S.rows(), Eigen::Index(cols.size()));
        M.setFromTriplets(t.begin(), t.end());
        return M;
    };
    motionS_ = columns(motionCols_);
    shapeS_ = columns(shapeCols_);
}

const RowSpace& MinimumChangeSolver::Factors::all() const
{
    if (!all_) all_ = std::make_shared<RowSpace>(sys_.S, kRankThreshold, sys_.block, patterns_);
    return *all_;
}

const RowSpace& MinimumChangeSolver::Factors::motion() const
{
    if (!split()) return all();
    if (!motion_) {
        std::vector<int> block(motionCols_.size(), -1);
        for (size_t i = 0; i < motionCols_.size(); ++i)
            if (size_t(motionCols_[i]) < sys_.block.size()) block[i] = sys_.block[size_t(motionCols_[i])];
        motion_ = std::make_unique<RowSpace>(motionS_, kRankThreshold, std::move(block), patterns_);
    }
    return *motion_;
}

Eigen::VectorXd MinimumChangeSolver::Factors::minimumNorm(const Eigen::VectorXd& rhs) const
{
    const Eigen::Index n = sys_.S.cols();
    if (rhs.size() == 0) return Eigen::VectorXd::Zero(n);
    if (!split()) return all().minimumNorm(rhs);
    // Shapes change only as far as motion cannot satisfy the rows: first the smallest shape
    // change that leaves the rest within reach of motion (in the rows' dependencies on the
    // motion columns), then the smallest motion.
    const RowSpace& m = motion();
    Eigen::VectorXd zs = Eigen::VectorXd::Zero(Eigen::Index(shapeCols_.size()));
    if (m.rank() < m.rows()) {
        // The shape columns' parts in the left null space, only of the columns that reach a row
        // taking part in a dependency: the least-squares solve there is the one on an
        // orthonormal basis of it (P = U0 U0^T keeps lengths in its range).
        const Eigen::SparseMatrix<double>& U0 = m.leftNullSpace();
        std::vector<char> inDependency(size_t(U0.rows()), 0);
        for (Eigen::Index j = 0; j < U0.outerSize(); ++j)
            for (Eigen::SparseMatrix<double>::InnerIterator it(U0, j); it; ++it)
                if (it.value() != 0) inDependency[size_t(it.row())] = 1;
        std::vector<Eigen::Index> rows, cols;
        for (Eigen::Index i = 0; i < U0.rows(); ++i)
            if (inDependency[size_t(i)]) rows.push_back(i);
        for (Eigen::Index j = 0; j < shapeS_.outerSize(); ++j)
            for (Eigen::SparseMatrix<double>::InnerIterator it(shapeS_, j); it; ++it)
                if (it.value() != 0 && inDependency[size_t(it.row())]) { cols.push_back(j); break; }
        const double scale = std::max(1.0, shapeS_.coeffs().size() ? shapeS_.coeffs().cwiseAbs().maxCoeff() : 0.0);
        Eigen::MatrixXd B = Eigen::MatrixXd::Zero(Eigen::Index(rows.size()), Eigen::Index(cols.size()));
        for (size_t j = 0; j < cols.size(); ++j) {
            const Eigen::VectorXd p = m.leftProjection(Eigen::VectorXd(shapeS_.col(cols[j])));
            if (p.norm() < 1e-9 * scale) continue;   // round-off of what it came from is no direction
            for (size_t r = 0; r < rows.size(); ++r) B(Eigen::Index(r), Eigen::Index(j)) = p(rows[r]);
        }
        const Eigen::VectorXd beta = m.leftProjection(rhs);
        Eigen::VectorXd b(Eigen::Index(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) b(Eigen::Index(r)) = beta(rows[r]);
        if (B.size()) {
            Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod;
            cod.setThreshold(kRankThreshold);
            cod.compute(B);
            const Eigen::VectorXd y = cod.solve(b);
            for (size_t j = 0; j < cols.size(); ++j) zs(cols[j]) = y(Eigen::Index(j));
        }
    }
    const Eigen::VectorXd zr = m.minimumNorm(rhs - shapeS_ * zs);
    Eigen::VectorXd z(n);
    for (size_t i = 0; i < motionCols_.size(); ++i) z(motionCols_[i]) = zr(Eigen::Index(i));
    for (size_t i = 0; i < shapeCols_.size(); ++i) z(shapeCols_[i]) = zs(Eigen::Index(i));
    return z;
}

Eigen::VectorXd MinimumChangeSolver::step(const LinearSystem& sys, const Factors& factors, const Eigen::VectorXd& z,
                                          bool anchored) const
{
    const Eigen::VectorXd plain = nearestStep(sys, factors, z, anchored);
    // Geometry turns only as far as translation cannot do: where the nearest point turns
    // anything, the same step with turns made dear, kept where it meets the rows as well.
    std::vector<Eigen::Index> turns;
    for (Eigen::Index j = 0; j < plain.size(); ++j)
        if (size_t(j) < sys.rotation.size() && sys.rotation[size_t(j)] && !(size_t(j) < sys.shape.size() && sys.shape[size_t(j)]))
            turns.push_back(j);
    double turned = 0;
    for (Eigen::Index j : turns) turned = std::max(turned, std::fabs(plain(j)));
    if (turned <= kNegligibleTurn || turns.size() == size_t(plain.size()) || turnsNeeded_) return plain;
    LinearSystem dear;
    dear.S = sys.S;
    dear.F = sys.F;
    dear.angular = sys.angular;
    dear.AD = sys.AD;
    dear.FD = sys.FD;
    dear.shape = sys.shape;
    dear.rotation = sys.rotation;
    dear.block = sys.block;
    dear.ranges = sys.ranges;
    Eigen::VectorXd scale = Eigen::VectorXd::Ones(plain.size());
    for (Eigen::Index j : turns) scale(j) = 1.0 / kTurnCost;
    dear.S = dear.S * scale.asDiagonal();
    if (dear.AD.size()) dear.AD = dear.AD * scale.asDiagonal();
    const Factors dearFactors(dear, patterns_);
    const Eigen::VectorXd y = nearestStep(dear, dearFactors, z.cwiseQuotient(scale), anchored);
    const Eigen::VectorXd fewer = y.cwiseProduct(scale);
    // Turns the rows need are needed at every iteration of the solve: not looked for again.
    double still = 0;
    for (Eigen::Index j : turns) still = std::max(still, std::fabs(fewer(j)));
    if (still > 0.5 * turned) turnsNeeded_ = true;
    // The linearised residuals of both answers: the dear one must do as well on the hard rows
    // and on the drag.
    const auto misses = [&](const Eigen::VectorXd& at, bool drag) {
        return drag ? (sys.FD + sys.AD * (at - z)).norm() : (sys.F + sys.S * (at - z)).norm();
    };
    const double slack = kHardTolerance * std::max(1.0, sys.F.norm() + sys.FD.norm());
    if (misses(fewer, false) > misses(plain, false) + slack) return plain;
    if (sys.hasDrag() && misses(fewer, true) > misses(plain, true) + slack) return plain;
    return fewer;
}

Eigen::VectorXd MinimumChangeSolver::nearestStep(const LinearSystem& sys, const Factors& factors, const Eigen::VectorXd& z,
                                                 bool anchored) const
{
    // Anchored: the minimum-norm point measured from the start; else the minimum-norm increment.
    const Eigen::VectorXd Az = anchored ? Eigen::VectorXd(sys.S * z) : Eigen::VectorXd::Zero(sys.F.size());
    const Eigen::VectorXd base = anchored ? Eigen::VectorXd::Zero(z.size()) : z;
    const Eigen::VectorXd zH = base + (sys.F.size() ? factors.minimumNorm(Az - sys.F) : Eigen::VectorXd::Zero(z.size()));
    if (!sys.hasDrag()) return zH;
    // The drag rows are few: project them onto the hard rows' null space, then the minimum-norm
    // move there.
    const Eigen::MatrixXd ADt = sys.AD.transpose();
    Eigen::MatrixXd PDt = sys.F.size() ? factors.all().nullSpaceProjection(ADt) : ADt;
    dropNegligibleColumns(PDt, ADt);
    // The minimum-norm move lies in the span of the projected columns: solved there, on an
    // orthonormal basis Q of it, the wide system shrinks to a few unknowns (|Q u| = |u|). With
    // PDt = Q R, the system on Q is R^T, and Q is applied, never formed.
    const Eigen::HouseholderQR<Eigen::MatrixXd> qr(PDt);
    const Eigen::Index k = std::min(PDt.rows(), PDt.cols());
    const Eigen::MatrixXd Rt = Eigen::MatrixXd(qr.matrixQR().topRows(k).triangularView<Eigen::Upper>()).transpose();
    Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod;
    cod.setThreshold(kRankThreshold);
    cod.compute(Rt);
    Eigen::VectorXd u = Eigen::VectorXd::Zero(PDt.rows());
    u.head(k) = cod.solve(-(sys.FD + sys.AD * (zH - z)));
    return zH + qr.householderQ() * u;
}

double MinimumChangeSolver::merit(const LinearSystem& sys)
{
    return sys.F.squaredNorm() + (sys.hasDrag() ? 1e-6 * sys.FD.squaredNorm() : 0.0);
}

Eigen::VectorXd MinimumChangeSolver::levenbergMarquardt(const LinearSystem& sys, double lambda)
{
    Eigen::SparseMatrix<double> M = sys.S.transpose() * sys.S;
    Eigen::SparseMatrix<double> I(M.rows(), M.cols());
    I.setIdentity();
    M += lambda * I;
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt(M);
    if (ldlt.info() != Eigen::Success) return Eigen::VectorXd::Zero(sys.S.cols());
    return ldlt.solve(-(sys.S.transpose() * sys.F));
}

MinimumChangeSolver::Outcome MinimumChangeSolver::solve(Eigen::VectorXd& z, const Assemble& assemble, double size,
                                                      const Normalise& normalise, LinearSystem* last, LinearSystem* first)
{
    LinearSystem sys;
    iterations_ = 0;
    turnsNeeded_ = false;
    double previousDrag = 0;
    Eigen::VectorXd previousStep;   // the last anchored step taken as it was
    // A refilled system drops the factorisation of the one before.
    const auto linearise = [&](const Eigen::VectorXd& at, LinearSystem& out, bool withJacobian) {
        out.space.reset();
        return assemble(at, out, withJacobian);
    };
    if (first) sys = std::move(*first);
    else if (!linearise(z, sys, true)) return Aborted;
    for (; iterations_ < kMaxIterations; ++iterations_) {
        // First the step anchored at the start (it keeps the answer nearest the start); where
        // that does not reduce the residual, a plain Gauss-Newton increment, then damped ones.
        const Factors factors(sys, patterns_);
        const Eigen::VectorXd anchored = step(sys, factors, z, true) - z;
        sys.space = factors.made();   // the system ends as it is, or is refilled below
        if (anchored.size() == 0 || anchored.lpNorm<Eigen::Infinity>() <= 1e-13 * std::max(1.0, size)) break;
        // Made only when the ones before them fail.
        const int nDirections = sys.F.size() ? 5 : 2;
        const auto direction = [&](int d) -> Eigen::VectorXd {
            if (d == 0) return anchored;
            if (d == 1) return step(sys, factors, z, false) - z;
            double largest = 0;
            for (Eigen::Index j = 0; j < sys.S.outerSize(); ++j) largest = std::max(largest, sys.S.col(j).squaredNorm());
            const double scale = std::max(1.0, largest);
            const double lambda[] = {1e-4, 1e-2, 1.0};
            return levenbergMarquardt(sys, lambda[d - 2] * scale);
        };
        const double before = merit(sys);
        LinearSystem trial;
        double alpha = 1.0;
        bool accepted = false;
        for (int d = 0; d < nDirections && !accepted; ++d) {
            // No step turns anything by more than a radian at once.
            Eigen::VectorXd dz = direction(d);
            double turn = 0;
            for (Eigen::Index j = 0; j < dz.size(); ++j)
                if (size_t(j) < sys.rotation.size() && sys.rotation[size_t(j)]) turn = std::max(turn, std::fabs(dz(j)));
            if (turn > size) dz *= size / turn;
            // The anchored step may only be shortened a little: where it needs more, the pull
            // towards the start fights the residual, and a plain increment makes faster progress.
            std::vector<double> alphas = d == 0 ? std::vector<double>{1.0, 0.5}
                                                : std::vector<double>{1, 0.5, 0.25, 0.125, 1.0 / 16, 1.0 / 32, 1.0 / 64};
            // A drag along curved rows closes in at a steady rate: the whole remaining way that
            // rate implies is tried first, kept only where it does better.
            double rate = 0;
            if (d == 0 && sys.hasDrag() && previousStep.size() == dz.size() && previousStep.norm() > 0) {
                const double cosine = dz.dot(previousStep) / (dz.norm() * previousStep.norm());
                // Steps that keep their direction shrink towards the optimum; steps that swap it
                // overshoot it, the more the nearer their rate is to one.
                if (std::fabs(cosine) > 0.9) rate = (cosine > 0 ? 1.0 : -1.0) * dz.norm() / previousStep.norm();
            }
            const bool extrapolate = (rate > 0.2 && rate < 0.95) || rate < -0.2;
            if (extrapolate) alphas.insert(alphas.begin(), 1.0 / (1.0 - rate));
            for (size_t ai = 0; ai < alphas.size(); ++ai) {
                alpha = alphas[ai];
                const bool extrapolated = extrapolate && ai == 0;
                Eigen::VectorXd zt = z + alpha * dz;
                if ((alpha * dz).lpNorm<Eigen::Infinity>() <= 1e-15 * std::max(1.0, size)) continue;   // no change at all
                // A drag slides along curved rows: bring the trial back onto them before judging
                // it, or no step of useful length would ever be taken. The residual is read
                // first; the Jacobian only where a correction is needed.
                bool judged = false;
                for (int k = 0; sys.hasDrag() && k < 4; ++k) {
                    if (!linearise(zt, trial, false)) return Aborted;
                    if (trial.F.size() == 0 || trial.F.lpNorm<Eigen::Infinity>() <= kHardTolerance) {
                        judged = true;
                        break;
                    }
                    if (!linearise(zt, trial, true)) return Aborted;
                    zt += Factors(trial, patterns_).minimumNorm(-trial.F);
                }
                if (!judged && !linearise(zt, trial, false)) return Aborted;
                const double after = merit(trial);
                // At a solution the step only slides towards the start: allow round-off growth.
                // Near the drag's optimum the distance to its target is flat: a contracting step
                // that keeps the hard rows is taken though round-off hides its gain.
                const bool contracting = d <= 1 && sys.hasDrag() && previousDrag > 0 && (alpha * dz).norm() < previousDrag &&
                                         (trial.F.size() == 0 || trial.F.lpNorm<Eigen::Infinity>() <= kHardTolerance) &&
                                         after <= before * (1 + 1e-9);
                const bool restored = trial.F.size() == 0 || trial.F.lpNorm<Eigen::Infinity>() <= kHardTolerance;
                if (extrapolated) {
                    if (!(restored && after < before)) continue;
                } else if (!(after <= before * (1 - 1e-4 * alpha) || after <= std::max(before, kHardTolerance * kHardTolerance) ||
                             contracting)) {
                    continue;
                }
                {
                    z = zt;
                    accepted = true;
                    break;
                }
            }
            if (accepted && d > 0) alpha = 0.5;   // not the anchored step: never a reason to stop
            if (accepted && d <= 1) previousDrag = (alpha * dz).norm();
            if (accepted) previousStep = d == 0 && !(extrapolate && alpha == 1.0 / (1.0 - rate)) ? Eigen::VectorXd(dz) : Eigen::VectorXd();
        }
        if (!accepted) break;   // a least-squares minimum: nothing reduces the residual further
        if (normalise) normalise(z);
        if (!linearise(z, sys, true)) return Aborted;
        if (alpha >= 1.0 && anchored.lpNorm<Eigen::Infinity>() <= 1e-12 * std::max(1.0, size) &&
            sys.F.lpNorm<Eigen::Infinity>() <= kHardTolerance)
            break;
    }
    const bool converged = sys.F.size() == 0 || sys.F.lpNorm<Eigen::Infinity>() <= kHardTolerance;
    if (last) *last = std::move(sys);
    return converged ? Converged : NotConverged;
}

} // namespace TESK150101
