// Where a corner of reshaped patches goes when the faces outside them that meet there move apart
// or are made again: on every new surface, near where their motions take it. Faces tangent there
// (a round and the plane it rests on) share a contact, not a crossing, and a corner on both must
// lie on that contact: the nearest point of the rolled round to the old corner lies off it (off
// the plane, its normal turned), which asked a patch's corner for two places. Each case's corner is
// known in closed form.
#include "ToolkitFixtures.h"

#include "FaceChangeGroupCorners.h"
#include "FaceChangeTools.h"

#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp_Ax3.hxx>

#include <cmath>
#include <string>
#include <vector>

using namespace kwmtest;

namespace {

Handle(Geom_Surface) Plane(const gp_Pnt &at, const gp_Dir &n)
{
    return new Geom_Plane(at, n);
}

// A round of radius 4 along x resting on the plane y = 0, its axis at height z.
Handle(Geom_Surface) RoundAlongX(double z)
{
    return new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 4, z), gp::DX()), 4);
}

double Off(const Handle(Geom_Surface) &s, const gp_Pnt &p)
{
    gp_Pnt q;
    return kwm::facechange::Project(s, p, q) ? q.Distance(p) : INFINITY;
}

} // namespace

TEST(FaceChangeGroupCorners, CornersLieWhereTheNewSurfacesMeet)
{
    constexpr double kTol = 1e-7;
    // The round rolled up by 0.5 (its new contact z = 0.5), a ring round of radius 4 about the
    // axis y through the origin (its tube 10 from it) resting on the same plane, a wall x = 3.
    const Handle(Geom_Surface) floor = Plane(gp_Pnt(0, 0, 0), gp::DY()), rolled = RoundAlongX(0.5),
                               ring = new Geom_ToroidalSurface(gp_Ax3(gp_Pnt(0, 4, 0), gp::DY()), 10, 4),
                               wall = Plane(gp_Pnt(3, 0, 0), gp::DX()), lifted = Plane(gp_Pnt(0, 0.001, 0), gp::DY());
    struct Case {
        std::string name;
        std::vector<Handle(Geom_Surface)> surfaces;
        gp_Pnt was;         // the corner as read
        bool found;         // whether it has a place
        gp_Pnt corner;      // and where
        double along;       // how closely it is fixed there (tangent surfaces leave a little slack)
    };
    const std::vector<Case> cases = {
        {"a rolled round and the plane it rests on: on their contact, where the corner was along it",
         {floor, rolled}, gp_Pnt(3, 0, 0), true, gp_Pnt(3, 0, 0.5), 1e-3},
        {"those and a wall across them: the point of their contact on the wall",
         {floor, rolled, wall}, gp_Pnt(3, 0, 0), true, gp_Pnt(3, 0, 0.5), 1e-3},
        {"the rolled round and a ring round on one plane: where their contacts now cross",
         {floor, rolled, ring}, gp_Pnt(-10, 0, 0), true, gp_Pnt(-std::sqrt(100 - 0.25), 0, 0.5), 1e-3},
        {"three planes crossing: their one point", {floor, wall, Plane(gp_Pnt(0, 0, 0.5), gp_Dir(0, 0.6, 0.8))},
         gp_Pnt(3, 0, 0), true, gp_Pnt(3, 0, 0.5), 1e-7},
        {"a round lifted off the plane it rested on, the plane staying: no place",
         {floor, lifted}, gp_Pnt(3, 0, 0), false, gp_Pnt(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // From the mean of where the old corner goes: onto each surface's nearest point.
        gp_XYZ from(0, 0, 0);
        for (const Handle(Geom_Surface) &s : c.surfaces) {
            gp_Pnt q;
            ASSERT_TRUE(kwm::facechange::Project(s, c.was, q));
            from += q.XYZ();
        }
        gp_Pnt at;
        const bool found = kwm::facechange::PointOnAll(c.surfaces, gp_Pnt(from / double(c.surfaces.size())), kTol, at);
        ASSERT_EQ(found, c.found);
        if (!found)
            continue;
        for (const Handle(Geom_Surface) &s : c.surfaces)
            EXPECT_LT(Off(s, at), 0.5 * kTol);
        EXPECT_LT(at.Distance(c.corner), c.along) << at.X() << " " << at.Y() << " " << at.Z();
    }
    // The round's nearest point to the old corner, what the patch's edge was aimed at before, lies
    // off the plane the round rests on.
    gp_Pnt nearest;
    ASSERT_TRUE(kwm::facechange::Project(rolled, gp_Pnt(3, 0, 0), nearest));
    EXPECT_GT(Off(floor, nearest), 0.01);
}
