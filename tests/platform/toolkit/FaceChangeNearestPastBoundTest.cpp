// The nearest point of a bounded free-form neighbour from a point just past its edge, as a group
// reshape asks it where a patch's edge runs along that neighbour's surface bound. Past the bound
// the surface's polynomial runs on; with a short end span of high degree it runs off within a few
// tenths of a millimetre, Newton's steps do not settle there, and the whole surface's search finds
// no foot at the edge: it answered a point on the span's knot or a corner of the domain (0.586 read
// against 0.325 within the bounds, on a real neighbour).
#include "FaceChangeGroupReadings.h"

#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Curve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kwm::facechange;

namespace {

// An arc of radius 40 across u (degree 2, 30 mm), straight along v over 40 mm at degree 11, its
// first and last spans 0.02 long and their poles a little apart across the surface: a blend's
// end as files hold it, smooth within its bounds and wild past them.
Handle(Geom_BSplineSurface) ShortEndSpans()
{
    constexpr int nu = 3, nv = 32;
    TColgp_Array2OfPnt poles(1, nu, 1, nv);
    for (int i = 1; i <= nu; ++i)
        for (int j = 1; j <= nv; ++j) {
            const double t = (i - 2) * 0.375;
            const double y = j <= 12 ? 0.02 * (j - 1) / 11 : 0.02 + (j - 12) * (40.0 - 0.02) / 20;
            const double apart = j <= 12 ? (j % 2 ? 1e-3 : -1e-3) : 0;
            poles(i, j) = gp_Pnt(40 * std::sin(t), y, 40 * std::cos(t) - 40 + apart);
        }
    TColStd_Array1OfReal ku(1, 2), kv(1, 4);
    ku(1) = 0;
    ku(2) = 30;
    kv(1) = 0;
    kv(2) = 0.02;
    kv(3) = 39.98;
    kv(4) = 40;
    TColStd_Array1OfInteger mu(1, 2), mv(1, 4);
    mu.Init(3);
    mv(1) = 12;
    mv(2) = 10;
    mv(3) = 10;
    mv(4) = 12;
    return new Geom_BSplineSurface(poles, ku, kv, mu, mv, 2, 11);
}

} // namespace

TEST(FaceChangeNearestPastBound, APointJustPastAnEndSpanFindsItsFootOnTheEdge)
{
    const Handle(Geom_BSplineSurface) s = ShortEndSpans();
    const Handle(Geom_Curve) edge = s->VIso(0);
    struct Case {
        std::string name;
        double u;       // where along the edge, from a start there
        double past;    // how far past the edge, across it within the tangent plane
        double above;   // and along the normal
        double along;   // and along the edge, from the start
    };
    const Case cases[] = {
        {"just past, at the start", 3, 0.05, 0.01, 0},
        {"just past, slid along", 10, 0.05, 0.01, 0.3},
        {"further past, slid along", 15, 0.1, 0.01, 0.3},
        {"past and below, near the far end", 27, 0.08, -0.02, 0.3},
    };
    for (const Case &c : cases) {
        gp_Pnt x;
        gp_Vec su, sv;
        s->D1(c.u, 0, x, su, sv);
        const gp_Vec n = su.Crossed(sv).Normalized();
        const gp_Pnt p = x.Translated(-c.past * sv.Normalized() + c.above * n + c.along * su.Normalized());
        // Within the bounds the nearest point lies on the edge.
        GeomAPI_ProjectPointOnCurve onEdge(p, edge);
        ASSERT_GT(onEdge.NbPoints(), 0) << c.name;
        const double nearest = onEdge.LowerDistance();
        ASSERT_NEAR(nearest, std::hypot(c.past, c.above), 1e-3) << c.name;
        for (const bool within : {false, true}) {
            double u = c.u, v = 0;
            gp_Pnt q;
            gp_Dir nq;
            ASSERT_TRUE(within ? NearestWithin(s, p, u, v, q, nq) : Nearest(s, p, u, v, q, nq)) << c.name;
            EXPECT_LT(p.Distance(q), nearest + 1e-7) << c.name << (within ? ", within" : "");
            EXPECT_LT(q.Distance(s->Value(u, v)), 1e-9) << c.name;
        }
    }
}
