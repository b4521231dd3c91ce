#include "RowSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace TESK150101 {

RowSpace::RowSpace(const Eigen::SparseMatrix<double>& S, double threshold, std::vector<int> columnBlock, SparseQr::Patterns* patterns)
    : m_(S.rows()), n_(S.cols()), columnBlock_(std::move(columnBlock))
{
    if (m_ == 0 || n_ == 0) {
        ok_ = true;
        return;
    }
    Eigen::VectorXd norms = Eigen::VectorXd::Zero(m_);
    for (Eigen::Index k = 0; k < S.outerSize(); ++k)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S, k); it; ++it) norms(it.row()) += it.value() * it.value();
    const double largest = std::sqrt(norms.maxCoeff());
    const Eigen::SparseMatrix<double> St = S.transpose();
    SparseQr qr;
    if (!qr.compute(St, threshold * largest, patterns) || qr.order().size() != size_t(m_)) return;
    rank_ = std::min<Eigen::Index>(qr.rank(), std::min(m_, n_));
    order_ = qr.order();
    SparseQr again;
    if (recheckRank(St, qr, threshold, largest, again, order_)) rank_ = std::min<Eigen::Index>(again.rank(), std::min(m_, n_));
    position_.assign(size_t(m_), 0);
    for (Eigen::Index i = 0; i < m_; ++i) position_[size_t(order_[size_t(i)])] = i;
    S_ = S;
    const Eigen::SparseMatrix<double>& R = again.order().empty() ? qr.R() : again.R();
    if (R.rows() == rank_) {   // whole columns: copied as they are
        R11_ = R.leftCols(rank_);
        R12_ = R.rightCols(m_ - rank_);
    } else {
        R11_ = R.topLeftCorner(rank_, rank_);
        R12_ = R.block(0, rank_, rank_, m_ - rank_);
    }
    threshold_ = threshold;
    largest_ = largest;
    smallestPivot_ = std::numeric_limits<double>::infinity();
    for (Eigen::Index i = 0; i < rank_; ++i) {   // the diagonal closes each column of R11
        const int end = R11_.outerIndexPtr()[i + 1];
        const double d = end > R11_.outerIndexPtr()[i] && R11_.innerIndexPtr()[end - 1] == i ? R11_.valuePtr()[end - 1] : 0.0;
        smallestPivot_ = std::min(smallestPivot_, std::fabs(d));
    }
    // The independent rows, transposed: St's columns in the factorisation's order.
    SIt_.resize(n_, rank_);
    Eigen::Index nnz = 0;
    for (Eigen::Index i = 0; i < rank_; ++i) nnz += St.outerIndexPtr()[order_[size_t(i)] + 1] - St.outerIndexPtr()[order_[size_t(i)]];
    SIt_.reserve(nnz);
    for (Eigen::Index i = 0; i < rank_; ++i) {
        SIt_.startVec(i);
        for (Eigen::SparseMatrix<double>::InnerIterator it(St, order_[size_t(i)]); it; ++it) SIt_.insertBack(it.row(), i) = it.value();
    }
    SIt_.finalize();
    ok_ = true;
}

bool RowSpace::recheckRank(const Eigen::SparseMatrix<double>& St, const SparseQr& qr, double threshold, double largest, SparseQr& again,
                           std::vector<Eigen::Index>& order) const
{
    // A pivot kept far below the largest row leaves the row's direction uncertain by round-off
    // over it: a later row completing a dependency with it then reads independent. Such systems,
    // while small, have their independent rows chosen by a dense column-pivoting QR (pivots in
    // decreasing size, so the dependent rows are the last) and factored again in that order.
    const Eigen::Index rank = qr.rank();
    const double tol = threshold * largest;
    if (rank == 0 || m_ * n_ > kDenseRecheck) return false;
    const Eigen::SparseMatrix<double>& R = qr.R();
    bool doubtful = false;
    for (Eigen::Index i = 0; i < rank && !doubtful; ++i) doubtful = std::fabs(R.coeff(i, i)) < std::sqrt(threshold) * largest;
    if (!doubtful) return false;
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> dense{Eigen::MatrixXd(St)};
    const Eigen::MatrixXd& D = dense.matrixQR();
    Eigen::Index kept = 0;
    while (kept < std::min(D.rows(), D.cols()) && std::fabs(D(kept, kept)) > tol) ++kept;
    if (kept == rank) return false;
    Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> P(dense.colsPermutation());
    const Eigen::SparseMatrix<double> Sto = St * P;
    if (!again.compute(Sto, tol, nullptr, true) || again.rank() != kept || again.order().size() != size_t(m_)) {
        again = SparseQr();
        return false;
    }
    order = again.order();
    for (Eigen::Index& i : order) i = Eigen::Index(P.indices()(i));
    return true;
}

