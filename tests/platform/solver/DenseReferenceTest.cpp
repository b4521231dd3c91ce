// The dense reference's SVD: factors that are not an SVD of the matrix (values out of order,
// not-a-numbers, factors off by a tenth, as the divide-and-conquer SVD gave on long chains of
// cylinders) are caught and replaced by the two-sided Jacobi SVD.
#include "RankAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

using TESK150101::RankAnalysis;

namespace {

// Six rows on five unknowns, the last the sum of two others: rank 5 with one dependency.
Eigen::MatrixXd dependentRows()
{
    Eigen::MatrixXd A(6, 5);
    A << 1, -1, 0, 0, 0,
         0, 1, -1, 0, 0.5,
         0, 0, 1, -1, 0,
         2, 0, 0, 1, -1,
         0, 0, 0, 0, 3,
         2, 1, -1, 1, -0.5;
    return A;
}

Eigen::MatrixXd rebuilt(const RankAnalysis::Svd& f)
{
    Eigen::MatrixXd S = Eigen::MatrixXd::Zero(f.U.cols(), f.V.cols());
    for (Eigen::Index i = 0; i < f.s.size(); ++i) S(i, i) = f.s(i);
    return f.U * S * f.V.transpose();
}

} // namespace

TEST(SolverDenseReference, FactorsThatAreNoSvdAreCaughtAndReplacedByJacobi)
{
    using Svd = RankAnalysis::Svd;
    struct Row { const char* what; std::function<void(Svd&)> spoil; };
    const Row spoilt[] = {
        // Values, and their columns with them, out of order: still A V = U S, but unsorted.
        {"values out of order", [](Svd& f) { std::swap(f.s(0), f.s(2)); f.U.col(0).swap(f.U.col(2)); f.V.col(0).swap(f.V.col(2)); }},
        {"a not-a-number", [](Svd& f) { f.U(3, 1) = std::numeric_limits<double>::quiet_NaN(); }},
        {"a factor off by a tenth", [](Svd& f) { f.V.col(1) *= 1.1; }},
        {"a value off by a tenth", [](Svd& f) { f.s(1) *= 1.1; }},
    };
    for (const bool wide : {false, true}) {   // more rows than unknowns, and fewer
        const Eigen::MatrixXd A = wide ? Eigen::MatrixXd(dependentRows().transpose()) : dependentRows();
        const Eigen::JacobiSVD<Eigen::MatrixXd> exact(A, Eigen::ComputeFullU | Eigen::ComputeFullV);
        const Svd good{exact.singularValues(), exact.matrixU(), exact.matrixV()};
        ASSERT_TRUE(RankAnalysis::sound(A, good));
        EXPECT_EQ(RankAnalysis::checked(A, good).V, good.V);   // a sound one is kept as it is
        for (const Row& row : spoilt) {
            SCOPED_TRACE(std::string(row.what) + (wide ? ", wide" : ", tall"));
            Svd bad = good;
            row.spoil(bad);
            EXPECT_FALSE(RankAnalysis::sound(A, bad));
            const Svd fixed = RankAnalysis::checked(A, bad);
            EXPECT_TRUE(RankAnalysis::sound(A, fixed));
            EXPECT_LT((rebuilt(fixed) - A).norm(), 1e-12 * A.norm());
            int rank = 0;
            for (Eigen::Index i = 0; i < fixed.s.size(); ++i) rank += fixed.s(i) > 1e-9 * fixed.s(0);
            EXPECT_EQ(rank, 5);
        }
    }
}
