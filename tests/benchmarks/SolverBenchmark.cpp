// Median solve time of large models: a chain of 1,000 planes joined by distances (one
// component), 100 independent chains of 10 planes, and a large system of 2,000 independent small
// components beside a chain of 2,000 cylinders held to one radius. Each solve drives its
// dimensions to new values, as a value edit does, starting from the undone state. Then, at
// about 166, 1,000, 4,000 and 20,000 unknowns, the median of 20 full solves with statuses and
// of 20 drag steps of a free chain that follows its first plane; then the statuses of chains of
// cylinders with a redundant and a conflicting dimension.
#include "FakeApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace solvertest;

namespace {

struct Chains {
    std::vector<Geo*> planes;
    std::vector<Bond*> bonds;
};

Chains build(FakeApp& app, int groups, int perGroup)
{
    Chains c;
    for (int gi = 0; gi < groups; ++gi) {
        Geo* prev = app.plane({100.0 * gi, 0, 0}, {0, 0, 1});
        app.fix(prev);
        c.planes.push_back(prev);
        for (int i = 1; i < perGroup; ++i) {
            Geo* p = app.plane({100.0 * gi, 0, 10.0 * i}, {0, 0, 1});
            c.bonds.push_back(app.bond(TESK_d_distance, {prev, p}, 11));
            c.planes.push_back(p);
            prev = p;
        }
    }
    return c;
}

double medianSolve(FakeApp& app, const Chains& c, int runs, double expectedTop)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        app.U().undo_evaluation(0);
        const auto t0 = std::chrono::steady_clock::now();
        app.U().re_evaluate(false, 2);
        const auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double>(t1 - t0).count());
    }
    Geo* top = c.planes.back();
    const Change ch = app.change(top);
    const double z = ch.apply(top->p).z;
    if (std::fabs(z - expectedTop) > 1e-6) std::printf("  wrong answer: top plane at %.9f, expected %.9f\n", z, expectedTop);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

// A chain of planes with n unknowns (six per free plane): solves with the base fixed, then drag
// steps with the base free, the whole chain following it.
void scaled(int unknowns)
{
    const int planes = unknowns / 6 + 1;
    std::vector<double> solves, steps;
    {
        FakeApp app;
        const Chains c = build(app, 1, planes);
        const double t = medianSolve(app, c, 20, (planes - 1) * 11.0);
        solves.push_back(t);
    }
    // The free chain: spaced at its distances, so a drag step only carries it along.
    FakeApp app;
    Chains c;
    for (int i = 0; i < planes; ++i) {
        c.planes.push_back(app.plane({0, 0, 10.0 * i}, {0, 0, 1}));
        if (i) c.bonds.push_back(app.bond(TESK_d_distance, {c.planes[size_t(i) - 1], c.planes.back()}, 10));
    }
    int refused = 0;
    double worst = 0;
    for (int k = 1; k <= 21; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        const int r = app.drag(c.planes[0], FakeApp::translation({0, 0, 0.05 * k}), TESK_drag_possible);
        const double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (k > 1) steps.push_back(dt);   // the first step builds what the others reuse
        refused += r != TESK_drag_accepted;
        const double z = app.change(c.planes.back()).apply(c.planes.back()->p).z;
        worst = std::max(worst, std::fabs(z - (0.05 * k + (planes - 1) * 10.0)));
    }
    std::sort(steps.begin(), steps.end());
    std::printf("chain of %d planes, %d unknowns: median solve with statuses %.2f ms, median drag step %.2f ms%s\n", planes,
                6 * (planes - 1), 1e3 * solves[0], 1e3 * steps[steps.size() / 2],
                refused || worst > 1e-8 ? "  (wrong drag)" : "");
    std::fflush(stdout);
}

