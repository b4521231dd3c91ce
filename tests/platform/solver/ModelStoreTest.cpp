// The model store, the callbacks and measurement: what the library reads and answers before
// anything is solved.
#include "FakeApp.h"

#include <tesk/tesk_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace solvertest;

namespace {

// Asks the library about models through measurement, list calls, sets, the journal and version
// queries, mostly without solving. The measurement tests build geometry in the fake application
// and compare the library's answers with known values, including after the application's own data
// has changed. The store tests follow what the lists return as nodes are added, moved and erased.
// The journal test counts calls to its own write and flush functions. This constant marks table
// rows whose kind has no value to measure.
constexpr double kNoValue = -1e300;

// One case of the measurement table. The build function receives a new app and returns the
// geometry in bond order; it may also set the reference line, which the loop then attaches to the
// bond.
struct MeasureRow {
    const char* name;
    int kind;
    std::function<std::vector<Geo*>(FakeApp&, Geo*& reference)> build;
    double value;
    double expectedMeasure;   // kNoValue for kinds without a value
    // 3 where the bond holds and 1 where it can be evaluated but does not hold.
    int expectedSatisfied;
};

TEST(SolverMeasure, MeasuredValueAndSatisfactionPerKind)
{
    // Two tilts on either side of the angular tolerance: planes 1e-12 rad off still count as
    // parallel, planes 1e-9 rad off do not.
    const double a9 = 1e-9, a12 = 1e-12;
    // Values can be checked by hand. The cone has radius 1 at z = 0 and opens at 45 degrees, so at
    // z = 2 its radius is 3 and the point (3, 0, 2) lies on it. The circle of radius 4 at height 3
    // lies on the sphere of radius 5, since 9 + 16 = 25. Turning from x to y is 90 degrees seen
    // about +z and 270 about -z.
    const std::vector<MeasureRow> rows = {
        {"distance point-point", TESK_d_distance,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.point({0, 0, 0}), a.point({3, 4, 0})}; }, 5, 5, 3},
        {"distance point-point wrong value", TESK_d_distance,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.point({0, 0, 0}), a.point({3, 4, 0})}; }, 5.1, 5, 1},
        {"distance point above plane", TESK_d_distance,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.point({1, 2, 7}), a.plane({0, 0, 0}, {0, 0, 1})}; }, 7, 7, 3},
        {"distance point below plane", TESK_d_distance,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.plane({0, 0, 0}, {0, 0, 1}), a.point({1, 2, -7})}; }, 7, 7, 3},
        {"distance plane-plane", TESK_d_distance,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.plane({0, 0, 0}, {0, 0, 1}), a.plane({5, 1, 10}, {0, 0, 1})}; }, 10, 10, 3},
        {"distance skew lines", TESK_d_distance,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.line({0, 0, 0}, {1, 0, 0}), a.line({4, 0, 3}, {0, 1, 0})}; }, 3, 3, 3},
        {"angle between lines", TESK_d_angle,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.line({0, 0, 0}, {1, 0, 0}), a.line({0, 0, 0}, {0.5, std::sqrt(0.75), 0})}; },
         M_PI / 3, M_PI / 3, 3},
        {"planar angle about +z", TESK_d_angle,
         [](FakeApp& a, Geo*& ref) { ref = a.line({0, 0, 0}, {0, 0, 1}); return std::vector<Geo*>{a.line({0, 0, 0}, {1, 0, 0}), a.line({0, 0, 0}, {0, 1, 0})}; },
         M_PI / 2, M_PI / 2, 3},
        {"planar angle about -z", TESK_d_angle,
         [](FakeApp& a, Geo*& ref) { ref = a.line({0, 0, 0}, {0, 0, -1}); return std::vector<Geo*>{a.line({0, 0, 0}, {1, 0, 0}), a.line({0, 0, 0}, {0, 1, 0})}; },
         3 * M_PI / 2, 3 * M_PI / 2, 3},
        {"radius of a cylinder", TESK_d_radius,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.cylinder({0, 0, 0}, {0, 0, 1}, 2)}; }, 2, 2, 3},
        {"radius of a cylinder, other value", TESK_d_radius,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.cylinder({0, 0, 0}, {0, 0, 1}, 2)}; }, 2.5, 2, 1},
        {"concentric cylinders 1e-9 apart", TESK_d_concentric,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.cylinder({0, 0, 0}, {0, 0, 1}, 2), a.cylinder({1e-9, 0, 5}, {0, 0, 1}, 3)}; }, 0, kNoValue, 3},
        {"concentric cylinders 1e-6 apart", TESK_d_concentric,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.cylinder({0, 0, 0}, {0, 0, 1}, 2), a.cylinder({1e-6, 0, 5}, {0, 0, 1}, 3)}; }, 0, kNoValue, 1},
        {"concentric point at a circle's centre", TESK_d_concentric,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.point({1, 2, 3}), a.circle({1, 2, 3}, {0, 1, 0}, 2)}; }, 0, kNoValue, 3},
        {"concentric point on a circle's axis, off its centre", TESK_d_concentric,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.point({1, 3, 3}), a.circle({1, 2, 3}, {0, 1, 0}, 2)}; }, 0, kNoValue, 1},
        {"circle parallel to a plane", TESK_d_parallel,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.circle({1, 2, 3}, {0, 0, 1}, 2), a.plane({0, 0, 0}, {0, 0, -1})}; }, 0, kNoValue, 3},
        {"line parallel to a plane", TESK_d_parallel,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.line({1, 2, 3}, {1, 1, 0}), a.plane({0, 0, 0}, {0, 0, 1})}; }, 0, kNoValue, 3},
        {"symmetric circles about a plane", TESK_d_symmetric,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.circle({2, 1, 0}, {1, 1, 0}, 2), a.circle({-2, 1, 0}, {-1, 1, 0}, 2), a.plane({0, 0, 0}, {1, 0, 0})}; }, 0, kNoValue, 3},
        {"coincident line in plane", TESK_d_coincident,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.line({3, 1, 0}, {1, 1, 0}), a.plane({0, 0, 0}, {0, 0, 1})}; }, 0, kNoValue, 3},
        {"coincident line above plane", TESK_d_coincident,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.line({3, 1, 1e-6}, {1, 1, 0}), a.plane({0, 0, 0}, {0, 0, 1})}; }, 0, kNoValue, 1},
        {"coincident point on a cone", TESK_d_coincident,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.point({3, 0, 2}), a.cone({0, 0, 0}, {0, 0, 1}, 1, M_PI / 4)}; }, 0, kNoValue, 3},
        {"coincident point off a cone", TESK_d_coincident,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.point({3, 0, 2.1}), a.cone({0, 0, 0}, {0, 0, 1}, 1, M_PI / 4)}; }, 0, kNoValue, 1},
        {"coincident point on a torus", TESK_d_coincident,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.point({0, 5, 1}), a.torus({0, 0, 0}, {0, 0, 1}, 5, 1)}; }, 0, kNoValue, 3},
        {"coincident circle on a sphere", TESK_d_coincident,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.circle({0, 0, 3}, {0, 0, 1}, 4), a.sphere({0, 0, 0}, 5)}; }, 0, kNoValue, 3},
        {"coincident circle on a cone", TESK_d_coincident,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.circle({0, 0, 2}, {0, 0, 1}, 3), a.cone({0, 0, 0}, {0, 0, 1}, 1, M_PI / 4)}; }, 0, kNoValue, 3},
        {"coincident cones", TESK_d_coincident,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.cone({0, 0, 0}, {0, 0, 1}, 1, M_PI / 4), a.cone({0, 0, 2}, {0, 0, 1}, 3, M_PI / 4)}; }, 0, kNoValue, 3},
        {"tangent plane along a cone", TESK_d_tangent,
         [](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.plane({-1, 0, 0}, {1, 0, 1}), a.cone({0, 0, 0}, {0, 0, 1}, 1, M_PI / 4)}; }, 0, kNoValue, 3},
        {"parallel planes 1e-12 rad off", TESK_d_parallel,
         [a12](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.plane({0, 0, 0}, {0, 0, 1}), a.plane({0, 0, 4}, {std::sin(a12), 0, std::cos(a12)})}; }, 0, kNoValue, 3},
        {"parallel planes 1e-9 rad off", TESK_d_parallel,
         [a9](FakeApp& a, Geo*&) { return std::vector<Geo*>{a.plane({0, 0, 0}, {0, 0, 1}), a.plane({0, 0, 4}, {std::sin(a9), 0, std::cos(a9)})}; }, 0, kNoValue, 1},
    };
    for (const MeasureRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new app for each row, so that geometry from earlier rows cannot affect the
        // measurement.
        FakeApp app;
        Geo* reference = nullptr;
        const std::vector<Geo*> geos = row.build(app, reference);
        Bond* b = app.bond(row.kind, geos, row.value);
        // Set after the bond has been added but before the first question about it. It stays null
        // for rows without a planar angle.
        b->planarReference = reference;
        if (row.expectedMeasure != kNoValue) {
            EXPECT_NEAR(app.measured(b), row.expectedMeasure, 1e-9);
        }
        // Also checked for rows with a wrong value: asking 5.1 of points 5 apart measures 5 and
        // answers 1.
        EXPECT_EQ(app.satisfied(b), row.expectedSatisfied);
    }
}

