#include "RankAnalysis.h"

#include <algorithm>
#include <cmath>

namespace TESK150101 {

void RankAnalysis::dependencies(const Eigen::SparseMatrix<double>& U0, const Eigen::VectorXd& r0, const Groups& groups,
                                Deadline deadline, Result& res)
{
    const auto expired = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
    if (U0.cols() == 0) return;
    const double worst = r0.lpNorm<Eigen::Infinity>();
    if (worst > kConflictTolerance && expired()) {
        res.searchExpired = true;
        return;
    }
    if (worst > kConflictTolerance)
        for (Eigen::Index i = 0; i < r0.size(); ++i)
            res.conflictRow[size_t(i)] = std::fabs(r0(i)) > 1e-3 * worst ? 1 : 0;
    // A group is implied by the others when dropping it keeps the rank: each of its rows takes
    // part in a dependency, so its block of the left null space has full row rank. Only rows
    // that take part in some dependency can be.
    const Eigen::SparseMatrix<double, Eigen::RowMajor> byRow = U0;
    Eigen::VectorXd weight = Eigen::VectorXd::Zero(U0.rows());
    for (Eigen::Index i = 0; i < byRow.outerSize(); ++i)
        for (Eigen::SparseMatrix<double, Eigen::RowMajor>::InnerIterator it(byRow, i); it; ++it) weight(i) += it.value() * it.value();
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        const auto [first, count] = groups[gi];
        if (count == 0) continue;
        if (worst > kConflictTolerance && expired()) {   // the rest stays unsearched
            res.searchExpired = true;
            break;
        }
        if (weight.segment(first, count).minCoeff() < 1e-12) continue;
        // The block on the dependencies it takes part in: its rank is that of the group's rows
        // in any basis of the left null space.
        std::vector<Eigen::Index> cols;
        for (int i = first; i < first + count; ++i)
            for (Eigen::SparseMatrix<double, Eigen::RowMajor>::InnerIterator it(byRow, i); it; ++it) cols.push_back(it.col());
        std::sort(cols.begin(), cols.end());
        cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
        Eigen::MatrixXd block = Eigen::MatrixXd::Zero(count, Eigen::Index(cols.size()));
        for (int i = first; i < first + count; ++i)
            for (Eigen::SparseMatrix<double, Eigen::RowMajor>::InnerIterator it(byRow, i); it; ++it)
                block(i - first, std::lower_bound(cols.begin(), cols.end(), Eigen::Index(it.col())) - cols.begin()) = it.value();
        Eigen::JacobiSVD<Eigen::MatrixXd> bs(block);
        Eigen::Index br = 0;
        for (Eigen::Index i = 0; i < bs.singularValues().size(); ++i)
            if (bs.singularValues()(i) > 1e-6) ++br;
        res.redundantGroup[gi] = br == count ? 1 : 0;
    }
}

RankAnalysis::Result RankAnalysis::sparse(const Eigen::SparseMatrix<double>& S, const Eigen::VectorXd& F,
                                          const Groups& groups, Deadline deadline,
                                          std::vector<std::vector<Eigen::Index>> columnSets,
                                          const std::shared_ptr<RowSpace>& made)
{
    Result res;
    res.conflictRow.assign(size_t(S.rows()), 0);
    res.redundantGroup.assign(groups.size(), 0);
    const bool reuse = made && made->rows() == S.rows() && made->cols() == S.cols() && made->threshold() <= kRankThreshold &&
                       made->keepsPivotsAt(kRankThreshold);
    std::vector<int> block;
    if (!reuse) {
        block.assign(size_t(S.cols()), -1);
        for (size_t b = 0; b < columnSets.size(); ++b)
            for (Eigen::Index c : columnSets[b])
                if (c >= 0 && c < S.cols()) block[size_t(c)] = int(b);
    }
    auto space = reuse ? made : std::make_shared<RowSpace>(S, kRankThreshold, std::move(block));
    space->askedOf(std::move(columnSets));
    if (!space->ok()) return dense(Eigen::MatrixXd(S), F, groups, deadline);   // the factorisation failed
    res.rank = space->rank();
    res.space = space;
    if (res.rank < S.rows()) dependencies(space->leftNullSpace(), space->leftProjection(F), groups, deadline, res);
    return res;
}

RankAnalysis::Result RankAnalysis::dense(const Eigen::MatrixXd& A, const Eigen::VectorXd& F, const Groups& groups,
                                         Deadline deadline)
{
    Result res;
    const Eigen::Index m = A.rows(), n = A.cols();
    res.conflictRow.assign(size_t(m), 0);
    res.redundantGroup.assign(groups.size(), 0);
    if (m == 0) {
        res.nullSpace = Eigen::MatrixXd::Identity(n, n);
        res.pseudoInverse = Eigen::MatrixXd::Zero(n, 0);
        return res;
    }
    Svd f;
    {
        Eigen::BDCSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeFullU | Eigen::ComputeFullV);
        f = {svd.singularValues(), svd.matrixU(), svd.matrixV()};
    }
    f = checked(A, std::move(f));
    const Eigen::VectorXd& s = f.s;
    const Eigen::MatrixXd& U = f.U;
    const Eigen::MatrixXd& V = f.V;
    const double top = s.size() ? s(0) : 0.0;
    Eigen::Index r = 0;
    while (r < s.size() && s(r) > kRankThreshold * std::max(1.0, top)) ++r;
    res.rank = r;
    res.nullSpace = V.rightCols(n - r);
    Eigen::MatrixXd sinv = Eigen::MatrixXd::Zero(n, m);
    for (Eigen::Index i = 0; i < r; ++i) sinv(i, i) = 1.0 / s(i);
    res.pseudoInverse = V * sinv * U.transpose();
    const Eigen::MatrixXd U0 = U.rightCols(m - r);
    dependencies(U0.sparseView(), U0 * Eigen::VectorXd(U0.transpose() * F), groups, deadline, res);
    return res;
}

