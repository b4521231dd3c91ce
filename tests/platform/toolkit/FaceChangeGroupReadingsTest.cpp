// How the reshape of free-form patches reads the faces about a group. Each case's answer is known
// in closed form.
#include "FaceChangeGroupReadings.h"
#include "FaceChangeTools.h"

#include <GeomConvert.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp_Ax3.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// Two faces tangent at a corner of a group, each carried rigidly: torn only where the corner's
// images part along their normal and the moved surfaces no longer touch. A fillet slid round a
// body cylinder it rests on, or a round rolled with a moved boss beside another, still touches:
// its contact slides, and the corner with it (read as torn, the group was given up).
TEST(FaceChangeGroupReadings, ACornerIsTornOnlyWhereItsFacesNoLongerTouch)
{
    constexpr double kNear = 1e-7;
    auto cylinder = [](double x, double y, double r) -> Handle(Geom_Surface) {
        return new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(x, y, 0), gp::DZ()), r);
    };
    auto by = [](double x, double y, double z) {
        gp_Trsf t;
        t.SetTranslation(gp_Vec(x, y, z));
        return t;
    };
    // A body cylinder of radius 20 about z and a fillet of radius 1 outside it along x; the corner
    // where they touch, their normal there x.
    const Handle(Geom_Surface) body = cylinder(0, 0, 20);
    const gp_Pnt corner(20, 0, 5);
    const double turn = 0.02, slid = 21 * (std::cos(turn) - 1); // the fillet's slide round the body
    struct Case {
        std::string name;
        Handle(Geom_Surface) a, b; // where the change took them
        gp_Trsf ta, tb;
        bool torn;
    };
    const Case cases[] = {
        {"fillet slid round the body", body, cylinder(21 * std::cos(turn), 21 * std::sin(turn), 1), gp_Trsf(),
         by(slid, 21 * std::sin(turn), 0), false},
        {"fillet lifted off the body", body, cylinder(21.01, 0, 1), gp_Trsf(), by(0.01, 0, 0), true},
        {"boss moved, fillet rolled round it", cylinder(0.3, 0, 20),
         cylinder(0.3 + 21 * std::cos(turn), 21 * std::sin(turn), 1), by(0.3, 0, 0),
         by(0.3 + slid, 21 * std::sin(turn), 0), false},
        {"boss moved, fillet left", cylinder(0.3, 0, 20), cylinder(21, 0, 1), by(0.3, 0, 0), gp_Trsf(), true},
        {"both moved alike", cylinder(0, 0.5, 20), cylinder(21, 0.5, 1), by(0, 0.5, 0), by(0, 0.5, 0), false},
        {"fillet slid along a plane", new Geom_Plane(gp_Pnt(20, 0, 0), gp::DX()), cylinder(21, 0.7, 1), gp_Trsf(),
         by(0, 0.7, 0), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CarriedApart(corner, gp::DX(), c.ta, c.tb, c.a, c.b, kNear), c.torn) << c.name;
    // The corner's images part along the normal by the slide's 4.2e-3 where the fillet slid: the
    // motions alone read it torn.
    EXPECT_GT(std::abs(slid), 4e-3);
}

