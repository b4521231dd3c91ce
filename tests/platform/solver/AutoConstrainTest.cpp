// Desired motions handed over as driving dimensions, and relationships turned into dimensions.
#include "FakeApp.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solvertest;

namespace {

double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Drive {
    FakeApp app;
    Geo* s = app.set();
    Geo* a = app.plane({1, 0, 0}, {0, 0, 1});
    Geo* b = app.point({3, 4, 0});
    Drive() { app.moveToSet(a, s); app.moveToSet(b, s); }
    std::vector<Bond*> driving() const
    {
        std::vector<Bond*> out;
        for (Bond* x : app.handedOver)
            if (!x->rigid) out.push_back(x);
        return out;
    }
    Geo* moving(Bond* x) const
    {
        for (Geo* g : x->geos) {
            TESK_g set = nullptr;
            if (g->name == "made" && const_cast<FakeApp&>(app).U().get_s_of_g(g->handle, &set, nullptr) == 1 && set == s->handle)
                return g;
        }
        return nullptr;
    }
    int give(int rc) { app.A().get_bonds(&app); app.A().reset_changes(); return rc; }
    // A round of radius 1 on the axis through the origin joins the set, touching a free wall
    // whose normal is also the point where it touches; answers the tangency.
    Bond* roundOnAWall(V axis, V normal)
    {
        Geo* round = app.cylinder({0, 0, 0}, axis, 1);
        app.moveToSet(round, s);
        return app.bond(TESK_d_tangent, {round, app.plane(normal, normal)});
    }
};

TEST(SolverAutoConstrain, DesiredTranslationDrivesTheSetAlongItsDirection)
{
    Drive w;
    const double x[3] = {1, 0, 0};
    ASSERT_EQ(w.give(w.app.A().add_desired_translation(w.s->handle, x, 0)), 0);
    ASSERT_EQ(w.driving().size(), 1u);
    Bond* d = w.driving()[0];
    EXPECT_EQ(d->kind, TESK_d_distance);
    ASSERT_NE(w.moving(d), nullptr);
    EXPECT_NEAR(std::fabs(dot(w.moving(d)->d, {1, 0, 0})), 1, 1e-12);
    EXPECT_NEAR(w.app.measured(d), 0, 1e-12);
    // The library's own planes have no owner: owner lists leave them out.
    std::vector<void*> owners(size_t(w.app.U().list_g_nodes(0, nullptr, nullptr)));
    w.app.U().list_g_nodes(int(owners.size()), nullptr, owners.data());
    EXPECT_EQ(owners.size(), 3u);
    for (void* o : owners) EXPECT_NE(o, nullptr);
    d->value = 7;
    ASSERT_EQ(w.app.U().re_evaluate(false, 2), TESK_ok);
    const Change c = w.app.change(w.s);
    EXPECT_NEAR(c.m[3], 7, 1e-9);
    EXPECT_NEAR(c.m[7], 0, 1e-9);
    EXPECT_NEAR(c.m[11], 0, 1e-9);
    EXPECT_NEAR(c.m[0], 1, 1e-12);
}

// A round in the driven set touches a free wall at 45 degrees to the drive: least change alone
// would let the set drift across the drive to spare the wall; the set keeps to its line and the
// wall moves as far as the tangency needs.
TEST(SolverAutoConstrain, DesiredTranslationKeepsTheSetOnItsLine)
{
    Drive w;
    const double r = std::sqrt(0.5);
    Bond* touch = w.roundOnAWall({0, 0, 1}, {r, r, 0});
    const double x[3] = {1, 0, 0};
    ASSERT_EQ(w.give(w.app.A().add_desired_translation(w.s->handle, x, 0)), 0);
    ASSERT_EQ(w.driving().size(), 1u);
    w.driving()[0]->value = 2;
    ASSERT_EQ(w.app.U().re_evaluate(false, 2), TESK_ok);
    const Change c = w.app.change(w.s);
    const V axis = c.apply({0, 0, 0}), along = c.turn({0, 0, 1});
    EXPECT_NEAR(axis.x, 2, 1e-9);
    EXPECT_NEAR(axis.y, 0, 1e-9);
    EXPECT_NEAR(std::fabs(along.z), 1, 1e-12);
    EXPECT_EQ(w.app.satisfied(touch), 3);
    Geo* wall = touch->geos[1];
    EXPECT_NEAR(dot(w.app.change(wall).apply(wall->p), {r, r, 0}), 1 + 2 * r, 1e-9);
}

TEST(SolverAutoConstrain, DesiredPlanarTranslationHandsOverTwoDistancesInThePlane)
{
    Drive w;
    const double n[3] = {0, 0, 1};
    ASSERT_EQ(w.give(w.app.A().add_desired_planar_translate(w.s->handle, n, 0)), 0);
    const auto ds = w.driving();
    ASSERT_EQ(ds.size(), 2u);
    Geo* m0 = w.moving(ds[0]);
    Geo* m1 = w.moving(ds[1]);
    ASSERT_TRUE(m0 && m1);
    EXPECT_NEAR(dot(m0->d, m1->d), 0, 1e-12);
    EXPECT_NEAR(dot(m0->d, {0, 0, 1}), 0, 1e-12);
    EXPECT_NEAR(dot(m1->d, {0, 0, 1}), 0, 1e-12);
    ds[0]->value = 2;
    ds[1]->value = 3;
    ASSERT_EQ(w.app.U().re_evaluate(false, 2), TESK_ok);
    const Change c = w.app.change(w.s);
    const V moved{c.m[3], c.m[7], c.m[11]};
    EXPECT_NEAR(std::fabs(dot(moved, m0->d)), 2, 1e-9);
    EXPECT_NEAR(std::fabs(dot(moved, m1->d)), 3, 1e-9);
    EXPECT_NEAR(moved.z, 0, 1e-9);
}

// The planar drive likewise keeps the set in its plane where a wall at 45 degrees to the plane
// touches a round of the set.
TEST(SolverAutoConstrain, DesiredPlanarTranslationKeepsTheSetInItsPlane)
{
    Drive w;
    const double r = std::sqrt(0.5);
    Bond* touch = w.roundOnAWall({1, 0, 0}, {0, r, r});
    const double z[3] = {0, 0, 1};
    ASSERT_EQ(w.give(w.app.A().add_desired_planar_translate(w.s->handle, z, 0)), 0);
    const auto ds = w.driving();
    ASSERT_EQ(ds.size(), 2u);
    ds[0]->value = 2;
    ds[1]->value = 3;
    ASSERT_EQ(w.app.U().re_evaluate(false, 2), TESK_ok);
    const Change c = w.app.change(w.s);
    const V moved = c.apply({0, 0, 0});
    EXPECT_NEAR(moved.z, 0, 1e-9);
    EXPECT_NEAR(std::hypot(moved.x, moved.y), std::hypot(2.0, 3.0), 1e-9);
    EXPECT_NEAR(std::fabs(c.turn({1, 0, 0}).x), 1, 1e-12);
    EXPECT_EQ(w.app.satisfied(touch), 3);
}

TEST(SolverAutoConstrain, DesiredRotationTurnsTheSetAboutItsAxis)
{
    Drive w;
    const double p[3] = {5, 5, 0}, axis[3] = {0, 0, 1};
    ASSERT_EQ(w.give(w.app.A().add_desired_rotation(w.s->handle, p, axis, 0)), 0);
    const auto ds = w.driving();
    ASSERT_EQ(ds.size(), 1u);
    EXPECT_EQ(ds[0]->kind, TESK_d_angle);
    EXPECT_EQ(ds[0]->geos.size(), 3u);
    ASSERT_EQ(w.app.handedOver.size(), 2u);   // and the rigid coincidence of the axis
    EXPECT_EQ(w.app.handedOver[0]->kind, TESK_d_coincident);
    ds[0]->value = 0.3;
    ASSERT_EQ(w.app.U().re_evaluate(false, 2), TESK_ok);
    const Change c = w.app.change(w.s);
    const Change expected{0, FakeApp::rotation({5, 5, 0}, {0, 0, 1}, 0.3)};
    for (size_t i = 0; i < 12; ++i) EXPECT_NEAR(c.m[i], expected.m[i], 1e-9);
    const V onAxis = c.apply({5, 5, 7});
    EXPECT_NEAR(onAxis.x, 5, 1e-9);
    EXPECT_NEAR(onAxis.y, 5, 1e-9);
}

TEST(SolverAutoConstrain, AFixedSetTakesNoMotion)
{
    Drive w;
    w.app.fix(w.s);
    const double x[3] = {1, 0, 0};
    EXPECT_NE(w.give(w.app.A().add_desired_translation(w.s->handle, x, 0)), 0);
    EXPECT_TRUE(w.app.handedOver.empty());
}

// A member fixed before the motion is asked for does not refuse it: the driven set moves with
// the member held to it.
TEST(SolverAutoConstrain, ASetWithAFixedMemberTakesTheMotion)
{
    Drive w;
    w.app.fix(w.a);
    const double x[3] = {1, 0, 0};
    ASSERT_EQ(w.give(w.app.A().add_desired_translation(w.s->handle, x, 0)), 0);
    ASSERT_EQ(w.driving().size(), 1u);
    w.driving()[0]->value = 4;
    ASSERT_EQ(w.app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_NEAR(w.app.change(w.s).m[3], 4, 1e-9);
}

// A member fixed once the set is driven is held to the set, which moves; a set that nothing
// drives stays where a fixed member holds it.
TEST(SolverAutoConstrain, ADrivenSetMovesWithItsFixedMember)
{
    Drive w;
    Geo* other = w.app.set();
    Geo* held = w.app.plane({0, 9, 0}, {0, 1, 0});
    w.app.moveToSet(held, other);
    w.app.fix(held);
    const double x[3] = {1, 0, 0};
    ASSERT_EQ(w.give(w.app.A().add_desired_translation(w.s->handle, x, 0)), 0);
    ASSERT_EQ(w.driving().size(), 1u);
    w.app.fix(w.a);
    w.driving()[0]->value = 7;
    ASSERT_EQ(w.app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_NEAR(w.app.change(w.s).m[3], 7, 1e-9);
    const Change still = w.app.change(other);
    for (int i : {3, 7, 11}) EXPECT_NEAR(still.m[i], 0, 1e-12);
}

TEST(SolverAutoConstrain, RelationshipsHandedOverAsBonds)
{
    {   // coplanar: one dragged plane takes the other two along
        FakeApp app;
        Geo* p1 = app.plane({0, 0, 1}, {0, 0, 1});
        Geo* p2 = app.plane({5, 0, 1}, {0, 0, 1});
        Geo* p3 = app.plane({9, 0, 1}, {0, 0, -1});
        ASSERT_EQ(app.relate(TESK_rel_coplanar, {p1, p2, p3}), 0);
        EXPECT_EQ(app.handedOver.size(), 2u);
        ASSERT_EQ(app.drag(p1, FakeApp::translation({0, 0, 2}), TESK_drag_possible, TESK_drag_translation), 0);
        for (Geo* g : {p2, p3}) EXPECT_NEAR(app.change(g).apply(g->p).z, 3, 1e-9);
    }
    {   // coplaxis: two cylinders stay in one plane perpendicular to the third plane
        FakeApp app;
        Geo* c1 = app.cylinder({0, 0, 0}, {0, 0, 1}, 1);
        Geo* c2 = app.cylinder({10, 0, 0}, {0, 0, 1}, 1);
        Geo* floor = app.plane({0, 0, 0}, {0, 0, 1});
        app.fix(floor);
        ASSERT_EQ(app.relate(TESK_rel_coplaxis, {c1, c2, floor}), 0);
        EXPECT_EQ(app.handedOver.size(), 3u);
        EXPECT_EQ(app.handedOver[2]->kind, TESK_d_perpendicular);
        Geo* made = app.handedOver[2]->geos[1];
        EXPECT_EQ(made->name, "made");
        EXPECT_NEAR(std::fabs(dot(made->d, {0, 1, 0})), 1, 1e-12);   // through both axes
        ASSERT_EQ(app.drag(c1, FakeApp::translation({0, 3, 0}), TESK_drag_specific, TESK_drag_translation), 0);
        for (Bond* b : app.handedOver) EXPECT_EQ(app.satisfied(b), 3);
    }
    {   // similar: a radius change of one cylinder carries to the other
        FakeApp app;
        Geo* c1 = app.cylinder({0, 0, 0}, {0, 0, 1}, 2);
        Geo* c2 = app.cylinder({10, 0, 0}, {0, 0, 1}, 2);
        ASSERT_EQ(app.relate(TESK_rel_similar, {c1, c2}), 0);
        Bond* r = app.bond(TESK_d_radius, {c1}, 3);
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        EXPECT_NEAR(app.change(c2).v1, 1, 1e-9);
        EXPECT_EQ(app.satisfied(r), 3);
    }
    {   // an axis against a plane: a parallel one runs along the plane, a perpendicular one
        // crosses it, and the bonds read the plane by its normal
        FakeApp app;
        Geo* floor = app.plane({0, 0, 0}, {0, 0, 1});
        Geo* along = app.cylinder({0, 0, 5}, {1, 0, 0}, 1);
        Geo* across = app.cylinder({0, 9, 0}, {0, 0, 1}, 1);
        ASSERT_EQ(app.relate(TESK_rel_parallel, {along, floor}), 0);
        ASSERT_EQ(app.relate(TESK_rel_perpendicular, {floor, across}), 0);
        ASSERT_EQ(app.handedOver.size(), 2u);
        EXPECT_EQ(app.handedOver[0]->kind, TESK_d_perpendicular);
        EXPECT_EQ(app.handedOver[1]->kind, TESK_d_parallel);
        for (Bond* b : app.handedOver) EXPECT_EQ(app.satisfied(b), 3);
    }
    {   // three geometries in one dimension cannot be handed over
        FakeApp app;
        Geo* a = app.plane({0, 0, 1}, {0, 0, 1});
        Geo* b = app.plane({0, 0, -1}, {0, 0, 1});
        Geo* m = app.plane({0, 0, 0}, {0, 0, 1});
        EXPECT_NE(app.relate(TESK_rel_symmetric, {a, b, m}), 0);
        EXPECT_TRUE(app.handedOver.empty());
    }
}

} // namespace
