// The face change keeping topology: transforms, offsets and replacements of
// planes and cylinders, with their edges and vertices recomputed, every tag
// kept; and the failures that leave the body exactly as it was.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <cmath>
#include <functional>
#include <string>

using namespace kwmtest;
using zem::fixtures::Vec;

namespace {

const double kPi = 3.14159265358979323846;

// One row of the success table. `make` builds the body, `setup` queues the changes on it, `volume`
// gives the expected volume from the one measured before, and `geometry` checks the moved faces.
// `geometry` runs twice, once after the change and once after rolling back and forward again, so
// it must find its faces by position or class and change nothing.
struct Case {
    const char *name;
    std::function<int()> make;
    std::function<void(int body, ChangeCall &)> setup;
    std::function<double(int body, double before)> volume;
    std::function<void(int body)> geometry;
};

// The block spans x 0 to 100, y 0 to 60 and z 0 to 40. The points given to FaceNear below rely on
// this: (50, 30, 40) is the middle of the top and (50, 0, 20) the middle of the side y = 0.
int Block() { return zem::fixtures::Block(100, 60, 40); }

// A plane through p with normal n, which may have any length but zero. The reference direction is
// fixed along x, so n should have no x component if the two are to be perpendicular.
int PlaneSurface(LX_VECTOR_t p, LX_VECTOR_t n)
{
    LX_PLANE_sf_t sf{};
    sf.basis_set.location = p;
    // The axis goes in as a unit vector. For example, (0, -0.1, 1) has length sqrt(1.01) and is
    // divided by it; n is a by-value copy, so the caller's vector keeps its length.
    double len = std::sqrt(n.coord[0] * n.coord[0] + n.coord[1] * n.coord[1] + n.coord[2] * n.coord[2]);
    for (double &c : n.coord)
        c /= len;
    sf.basis_set.axis = n;
    sf.basis_set.ref_direction = Vec(1, 0, 0);
    int s = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &s), 0);
    return s;
}

// The axis runs along z through (x, y), parallel to the hole in the block, so only position and
// radius differ from the face it replaces.
int CylinderSurface(double x, double y, double radius)
{
    LX_CYL_sf_t sf{};
    sf.basis_set = zem::fixtures::Axes(Vec(x, y, 0), Vec(0, 0, 1), Vec(1, 0, 0));
    sf.radius = radius;
    int s = 0;
    EXPECT_EQ(LX_CYL_create(&sf, &s), 0);
    return s;
}

// The side fillets of the filleted block next to the face x = 100.
std::vector<int> FilletsBeside(int body, double x)
{
    std::vector<int> out;
    // The centre of a radius 5 fillet lies about 5 (1 - sqrt(0.5)) = 1.46 inside the side, so a
    // limit of 5 takes the fillets at this side and leaves those at the opposite one, nearly 100
    // away. After a move by 10 the same search works with x = 110.
    for (int f : FacesOfClass(body, LX_CLASS_cyl))
        if (std::abs(Centre(f).coord[0] - x) < 5)
            out.push_back(f);
    return out;
}

// The top of the block with its four upright edges filleted at radius 5. Each corner loses a 5 by
// 5 square less a quarter disc, 25 (1 - pi / 4) = 5.37, which leaves about 5978.5 of the 6000.
const double kTopArea = 100 * 60 - 4 * 25 * (1 - kPi / 4);

// Two bosses of radius 3 on a block, their tops at z = 34; the first top in a group of its
// own carrying an attribute, as the engine marks a face it refers to.
int BossPairMarked()
{
    int body = zem::fixtures::BlockWithBossRow(2, 20, 3, 4, 30);
    // The two tops are centred at (10, 20) and (30, 20); the table row moves both, but only this
    // one is put in a group.
    int top = FaceNear(body, 10, 20, 34);
    LX_GROUP_create_o_t options;
    int group = 0;
    EXPECT_EQ(LX_GROUP_create_from_entities(body, 1, &top, &options, &group), 0);
    int owners[] = {LX_CLASS_group};
    int fields[] = {LX_ATTRIB_field_integer_c};
    const char *names[] = {"value"};
    LX_ATTDEF_sf_t sf{"face_change_mark", LX_ATTDEF_class_data_c, 1, owners, 1, fields, names, 0};
    int def = 0, attrib = 0;
    // The definition is looked up by name first and made only when none is found, so the function
    // can run again where an earlier call has already defined it.
    if (LX_ATTDEF_find(sf.name, &def) != 0 || def == 0) {
        EXPECT_EQ(LX_ATTDEF_create_2(&sf, &def), 0);
    }
    EXPECT_EQ(LX_ATTRIB_create_empty(group, def, &attrib), 0);
    return body;
}