Eigen::MatrixXd RowSpace::normalSolve(const Eigen::MatrixXd& v) const
{
    // S_I^T = Q_1 R11, so S_I S_I^T = R11^T R11.
    const Eigen::MatrixXd y = R11_.transpose().triangularView<Eigen::Lower>().solve(v);
    return R11_.triangularView<Eigen::Upper>().solve(y);
}

namespace {

// The dependencies among the columns of St a factorisation found, in the rows' numbering: in its
// order a dependency is (-R11^-1 R12 y, y).
std::vector<Eigen::Triplet<double>> dependencies(const Eigen::SparseMatrix<double>& R11, const Eigen::SparseMatrix<double>& R12,
                                                 const std::vector<Eigen::Index>& order)
{
    const Eigen::Index rank = R11.rows();
    std::vector<Eigen::Triplet<double>> t;
    // R11 x = R12_j column by column, touching only the entries x reaches (from the last up, by
    // a heap): the cost follows the dependency's length, not the rank.
    std::vector<double> x(static_cast<size_t>(rank), 0.0);
    std::vector<char> live(static_cast<size_t>(rank), 0);
    std::priority_queue<int> due;
    const int* outer = R11.outerIndexPtr();
    const int* inner = R11.innerIndexPtr();
    const double* value = R11.valuePtr();
    for (Eigen::Index j = 0; j < R12.outerSize(); ++j) {
        for (Eigen::SparseMatrix<double>::InnerIterator it(R12, j); it; ++it) {
            const int i = int(it.row());
            if (!live[size_t(i)]) { live[size_t(i)] = 1; due.push(i); }
            x[size_t(i)] += it.value();
        }
        while (!due.empty()) {
            const int i = due.top();
            due.pop();
            live[size_t(i)] = 0;
            // Column i of R11, its diagonal last (sorted inner indices).
            const int begin = outer[i], end = outer[i + 1];
            const double d = end > begin && inner[end - 1] == i ? value[end - 1] : 0.0;
            double xi = d != 0 ? x[size_t(i)] / d : 0.0;
            x[size_t(i)] = 0;
            // Round-off that R11^-1 spreads would tie every dependency together.
            if (std::fabs(xi) <= 1e-12) continue;
            t.emplace_back(int(order[size_t(i)]), int(j), -xi);
            for (int k = begin; k < end - 1; ++k) {
                const int r = inner[k];
                if (!live[size_t(r)]) { live[size_t(r)] = 1; due.push(r); }
                x[size_t(r)] -= value[k] * xi;
            }
        }
        t.emplace_back(int(order[size_t(rank + j)]), int(j), 1.0);
    }
    return t;
}

} // namespace

