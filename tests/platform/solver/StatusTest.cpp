// Rank analysis after a solve: statuses of every node, redundancy, conflicts, over-defined
// regions with their pieces, and freedom excitation.
#include "FakeApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace solvertest;

namespace {

// The answer of overdefined_regions, kept beside the piece records of every region it counted.
struct Regions {
    int answer = 0;
    std::vector<std::vector<TESK_piece_record>> pieces;
};

// Reads every region in two calls: the first, with no room and no buffer, answers the number of
// pieces, and the second fills a vector of that size and must answer the same number.
Regions regions(FakeApp& app)
{
    Regions r;
    // Stays negative if the call does not set it, and the loop then reads no region.
    int count = -1;
    r.answer = app.U().overdefined_regions(&count);
    for (int i = 0; i < count; ++i) {
        int kind = -1;
        const int n = app.U().get_overdefined_region(i, &kind, 0, nullptr);
        // A negative answer must not become a huge size; the vector is then empty and the second
        // call repeats the answer.
        std::vector<TESK_piece_record> p(size_t(std::max(n, 0)));
        EXPECT_EQ(app.U().get_overdefined_region(i, &kind, n, p.data()), n);
        EXPECT_EQ(kind, TESK_region_general);
        r.pieces.push_back(p);
    }
    return r;
}

// Pieces of a region by owner: the piece kind each owner appears with.
std::map<void*, int> byOwner(const std::vector<TESK_piece_record>& pieces)
{
    std::map<void*, int> m;
    for (const auto& p : pieces) {
        // A record's value must be the address of its first owner as an integer. An owner that
        // comes up twice keeps the kind of its last piece.
        EXPECT_EQ(p.value, int64_t(reinterpret_cast<intptr_t>(p.owner[0])));
        m[p.owner[0]] = p.piece_kind;
    }
    return m;
}

struct StatusRow {
    const char* name;
    // Builds the model; answers the geometry and bonds whose statuses are checked.
    std::function<void(FakeApp&, std::vector<Geo*>&, std::vector<Bond*>&)> build;
    // Matched by index with the geometry and bonds that build hands back, so both lists need as
    // many entries as build fills in.
    std::vector<int> geometryStatus;
    std::vector<int> bondStatus;
    int regionAnswer;
};

// Solves one small model per row and compares the status codes of its nodes, then whether an
// over-defined region is reported.
TEST(SolverStatus, StatusOfEveryNode)
{
    const std::vector<StatusRow> rows = {
        {"point at a distance from a fixed point",
         [](FakeApp& a, std::vector<Geo*>& g, std::vector<Bond*>& b) {
             Geo* f = a.point({0, 0, 0}); a.fix(f);
             g = {a.point({3, 0, 0}), f};
             // The point can still roam the sphere of radius 3 about f and gets 9; the plane of
             // the next row, held by its distance, has no such freedom and gets 8.
             b = {a.bond(TESK_d_distance, {f, g[0]}, 3)};
         },
         {9, 1}, {10}, 0},
        {"plane at a distance from a fixed plane",
         [](FakeApp& a, std::vector<Geo*>& g, std::vector<Bond*>& b) {
             Geo* f = a.plane({0, 0, 0}, {0, 0, 1}); a.fix(f);
             g = {a.plane({0, 0, 4}, {0, 0, 1})};
             b = {a.bond(TESK_d_distance, {f, g[0]}, 4)};
         },
         {8}, {10}, 0},
        {"a second distance of the same value is redundant",
         [](FakeApp& a, std::vector<Geo*>& g, std::vector<Bond*>& b) {
             Geo* f = a.plane({0, 0, 0}, {0, 0, 1}); a.fix(f);
             g = {a.plane({0, 0, 4}, {0, 0, 1})};
             // Neither of two equal distances is singled out: both get 6. As they agree, the plane
             // keeps the 8 it has with one distance, and there is no region.
             b = {a.bond(TESK_d_distance, {f, g[0]}, 4), a.bond(TESK_d_distance, {f, g[0]}, 4)};
         },
         {8}, {6, 6}, 0},
        {"a second distance of another value conflicts",
         [](FakeApp& a, std::vector<Geo*>& g, std::vector<Bond*>& b) {
             Geo* f = a.plane({0, 0, 0}, {0, 0, 1}); a.fix(f);
             g = {a.plane({0, 0, 4}, {0, 0, 1})};
             // Distances 4 and 6 cannot both hold, so both bonds get 1, the plane 2, and a region
             // is reported.
             b = {a.bond(TESK_d_distance, {f, g[0]}, 4), a.bond(TESK_d_distance, {f, g[0]}, 6)};
         },
         {2}, {1, 1}, 2},
        {"a bond between fixed planes",
         [](FakeApp& a, std::vector<Geo*>& g, std::vector<Bond*>& b) {
             Geo* f = a.plane({0, 0, 0}, {0, 0, 1}); a.fix(f);
             Geo* h = a.plane({0, 0, 4}, {0, 0, 1}); a.fix(h);
             g = {f, h};
             // Neither plane can move, so the bond has nothing to act on.
             b = {a.bond(TESK_d_distance, {f, h}, 4)};
         },
         {1, 1}, {8}, 0},
        {"a bond between members of one set",
         [](FakeApp& a, std::vector<Geo*>& g, std::vector<Bond*>& b) {
             Geo* s = a.set();
             Geo* p = a.plane({0, 0, 0}, {0, 0, 1});
             Geo* q = a.plane({0, 0, 4}, {0, 0, 1});
             a.moveToSet(p, s); a.moveToSet(q, s);
             g = {s};
             // Members of one set cannot move against each other, so this bond takes no freedom
             // from the set, which is otherwise unbound.
             b = {a.bond(TESK_d_distance, {p, q}, 4)};
         },
         {9}, {7}, 0},
    };
    for (const StatusRow& row : rows) {
        SCOPED_TRACE(row.name);
        FakeApp app;
        std::vector<Geo*> g;
        std::vector<Bond*> b;
        row.build(app, g, b);
        // The conflicting row answers ok as well: a conflict shows in the statuses and regions,
        // not in the return code.
        ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
        for (size_t i = 0; i < g.size(); ++i) EXPECT_EQ(app.status(g[i]), row.geometryStatus[i]) << "geometry " << i;
        for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(app.status(b[i]), row.bondStatus[i]) << "bond " << i;
        const Regions r = regions(app);
        EXPECT_EQ(r.answer, row.regionAnswer);
        if (row.regionAnswer) {
            ASSERT_EQ(r.pieces.size(), 1u);
            const auto pieces = byOwner(r.pieces[0]);
            // Exactly two owners are dimensions, and the next line finds each bond among them, so
            // the region holds both and no other.
            EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](auto& p) { return p.second == TESK_piece_d; }), 2);
            for (Bond* bond : b) EXPECT_EQ(pieces.at(bond), TESK_piece_d);
        }
    }
}

