// The minimum-change solve: value edits, drags, rigid sets, the nearest solution, undo and abort.
#include "FakeApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace solvertest;

namespace {

// Compares by component, so a failure names the axis that is off.
void expectNear(const V& a, const V& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The matrix is stored by rows, four entries each: m[4 * r + k] is the rotation part, and m[3],
// m[7], m[11] hold the translation, which is left unchecked here. The bound is tighter than for
// positions because a body that only slides should pick up no turn at all.
void expectRotationIdentity(const Change& c)
{
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(c.m[size_t(4 * r + k)], r == k ? 1.0 : 0.0, 1e-12);
}

// A half space says on which side of its own geometry the other one lies.
struct HalfSpaceRow {
    // Height of b above the fixed plane a; its sign is the side on which b starts.
    double startZ;
    int half;
    double expectedZ;
    int on = 0;   // the geometry that carries the half space: a, or b
};

// Drives a distance from 10 to 15 and checks which of the two solutions, b at 15 or at -15, is
// taken. The tail of the test then checks that undo puts the model back.
TEST(SolverSolve, TwoPlanesDrivenFrom10To15ByHalfSpace)
{
    // Without a half space b stays on the side it starts on, even at -10. A half space on a names
    // the side for b; on b it names the side for a, so the same sign gives the opposite result:
    // positive on a sends b to 15, positive on b sends it to -15.
    const std::vector<HalfSpaceRow> rows = {
        {10, TESK_half_none, 15}, {10, TESK_half_positive, 15}, {10, TESK_half_negative, -15},
        {-10, TESK_half_none, -15}, {-10, TESK_half_positive, 15},
        {10, TESK_half_negative, 15, 1}, {10, TESK_half_positive, -15, 1},
    };
    for (const HalfSpaceRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "start " << row.startZ << " half space " << row.half << " on " << row.on);
        FakeApp app;
        Geo* a = app.plane({0, 0, 0}, {0, 0, 1});
        Geo* b = app.plane({2, 3, row.startZ}, {0, 0, 1});
        // With a fixed, the whole correction has to appear in the change of b.
        app.fix(a);
        Bond* d = app.bond(TESK_d_distance, {a, b}, 10);
        // Half space and value are written straight into the bond after it was made; re_evaluate
        // has to pick up both.
        d->half[row.on] = row.half;
        d->value = 15;
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        const Change cb = app.change(b);
        EXPECT_NE(cb.code, 0);
        expectRotationIdentity(cb);
        // Only z may change, though b sits at (2, 3). Crossing to the other side from 10 to -15 is
        // a shift of -25.
        expectNear({cb.m[3], cb.m[7], cb.m[11]}, {0, 0, row.expectedZ - row.startZ});
        EXPECT_EQ(app.change(a).code, 0);
        EXPECT_NEAR(app.measured(d), 15, 1e-9);
        EXPECT_EQ(app.satisfied(d), 3);
    }

    FakeApp app;
    Geo* a = app.plane({0, 0, 0}, {0, 0, 1});
    Geo* b = app.plane({0, 0, 10}, {0, 0, 1});
    app.fix(a);
    Bond* d = app.bond(TESK_d_distance, {a, b}, 15);
    app.U().re_evaluate(false, 2);
    EXPECT_NEAR(app.measured(d), 15, 1e-9);
    // The measure goes back to 10, the gap as built, while the bond still asks for 15: undo drops
    // the solution, not the dimension.
    app.U().undo_evaluation(0);
    EXPECT_EQ(app.change(a).code, 0);
    EXPECT_EQ(app.change(b).code, 0);
    EXPECT_NEAR(app.measured(d), 10, 1e-12);
    app.U().undo_evaluation(0);   // harmless twice
    EXPECT_EQ(app.change(b).code, 0);
}

// A drag turns a set by 10 degrees about x, and a plane outside it, parallel to a member, has to
// follow. Infinitely many motions restore the parallelism; the test pins the one that leaves the
// plane's own location where it was.
TEST(SolverSolve, ParallelFaceTurnsWithTheDraggedSetAboutItsOwnLocation)
{
    FakeApp app;
    Geo* s = app.set();
    Geo* p1 = app.plane({0, 0, 0}, {0, 0, 1});
    Geo* p2 = app.plane({5, 0, 3}, {0, 0, 1});
    // Has no bond to anything, so it shows that the drag leaves unrelated geometry alone.
    Geo* p3 = app.plane({0, 7, 0}, {1, 0, 0});
    app.moveToSet(p1, s);
    app.bond(TESK_d_parallel, {p1, p2});
    const double angle = 10 * M_PI / 180;
    const auto T = FakeApp::rotation({0, 0, 0}, {1, 0, 0}, angle);
    ASSERT_EQ(app.drag(s, T, TESK_drag_possible, TESK_drag_axial_rotation), TESK_drag_accepted);

    const Change c1 = app.change(p1);
    // The first twelve entries are the three rows that hold rotation and translation; the member
    // has to take the drag exactly as asked.
    for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(c1.m[i], T[i], 1e-9);
    const Change c2 = app.change(p2);
    ASSERT_NE(c2.code, 0);
    expectNear(c2.turn(p2->d), {0, -std::sin(angle), std::cos(angle)});
    // Location (5, 0, 3) stays put. Turned about the origin, as the drag itself turns, it would
    // have gone to about (5, -0.52, 2.95).
    expectNear(c2.apply(p2->p), p2->p);
    EXPECT_EQ(app.change(p3).code, 0);
}

// A plane tangent to a cylinder that moves across its axis follows by translation: turning it
// about the cylinder would keep the tangency too, but no face turns where moving does. The
// answer does not depend on where the plane's own location lies, and holds for a drag by a
// driving dimension and for a possible drag of the set alike.
TEST(SolverSolve, AFaceTangentToAMovedCylinderMovesWithoutTurning)
{
    for (bool driven : {true, false})
        for (const V location : {V{0, 0, 0}, V{50, 0, 20}, V{100, 0, -60}}) {
            SCOPED_TRACE(testing::Message() << (driven ? "driving dimension" : "possible drag") << " plane at "
                                            << location.x << " " << location.z);
            FakeApp app;
            Geo* s = app.set();
            Geo* cy = app.cylinder({0, 5, 35}, {1, 0, 0}, 5);
            app.moveToSet(cy, s);
            Geo* side = app.plane(location, {0, 1, 0});
            app.bond(TESK_d_tangent, {cy, side});
            if (driven) {
                Geo* mover = app.plane({0, 5, 0}, {0, 1, 0});
                app.moveToSet(mover, s);
                Geo* twin = app.plane({0, 5, 0}, {0, 1, 0});
                app.fix(twin);
                // The mover coincides with its fixed twin, so the bond starts at its value 0.
                // Clearing rigid makes it a driving dimension, and the step to 2 then pushes the
                // whole set.
                Bond* d = app.bond(TESK_d_distance, {twin, mover}, 0);
                d->rigid = 0;
                d->value = 2;
                ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
            } else {
                ASSERT_EQ(app.drag(s, FakeApp::translation({0, 2, 0}), TESK_drag_possible, TESK_drag_translation),
                          TESK_drag_accepted);
            }
            const Change cs = app.change(s);
            ASSERT_NE(cs.code, 0);
            expectRotationIdentity(cs);
            // From distance 0 neither side is preferred, so the set may go to y = 2 or to y = -2.
            // Only the size is checked here; the face is then compared with the signed shift of
            // the set.
            EXPECT_NEAR(std::fabs(cs.m[7]), 2, 1e-9);
            const Change c = app.change(side);
            ASSERT_NE(c.code, 0);
            expectRotationIdentity(c);
            EXPECT_NEAR(c.m[7], cs.m[7], 1e-9);
        }
}

// Drags one member, the point, and expects the set and its other members to take the very same
// transform.
TEST(SolverSolve, RigidSetMovesAsOne)
{
    FakeApp app;
    Geo* s = app.set();
    Geo* pl = app.plane({0, 0, 0}, {0, 0, 1});
    Geo* cy = app.cylinder({4, 0, 0}, {0, 1, 0}, 2);
    Geo* pt = app.point({1, 1, 1});
    for (Geo* g : {pl, cy, pt}) app.moveToSet(g, s);
    Geo* f = app.plane({0, 0, -5}, {0, 0, 1});
    app.fix(f);
    app.bond(TESK_d_parallel, {f, pl});   // keeps the set from turning away from f
    ASSERT_EQ(app.drag(pt, FakeApp::translation({1, 2, 3}), TESK_drag_possible, TESK_drag_translation), TESK_drag_accepted);
    const Change cs = app.change(s);
    ASSERT_NE(cs.code, 0);
    for (Geo* g : {pl, cy, pt}) {
        const Change c = app.change(g);
        EXPECT_NE(c.code, 0);
        // All sixteen entries are compared with those of the set, so no member can lag or turn by
        // itself; v1 at zero means that the cylinder kept its radius too.
        for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(c.m[i], cs.m[i], 1e-12);
        EXPECT_EQ(c.v1, 0.0);
    }
    expectNear(cs.apply(pt->p), {2, 3, 4});
}

// The build function returns the bond to check and hands everything else back through its
// reference parameters, since these are known only once the geometry exists.
struct NearestRow {
    const char* name;
    // Builds the model, answers the free geometry, the point of it to follow and where that
    // point must end up, and the expected first increment.
    std::function<Bond*(FakeApp&, Geo*& moving, V& follow, V& expected, double& v1)> build;
};

// A model that merely satisfies its bond is not enough here. Each row also names the point where a
// followed point must end, so a valid solution that lies farther away than needed fails.
TEST(SolverSolve, NearestSolution)
{
    const std::vector<NearestRow> rows = {
        {"point coincident with a plane moves along the normal only",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* pl = a.plane({0, 0, 0}, {0, 0, 1}); a.fix(pl);
             // Only z is wrong, so x and y must survive: a shift from (1, 2, 3) to (1, 2, 0).
             m = a.point({1, 2, 3}); f = m->p; e = {1, 2, 0};
             return a.bond(TESK_d_coincident, {m, pl});
         }},
        {"cylinder tangent to a plane moves by the gap, radius kept",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* pl = a.plane({0, 0, 0}, {0, 0, 1}); a.fix(pl);
             // The axis drops from height 5 to 2, the radius. Growing the radius to 5 would also
             // be tangent and is what the row rules out.
             m = a.cylinder({0, 0, 5}, {1, 0, 0}, 2); f = m->p; e = {0, 0, 2};
             return a.bond(TESK_d_tangent, {pl, m});
         }},
        {"torus tangent to a plane across its axis moves by the gap",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* pl = a.plane({0, 0, 0}, {0, 0, 1}); a.fix(pl);
             // The tube reaches 1 below its centre plane, so the centre goes from z = 3 to z = 1.
             m = a.torus({2, 1, 3}, {0, 0, 1}, 5, 1); f = m->p; e = {2, 1, 1};
             return a.bond(TESK_d_tangent, {m, pl});
         }},
        {"torus round a cylinder in its hole moves onto the axis",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* c = a.cylinder({0, 0, 0}, {0, 0, 1}, 4); a.fix(c);
             // The hole has radius 5 - 1 = 4, equal to the cylinder's, so tangency needs the axes
             // to coincide. The offset of 0.5 goes and the height 2 stays.
             m = a.torus({0.5, 0, 2}, {0, 0, 1}, 5, 1); f = m->p; e = {0, 0, 2};
             return a.bond(TESK_d_tangent, {c, m});
         }},
        {"concentric cylinders: the shortest move onto the axis",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* c = a.cylinder({0, 0, 0}, {0, 0, 1}, 1); a.fix(c);
             // The axes are 5 apart, (3, 4) from the origin. Sliding along z would not help, so z
             // = 2 is kept.
             m = a.cylinder({3, 4, 2}, {0, 0, 1}, 2); f = m->p; e = {0, 0, 2};
             return a.bond(TESK_d_concentric, {c, m});
         }},
        {"radius: an increment, no motion",
         [](FakeApp& a, Geo*& m, V& f, V& e, double& v1) {
             m = a.cylinder({1, 2, 3}, {0, 0, 1}, 2); f = m->p; e = f; v1 = 1;
             return a.bond(TESK_d_radius, {m}, 3);
         }},
        {"half angle: the cone's increment, no motion",
         [](FakeApp& a, Geo*& m, V& f, V& e, double& v1) {
             // From 30 to 40 degrees: the increment pi / 18 is in radians and is reported in v1,
             // as the radius is in the row above.
             m = a.cone({1, 2, 3}, {0, 0, 1}, 2, M_PI / 6); f = m->p; e = f; v1 = M_PI / 18;
             return a.bond(TESK_d_half_angle, {m}, 2 * M_PI / 9);
         }},
        {"point distance 5 to 6 moves radially",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* o = a.point({0, 0, 0}); a.fix(o);
             // Scaling (3, 4, 0) by 6 / 5 gives (3.6, 4.8, 0); another point of the sphere of
             // radius 6 would be a longer move.
             m = a.point({3, 4, 0}); f = m->p; e = {3.6, 4.8, 0};
             return a.bond(TESK_d_distance, {o, m}, 6);
         }},
        {"planar angle driven from 60 to 90 degrees turns the line about its point",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* l1 = a.line({0, 0, 0}, {1, 0, 0}); a.fix(l1);
             Geo* z = a.line({0, 0, 0}, {0, 0, 1}); a.fix(z);
             // The followed point lies one unit along the line, not at its location: the line
             // turns about its location, which therefore would show nothing. At 60 degrees it is
             // (0.5, 0.866, 0), at 90 degrees (0, 1, 0).
             m = a.line({0, 0, 0}, {0.5, std::sqrt(0.75), 0}); f = {0.5, std::sqrt(0.75), 0}; e = {0, 1, 0};
             Bond* b = a.bond(TESK_d_angle, {l1, m}, M_PI / 2);
             b->planarReference = z;
             return b;
         }},
        {"directed distance moves the point along the direction only",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* o = a.point({0, 0, 0}); a.fix(o);
             Geo* x = a.line({0, 5, 0}, {1, 0, 0}); a.fix(x);
             m = a.point({1, 2, 3}); f = m->p; e = {4, 2, 3};
             // Only the x component is measured, so 1 becomes 4 while y and z stay. The direction
             // line runs through y = 5, and that offset has no part in the result.
             Bond* b = a.bond(TESK_d_distance, {o, m}, 4);
             b->directed = x;
             return b;
         }},
        {"symmetric points: the free one goes to the mirror image",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* pl = a.plane({0, 0, 0}, {1, 0, 0}); a.fix(pl);
             Geo* p = a.point({2, 1, 0}); a.fix(p);
             // The mirror image of (2, 1, 0) in x = 0 is (-2, 1, 0). The start is slightly off in
             // all three coordinates, so each has to be corrected.
             m = a.point({-1.5, 1.2, 0.3}); f = m->p; e = {-2, 1, 0};
             return a.bond(TESK_d_symmetric, {p, m, pl});
         }},
        {"midpoint of two fixed points",
         [](FakeApp& a, Geo*& m, V& f, V& e, double&) {
             Geo* p = a.point({0, 0, 0}); a.fix(p);
             Geo* q = a.point({4, 2, 0}); a.fix(q);
             m = a.point({1, 1, 1}); f = m->p; e = {2, 1, 0};
             return a.bond(TESK_d_midpoint, {p, q, m});
         }},
    };
    for (const NearestRow& row : rows) {
        SCOPED_TRACE(row.name);
        FakeApp app;
        Geo* moving = nullptr;
        V follow, expected;
        // Rows without a change of size leave this untouched, and the zero then demands that
        // radius and angle are kept.
        double v1 = 0;
        Bond* b = row.build(app, moving, follow, expected, v1);
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        EXPECT_EQ(app.satisfied(b, 1e-10, 1e-10 / 1e-12), 3);
        const Change c = app.change(moving);
        EXPECT_NE(c.code, 0);
        expectNear(c.apply(follow), expected);
        EXPECT_NEAR(c.v1, v1, 1e-9);
        // Where the size changes, nothing may move: the followed point was checked to stay, and an
        // unturned matrix rules out a turn about it. The other rows are left free to turn, as the
        // planar angle has to.
        if (v1 != 0) {
            expectRotationIdentity(c);
        }
    }
}