std::vector<Eigen::Triplet<double>> RowSpace::localDependencies() const
{
    // The geometries in a banded order (reverse Cuthill-McKee on the graph of rows joining
    // them), then each row after every geometry it touches, those on fewer geometries first: a
    // row found dependent is then made of the few rows near it (a cylinder's own tangency before
    // the parallelism that ties it to the last one), where the fill-reducing order may write it
    // as a whole chain, and the band keeps the factorisation's fill that of the rows' reach.
    std::vector<int> blockOf(static_cast<size_t>(n_));
    int blocks = 0;
    for (Eigen::Index c = 0; c < n_; ++c) {
        const int b = size_t(c) < columnBlock_.size() ? columnBlock_[size_t(c)] : -1;
        blockOf[size_t(c)] = b;
        blocks = std::max(blocks, b + 1);
    }
    for (Eigen::Index c = 0; c < n_; ++c)
        if (blockOf[size_t(c)] < 0) blockOf[size_t(c)] = blocks++;   // an unknown of its own
    std::vector<std::vector<int>> onRow(static_cast<size_t>(m_));
    for (Eigen::Index c = 0; c < S_.outerSize(); ++c)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S_, c); it; ++it) onRow[size_t(it.row())].push_back(blockOf[size_t(c)]);
    std::vector<std::vector<int>> next(static_cast<size_t>(blocks));
    for (auto& r : onRow) {
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        for (size_t a = 1; a < r.size(); ++a) {
            next[size_t(r[a - 1])].push_back(r[a]);
            next[size_t(r[a])].push_back(r[a - 1]);
        }
    }
    for (auto& v : next) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    }
    std::vector<int> rank(static_cast<size_t>(blocks), -1), queue;
    queue.reserve(size_t(blocks));
    std::vector<int> byDegree(static_cast<size_t>(blocks));
    for (int b = 0; b < blocks; ++b) byDegree[size_t(b)] = b;
    std::stable_sort(byDegree.begin(), byDegree.end(), [&](int a, int b) { return next[size_t(a)].size() < next[size_t(b)].size(); });
    for (int seed : byDegree) {
        if (rank[size_t(seed)] >= 0) continue;
        size_t head = queue.size();
        rank[size_t(seed)] = 0;
        queue.push_back(seed);
        for (; head < queue.size(); ++head) {
            std::vector<int> fresh;
            for (int b : next[size_t(queue[head])])
                if (rank[size_t(b)] < 0) { rank[size_t(b)] = 0; fresh.push_back(b); }
            std::stable_sort(fresh.begin(), fresh.end(), [&](int a, int b) { return next[size_t(a)].size() < next[size_t(b)].size(); });
            queue.insert(queue.end(), fresh.begin(), fresh.end());
        }
    }
    for (size_t i = 0; i < queue.size(); ++i) rank[size_t(queue[i])] = int(queue.size() - 1 - i);
    std::vector<int> last(static_cast<size_t>(m_), -1), count(static_cast<size_t>(m_), 0);
    for (Eigen::Index i = 0; i < m_; ++i) {
        for (int b : onRow[size_t(i)]) last[size_t(i)] = std::max(last[size_t(i)], rank[size_t(b)]);
        count[size_t(i)] = int(onRow[size_t(i)].size());
    }
    std::vector<Eigen::Index> rows(static_cast<size_t>(m_));
    for (Eigen::Index i = 0; i < m_; ++i) rows[size_t(i)] = i;
    std::stable_sort(rows.begin(), rows.end(), [&](Eigen::Index a, Eigen::Index b) {
        return last[size_t(a)] != last[size_t(b)] ? last[size_t(a)] < last[size_t(b)] : count[size_t(a)] < count[size_t(b)];
    });
    std::vector<Eigen::Index> at(static_cast<size_t>(m_));
    for (Eigen::Index i = 0; i < m_; ++i) at[size_t(rows[size_t(i)])] = i;
    std::vector<Eigen::Triplet<double>> t;
    t.reserve(size_t(S_.nonZeros()));
    for (Eigen::Index c = 0; c < S_.outerSize(); ++c)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S_, c); it; ++it) t.emplace_back(int(c), int(at[size_t(it.row())]), it.value());
    Eigen::SparseMatrix<double> St(n_, m_);
    St.setFromTriplets(t.begin(), t.end());
    SparseQr qr;
    // Checked: the same rank as the factorisation the rest of this answers from.
    if (!qr.compute(St, threshold_ * largest_, nullptr, true) || std::min<Eigen::Index>(qr.rank(), std::min(m_, n_)) != rank_ ||
        qr.order().size() != size_t(m_))
        return {};
    std::vector<Eigen::Index> order(static_cast<size_t>(m_));
    for (Eigen::Index i = 0; i < m_; ++i) order[size_t(i)] = rows[size_t(qr.order()[size_t(i)])];
    const Eigen::SparseMatrix<double>& R = qr.R();
    return dependencies(R.topLeftCorner(rank_, rank_), R.block(0, rank_, rank_, m_ - rank_), order);
}

const Eigen::SparseMatrix<double>& RowSpace::leftNullSpace() const
{
    if (haveLeft_) return left_;
    haveLeft_ = true;
    const Eigen::Index k = m_ - rank_;
    left_.resize(m_, k);
    if (k == 0 || !ok_) return left_;
    std::vector<Eigen::Triplet<double>> t = localDependencies();
    if (t.empty()) t = dependencies(R11_, R12_, order_);
    left_.setFromTriplets(t.begin(), t.end());
    // Unit columns: the per-row tests of the dependencies compare against fixed thresholds.
    for (Eigen::Index j = 0; j < k; ++j) {
        const double norm = left_.col(j).norm();
        if (norm > 0) left_.col(j) /= norm;
    }
    // Its Gram matrix, for projections: banded where the dependencies are local.
    const Eigen::SparseMatrix<double> G = Eigen::SparseMatrix<double>(left_.transpose()) * left_;
    gram_.compute(G);
    if (gram_.info() != Eigen::Success) {   // never expected (its columns are independent): dense then
        denseLeft_ = std::make_unique<Eigen::HouseholderQR<Eigen::MatrixXd>>(Eigen::MatrixXd(left_));
    }
    return left_;
}

