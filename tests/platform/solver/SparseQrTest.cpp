// The sparse QR behind every factorisation: R and the column order rebuild A^T A, the live
// columns come first with R11 upper triangular, and a factorisation on the analysis an earlier
// matrix of the same pattern left is the one a fresh factorisation makes.
#include "SparseQr.h"

#include <Eigen/Dense>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using TESK150101::SparseQr;

namespace {

// rows x cols on a fixed pattern (three entries a column) with values drawn from seed; where
// dependent, the last column is the sum of the first and third and the one before it twice the
// second, on the same pattern whatever the values.
Eigen::SparseMatrix<double> matrix(int rows, int cols, bool dependent, unsigned seed)
{
    std::mt19937 where(7), what(seed);
    std::uniform_real_distribution<double> value(0.5, 2.0);
    Eigen::MatrixXd A = Eigen::MatrixXd::Zero(rows, cols);
    for (int j = 0; j < cols; ++j)
        for (int k = 0; k < 3; ++k) A(int(where() % unsigned(rows)), j) = value(what) * (what() % 2 ? 1 : -1);
    if (dependent) {
        A.col(cols - 1) = A.col(0) + A.col(2);
        A.col(cols - 2) = 2 * A.col(1);
    }
    return A.sparseView();
}

double tolerance(const Eigen::SparseMatrix<double>& A)
{
    double largest = 0;
    for (Eigen::Index j = 0; j < A.cols(); ++j) largest = std::max(largest, A.col(j).norm());
    return 1e-10 * largest;
}

// A E = Q R: (A E)^T (A E) = R^T R, R11 upper triangular with no zero pivot, E a permutation.
void expectFactors(const Eigen::SparseMatrix<double>& A, const SparseQr& qr, Eigen::Index rank)
{
    ASSERT_EQ(qr.rank(), rank);
    ASSERT_EQ(qr.order().size(), size_t(A.cols()));
    std::vector<Eigen::Index> seen = qr.order();
    std::sort(seen.begin(), seen.end());
    for (size_t j = 0; j < seen.size(); ++j) EXPECT_EQ(seen[j], Eigen::Index(j));
    const Eigen::MatrixXd D(A);
    Eigen::MatrixXd AE(A.rows(), A.cols());
    for (Eigen::Index j = 0; j < A.cols(); ++j) AE.col(j) = D.col(qr.order()[size_t(j)]);
    const Eigen::MatrixXd R(qr.R());
    ASSERT_EQ(R.rows(), rank);
    EXPECT_LT((AE.transpose() * AE - R.transpose() * R).cwiseAbs().maxCoeff(), 1e-12 * D.squaredNorm());
    for (Eigen::Index i = 0; i < rank; ++i) {
        EXPECT_GT(std::abs(R(i, i)), 1e-6);
        for (Eigen::Index j = 0; j < i; ++j) EXPECT_EQ(R(i, j), 0.0);
    }
}

} // namespace

TEST(SolverSparseQr, AFactorisationOnAnEarlierAnalysisIsTheFreshOne)
{
    struct Case { const char* what; int rows, cols; bool dependent; Eigen::Index rank; };
    const Case cases[] = {{"tall, independent columns", 14, 8, false, 8},
                          {"tall, two dependent columns", 14, 8, true, 6},
                          {"wide", 6, 10, false, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Eigen::SparseMatrix<double> before = matrix(c.rows, c.cols, c.dependent, 1);
        const Eigen::SparseMatrix<double> now = matrix(c.rows, c.cols, c.dependent, 2);
        SparseQr fresh;
        ASSERT_TRUE(fresh.compute(now, tolerance(now)));
        expectFactors(now, fresh, c.rank);

        SparseQr::Patterns patterns;
        SparseQr first, again;
        ASSERT_TRUE(first.compute(before, tolerance(before), &patterns));
        const auto analysis = patterns.find(now);
        ASSERT_NE(analysis, nullptr);   // kept, and the same pattern
        ASSERT_TRUE(again.compute(now, tolerance(now), &patterns));
        EXPECT_EQ(patterns.find(now), analysis);   // taken, not made again
        expectFactors(now, again, c.rank);
        EXPECT_EQ(again.order(), fresh.order());
        EXPECT_LT((Eigen::MatrixXd(again.R()) - Eigen::MatrixXd(fresh.R())).cwiseAbs().maxCoeff(), 1e-12);

        // One entry more is another pattern: never answered from this analysis.
        Eigen::MatrixXd wider(now);
        for (Eigen::Index i = 0; i < wider.rows(); ++i)
            if (wider(i, 0) == 0) { wider(i, 0) = 1; break; }
        EXPECT_EQ(patterns.find(Eigen::SparseMatrix<double>(wider.sparseView())), nullptr);
    }
}
