// Curved geometry: dimensions act at a foot parameter that moves with the solution, help points
// choose the branch of a tangency, spline curves change shape, swept and parametric surfaces are
// evaluated through the application's callbacks, and parameter nodes pin or tie the feet.
#include "FakeApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace solvertest;

namespace {

V add(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V scale(double s, V a) { return {s * a.x, s * a.y, s * a.z}; }
double dist(V a, V b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }
void expectNear(const V& a, const V& b, double tol = 1e-8)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
V moved(FakeApp& app, Geo* g) { return app.change(g).apply(g->p); }
V helpPoint(FakeApp& app, Geo* g, Bond* b)
{
    double p[3] = {0, 0, 0};
    EXPECT_EQ(app.U().help_point(g->handle, b->d, p), 0);
    return {p[0], p[1], p[2]};
}
V ellipseAt(V c, double a, double b, double t) { return {c.x + a * std::cos(t), c.y + b * std::sin(t), c.z}; }

TEST(SolverCurved, PointOnAnEllipseDraggedStaysOnItNearestTheTarget)
{
    FakeApp app;
    Geo* e = app.ellipse({1, 1, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2);
    app.fix(e);
    Geo* p = app.point({5, 1, 0});
    Bond* on = app.bond(TESK_d_coincident, {p, e});
    // Towards (1, 6): the nearest point of the ellipse is the end of its minor axis.
    ASSERT_EQ(app.drag(p, FakeApp::translation({-4, 5, 0}), TESK_drag_possible), TESK_drag_accepted);
    expectNear(moved(app, p), {1, 3, 0});
    EXPECT_NEAR(app.U().help_parameter(e->handle, on->d), M_PI / 2, 1e-8);
    expectNear(helpPoint(app, e, on), {1, 3, 0});
    EXPECT_EQ(app.satisfied(on), 3);
    // A specific drag off the ellipse is refused; one along it is honoured at its parameter.
    EXPECT_NE(app.drag(p, FakeApp::translation({1, 1, 0}), TESK_drag_specific), TESK_drag_accepted);
    const V target = ellipseAt({1, 1, 0}, 4, 2, 2.5);
    ASSERT_EQ(app.drag(p, FakeApp::translation(add(target, {-5, -1, 0})), TESK_drag_specific), TESK_drag_accepted);
    EXPECT_NEAR(app.U().help_parameter(e->handle, on->d), 2.5, 1e-8);

    // Distance from a fixed point to a free ellipse, with its help parameter: the ellipse moves
    // so that its point nearest the fixed point is the distance away.
    FakeApp app2;
    Geo* e2 = app2.ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2);
    Geo* q = app2.point({0, 5, 0});
    app2.fix(q);
    Bond* d = app2.bond(TESK_d_distance, {q, e2}, 1);
    d->nHelpParams[1] = 1;
    d->helpParams[1][0] = 1.5;
    ASSERT_EQ(app2.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_EQ(app2.satisfied(d), 3);
    EXPECT_NEAR(dist(helpPoint(app2, e2, d), {0, 5, 0}), 1, 1e-8);
    EXPECT_NEAR(app2.U().help_parameter(e2->handle, d->d), M_PI / 2, 1e-6);
    EXPECT_NEAR(moved(app2, e2).y, 2, 1e-8);
}

TEST(SolverCurved, EllipseShapeAndConstructionGeometryFollow)
{
    // The major radius driven with a point held at the end of the minor axis: the ellipse grows
    // in place, and answers the increments of its radii (major first).
    FakeApp app;
    Geo* e = app.ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2);
    Geo* q = app.point({0, 2, 0});
    app.fix(q);
    Bond* on = app.bond(TESK_d_coincident, {q, e});
    Bond* major = app.bond(TESK_d_major_radius, {e}, 6);
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    for (Bond* b : {on, major}) EXPECT_EQ(app.satisfied(b), 3);
    const Change ch = app.change(e);
    EXPECT_NEAR(ch.v1, 2, 1e-9);
    EXPECT_NEAR(ch.v2, 0, 1e-9);
    expectNear(ch.apply(e->p), {0, 0, 0});

    // Its centre point and plane, made as construction geometry and tied to it, follow a drag.
    FakeApp app1;
    Geo* e1 = app1.ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2);
    Geo* centre = app1.point({0, 0, 0});
    Geo* plane = app1.plane({0, 0, 0}, {0, 0, 1});
    Bond* atCentre = app1.bond(TESK_d_concentric, {centre, e1});
    Bond* inPlane = app1.bond(TESK_d_coincident, {plane, e1});
    ASSERT_EQ(app1.drag(e1, FakeApp::rotation({4, 0, 0}, {0, 1, 0}, 0.5), TESK_drag_specific), TESK_drag_accepted);
    for (Bond* b : {atCentre, inPlane}) EXPECT_EQ(app1.satisfied(b), 3);
    expectNear(moved(app1, centre), app1.change(e1).apply(e1->p));

    // A torus's spine circle keeps to it as the torus moves and its major radius changes.
    FakeApp app2;
    Geo* t = app2.torus({0, 0, 0}, {0, 0, 1}, 5, 1);
    Geo* spine = app2.circle({0, 0, 0}, {0, 0, 1}, 5);
    Bond* onSpine = app2.bond(TESK_d_coincident_with_spine, {spine, t});
    app2.bond(TESK_d_major_radius, {t}, 7);
    ASSERT_EQ(app2.drag(t, FakeApp::translation({1, 2, 3}), TESK_drag_possible), TESK_drag_accepted);
    EXPECT_EQ(app2.satisfied(onSpine), 3);
    expectNear(moved(app2, spine), {1, 2, 3});
    EXPECT_NEAR(app2.change(spine).v1, 2, 1e-9);
}

// The change code holds a bit for each part of the change: the move, the radius (major radius),
// the minor radius and a cone's half angle, each with its value.
struct ChangeCodeRow {
    const char* what;
    std::function<Geo*(FakeApp&)> make;
    std::vector<std::pair<int, double>> dimensions;   // kind and value, on the geometry alone
    bool dragged;                                     // moved by (1, 2, 3); else solved in place
    int code;
    double v1, v2;
};

TEST(SolverCurved, ChangeCodeHasABitForEachPartOfTheChange)
{
    const auto cylinder = [](FakeApp& a) { return a.cylinder({0, 0, 0}, {0, 0, 1}, 3); };
    const auto torus = [](FakeApp& a) { return a.torus({0, 0, 0}, {0, 0, 1}, 5, 1); };
    const auto cone = [](FakeApp& a) { return a.cone({0, 0, 0}, {0, 0, 1}, 2, 0.5); };
    const ChangeCodeRow rows[] = {
        {"point moved", [](FakeApp& a) { return a.point({1, 1, 1}); }, {}, true, TESK_changed, 0, 0},
        {"cylinder radius in place", cylinder, {{TESK_d_radius, 4}}, false, TESK_radius_changed, 1, 0},
        {"cylinder moved with its radius", cylinder, {{TESK_d_radius, 4}}, true,
         TESK_changed | TESK_radius_changed, 1, 0},
        {"sphere radius in place", [](FakeApp& a) { return a.sphere({0, 0, 0}, 2); },
         {{TESK_d_radius, 1.5}}, false, TESK_radius_changed, -0.5, 0},
        {"torus minor radius in place", torus, {{TESK_d_minor_radius, 2}}, false,
         TESK_minor_radius_changed, 0, 1},
        {"torus both radii", torus, {{TESK_d_major_radius, 6}, {TESK_d_minor_radius, 2}}, false,
         TESK_radius_changed | TESK_minor_radius_changed, 1, 1},
        {"cone half angle in place", cone, {{TESK_d_half_angle, 0.6}}, false, TESK_half_angle_changed,
         0.1, 0},
        {"cone moved, half angle kept", cone, {{TESK_d_half_angle, 0.5}}, true, TESK_changed, 0, 0},
    };
    for (const ChangeCodeRow& row : rows) {
        SCOPED_TRACE(row.what);
        FakeApp app;
        Geo* g = row.make(app);
        for (const auto& [kind, value] : row.dimensions) app.bond(kind, {g}, value);
        if (row.dragged)
            ASSERT_EQ(app.drag(g, FakeApp::translation({1, 2, 3}), TESK_drag_possible), TESK_drag_accepted);
        else
            ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        const Change ch = app.change(g);
        EXPECT_EQ(ch.code, row.code);
        EXPECT_NEAR(ch.v1, row.v1, 1e-9);
        EXPECT_NEAR(ch.v2, row.v2, 1e-9);
        if (row.dragged) expectNear(ch.apply(g->p), add(g->p, {1, 2, 3}));
        app.U().undo_evaluation(0);
        EXPECT_EQ(app.change(g).code, 0);
    }
}

struct TangentRow {
    const char* what;
    char pair;            // 'l' line-circle, 'c' circle-circle, 'p' plane-cylinder, 'y' cylinder-cylinder
    bool help;
    V helpPoint;          // on the free circle or cylinder
    V centre;             // where its centre ends
    V contact;            // where the help point ends
};

TEST(SolverCurved, TangencyBranchChosenByTheHelpPoint)
{
    // Fixed: a line or plane through the origin along x (normal y), or a circle or cylinder of
    // radius 5 about the z axis. Free: a circle or cylinder of radius 2 at (0, 5) or (12, 0).
    const std::vector<TangentRow> rows = {
        {"line, circle above: contact below its centre", 'l', true, {0, 3, 0}, {0, 2, 0}, {0, 0, 0}},
        {"line, contact above its centre: the circle crosses", 'l', true, {0, 7, 0}, {0, -2, 0}, {0, 0, 0}},
        {"line, no help point: the side it starts on", 'l', false, {}, {0, 2, 0}, {}},
        {"circles, contact between the centres: outside", 'c', true, {10, 0, 0}, {7, 0, 0}, {5, 0, 0}},
        {"circles, contact beyond: inside", 'c', true, {14, 0, 0}, {3, 0, 0}, {5, 0, 0}},
        {"circles, no help point: outside as they start", 'c', false, {}, {7, 0, 0}, {}},
        {"plane, cylinder above", 'p', true, {0, 3, 4}, {0, 2, 0}, {0, 0, 4}},
        {"plane, cylinder crossing", 'p', true, {0, 7, 4}, {0, -2, 0}, {0, 0, 4}},
        {"cylinders, contact between the axes: outside", 'y', true, {10, 0, 3}, {7, 0, 0}, {5, 0, 3}},
        {"cylinders, contact beyond: inside", 'y', true, {14, 0, -1}, {3, 0, 0}, {5, 0, -1}},
    };
    for (const TangentRow& row : rows) {
        SCOPED_TRACE(row.what);
        FakeApp app;
        const bool high = row.pair == 'l' || row.pair == 'p';   // the free one starts at (0, 5)
        Geo* fixedGeo = row.pair == 'l' ? app.line({-3, 0, 0}, {1, 0, 0})
                      : row.pair == 'p' ? app.plane({-3, 0, 0}, {0, 1, 0})
                      : row.pair == 'c' ? app.circle({0, 0, 0}, {0, 0, 1}, 5) : app.cylinder({0, 0, 0}, {0, 0, 1}, 5);
        app.fix(fixedGeo);
        const V start = high ? V{0, 5, 0} : V{12, 0, 0};
        Geo* c = row.pair == 'l' || row.pair == 'c' ? app.circle(start, {0, 0, 1}, 2) : app.cylinder(start, {0, 0, 1}, 2);
        Bond* t = app.bond(TESK_d_tangent, {fixedGeo, c});
        t->hasHelpPoint[1] = row.help;
        t->helpPoint[1] = row.helpPoint;
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        EXPECT_EQ(app.satisfied(t), 3);
        expectNear(moved(app, c), row.centre);
        EXPECT_NEAR(app.change(c).v1, 0, 1e-9);   // it moves; it does not grow
        if (row.help) expectNear(helpPoint(app, c, t), row.contact);
    }
}

struct CurvedTangentRow {
    const char* what;
    V help;               // on the ellipse
    double lineY;         // where the free line ends
};

TEST(SolverCurved, TangencyOnAnEllipseAtTheBranchTheHelpPointChooses)
{
    // A fixed ellipse and a free line across it, kept parallel to its major axis: the line moves
    // to touch the side the help point is on; a free ellipse kept turned as it is touches a fixed
    // plane likewise.
    const std::vector<CurvedTangentRow> rows = {
        {"top", {0.3, 1.9, 0}, 2}, {"bottom", {-0.2, -1.9, 0}, -2},
    };
    for (const CurvedTangentRow& row : rows) {
        SCOPED_TRACE(row.what);
        FakeApp app;
        Geo* e = app.ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2);
        app.fix(e);
        Geo* line = app.line({-3, 0.5, 0}, {1, 0, 0});
        Geo* axis = app.line({0, 0, 0}, {1, 0, 0});
        app.fix(axis);
        app.bond(TESK_d_parallel, {axis, line});   // it may only slide, so the branch alone decides
        Bond* t = app.bond(TESK_d_tangent, {line, e});
        t->hasHelpPoint[1] = true;
        t->helpPoint[1] = row.help;
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        EXPECT_EQ(app.satisfied(t), 3);
        expectNear(moved(app, line), {-3, row.lineY, 0});
        expectNear(app.change(line).turn({1, 0, 0}), {1, 0, 0});
        expectNear(helpPoint(app, e, t), {0, row.lineY, 0});

        FakeApp app2;
        Geo* floor = app2.plane({0, 0, 0}, {0, 1, 0});
        app2.fix(floor);
        Geo* e2 = app2.ellipse({0, 0.5, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2);
        app2.bond(TESK_d_lock_direction, {e2});
        Bond* t2 = app2.bond(TESK_d_tangent, {floor, e2});
        t2->hasHelpPoint[1] = true;
        t2->helpPoint[1] = add(row.help, {0, 0.5, 0});
        ASSERT_EQ(app2.U().re_evaluate(false, 2), TESK_ok);
        EXPECT_EQ(app2.satisfied(t2), 3);
        expectNear(moved(app2, e2), {0, -row.lineY, 0});
    }
}

// A cubic segment (one span) evaluated by de Casteljau, to check what the solver answers.
V bezier(const std::vector<double>& cp, double u)
{
    std::vector<V> p;
    for (size_t i = 0; i + 2 < cp.size(); i += 3) p.push_back({cp[i], cp[i + 1], cp[i + 2]});
    for (size_t n = p.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i) p[i] = add(scale(1 - u, p[i]), scale(u, p[i + 1]));
    return p[0];
}

TEST(SolverCurved, SplineCurveChangesShapeToPassThroughAPoint)
{
    FakeApp app;
    const std::vector<V> points = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
    int status = -1;
    Geo* s = app.spline(3, {0, 0, 0, 0, 1, 1, 1, 1}, points, &status);
    ASSERT_NE(s->handle, nullptr);
    EXPECT_EQ(status, TESK_bs_ok);
    Geo* p = app.point({1.5, 1.5, 0});
    app.fix(p);
    Bond* on = app.bond(TESK_d_coincident, {p, s});
    on->nHelpParams[1] = 1;
    on->helpParams[1][0] = 0.5;
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_EQ(app.satisfied(on), 3);
    EXPECT_EQ(app.change(s).code, TESK_shape_changed);

    // First pass: sizes and flags only.
    TESK_bcurve_record rec;
    ASSERT_EQ(app.U().enquire_spline(s->handle, &rec), TESK_bs_ok);
    EXPECT_EQ(rec.degree, 3);
    EXPECT_EQ(rec.n_control_points, 4);
    EXPECT_EQ(rec.n_knots, 8);
    EXPECT_EQ(rec.rigidity, TESK_bs_free_form);
    // Too little room: nothing written.
    std::vector<double> knots(8, -1), cp(3 * 4, -1);
    rec.knots = knots.data(); rec.knot_capacity = 7;
    rec.control_points = cp.data(); rec.control_point_capacity = 4;
    EXPECT_EQ(app.U().enquire_spline(s->handle, &rec), TESK_bs_failed);
    EXPECT_EQ(knots[0], -1);
    // Second pass: the new shape, through the point at the solved parameter, changed as little
    // as it can: the end points barely move.
    rec.knot_capacity = 8;
    ASSERT_EQ(app.U().enquire_spline(s->handle, &rec), TESK_bs_ok);
    EXPECT_EQ(knots[7], 1);
    const double u = app.U().help_parameter(s->handle, on->d);
    expectNear(bezier(cp, u), {1.5, 1.5, 0});
    EXPECT_GT(cp[4], 1.5);   // the inner control points rise
    EXPECT_LT(dist({cp[0], cp[1], cp[2]}, points[0]), dist({cp[3], cp[4], cp[5]}, points[1]));
    // Undone: the original shape, unchanged.
    app.U().undo_evaluation(0);
    EXPECT_EQ(app.change(s).code, 0);
    ASSERT_EQ(app.U().enquire_spline(s->handle, &rec), TESK_bs_ok);
    EXPECT_EQ(cp[4], 1);
    EXPECT_EQ(rec.rigidity, 0);

    // A long curve: only the control points of the span where the point acts move.
    std::vector<V> many;
    std::vector<double> knots12 = {0, 0, 0, 0};
    for (int i = 0; i < 12; ++i) many.push_back({double(i), 0, 0});
    for (int i = 1; i <= 8; ++i) knots12.push_back(i);
    for (int i = 0; i < 4; ++i) knots12.push_back(9);
    Geo* longCurve = app.spline(3, knots12, many);
    ASSERT_NE(longCurve->handle, nullptr);
    Geo* q = app.point({4.5, 1, 0});
    app.fix(q);
    Bond* onLong = app.bond(TESK_d_coincident, {q, longCurve});
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_EQ(app.satisfied(onLong), 3);
    expectNear(helpPoint(app, longCurve, onLong), {4.5, 1, 0});
    std::vector<double> cp12(3 * 12);
    TESK_bcurve_record rec12;
    rec12.knots = knots.data();   // room for the sizes only: a short knot array is refused
    rec12.knot_capacity = 8;
    EXPECT_EQ(app.U().enquire_spline(longCurve->handle, &rec12), TESK_bs_failed);
    rec12.knots = nullptr;
    rec12.control_points = cp12.data();
    rec12.control_point_capacity = 12;
    ASSERT_EQ(app.U().enquire_spline(longCurve->handle, &rec12), TESK_bs_ok);
    int movedPoints = 0;
    for (int i = 0; i < 12; ++i) movedPoints += dist({cp12[size_t(3 * i)], cp12[size_t(3 * i + 1)], cp12[size_t(3 * i + 2)]}, many[size_t(i)]) > 1e-12;
    EXPECT_GE(movedPoints, 1);
    EXPECT_LE(movedPoints, 4);

    // Malformed records are refused with their status.
    struct Bad { const char* what; std::vector<double> knots; std::vector<double> weights; double x0; };
    const double nan = std::nan("");
    const std::vector<Bad> bad = {
        {"knots short of points + degree + 1", {0, 0, 0, 1, 1, 1, 1}, {}, 0},
        {"knots decreasing", {0, 0, 0, 0, 1, 0.5, 1, 1}, {}, 0},
        {"no span of length", {1, 1, 1, 1, 1, 1, 1, 1}, {}, 0},
        {"a weight of zero", {0, 0, 0, 0, 1, 1, 1, 1}, {1, 0, 1, 1}, 0},
        {"a control point not a number", {0, 0, 0, 0, 1, 1, 1, 1}, {}, nan},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        std::vector<double> cps = {b.x0, 0, 0, 1, 1, 0, 2, 1, 0, 3, 0, 0};
        std::vector<double> w = b.weights;
        TESK_bcurve_record r;
        r.degree = 3;
        r.n_control_points = 4;
        r.n_knots = int(b.knots.size());
        std::vector<double> k = b.knots;
        r.knots = k.data();
        r.control_points = cps.data();
        r.rational = w.empty() ? 0 : 1;
        r.weights = w.empty() ? nullptr : w.data();
        int st = -1;
        TESK_g made = app.U().add_spline_g(nullptr, &r, &st);
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(st, TESK_bs_failed);
    }
}

struct SurfaceRow {
    const char* what;
    char kind;     // 'p' parametric, 's' swept, 'b' spline surface
    V target;      // where the point on it is dragged
    V expected;    // the nearest point of the surface
};

TEST(SolverCurved, PointOnSurfacesTheApplicationEvaluates)
{
    // A sphere of radius 3 about (1, 0, 0) as a function of (u, v); a cylinder of radius 2 about
    // the z axis as a circle swept along z.
    const auto sphere = [](double u, double v, V o[6]) {
        const double cu = std::cos(u), su = std::sin(u), cv = std::cos(v), sv = std::sin(v), r = 3;
        o[0] = {1 + r * cu * cv, r * su * cv, r * sv};
        o[1] = {-r * su * cv, r * cu * cv, 0};
        o[2] = {-r * cu * sv, -r * su * sv, r * cv};
        o[3] = {-r * cu * cv, -r * su * cv, 0};
        o[4] = {r * su * sv, -r * cu * sv, 0};
        o[5] = {-r * cu * cv, -r * su * cv, -r * sv};
    };
    const auto circle = [](double t, V o[3]) {
        o[0] = {2 * std::cos(t), 2 * std::sin(t), 0};
        o[1] = {-2 * std::sin(t), 2 * std::cos(t), 0};
        o[2] = {-2 * std::cos(t), -2 * std::sin(t), 0};
    };
    const std::vector<SurfaceRow> rows = {
        {"sphere", 'p', {1, 2.4, 3.2}, {1, 1.8, 2.4}},
        {"sphere, from far off", 'p', {1, 6, 8}, {1, 1.8, 2.4}},
        {"swept circle", 's', {0, 3, 5}, {0, 2, 5}},
        {"swept circle, from far off", 's', {0, 6, 5}, {0, 2, 5}},
        {"spline arch: (4u, v, 8u(1 - u))", 'b', {2, 3, 3}, {2, 3, 2}},
    };
    for (const SurfaceRow& row : rows) {
        SCOPED_TRACE(row.what);
        FakeApp app;
        const double low[2] = {0, -M_PI / 2}, high[2] = {2 * M_PI, M_PI / 2};
        const bool periodic[2] = {true, false};
        Geo* s = row.kind == 's' ? app.swept(circle, {0, 0, 1}, 0, 2 * M_PI, true)
               : row.kind == 'p' ? app.parametric(sphere, low, high, periodic)
                                 : app.splineSurface(2, 1, {0, 0, 0, 1, 1, 1}, {0, 0, 1, 1}, 3, 2,
                                                     {{0, 0, 0}, {0, 4, 0}, {2, 0, 4}, {2, 4, 4}, {4, 0, 0}, {4, 4, 0}});
        ASSERT_NE(s, nullptr);
        app.fix(s);
        Geo* p = app.point(row.kind == 's' ? V{2, 0, 0} : row.kind == 'p' ? V{4, 0, 0} : V{1, 1, 1.5});
        Bond* on = app.bond(TESK_d_coincident, {p, s});
        ASSERT_EQ(app.drag(p, FakeApp::translation(add(row.target, scale(-1, p->p))), TESK_drag_possible), TESK_drag_accepted);
        expectNear(moved(app, p), row.expected, 1e-7);
        expectNear(helpPoint(app, s, on), row.expected, 1e-7);
        EXPECT_EQ(app.satisfied(on), 3);
    }

    {   // A surface the application cannot evaluate: its dimensions are refused, nothing breaks.
        FakeApp app;
        const double low[2] = {0, 0}, high[2] = {1, 1};
        const bool periodic[2] = {false, false};
        Geo* s = app.parametric([](double, double, V o[6]) { for (int k = 0; k < 6; ++k) o[k] = {std::nan(""), 0, 0}; },
                                low, high, periodic);
        Geo* p = app.point({0, 0, 0});
        Bond* on = app.bond(TESK_d_coincident, {p, s});
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        EXPECT_EQ(app.status(on), TESK_d_status_not_supported);
        EXPECT_EQ(app.satisfied(on), TESK_satisfied_unknown);
        EXPECT_EQ(app.change(p).code, 0);
    }

    // The surface itself moves: a free sphere with a fixed point on it, dragged along z, keeps
    // the point on it and takes the rest of the drag.
    FakeApp app;
    const double low[2] = {0, -M_PI / 2}, high[2] = {2 * M_PI, M_PI / 2};
    const bool periodic[2] = {true, false};
    Geo* s = app.parametric(sphere, low, high, periodic);
    Geo* p = app.point({4, 0, 0});
    app.fix(p);
    Bond* on = app.bond(TESK_d_coincident, {p, s});
    ASSERT_EQ(app.drag(s, FakeApp::translation({0, 0, 1}), TESK_drag_possible), TESK_drag_accepted);
    EXPECT_EQ(app.satisfied(on), 3);
    EXPECT_NEAR(dist(app.change(s).apply({1, 0, 0}), {4, 0, 0}), 3, 1e-8);
    EXPECT_GT(app.change(s).apply({1, 0, 0}).z, 0.5);
}

TEST(SolverCurved, ParameterNodesPinAndTieFeet)
{
    // Two fixed ellipses about one centre; a free point on each, their parameters held equal.
    FakeApp app;
    Geo* e1 = app.ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4, 2);
    Geo* e2 = app.ellipse({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 8, 4);
    app.fix(e1);
    app.fix(e2);
    Geo* a = app.point(ellipseAt({0, 0, 0}, 4, 2, 0.2));
    Geo* b = app.point(ellipseAt({0, 0, 0}, 8, 4, 1.0));
    Bond* onA = app.bond(TESK_d_coincident, {a, e1});
    Bond* onB = app.bond(TESK_d_coincident, {b, e2});
    TESK_p pa = app.parameterNode(e1, onA);
    TESK_p pb = app.parameterNode(e2, onB);
    ASSERT_NE(pa, nullptr);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(app.parameterNode(e2, onA), nullptr);   // not a geometry of that bond
    Bond* equalBond = app.bond(TESK_d_equal_parameter, {});
    TESK_d equal = equalBond->d = app.U().add_d(equalBond, pa, pb);
    ASSERT_NE(equal, nullptr);
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    const double ta = app.U().help_parameter(e1->handle, onA->d), tb = app.U().help_parameter(e2->handle, onB->d);
    EXPECT_NEAR(ta, tb, 1e-9);
    EXPECT_GT(ta, 0.2);
    EXPECT_LT(ta, 1.0);
    expectNear(moved(app, a), ellipseAt({0, 0, 0}, 4, 2, ta));
    expectNear(moved(app, b), ellipseAt({0, 0, 0}, 8, 4, ta));
    EXPECT_EQ(app.U().status(equal), TESK_d_status_well_defined);
    EXPECT_EQ(app.U().status(pb), TESK_g_status_under_defined);   // both may still slide, together

    // Pinned: the first point's parameter stays, the second follows it all the way.
    app.U().undo_evaluation(0);
    app.U().fix(pa);
    EXPECT_EQ(app.U().status(pa), TESK_g_status_fixed);
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_NEAR(app.U().help_parameter(e2->handle, onB->d), 0.2, 1e-9);
    EXPECT_EQ(app.U().status(pb), TESK_g_status_well_defined);    // tied to a pinned one
    EXPECT_EQ(app.U().freedom_excitation_status(pb), TESK_excitation_locked);
    expectNear(moved(app, a), a->p);
    expectNear(moved(app, b), ellipseAt({0, 0, 0}, 8, 4, 0.2));
    // A pinned point cannot be dragged along its ellipse.
    ASSERT_EQ(app.drag(a, FakeApp::translation({0, 1, 0}), TESK_drag_possible), TESK_drag_accepted);
    expectNear(moved(app, a), a->p);
}

} // namespace