Eigen::VectorXd RowSpace::leftProjection(const Eigen::VectorXd& b) const
{
    const Eigen::SparseMatrix<double>& N = leftNullSpace();
    if (N.cols() == 0) return Eigen::VectorXd::Zero(b.size());
    if (denseLeft_) {
        const Eigen::MatrixXd Q = denseLeft_->householderQ() * Eigen::MatrixXd::Identity(N.rows(), N.cols());
        return Q * (Q.transpose() * b);
    }
    const Eigen::VectorXd y = gram_.solve(Eigen::VectorXd(N.transpose() * b));
    return N * y;
}

Eigen::VectorXd RowSpace::minimumNorm(const Eigen::VectorXd& rhs) const
{
    if (!ok_ || rank_ == 0) return Eigen::VectorXd::Zero(n_);
    Eigen::VectorXd b = rhs;
    if (rank_ < m_) {   // the part no change can reach stays as the residual
        b -= leftProjection(b);
    }
    Eigen::VectorXd bp(rank_);
    for (Eigen::Index i = 0; i < rank_; ++i) bp(i) = b(order_[size_t(i)]);
    // z = Q_1 R11^-T bp = S_I^T (S_I S_I^T)^-1 bp: in the row space by construction, without
    // applying Q; one refinement takes back what the squared conditioning loses.
    Eigen::VectorXd z = SIt_ * Eigen::VectorXd(normalSolve(bp));
    const Eigen::VectorXd r = bp - SIt_.transpose() * z;
    z += SIt_ * Eigen::VectorXd(normalSolve(r));
    return z;
}

Eigen::MatrixXd RowSpace::nullSpaceProjection(const Eigen::MatrixXd& columns) const
{
    if (!ok_ || rank_ == 0 || columns.cols() == 0) return columns;
    // X - S_I^T (S_I S_I^T)^-1 S_I X, and again where round-off left a part the rows see beyond
    // that of the columns themselves.
    // The products entry by entry over SIt_'s columns: a few dense columns each.
    Eigen::MatrixXd P = columns;
    const double scale = columns.lpNorm<Eigen::Infinity>();
    const Eigen::Index k = P.cols();
    const int* outer = SIt_.outerIndexPtr();
    const int* inner = SIt_.innerIndexPtr();
    const double* value = SIt_.valuePtr();
    Eigen::MatrixXd seen(rank_, k);
    for (int pass = 0; pass < 2; ++pass) {
        seen.setZero();
        for (Eigen::Index i = 0; i < rank_; ++i)
            for (int e = outer[i]; e < outer[i + 1]; ++e)
                for (Eigen::Index c = 0; c < k; ++c) seen(i, c) += value[e] * P(inner[e], c);
        if (pass > 0 && seen.lpNorm<Eigen::Infinity>() <= 1e-14 * scale) break;
        const Eigen::MatrixXd y = normalSolve(seen);
        for (Eigen::Index i = 0; i < rank_; ++i)
            for (int e = outer[i]; e < outer[i + 1]; ++e)
                for (Eigen::Index c = 0; c < k; ++c) P(inner[e], c) -= value[e] * y(i, c);
    }
    return P;
}

bool RowSpace::inverseEntry(Eigen::Index a, Eigen::Index b, double& out) const
{
    a = perm_[size_t(a)];
    b = perm_[size_t(b)];
    if (a > b) std::swap(a, b);
    const Eigen::Index begin = Rrows_.outerIndexPtr()[a], end = Rrows_.outerIndexPtr()[a + 1];
    const int* inner = Rrows_.innerIndexPtr();
    const int* at = std::lower_bound(inner + begin, inner + end, int(b));
    if (at == inner + end || *at != b) return false;
    out = inverse_[size_t(at - inner)];
    return true;
}

