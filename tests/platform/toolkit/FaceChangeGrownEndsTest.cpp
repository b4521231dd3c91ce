// A neighbour's surface grown past the end a reshaped edge runs along: the same surface with the
// same parameters within its old bounds, its own polynomial past them, and the nearest point of a
// point past the end read there rather than on the bound.
#include "FaceChangeGroupReadings.h"
#include "FaceChangeGrownEnds.h"

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kwm::facechange;

namespace {

// A bent sheet, cubic both ways over three spans each (u in [0, 3], v in [0, 2]), its poles
// weighted where rational.
Handle(Geom_BSplineSurface) Sheet(bool rational)
{
    constexpr int n = 6;
    TColgp_Array2OfPnt poles(1, n, 1, n);
    TColStd_Array2OfReal weights(1, n, 1, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const double x = 10.0 * (i - 1), y = 8.0 * (j - 1);
            poles(i, j) = gp_Pnt(x, y, 0.02 * x * x - 0.03 * x * y + 0.5 * std::sin(0.3 * y));
            weights(i, j) = rational ? 1 + 0.1 * ((i + j) % 3) : 1;
        }
    TColStd_Array1OfReal ku(1, 4), kv(1, 3);
    TColStd_Array1OfInteger mu(1, 4), mv(1, 3);
    for (int k = 1; k <= 4; ++k)
        ku(k) = k - 1;
    kv(1) = 0;
    kv(2) = 1.2;
    kv(3) = 2;
    mu.Init(1);
    mu(1) = mu(4) = 4;
    mv(1) = mv(3) = 4;
    mv(2) = 2;
    return rational ? new Geom_BSplineSurface(poles, weights, ku, kv, mu, mv, 3, 3)
                    : new Geom_BSplineSurface(poles, ku, kv, mu, mv, 3, 3);
}

} // namespace

TEST(FaceChangeGrownEnds, GrowsEachEndPassedAsItsPolynomialRunsOn)
{
    struct Case {
        std::string name;
        bool rational;
        double u0, u1, v0, v1; // the bounds to grow to
    };
    const Case cases[] = {
        {"past the last v", false, 0, 3, 0, 2.2},
        {"before the first u", false, -0.4, 3, 0, 2},
        {"past both, rational", true, 0, 3.6, -0.2, 2},
        {"past all four", false, -0.3, 3.2, -0.1, 2.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Handle(Geom_BSplineSurface) s = Sheet(c.rational);
        const Handle(Geom_BSplineSurface) g = ContinuedTo(s, c.u0, c.u1, c.v0, c.v1);
        ASSERT_FALSE(g.IsNull());
        double u0, u1, v0, v1;
        g->Bounds(u0, u1, v0, v1);
        EXPECT_NEAR(u0, c.u0, 1e-12);
        EXPECT_NEAR(u1, c.u1, 1e-12);
        EXPECT_NEAR(v0, c.v0, 1e-12);
        EXPECT_NEAR(v1, c.v1, 1e-12);
        // Within the old bounds the same points at the same parameters, and past them what the
        // surface as read evaluates there.
        double worst = 0;
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                const double u = u0 + (u1 - u0) * i / 20, v = v0 + (v1 - v0) * j / 20;
                worst = std::max(worst, g->Value(u, v).Distance(s->Value(u, v)));
            }
        EXPECT_LT(worst, 1e-9);
    }
    const Handle(Geom_BSplineSurface) s = Sheet(false);
    // Within the bounds there is nothing to grow; past an end by more than its span, no growth
    // the span's polynomial would hold.
    EXPECT_TRUE(ContinuedTo(s, 0.5, 3, 0, 1.9).IsNull());
    EXPECT_TRUE(ContinuedTo(s, 0, 3, 0, 2.9).IsNull());
}

TEST(FaceChangeGrownEnds, APointPastTheEndIsReadOnTheGrownSurface)
{
    const Handle(Geom_BSplineSurface) s = Sheet(false);
    gp_Pnt past;
    gp_Vec su, sv;
    s->D1(1.4, 2.05, past, su, sv);
    // Within the bounds the nearest point is on the end, some way off.
    double u = 1.4, v = 1.95;
    gp_Pnt q;
    gp_Dir n;
    ASSERT_TRUE(NearestWithin(s, past, u, v, q, n));
    EXPECT_NEAR(v, 2, 1e-9);
    const double off = q.Distance(past);
    EXPECT_GT(off, 0.1);
    // Grown, the point lies on it.
    Handle(Geom_BSplineSurface) grown;
    u = 1.4;
    v = 1.95;
    ASSERT_TRUE(NearestWithinGrown(s, past, 1e-6, u, v, q, n, grown));
    ASSERT_FALSE(grown.IsNull());
    EXPECT_LT(q.Distance(past), 1e-9);
    EXPECT_NEAR(v, 2.05, 1e-7);
    // Grown past that point by a quarter as far again, and no further.
    double u0, u1, v0, v1;
    grown->Bounds(u0, u1, v0, v1);
    EXPECT_NEAR(v1, 2.0625, 1e-7);
    EXPECT_EQ(u0, 0);
    EXPECT_EQ(u1, 3);
    EXPECT_EQ(v0, 0);
    // Where the end is near enough, the surface as read serves.
    Handle(Geom_BSplineSurface) kept;
    u = 1.4;
    v = 1.95;
    ASSERT_TRUE(NearestWithinGrown(s, past, 2 * off, u, v, q, n, kept));
    EXPECT_TRUE(kept.IsNull());
    EXPECT_NEAR(q.Distance(past), off, 1e-9);
    // A nearer point past the end reads on the surface as grown, which holds it already.
    gp_Pnt nearer;
    s->D1(1.4, 2.02, nearer, su, sv);
    Handle(Geom_BSplineSurface) again = grown;
    u = 1.4;
    v = 1.95;
    ASSERT_TRUE(NearestWithinGrown(s, nearer, 1e-6, u, v, q, n, again));
    EXPECT_EQ(again, grown);
    EXPECT_NEAR(v, 2.02, 1e-7);
}
