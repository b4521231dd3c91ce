// Relationship finding over real bodies of the kernel, reached through the front's
// load-library callback.
#include "FakeApp.h"

#include <fixtures/Fixtures.h>
#include <tesk/tesk_testing.h>
#include <zem/StaticData.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <map>

using namespace solvertest;
namespace fx = zem::fixtures;

namespace {

// The plane face of the body whose normal is along the axis (0 x, 1 y, 2 z) at that coordinate.
LX_TAG_t planeFace(LX_TAG_t body, int axis, double at)
{
    // Walks the faces in the kernel's order and returns the first match, so the body should have a
    // single face on the wanted plane. Faces on other kinds of surface are passed over.
    for (LX_TAG_t f : fx::Faces(body)) {
        LX_TAG_t surf = 0;
        int cls = 0;
        LX_PLANE_sf_t pl;
        // A nonzero answer from an ask call means failure. The tests short-circuit in order, so
        // the plane data is read only once the class is known to be a plane, and pl is never used
        // unfilled.
        if (LX_FACE_ask_surf(f, &surf) || LX_ENTITY_ask_class(surf, &cls) || cls != LX_CLASS_plane || LX_PLANE_ask(surf, &pl))
            continue;
        // The inner fabs accepts a normal pointing either way along the axis. For such a plane
        // every point has the same coordinate on that axis, so the location point alone tells
        // where it lies: axis 2 at 30 is the plane z = 30.
        if (std::fabs(std::fabs(pl.basis_set.axis.coord[axis]) - 1) < 1e-12 && std::fabs(pl.basis_set.location.coord[axis] - at) < 1e-12)
            return f;
    }
    // Zero stands for "no such face". KindsOnRealBodies checks both picked tags against it before
    // searching.
    return 0;
}

// One session, one app and the registered callback for the length of a search. Members are built
// in order and destroyed in reverse, so the kernel session is there before the app and outlives
// it.
struct Finder {
    fx::KernelSession session;
    FakeApp app;
    // Entity pointers hold the addresses of these arrays, and the tests compare those addresses,
    // so a Finder must stay in place while its pointers or records are in use.
    std::array<std::array<double, 16>, 4> xf;   // instance transforms the pointers name
    Finder()
    {
        // Every slot starts as the identity; twoBodies overwrites slot 1 only, so slot 0 leaves
        // the first body where it was made.
        for (auto& m : xf) m = FakeApp::translation({0, 0, 0});
        TESK_frustum_functions general{};
        // Lets the solver reach the kernel's functions by symbol; the other entries of the table
        // stay null.
        general.pos0_load_library = ZEM::StaticData::LoadLibrarySymbol;
        register_frustum_functions(&general);
    }
    ~Finder()
    {
        // The registration does not belong to this object, so it is replaced by an empty table.
        // The destructor's body runs before the members go, hence while the session still exists.
        TESK_frustum_functions none{};
        register_frustum_functions(&none);
    }
    // Switches one triple: a find kind and the two geometry codes it applies to. A flag of 0 turns
    // it off, and an answer other than 1 fails the test.
    void on(int kind, int g1, int g2, int flag = 1) { EXPECT_EQ(app.A().set_fr_option(kind, g1, g2, flag), 1); }
    std::vector<TESK_found_record> find(std::vector<TESK_entity_pointer> from, std::vector<TESK_entity_pointer> to,
                                        std::vector<TESK_entity_pointer> planes = {}, bool coplaxis = false)
    {
        // Results arrive in the app's list, not through the return value, so it is emptied first;
        // otherwise a second search would answer with the first one's records too.
        app.found.clear();
        // One list serves both uses: coplaxis decides whether it goes in as coplaxis references or
        // as symmetry planes. The other field keeps its default.
        TESK_find_options o;
        (coplaxis ? o.coplaxis_references : o.symmetry_planes) = planes.empty() ? nullptr : planes.data();
        (coplaxis ? o.n_coplaxis_references : o.n_symmetry_planes) = int(planes.size());
        int a = 0, b = 0, c = 0;
        // The first tolerance is the distance one: faces 1e-9 apart pass 1e-8 and faces 1e-7 apart
        // do not. An empty list goes in as null with count zero.
        EXPECT_EQ(app.A().find_relationships(1e-8, 1e-11, &o, from.data(), int(from.size()), to.empty() ? nullptr : to.data(),
                                             int(to.size()), nullptr, 0, &a, &b, &c),
                  0);
        return app.found;
    }
};

// The field called type carries the entity's tag. Without a transform the pointer is null, and the
// entity is taken where it was modelled.
TESK_entity_pointer at(LX_TAG_t tag, void* xf = nullptr) { return {tag, xf}; }

// Two bodies made by `make`, the second placed by `offset`; a and b their faces picked by `face`.
void twoBodies(Finder& f, const std::function<LX_TAG_t()>& make, V offset, const std::function<LX_TAG_t(LX_TAG_t)>& face,
               TESK_entity_pointer& a, TESK_entity_pointer& b)
{
    // make runs twice so that the two faces belong to different bodies with different tags, not to
    // two instances of one body.
    const LX_TAG_t b1 = make(), b2 = make();
    f.xf[1] = FakeApp::translation(offset);
    // Both entities point into the Finder's own transforms, so f must outlive them.
    a = at(face(b1), &f.xf[0]);
    b = at(face(b2), &f.xf[1]);
}
LX_TAG_t top(LX_TAG_t body) { return planeFace(body, 2, 30); }
LX_TAG_t hole(LX_TAG_t body) { return fx::FaceOfClass(body, LX_CLASS_cyl); }
LX_TAG_t block() { return fx::Block(); }
LX_TAG_t holed() { return fx::BlockWithHole(); }

// One case of the table below. A triple is the find kind followed by two geometry codes, in the
// order Finder::on takes them.
struct Row {
    const char* name;
    // Builds the pair (and symmetry planes), switches its option triples on and answers the
    // expected auto-constrain kind (-1 none).
    std::function<int(Finder&, TESK_entity_pointer& a, TESK_entity_pointer& b, std::vector<TESK_entity_pointer>& planes,
                      std::vector<std::array<int, 3>>& triples)>
        build;
};

TEST(SolverRelationshipFinding, KindsOnRealBodies)
{
    const std::vector<Row> rows = {
        {"top faces of two blocks 1e-9 apart are coplanar",
         [](Finder& f, auto& a, auto& b, auto&, auto& t) {
             // A gap of 1e-9 is a tenth of the 1e-8 tolerance; the next row's 1e-7 is ten times
             // it.
             twoBodies(f, block, {20, 0, 1e-9}, top, a, b);
             t = {{0, 0, 0}};
             return int(TESK_rel_coplanar);
         }},
        {"top faces 1e-7 apart are not",
         [](Finder& f, auto& a, auto& b, auto&, auto& t) {
             twoBodies(f, block, {20, 0, 1e-7}, top, a, b);
             t = {{0, 0, 0}};
             return -1;
         }},
        {"two holes on one axis are coaxial",
         [](Finder& f, auto& a, auto& b, auto&, auto& t) {
             // The offset runs along the holes' axis, so both cylinders keep the same axis line
             // though the bodies are apart.
             twoBodies(f, holed, {0, 0, 40}, hole, a, b);
             t = {{1, 1, 1}};
             return int(TESK_rel_coaxial);
         }},
        {"opposite faces of a block are parallel, not coplanar",
         [](Finder&, auto& a, auto& b, auto&, auto& t) {
             LX_TAG_t b1 = fx::Block();
             a = at(planeFace(b1, 2, 30));
             b = at(planeFace(b1, 2, 0));
             // Parallel comes first because it is the kind being toggled. Coplanar stays on in
             // both runs, and the faces 30 apart must not show up as that.
             t = {{2, 0, 0}, {0, 0, 0}};
             return int(TESK_rel_parallel);
         }},
        {"adjacent faces are perpendicular",
         [](Finder&, auto& a, auto& b, auto&, auto& t) {
             LX_TAG_t b1 = fx::Block();
             a = at(planeFace(b1, 2, 30));
             b = at(planeFace(b1, 0, 0));
             t = {{3, 0, 0}};
             return int(TESK_rel_perpendicular);
         }},
        {"two holes of one radius are similar",
         [](Finder& f, auto& a, auto& b, auto&, auto& t) {
             twoBodies(f, holed, {30, 0, 0}, hole, a, b);
             t = {{8, 1, 1}};
             return int(TESK_rel_similar);
         }},
        {"side faces symmetric about a listed plane",
         [](Finder&, auto& a, auto& b, auto& planes, auto& t) {
             // The second block is 5 wide, so its far face is the plane x = 5, midway between the
             // faces at 0 and 10.
             LX_TAG_t b1 = fx::Block(), half = fx::Block(5, 20, 30);
             a = at(planeFace(b1, 0, 0));
             b = at(planeFace(b1, 0, 10));
             planes = {at(planeFace(half, 0, 5))};
             t = {{7, 0, 0}};
             return int(TESK_rel_symmetric);
         }},
        {"side faces symmetric about a listed plane given as its surface, as the engine lists it",
         [](Finder&, auto& a, auto& b, auto& planes, auto& t) {
             LX_TAG_t b1 = fx::Block(), half = fx::Block(5, 20, 30), surface = 0;
             a = at(planeFace(b1, 0, 0));
             b = at(planeFace(b1, 0, 10));
             EXPECT_EQ(LX_FACE_ask_surf(planeFace(half, 0, 5), &surface), 0);
             // The list holds the surface's tag instead of the face's, and the record's third
             // entity must give back that same tag.
             planes = {at(surface)};
             t = {{7, 0, 0}};
             return int(TESK_rel_symmetric);
         }},
        {"a block face touching a cylinder is tangent",
         [](Finder&, auto& a, auto& b, auto&, auto& t) {
             LX_TAG_t cyl = fx::SolidCylinder(2, 5);
             // The block starts at x = 2 and spans y from -10 to 10, so its near face meets the
             // cylinder of radius 2 along the line x = 2, y = 0.
             LX_TAG_t block = fx::Block(10, 20, 5, fx::Vec(2, -10, 0));
             a = at(planeFace(block, 0, 2));
             b = at(fx::FaceOfClass(cyl, LX_CLASS_cyl));
             t = {{5, 0, 1}};
             return int(TESK_rel_tangent);
         }},
        {"two parallel holes lie in a plane perpendicular to a listed reference (coplaxis)",
         [](Finder& f, auto& a, auto& b, auto& planes, auto& t) {
             twoBodies(f, holed, {30, 0, 0}, hole, a, b);
             // Kind 4 in the first triple makes the test pass this list as coplaxis references,
             // not as symmetry planes.
             planes = {at(top(fx::Block()))};
             t = {{4, 1, 1}};
             return int(TESK_rel_coplaxis);
         }},
        {"a fillet is tangent to a face it shares an edge with",
         [](Finder&, auto& a, auto& b, auto&, auto& t) {
             LX_TAG_t body = fx::FilletedBlock(2);
             a = at(planeFace(body, 2, 30));
             b = at(fx::FaceOfClass(body, LX_CLASS_cyl));
             // In the run with the first triple off the second is still on, and the search must
             // then find nothing: the fillet is not reported under the second triple.
             t = {{5, 0, 2}, {5, 0, 1}};
             return int(TESK_rel_tangent);
         }},
    };
    // Each case runs twice. With its own option off the same geometry must yield nothing, which
    // shows that the option governs the result.
    for (const Row& row : rows)
        for (const bool on : {true, false}) {
            SCOPED_TRACE(testing::Message() << row.name << (on ? " (option on)" : " (option off)"));
            // A new Finder for each run, so no option, transform or record carries over from the
            // one before.
            Finder f;
            TESK_entity_pointer a, b;
            std::vector<TESK_entity_pointer> planes;
            std::vector<std::array<int, 3>> triples;
            // build has to come first: it creates the bodies, places them in f and fills the
            // triples that are switched on below.
            const int expected = row.build(f, a, b, planes, triples);
            ASSERT_NE(a.type, 0);
            ASSERT_NE(b.type, 0);
            // The first triple is the row's own kind; others stay on to show they are not reported.
            for (size_t i = 0; i < triples.size(); ++i) f.on(triples[i][0], triples[i][1], triples[i][2], on || i > 0);
            const bool coplaxis = !triples.empty() && triples[0][0] == 4;
            const auto found = f.find({a}, {b}, planes, coplaxis);
            if (!on || expected < 0) {
                EXPECT_TRUE(found.empty());
                continue;
            }
            // Exactly one record, so a second kind left on or a repeat of the pair also fails
            // here. The assertion also guards the indexing that follows.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].kind, expected);
            EXPECT_EQ(found[0].entity[0].type, a.type);
            EXPECT_EQ(found[0].entity[0].pointer, a.pointer);
            EXPECT_EQ(found[0].entity[1].type, b.type);
            EXPECT_EQ(found[0].entity[1].pointer, b.pointer);
            // For these two kinds the third entity names the plane or reference that made the
            // relationship hold.
            if (expected == TESK_rel_symmetric || expected == TESK_rel_coplaxis) {
                EXPECT_EQ(found[0].entity[2].type, planes[0].type);
            }
        }
}

TEST(SolverRelationshipFinding, EachRelationshipIsReportedOnce)
{
    Finder f;
    TESK_entity_pointer a, b;
    twoBodies(f, block, {20, 0, 0}, top, a, b);
    f.on(0, 0, 0);
    // With both faces in both lists the pair turns up as a with b and as b with a, and each face
    // also meets itself. One record must remain.
    const auto found = f.find({a, b}, {b, a});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, TESK_rel_coplanar);
}

