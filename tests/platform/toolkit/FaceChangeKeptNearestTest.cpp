// The nearest point of a b-spline surface, asked again at the same point: the answer kept for
// it holds only while the surface reads the same. A group reshape sets its patches' poles in
// place between asks, so a surface with moved poles must be searched again.
#include "FaceChangeTools.h"

#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <gtest/gtest.h>

namespace {

// A flat bicubic patch over [0, 3] x [0, 3] in z = 0.
Handle(Geom_BSplineSurface) FlatPatch()
{
    TColgp_Array2OfPnt poles(1, 4, 1, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            poles(i, j) = gp_Pnt(i - 1, j - 1, 0);
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = 0;
    knots(2) = 1;
    TColStd_Array1OfInteger mults(1, 2);
    mults.Init(4);
    return new Geom_BSplineSurface(poles, knots, knots, mults, mults, 3, 3);
}

TEST(FaceChangeKeptNearest, AnswerFollowsPolesSetInPlace)
{
    Handle(Geom_BSplineSurface) s = FlatPatch();
    const gp_Pnt p(1.5, 1.5, 5);
    gp_Pnt q, again;
    double u = 0, v = 0, ua = 0, va = 0;
    ASSERT_TRUE(kwm::facechange::Project(s, p, q, &u, &v));
    EXPECT_NEAR(q.Distance(gp_Pnt(1.5, 1.5, 0)), 0, 1e-9);
    // The same point asked again: the very same answer.
    ASSERT_TRUE(kwm::facechange::Project(s, p, again, &ua, &va));
    EXPECT_EQ(q.X(), again.X());
    EXPECT_EQ(q.Z(), again.Z());
    EXPECT_EQ(u, ua);
    EXPECT_EQ(v, va);
    // The middle poles raised by 1 in place: the patch bulges up under p.
    for (int i = 2; i <= 3; ++i)
        for (int j = 2; j <= 3; ++j)
            s->SetPole(i, j, gp_Pnt(i - 1, j - 1, 1));
    ASSERT_TRUE(kwm::facechange::Project(s, p, again, &ua, &va));
    GeomAPI_ProjectPointOnSurf fresh(p, Handle(Geom_BSplineSurface)::DownCast(s->Copy()));
    ASSERT_GT(fresh.NbPoints(), 0);
    EXPECT_GT(again.Z(), 0.5);
    EXPECT_NEAR(again.Distance(fresh.NearestPoint()), 0, 1e-7);
    EXPECT_NEAR(again.Distance(s->Value(ua, va)), 0, 1e-9);
}

} // namespace
