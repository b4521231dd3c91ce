#include "MinimumChangeSolver.h"

#include <Eigen/SparseCholesky>
#include <cmath>

namespace TESK150101 {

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
        const Eigen::MatrixXd qAs = As - Ar * cod.solve(As);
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

MinimumChangeSolver::SparseProjector::SparseProjector(const Eigen::SparseMatrix<double>& S) : S_(S), St_(S.transpose())
{
    // A A^T + mu I: mu only steadies redundant rows; the refinement below removes its bias.
    Eigen::SparseMatrix<double> M = S_ * St_;
    double maxDiagonal = 0;
    for (Eigen::Index i = 0; i < M.rows(); ++i) maxDiagonal = std::max(maxDiagonal, M.coeff(i, i));
    Eigen::SparseMatrix<double> I(M.rows(), M.cols());
    I.setIdentity();
    M += (1e-13 * (1.0 + maxDiagonal)) * I;
    ldlt_.compute(M);
    ok_ = ldlt_.info() == Eigen::Success;
}

Eigen::MatrixXd MinimumChangeSolver::SparseProjector::solveNormal(const Eigen::MatrixXd& rhs) const
{
    Eigen::MatrixXd y = ldlt_.solve(rhs);
    for (int k = 0; k < 3; ++k) y += ldlt_.solve(rhs - S_ * (St_ * y));
    return y;
}

Eigen::VectorXd MinimumChangeSolver::SparseProjector::minimumNorm(const Eigen::VectorXd& rhs) const
{
    if (!ok_) return Eigen::VectorXd::Zero(S_.cols());
    return St_ * solveNormal(rhs);
}

Eigen::MatrixXd MinimumChangeSolver::SparseProjector::nullSpaceProjection(const Eigen::MatrixXd& columns) const
{
    if (!ok_ || S_.rows() == 0) return columns;
    return columns - St_ * solveNormal(S_ * columns);
}

Eigen::VectorXd MinimumChangeSolver::step(const LinearSystem& sys, const Eigen::VectorXd& z) const
{
    const Eigen::VectorXd Az = sys.sparse ? Eigen::VectorXd(sys.S * z) : Eigen::VectorXd(sys.A * z);
    if (sys.sparse) {
        const SparseProjector projector(sys.S);
        const Eigen::VectorXd zH = sys.F.size() ? projector.minimumNorm(Az - sys.F) : Eigen::VectorXd::Zero(z.size());
        if (!sys.hasDrag()) return zH;
        // The drag rows are few: project them onto the hard rows' null space, then the
        // minimum-norm move there.
        const Eigen::MatrixXd PDt = projector.nullSpaceProjection(sys.AD.transpose());
        Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod;
        cod.setThreshold(kRankThreshold);
        cod.compute(PDt.transpose());
        return zH + cod.solve(-(sys.FD + sys.AD * (zH - z)));
    }
    Eigen::VectorXd zH = sys.F.size() ? minimumNorm(sys, Az - sys.F) : Eigen::VectorXd::Zero(z.size());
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
    const Eigen::MatrixXd AN = sys.AD * N;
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

MinimumChangeSolver::Outcome MinimumChangeSolver::solve(Eigen::VectorXd& z, const Assemble& assemble, double size)
{
    LinearSystem sys;
    iterations_ = 0;
    if (!assemble(z, sys, true)) return Aborted;
    for (; iterations_ < kMaxIterations; ++iterations_) {
        const Eigen::VectorXd target = step(sys, z);
        const Eigen::VectorXd dz = target - z;
        if (dz.size() == 0 || dz.lpNorm<Eigen::Infinity>() <= 1e-13 * std::max(1.0, size)) break;
        const double before = merit(sys);
        LinearSystem trial;
        double alpha = 1.0;
        bool accepted = false;
        for (int k = 0; k < 7; ++k, alpha *= 0.5) {
            const Eigen::VectorXd zt = z + alpha * dz;
            if (!assemble(zt, trial, false)) return Aborted;
            const double after = merit(trial);
            // At a solution the step only slides towards the start: allow round-off growth.
            if (after <= before * (1 - 1e-4 * alpha) || after <= std::max(before, kHardTolerance * kHardTolerance)) {
                z = zt;
                accepted = true;
                break;
            }
        }
        if (!accepted) break;   // a least-squares minimum: nothing reduces the residual further
        if (!assemble(z, sys, true)) return Aborted;
        if (alpha == 1.0 && dz.lpNorm<Eigen::Infinity>() <= 1e-12 * std::max(1.0, size) &&
            sys.F.lpNorm<Eigen::Infinity>() <= kHardTolerance)
            break;
    }
    return (sys.F.size() == 0 || sys.F.lpNorm<Eigen::Infinity>() <= kHardTolerance) ? Converged : NotConverged;
}

} // namespace TESK150101