// A body in a list stands for its faces with the body's pointer; in the third list its faces
// take part in nothing.
TEST(SolverRelationshipFinding, BodyStandsForItsFaces)
{
    Finder f;
    const LX_TAG_t first = fx::Block(), second = fx::Block();
    f.xf[1] = FakeApp::translation({20, 0, 0});
    const TESK_entity_pointer a = at(top(first), &f.xf[0]);
    f.on(0, 0, 0);
    // The whole second body goes in by its own tag. Its top face alone lies in the plane of a, so
    // one record is expected.
    const auto found = f.find({a}, {at(second, &f.xf[1])});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, TESK_rel_coplanar);
    // The record names the face that matched, not the body given, but keeps the body's transform
    // pointer.
    EXPECT_EQ(found[0].entity[1].type, top(second));
    EXPECT_EQ(found[0].entity[1].pointer, &f.xf[1]);

    f.app.found.clear();
    const TESK_entity_pointer whole = at(second, &f.xf[1]);
    int n1 = 0, n2 = 0, n3 = 0;
    TESK_find_options o;
    // The same body is in the second and the third list. The third wins, so the coplanar pair
    // found above disappears.
    EXPECT_EQ(f.app.A().find_relationships(1e-8, 1e-11, &o, &a, 1, &whole, 1, &whole, 1, &n1, &n2, &n3), 0);
    EXPECT_TRUE(f.app.found.empty());
}