// Status and satisfaction are separate questions. A distance of 5 between fixed planes 4 apart has
// status 8, the same as a bond that holds, and makes no region; only satisfied tells it apart.
TEST(SolverStatus, BetweenFixedBondSatisfiedOnlyAtItsValue)
{
    FakeApp app;
    Geo* f = app.plane({0, 0, 0}, {0, 0, 1});
    Geo* h = app.plane({0, 0, 4}, {0, 0, 1});
    app.fix(f);
    app.fix(h);
    Bond* wrong = app.bond(TESK_d_distance, {f, h}, 5);
    Bond* right = app.bond(TESK_d_distance, {f, h}, 4);
    app.U().re_evaluate(false, 2);
    EXPECT_EQ(app.status(wrong), 8);
    EXPECT_EQ(app.satisfied(wrong), 1);
    EXPECT_EQ(app.satisfied(right), 3);
    EXPECT_EQ(regions(app).answer, 0);
}

// The set keeps its planes 10 apart. With d1 holding p1 at 5, p2 is at 15, while d2 asks for 20:
// the conflict runs through the set, and all of it has to land in one region.
TEST(SolverStatus, RigidSetWithAnOverDefinedDimensionIsOneRegion)
{
    FakeApp app;
    Geo* s = app.set();
    Geo* p1 = app.plane({0, 0, 5}, {0, 0, 1});
    Geo* p2 = app.plane({1, 1, 15}, {0, 0, 1});
    app.moveToSet(p1, s);
    app.moveToSet(p2, s);
    Geo* f = app.plane({0, 0, 0}, {0, 0, 1});
    app.fix(f);
    Bond* d1 = app.bond(TESK_d_distance, {f, p1}, 5);
    Bond* d2 = app.bond(TESK_d_distance, {f, p2}, 20);
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);

    const Regions r = regions(app);
    EXPECT_EQ(r.answer, 2);
    ASSERT_EQ(r.pieces.size(), 1u);
    const auto pieces = byOwner(r.pieces[0]);
    // The set stands for its members: p1 and p2 do not appear as owners, though the distances are
    // attached to them. The fixed plane is listed too.
    EXPECT_EQ(pieces, (std::map<void*, int>{{d1, TESK_piece_d}, {d2, TESK_piece_d}, {s, TESK_piece_g_rigid},
                                            {f, TESK_piece_g_fixed}}));
    EXPECT_EQ(app.status(d1), 1);
    EXPECT_EQ(app.status(d2), 1);
    EXPECT_EQ(app.status(s), 2);
    EXPECT_EQ(app.U().get_pieces(r.pieces[0][0].sub_pieces, 0, nullptr), 0);

    app.U().undo_evaluation(0);
    // With d2 erased, d1 already holds at 5, so the region goes and the statuses become those of a
    // plain distance to a fixed plane.
    app.U().erase(d2->d);
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_EQ(regions(app).answer, 0);
    EXPECT_EQ(app.status(d1), 10);
    EXPECT_EQ(app.status(s), 8);
}

