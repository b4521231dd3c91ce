// Where a corner of reshaped patches goes when the faces outside them that meet there move apart
// or are made again: on every new surface, near where their motions take it. Faces tangent there
// (a round and the plane it rests on) share a contact, not a crossing, and a corner on both must
// lie on that contact: the nearest point of the rolled round to the old corner lies off it (off
// the plane, its normal turned), which asked a patch's corner for two places. Each case's corner is
// known in closed form.
#include "ToolkitFixtures.h"

#include "FaceChangeGroupCorners.h"
#include "FaceChangeTools.h"

#include <GeomConvert.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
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

// The angle between two surfaces' normals at their points nearest p (either way round).
double NormalsApart(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, const gp_Pnt &p)
{
    gp_Vec n[2];
    int k = 0;
    for (const Handle(Geom_Surface) &s : {a, b}) {
        gp_Pnt q;
        double u = 0, v = 0;
        if (!kwm::facechange::Project(s, p, q, &u, &v))
            return INFINITY;
        GeomLProp_SLProps props(s, u, v, 1, 1e-12);
        if (!props.IsNormalDefined())
            return INFINITY;
        n[k++] = gp_Vec(props.Normal());
    }
    return n[0].Crossed(n[1]).Magnitude();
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

// A patch's corner between two faces tangent there is held tangent to both: where it lies across
// their contact by s, their normals part by s times the difference of their curvatures, and no
// patch normal meets both. Placed only within the tolerance of both surfaces, the corner is left
// up to the square root of twice the radius times the tolerance across the contact (3e-4 for a
// round of radius 4 at 1e-8): normals 7e-5 apart beside the round and 3e-4 beside a round of
// radius 1, which the group's tangency rows then fight (their floor). On the contact the normals
// agree.
TEST(FaceChangeGroupCorners, CornersBetweenTangentFacesLieOnTheirContact)
{
    constexpr double kTol = 1e-7;
    const Handle(Geom_Surface) floor = Plane(gp_Pnt(0, 0, 0), gp::DY()), rolled = RoundAlongX(0.5),
                               ring = new Geom_ToroidalSurface(gp_Ax3(gp_Pnt(0, 4, 0), gp::DY()), 10, 4),
                               wall = Plane(gp_Pnt(3, 0, 0), gp::DX());
    // A boss of radius 17 about z moved by (0.5, 0, 0) and a round of radius 1 beside it rolled
    // round it to its new place: their axes 18 apart, the round at 0.3 rad from the x axis.
    const double turn = 0.3;
    const Handle(Geom_Surface) boss = new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0.5, 0, 0), gp::DZ()), 17),
                               round = new Geom_CylindricalSurface(
                                   gp_Ax3(gp_Pnt(0.5 + 18 * std::cos(turn), 18 * std::sin(turn), 0), gp::DZ()), 1);
    const gp_Pnt bossContact(0.5 + 17 * std::cos(turn), 17 * std::sin(turn), 2);
    struct Case {
        std::string name;
        std::vector<Handle(Geom_Surface)> surfaces;
        std::vector<std::pair<int, int>> tangent; // the pairs that touch
        gp_Pnt from;
        gp_Pnt corner;
    };
    const std::vector<Case> cases = {
        {"a rolled round and the plane it rests on, from off their contact", {floor, rolled}, {{0, 1}}, gp_Pnt(3, 0.01, 0.2),
         gp_Pnt(3, 0, 0.5)},
        {"those and a wall across them", {floor, rolled, wall}, {{0, 1}}, gp_Pnt(3.01, 0.01, 0.3), gp_Pnt(3, 0, 0.5)},
        {"a rolled round and a ring round on one plane: where their contacts cross", {floor, rolled, ring},
         {{0, 1}, {0, 2}}, gp_Pnt(-9.9, 0.01, 0.3), gp_Pnt(-std::sqrt(100 - 0.25), 0, 0.5)},
        {"a moved boss and a round rolled round it, from the mean of where their motions took the corner",
         {boss, round}, {{0, 1}}, gp_Pnt(0.5 * (0.5 + 17 + 17 * std::cos(turn)), 0.5 * 17 * std::sin(turn), 2), bossContact},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Handle(Geom_Curve)> contacts;
        for (const auto &[a, b] : c.tangent) {
            contacts.push_back(kwm::facechange::TangentContact(c.surfaces[a], c.surfaces[b], kTol));
            ASSERT_FALSE(contacts.back().IsNull());
        }
        gp_Pnt at;
        ASSERT_TRUE(kwm::facechange::PointOnContacts(c.surfaces, contacts, c.from, kTol, at));
        for (const Handle(Geom_Surface) &s : c.surfaces)
            EXPECT_LT(Off(s, at), 0.5 * kTol);
        for (const auto &[a, b] : c.tangent)
            EXPECT_LT(NormalsApart(c.surfaces[a], c.surfaces[b], at), 1e-9);
        // Along a lone contact, where it was asked from; where a wall or another contact crosses,
        // there.
        EXPECT_LT(at.Distance(c.corner), 1e-7) << at.X() << " " << at.Y() << " " << at.Z();
        // The surfaces alone leave it across the contact, their normals apart.
        gp_Pnt near;
        if (kwm::facechange::PointOnAll(c.surfaces, c.from, kTol, near)) {
            double worst = 0;
            for (const auto &[a, b] : c.tangent)
                worst = std::max(worst, NormalsApart(c.surfaces[a], c.surfaces[b], near));
            EXPECT_GT(worst, 1e-7);
        }
    }
    // No contact: as the surfaces alone (three planes).
    gp_Pnt at;
    const std::vector<Handle(Geom_Surface)> planes = {floor, wall, Plane(gp_Pnt(0, 0, 0.5), gp_Dir(0, 0.6, 0.8))};
    ASSERT_TRUE(kwm::facechange::PointOnContacts(planes, {}, gp_Pnt(3, 0, 0), kTol, at));
    EXPECT_LT(at.Distance(gp_Pnt(3, 0, 0.5)), 1e-7);
}