// The one group holding the face, holding only it (0 when otherwise).
int OwnGroup(int face)
{
    // Two questions are asked: which groups hold the face, then what the group holds. Both must
    // have exactly one answer, so a face that lost its group, gained a second one or now shares
    // its group with another face gives 0.
    int n = 0, *groups = nullptr;
    EXPECT_EQ(LX_ENTITY_ask_owning_groups(face, &n, &groups), 0);
    int group = n == 1 ? groups[0] : 0;
    LX_MEMORY_free(groups);
    int m = 0, *held = nullptr;
    if (group == 0 || LX_GROUP_ask_entities(group, &m, &held) != 0)
        return 0;
    // The comparison is made before the array is freed, since `held` can't be read afterwards.
    bool alone = m == 1 && held[0] == face;
    LX_MEMORY_free(held);
    return alone ? group : 0;
}

// The expected volumes are worked out by hand from the dimensions, not taken from an earlier run,
// so each row checks the result independently of the code under test.
std::vector<Case> Cases()
{
    return {
        {"block top translated up 10", Block,
         [](int b, ChangeCall &c) { c.Add(FaceNear(b, 50, 30, 40), Transform(Translation(0, 0, 10))); },
         [](int, double) { return 100.0 * 60 * 50; },
         [](int b) { ExpectPlane(FaceNear(b, 50, 30, 50), 0, 0, 1, 50); }},
        {"block side rotated 5 degrees about its bottom edge", Block,
         [](int b, ChangeCall &c) {
             // The turn is about the x axis, where the side y = 0 meets the bottom, so that edge
             // stays put and the top edge swings out to y = -40 tan 5° = -3.5. The body gains a
             // wedge of section 0.5 * 40 * 3.5 = 70 over a length of 100. At half height the side
             // is at y = -1.75, hence the -1.7 in the search below.
             c.Add(FaceNear(b, 50, 0, 20), Transform(Rotation(Vec(0, 0, 0), Vec(1, 0, 0), 5 * kPi / 180)));
         },
         [](int, double v) { return v + 0.5 * 40 * 40 * std::tan(5 * kPi / 180) * 100; },
         [](int b) {
             double a = 5 * kPi / 180;
             ExpectPlane(FaceNear(b, 50, -1.7, 20), 0, -std::cos(a), -std::sin(a), 0);
         }},
        {"block top offset by -5", Block, [](int b, ChangeCall &c) { c.Add(FaceNear(b, 50, 30, 40), Offset(-5)); },
         [](int, double) { return 100.0 * 60 * 35; },
         [](int b) { ExpectPlane(FaceNear(b, 50, 30, 35), 0, 0, 1, 35); }},
        {"block top replaced by an inclined plane", Block,
         [](int b, ChangeCall &c) {
             // The new top is z = 40 + 0.1 (y - 30), running from 37 at y = 0 to 43 at y = 60. Its
             // mean height is still 40, so the volume must not change. The plane's normal points
             // out of the body and the flag is true; the hole's replacement cylinder below, whose
             // radial normal points into the material, passes false.
             c.Add(FaceNear(b, 50, 30, 40), Replace(PlaneSurface(Vec(0, 30, 40), Vec(0, -0.1, 1)), true));
         },
         [](int, double v) { return v; },
         [](int b) {
             // The plane's distance from the origin is the unit normal dotted with (0, 30, 40),
             // that is (40 - 3) / sqrt(1.01) = 36.8.
             double s = std::sqrt(1.01);
             ExpectPlane(FaceNear(b, 50, 30, 40), 0, -0.1 / s, 1 / s, (40 - 3) / s);
         }},
        {"hole translated 10 along x", BlockWithHole,
         [](int b, ChangeCall &c) {
             // The hole starts at (50, 30) with radius 8, so it ends at x = 60, still well inside
             // the block, and removes as much material as before.
             c.Add(FacesOfClass(b, LX_CLASS_cyl)[0], Transform(Translation(10, 0, 0)));
         },
         [](int, double v) { return v; },
         [](int b) { ExpectCylinder(FacesOfClass(b, LX_CLASS_cyl)[0], 60, 30, 8); }},
        {"hole replaced by a cylinder of radius 10", BlockWithHole,
         [](int b, ChangeCall &c) { c.Add(FacesOfClass(b, LX_CLASS_cyl)[0], Replace(CylinderSurface(50, 30, 10), false)); },
         [](int, double v) { return v - kPi * (100 - 64) * 40; },
         [](int b) { ExpectCylinder(FacesOfClass(b, LX_CLASS_cyl)[0], 50, 30, 10); }},
        {"hole offset to radius 6", BlockWithHole,
         [](int b, ChangeCall &c) { c.Add(FacesOfClass(b, LX_CLASS_cyl)[0], Offset(2)); },
         [](int, double v) { return v + kPi * (64 - 36) * 40; },
         [](int b) { ExpectCylinder(FacesOfClass(b, LX_CLASS_cyl)[0], 50, 30, 6); }},
        {"filleted block side and its fillets moved 10 along the normal", [] { return FilletedBlock(); },
         [](int b, ChangeCall &c) {
             // The fillets are tangent to the side, so they must travel with it under one shared
             // transform. The body is then simply stretched, gaining a slab of the full 60 by 40
             // section.
             std::vector<int> fs = FilletsBeside(b, 100);
             fs.push_back(FaceNear(b, 100, 30, 20, LX_CLASS_plane));
             c.AddShared(fs, Transform(Translation(10, 0, 0)));
         },
         [](int, double v) { return v + 10 * 60 * 40; },
         [](int b) {
             ExpectPlane(FaceNear(b, 110, 30, 20, LX_CLASS_plane), 1, 0, 0, 110);
             for (int f : FilletsBeside(b, 110))
                 EXPECT_NEAR(std::abs(Centre(f).coord[0] - 110), 5 * (1 - std::sqrt(0.5)), 1.0);
         }},
        {"all-round filleted block side, its fillets and corner spheres moved 10", [] { return FilletedBlock(true); },
         [](int b, ChangeCall &c) {
             // A centre beyond x = 95, which is the side less the fillet radius, picks the side,
             // the fillets around it and its corner spheres. The fillets running along x and the
             // large neighbouring faces have their centres near x = 50 and stay out.
             std::vector<int> fs;
             for (int f : zem::fixtures::Faces(b))
                 if (Centre(f).coord[0] > 95)
                     fs.push_back(f);
             c.AddShared(fs, Transform(Translation(10, 0, 0)));
         },
         [](int, double v) { return v + 10 * (60 * 40 - 4 * 25 * (1 - kPi / 4)); },
         [](int b) { ExpectPlane(FaceNear(b, 110, 30, 20, LX_CLASS_plane), 1, 0, 0, 110); }},
        {"filleted block top moved up 10", [] { return FilletedBlock(); },
         [](int b, ChangeCall &c) { c.Add(FaceNear(b, 50, 30, 40), Transform(Translation(0, 0, 10))); },
         [](int, double v) { return v + 10 * kTopArea; },
         [](int b) { ExpectPlane(FaceNear(b, 50, 30, 50), 0, 0, 1, 50); }},
        {"two boss tops, one of them in a group with an attribute, up 10 in one call", BossPairMarked,
         [](int b, ChangeCall &c) {
             c.Add(FaceNear(b, 10, 20, 34), Transform(Translation(0, 0, 10)));
             c.Add(FaceNear(b, 30, 20, 34), Transform(Translation(0, 0, 10)));
         },
         [](int, double v) { return v + 2 * kPi * 9 * 10; },
         [](int b) {
             ExpectPlane(FaceNear(b, 10, 20, 44), 0, 0, 1, 44);
             ExpectPlane(FaceNear(b, 30, 20, 44), 0, 0, 1, 44);
             // The top must still be alone in its group after the change: a face that was
             // replaced, or a group that took in others, would give 0 here.
             EXPECT_NE(OwnGroup(FaceNear(b, 10, 20, 44)), 0);
         }},
        {"one-face sheet offset by 3", [] { return zem::fixtures::Sheet(false, 10, 20); },
         [](int b, ChangeCall &c) { c.Add(zem::fixtures::Faces(b)[0], Offset(3)); },
         [](int, double v) { return v; },
         [](int b) {
             int f = zem::fixtures::Faces(b)[0];
             LX_VECTOR_t n{};
             double d = 0;
             FacePlane(f, &n, &d);
             // Only the distance is compared, since the sheet's normal may face either way and the
             // sign of d follows it. The vertices below are then tested against the signed d,
             // along the same normal.
             EXPECT_NEAR(std::abs(d), 3, 1e-9);
             // Every laminar edge lies in the moved plane.
             for (int v : zem::fixtures::Vertices(b)) {
                 int pt = 0;
                 LX_POINT_sf_t sf{};
                 ASSERT_EQ(LX_VERTEX_ask_point(v, &pt), 0);
                 ASSERT_EQ(LX_POINT_ask(pt, &sf), 0);
                 double along = 0;
                 for (int i = 0; i < 3; ++i)
                     along += n.coord[i] * sf.position.coord[i];
                 EXPECT_NEAR(along, d, 1e-9);
             }
         }},
    };
}

} // namespace