// Two copies of a conflict, 100 apart and with no bond between them, must not be merged into one
// region, and a sound bond beside them must stay out of both.
TEST(SolverStatus, IndependentConflictsAreSeparateRegions)
{
    FakeApp app;
    std::vector<std::vector<void*>> expected;
    for (double x : {0.0, 100.0}) {
        Geo* f = app.plane({x, 0, 0}, {1, 0, 0});
        app.fix(f);
        Geo* g = app.plane({x + 3, 0, 0}, {1, 0, 0});
        Bond* a = app.bond(TESK_d_distance, {f, g}, 3);
        Bond* b = app.bond(TESK_d_distance, {f, g}, 4);
        // The free plane g is left out: only the two distances and the fixed plane are expected as
        // owners.
        expected.push_back({a, b, f});
    }
    Geo* free = app.point({7, 7, 7});
    Geo* fixedPoint = app.point({0, 0, 0});
    app.fix(fixedPoint);
    app.bond(TESK_d_distance, {fixedPoint, free}, 5);   // a consistent part beside them
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);

    const Regions r = regions(app);
    EXPECT_EQ(r.answer, 2);
    ASSERT_EQ(r.pieces.size(), 2u);
    // Regions are expected in the order in which their models were built. Within a region the
    // order is left open, hence the sorting on both sides.
    for (size_t i = 0; i < 2; ++i) {
        std::vector<void*> owners;
        for (const auto& p : r.pieces[i]) owners.push_back(p.owner[0]);
        std::sort(owners.begin(), owners.end());
        std::vector<void*> want = expected[i];
        std::sort(want.begin(), want.end());
        EXPECT_EQ(owners, want);
    }
}

// Excitation tells what a drag can reach: 1 for the dragged set and whatever follows it through
// bonds, 2 for free geometry out of its reach, 3 for fixed geometry, and 0 before any evaluation.
TEST(SolverStatus, ExcitationAfterADrag)
{
    FakeApp app;
    Geo* s = app.set();
    Geo* p1 = app.plane({0, 0, 0}, {0, 0, 1});
    app.moveToSet(p1, s);
    Geo* p2 = app.plane({5, 0, 3}, {0, 0, 1});
    app.bond(TESK_d_parallel, {p1, p2});
    Geo* p3 = app.plane({0, 7, 0}, {1, 0, 0});
    Geo* f = app.plane({0, -9, 0}, {0, 1, 0});
    app.fix(f);
    EXPECT_EQ(app.excitation(s), 0);   // nothing evaluated yet
    ASSERT_EQ(app.drag(s, FakeApp::rotation({0, 0, 0}, {1, 0, 0}, 0.2), TESK_drag_possible, TESK_drag_axial_rotation),
              TESK_drag_accepted);
    EXPECT_EQ(app.excitation(s), 1);
    // Outside the set, but tied to its member by the parallel bond, so the turn reaches it.
    EXPECT_EQ(app.excitation(p2), 1);
    EXPECT_EQ(app.excitation(p3), 2);
    EXPECT_EQ(app.excitation(f), 3);
    // A translation determines the dragged set wholly; it moved, so it is still excited.
    ASSERT_EQ(app.drag(s, FakeApp::translation({0, 0, 10}), TESK_drag_specific, TESK_drag_translation),
              TESK_drag_accepted);
    EXPECT_EQ(app.excitation(s), 1);
    EXPECT_EQ(app.excitation(f), 3);
}

// Here the drive is a non-rigid dimension and not a drag. It stands at its current value 5, so
// nothing moves, and yet the geometry it would drive has to count as excited.
TEST(SolverStatus, ExcitationFollowsTheDrivingDimensions)
{
    FakeApp app;
    Geo* f = app.plane({0, 0, 0}, {0, 0, 1});
    app.fix(f);
    Geo* s = app.set();
    Geo* p1 = app.plane({0, 0, 5}, {0, 0, 1});
    Geo* p2 = app.cylinder({0, 0, 9}, {1, 0, 0}, 1);
    app.moveToSet(p1, s);
    app.moveToSet(p2, s);
    Bond* drive = app.bond(TESK_d_distance, {f, p1}, 5, 0);   // non-rigid, at its current value
    Geo* other = app.plane({0, 3, 0}, {0, 1, 0});
    Geo* locked = app.plane({7, 0, 0}, {1, 0, 0});
    app.bond(TESK_d_lock_whole, {locked});
    // A whole lock on a set has to settle the set itself, although its only member is a point
    // without a bond of its own.
    Geo* lockedSet = app.set();
    app.moveToSet(app.point({1, 1, 1}), lockedSet);
    app.bond(TESK_d_lock_whole, {lockedSet});
    ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_EQ(app.change(s).code, 0);
    EXPECT_EQ(app.status(drive), TESK_d_status_well_defined);
    EXPECT_EQ(app.excitation(s), 1);
    // The cylinder has no bond of its own; it is excited through the set it shares with p1.
    EXPECT_EQ(app.excitation(p2), 1);
    EXPECT_EQ(app.excitation(other), 2);
    // Locked geometry reports 3, as fixed geometry does, although it was held by a bond and not by
    // fix.
    EXPECT_EQ(app.excitation(locked), 3);
    EXPECT_EQ(app.status(locked), TESK_g_status_well_defined);
    EXPECT_EQ(app.status(lockedSet), TESK_g_status_well_defined);
}

} // namespace