// The same beside a free-form face, whose contact with the fillet is no line or circle known in
// closed form: a fillet along x resting on a ball of radius 20 held as a B-spline surface (as a
// fin's fillet rests on a free-form round where both meet a body cylinder). Slid over the ball it
// still touches it at a point near the corner, and the corner slides there; lifted off or pressed
// in, it does not (read as torn either way before: no contact known).
TEST(FaceChangeGroupReadings, ACornerBesideAFreeFormFaceIsTornOnlyWhereTheyNoLongerTouch)
{
    constexpr double kNear = 1e-7;
    const Handle(Geom_Surface) ball = GeomConvert::SurfaceToBSplineSurface(new Geom_RectangularTrimmedSurface(
        new Geom_SphericalSurface(gp_Ax3(gp::Origin(), gp::DX(), gp::DY()), 20), 0, M_PI, -1.2, 1.2));
    ASSERT_TRUE(IsFreeForm(ball));
    const gp_Pnt corner(0, 0, 20);
    ASSERT_LT(Distance(ball, corner), 1e-9);
    auto fillet = [](const gp_Vec &by) -> Handle(Geom_Surface) {
        return new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 21).Translated(by), gp::DX()), 1);
    };
    auto move = [](const gp_Vec &by) {
        gp_Trsf t;
        t.SetTranslation(by);
        return t;
    };
    struct Case {
        std::string name;
        gp_Vec by; // the fillet's motion; the ball stays
        bool torn;
    };
    const double turn = 0.03;
    const Case cases[] = {
        {"slid over the ball", gp_Vec(0, 21 * std::sin(turn), 21 * std::cos(turn) - 21), false},
        {"slid over the ball and along it", gp_Vec(0.4, -21 * std::sin(2 * turn), 21 * std::cos(2 * turn) - 21), false},
        {"lifted off", gp_Vec(0, 0, 0.01), true},
        {"pressed in", gp_Vec(0, 0, -0.01), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CarriedApart(corner, gp::DZ(), gp_Trsf(), move(c.by), ball, fillet(c.by), kNear), c.torn) << c.name;
        EXPECT_EQ(CarriedApart(corner, gp::DZ(), move(c.by), gp_Trsf(), fillet(c.by), ball, kNear), c.torn)
            << c.name << ", the other way";
    }
    // Lifted off by less than what the corner's vertex keeps (a file's 1e-4): still touching.
    const gp_Vec hair(0, 21 * std::sin(turn) * 1.000002, 21 * std::cos(turn) - 21 + 5e-5);
    EXPECT_TRUE(CarriedApart(corner, gp::DZ(), gp_Trsf(), move(hair), ball, fillet(hair), kNear));
    EXPECT_FALSE(CarriedApart(corner, gp::DZ(), gp_Trsf(), move(hair), ball, fillet(hair), kNear, 1e-4));
}

// A round rolled again on a face that moved straight (a boss translated, the round between it and
// the floor) is made again at its radii about a parallel axis: it is that round translated, and
// a corner of a group beside it goes with that translation, as beside any face carried rigidly
// (read as made again, it was held to places on the new surfaces it need not seek).
TEST(FaceChangeGroupReadings, ARoundMadeAgainThatOnlyTranslatedIsCarriedRigidly)
{
    constexpr double kTol = 1e-7;
    const gp_Dir tilted(0, 0.6, 0.8);
    struct Case {
        std::string name;
        Handle(Geom_Surface) was, now;
        bool rigid;
        gp_Vec by; // the translation, across the axis for a cylinder
    };
    const Case cases[] = {
        {"cylinder rolled across its axis, started elsewhere along it, turned about it",
         new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(1, 2, 3), tilted, gp_Dir(1, 0, 0)), 4),
         new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(1.3, 2 + 5 * 0.6, 3 + 5 * 0.8), tilted, gp_Dir(0, 0.8, -0.6)), 4),
         true, gp_Vec(0.3, 0, 0)},
        {"torus moved with its boss", new Geom_ToroidalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp::DZ()), 18.5, 1),
         new Geom_ToroidalSurface(gp_Ax3(gp_Pnt(-0.24, 0, 0.18), gp::DZ()), 18.5, 1), true, gp_Vec(-0.24, 0, 0.18)},
        {"cylinder of another radius", new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp::DZ()), 4),
         new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0.5, 0, 0), gp::DZ()), 4.5), false, gp_Vec()},
        {"cylinder turned off its axis", new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp::DZ()), 4),
         new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp_Dir(0.001, 0, 1)), 4), false, gp_Vec()},
        {"torus of another tube", new Geom_ToroidalSurface(gp_Ax3(gp_Pnt(0, 0, 0), gp::DZ()), 18.5, 1),
         new Geom_ToroidalSurface(gp_Ax3(gp_Pnt(0, 0, 0.1), gp::DZ()), 18.5, 1.1), false, gp_Vec()},
        {"plane", new Geom_Plane(gp_Pnt(0, 0, 0), gp::DZ()), new Geom_Plane(gp_Pnt(0, 0, 1), gp::DZ()), false,
         gp_Vec()},
    };
    for (const Case &c : cases) {
        const std::optional<gp_Trsf> t = TranslationBetween(c.was, c.now, kTol);
        ASSERT_EQ(t.has_value(), c.rigid) << c.name;
        if (!t)
            continue;
        EXPECT_LT((gp_Vec(t->TranslationPart()) - c.by).Magnitude(), 1e-12) << c.name;
        // The old surface so carried is the new one: its points lie on it.
        for (double u : {0.0, 1.0, 2.5})
            for (double v : {-1.0, 0.5})
                EXPECT_LT(Distance(c.now, c.was->Value(u, v).Transformed(*t)), 1e-9) << c.name;
    }
}