// Many faces at once: the bucketed search answers exactly what the search of every pair answers,
// kind by kind and in the same order.
struct Scene {
    // A deque, because push_back leaves references to its elements valid. A vector could move its
    // arrays when growing and leave the earlier pointers dangling.
    std::deque<std::array<double, 16>> xf;   // instance transforms the pointers name
    // place appends to from only; the rows fill the rest by hand. An empty to means that from is
    // searched against itself.
    std::vector<TESK_entity_pointer> from, to, third, planes, references;
    bool matchAxes = false;   // similar shapes must also be parallel
    // Every face of the body as an instance placed by rotating about the axis, then moving by t.
    std::vector<TESK_entity_pointer> place(LX_TAG_t body, V t, V axis = {0, 0, 1}, double angle = 0)
    {
        std::array<double, 16> m = FakeApp::rotation({0, 0, 0}, axis, angle);
        // The translation sits in entries 3, 7 and 11. The rotation is about the origin, so adding
        // t there moves the body after it has been turned.
        m[3] += t.x, m[7] += t.y, m[11] += t.z;
        xf.push_back(m);
        std::vector<TESK_entity_pointer> out;
        // All faces of one placement share the address of the stored matrix, not of the local m,
        // which ends with this call.
        for (LX_TAG_t f : fx::Faces(body)) out.push_back(at(f, &xf.back()));
        EXPECT_FALSE(out.empty());
        from.insert(from.end(), out.begin(), out.end());
        return out;
    }
};