TEST(SolverMeasure, CallbackDataIsReadFreshWhileNothingIsSolved)
{
    FakeApp app;
    Geo* a = app.plane({0, 0, 0}, {0, 0, 1});
    Geo* b = app.plane({0, 0, 10}, {0, 0, 1});
    Bond* d = app.bond(TESK_d_distance, {a, b}, 10);
    EXPECT_EQ(app.satisfied(d), 3);
    // Only the application's own data changes here and the library is not told. The next answers
    // must still see 10.5, so nothing read earlier may be reused.
    b->p.z = 10.5;
    EXPECT_EQ(app.satisfied(d), 1);
    EXPECT_NEAR(app.measured(d), 10.5, 1e-12);
    // Now the asked value moves instead of the geometry, and the bond holds again at 10.5.
    d->value = 10.5;
    EXPECT_EQ(app.satisfied(d), 3);
}

TEST(SolverMeasure, UnknownNodesAndUnsupportedPairsAnswerNotEvaluable)
{
    FakeApp app;
    Geo* p = app.point({0, 0, 0});
    Geo* q = app.point({1, 0, 0});
    Bond* parallel = app.bond(TESK_d_parallel, {p, q});   // points have no direction
    EXPECT_EQ(app.satisfied(parallel), 0);
    // A bare nullptr would not say which kind of node is meant; the cast picks the overload for
    // dimensions.
    EXPECT_EQ(app.U().satisfied(static_cast<TESK_d>(nullptr), 1e-8, 1000), 0);
    // A coordinate that is not a number must not fail the whole evaluation: it still answers
    // TESK_ok, the bond on this point is reported as not supported, and the point gets no change.
    Geo* bad = app.point({std::nan(""), 0, 0});
    Bond* toBad = app.bond(TESK_d_distance, {p, bad}, 1);
    EXPECT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_EQ(app.status(toBad), TESK_d_status_not_supported);
    EXPECT_EQ(app.status(parallel), TESK_d_status_not_supported);
    EXPECT_EQ(app.change(bad).code, 0);
    EXPECT_EQ(app.U().status(static_cast<TESK_g>(nullptr)), 0);
    EXPECT_EQ(app.U().transform(static_cast<TESK_g>(nullptr), nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(app.U().add_d(nullptr, p->handle, nullptr), nullptr);   // a geometry not yet added
    // The address of the app serves as a handle the model has never given out.
    EXPECT_EQ(app.U().move_to_set(p->handle, reinterpret_cast<TESK_g>(&app)), 0);
    // Refusals are listed in call order. The earlier satisfied and status calls on null handles
    // answer 0 but leave no line here.
    EXPECT_EQ(TESK_testing::refusals(app.U()),
              "transform: node not in the model\n"
              "add_d: geometry not in the model\n"
              "move_to_set: node not in the model\n");
    app.U().set_label(q->handle, "far");
    // Geometry and dimensions share one run of numbers in order of creation: p 1, q 2, parallel 3,
    // bad 4, toBad 5. The dump lists geometry first, so g4 comes before d3, and a label follows
    // the number in quotes.
    EXPECT_EQ(TESK_testing::dump(app.U()),
              "g1 plain status 9\n"
              "g2'far' plain status 9\n"
              "g4 plain status 0\n"
              "d3 g1 g2'far' status 4\n"
              "d5 g1 g4 status 4\n");
}

TEST(SolverStore, ListsCountThenFillInAStableOrder)
{
    FakeApp app;
    Geo* g1 = app.point({0, 0, 0});
    Geo* g2 = app.point({1, 0, 0});
    Geo* g3 = app.point({0, 1, 0});
    Bond* d1 = app.bond(TESK_d_distance, {g1, g2}, 1);
    Bond* d2 = app.bond(TESK_d_distance, {g3, g2}, 1);
    Bond* d3 = app.bond(TESK_d_distance, {g3, g1}, 1);
    auto& U = app.U();

    // With no room and null arrays the call only counts, which tells the caller how large the
    // arrays must be.
    ASSERT_EQ(U.list_g_nodes(0, nullptr, nullptr), 3);
    std::vector<TESK_g> h(3);
    std::vector<void*> o(3);
    // The second pass repeats the same call to show that listing does not disturb the order.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(U.list_g_nodes(3, h.data(), o.data()), 3);
        EXPECT_EQ(o, (std::vector<void*>{g1, g2, g3}));
        EXPECT_EQ(h[1], g2->handle);
    }
    std::vector<void*> two(2);
    EXPECT_EQ(U.get_g_of_d(d2->d, 2, nullptr, two.data()), 2);
    EXPECT_EQ(two, (std::vector<void*>{g3, g2}));   // add_d order
    void* one[1] = {nullptr};
    EXPECT_EQ(U.list_d_nodes(1, nullptr, one), 3);   // the count, with no more written than room
    EXPECT_EQ(one[0], d1);

    // Of the two dimensions on g1 this leaves d3, which is what get_d_of_g must now return.
    U.erase(d1->d);
    EXPECT_EQ(U.list_d_nodes(0, nullptr, nullptr), 2);
    EXPECT_EQ(U.get_d_of_g(g1->handle, 1, nullptr, one), 1);
    EXPECT_EQ(one[0], d3);
    EXPECT_EQ(U.satisfied(d1->d, 1e-8, 1000), 0);   // a stale handle is refused quietly

    // d2 and d3 both use g3, so neither may be listed for g2 or g1 any longer. The handle of d2
    // can still be asked about and answers that it has no geometry.
    U.erase(g3->handle);   // its dimensions become inert
    EXPECT_EQ(U.list_g_nodes(0, nullptr, nullptr), 2);
    EXPECT_EQ(U.get_d_of_g(g1->handle, 0, nullptr, nullptr), 0);
    EXPECT_EQ(U.get_d_of_g(g2->handle, 0, nullptr, nullptr), 0);
    EXPECT_EQ(U.get_g_of_d(d2->d, 0, nullptr, nullptr), 0);
    EXPECT_EQ(U.list_passive_g_nodes(0, nullptr, nullptr), 2);
    EXPECT_EQ(U.re_evaluate(false, 2), TESK_ok);   // inert nodes take no part
}

TEST(SolverStore, SetsHoldEachGeometryOnceAndFixToggles)
{
    FakeApp app;
    Geo* s1 = app.set();
    Geo* s2 = app.set();
    Geo* g = app.plane({0, 0, 0}, {0, 0, 1});
    auto& U = app.U();
    void* owner = nullptr;

    EXPECT_TRUE(app.moveToSet(g, s1));
    EXPECT_EQ(U.get_s_of_g(g->handle, nullptr, &owner), 1);
    EXPECT_EQ(owner, s1);
    // Moving to a second set takes the geometry out of the first, so s1 ends up empty without a
    // separate removal.
    EXPECT_TRUE(app.moveToSet(g, s2));
    EXPECT_EQ(U.get_s_of_g(g->handle, nullptr, &owner), 1);
    EXPECT_EQ(owner, s2);
    EXPECT_EQ(U.get_g_of_g(s1->handle, 0, nullptr, nullptr), 0);
    EXPECT_EQ(U.get_g_of_g(s2->handle, 0, nullptr, nullptr), 1);
    EXPECT_FALSE(app.moveToSet(s1, s2));   // sets do not nest
    // A null set means no set at all, and the geometry then has no owner.
    EXPECT_TRUE(app.moveToSet(g, nullptr));
    EXPECT_EQ(U.get_s_of_g(g->handle, nullptr, nullptr), 0);
    EXPECT_EQ(U.move_to_set(nullptr, s1->handle), 0);

    EXPECT_EQ(app.status(g), 0);
    // The same call switches between fixed and free, so calling it twice gives back status 0.
    app.fix(g);
    EXPECT_EQ(app.status(g), 1);
    app.fix(g);
    EXPECT_EQ(app.status(g), 0);
}

struct Sink {
    int writes = 0, flushes = 0;
};
// One shared counter, because the two callbacks ignore the stream pointer they are handed.
Sink sink;
// Returns the full item count, as fwrite does when everything was written.
size_t countWrite(const void*, size_t, size_t n, FILE*) { ++sink.writes; return n; }
int countFlush(FILE*) { ++sink.flushes; return 0; }

TEST(SolverJournal, WritesOnlyWhileAttached)
{
    // Starts the counts from zero, so that a repeated run in the same process is not misled by the
    // last one.
    sink = Sink{};
    {
        FakeApp quiet;
        Geo* a = quiet.point({0, 0, 0});
        quiet.fix(a);
        quiet.bond(TESK_d_distance, {a, quiet.point({1, 0, 0})}, 2);
        quiet.U().re_evaluate(false, 2);
    }
    EXPECT_EQ(sink.writes + sink.flushes, 0);

    FakeApp app;
    Geo* a = app.point({0, 0, 0});
    app.fix(a);
    app.bond(TESK_d_distance, {a, app.point({1, 0, 0})}, 2);
    // The sink's address takes the place of a stream. That works only because the callbacks never
    // use it as one.
    const TESK_file file = TESK_file_construct_full(&sink, countWrite, countFlush);
    EXPECT_EQ(app.U().journal_by_ptr(&file, 7, 20), TESK_ok);
    app.U().re_evaluate(false, 2);
    EXPECT_GT(sink.writes, 1);
    EXPECT_GT(sink.flushes, 0);
    app.U().journal_by_ptr(&file, 16, 20);
    // A copy taken after the journal has stopped. Later calls are compared with it, since the
    // counts themselves are no longer zero.
    const Sink closed = sink;
    app.U().journal_by_ptr(&file, 16, 20);   // a second stop touches nothing
    app.U().re_evaluate(false, 2);
    EXPECT_EQ(sink.writes, closed.writes);
    EXPECT_EQ(sink.flushes, closed.flushes);
}

TEST(SolverStore, VersionsAnswer)
{
    FakeApp app;
    TESK_version_record v;
    EXPECT_EQ(app.U().get_version(&v), 1);
    EXPECT_EQ(v.major, 15);
    // The same record is filled again, so the first version has to be checked before this call.
    // The two numbers are independent: 15 and 51.
    EXPECT_EQ(app.U().get_behaviour_version(&v), 1);
    EXPECT_EQ(v.major, 51);
    EXPECT_EQ(v.minor, 3);
    EXPECT_EQ(v.build, 1);
}

} // namespace