void RowSpace::selectInverse() const
{
    haveInverse_ = true;
    inverseComplete_ = false;
    // M = S_I S_I^T over the independent rows, with explicit zeros wherever two rows touch one set
    // asked of, factored M = P^T L L^T P in a fill-reducing order of its own.
    // Numbered with the rows on fewest unknowns first, whatever the factorisation's order: the
    // elimination then takes a row that pins one unknown before those it pins it against, and a
    // geometry held by such a row comes out held to the last digit.
    std::vector<int> width(static_cast<size_t>(rank_), 0), slot(static_cast<size_t>(rank_));
    for (Eigen::Index c = 0; c < S_.outerSize(); ++c)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S_, c); it; ++it)
            if (position_[size_t(it.row())] < rank_) ++width[size_t(position_[size_t(it.row())])];
    std::vector<int> byWidth(static_cast<size_t>(rank_));
    for (Eigen::Index i = 0; i < rank_; ++i) byWidth[size_t(i)] = int(i);
    std::stable_sort(byWidth.begin(), byWidth.end(), [&](int a, int b) { return width[size_t(a)] < width[size_t(b)]; });
    for (Eigen::Index i = 0; i < rank_; ++i) slot[size_t(byWidth[size_t(i)])] = int(i);
    std::vector<Eigen::Triplet<double>> t;
    for (Eigen::Index c = 0; c < S_.outerSize(); ++c)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S_, c); it; ++it)
            if (position_[size_t(it.row())] < rank_) t.emplace_back(slot[size_t(position_[size_t(it.row())])], int(c), it.value());
    Eigen::SparseMatrix<double> SI(rank_, n_);
    SI.setFromTriplets(t.begin(), t.end());
    const Eigen::SparseMatrix<double> SIt = SI.transpose();
    Eigen::SparseMatrix<double> M = SI * SIt;
    t.clear();
    std::vector<int> at;
    for (const auto& set : sets_) {
        at.clear();
        for (Eigen::Index c : set)
            for (Eigen::SparseMatrix<double>::InnerIterator it(SI, c); it; ++it) at.push_back(int(it.row()));
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
        for (int a : at)
            for (int b : at) t.emplace_back(a, b, 0.0);
    }
    Eigen::SparseMatrix<double> Z(rank_, rank_);
    Z.setFromTriplets(t.begin(), t.end());
    M += Z;
    M.makeCompressed();
    // The ordering and symbolic analysis depend only on the pattern: a drag's next step has it.
    const auto same = [&](const Symbolic& y) {
        return y.outer.size() == size_t(M.outerSize() + 1) && std::equal(y.outer.begin(), y.outer.end(), M.outerIndexPtr()) &&
               y.inner.size() == size_t(M.nonZeros()) && std::equal(y.inner.begin(), y.inner.end(), M.innerIndexPtr());
    };
    if (!symbolic_ || !same(*symbolic_)) {
        symbolic_ = std::make_shared<Symbolic>();
        symbolic_->llt.analyzePattern(M);
        symbolic_->outer.assign(M.outerIndexPtr(), M.outerIndexPtr() + M.outerSize() + 1);
        symbolic_->inner.assign(M.innerIndexPtr(), M.innerIndexPtr() + M.nonZeros());
    }
    auto& llt = symbolic_->llt;   // refactored here; a step sharing it takes only its result
    llt.factorize(M);
    if (llt.info() != Eigen::Success) return;
    const auto& P = llt.permutationP().indices();
    perm_.resize(size_t(rank_));
    for (Eigen::Index i = 0; i < rank_; ++i) perm_[size_t(i)] = P(slot[size_t(i)]);
    const Eigen::SparseMatrix<double> L = llt.matrixL();
    Rrows_ = L.transpose();   // row j: column j of L
    Rrows_.makeCompressed();
    // Z = (L L^T)^-1 from L^T Z = L^-1, row by row from the last: for j >= i,
    // Z_ij = (delta_ij / L_ii - sum_{k > i} L_ki Z_kj) / L_ii. Every Z_kj it needs lies on the
    // factor's pattern, so nothing else is made.
    inverse_.assign(size_t(Rrows_.nonZeros()), 0.0);
    const int* outer = Rrows_.outerIndexPtr();
    const int* inner = Rrows_.innerIndexPtr();
    const double* value = Rrows_.valuePtr();
    const auto entry = [&](int a, int b, double& out) {   // in the factor's order
        if (a > b) std::swap(a, b);
        const int* e = std::lower_bound(inner + outer[a], inner + outer[a + 1], b);
        if (e == inner + outer[a + 1] || *e != b) return false;
        out = inverse_[size_t(e - inner)];
        return true;
    };
    for (Eigen::Index i = rank_ - 1; i >= 0; --i) {
        const int begin = outer[i], end = outer[i + 1];
        if (begin == end || inner[begin] != i || !(value[begin] > 0)) return;
        const double d = value[begin];
        for (int k = begin + 1; k < end; ++k) {
            double sum = 0;
            for (int u = begin + 1; u < end; ++u) {
                double z = 0;
                if (!entry(inner[u], inner[k], z)) return;
                sum += value[u] * z;
            }
            inverse_[size_t(k)] = -sum / d;
        }
        double sum = 0;
        for (int u = begin + 1; u < end; ++u) sum += value[u] * inverse_[size_t(u)];
        inverse_[size_t(begin)] = (1.0 / d - sum) / d;
    }
    inverseComplete_ = true;
}