struct BucketRow {
    const char* name;
    std::function<void(Scene&)> build;
    std::vector<int> kinds;   // find kinds the scene must show (so the comparison is not of nothing)
};

std::vector<TESK_found_record> findAll(Finder& f, const Scene& s, bool allPairs)
{
    // Set on every call, so the result depends on the argument and not on which search ran last.
    TESK_testing::set_all_pairs_relationship_search(f.app.A(), allPairs);
    f.app.found.clear();
    TESK_find_options o;
    o.similar_match_axes = s.matchAxes ? 1 : 0;
    o.symmetry_planes = s.planes.empty() ? nullptr : s.planes.data();
    o.n_symmetry_planes = int(s.planes.size());
    o.coplaxis_references = s.references.empty() ? nullptr : s.references.data();
    o.n_coplaxis_references = int(s.references.size());
    // Both branches are lvalues, so this binds to the scene's own vector without copying it.
    const std::vector<TESK_entity_pointer>& to = s.to.empty() ? s.from : s.to;
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(f.app.A().find_relationships(1e-8, 1e-11, &o, s.from.data(), int(s.from.size()), to.data(), int(to.size()),
                                           s.third.empty() ? nullptr : s.third.data(), int(s.third.size()), &a, &b, &c),
              0);
    return f.app.found;
}