// Three faces tangent to each other at a corner, one of them free-form (a fillet and a free-form
// round resting on one face, as at a fin's foot): the pairs with the free-form face touch along no
// contact known in closed form, and the corner lies where all three still touch. A ball of radius
// 20 held as a B-spline surface rests on the plane y = 0 and on the round along x (radius 4, inside
// the ball): all three touch at one point.
TEST(FaceChangeGroupCorners, ACornerOfThreeFacesTangentToEachOtherLiesWhereAllThreeTouch)
{
    constexpr double kTol = 1e-7;
    auto ball = [](const gp_Pnt &centre) -> Handle(Geom_Surface) {
        return GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(
            new Geom_SphericalSurface(gp_Ax3(centre, gp::DX(), gp::DY()), 20), 0.5 * M_PI, 1.5 * M_PI, -1.2, 1.2));
    };
    const Handle(Geom_Surface) floor = Plane(gp_Pnt(0, 0, 0), gp::DY()), round = RoundAlongX(0.5);
    const std::vector<std::pair<int, int>> touching = {{0, 1}, {0, 2}, {1, 2}};
    struct Case {
        std::string name;
        Handle(Geom_Surface) ball;
        gp_Pnt from;
        double gap; // how far apart the faces lie there as read
        bool placed;
        gp_Pnt corner;
    };
    // A file's faces that touch at a corner may lie its own gap apart there (2.2e-6 mm at one of
    // Top's, within its vertex's tolerance): the point where all three touch is then that near
    // each, and judged by the tenth of the tolerance alone it was not found, and the corner slid
    // 2e-3 mm across the contacts.
    constexpr double kGap = 2.2e-6;
    const std::vector<Case> cases = {
        {"from beside the point", ball(gp_Pnt(3, 20, 0.5)), gp_Pnt(2.6, 0.01, 0.7), 0, true, gp_Pnt(3, 0, 0.5)},
        {"the ball slid along the round, from the mean of where the motions took the corner",
         ball(gp_Pnt(3.5, 20, 0.5)), gp_Pnt(3 + 0.5 / 3, 0, 0.5), 0, true, gp_Pnt(3.5, 0, 0.5)},
        {"the ball lifted off the plane: no such point", ball(gp_Pnt(3, 20.01, 0.5)), gp_Pnt(3, 0, 0.5), 0, false,
         gp_Pnt()},
        {"the ball the file's own gap off the others", ball(gp_Pnt(3, 20 + kGap, 0.5)), gp_Pnt(2.6, 0.01, 0.7), kGap,
         true, gp_Pnt(3, 0, 0.5)},
        {"the ball that gap off, the gap not allowed: no such point", ball(gp_Pnt(3, 20 + kGap, 0.5)),
         gp_Pnt(2.6, 0.01, 0.7), 0, false, gp_Pnt()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(kwm::facechange::IsFreeForm(c.ball));
        const std::vector<Handle(Geom_Surface)> surfaces = {floor, round, c.ball};
        gp_Pnt at;
        ASSERT_EQ(kwm::facechange::PointOfTouch(surfaces, touching, c.from, kTol, at, c.gap), c.placed);
        if (!c.placed)
            continue;
        for (const Handle(Geom_Surface) &s : surfaces)
            EXPECT_LE(Off(s, at), std::max(0.5 * kTol, c.gap));
        for (const auto &[a, b] : touching)
            EXPECT_LT(NormalsApart(surfaces[a], surfaces[b], at), 1e-6);
        EXPECT_LT(at.Distance(c.corner), 1e-5) << at.X() << " " << at.Y() << " " << at.Z();
        // On the one contact known in closed form (the round's on the plane) and on the surfaces
        // alone, the corner has no such place: none within the tolerance, or one where the ball
        // crosses the others.
        const std::vector<Handle(Geom_Curve)> known = {kwm::facechange::TangentContact(floor, round, kTol)};
        ASSERT_FALSE(known[0].IsNull());
        gp_Pnt near;
        if (kwm::facechange::PointOnContacts(surfaces, known, c.from, kTol, near)) {
            EXPECT_GT(std::max(NormalsApart(floor, c.ball, near), NormalsApart(round, c.ball, near)), 1e-5);
        }
    }
}


