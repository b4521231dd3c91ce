// How the reshape reads a patch's tangency to its neighbour at an edge: in the sense the two faced
// as read, so that a patch folded over at the edge (its normal flipped, its derivative across
// still in the neighbour's plane) reads as a miss.
#include "FaceChangeSense.h"
#include "FaceChangeTools.h"

#include <Geom_BSplineSurface.hxx>
#include <Geom_Plane.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <gtest/gtest.h>

#include <string>

using namespace kwm::facechange;

namespace {

// A patch over x in [0, 2] whose edge v = 0 lies on the plane z = 0: quadratic across, its second
// row of poles at y = across (the derivative across there is along y by 2 * across) and height
// lift, its last at y = 2, z = 0.5.
Handle(Geom_BSplineSurface) PatchOnThePlane(double across, double lift)
{
    TColgp_Array2OfPnt poles(1, 2, 1, 3);
    for (int i = 1; i <= 2; ++i) {
        const double x = 2.0 * (i - 1);
        poles(i, 1) = gp_Pnt(x, 0, 0);
        poles(i, 2) = gp_Pnt(x, across, lift);
        poles(i, 3) = gp_Pnt(x, 2, 0.5);
    }
    TColStd_Array1OfReal uk(1, 2), vk(1, 2);
    TColStd_Array1OfInteger um(1, 2), vm(1, 2);
    uk(1) = vk(1) = 0;
    uk(2) = vk(2) = 1;
    um(1) = um(2) = 2;
    vm(1) = vm(2) = 3;
    return new Geom_BSplineSurface(poles, uk, vk, um, vm, 1, 2);
}

gp_Vec NormalAt(const Handle(Geom_Surface) &s, double u, double v)
{
    gp_Pnt p;
    gp_Vec su, sv;
    s->D1(u, v, p, su, sv);
    return su.Crossed(sv);
}

} // namespace

// As read the patch is tangent to the plane at its edge; reshaped, its second row of poles moved
// across the edge to the plane's other side of it folds the patch back over itself: its normal
// flips (dot -1) while the derivative across stays in the plane, so the cross product of the
// normals reads it as tangent. Read in the sense as read it is a miss, whichever way the plane's
// normal runs, and a small true turn reads as its sine.
TEST(FaceChangeSense, AFlippedNormalAtATangentEdgeReadsAsAMiss)
{
    const Handle(Geom_BSplineSurface) asRead = PatchOnThePlane(1, 0);
    struct Case {
        std::string name;
        gp_Dir plane;     // the neighbour's normal (a reversed face's runs down)
        double across;    // the reshaped second row's y
        double lift;      // and its height
        double least, most; // what the turn reads between
    };
    const Case cases[] = {
        {"kept", gp::DZ(), 1.2, 0, 0, 1e-12},
        {"kept, the plane reversed", -gp::DZ(), 1.2, 0, 0, 1e-12},
        {"folded over", gp::DZ(), -1, 0, 2 - 1e-9, 2},
        {"folded over, the plane reversed", -gp::DZ(), -1, 0, 2 - 1e-9, 2},
        // d/dv at the edge (0, 2, 0.02): turned by atan(0.01).
        {"turned a little", gp::DZ(), 1, 0.01, 0.0099, 0.0101},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Handle(Geom_Surface) plane = new Geom_Plane(gp_Pnt(0, 0, 0), c.plane);
        const Handle(Geom_BSplineSurface) now = PatchOnThePlane(c.across, c.lift);
        for (double u : {0.0, 0.5, 1.0}) {
            const gp_Vec was = NormalAt(asRead, u, 0), m = gp_Vec(c.plane);
            const double sense = SenseOf(was, m);
            const double read = TurnInSense(was, m, sense);
            EXPECT_LT(read, 1e-12);
            const double turn = TurnInSense(NormalAt(now, u, 0), m, sense) - read;
            EXPECT_GE(turn, c.least);
            EXPECT_LE(turn, c.most);
            // Folded over, tangent by the cross product of the normals alone.
            if (c.least > 1)
                EXPECT_LT(NormalAt(now, u, 0).Normalized().Crossed(m).Magnitude(), 1e-12);
            EXPECT_EQ(turn > kTangentAsRead, c.least > 0);
        }
    }
}