Eigen::MatrixXd RowSpace::aloneFree(const std::vector<Eigen::Index>& cols) const
{
    const Eigen::Index k = Eigen::Index(cols.size());
    if (!ok_ || k == 0) return Eigen::MatrixXd(k, 0);
    if (m_ == 0 || rank_ == 0) return Eigen::MatrixXd::Identity(k, k);
    std::vector<Eigen::Index> rows;
    for (Eigen::Index c : cols)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S_, c); it; ++it) rows.push_back(it.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) return Eigen::MatrixXd::Identity(k, k);
    Eigen::MatrixXd Sc = Eigen::MatrixXd::Zero(Eigen::Index(rows.size()), k);
    for (Eigen::Index j = 0; j < k; ++j)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S_, cols[size_t(j)]); it; ++it)
            Sc(std::lower_bound(rows.begin(), rows.end(), it.row()) - rows.begin(), j) = it.value();
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(Sc, Eigen::ComputeFullV);
    // Well below the rank threshold: what the factorisation would keep as rank is never free here.
    const double tol = 0.1 * threshold_ * largest_;
    Eigen::Index r = 0;
    while (r < svd.singularValues().size() && svd.singularValues()(r) > tol) ++r;
    return svd.matrixV().rightCols(k - r);
}

Eigen::MatrixXd RowSpace::freeProjection(const std::vector<Eigen::Index>& cols) const
{
    const Eigen::Index k = Eigen::Index(cols.size());
    Eigen::MatrixXd P = Eigen::MatrixXd::Identity(k, k);
    if (!ok_ || rank_ == 0 || k == 0) return P;
    if (!haveInverse_) selectInverse();
    if (!inverseComplete_) {   // the exact projection of the unit columns
        Eigen::MatrixXd unit = Eigen::MatrixXd::Zero(n_, k);
        for (Eigen::Index j = 0; j < k; ++j) unit(cols[size_t(j)], j) = 1;
        const Eigen::MatrixXd free = nullSpaceProjection(unit);
        for (Eigen::Index j = 0; j < k; ++j) P.row(j) = free.row(cols[size_t(j)]);
        return P;
    }
    // The independent rows that touch these unknowns, and their part of S.
    std::vector<Eigen::Index> rows;
    for (Eigen::Index c : cols)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S_, c); it; ++it)
            if (position_[size_t(it.row())] < rank_) rows.push_back(it.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty()) return P;
    const Eigen::Index q = Eigen::Index(rows.size());
    Eigen::MatrixXd W = Eigen::MatrixXd::Zero(q, k);
    for (Eigen::Index j = 0; j < k; ++j)
        for (Eigen::SparseMatrix<double>::InnerIterator it(S_, cols[size_t(j)]); it; ++it) {
            const auto at = std::lower_bound(rows.begin(), rows.end(), it.row());
            if (at != rows.end() && *at == it.row()) W(at - rows.begin(), j) = it.value();
        }
    Eigen::MatrixXd Z(q, q);
    for (Eigen::Index a = 0; a < q; ++a)
        for (Eigen::Index b = 0; b < q; ++b) {
            double z = 0;
            if (!inverseEntry(position_[size_t(rows[size_t(a)])], position_[size_t(rows[size_t(b)])], z)) {
                // Off the factor's pattern: one entry by two triangular solves.
                Eigen::VectorXd ea = Eigen::VectorXd::Zero(rank_), eb = Eigen::VectorXd::Zero(rank_);
                ea(position_[size_t(rows[size_t(a)])]) = 1;
                eb(position_[size_t(rows[size_t(b)])]) = 1;
                const Eigen::VectorXd ya = R11_.transpose().triangularView<Eigen::Lower>().solve(ea);
                const Eigen::VectorXd yb = R11_.transpose().triangularView<Eigen::Lower>().solve(eb);
                z = ya.dot(yb);
            }
            Z(a, b) = z;
        }
    P -= W.transpose() * Z * W;
    return P;
}

} // namespace TESK150101
