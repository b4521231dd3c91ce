// Median time of relationship finding among all faces of a set of kernel bodies, every kind
// switched on (similar shapes must be parallel), at 1,000 and 10,000 faces; the search of every
// pair beside it at 1,000. The faces are instances of a hole grid, a bolt circle flange and a row
// of bosses, three instances to a group placed by one turn (so groups share coplanar faces, axes
// and parallel directions) and every group turned its own way. Last, one block of 998 faces (a
// grid of 31 by 32 holes) with itself: there the answers themselves grow with the square of the
// holes (every two holes are parallel, similar and in one plane across the top), and so does
// any search that reports them.
#include "FakeApp.h"

#include <fixtures/Fixtures.h>
#include <tesk/tesk_testing.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <vector>

using namespace solvertest;
namespace fx = zem::fixtures;

namespace {

struct Faces {
    std::deque<std::array<double, 16>> xf;
    std::vector<TESK_entity_pointer> all;
    TESK_entity_pointer symmetry{}, reference{};
};

void build(Faces& f, size_t count)
{
    const std::vector<LX_TAG_t> bodies = {fx::BlockWithHoleGrid(4, 5), fx::BoltCircleFlange(12), fx::BlockWithBossRow(8)};
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u(-1, 1);
    for (size_t group = 0; f.all.size() < count; ++group) {
        const V axis{u(random), u(random), u(random)};
        const double angle = 3 * u(random);
        for (int i = 0; i < 3 && f.all.size() < count; ++i) {
            std::array<double, 16> m = FakeApp::rotation({0, 0, 0}, axis, angle);
            const V t{300.0 * double(group % 40), 300.0 * double(group / 40), 100.0 * i};
            m[3] += t.x, m[7] += t.y, m[11] += t.z;
            f.xf.push_back(m);
            for (LX_TAG_t face : fx::Faces(bodies[group % bodies.size()])) {
                if (f.all.size() == count) break;
                f.all.push_back({face, &f.xf.back()});
            }
        }
    }
    const auto planeOf = [](LX_TAG_t body) { return TESK_entity_pointer{fx::FaceOfClass(body, LX_CLASS_plane), nullptr}; };
    f.symmetry = planeOf(fx::Block(10, 20, 30, fx::Vec(-10, 0, 0)));
    f.reference = planeOf(fx::Block());
}

struct Timing {
    double median = 0;
    size_t found = 0;
};

Timing time(FakeApp& app, const Faces& f, bool allPairs, int runs)
{
    TESK_testing::set_all_pairs_relationship_search(app.A(), allPairs);
    TESK_find_options o;
    o.similar_match_axes = 1;
    o.symmetry_planes = &f.symmetry;
    o.n_symmetry_planes = 1;
    o.coplaxis_references = &f.reference;
    o.n_coplaxis_references = 1;
    std::vector<double> times;
    Timing t;
    for (int r = 0; r < runs; ++r) {
        app.found.clear();
        int a = 0, b = 0, c = 0;
        const auto t0 = std::chrono::steady_clock::now();
        app.A().find_relationships(1e-8, 1e-11, &o, f.all.data(), int(f.all.size()), f.all.data(), int(f.all.size()), nullptr,
                                   0, &a, &b, &c);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        t.found = app.found.size();
    }
    std::sort(times.begin(), times.end());
    t.median = times[times.size() / 2];
    return t;
}

} // namespace

int main()
{
    fx::KernelSession session;
    TESK_frustum_functions general{};
    general.pos0_load_library = ZEM::StaticData::LoadLibrarySymbol;
    register_frustum_functions(&general);
    double first = 0;
    for (size_t count : {size_t(1000), size_t(10000)}) {
        Faces f;
        build(f, count);
        FakeApp app;
        for (int k = 0; k < 9; ++k)
            for (int g1 = 0; g1 < 13; ++g1)
                for (int g2 = 0; g2 < 13; ++g2) app.A().set_fr_option(k, g1, g2, 1);
        if (std::getenv("KINDS")) {
            const int only = std::atoi(std::getenv("KINDS"));
            for (int k = 0; k < 9; ++k)
                for (int g1 = 0; g1 < 13; ++g1)
                    for (int g2 = 0; g2 < 13; ++g2) app.A().set_fr_option(k, g1, g2, k == only);
        }
        const Timing t = time(app, f, false, 10);
        std::printf("%6zu faces: bucketed %8.2f ms (median of 10), %zu relationships", count, t.median * 1e3, t.found);
        if (count == 1000) {
            first = t.median;
            const Timing ref = time(app, f, true, 3);
            std::printf("; every pair %8.2f ms (median of 3), %zu relationships", ref.median * 1e3, ref.found);
        } else {
            std::printf("; %.1f times the 1,000-face time", t.median / first);
        }
        std::printf("\n");
    }
    {
        Faces f;
        f.xf.push_back(FakeApp::translation({0, 0, 0}));
        for (LX_TAG_t face : fx::Faces(fx::BlockWithHoleGrid(31, 32))) f.all.push_back({face, &f.xf.back()});
        f.symmetry = TESK_entity_pointer{fx::FaceOfClass(fx::Block(155, 10, 10), LX_CLASS_plane), nullptr};
        f.reference = TESK_entity_pointer{fx::FaceOfClass(fx::Block(), LX_CLASS_plane), nullptr};
        FakeApp app;
        for (int k = 0; k < 9; ++k)
            for (int g1 = 0; g1 < 13; ++g1)
                for (int g2 = 0; g2 < 13; ++g2) app.A().set_fr_option(k, g1, g2, 1);
        const Timing t = time(app, f, false, 10), ref = time(app, f, true, 1);
        std::printf("%6zu faces of one block: bucketed %8.2f ms (median of 10), %zu relationships; every pair %8.2f ms\n",
                    f.all.size(), t.median * 1e3, t.found, ref.median * 1e3);
    }
    TESK_frustum_functions none{};
    register_frustum_functions(&none);
    return 0;
}
