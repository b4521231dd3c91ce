#include "MinimumChangeSolver.h"

#include <Eigen/SparseCholesky>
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

Eigen::VectorXd MinimumChangeSolver::minimumNorm(const LinearSystem& sys, const Eigen::VectorXd& rhs)
{
    const Eigen::Index n = sys.sparse ? sys.S.cols() : sys.A.cols();
    if (rhs.size() == 0) return Eigen::VectorXd::Zero(n);
    if (!sys.sparse) {
        std::vector<Eigen::Index> rigid, shape;
        for (Eigen::Index j = 0; j < n; ++j)
            (size_t(j) < sys.shape.size() && sys.shape[size_t(j)] ? shape : rigid).push_back(j);
        Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod;
        cod.setThreshold(kRankThreshold);
        if (shape.empty() || rigid.empty()) {
            cod.compute(sys.A);
            return cod.solve(rhs);
        }
        // Shapes change only as far as motion cannot satisfy the rows: first the smallest
        // shape change that leaves the rest within reach of motion, then the smallest motion.
        const Eigen::MatrixXd Ar = sys.A(Eigen::all, rigid), As = sys.A(Eigen::all, shape);
        cod.compute(Ar);
        const Eigen::VectorXd qb = rhs - Ar * cod.solve(rhs);
        Eigen::MatrixXd qAs = As - Ar * cod.solve(As);
        dropNegligibleColumns(qAs, As);
        Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cs;
        cs.setThreshold(kRankThreshold);
        cs.compute(qAs);
        const Eigen::VectorXd zs = cs.solve(qb);
        const Eigen::VectorXd zr = cod.solve(rhs - As * zs);
        Eigen::VectorXd z(n);
        for (size_t i = 0; i < rigid.size(); ++i) z(rigid[i]) = zr(Eigen::Index(i));
        for (size_t i = 0; i < shape.size(); ++i) z(shape[i]) = zs(Eigen::Index(i));
        return z;
    }
    return SparseProjector(sys.S).minimumNorm(rhs);
}

MinimumChangeSolver::SparseProjector::SparseProjector(const Eigen::SparseMatrix<double>& S)
{
    // Rows of unit length, so that one small mu steadies redundant rows without swamping weak
    // ones; the refinement below removes its bias.
    rowScale_ = Eigen::VectorXd::Ones(S.rows());
    Eigen::VectorXd norms = Eigen::VectorXd::Zero(S.rows());
    for (Eigen::Index k = 0; k < S.outerSize(); ++k)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S, k); it; ++it) norms(it.row()) += it.value() * it.value();
    for (Eigen::Index i = 0; i < S.rows(); ++i)
        if (norms(i) > 0) rowScale_(i) = 1.0 / std::sqrt(norms(i));
    S_ = rowScale_.asDiagonal() * S;
    St_ = S_.transpose();
    Eigen::SparseMatrix<double> M = S_ * St_;
    Eigen::SparseMatrix<double> I(M.rows(), M.cols());
    I.setIdentity();
    M += 1e-12 * I;
    ldlt_.compute(M);
    ok_ = ldlt_.info() == Eigen::Success;
}

Eigen::MatrixXd MinimumChangeSolver::SparseProjector::solveNormal(const Eigen::MatrixXd& rhs, int refinements) const
{
    Eigen::MatrixXd y = ldlt_.solve(rhs);
    for (int k = 0; k < refinements; ++k) y += ldlt_.solve(rhs - S_ * (St_ * y));
    return y;
}

Eigen::VectorXd MinimumChangeSolver::SparseProjector::minimumNorm(const Eigen::VectorXd& rhs) const
{
    if (!ok_) return Eigen::VectorXd::Zero(S_.cols());
    return St_ * solveNormal(rowScale_.asDiagonal() * rhs, 3);
}

Eigen::MatrixXd MinimumChangeSolver::SparseProjector::nullSpaceProjection(const Eigen::MatrixXd& columns) const
{
    if (!ok_ || S_.rows() == 0) return columns;
    return columns - St_ * solveNormal(S_ * columns, 0);
}