// A chain of n cylinders tangent to a fixed floor and parallel link by link, with a redundant
// tangency and two radii that conflict: every dependency among its rows is local, so the
// statuses (redundant, over-defined, the region) cost near linear time.
void cylinders(int n)
{
    FakeApp app;
    Geo* floor = app.plane({0, 0, 0}, {0, 0, 1});
    app.fix(floor);
    std::vector<Geo*> cyl;
    Bond* tangent = nullptr;
    for (int i = 0; i < n; ++i) {
        cyl.push_back(app.cylinder({0, 10.0 * i, 1}, {1, 0, 0}, 1));
        Bond* b = app.bond(TESK_d_tangent, {floor, cyl.back()});
        if (i == 1) tangent = b;
        if (i) app.bond(TESK_d_parallel, {cyl[size_t(i) - 1], cyl.back()});
    }
    app.fix(cyl[0]);
    Bond* twin = app.bond(TESK_d_tangent, tangent->geos);
    Bond* r3 = app.bond(TESK_d_radius, {cyl[size_t(n) - 2]}, 3);
    app.bond(TESK_d_radius, {cyl[size_t(n) - 2]}, 4);
    std::vector<double> times;
    for (int r = 0; r < 20; ++r) {
        app.U().undo_evaluation(0);
        const auto t0 = std::chrono::steady_clock::now();
        app.U().re_evaluate(false, 2);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    const bool right = app.status(twin) == TESK_d_status_redundant && app.status(r3) == TESK_d_status_over_defined;
    std::printf("chain of %d cylinders, a redundant and a conflicting dimension: median solve with statuses %.2f ms%s\n", n,
                1e3 * times[times.size() / 2], right ? "" : "  (wrong statuses)");
    std::fflush(stdout);
}

int main(int argc, char** argv)
{
    if (argc > 1) {   // one scaled chain only, for profiling
        scaled(std::atoi(argv[1]));
        return 0;
    }
    for (int n : {166, 1000, 4000, 20000}) scaled(n);
    for (int n : {170, 1000, 4000}) cylinders(n);
    {
        FakeApp app;
        const Chains c = build(app, 1, 1000);
        const double t = medianSolve(app, c, 5, 999 * 11.0);
        std::printf("chain of 1000 planes, 999 distances: median solve %.3f s (statuses: top plane %d, bond %d)\n", t,
                    app.status(c.planes.back()), app.status(c.bonds.back()));
    }
    {
        FakeApp app;
        const Chains c = build(app, 1, 166);   // 990 unknowns: the largest dense component
        const double t = medianSolve(app, c, 5, 165 * 11.0);
        std::printf("chain of 166 planes (largest dense component): median solve %.3f s\n", t);
    }
    {
        FakeApp app;
        const Chains c = build(app, 100, 10);
        const double t = medianSolve(app, c, 5, 9 * 11.0);
        std::printf("100 independent groups of 10 planes: median solve %.3f s (statuses: top plane %d, bond %d)\n", t,
                    app.status(c.planes.back()), app.status(c.bonds.back()));
    }
    {
        // 2,000 points each at a distance from its own fixed plane (2,000 components), and 2,000
        // cylinders whose radii are held equal link by link, the first driven to 5.
        FakeApp app;
        std::vector<Geo*> points, cylinders;
        for (int i = 0; i < 2000; ++i) {
            Geo* floor = app.plane({30.0 * (i % 50), 30.0 * (i / 50), 0}, {0, 0, 1});
            app.fix(floor);
            points.push_back(app.point({30.0 * (i % 50), 30.0 * (i / 50), 2}));
            app.bond(TESK_d_distance, {floor, points.back()}, 3);
        }
        for (int i = 0; i < 2000; ++i) {
            cylinders.push_back(app.cylinder({10.0 * i, -100, 0}, {0, 0, 1}, 1 + 0.001 * i));
            if (i) app.bond(TESK_d_equal_radius, {cylinders[size_t(i) - 1], cylinders.back()});
        }
        app.bond(TESK_d_radius, {cylinders[0]}, 5);
        std::vector<double> times;
        for (int r = 0; r < 5; ++r) {
            app.U().undo_evaluation(0);
            const auto t0 = std::chrono::steady_clock::now();
            app.U().re_evaluate(false, 2);
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        std::sort(times.begin(), times.end());
        const double z = app.change(points.back()).apply(points.back()->p).z;
        const double v1 = app.change(cylinders.back()).v1;
        if (std::fabs(z - 3) > 1e-9 || std::fabs(v1 - (5 - (1 + 0.001 * 1999))) > 1e-9)
            std::printf("  wrong answer: point at %.9f, last radius change %.9f\n", z, v1);
        std::printf("2000 components and a 2000-link equal-radius chain: median solve %.3f s\n", times[times.size() / 2]);
    }
    return 0;
}