// A round made again is rebuilt along its old span: where the face beside it slides on along the
// round's length, the mean of where the motions take a corner at the round's end lies past the
// new round's end, and no point of the round there touches the face. The corner is then sought
// from each of those places, and the point nearest the mean is taken: on the contact, within the
// round. A round of radius 4 resting on the plane y = 0 along x, bounded to x in [0, 3]; the plane
// slid 1.2 along x carries the corner at (2.9, 0, 0.5) to x = 4.1, the round's nearest point
// keeps it at x = 2.9.
TEST(FaceChangeGroupCorners, ACornerPastTheEndOfARoundMadeAgainIsSoughtFromTheRoundsOwnPlace)
{
    constexpr double kTol = 1e-7;
    const Handle(Geom_Surface) floor = Plane(gp_Pnt(0, 0, 0), gp::DY());
    const Handle(Geom_Surface) round =
        GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(RoundAlongX(0.5), 0.0, 3.0, false));
    kwm::facechange::CornerFaces faces;
    faces.surfaces = {floor, round};
    faces.touching = {{0, 1}};
    faces.contacts = {kwm::facechange::TangentContact(floor, RoundAlongX(0.5), kTol)};
    ASSERT_FALSE(faces.contacts[0].IsNull());
    const std::vector<gp_Pnt> images = {gp_Pnt(4.1, 0, 0.5), gp_Pnt(2.9, 0, 0.5)};
    // From the mean alone there is no such point.
    gp_Pnt at;
    EXPECT_FALSE(kwm::facechange::OnCornerFaces(faces, gp_Pnt(3.5, 0, 0.5), kTol, at));
    ASSERT_TRUE(kwm::facechange::OnCornerFacesFrom(faces, images, kTol, at));
    EXPECT_LT(at.Distance(gp_Pnt(2.9, 0, 0.5)), 1e-7) << at.X() << " " << at.Y() << " " << at.Z();
    for (const Handle(Geom_Surface) &s : faces.surfaces)
        EXPECT_LT(Off(s, at), 0.5 * kTol);
    EXPECT_LT(NormalsApart(floor, round, at), 1e-9);
    // Where the mean finds the point, it is the mean's (both places on the round).
    ASSERT_TRUE(kwm::facechange::OnCornerFacesFrom(faces, {gp_Pnt(1, 0, 0.5), gp_Pnt(2, 0.01, 0.5)}, kTol, at));
    EXPECT_LT(at.Distance(gp_Pnt(1.5, 0, 0.5)), 1e-7);
    // The plane lifted off the round (no contact): none from anywhere.
    faces.surfaces[0] = Plane(gp_Pnt(0, -0.01, 0), gp::DY());
    faces.contacts.clear();
    faces.open = true;
    EXPECT_FALSE(kwm::facechange::OnCornerFacesFrom(faces, images, kTol, at));
}