// One plane is held 10 above a fixed one and dragged along its normal, which the bond forbids. A
// specific drag is all or nothing; a possible drag keeps whatever part is allowed, even if that is
// nothing.
TEST(SolverSolve, SpecificDragIsRefusedWherePossibleDragIsHonouredAsFarAsAllowed)
{
    FakeApp app;
    Geo* a = app.plane({0, 0, 0}, {0, 0, 1});
    Geo* b = app.plane({0, 0, 10}, {0, 0, 1});
    app.fix(a);
    Bond* d = app.bond(TESK_d_distance, {a, b}, 10);

    EXPECT_NE(app.drag(b, FakeApp::translation({0, 0, 2}), TESK_drag_specific, TESK_drag_translation), TESK_drag_accepted);
    // A refused drag must leave no trace: neither plane has a change, and the bond counts as not
    // solved.
    EXPECT_EQ(app.change(a).code, 0);
    EXPECT_EQ(app.change(b).code, 0);
    EXPECT_EQ(app.status(d), TESK_d_status_not_solved);

    EXPECT_EQ(app.drag(b, FakeApp::translation({0, 0, 2}), TESK_drag_possible, TESK_drag_translation), TESK_drag_accepted);
    // The request was accepted, yet its only component was blocked, so b has no change. Acceptance
    // alone does not mean motion.
    EXPECT_EQ(app.change(b).code, 0);
    EXPECT_NEAR(app.measured(d), 10, 1e-9);

    // The part of a drag the bond allows is honoured: the plane slides in itself.
    EXPECT_EQ(app.drag(b, FakeApp::translation({1, 0, 2}), TESK_drag_possible, TESK_drag_translation), TESK_drag_accepted);
    // Of the shift (1, 0, 2) the x part survives and the z part is dropped.
    expectNear(app.change(b).apply(b->p), {1, 0, 10});

    // A fixed node cannot be dragged at all.
    EXPECT_NE(app.drag(a, FakeApp::translation({1, 0, 0}), TESK_drag_possible, TESK_drag_translation), TESK_drag_accepted);
}