bool RankAnalysis::sound(const Eigen::MatrixXd& A, const Svd& f)
{
    const Eigen::Index m = A.rows(), n = A.cols(), k = std::min(m, n);
    if (f.s.size() != k || f.U.rows() != m || f.U.cols() != m || f.V.rows() != n || f.V.cols() != n) return false;
    bool ok = f.s.allFinite() && f.U.allFinite() && f.V.allFinite();
    for (Eigen::Index i = 1; ok && i < k; ++i) ok = f.s(i) <= f.s(i - 1) + 1e-12 * f.s(0);
    for (int probe = 0; ok && probe < 2; ++probe) {   // A V x = U S x
        Eigen::VectorXd x(n);
        for (Eigen::Index i = 0; i < n; ++i) x(i) = std::sin(1.0 + double(i) * (probe + 1.7));
        Eigen::VectorXd sx = Eigen::VectorXd::Zero(m);
        sx.head(k) = f.s.head(k).cwiseProduct(x.head(k));
        ok = (A * (f.V * x) - f.U * sx).norm() <= 1e-10 * std::max(1.0, A.norm()) * x.norm();
    }
    return ok;
}

RankAnalysis::Svd RankAnalysis::checked(const Eigen::MatrixXd& A, Svd f)
{
    if (sound(A, f)) return f;
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeFullU | Eigen::ComputeFullV);
    return {svd.singularValues(), svd.matrixU(), svd.matrixV()};
}

void RankAnalysis::addSharedFree(Result& r, const Eigen::SparseMatrix<double>& S, const Eigen::MatrixXd& V)
{
    r.sharedFree.resize(S.cols(), 0);
    if (V.rows() != S.cols() || S.rows() == 0 || !r.space) return;
    // Only the changes that move something: a zero column would pass for unseen.
    std::vector<Eigen::Index> moving;
    for (Eigen::Index j = 0; j < V.cols(); ++j)
        if (V.col(j).norm() > 0) moving.push_back(j);
    if (moving.empty()) return;
    const Eigen::MatrixXd W = V(Eigen::all, moving);
    const Eigen::MatrixXd T = S * W;
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(T, Eigen::ComputeFullV);
    // Far below the rank threshold: only what the rows truly leave unseen.
    const double scale = S.nonZeros() ? S.coeffs().cwiseAbs().maxCoeff() : 1.0;
    // The round-off of S W where a row is unseen by the change is that of a handful of terms,
    // whatever the model's size.
    const double tol = 1e-10 * std::max(1.0, scale);
    Eigen::Index k = 0;
    while (k < svd.singularValues().size() && svd.singularValues()(k) > tol) ++k;
    if (k == W.cols()) return;
    const Eigen::MatrixXd N = W * svd.matrixV().rightCols(W.cols() - k);
    const Eigen::HouseholderQR<Eigen::MatrixXd> qr(N);
    r.sharedFree = qr.householderQ() * Eigen::MatrixXd::Identity(N.rows(), N.cols());
}

bool RankAnalysis::canMove(const Result& r, const std::vector<Eigen::Index>& cols, const Eigen::MatrixXd& G)
{
    if (G.rows() == 0 || cols.empty()) return false;
    if (!r.space) {
        if (r.nullSpace.cols() == 0) return false;
        return (G * r.nullSpace(cols, Eigen::all)).lpNorm<Eigen::Infinity>() > kMotionTolerance;
    }
    // The rows' squared length in the null space, G P G^T with P the projector there: a length
    // above 1e-6 is a motion (the square's round-off for a held geometry is near 1e-15). A
    // change of these unknowns alone that no row sees is in that null space, so where it moves G
    // the answer needs no projector (P is at least the projector on such changes).
    // Asked of every geometry: summed in place, without temporaries.
    for (Eigen::Index i = 0; i < G.rows(); ++i) {
        double squared = 0;
        for (Eigen::Index k = 0; k < r.sharedFree.cols(); ++k) {
            double moved = 0;
            for (size_t j = 0; j < cols.size(); ++j) moved += G(i, Eigen::Index(j)) * r.sharedFree(cols[j], k);
            squared += moved * moved;
        }
        if (squared > 1e-12) return true;
    }
    const Eigen::MatrixXd alone = r.space->aloneFree(cols);
    if (alone.cols() && (G * alone).rowwise().squaredNorm().maxCoeff() > 1e-12) return true;
    const Eigen::MatrixXd free = G * r.space->freeProjection(cols) * G.transpose();
    return free.diagonal().maxCoeff() > 1e-12;
}

Eigen::VectorXd RankAnalysis::response(const Result& r, Eigen::Index row, Eigen::Index rows)
{
    if (!r.space) return r.pseudoInverse.col(row);
    return r.space->minimumNorm(Eigen::VectorXd::Unit(rows, row));
}

} // namespace TESK150101
