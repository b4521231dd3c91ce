// Components too large for dense factorisations take the sparse path; it must give the same
// answers: the nearest solution, statuses, conflicts and drags.
#include "FakeApp.h"

#include <tesk/tesk_testing.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace solvertest;

namespace {

// Solves models of up to thousands of nodes and checks positions, statuses and conflict regions
// against values worked out by hand. Chain builds n parallel planes along z with the first one
// fixed, drawn 10 apart but bonded at 11, so an evaluation has to carry plane i from 10 i to 11 i.
// The tests add a driving or conflicting bond to it, evaluate, and only then read the answers. Two
// further models cover many separate components and one long run of equal radii.
struct Chain {
    FakeApp app;
    std::vector<Geo*> planes;
    std::vector<Bond*> bonds;
    explicit Chain(int n)
    {
        Geo* prev = app.plane({0, 0, 0}, {0, 0, 1});
        app.fix(prev);
        planes.push_back(prev);
        for (int i = 1; i < n; ++i) {
            Geo* p = app.plane({0, 0, 10.0 * i}, {0, 0, 1});
            bonds.push_back(app.bond(TESK_d_distance, {prev, p}, 11));
            planes.push_back(p);
            prev = p;
        }
    }
    // Applies the solved change to the drawn point, so the answer is the position after the last
    // evaluation.
    double z(Geo* g) { return app.change(g).apply(g->p).z; }
};

TEST(SolverLargeModel, ChainOfPlanesTakesTheSparsePath)
{
    Chain c(200);   // 199 free planes: about 1,200 unknowns in one component
    // The last plane is drawn at z = 1990 and the axis at 1993 with radius 3, so the two start out
    // touching.
    Geo* cylinder = c.app.cylinder({0, 0, 10.0 * 199 + 3}, {1, 0, 0}, 3);
    Bond* tangent = c.app.bond(TESK_d_tangent, {c.planes.back(), cylinder});
    ASSERT_EQ(c.app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_EQ(c.app.satisfied(tangent), 3);
    EXPECT_LT(std::fabs(c.app.change(cylinder).v1), 1e-9);   // it follows by moving, not by growing
    c.app.U().undo_evaluation(0);
    Bond* radius = c.app.bond(TESK_d_radius, {cylinder}, 4);   // only a shape change can do this
    ASSERT_EQ(c.app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_EQ(c.app.satisfied(radius), 3);
    EXPECT_EQ(c.app.satisfied(tangent), 3);
    // v1 is the change of radius, not the radius itself: 4 asked for, 3 drawn, so 1.
    EXPECT_NEAR(c.app.change(cylinder).v1, 1, 1e-9);
    // Each of the 199 bonds adds 1 to the drawn gap, so the last plane ends at 2189 instead of
    // 1990.
    EXPECT_NEAR(c.z(c.planes.back()), 199 * 11.0, 1e-8);
    EXPECT_NEAR(c.z(c.planes[100]), 100 * 11.0, 1e-8);
    EXPECT_EQ(c.app.status(c.planes.back()), TESK_g_status_well_defined);
    EXPECT_EQ(c.app.status(c.bonds.front()), TESK_d_status_well_defined);
    EXPECT_EQ(c.app.satisfied(c.bonds.back()), 3);
    int count = -1;
    EXPECT_EQ(c.app.U().overdefined_regions(&count), 0);

    // A possible drag: the part the chain allows (sliding in plane) is honoured.
    EXPECT_EQ(c.app.drag(c.planes.back(), FakeApp::translation({2, 0, 0}), TESK_drag_possible), TESK_drag_accepted);
    const Change slide = c.app.change(c.planes.back());
    EXPECT_NEAR(slide.apply(c.planes.back()->p).x, 2, 1e-8);
    EXPECT_NEAR(c.z(c.planes.back()), 199 * 11.0, 1e-8);
    // A pull along the normal is accepted as well, but the chain leaves no room for it and z stays
    // at 2189.
    EXPECT_EQ(c.app.drag(c.planes.back(), FakeApp::translation({0, 0, 5}), TESK_drag_possible), TESK_drag_accepted);
    EXPECT_NEAR(c.z(c.planes.back()), 199 * 11.0, 1e-8);
}

TEST(SolverLargeModel, ConflictInALargeComponentIsARegion)
{
    Chain c(200);
    // The first two planes are already bonded at 11, so 12 contradicts that one bond. Bonds
    // further along can still be met, which is why the last one stays well defined below.
    Bond* extra = c.app.bond(TESK_d_distance, {c.planes[0], c.planes[1]}, 12);
    ASSERT_EQ(c.app.U().re_evaluate(false, 2), TESK_ok);
    int count = -1;
    EXPECT_EQ(c.app.U().overdefined_regions(&count), 2);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(c.app.status(extra), TESK_d_status_over_defined);
    EXPECT_EQ(c.app.status(c.bonds.front()), TESK_d_status_over_defined);
    EXPECT_EQ(c.app.status(c.bonds.back()), TESK_d_status_well_defined);
}

} // namespace

namespace {

TEST(SolverLargeModel, ManyIndependentComponentsEachSolvedForItself)
{
    FakeApp app;
    struct Piece { Geo* point; Bond* d; double value; };
    std::vector<Piece> pieces;
    for (int i = 0; i < 2000; ++i) {
        // A grid of 50 columns, 30 apart. For i = 73 the column is 23 and the row 1, giving a
        // floor at (690, 30, 0) and a value of 1 + 73 % 7 = 4, so that point rises from z = 2 to
        // 4.
        Geo* floor = app.plane({30.0 * (i % 50), 30.0 * (i / 50), 0}, {0, 0, 1});
        app.fix(floor);
        Geo* p = app.point({30.0 * (i % 50) + 1, 30.0 * (i / 50), 2});
        const double value = 1 + i % 7;
        pieces.push_back({p, app.bond(TESK_d_distance, {floor, p}, value), value});
    }
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    for (const auto& piece : pieces) {
        const V at = app.change(piece.point).apply(piece.point->p);
        ASSERT_NEAR(at.z, piece.value, 1e-9);
        ASSERT_NEAR(at.x, piece.point->p.x, 1e-9);   // straight up: the least change
        ASSERT_EQ(app.status(piece.d), TESK_d_status_well_defined);
        // The point can still slide parallel to its floor, so it is under-defined although its
        // dimension is met.
        ASSERT_EQ(app.status(piece.point), TESK_g_status_under_defined);
    }
}

struct ChainRow {
    const char* what;
    bool radius;          // a Radius dimension of 5 on the first cylinder
};

TEST(SolverLargeModel, LongEqualRadiusChainHoldsOneValue)
{
    for (const ChainRow row : {ChainRow{"driven by a radius", true}, ChainRow{"free: the least change", false}}) {
        SCOPED_TRACE(row.what);
        FakeApp app;
        const int n = 2000;
        std::vector<Geo*> cylinders;
        std::vector<Bond*> links;
        double mean = 0;
        for (int i = 0; i < n; ++i) {
            const double r = 1 + 0.001 * i;
            // Radii run from 1 to 2.999, with a mean of 1.9995. With nothing driving them, the
            // common radius with the smallest sum of squared changes is that mean.
            mean += r / n;
            cylinders.push_back(app.cylinder({10.0 * i, 0, 0}, {0, 0, 1}, r));
            if (i) links.push_back(app.bond(TESK_d_equal_radius, {cylinders[size_t(i) - 1], cylinders[size_t(i)]}));
        }
        // One cylinder also touches a fixed plane: it moves to touch it, the others stay.
        Geo* wall = app.plane({0, -20, 0}, {0, 1, 0});
        app.fix(wall);
        // The axis is drawn 20 from the wall, so touching needs the axis at y = -20 + common: -15
        // when the radius is driven to 5.
        Bond* touch = app.bond(TESK_d_tangent, {wall, cylinders[7]});
        if (row.radius) app.bond(TESK_d_radius, {cylinders[0]}, 5);
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        const double common = row.radius ? 5 : mean;
        for (int i = 0; i < n; ++i) {
            const Change ch = app.change(cylinders[size_t(i)]);
            ASSERT_NEAR(ch.v1, common - (1 + 0.001 * i), 1e-9) << i;
            if (i != 7) {
                ASSERT_NEAR(ch.m[7], 0, 1e-12) << i;
            }
        }
        EXPECT_NEAR(app.change(cylinders[7]).apply(cylinders[7]->p).y, -20 + common, 1e-9);
        EXPECT_EQ(app.satisfied(touch), 3);
        for (Bond* b : {links.front(), links[999], links.back()}) {
            EXPECT_EQ(app.satisfied(b), 3);
            EXPECT_EQ(app.status(b), TESK_d_status_well_defined);
        }
    }
}

TEST(SolverLargeModel, ConflictSearchOutOfTimeAnswersNotIdentified)
{
    struct Row { const char* what; int planes; };
    for (const Row row : {Row{"small", 2}, Row{"large (sparse)", 200}}) {
        SCOPED_TRACE(row.what);
        Chain c(row.planes);
        Bond* extra = c.app.bond(TESK_d_distance, {c.planes[0], c.planes[1]}, 12);
        // The limit has to be set before the evaluation it is meant to cut short. Both clashing
        // bonds are still marked over-defined; only the list of regions stays empty.
        TESK_testing::set_conflict_search_limit(c.app.U(), 0);
        ASSERT_EQ(c.app.U().re_evaluate(false, 2), TESK_ok);
        int count = -1;
        EXPECT_EQ(c.app.U().overdefined_regions(&count), TESK_regions_some);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(c.app.status(extra), TESK_d_status_over_defined);
        EXPECT_EQ(c.app.status(c.bonds.front()), TESK_d_status_over_defined);
        // With time to search, the same conflict is one region.
        TESK_testing::set_conflict_search_limit(c.app.U(), 60);
        c.app.U().undo_evaluation(0);
        ASSERT_EQ(c.app.U().re_evaluate(false, 2), TESK_ok);
        EXPECT_EQ(c.app.U().overdefined_regions(&count), TESK_regions_listed);
        EXPECT_EQ(count, 1);
    }
}

} // namespace