// Stops the solve at its first and then at its second abort check, and expects the model to be as
// it was before.
TEST(SolverSolve, AbortLeavesNoSolution)
{
    for (int at : {1, 2}) {
        SCOPED_TRACE(at);
        FakeApp app;
        Geo* a = app.plane({0, 0, 0}, {0, 0, 1});
        Geo* b = app.plane({0, 0, 10}, {0, 0, 1});
        app.fix(a);
        Bond* d = app.bond(TESK_d_distance, {a, b}, 15);
        app.abortAt = at;
        EXPECT_EQ(app.U().re_evaluate(false, 2), TESK_aborted);
        // The count equals the check that answered abort, so the solver must stop there and not
        // ask again.
        EXPECT_EQ(app.abortChecks, at);
        EXPECT_EQ(app.change(b).code, 0);
        EXPECT_EQ(app.status(d), 0);
        EXPECT_NEAR(app.measured(d), 10, 1e-12);
        // The same model then solves normally, which shows that the aborted run left nothing
        // behind that blocks a later one.
        app.abortAt = 0;
        EXPECT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        EXPECT_NE(app.change(b).code, 0);
    }
}

// Parallel lines at angle 0 and coincident points at distance 0 give the solver no direction in
// which to open the value. It has to pick one itself, so the test checks the values reached and
// not where the geometry went.
TEST(SolverSolve, ValuesStartingFromADegenerateMeasureStillSolve)
{
    FakeApp app;
    Geo* l1 = app.line({0, 0, 0}, {1, 0, 0});
    app.fix(l1);
    Geo* l2 = app.line({0, 0, 5}, {1, 0, 0});
    Bond* angle = app.bond(TESK_d_angle, {l1, l2}, M_PI / 6);
    Geo* o = app.point({1, 1, 1});
    app.fix(o);
    Geo* p = app.point({1, 1, 1});
    Bond* gap = app.bond(TESK_d_distance, {o, p}, 2);
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_EQ(app.satisfied(angle), 3);
    EXPECT_EQ(app.satisfied(gap), 3);
    EXPECT_NEAR(app.measured(angle), M_PI / 6, 1e-9);
    EXPECT_NEAR(app.measured(gap), 2, 1e-9);
}

} // namespace