TEST_F(ToolkitTest, FaceChangeTableKeepsTagsAndValidity)
{
    for (const Case &k : Cases()) {
        SCOPED_TRACE(k.name);
        int body = k.make();
        ASSERT_NE(body, 0);
        ASSERT_TRUE(Valid(body));
        double before = Volume(body);
        // All tags being live after the change, together with an equal count, means that nothing
        // was deleted and nothing added. Either check alone would miss one of the two.
        std::vector<int> tags = AllTags(body);
        ChangeCall call;
        // Merging faces is not done; asking for it must not spoil a result.
        call.options.merge_faces = 1;
        k.setup(body, call);
        // The mark and the partition's record are taken together and after `setup`, which makes
        // transforms and surfaces of its own. Taken earlier, the record would not match what the
        // roll back restores.
        int marked = Mark();
        std::string was = Partition();
        ASSERT_EQ(call.Run(), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        double expected = k.volume(body, before);
        // The tolerance is relative, 0.3 for a volume of 300000, with a floor of 1e-6 for a body
        // whose volume is below 1, such as a sheet.
        EXPECT_NEAR(Volume(body), expected, 1e-6 * std::max(1.0, std::abs(expected)));
        k.geometry(body);
        // Back to the mark and forward again, exactly.
        std::string now = Partition();
        // This second mark has to be set before going back, or there would be no state to go
        // forward to.
        int after = Mark();
        ASSERT_EQ(LX_PMARK_goto_2(marked, nullptr, nullptr), 0);
        EXPECT_TRUE(Partition() == was);
        EXPECT_NEAR(Volume(body), before, 1e-6 * std::max(1.0, before));
        ASSERT_EQ(LX_PMARK_goto_2(after, nullptr, nullptr), 0);
        EXPECT_TRUE(Partition() == now);
        EXPECT_TRUE(Valid(body));
        k.geometry(body);
    }
}

TEST_F(ToolkitTest, FaceChangeFailuresLeaveTheBodyAsItWas)
{
    struct Failing {
        const char *name;
        std::function<int()> make;
        // The returned face is compared with the faces in the report after the run, so `setup`
        // must pick it before the change is made.
        std::function<int(int body, ChangeCall &)> setup; // answers the face the report must name
        int code;
        int cause; // why, as the report says
    };
    std::vector<Failing> table = {
        {"top moved through the bottom", Block,
         [](int b, ChangeCall &c) {
             // The top would go from z = 40 to z = -10, past the bottom at z = 0, leaving no
             // length for the upright edges.
             int top = FaceNear(b, 50, 30, 40);
             c.Add(top, Transform(Translation(0, 0, -50)));
             return top;
         },
         KWM_ERROR_topology, KWM_cause_edge_vanishes_c},
        {"hole offset to a negative radius", BlockWithHole,
         [](int b, ChangeCall &c) {
             int hole = FacesOfClass(b, LX_CLASS_cyl)[0];
             // A positive offset goes along the face's outward normal, which in a hole points to
             // the axis, so the radius would be 8 - 9 = -1.
             c.Add(hole, Offset(9));
             return hole;
         },
         KWM_ERROR_non_positive, KWM_cause_non_positive_c},
        {"bend kind", Block,
         [](int b, ChangeCall &c) {
             int top = FaceNear(b, 50, 30, 40);
             c.Add(top, Kind(50046));
             return top;
         },
         KWM_ERROR_unsupported, KWM_cause_unsupported_c},
        {"unknown kind", Block,
         [](int b, ChangeCall &c) {
             int top = FaceNear(b, 50, 30, 40);
             c.Add(top, Kind(50099));
             return top;
         },
         KWM_ERROR_unsupported, KWM_cause_unsupported_c},
        {"face given twice", Block,
         [](int b, ChangeCall &c) {
             int top = FaceNear(b, 50, 30, 40);
             // Each of the two changes would be valid alone; it is only the repeated face that
             // must be refused.
             c.Add(top, Transform(Translation(0, 0, 1)));
             c.Add(top, Offset(2));
             return top;
         },
         KWM_ERROR_repeated, KWM_cause_request_c},
        {"transform tag 0", Block,
         [](int b, ChangeCall &c) {
             int top = FaceNear(b, 50, 30, 40);
             c.Add(top, Transform(0));
             return top;
         },
         KWM_ERROR_inconsistent, KWM_cause_request_c},
    };
    for (const Failing &k : table) {
        SCOPED_TRACE(k.name);
        int body = k.make();
        ASSERT_NE(body, 0);
        std::string before = zem::fixtures::Describe(body);
        ChangeCall call;
        int culprit = k.setup(body, call);
        // The report is cleared after `setup`, so what is read back below can only come from the
        // run.
        ClearReport();
        EXPECT_EQ(call.Run(), k.code);
        EXPECT_EQ(zem::fixtures::Describe(body), before);
        ReportRecord r = LastReport();
        EXPECT_EQ(r.value, k.code);
        EXPECT_EQ(r.cause, k.cause);
        bool named = false;
        for (int t : r.a)
            named = named || t == culprit;
        for (int t : r.b)
            named = named || t == culprit;
        // The top moved through the bottom is named by its side edges' faces.
        if (k.code != KWM_ERROR_topology)
            EXPECT_TRUE(named);
        else
            EXPECT_FALSE(r.a.empty());
    }
}

namespace {

// What the clash callback was told, filled in by Listen through the data pointer. The face lists
// are copied, so they can be read after the call has returned.
struct Heard {
    int calls = 0;
    int type = 0;
    std::vector<int> g1, g2;
};

void Listen(int type, int n1, const int *g1, int n2, const int *g2, int, const int *, void *data, int *answer)
{
    auto *h = static_cast<Heard *>(data);
    ++h->calls;
    h->type = type;
    h->g1.assign(g1, g1 + n1);
    h->g2.assign(g2, g2 + n2);
    *answer = 50721;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeClashTellsTheCallbackAndFails)
{
    // The change must fail with the same code whether or not a callback is set, and the body must
    // stay untouched both times.
    for (bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback ? "callback" : "no callback");
        int body = BlockWithHole();
        ASSERT_NE(body, 0);
        int hole = FacesOfClass(body, LX_CLASS_cyl)[0];
        int side = FaceNear(body, 100, 30, 20);
        std::string before = zem::fixtures::Describe(body);
        ChangeCall call;
        Heard heard;
        if (withCallback) {
            call.options.clash_callback = &Listen;
            call.options.clash_data = &heard;
        }
        // The hole's axis moves to x = 95, so with radius 8 it would reach x = 103 and cut through
        // the side at x = 100. That makes the hole the first group and the side the second.
        call.Add(hole, Transform(Translation(45, 0, 0)));
        EXPECT_EQ(call.Run(), KWM_ERROR_clash);
        EXPECT_EQ(zem::fixtures::Describe(body), before);
        if (withCallback) {
            EXPECT_EQ(heard.calls, 1);
            EXPECT_EQ(heard.type, 50740);
            EXPECT_EQ(heard.g1, std::vector<int>{hole});
            EXPECT_EQ(heard.g2, std::vector<int>{side});
        }
    }
}

namespace {

// A face change whose options hold one edge entry: the edge, its method, curve and transform.
struct EdgeEntryCall {
    // The options hold arrays with one element per edge entry, and here each array is a single
    // member of this object. The options therefore point into the object itself: it must outlive
    // the run and must not be copied, as the copy's options would still point at the first
    // object's members.
    int edge, method, curve, transform;
    KWM_edge_entry_s entry{&edge, 1};
    KWM_logical_t reversed = 0;
    double offset = 0, tolerance = 1e-6;
    int use = 50101;
    ChangeCall call;
    EdgeEntryCall(int e, int m, int c, int t) : edge(e), method(m), curve(c), transform(t)
    {
        call.options.n_edge_entries = 1;
        call.options.edge_entries = &entry;
        call.options.edge_methods = &method;
        call.options.edge_curves = &curve;
        call.options.edge_reversals = &reversed;
        call.options.edge_offsets = &offset;
        call.options.edge_transforms = &transform;
        call.options.edge_tolerances = &tolerance;
        call.options.edge_use_types = &use;
    }
};

} // namespace

TEST_F(ToolkitTest, FaceChangeTakesEdgeCurvesFromTheOptions)
{
    // Only the first method is accepted. The other must be refused with the body left as it was,
    // although the rest of the request is the same.
    for (int method : {51170, 51171}) {
        SCOPED_TRACE(method);
        int body = Block();
        int top = FaceNear(body, 50, 30, 40), side = FaceNear(body, 50, 0, 20);
        int edge = EdgeBetween(top, side);
        int curve = 0;
        // The curve handed in is the edge's present one at z = 40. The entry's transform is the
        // one given to the top, so it lands at z = 50, where the moved top meets the side.
        ASSERT_EQ(LX_EDGE_ask_curve(edge, &curve), 0);
        int move = Translation(0, 0, 10);
        EdgeEntryCall c(edge, method, curve, move);
        c.call.Add(top, Transform(move));
        if (method != 51170) {
            std::string before = zem::fixtures::Describe(body);
            EXPECT_EQ(c.call.Run(), KWM_ERROR_unsupported);
            EXPECT_EQ(zem::fixtures::Describe(body), before);
            continue;
        }
        ASSERT_EQ(c.call.Run(), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_NEAR(Volume(body), 100.0 * 60 * 50, 1e-6);
    }
}

// An edge entry without a curve: the edge is made again where its faces meet.
TEST_F(ToolkitTest, FaceChangeEdgeEntriesWithoutACurveAreMadeWhereTheFacesMeet)
{
    int body = Block();
    int top = FaceNear(body, 50, 30, 40), side = FaceNear(body, 50, 0, 20);
    int edge = EdgeBetween(top, side);
    // Both the curve and the transform are 0, so the entry names the edge without saying where it
    // goes.
    EdgeEntryCall c(edge, 51170, 0, 0);
    c.call.Add(top, Transform(Translation(0, 0, 10)));
    ASSERT_EQ(c.call.Run(), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), 100.0 * 60 * 50, 1e-6);
    // The edge must be remade under its own tag, not replaced by a new one.
    EXPECT_TRUE(Live(edge));
}

TEST_F(ToolkitTest, FaceChangeOfSeveralBodiesIsAllOrNone)
{
    int a = Block(), b = Block();
    std::string beforeA = zem::fixtures::Describe(a), beforeB = zem::fixtures::Describe(b);
    ChangeCall fails;
    // This change is valid by itself and the next one is not, so body a shows whether a failure
    // elsewhere in the call also holds back the good part.
    fails.Add(FaceNear(a, 50, 30, 40), Transform(Translation(0, 0, 10)));
    fails.Add(FaceNear(b, 50, 30, 40), Transform(Translation(0, 0, -50)));
    EXPECT_EQ(fails.Run(), KWM_ERROR_topology);
    EXPECT_EQ(zem::fixtures::Describe(a), beforeA);
    EXPECT_EQ(zem::fixtures::Describe(b), beforeB);

    // The same two bodies are used again, which works only because the failed call left them
    // whole. One grows to a height of 50 and the other shrinks to 30, by different kinds of change
    // in one call.
    ChangeCall works;
    works.Add(FaceNear(a, 50, 30, 40), Transform(Translation(0, 0, 10)));
    works.Add(FaceNear(b, 50, 30, 40), Offset(-10));
    ASSERT_EQ(works.Run(), 0);
    EXPECT_NEAR(Volume(a), 100.0 * 60 * 50, 1e-6);
    EXPECT_NEAR(Volume(b), 100.0 * 60 * 30, 1e-6);
}

TEST_F(ToolkitTest, FaceChangeOffsetsASphereWithItsPoles)
{
    // The radius goes from 3 to 4, so the volume becomes 4/3 pi 64 = 268.08, checked to a
    // millionth of that.
    int body = zem::fixtures::Sphere(3);
    ASSERT_NE(body, 0);
    std::vector<int> tags = AllTags(body);
    ChangeCall call;
    call.Add(zem::fixtures::Faces(body)[0], Offset(1));
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    EXPECT_NEAR(Volume(body), 4.0 / 3 * kPi * 64, 1e-6 * 268);
}
