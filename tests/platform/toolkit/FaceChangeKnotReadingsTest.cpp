// Where the group reshape's check between samples reads an edge inside a patch's knot spans, on a
// patch built in closed form.
#include "FaceChangeCheckUnits.h"
#include "FaceChangeKnotReadings.h"
#include "FaceChangeSpanSamples.h"

#include <Geom2d_Line.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <gp_Dir2d.hxx>
#include <gp_Pnt2d.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace kwm::facechange;

// A patch whose last knot span along its edge is a sliver (4.2e-8 in 1.1, as a corner patch of
// Top has it): where a reshape moves the sliver's poles apart by as little as a micron, the patch
// hooks inside it, its normal turned far off at the corner. The check's readings along the edge
// reach inside the sliver; a thousandth of a unit before it the patch is as flat as read.
TEST(FaceChangeKnotReadings, ASliverSpanAtAnEdgesEndIsRead)
{
    constexpr double kLength = 1.1, kSliver = 4.2e-8;
    TColStd_Array1OfReal uKnots(1, 2), vKnots(1, 4);
    TColStd_Array1OfInteger uMults(1, 2), vMults(1, 4);
    uKnots(1) = 0, uKnots(2) = 1, uMults(1) = uMults(2) = 3;
    vKnots(1) = 0, vKnots(2) = 0.64 * kLength, vKnots(3) = kLength - kSliver, vKnots(4) = kLength;
    vMults(1) = vMults(4) = 7, vMults(2) = vMults(3) = 5;
    TColgp_Array2OfPnt flat(1, 3, 1, 17);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 17; ++j)
            flat(i, j) = gp_Pnt(0, 0, 0);
    Handle(Geom_BSplineSurface) patch = new Geom_BSplineSurface(flat, uKnots, vKnots, uMults, vMults, 2, 6);
    // Flat, x = u and y = v, its last pole row but one then lifted by a micron.
    const std::vector<double> gu = Greville(patch, true), gv = Greville(patch, false);
    ASSERT_EQ(gu.size(), 3u);
    ASSERT_EQ(gv.size(), 17u);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 17; ++j)
            patch->SetPole(i, j, gp_Pnt(gu[i - 1], gv[j - 1], j == 16 ? 1e-6 : 0));
    // The normal's turn off the plane's at v along u = 0.
    auto turn = [&](double v) {
        gp_Pnt p;
        gp_Vec su, sv;
        patch->D1(0, v, p, su, sv);
        return su.Crossed(sv).Angle(gp_Vec(0, 0, 1));
    };
    EXPECT_GT(turn(kLength - kSliver / 2), 0.1);
    EXPECT_LT(turn(kLength * (1 - 1e-3 / 512)), 1e-6);
    // The edge at u = 0, 32 samples by keep of 16 units each.
    const Handle(Geom2d_Curve) pc = new Geom2d_Line(gp_Pnt2d(0, 0), gp_Dir2d(0, 1));
    std::vector<int> units;
    for (int i = 0; i <= 32; ++i)
        units.push_back(16 * i);
    std::vector<CheckReading> readings = CheckUnits(units, false, false, 16, true, true);
    AddKnotReadings(patch, pc, 0, kLength, units, 512, readings);
    double worst = 0;
    for (const CheckReading &r : readings) {
        ASSERT_GT(r.unit, 0);
        ASSERT_LT(r.unit, 512);
        worst = std::max(worst, turn(kLength * r.unit / 512));
    }
    EXPECT_GT(worst, 0.1);
}

// A patch of degree 2 along its edge is once differentiable across its knot lines: its normal's
// turn along the edge breaks there, and the angle it meets a neighbour at peaks on the line. The
// check reads such a line between two of the edge's samples, in the span between them (where
// samples go in if it misses); across a cubic's simple knot, twice differentiable, it does not.
TEST(FaceChangeKnotReadings, AKnotLineWhereThePatchKinksIsRead)
{
    constexpr double kKnot = 0.53; // unit 271.36 of 512, between the samples at 256 and 272
    for (const int degree : {2, 3}) {
        TColStd_Array1OfReal uKnots(1, 2), vKnots(1, 3);
        TColStd_Array1OfInteger uMults(1, 2), vMults(1, 3);
        uKnots(1) = 0, uKnots(2) = 1, uMults(1) = uMults(2) = 2;
        vKnots(1) = 0, vKnots(2) = kKnot, vKnots(3) = 1;
        vMults(1) = vMults(3) = degree + 1, vMults(2) = 1;
        const int nv = degree + 2;
        TColgp_Array2OfPnt poles(1, 2, 1, nv);
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= nv; ++j)
                poles(i, j) = gp_Pnt(i - 1, double(j - 1) / (nv - 1), 0);
        const Handle(Geom_BSplineSurface) patch = new Geom_BSplineSurface(poles, uKnots, vKnots, uMults, vMults, 1, degree);
        const Handle(Geom2d_Curve) pc = new Geom2d_Line(gp_Pnt2d(0, 0), gp_Dir2d(0, 1));
        std::vector<int> units;
        for (int i = 0; i <= 32; ++i)
            units.push_back(16 * i);
        std::vector<CheckReading> readings = CheckUnits(units, false, false, 16, true, true);
        AddKnotReadings(patch, pc, 0, 1, units, 512, readings);
        const bool onLine = std::any_of(readings.begin(), readings.end(), [&](const CheckReading &r) {
            return std::abs(r.unit - 512 * kKnot) < 1e-6 && r.span == 264;
        });
        EXPECT_EQ(onLine, degree == 2) << degree;
    }
}
