// How the reshape of free-form patches reads the faces about a group. Each case's answer is known
// in closed form.
#include "FaceChangeGroupReadings.h"

#include <Geom_CylindricalSurface.hxx>
#include <gp_Ax3.hxx>

#include <gtest/gtest.h>

#include <cmath>

using namespace kwm::facechange;

// The nearest point of a curved neighbour from a start on its far side (where a sample before
// it left the search): Newton's steps settle there at once, the distance being greatest, not
// least. Read as the nearest, it put a neighbour 34.5 mm off a patch that touches it.
TEST(FaceChangeGroupReadings, NearestPointIsNotTheFarSideOfACylinder)
{
    const Handle(Geom_Surface) cylinder = new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp::DZ()), 10);
    struct Case {
        gp_Pnt p;
        double u;    // the start
        gp_Pnt near; // the nearest point
    };
    const Case cases[] = {
        {gp_Pnt(20, 0, 3), M_PI, gp_Pnt(10, 0, 3)},           // outside, from the far side
        {gp_Pnt(0, 12, -1), 1.5 * M_PI, gp_Pnt(0, 10, -1)},   // outside, from the far side
        {gp_Pnt(4, 0, 0), M_PI, gp_Pnt(10, 0, 0)},            // inside, from the far side
        {gp_Pnt(20, 0, 3), 0.3, gp_Pnt(10, 0, 3)},            // outside, from near it
    };
    for (const Case &c : cases) {
        double u = c.u, v = 0;
        gp_Pnt q;
        gp_Dir n;
        ASSERT_TRUE(Nearest(cylinder, c.p, u, v, q, n));
        EXPECT_LT(q.Distance(c.near), 1e-9) << c.p.X() << " " << c.p.Y() << " from " << c.u;
        EXPECT_LT(std::abs(std::abs(n.Dot(gp_Dir(gp_Vec(c.p, q)))) - 1), 1e-9);
    }
}
