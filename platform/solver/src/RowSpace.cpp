#include "RowSpace.h"

#include <algorithm>
#include <cmath>

namespace TESK150101 {

RowSpace::RowSpace(const Eigen::SparseMatrix<double>& S, double threshold) : m_(S.rows()), n_(S.cols())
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
    qr_ = std::make_unique<Eigen::SPQR<Eigen::SparseMatrix<double>>>();
    qr_->setPivotThreshold(threshold * largest);
    qr_->compute(St);
    if (qr_->info() != Eigen::Success) return;
    const auto E = qr_->colsPermutation();
    if (E.indices().size() != m_ || !E.indices().data()) return;
    rank_ = std::min<Eigen::Index>(qr_->rank(), std::min(m_, n_));
    order_.assign(E.indices().data(), E.indices().data() + m_);
    const Eigen::SparseMatrix<double> R = qr_->matrixR();
    R11_ = R.topLeftCorner(rank_, rank_);
    R12_ = R.block(0, rank_, rank_, m_ - rank_);
    ok_ = true;
}

const Eigen::MatrixXd& RowSpace::leftNullSpace() const
{
    if (haveLeft_) return left_;
    haveLeft_ = true;
    const Eigen::Index k = m_ - rank_;
    left_ = Eigen::MatrixXd::Zero(m_, k);
    if (k == 0 || !ok_) return left_;
    // In the factorisation's order a dependency is (-R11^-1 R12 y, y); then made orthonormal.
    Eigen::MatrixXd X = Eigen::MatrixXd(R12_);
    if (rank_) X = R11_.triangularView<Eigen::Upper>().solve(X);
    Eigen::MatrixXd N = Eigen::MatrixXd::Zero(m_, k);
    for (Eigen::Index i = 0; i < rank_; ++i) N.row(order_[size_t(i)]) = -X.row(i);
    for (Eigen::Index j = 0; j < k; ++j) N(order_[size_t(rank_ + j)], j) = 1;
    const Eigen::HouseholderQR<Eigen::MatrixXd> h(N);
    left_ = h.householderQ() * Eigen::MatrixXd::Identity(m_, k);
    return left_;
}

Eigen::VectorXd RowSpace::minimumNorm(const Eigen::VectorXd& rhs) const
{
    if (!ok_ || rank_ == 0) return Eigen::VectorXd::Zero(n_);
    Eigen::VectorXd b = rhs;
    if (rank_ < m_) {   // the part no change can reach stays as the residual
        const Eigen::MatrixXd& U0 = leftNullSpace();
        b -= U0 * (U0.transpose() * b);
    }
    Eigen::VectorXd bp(rank_);
    for (Eigen::Index i = 0; i < rank_; ++i) bp(i) = b(order_[size_t(i)]);
    Eigen::VectorXd y = Eigen::VectorXd::Zero(n_);
    y.head(rank_) = R11_.transpose().triangularView<Eigen::Lower>().solve(bp);
    Eigen::VectorXd z = qr_->matrixQ() * y;
    return z;
}

Eigen::MatrixXd RowSpace::nullSpaceProjection(const Eigen::MatrixXd& columns) const
{
    if (!ok_ || rank_ == 0 || columns.cols() == 0) return columns;
    Eigen::MatrixXd Y = qr_->matrixQ().transpose() * columns;
    Y.topRows(rank_).setZero();
    Eigen::MatrixXd P = qr_->matrixQ() * Y;
    return P;
}

} // namespace TESK150101