namespace {

// A pipe wall: the outer surface kept at its gap from the inner one, inside it or around it.
TEST(SolverSolve, RoundSurfacesOneInsideTheOtherKeepTheirWall)
{
    // The driven outer radius must equal the inner one plus the wall: 3 + 4 = 7 for the cylinders,
    // 3 + 1 = 4 for the spheres. The second row shrinks the outer surface, the first one grows it.
    struct Row {
        const char* name;
        bool spheres;
        double inner, outer, drivenTo, expectedOuter;
    } rows[] = {
        {"coaxial cylinders", false, 3, 5, 4, 7},
        {"concentric spheres", true, 3, 5, 1, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeApp app;
        Geo* inner = row.spheres ? app.sphere({0, 0, 0}, row.inner) : app.cylinder({0, 0, 0}, {0, 1, 0}, row.inner);
        Geo* outer = row.spheres ? app.sphere({0, 0, 0}, row.outer) : app.cylinder({0, 0, 0}, {0, 1, 0}, row.outer);
        app.fix(inner);
        // The starting value is the wall as built, 5 - 3 = 2, so the first evaluation must find
        // the bond satisfied and change nothing.
        Bond* wall = app.bond(TESK_d_distance, {inner, outer}, row.outer - row.inner);
        // Holds the centres together; without it the gap could be met by shifting the outer
        // surface instead of changing its radius.
        app.bond(TESK_d_concentric, {inner, outer});
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        EXPECT_EQ(app.satisfied(wall), 3) << "held as it stands";
        EXPECT_EQ(app.change(outer).code, 0);
        wall->value = row.drivenTo;
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        const Change c = app.change(outer);
        ASSERT_NE(c.code, 0);
        EXPECT_NEAR(row.outer + c.v1, row.expectedOuter, 1e-9) << "the radius grows, not through the axis";
        EXPECT_NEAR(app.measured(wall), row.drivenTo, 1e-9);
    }
    // Apart, the gap stays the one between the outsides.
    FakeApp app;
    Geo* a = app.sphere({0, 0, 0}, 1);
    Geo* b = app.sphere({10, 0, 0}, 2);
    app.fix(a);
    // The centres are 10 apart, so between the outsides there is 10 - 1 - 2 = 7. The bond already
    // holds, and b must not move.
    Bond* gap = app.bond(TESK_d_distance, {a, b}, 7);
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_NEAR(app.measured(gap), 7, 1e-9);
    EXPECT_EQ(app.change(b).code, 0);
}

}  // namespace