Eigen::VectorXd MinimumChangeSolver::step(const LinearSystem& sys, const Eigen::VectorXd& z, bool anchored) const
{
    // Anchored: the minimum-norm point measured from the start; else the minimum-norm increment.
    const Eigen::VectorXd Az = anchored ? (sys.sparse ? Eigen::VectorXd(sys.S * z) : Eigen::VectorXd(sys.A * z))
                                        : Eigen::VectorXd::Zero(sys.F.size());
    const Eigen::VectorXd base = anchored ? Eigen::VectorXd::Zero(z.size()) : z;
    if (sys.sparse) {
        const SparseProjector projector(sys.S);
        const Eigen::VectorXd zH = base + (sys.F.size() ? projector.minimumNorm(Az - sys.F) : Eigen::VectorXd::Zero(z.size()));
        if (!sys.hasDrag()) return zH;
        // The drag rows are few: project them onto the hard rows' null space, then the
        // minimum-norm move there.
        const Eigen::MatrixXd ADt = sys.AD.transpose();
        Eigen::MatrixXd PDt = projector.nullSpaceProjection(ADt);
        dropNegligibleColumns(PDt, ADt);
        Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod;
        cod.setThreshold(kRankThreshold);
        cod.compute(PDt.transpose());
        return zH + cod.solve(-(sys.FD + sys.AD * (zH - z)));
    }
    const Eigen::VectorXd zH = base + (sys.F.size() ? minimumNorm(sys, Az - sys.F) : Eigen::VectorXd::Zero(z.size()));
    if (!sys.hasDrag()) return zH;
    // The drag as near as the hard rows allow: y in their null space, smallest first.
    Eigen::MatrixXd N;
    if (sys.F.size()) {
        Eigen::BDCSVD<Eigen::MatrixXd> svd(sys.A, Eigen::ComputeFullV);
        const auto& s = svd.singularValues();
        const double top = s.size() ? s(0) : 0.0;
        Eigen::Index r = 0;
        while (r < s.size() && s(r) > kRankThreshold * std::max(1.0, top)) ++r;
        N = svd.matrixV().rightCols(z.size() - r);
    } else {
        N = Eigen::MatrixXd::Identity(z.size(), z.size());
    }
    if (N.cols() == 0) return zH;
    Eigen::MatrixXd AN = sys.AD * N;
    dropNegligibleColumns(AN, sys.AD);
    Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod;
    cod.setThreshold(kRankThreshold);
    cod.compute(AN);
    const Eigen::VectorXd y = cod.solve(-(sys.FD + sys.AD * (zH - z)));
    return zH + N * y;
}

double MinimumChangeSolver::merit(const LinearSystem& sys)
{
    return sys.F.squaredNorm() + (sys.hasDrag() ? 1e-6 * sys.FD.squaredNorm() : 0.0);
}

Eigen::VectorXd MinimumChangeSolver::levenbergMarquardt(const LinearSystem& sys, double lambda)
{
    const Eigen::MatrixXd AtA = sys.A.transpose() * sys.A;
    const Eigen::MatrixXd M = AtA + lambda * Eigen::MatrixXd::Identity(AtA.rows(), AtA.cols());
    return M.ldlt().solve(-(sys.A.transpose() * sys.F));
}

MinimumChangeSolver::Outcome MinimumChangeSolver::solve(Eigen::VectorXd& z, const Assemble& assemble, double size,
                                                      const Normalise& normalise)
{
    LinearSystem sys;
    iterations_ = 0;
    double previousDrag = 0;
    Eigen::VectorXd previousStep;   // the last anchored step taken as it was
    if (!assemble(z, sys, true)) return Aborted;
    for (; iterations_ < kMaxIterations; ++iterations_) {
        // First the step anchored at the start (it keeps the answer nearest the start); where
        // that does not reduce the residual, a plain Gauss-Newton increment, then damped ones.
        const Eigen::VectorXd anchored = step(sys, z, true) - z;
        if (anchored.size() == 0 || anchored.lpNorm<Eigen::Infinity>() <= 1e-13 * std::max(1.0, size)) break;
        // Made only when the ones before them fail.
        const int nDirections = (!sys.sparse && sys.F.size()) ? 5 : 2;
        const auto direction = [&](int d) -> Eigen::VectorXd {
            if (d == 0) return anchored;
            if (d == 1) return step(sys, z, false) - z;
            const double scale = std::max(1.0, sys.A.colwise().squaredNorm().maxCoeff());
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
                if (sys.hasDrag()) {
                    // A drag slides along curved rows: bring the trial back onto them before
                    // judging it, or no step of useful length would ever be taken.
                    for (int k = 0; k < 4; ++k) {
                        if (!assemble(zt, trial, true)) return Aborted;
                        if (trial.F.size() == 0 || trial.F.lpNorm<Eigen::Infinity>() <= kHardTolerance) break;
                        zt += minimumNorm(trial, -trial.F);
                    }
                }
                if (!assemble(zt, trial, false)) return Aborted;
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
        if (!assemble(z, sys, true)) return Aborted;
        if (alpha >= 1.0 && anchored.lpNorm<Eigen::Infinity>() <= 1e-12 * std::max(1.0, size) &&
            sys.F.lpNorm<Eigen::Infinity>() <= kHardTolerance)
            break;
    }
    return (sys.F.size() == 0 || sys.F.lpNorm<Eigen::Infinity>() <= kHardTolerance) ? Converged : NotConverged;
}

} // namespace TESK150101
