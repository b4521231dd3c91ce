// Patterns, relative transforms, equal distances, equations and object coefficients.
#include "FakeApp.h"

#include <tesk/tesk_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace solvertest;

namespace {

// Solves small models in which one value governs several pieces of geometry, through patterns,
// relative transforms, equal distances or linear equations. Each table row builds its model in a
// new app, changes or drives a value, evaluates, and then compares solved positions through this
// helper, which applies the solved change to the drawn point. Rows that evaluate a second time
// undo the first solution before they do. A separate test covers refusal of equal-distance nodes.
void expectAt(FakeApp& app, Geo* g, V expected)
{
    const V p = app.change(g).apply(g->p);
    EXPECT_NEAR(p.x, expected.x, 1e-9);
    EXPECT_NEAR(p.y, expected.y, 1e-9);
    EXPECT_NEAR(p.z, expected.z, 1e-9);
}

// Two gaps to fixed planes: d1 rigid unless asked otherwise (z, 6), d2 driving (x, 3).
struct TwoGaps {
    Geo* p1;
    Geo* p2;
    Bond* d1;
    Bond* d2;
    // With d1Rigid = 0 both gaps are variable, and either may drive the other once they are tied.
    explicit TwoGaps(FakeApp& app, int d1Rigid = 1)
    {
        Geo* f1 = app.plane({0, 0, 0}, {0, 0, 1});
        Geo* f2 = app.plane({0, 0, 0}, {1, 0, 0});
        app.fix(f1);
        app.fix(f2);
        p1 = app.plane({0, 0, 6}, {0, 0, 1});
        p2 = app.plane({3, 0, 0}, {1, 0, 0});
        // The drawn gaps already satisfy the equation, 6 - 2 * 3 = 0, so any movement in a row
        // comes from what that row changes.
        d1 = app.bond(TESK_d_distance, {f1, p1}, 6, d1Rigid);
        d2 = app.bond(TESK_d_distance, {f2, p2}, 3, 0);
    }
    // The equation v(d1) - 2 v(d2) = 0.
    TESK_e tie(FakeApp& app) const
    {
        // The equation starts with a constant of 0 and no terms; the next two calls add them.
        TESK_e e = app.U().add_e(&app, 0.0);
        app.U().add_v_to_e(1.0, e, app.valueNode(d1));
        app.U().add_v_to_e(-2.0, e, app.valueNode(d2));
        return e;
    }
};

// One named model with its own checks. A failed ASSERT inside run leaves that function only, so
// the loop goes on with the next row.
struct Row {
    const char* name;
    std::function<void(FakeApp&)> run;
};

TEST(SolverPattern, PatternsEqualDistancesAndEquations)
{
    const std::vector<Row> rows = {
        {"linear pattern of three points, spacing 10 changed to 12",
         [](FakeApp& app) {
             Geo* axis = app.line({0, 0, 0}, {1, 0, 0});
             app.fix(axis);
             Geo* pat = app.pattern(axis, TESK_pattern_linear, 10);
             Geo* p0 = app.point({0, 1, 0});
             Geo* p1 = app.point({10, 1, 0});
             Geo* p2 = app.point({20, 1, 0});
             // The first point is held, so the whole change of spacing has to show in p1 and p2.
             app.fix(p0);
             app.bond(TESK_d_coincident, {p0, p1, pat})->steps = 1;
             // The step count multiplies the spacing: at 12, two steps from x = 0 give 24, while
             // p1 with one step stops at 12. It is set on the returned bond, before the
             // evaluation.
             app.bond(TESK_d_coincident, {p0, p2, pat})->steps = 2;
             app.bond(TESK_d_radius, {pat}, 12);   // the spacing
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             expectAt(app, p1, {12, 1, 0});
             expectAt(app, p2, {24, 1, 0});
             EXPECT_NEAR(app.U().enquire_pattern_value(pat->handle), 12, 1e-9);
         }},
        {"rotational pattern of three points, 30 degrees changed to 40",
         [](FakeApp& app) {
             Geo* axis = app.line({0, 0, 0}, {0, 0, 1});
             app.fix(axis);
             const double a30 = M_PI / 6, a40 = 40 * M_PI / 180;
             Geo* pat = app.pattern(axis, TESK_pattern_rotational, a30);
             Geo* p0 = app.point({5, 0, 1});
             Geo* p1 = app.point({5 * std::cos(a30), 5 * std::sin(a30), 1});
             Geo* p2 = app.point({5 * std::cos(2 * a30), 5 * std::sin(2 * a30), 1});
             app.fix(p0);
             // A step turns backwards about the axis: p2 is two steps back from p0.
             app.bond(TESK_d_coincident, {p1, p0, pat})->steps = 1;   // asked the other way round
             app.bond(TESK_d_coincident, {p0, p2, pat})->steps = -2;
             // The same kind of dimension that sets a linear spacing sets the angle here, in
             // radians.
             app.bond(TESK_d_radius, {pat}, a40);
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             expectAt(app, p1, {5 * std::cos(a40), 5 * std::sin(a40), 1});
             // Two steps of 40 degrees put p2 at 80 degrees from p0, on the same circle of radius
             // 5.
             expectAt(app, p2, {5 * std::cos(2 * a40), 5 * std::sin(2 * a40), 1});
             EXPECT_NEAR(app.U().enquire_pattern_value(pat->handle), a40, 1e-9);
         }},
        {"a relative transform carries the first geometry's move to the second",
         [](FakeApp& app) {
             Geo* floor = app.plane({0, 0, 0}, {0, 0, 1});
             app.fix(floor);
             Geo* rt = app.relativeTransform(FakeApp::translation({10, 0, 0}));
             // Fixing the transform keeps it at 10 along x, so it cannot change to take up the
             // move of g1.
             app.fix(rt);
             Geo* g1 = app.point({1, 2, 3});
             Geo* g2 = app.point({11, 2, 3});
             // Lifts g1 from z = 3 to 4. Nothing but the transform ties g2 to it, and g2 must rise
             // by the same 1.
             app.bond(TESK_d_distance, {floor, g1}, 4);
             app.bond(TESK_d_coincident, {g1, g2, rt});
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             expectAt(app, g1, {1, 2, 4});
             expectAt(app, g2, {11, 2, 4});
         }},
        {"fixed lines on both sides determine a free relative transform, which carries a move",
         [](FakeApp& app) {
             Geo* floor = app.plane({0, 0, 0}, {0, 0, 1});
             app.fix(floor);
             Geo* rt = app.relativeTransform(FakeApp::translation({10, 0, 0}));
             Geo* x0 = app.line({0, 0, 0}, {1, 0, 0});
             Geo* y0 = app.line({0, 0, 0}, {0, 1, 0});
             Geo* x1 = app.line({10, 0, 0}, {1, 0, 0});
             Geo* y1 = app.line({10, 0, 0}, {0, 1, 0});
             for (Geo* line : {x0, y0, x1, y1}) app.fix(line);
             // Either pair of lines alone would let the transform slide along its line and turn
             // about it. Two crossing lines together leave only the shift of 10 along x.
             Bond* tx = app.bond(TESK_d_coincident, {x0, x1, rt});
             app.bond(TESK_d_coincident, {y0, y1, rt});
             Geo* g1 = app.point({1, 2, 3});
             Geo* g2 = app.point({11, 2, 3});
             app.bond(TESK_d_distance, {floor, g1}, 4);
             app.bond(TESK_d_coincident, {g1, g2, rt});
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             // Both lines are fixed but rt is not, so this bond still has something to determine
             // and must not be reported as lying between fixed geometry.
             EXPECT_NE(app.U().status(tx->d), TESK_d_status_between_fixed);
             expectAt(app, g1, {1, 2, 4});
             expectAt(app, g2, {11, 2, 4});
         }},
        {"two gaps share an equal-distance node driven from 5 to 7, each on its side",
         [](FakeApp& app) {
             Geo* f1 = app.plane({0, 0, 0}, {0, 0, 1});
             Geo* f2 = app.plane({0, 0, 0}, {1, 0, 0});
             app.fix(f1);
             app.fix(f2);
             Geo* p1 = app.plane({0, 0, 5}, {0, 0, 1});
             Geo* p2 = app.plane({-5, 0, 0}, {1, 0, 0});
             Geo* ed = app.equalDistance(5);
             app.bond(TESK_d_coincident, {f1, p1, ed})->half[0] = TESK_half_positive;
             // The half tells on which side of f2 the gap lies. It sends p2 from -5 to -7, where
             // the distance alone would also allow +7.
             app.bond(TESK_d_coincident, {f2, p2, ed})->half[0] = TESK_half_negative;
             app.bond(TESK_d_radius, {ed}, 7, 0);   // the offset value drives
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             expectAt(app, p1, {0, 0, 7});
             expectAt(app, p2, {-7, 0, 0});
             EXPECT_NEAR(app.U().enquire_equal_distance_value(ed->handle), 7, 1e-9);
         }},
        {"v(d1) - 2 v(d2) = 0 with d2 driven from 3 to 4",
         [](FakeApp& app) {
             TwoGaps t(app);
             Geo* p1 = t.p1;
             Bond* d1 = t.d1;
             Bond* d2 = t.d2;
             TESK_e e = t.tie(app);
             d2->value = 4;
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             // With d2 at 4 the equation asks for v(d1) = 2 * 4 = 8, so p1 moves although the
             // value of d1 still says 6.
             expectAt(app, p1, {0, 0, 8});
             EXPECT_NEAR(app.U().value(d1->v), 8, 1e-9);
             EXPECT_EQ(app.U().status(e), TESK_d_status_well_defined);
             EXPECT_EQ(app.U().satisfied(e, 1e-8, 1000.0000000000001), TESK_satisfied_yes);
             app.U().undo_evaluation(0);   // measured again, on geometry that no longer fits
             // p2 is back at its drawn gap of 3, so the equation now gives 7 - 2 * 3 = 1 instead
             // of 0.
             p1->p.z = 7;
             EXPECT_EQ(app.U().satisfied(e, 1e-8, 1000.0000000000001), TESK_satisfied_no);
         }},
        {"two variable gaps tied by v(d1) = 2 v(d2): the one whose value changed drives, the other follows",
         [](FakeApp& app) {
             TwoGaps t(app, 0);
             Geo* p1 = t.p1;
             Geo* p2 = t.p2;
             Bond* d1 = t.d1;
             Bond* d2 = t.d2;
             TESK_e e = t.tie(app);
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);   // nothing asks for a change
             // Code 0 means no change: the drawn gaps of 6 and 3 already fit both the equation and
             // their own values.
             EXPECT_EQ(app.change(p1).code, 0);
             EXPECT_EQ(app.change(p2).code, 0);
             EXPECT_NEAR(app.U().value(d2->v), 3, 1e-12);
             app.U().undo_evaluation(0);
             // Only d1 asks for something new. The equation then gives 10 / 2 = 5 for d2, although
             // the application still holds 3 for it.
             d1->value = 10;
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             expectAt(app, p1, {0, 0, 10});
             expectAt(app, p2, {5, 0, 0});
             EXPECT_NEAR(app.U().value(d2->v), 5, 1e-9);
             EXPECT_EQ(app.status(d1), TESK_d_status_well_defined);
             EXPECT_EQ(app.status(d2), TESK_d_status_well_defined);
             EXPECT_EQ(app.U().status(e), TESK_d_status_well_defined);
             EXPECT_EQ(app.satisfied(d2), TESK_satisfied_yes) << "at its solved value";
             // Both changed, and not as the equation has them: a conflict.
             app.U().undo_evaluation(0);
             // d1 still asks for 10, and 10 - 2 * 4 = 2, so the two values and the equation cannot
             // all hold.
             d2->value = 4;
             app.U().re_evaluate(false, 2);
             EXPECT_EQ(app.U().status(e), TESK_d_status_over_defined);
             EXPECT_EQ(app.status(d1), TESK_d_status_over_defined);
         }},
        {"a drag of one tied gap's plane moves the other by half",
         [](FakeApp& app) {
             TwoGaps t(app);
             t.tie(app);
             // The drag takes p1 from 6 to 8, past the 6 stored in d1. The equation then sets the
             // other gap to 8 / 2 = 4.
             ASSERT_EQ(app.drag(t.p1, FakeApp::translation({0, 0, 2}), TESK_drag_specific, TESK_drag_translation),
                       TESK_drag_accepted);
             expectAt(app, t.p1, {0, 0, 8});
             expectAt(app, t.p2, {4, 0, 0});
             EXPECT_NEAR(app.U().value(t.d1->v), 8, 1e-9);
             EXPECT_NEAR(app.U().value(t.d2->v), 4, 1e-9);
         }},
        {"a bond of value 0 read through a variable in no equation: nothing moves, the variable measures",
         [](FakeApp& app) {
             Geo* floor = app.plane({0, 0, 0}, {0, 0, 1});
             Geo* top = app.plane({0, 0, 7}, {0, 0, 1});
             // The value 0 is not taken as a request to bring the planes together: they stay 7
             // apart and the variable reports that 7.
             Bond* d = app.bond(TESK_d_distance, {floor, top}, 0);
             TESK_v v = app.valueNode(d);
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             EXPECT_EQ(app.change(floor).code, 0);
             EXPECT_EQ(app.change(top).code, 0);
             EXPECT_NEAR(app.U().value(v), 7, 1e-12);
             EXPECT_NE(app.status(d), TESK_d_status_over_defined);
         }},
        {"an object coefficient is read again at the next evaluation",
         [](FakeApp& app) {
             TwoGaps t(app);
             app.fix(t.p2);   // d2's value asks no change, so only its fixed plane holds it
             Geo* p1 = t.p1;
             Bond* d1 = t.d1;
             Bond* d2 = t.d2;
             // The equation is given the address of c and reads it again at each evaluation, so c
             // has to outlive the calls below; static storage ensures that.
             static double c = -2;
             // A static is initialised only once, and this row leaves it at -3, so a repeated run
             // needs the reset.
             c = -2;
             TESK_e e = app.U().add_e(&app, 0.0);
             app.U().add_v_to_e(1.0, e, app.valueNode(d1));
             // The cast to void* passes c as an object to be read later. Passing its number would
             // fix the coefficient at -2.
             app.U().add_v_to_e(static_cast<void*>(&c), e, app.valueNode(d2));
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             expectAt(app, p1, {0, 0, 6});
             c = -3;
             app.U().undo_evaluation(0);
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             // p2 is held at a gap of 3, so the new coefficient gives 3 * 3 = 9, where -2 gave 6.
             expectAt(app, p1, {0, 0, 9});
         }},
        {"an equation over 40 values, more than one pass of derivatives: v(d0) = v(d1) + ... + v(d39)",
         [](FakeApp& app) {
             Geo* floor = app.plane({0, 0, 0}, {0, 0, 1});
             app.fix(floor);
             Geo* top = app.plane({0, 0, 5}, {0, 0, 1});
             Bond* d0 = app.bond(TESK_d_distance, {floor, top}, 5);
             TESK_e e = app.U().add_e(&app, 0.0);
             app.U().add_v_to_e(1.0, e, app.valueNode(d0));
             std::vector<Geo*> gaps;
             for (int i = 1; i < 40; ++i) {
                 // Every gap gets a wall of its own, so the gaps are linked to each other only
                 // through the equation.
                 Geo* wall = app.plane({0, 0, 0}, {1, 0, 0});
                 app.fix(wall);
                 gaps.push_back(app.plane({1, 0, 0}, {1, 0, 0}));
                 // Each gap is drawn at 1 and driven a little wider, by 0.01 for the first and
                 // 0.39 for the last, so a mixed-up term would show in the sum.
                 Bond* d = app.bond(TESK_d_distance, {wall, gaps.back()}, 1 + 0.01 * i, 0);   // driving
                 app.U().add_v_to_e(-1.0, e, app.valueNode(d));
             }
             ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
             EXPECT_EQ(app.U().status(e), TESK_d_status_well_defined);
             double sum = 0;
             // The sum is 39 + 0.01 * 780 = 46.8, which carries the top plane from z = 5 to 46.8.
             for (int i = 1; i < 40; ++i) sum += 1 + 0.01 * i;
             expectAt(app, top, {0, 0, sum});
             expectAt(app, gaps.back(), {1 + 0.01 * 39, 0, 0});
             EXPECT_NEAR(app.U().value(d0->v), sum, 1e-9);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeApp app;
        row.run(app);
    }
}

// The switch makes the library refuse equal-distance nodes, and only those, until it is off.
TEST(SolverPattern, EqualDistanceNodesRefusedWhileSwitchedOn)
{
    FakeApp app;
    // The switch acts when a node is added, so it has to be on before equalDistance is called. A
    // refused node shows as a null handle.
    TESK_testing::set_refuse_equal_distance_nodes(app.U(), true);
    EXPECT_EQ(app.equalDistance(5)->handle, nullptr);
    EXPECT_NE(app.plane({0, 0, 0}, {0, 0, 1})->handle, nullptr);
    TESK_testing::set_refuse_equal_distance_nodes(app.U(), false);
    // Once the switch is off, the same call on the same app succeeds, so the earlier refusal
    // leaves nothing behind that blocks it.
    EXPECT_NE(app.equalDistance(5)->handle, nullptr);
}

} // namespace