void expectSame(const std::vector<TESK_found_record>& bucketed, const std::vector<TESK_found_record>& reference)
{
    // A fatal assertion leaves only this helper, so the caller goes on to its next comparison.
    // Checking the sizes first keeps the indexing below within both lists.
    ASSERT_EQ(bucketed.size(), reference.size());
    for (size_t i = 0; i < bucketed.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "relationship " << i);
        ASSERT_EQ(bucketed[i].kind, reference[i].kind);
        // The third entity is compared for every kind, so both searches must also leave it alike
        // where a kind has no use for it.
        for (int e = 0; e < 3; ++e) {
            ASSERT_EQ(bucketed[i].entity[e].type, reference[i].entity[e].type);
            ASSERT_EQ(bucketed[i].entity[e].pointer, reference[i].entity[e].pointer);
        }
    }
}

// Offsets and feet of 30 and 5 sit on cell edges; these are within the tolerance either side.
constexpr double kNearEdge = 0.6e-8;

TEST(SolverRelationshipFinding, BucketsAnswerAsEveryPair)
{
    const std::vector<BucketRow> rows = {
        {"hole grids stacked and side by side",
         [](Scene& s) {
             const LX_TAG_t grid = fx::BlockWithHoleGrid(4, 5);
             s.place(grid, {0, 0, 0});
             s.place(grid, {0, 0, 30});
             const auto side = s.place(grid, {50, 0, 0});
             s.third = {side[0], side[3]};
             // Entities given twice in a list: the second place reports nothing new.
             s.from.push_back(s.from[4]);
             // Copied after the repeat was added, so to holds it as well. The insertion then adds
             // another repeat near the front and shifts the positions, so the two lists no longer
             // run in step.
             s.to = s.from;
             s.to.insert(s.to.begin() + 2, s.from[7]);
             s.planes = {at(planeFace(fx::Block(20, 10, 10), 0, 20))};
             s.references = {at(top(fx::Block()))};
         },
         {0, 1, 2, 3, 4, 7, 8}},
        {"bolt circles turned by a step and by a hair",
         [](Scene& s) {
             const LX_TAG_t flange = fx::BoltCircleFlange(12);
             s.place(flange, {0, 0, 0});
             s.place(flange, {0, 0, 10}, {0, 0, 1}, M_PI / 6);
             s.place(flange, {0, 0, 40}, {1, 1, 0}, 0.4e-11);
             s.place(flange, {200, 0, 0}, {0.3, 0.5, 0.8}, 0.7);
             // Turned a quarter about x: its axes meet those of the first where their x agree, in
             // planes across the second reference.
             s.place(flange, {0, 0, 0}, {1, 0, 0}, M_PI / 2);
             s.references = {at(planeFace(fx::Block(), 0, 0)), at(top(fx::Block()))};
             s.matchAxes = true;
         },
         {0, 1, 2, 3, 4, 8}},
        {"rows of coplanar bosses",
         [](Scene& s) {
             const LX_TAG_t row = fx::BlockWithBossRow(8);
             s.place(row, {0, 0, 0});
             s.place(row, {0, 40, 0});
             s.place(row, {0, 80, kNearEdge});
             s.planes = {at(planeFace(fx::Block(10, 60, 10), 1, 60))};
         },
         {0, 2, 3, 7, 8}},
        {"faces either side of a cell edge within the tolerance",
         [](Scene& s) {
             const LX_TAG_t block = fx::Block(), cyl = fx::SolidCylinder(2, 5), ball = fx::Sphere(3);
             // Neighbours among the first three differ by 0.6e-8, within 1e-8, but the outer two
             // differ by 1.2e-8 and do not match. Closeness here does not carry over from pair to
             // pair, so cells cannot simply be merged. The block at 1e-7 is clear of all three.
             for (double dz : {-kNearEdge, 0.0, kNearEdge, 1e-7}) s.place(block, {0, 40, dz});
             // Normals a hair either side of a cell edge, parallel within the tolerance.
             for (double turn : {-0.45e-11, 0.45e-11}) s.place(block, {0, 80, 0}, {0, 0, 1}, turn);
             for (double dx : {-kNearEdge, 0.0, kNearEdge}) s.place(cyl, {5 + dx, 0, 0});
             // The cylinders of radius 2 reach x = 7 - 0.6e-8, 7 and 7 + 0.6e-8. The face at 7 +
             // 0.6e-8 is thus 1.2e-8, 0.6e-8 and 0 away: one miss and two tangencies.
             s.place(block, {7 + kNearEdge, -10, 0});   // its x = 7 face touches the cylinders
             // Its near side is at 9 - 2 = 7, where the middle cylinder ends at 5 + 2, so the two
             // touch from outside.
             s.place(cyl, {9, 0, 0});
             // The axes are 5 + 17 = 22 apart, the sum of the radii 20 and 2. A search sized for
             // the small radii alone would miss this pair.
             s.place(fx::SolidCylinder(20, 5), {-17, 0, 0});   // ten times the others, touching them
             // Centres either side of 6 and 12 (tangent balls), and of 10, the image of the first in x = 5.
             for (double dx : {0.0, 6 - kNearEdge, 12 + kNearEdge, 10 - kNearEdge}) s.place(ball, {dx, -30, 0});
             // Radii either side of 3 and 2 (similar shapes).
             s.place(fx::Sphere(3 - kNearEdge), {100, -30, 0});
             s.place(fx::Sphere(3 + kNearEdge), {100, 30, 0});
             s.place(fx::SolidCylinder(2 - kNearEdge, 5), {100, 0, 0});
             s.planes = {at(planeFace(fx::Block(5, 20, 30), 0, 5))};
         },
         {0, 1, 2, 3, 5, 7, 8}},
        {"a block of 384 faces against its first twenty",
         [](Scene& s) {
             const auto all = s.place(fx::BlockWithHoleGrid(18, 21), {0, 0, 0});
             // 18 x 21 = 378 holes and the block's six sides make 384. The next two checks pin the
             // face counts of the shapes used by the rows above.
             EXPECT_EQ(all.size(), 384u);
             EXPECT_EQ(fx::Faces(fx::BoltCircleFlange(12)).size(), 16u);
             EXPECT_EQ(fx::Faces(fx::BlockWithBossRow(8)).size(), 22u);
             // place has already put all 384 faces in from; the full list moves to to, and from is
             // cut down to the first twenty.
             s.to = all;
             s.from.assign(all.begin(), all.begin() + 20);
             s.planes = {at(planeFace(fx::Block(90, 10, 10), 0, 90))};
             s.references = {at(top(fx::Block()))};
         },
         {2, 3, 4, 7, 8}},
        {"a block of 384 faces with itself",
         [](Scene& s) {
             // to stays empty, so the 384 faces meet themselves: 384 x 383 / 2 = 73,536 different
             // pairs for the exhaustive search.
             s.place(fx::BlockWithHoleGrid(18, 21), {0, 0, 0});
             s.planes = {at(planeFace(fx::Block(90, 10, 10), 0, 90))};
             s.references = {at(planeFace(fx::Block(), 1, 0))};
         },
         {2, 3, 4, 7, 8}},
    };
    for (const BucketRow& row : rows) {
        SCOPED_TRACE(row.name);
        Finder f;
        Scene s;
        row.build(s);
        std::map<int, size_t> perKind;
        for (int kind = 0; kind < 9; ++kind) {
            SCOPED_TRACE(testing::Message() << "find kind " << kind);
            // Every triple is written on each pass, 9 x 13 x 13 = 1,521 of them, so the kind of
            // the previous pass is switched off again.
            for (int k = 0; k < 9; ++k)
                for (int g1 = 0; g1 < 13; ++g1)
                    for (int g2 = 0; g2 < 13; ++g2) f.on(k, g1, g2, k == kind);
            // The search of every pair sets the standard; the bucketed one then runs on the same
            // scene and options.
            const auto reference = findAll(f, s, true);
            expectSame(findAll(f, s, false), reference);
            perKind[kind] = reference.size();
        }
        // Every kind at once: one pair may be reported as several kinds, still in the same order.
        for (int k = 0; k < 9; ++k)
            for (int g1 = 0; g1 < 13; ++g1)
                for (int g2 = 0; g2 < 13; ++g2) f.on(k, g1, g2);
        // The two calls may be evaluated in either order. That does no harm, since each sets its
        // own search mode, clears the list and returns a copy.
        expectSame(findAll(f, s, false), findAll(f, s, true));
        // Two empty lists compare equal, so the kinds a scene was built for must each have given
        // at least one record.
        for (int kind : row.kinds) EXPECT_GT(perKind[kind], 0u) << "find kind " << kind;
    }
}

} // namespace
