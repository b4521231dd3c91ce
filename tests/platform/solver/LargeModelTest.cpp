// Components too large for dense factorisations take the sparse path; it must give the same
// answers: the nearest solution, statuses, conflicts and drags.
#include "FakeApp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solvertest;

namespace {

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
    double z(Geo* g) { return app.change(g).apply(g->p).z; }
};

TEST(SolverLargeModel, ChainOfPlanesTakesTheSparsePath)
{
    Chain c(200);   // 199 free planes: about 1,200 unknowns in one component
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
    EXPECT_NEAR(c.app.change(cylinder).v1, 1, 1e-9);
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
    EXPECT_EQ(c.app.drag(c.planes.back(), FakeApp::translation({0, 0, 5}), TESK_drag_possible), TESK_drag_accepted);
    EXPECT_NEAR(c.z(c.planes.back()), 199 * 11.0, 1e-8);
}

TEST(SolverLargeModel, ConflictInALargeComponentIsARegion)
{
    Chain c(200);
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
