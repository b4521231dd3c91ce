// Rows of a dragged set (a line coincidence and a distance along the drag), a free cylinder
// coincident with its member and both tangent to a plane and to two faces of one plane: a
// dependency among tangencies whose coefficient on the last row is 1.5e-7 (axes 1.5e-7 off).
// The row space must find the rank the rows have and a minimum-norm step that meets them.
#include "MinimumChangeSolver.h"
#include "RowSpace.h"

#include <Eigen/Dense>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace TESK150101;

namespace {

bool Read(Eigen::MatrixXd& S, Eigen::VectorXd& F)
{
    std::ifstream in(std::string(SOLVER_TEST_DATA) + "/tilted-chain-rows.txt");
    S.resize(20, 31);
    F.resize(20);
    for (Eigen::Index i = 0; i < S.rows(); ++i)
        for (Eigen::Index j = 0; j < S.cols(); ++j) in >> S(i, j);
    for (Eigen::Index i = 0; i < F.size(); ++i) in >> F(i);
    return bool(in);
}

TEST(RowSpaceNearDependency, RankAndStepOfTheRowsAsTheyAre)
{
    Eigen::MatrixXd D;
    Eigen::VectorXd F;
    ASSERT_TRUE(Read(D, F));
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(D);
    Eigen::Index rank = 0;
    for (Eigen::Index i = 0; i < svd.singularValues().size(); ++i) rank += svd.singularValues()(i) > 1e-10 * svd.singularValues()(0);
    ASSERT_EQ(rank, 16);
    const Eigen::SparseMatrix<double> S = D.sparseView();
    const RowSpace space(S, MinimumChangeSolver::kRankThreshold);
    ASSERT_TRUE(space.ok());
    EXPECT_EQ(space.rank(), rank);
    // Pure translation meets the rows: the minimum-norm step must meet them too.
    const Eigen::VectorXd z = space.minimumNorm(-F);
    EXPECT_LT((S * z + F).norm(), 1e-9);
}

} // namespace
