// The group reshape's step system held by its envelope: it answers what a dense solve of the same
// normal equations does, holds far fewer entries where rows tie few nodes, and says so where a
// row reaches past the ties laid or the damped matrix is singular.
#include "FaceChangeGroupSolve.h"

#include <math_Gauss.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace kwm::facechange;

namespace {

// Rows over a grid of nodes as a patch's poles take them: each row reaches a 4 x 4 block of
// nodes (one coordinate or a mix of the three), and `dense` nodes past the grid (a coarse field's)
// reach every row. Coefficients from a fixed sequence, so that the case is the same each run.
struct Case {
    int nu, nv, dense;
    std::vector<std::vector<std::pair<int, double>>> rows;
    std::vector<double> rhs;
    std::vector<std::vector<int>> ties;
    int Nodes() const { return nu * nv + dense; }
};

Case MakeCase(int nu, int nv, int dense)
{
    Case c{nu, nv, dense, {}, {}, {}};
    c.ties.resize(c.Nodes());
    unsigned seed = 12345;
    auto next = [&]() {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 2001) / 1000.0 - 1.0;
    };
    for (int i = 0; i + 3 < nu; ++i)
        for (int j = 0; j + 3 < nv; ++j)
            for (int k = 0; k < 4; ++k) {
                std::vector<int> reached;
                std::vector<std::pair<int, double>> row;
                for (int a = 0; a < 4; ++a)
                    for (int b = 0; b < 4; ++b)
                        reached.push_back((i + a) * nv + j + b);
                for (int d = 0; d < dense; ++d)
                    reached.push_back(nu * nv + d);
                for (int n : reached)
                    for (int x = 0; x < 3; ++x)
                        if (k == 3 || x == k)
                            row.emplace_back(3 * n + x, next());
                for (int n : reached)
                    c.ties[n].insert(c.ties[n].end(), reached.begin(), reached.end());
                c.rows.push_back(std::move(row));
                c.rhs.push_back(next());
            }
    return c;
}

// The same normal equations, damped by the identity, solved dense.
std::vector<double> DenseSolve(const Case &c, double damping)
{
    const int n = 3 * c.Nodes();
    math_Matrix m(1, n, 1, n, 0.0);
    math_Vector b(1, n, 0.0);
    for (size_t r = 0; r < c.rows.size(); ++r)
        for (const auto &[i, a] : c.rows[r]) {
            b(i + 1) += a * c.rhs[r];
            for (const auto &[j, a2] : c.rows[r])
                m(i + 1, j + 1) += a * a2;
        }
    for (int i = 1; i <= n; ++i)
        m(i, i) += damping;
    math_Gauss solve(m);
    std::vector<double> x(n, 0.0);
    if (!solve.IsDone())
        return {};
    math_Vector out(1, n);
    solve.Solve(b, out);
    for (int i = 0; i < n; ++i)
        x[i] = out(i + 1);
    return x;
}

} // namespace

TEST(GroupSystem, AnswersTheDenseSolveHoldingOnlyTheEnvelope)
{
    struct Shape {
        int nu, nv, dense;
    };
    // A patch pole by pole; the same with a coarse field's nodes tied to all; a narrow strip.
    for (const Shape &s : {Shape{24, 10, 0}, Shape{24, 10, 16}, Shape{40, 5, 0}}) {
        SCOPED_TRACE(testing::Message() << s.nu << " x " << s.nv << " + " << s.dense);
        const Case c = MakeCase(s.nu, s.nv, s.dense);
        GroupSystem system;
        system.Lay(c.Nodes(), c.ties);
        ASSERT_EQ(system.Unknowns(), 3 * c.Nodes());
        for (int k = 0; k < system.Unknowns(); ++k)
            system.AddSmooth(k, k, 1);
        // Filled twice: Zero clears the rows and keeps the smoothness.
        for (int pass = 0; pass < 2; ++pass) {
            system.Zero();
            for (size_t r = 0; r < c.rows.size(); ++r)
                ASSERT_TRUE(system.AddRow(c.rows[r], c.rhs[r]));
        }
        for (double damping : {1e-3, 1.0}) {
            std::vector<double> x;
            ASSERT_TRUE(system.Solve(damping, x));
            const std::vector<double> want = DenseSolve(c, damping);
            ASSERT_EQ(x.size(), want.size());
            double scale = 0, off = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                scale = std::max(scale, std::abs(want[i]));
                off = std::max(off, std::abs(x[i] - want[i]));
            }
            EXPECT_LT(off, 1e-9 * std::max(1.0, scale)) << "damping " << damping;
        }
        // Rows of a 4 x 4 block: the envelope is a band of a few grid rows, not the whole square.
        const double square = 0.5 * double(system.Unknowns()) * double(system.Unknowns() + 1);
        EXPECT_LT(double(system.Held()), (s.dense ? 0.6 : 0.35) * square);
    }
}

TEST(GroupSystem, SaysWhereARowReachesPastItsTiesOrNothingHoldsAnUnknown)
{
    const Case c = MakeCase(8, 8, 0);
    GroupSystem system;
    system.Lay(c.Nodes(), c.ties);
    system.Zero();
    // Nodes at opposite corners of the grid were never tied.
    EXPECT_FALSE(system.AddRow({{0, 1.0}, {3 * (c.Nodes() - 1), 1.0}}, 1.0));
    // No rows and no damping: nothing holds any unknown.
    std::vector<double> x;
    EXPECT_FALSE(system.Solve(0, x));
    // With the rows and the smoothness on the diagonal every unknown is held.
    for (size_t r = 0; r < c.rows.size(); ++r)
        ASSERT_TRUE(system.AddRow(c.rows[r], c.rhs[r]));
    for (int k = 0; k < system.Unknowns(); ++k)
        system.AddSmooth(k, k, 1e-3);
    EXPECT_TRUE(system.Solve(1, x));
    EXPECT_TRUE(std::all_of(x.begin(), x.end(), [](double v) { return std::isfinite(v); }));
}
