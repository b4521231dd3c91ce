// Topology edits and checks on real bodies: edge deletion merging faces,
// wire edge deletion, redundant vertices, euler split and merge, body types,
// body and edge checks; every edit is undone exactly by a roll to a mark.
#include "StateTestSupport.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <Geom_Circle.hxx>
#include <BRep_Builder.hxx>
#include <ShapeFix_Face.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Wire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <functional>

#include "fixtures/Fixtures.h"

using namespace statetest;
namespace fx = zem::fixtures;

namespace {

using KernelEdit = statetest::Session;

// A 10 by 10 sheet in two faces split along x = 5, each face on its own plane
// entity of one plane.
LX_TAG_t SplitSheet()
{
    // Sewing turns the two coincident sides on x = 5 into one shared edge, so the sheet has 4 + 4
    // - 1 = 7 edges. LooseSquares builds the same squares without this step.
    BRepBuilderAPI_Sewing sew;
    sew.Add(BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 0, 5, 0, 10).Face());
    sew.Add(BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 5, 10, 0, 10).Face());
    sew.Perform();
    LX_TAG_t body = 0;
    EXPECT_EQ(LXT_body_from_shape(sew.SewedShape(), LX_BODY_type_sheet_c, &body), 0);
    return body;
}

// The body's edge through the point (0 when none).
LX_TAG_t EdgeAt(LX_TAG_t body, LX_VECTOR_t p)
{
    // A successful call is not enough: the hit must be the edge itself. The first match is
    // returned, so where edges lie on each other EdgesThrough is needed instead.
    for (LX_TAG_t e : Edges(body)) {
        LX_TAG_t hit = 0;
        if (LX_EDGE_contains_vector(e, &p, &hit) == 0 && hit == e)
            return e;
    }
    return 0;
}

// Returns the first vertex within 1e-9 of the point, or 0 when there is none. A vertex whose point
// cannot be read is passed over, so bodies with detached points can be searched too.
LX_TAG_t VertexAt(LX_TAG_t body, LX_VECTOR_t p)
{
    for (LX_TAG_t v : fx::Vertices(body)) {
        LX_TAG_t pt = 0;
        LX_POINT_sf_t sf;
        if (LX_VERTEX_ask_point(v, &pt) == 0 && LX_POINT_ask(pt, &sf) == 0 &&
            std::hypot(sf.position.coord[0] - p.coord[0], sf.position.coord[1] - p.coord[1],
                       sf.position.coord[2] - p.coord[2]) < 1e-9)
            return v;
    }
    return 0;
}

// Combines two separate judgements, the shape validation and the body check, and is true when the
// first answers 0 and the second reports no fault. A validation message becomes a test failure
// with its text.
bool Valid(LX_TAG_t body)
{
    char *msg = nullptr;
    LX_ERROR_t code = LXT_validate(body, &msg);
    if (msg) {
        ADD_FAILURE() << msg;
        LX_MEMORY_free(msg);
    }
    LX_BODY_check_o_t o;
    // Starting at -1 keeps a check that never wrote its count from passing as a check without
    // faults.
    int n = -1;
    LX_check_fault_t *f = nullptr;
    EXPECT_EQ(LX_BODY_check(body, &o, &n, &f), 0);
    LX_MEMORY_free(f);
    return code == 0 && n == 0;
}

// The area of the sheet's first face.
double SheetArea(LX_TAG_t sheet)
{
    double area = 0;
    LX_TOPOL_eval_mass_props_o_t mo;
    // Only the first face is measured, so the result is the area of the whole sheet just when the
    // sheet has one face. The sheet must have at least one.
    LX_TAG_t f = Faces(sheet)[0];
    EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &f, 1.0, &mo, &area, nullptr, nullptr, nullptr, nullptr), 0);
    return area;
}

// The block face whose normal is -z (0) or +z (1).
LX_TAG_t PlaneFaceOf(LX_TAG_t block, int top)
{
    for (LX_TAG_t f : Faces(block)) {
        // The box holds the smallest x, y, z and then the largest, so equal entries 2 and 5 mean a
        // face flat in z. For a block standing on z = 0 the height then tells the top, above 0,
        // from the bottom.
        LX_BOX_t b{};
        if (LX_TOPOL_find_box(f, &b) == 0 && b.coord[2] == b.coord[5] && (b.coord[2] > 0) == (top == 1))
            return f;
    }
    return 0;
}

// Reads the kinds of the records and then releases them, so the same track variable can be handed
// to the next call. The records must not be used afterwards.
std::vector<int> Tracks(LX_TOPOL_track_r_s &t)
{
    std::vector<int> out;
    for (int i = 0; i < t.n_track_records; ++i)
        out.push_back(t.track_records[i].track);
    LX_TOPOL_track_r_f(&t);
    return out;
}

// Joins the points in order by straight edges: five points give four edges, and with closed set
// three points give a triangle of three edges.
LX_TAG_t Wire(std::vector<LX_VECTOR_t> pts, bool closed = false)
{
    LX_TAG_t w = 0;
    EXPECT_EQ(LXT_wire_polyline(int(pts.size()), pts.data(), closed, &w), 0);
    return w;
}

// The state of each fault, the array released.
std::vector<int> States(int n, LX_check_fault_t *f)
{
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(f[i].state);
    LX_MEMORY_free(f);
    return out;
}

// Asks the body check for at most max faults and returns their states in the order reported, so a
// test can compare the whole list at once.
std::vector<int> Faults(LX_TAG_t body, int max = 10)
{
    LX_BODY_check_o_t o;
    o.max_faults = max;
    int n = 0;
    LX_check_fault_t *f = nullptr;
    EXPECT_EQ(LX_BODY_check(body, &o, &n, &f), 0);
    return States(n, f);
}

// The same for one edge, without a limit of its own. An empty result means that the check found
// nothing.
std::vector<int> EdgeFaults(LX_TAG_t edge)
{
    LX_EDGE_check_o_t o;
    int n = 0;
    LX_check_fault_t *f = nullptr;
    EXPECT_EQ(LX_EDGE_check(edge, &o, &n, &f), 0);
    return States(n, f);
}

// One callback as it was heard. The defaulted comparison lets a test compare the whole recorded
// sequence, order included, with an expected list.
struct Heard {
    char event;
    LX_TAG_t entity;
    bool operator==(const Heard &) const = default;
};
// The callbacks are plain functions without access to the test object, so they write here. The
// list lives on between tests; a test clears it after its set-up and before the edit it listens
// to.
std::vector<Heard> g_heard;
void OnSplit(int entity, int, int, int, int, void *) { g_heard.push_back({'s', entity}); }
void OnMerge(int entity, int, int, int, int, void *) { g_heard.push_back({'m', entity}); }

// An edge attribute definition whose split and merge callbacks are heard.
LX_TAG_t HeardDefinition(int ownerClass = LX_CLASS_edge, const char *name = "TEST/EDGE")
{
    int owners[] = {ownerClass};
    LX_ATTDEF_sf_t sf{name, LX_ATTDEF_class_tracked_c, 1, owners, 0, nullptr, nullptr, 0};
    LX_TAG_t d = 0;
    EXPECT_EQ(LX_ATTDEF_create_2(&sf, &d), 0);
    LX_ATTDEF_callbacks_t cb{};
    cb.split_fn = OnSplit;
    cb.merge_fn = OnMerge;
    LX_ATTDEF_register_cb_o_t ro;
    // Registering the functions and switching them on are separate steps: the callbacks go to the
    // definition here, and the split and merge flags are raised by the call further down.
    ro.registration = LX_ATTDEF_cb_replace_c;
    EXPECT_EQ(LX_ATTDEF_register_cb(d, &cb, &ro), 0);
    LX_ATTDEF_callback_flags_t flags{};
    flags.split = flags.merge = 1;
    EXPECT_EQ(LX_ATTDEF_set_callback_flags(d, &flags), 0);
    return d;
}

TEST_F(KernelEdit, DeletingTheEdgeBetweenFacesOnOnePlaneMergesThem)
{
    LX_TAG_t sheet = SplitSheet();
    std::vector<LX_TAG_t> faces = Faces(sheet);
    ASSERT_EQ(faces.size(), 2u);
    LX_TAG_t middle = EdgeAt(sheet, fx::Vec(5, 5, 0));
    ASSERT_NE(middle, 0);
    LX_TAG_t group = 0;
    LX_GROUP_create_o_t go;
    // The group and the attribute both sit on the second face, and the merge has to carry the
    // membership over to whichever face survives.
    ASSERT_EQ(LX_GROUP_create_from_entities(sheet, 1, &faces[1], &go, &group), 0);
    LX_TAG_t def = HeardDefinition(LX_CLASS_face, "TEST/FACE"), attrib = 0;
    ASSERT_EQ(LX_ATTRIB_create_empty(faces[1], def, &attrib), 0);
    g_heard.clear();

    LX_EDGE_delete_o_s o;
    LX_TOPOL_track_r_s track{};
    LX_TOPOL_local_r_s local{};
    // Both result structures belong to the caller. The local one is released directly after its
    // status is read, the track inside Tracks.
    ASSERT_EQ(LX_EDGE_delete(1, &middle, &o, &track, &local), 0);
    EXPECT_EQ(local.status, LX_TOPOL_local_valid_c);
    LX_TOPOL_local_r_f(&local);
    std::vector<int> kinds = Tracks(track);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), LX_TOPOL_track_merge_c), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), LX_TOPOL_track_delete_c), kinds.end());
    // The face with the lower tag survives, whatever order Faces gave. The group's member and the
    // entity named by the merge callback must be that same face.
    EXPECT_EQ(Faces(sheet), std::vector<LX_TAG_t>{std::min(faces[0], faces[1])});
    EXPECT_FALSE(Live(middle));
    EXPECT_EQ(Members(group), std::vector<LX_TAG_t>{std::min(faces[0], faces[1])});
    EXPECT_EQ(g_heard, (std::vector<Heard>{{'m', std::min(faces[0], faces[1])}}));
    // Of the 7 edges the shared one is gone. Two sides of the square are still split at x = 5,
    // which makes 6 and not 4.
    EXPECT_EQ(Edges(sheet).size(), 6u);
    EXPECT_TRUE(Valid(sheet));
    EXPECT_NEAR(SheetArea(sheet), 100, 1e-9);

    // The split line's ends are now redundant; deleting them leaves a square.
    LX_TAG_t ends[2] = {VertexAt(sheet, fx::Vec(5, 0, 0)), VertexAt(sheet, fx::Vec(5, 10, 0))};
    ASSERT_NE(ends[0], 0);
    ASSERT_EQ(LX_TOPOL_delete_redundant(2, ends, &track), 0);
    kinds = Tracks(track);
    // One merge for each vertex: each joins the two collinear edges that met there, so 6 edges and
    // 6 vertices become 4 and 4.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), LX_TOPOL_track_merge_c), 2);
    EXPECT_EQ(Edges(sheet).size(), 4u);
    EXPECT_EQ(fx::Vertices(sheet).size(), 4u);
    EXPECT_TRUE(Valid(sheet));
}

TEST_F(KernelEdit, EdgesBetweenDifferentSurfacesStay)
{
    LX_TAG_t block = fx::Block();
    std::string before = Described(partition);
    // Whichever edge comes first, it lies between two faces of a block that meet at an angle, so
    // there is no common surface to merge them on.
    LX_TAG_t e = Edges(block)[0];
    LX_EDGE_delete_o_s o;
    EXPECT_EQ(LX_EDGE_delete(1, &e, &o, nullptr, nullptr), LX_ERROR_topological);
    EXPECT_EQ(LX_EDGE_delete_wireframe(1, &e), LX_ERROR_topological);
    EXPECT_EQ(Described(partition), before);
    // Here the option is refused and not the edge: the same edge, with merge left at its default,
    // answered topological above.
    o.merge = 1;
    EXPECT_EQ(LX_EDGE_delete(1, &e, &o, nullptr, nullptr), LX_ERROR_bad_option);
}

TEST_F(KernelEdit, WireEdgesAndRedundantVertices)
{
    // The middle edge of a three-edge wire goes with nothing else.
    LX_TAG_t wire = Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 1, 0)});
    LX_TAG_t middle = EdgeAt(wire, fx::Vec(1, 0.5, 0));
    LX_EDGE_delete_o_s o;
    ASSERT_EQ(LX_EDGE_delete(1, &middle, &o, nullptr, nullptr), 0);
    EXPECT_EQ(Edges(wire).size(), 2u);
    // The two outer edges keep their own ends, so no vertex goes with the middle edge. The body
    // now holds two separate pieces.
    EXPECT_EQ(fx::Vertices(wire).size(), 4u);
    // One edge of a closed triangle: the other two share a vertex that is not
    // redundant (they meet at an angle), and its deletion still succeeds.
    LX_TAG_t tri = Wire({fx::Vec(0, 0, 0), fx::Vec(4, 0, 0), fx::Vec(0, 3, 0)}, true);
    // The edge from (4, 0) to (0, 3) has its middle at (2, 1.5), a point that neither of the other
    // two sides passes through.
    LX_TAG_t hyp = EdgeAt(tri, fx::Vec(2, 1.5, 0));
    ASSERT_EQ(LX_EDGE_delete(1, &hyp, &o, nullptr, nullptr), 0);
    LX_TAG_t corner = VertexAt(tri, fx::Vec(0, 0, 0));
    std::string before = Described(tri);
    LX_TOPOL_track_r_s track{};
    // Answering 0 does not mean that a vertex was deleted. A vertex that is not redundant is left
    // alone, and the empty track is how a caller can tell.
    ASSERT_EQ(LX_TOPOL_delete_redundant(1, &corner, &track), 0);
    EXPECT_TRUE(Tracks(track).empty());
    EXPECT_EQ(Described(tri), before);

    // One wire with the vertex to delete. edgesAfter is 1 where its two edges can become one and 2
    // where they meet at an angle and must stay.
    struct Row {
        const char *name;
        std::function<LX_TAG_t()> make;
        LX_VECTOR_t at;
        size_t edgesAfter;
    };
    auto arcs = [] {
        LX_TAG_t c[2] = {Circle(2), Circle(2)};
        // The arcs use two circle entities of the same radius and centre and meet at parameter 1,
        // the point (2 cos 1, 2 sin 1) or about (1.081, 1.683). Merging them therefore depends on
        // equal geometry and not on a shared curve tag.
        LX_INTERVAL_t iv[2] = {{{0, 1}}, {{1, 2.5}}};
        LX_CURVE_make_wire_body_o_t wo;
        LX_TAG_t body = 0;
        EXPECT_EQ(LX_CURVE_make_wire_body_2(2, c, iv, &wo, &body, nullptr, nullptr, nullptr), 0);
        LX_ENTITY_delete(2, c);
        return body;
    };
    Row rows[] = {
        {"collinear", [] { return Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(3, 0, 0)}); },
         fx::Vec(1, 0, 0), 1},
        {"angle", [] { return Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(2, 1, 0)}); },
         fx::Vec(1, 0, 0), 2},
        {"arcs", arcs, fx::Vec(2 * std::cos(1.0), 2 * std::sin(1.0), 0), 1},
    };
    for (const Row &r : rows) {
        LX_TAG_t body = r.make();
        LX_TAG_t v = VertexAt(body, r.at);
        // Checked before the deletion, so a wrong position in the table fails under the row's name
        // instead of passing tag 0 on.
        ASSERT_NE(v, 0) << r.name;
        ASSERT_EQ(LX_TOPOL_delete_redundant(1, &v, nullptr), 0) << r.name;
        EXPECT_EQ(Edges(body).size(), r.edgesAfter) << r.name;
        EXPECT_TRUE(Valid(body)) << r.name;
    }
    // The arcs merged into one edge over the whole interval.
    LX_TAG_t merged = Edges(arcs())[0];
    LX_TAG_t body = 0;
    // The arcs were built anew inside the expression above and the body's tag was not kept, so it
    // is found again through the edge.
    LX_EDGE_ask_body(merged, &body);
    LX_TAG_t mid = VertexAt(body, fx::Vec(2 * std::cos(1.0), 2 * std::sin(1.0), 0));
    ASSERT_EQ(LX_TOPOL_delete_redundant(1, &mid, nullptr), 0);
    LX_INTERVAL_t iv{};
    ASSERT_EQ(LX_EDGE_find_interval(Edges(body)[0], &iv), 0);
    // The pieces 0 to 1 and 1 to 2.5 must add up to one interval from 0 to 2.5 on a single circle.
    EXPECT_NEAR(iv.value[0], 0.0, 1e-9);
    EXPECT_NEAR(iv.value[1], 2.5, 1e-9);
}

TEST_F(KernelEdit, EulerSplitAndMergeGiveTheEdgeBack)
{
    LX_TAG_t wire = Wire({fx::Vec(0, 0, 0), fx::Vec(4, 0, 0)});
    LX_TAG_t edge = Edges(wire)[0];
    LX_TAG_t v = 0, e2 = 0;
    // No position is given: the split falls at the middle of the edge, here (2, 0, 0). The old
    // edge keeps the first half, and the new one starts at the new vertex.
    ASSERT_EQ(LX_EDGE_euler_split(edge, 1, &v, &e2), 0);
    EXPECT_EQ(Edges(wire).size(), 2u);
    EXPECT_TRUE(Valid(wire));
    LX_TAG_t ends[2];
    ASSERT_EQ(LX_EDGE_ask_vertices(e2, ends), 0);
    EXPECT_EQ(ends[0], v);
    EXPECT_EQ(VertexAt(wire, fx::Vec(2, 0, 0)), v);
    // The edge named in the call survives and the other edge at the vertex dies. Here the new half
    // swallows the original, so callers must not go on using the old tag.
    ASSERT_EQ(LX_VERTEX_euler_merge_edges(v, e2), 0);
    EXPECT_FALSE(Live(edge));
    EXPECT_EQ(Edges(wire), std::vector<LX_TAG_t>{e2});
    EXPECT_TRUE(Valid(wire));
    LX_VECTOR_t s, st, e, et;
    ASSERT_EQ(LX_EDGE_find_end_tangents(e2, &s, &st, &e, &et), 0);
    // Compared exactly: splitting at 2 and merging again must give back the ends 0 and 4 without
    // any rounding.
    EXPECT_EQ(s.coord[0], 0.0);
    EXPECT_EQ(e.coord[0], 4.0);
    // A face edge splits with a fin in each loop.
    LX_TAG_t block = fx::Block();
    LX_TAG_t be = Edges(block)[0];
    ASSERT_EQ(LX_EDGE_euler_split(be, 1, &v, &e2), 0);
    EXPECT_TRUE(Valid(block));
    // Three edges meet at a block's corner, so there is no single pair to join and the call is
    // refused.
    EXPECT_EQ(LX_VERTEX_euler_merge_edges(VertexAt(block, fx::Vec(0, 0, 0)), e2), LX_ERROR_topological);
}

TEST_F(KernelEdit, BodyTypesFitTheirContents)
{
    LX_TAG_t solid = fx::Block(), sheet = fx::Sheet(false), wire = fx::LWire(), minimum = fx::MinimumBody();
    // A body, the type asked for, and whether its contents allow that type. The general type takes
    // the solid and the wire, and a minimum body also passes as a wire.
    struct Row {
        LX_TAG_t body;
        int type;
        bool fits;
    } rows[] = {
        {solid, LX_BODY_type_solid_c, true},      {solid, LX_BODY_type_sheet_c, false},
        {solid, LX_BODY_type_wire_c, false},      {solid, LX_BODY_type_general_c, true},
        {sheet, LX_BODY_type_sheet_c, true},      {sheet, LX_BODY_type_solid_c, false},
        {wire, LX_BODY_type_wire_c, true},        {wire, LX_BODY_type_minimum_c, false},
        {wire, LX_BODY_type_general_c, true},     {minimum, LX_BODY_type_minimum_c, true},
        {minimum, LX_BODY_type_wire_c, true},     {minimum, LX_BODY_type_sheet_c, false},
    };
    LX_BODY_set_type_o_t o;
    for (const Row &r : rows) {
        int before = 0, after = 0;
        LX_BODY_ask_type(r.body, &before);
        // A misfit answers not_allowed, and the type read afterwards must then still be the one
        // from before the call.
        EXPECT_EQ(LX_BODY_set_type(r.body, r.type, &o), r.fits ? 0 : LX_ERROR_not_allowed) << r.type;
        LX_BODY_ask_type(r.body, &after);
        EXPECT_EQ(after, r.fits ? r.type : before);
        // Put back so that the rows do not depend on each other. Without it the minimum body,
        // turned into a wire by one row, would enter the sheet row as a wire.
        LX_BODY_set_type(r.body, before, &o);
    }
}

TEST_F(KernelEdit, ChecksFindBadEdgesAndBodies)
{
    LX_TAG_t good = Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)});
    EXPECT_TRUE(EdgeFaults(Edges(good)[0]).empty());
    EXPECT_TRUE(Faults(fx::Block()).empty());
    // A line turned end for end under its edge runs against the vertex order.
    LX_TAG_t turned = Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)});
    LX_TAG_t e = Edges(turned)[0], line = 0;
    LX_EDGE_ask_curve(e, &line);
    // Reflecting in the plane x = 0.5 sends x to 1 - x. The line still covers the same points but
    // runs the other way, so the direction is the one thing wrong with the edge.
    LX_VECTOR_t at = fx::Vec(0.5, 0, 0), n = fx::Vec(1, 0, 0);
    LX_TAG_t mirror = 0;
    ASSERT_EQ(LX_TRANSF_create_reflection(&at, &n, &mirror), 0);
    LX_GEOM_transform_o_t to;
    // In place changes the line that the edge already uses. The edge is not told of a new curve
    // and its vertices stay where they are.
    to.mode = LX_GEOM_transform_in_place_c;
    int nt = 0;
    LX_TAG_t *out = nullptr;
    ASSERT_EQ(LX_GEOM_transform_2(1, &line, mirror, &to, &nt, &out), 0);
    LX_MEMORY_free(out);
    LX_ENTITY_delete(1, &mirror);
    EXPECT_EQ(EdgeFaults(e), std::vector<int>{LX_state_edge_reversed_c});
    // An edge left without its curve.
    LX_TAG_t bare = Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)});
    LX_TAG_t be = Edges(bare)[0], curve = 0;
    // The curve's tag has to be fetched before the detach, since the edge has no curve to name
    // afterwards.
    LX_EDGE_ask_curve(be, &curve);
    ASSERT_EQ(LX_TOPOL_detach_geom(be), 0);
    EXPECT_EQ(EdgeFaults(be), std::vector<int>{LX_state_edge_no_curve_c});
    // Set to -1 first, so that the 0 read back was really written by the call. It means that the
    // detached curve belongs to no body and can be deleted.
    LX_TAG_t owner = -1;
    ASSERT_EQ(LX_CURVE_ask_part(curve, &owner), 0);
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(LX_ENTITY_delete(1, &curve), 0);
    // Two wire edges that cross; at most the faults asked for.
    LX_TAG_t crossing = Wire({fx::Vec(0, 0, 0), fx::Vec(2, 2, 0), fx::Vec(2, 0, 0), fx::Vec(0, 2, 0)});
    // The first and third edges cross at (1, 1). The middle edge touches each of them at a shared
    // vertex, which is no fault, so a single entry is expected.
    EXPECT_EQ(Faults(crossing), std::vector<int>{LX_state_edges_cross_c});
    // A type that does not fit, and the limit.
    LX_TAG_t sheet = fx::Sheet(false);
    LX_BODY_set_type_o_t so;
    ASSERT_EQ(LX_BODY_set_type(sheet, LX_BODY_type_general_c, &so), 0);
    // The general type accepts what a sheet contains, so changing the type this way adds no fault.
    EXPECT_TRUE(Faults(sheet).empty());
    // This relies on the wire stripped of its curve above: with the limit at 1 the list must hold
    // exactly one entry.
    EXPECT_EQ(Faults(bare, 1).size(), 1u);
}

// The merging deletion of a chain: split its first edge, merge the chain into
// the new edge, give it a straight line and delete the chain's end vertices.
TEST_F(KernelEdit, MergingDeletionReplacesAChainByOneStraightEdge)
{
    LX_TAG_t wire = Wire({fx::Vec(-1, 0, 0), fx::Vec(0, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 0, 0),
                          fx::Vec(3, 0, 0)});
    std::vector<LX_TAG_t> edges = Edges(wire);
    ASSERT_EQ(edges.size(), 4u);
    // The chain is the bent pair in the middle, found by the midpoints of its edges. The straight
    // edges on either side are not part of it.
    LX_TAG_t a = EdgeAt(wire, fx::Vec(0.5, 0.5, 0)), b = EdgeAt(wire, fx::Vec(1.5, 0.5, 0));
    LX_TAG_t def = HeardDefinition();
    LX_TAG_t attrib = 0;
    // The attribute is put on the first chain edge alone, so what is heard later shows how it
    // travels.
    ASSERT_EQ(LX_ATTRIB_create_empty(a, def, &attrib), 0);
    g_heard.clear();

    LX_TAG_t v = 0, n = 0;
    // Splitting and merging straight back looks idle, but the merge keeps the new half. The result
    // is a fresh edge over the whole length of the first one, ready to take in the rest of the
    // chain.
    ASSERT_EQ(LX_EDGE_euler_split(a, 1, &v, &n), 0);
    ASSERT_EQ(LX_VERTEX_euler_merge_edges(v, n), 0);
    LX_TAG_t shared = VertexAt(wire, fx::Vec(1, 1, 0));
    // The new edge now takes in the second chain edge as well and runs from (0, 0, 0) to (2, 0,
    // 0), though its curve is not yet the straight line.
    ASSERT_EQ(LX_VERTEX_euler_merge_edges(shared, n), 0);
    EXPECT_FALSE(Live(a));
    EXPECT_FALSE(Live(b));
    // The second chain edge has no attribute of its own. The last event is heard because the new
    // edge carries one by then.
    EXPECT_EQ(g_heard, (std::vector<Heard>{{'s', a}, {'m', n}, {'m', n}}));
    ASSERT_EQ(LX_ENTITY_delete_attribs(n, 0), 0);

    // The x axis passes through both ends of the merged edge, and it also continues the two outer
    // edges, which is what makes the chain's end vertices redundant later.
    LX_LINE_sf_t lsf{LX_AXIS1_sf_t{fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)}};
    LX_TAG_t line = 0;
    ASSERT_EQ(LX_LINE_create(&lsf, &line), 0);
    LX_EDGE_attach_curves_o_t ao;
    // The edge still holds its old curve at this point. The merged kind is set so that the line
    // can go onto it without a detach first.
    ao.kind = LX_EDGE_attach_merged_c;
    LX_ENTITY_track_r_s track{};
    ASSERT_EQ(LX_EDGE_attach_curves_2(1, &n, &line, &ao, &track), 0);
    ASSERT_EQ(track.n_records, 1);
    // Attaching replaces the curve and not the edge, so the product is the same tag that went in.
    EXPECT_EQ(track.records[0].products[0], n);
    LX_ENTITY_track_r_f(&track);
    EXPECT_TRUE(Valid(wire));
    // Three collinear edges are left, -1 to 0, 0 to 2 and 2 to 3. Deleting the two vertices
    // between them leaves one edge from -1 to 3.
    for (LX_VECTOR_t end : {fx::Vec(0, 0, 0), fx::Vec(2, 0, 0)}) {
        LX_TAG_t vx = VertexAt(wire, end);
        ASSERT_EQ(LX_TOPOL_delete_redundant(1, &vx, nullptr), 0);
    }
    std::vector<LX_TAG_t> left = Edges(wire);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], edges[0]); // the oldest edge survives the merges
    LX_VECTOR_t s, st, e, et;
    ASSERT_EQ(LX_EDGE_find_end_tangents(left[0], &s, &st, &e, &et), 0);
    EXPECT_NEAR(s.coord[0], -1, 1e-12);
    EXPECT_NEAR(e.coord[0], 3, 1e-12);
    EXPECT_TRUE(Valid(wire));
}

TEST_F(KernelEdit, AttachingACircleWithTheOppositeAxis)
{
    LX_AXIS2_sf_t basis = Basis(0, 0, 0);
    LX_TAG_t cyl = 0;
    ASSERT_EQ(LX_BODY_create_solid_cyl(2, 5, &basis, &cyl), 0);
    LX_TAG_t ring = Edges(cyl)[0], old = 0;
    LX_EDGE_ask_curve(ring, &old);
    // In use: the old circle; off the edge: a circle of another radius.
    LX_EDGE_attach_curves_o_t ao;
    LX_TAG_t other = Circle(3);
    // The old circle still serves this very edge, and a curve in use cannot be attached again.
    EXPECT_EQ(LX_EDGE_attach_curves_2(1, &ring, &old, &ao, nullptr), LX_ERROR_in_use);
    LX_TAG_t line = Line(7);
    LX_TAG_t wire = Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)});
    LX_TAG_t we = Edges(wire)[0];
    EXPECT_EQ(LX_EDGE_attach_curves_2(1, &we, &line, &ao, nullptr), LX_ERROR_bad_argument);
    // The engine's sequence: reverse, detach, delete the old curve, attach.
    LX_CIRCLE_sf_t flipped{LX_AXIS2_sf_t{{{0, 0, 0}}, {{0, 0, -1}}, {{1, 0, 0}}}, 2};
    LX_TAG_t circle = 0;
    ASSERT_EQ(LX_CIRCLE_create(&flipped, &circle), 0);
    // The new circle turns about -z, against the old one. The edge is reversed first so that its
    // direction agrees with the curve it is about to get.
    ASSERT_EQ(LX_EDGE_reverse_2(1, &ring), 0);
    // The detach must come before the deletion below, because a curve that an edge still uses
    // answers in_use.
    ASSERT_EQ(LX_TOPOL_detach_geom(ring), 0);
    EXPECT_EQ(LX_ENTITY_delete(1, &old), 0);
    ao.sense = 1;
    ASSERT_EQ(LX_EDGE_attach_curves_2(1, &ring, &circle, &ao, nullptr), 0);
    EXPECT_TRUE(Valid(cyl));
    LX_TAG_t part = 0;
    ASSERT_EQ(LX_CURVE_ask_part(circle, &part), 0);
    EXPECT_EQ(part, cyl);
    // Once attached the circle belongs to the cylinder and can no longer be deleted on its own.
    EXPECT_EQ(LX_ENTITY_delete(1, &circle), LX_ERROR_in_use);
    LX_TAG_t free[] = {other, line};
    // The refused line was not taken over by the wire's edge, and the circle of radius 3 was never
    // attached, so both are still free to delete.
    EXPECT_EQ(LX_ENTITY_delete(2, free), 0);
}

// A 10 by 10 sheet with a round hole of radius 2 in its middle.
LX_TAG_t HoledSheet()
{
    TopoDS_Wire outer = BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0),
                                                   gp_Pnt(0, 10, 0), true)
                            .Wire();
    // The axis points down, so the hole runs against the outer boundary, which goes
    // counterclockwise seen from above. A hole has to be oriented that way for the material to lie
    // outside it.
    Handle(Geom_Circle) circle = new Geom_Circle(gp_Ax2(gp_Pnt(5, 5, 0), gp_Dir(0, 0, -1)), 2);
    TopoDS_Wire hole = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire();
    BRepBuilderAPI_MakeFace make(outer, true);
    make.Add(hole);
    // ShapeFix_Face puts the orientation of the wires right where needed. The face must be taken
    // from it after Perform, not from the builder.
    ShapeFix_Face fix(make.Face());
    fix.Perform();
    LX_TAG_t body = 0;
    EXPECT_EQ(LXT_body_from_shape(fix.Face(), LX_BODY_type_sheet_c, &body), 0);
    return body;
}

// Returns the first inner loop met over the body's faces, or 0. A block with a through hole has
// such a loop at both ends, and the caller gets whichever comes first.
LX_TAG_t InnerLoop(LX_TAG_t body)
{
    for (LX_TAG_t f : Faces(body))
        for (LX_TAG_t l : fx::Loops(f)) {
            int t = 0;
            LX_LOOP_ask_type(l, &t);
            if (t == LX_LOOP_type_inner_c)
                return l;
        }
    return 0;
}

TEST_F(KernelEdit, HolesFillAndAcornsStay)
{
    LX_TAG_t sheet = HoledSheet();
    LX_TAG_t hole = InnerLoop(sheet);
    ASSERT_NE(hole, 0);
    // Removing the loop takes its round edge along, so 5 edges become 4, and the area grows from
    // 100 - 4 pi, about 87.4, to the full 100.
    ASSERT_EQ(LX_LOOP_delete_from_sheet_body(1, &hole), 0);
    EXPECT_EQ(Edges(sheet).size(), 4u);
    EXPECT_TRUE(Valid(sheet));
    EXPECT_NEAR(SheetArea(sheet), 100, 1e-9);
    // A solid's hole edges bound two faces: refused, nothing changed.
    LX_TAG_t holed = fx::BlockWithHole(10, 20, 30, 2);
    LX_TAG_t bore = InnerLoop(holed);
    ASSERT_NE(bore, 0);
    std::string before = Described(partition);
    EXPECT_EQ(LX_LOOP_delete_from_sheet_body(1, &bore), LX_ERROR_topological);
    EXPECT_EQ(Described(partition), before);
    // A minimum body's acorn is its only content and stays; a corner is no acorn.
    LX_TAG_t acorn = fx::Vertices(fx::MinimumBody()).at(0);
    EXPECT_EQ(LX_VERTEX_delete_acorn(acorn), LX_ERROR_topological);
    LX_TAG_t corner = fx::Vertices(fx::Block()).at(0);
    EXPECT_EQ(LX_VERTEX_delete_acorn(corner), LX_ERROR_topological);
}

TEST_F(KernelEdit, DisjoinAndDeletingSheetFaces)
{
    LX_TAG_t wire = Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 1, 0)});
    std::vector<LX_TAG_t> edges = Edges(wire);
    LX_TAG_t first = EdgeAt(wire, fx::Vec(0.5, 0, 0)), last = EdgeAt(wire, fx::Vec(1.5, 1, 0));
    LX_TAG_t middle = EdgeAt(wire, fx::Vec(1, 0.5, 0));
    // The group starts with both outer edges, which are about to end up in different bodies.
    LX_TAG_t members[2] = {last, first}, group = 0;
    LX_GROUP_create_o_t go;
    ASSERT_EQ(LX_GROUP_create_from_entities(wire, 2, members, &go, &group), 0);
    // Remembered to show that the edge moves to its new body as the same entity, with its
    // identifier as well as its tag.
    int idLast = 0;
    LX_ENTITY_ask_identifier(last, &idLast);
    auto disjoin = [](LX_TAG_t b) {
        int n = 0;
        LX_TAG_t *bs = nullptr;
        EXPECT_EQ(LX_BODY_disjoin(b, &n, &bs), 0);
        return fx::Take(n, bs);
    };
    EXPECT_EQ(disjoin(wire), std::vector<LX_TAG_t>{wire}); // connected: itself
    LX_EDGE_delete_o_s o;
    // Deleting the middle edge leaves two unconnected pieces in one body. Making them separate
    // bodies is left to the disjoin that follows.
    ASSERT_EQ(LX_EDGE_delete(1, &middle, &o, nullptr, nullptr), 0);
    std::vector<LX_TAG_t> parts = disjoin(wire);
    ASSERT_EQ(parts.size(), 2u);
    // The original body keeps its tag and one of the pieces; the other piece becomes a new body.
    EXPECT_EQ(parts[0], wire);
    EXPECT_EQ(Edges(wire), std::vector<LX_TAG_t>{first});
    EXPECT_EQ(Edges(parts[1]), std::vector<LX_TAG_t>{last});
    int id = 0;
    LX_ENTITY_ask_identifier(last, &id);
    EXPECT_EQ(id, idLast);
    LX_TAG_t owner = 0;
    // The group has one owner, so it cannot follow both edges. It goes with the edge that was
    // listed first and no longer has the one that stayed behind.
    LX_GROUP_ask_part(group, &owner);
    EXPECT_EQ(owner, parts[1]);
    EXPECT_EQ(Members(group), std::vector<LX_TAG_t>{last});
    EXPECT_TRUE(Valid(wire));
    EXPECT_TRUE(Valid(parts[1]));

    // One face of the split sheet goes; then the other, keeping its edges.
    LX_TAG_t sheet = SplitSheet();
    std::vector<LX_TAG_t> faces = Faces(sheet);
    int n = -1;
    LX_TAG_t *bs = nullptr;
    // With the flag at 0 the face takes the edges that served it alone. Of 7 edges 3 go, and the
    // shared edge stays with the second face.
    ASSERT_EQ(LX_FACE_delete_from_sheet(1, &faces[0], 0, &n, &bs), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Faces(sheet), std::vector<LX_TAG_t>{faces[1]});
    EXPECT_EQ(Edges(sheet).size(), 4u);
    EXPECT_TRUE(Valid(sheet));
    // With the flag at 1 the edges stay although no face is left, so the sheet turns into a wire
    // body of 4 edges.
    ASSERT_EQ(LX_FACE_delete_from_sheet(1, &faces[1], 1, &n, &bs), 0);
    EXPECT_TRUE(Faces(sheet).empty());
    EXPECT_EQ(Edges(sheet).size(), 4u);
    int type = 0;
    LX_BODY_ask_type(sheet, &type);
    EXPECT_EQ(type, LX_BODY_type_wire_c);
    EXPECT_TRUE(Valid(sheet));
    LX_TAG_t block = fx::Block(), bf = Faces(block)[0];
    // The call works on sheets; a solid is refused even when edges are to be kept.
    EXPECT_EQ(LX_FACE_delete_from_sheet(1, &bf, 1, &n, &bs), LX_ERROR_wrong_class);
}

TEST_F(KernelEdit, EdgesLeaveTheirBody)
{
    // Removing the middle edge into a new body leaves two parts behind.
    LX_TAG_t wire = Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 1, 0)});
    LX_TAG_t middle = EdgeAt(wire, fx::Vec(1, 0.5, 0));
    LX_EDGE_remove_to_bodies_o_t o;
    int nl = 0, nr = 0;
    LX_TAG_t *left = nullptr, *removed = nullptr;
    LX_TOPOL_track_r_s track{};
    // The middle edge held the wire together, so two bodies stay behind. The first is the original
    // one, and the edge gets a third body to itself.
    ASSERT_EQ(LX_EDGE_remove_to_bodies(1, &middle, &o, &nl, &left, &nr, &removed, &track), 0);
    std::vector<LX_TAG_t> remaining = fx::Take(nl, left), moved = fx::Take(nr, removed);
    ASSERT_EQ(remaining.size(), 2u);
    EXPECT_EQ(remaining[0], wire);
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_EQ(track.n_track_records, 1);
    const LX_TOPOL_track_record_r_s &r = track.track_records[0];
    EXPECT_EQ(r.track, LX_TOPOL_track_split_c);
    // Originals and products correspond by position, and the edge stands last, at index 2.
    ASSERT_EQ(r.n_originals, 3);
    ASSERT_EQ(r.n_products, 3);
    EXPECT_EQ(r.originals[2], middle);
    EXPECT_EQ(r.original_classes[2], LX_CLASS_edge);
    // Unlike in a disjoin, the edge does not keep its tag here: it lives on as the product, and
    // the old tag is dead.
    EXPECT_EQ(Edges(moved[0]), std::vector<LX_TAG_t>{r.products[2]});
    // Released only now because the record above is a reference into the track.
    LX_TOPOL_track_r_f(&track);
    EXPECT_FALSE(Live(middle));
    for (LX_TAG_t b : {remaining[0], remaining[1], moved[0]})
        EXPECT_TRUE(Valid(b));

    // A vertex let go by one of its edges: the edge ends at a new vertex there.
    LX_TAG_t l = Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(1, 1, 0)});
    LX_TAG_t corner = VertexAt(l, fx::Vec(1, 0, 0)), up = EdgeAt(l, fx::Vec(1, 0.5, 0));
    LX_TAG_t fresh = 0;
    // The corner stays with the other edge, and this one gets a new vertex in the same position.
    // It runs upwards from the corner, so its start is what changes.
    ASSERT_EQ(LX_VERTEX_remove_edge(corner, up, &fresh), 0);
    LX_TAG_t ends[2];
    ASSERT_EQ(LX_EDGE_ask_vertices(up, ends), 0);
    EXPECT_EQ(ends[0], fresh);
    // The two edges now touch away from a shared vertex, until disjoined.
    EXPECT_EQ(LXT_validate(l, nullptr), 0);
    // Valid would fail here, since it also demands a body check without faults. The shape passes
    // validation, while the check reports edges that touch without sharing a vertex.
    EXPECT_EQ(Faults(l), std::vector<int>{LX_state_edges_cross_c});
    // The new vertex has this one edge, so there is no other edge to part it from.
    EXPECT_EQ(LX_VERTEX_remove_edge(fresh, up, &fresh), LX_ERROR_topological);
    int n = 0;
    LX_TAG_t *bs = nullptr;
    ASSERT_EQ(LX_BODY_disjoin(l, &n, &bs), 0);
    std::vector<LX_TAG_t> parts = fx::Take(n, bs);
    ASSERT_EQ(parts.size(), 2u);
    for (LX_TAG_t b : parts)
        EXPECT_TRUE(Valid(b));
}

TEST_F(KernelEdit, CombiningAWireIntoAMinimumBodyThenDroppingTheAcorn)
{
    LX_TAG_t minimum = fx::MinimumBody(), wire = fx::LWire();
    std::vector<LX_TAG_t> wireEdges = Edges(wire);
    LX_TAG_t acorn = fx::Vertices(minimum).at(0);
    int n = 0;
    LX_TAG_t *regions = nullptr;
    ASSERT_EQ(LX_BODY_ask_regions(minimum, &n, &regions), 0);
    // Read before the array is released. The region is where the wire is put, and it is used once
    // more at the end.
    LX_TAG_t region = regions[0];
    LX_MEMORY_free(regions);
    // The wire body is used up: its tag dies, while its edges keep theirs and move to the target,
    // whose type changes to fit.
    ASSERT_EQ(LX_REGION_combine_bodies(region, 1, &wire), 0);
    EXPECT_FALSE(Live(wire));
    EXPECT_EQ(Edges(minimum), wireEdges);
    int type = 0;
    LX_BODY_ask_type(minimum, &type);
    EXPECT_EQ(type, LX_BODY_type_wire_c);
    LX_TAG_t owner = 0;
    LX_EDGE_ask_body(wireEdges[0], &owner);
    EXPECT_EQ(owner, minimum);
    // Allowed now because the body has other content. While the acorn is the only content the same
    // call is refused, as HolesFillAndAcornsStay shows.
    ASSERT_EQ(LX_VERTEX_delete_acorn(acorn), 0);
    EXPECT_FALSE(Live(acorn));
    EXPECT_EQ(fx::Vertices(minimum).size(), 4u);
    EXPECT_TRUE(Valid(minimum));
    // The region belongs to this very body, and a body cannot be combined into itself.
    EXPECT_EQ(LX_REGION_combine_bodies(region, 1, &minimum), LX_ERROR_bad_argument);
}

TEST_F(KernelEdit, SheetBodiesFromFaces)
{
    LX_TAG_t block = fx::Block();
    std::string before = Described(block);
    std::vector<LX_TAG_t> faces = Faces(block);
    LX_FACE_make_sheet_bodies_o_t o;
    LX_TOPOL_track_r_s track{};
    int n = 0;
    LX_TAG_t *made = nullptr;
    ASSERT_EQ(LX_FACE_make_sheet_bodies(1, &faces[0], &o, &track, &n, &made), 0);
    std::vector<LX_TAG_t> one = fx::Take(n, made);
    ASSERT_EQ(one.size(), 1u);
    std::vector<int> kinds = Tracks(track);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), LX_TOPOL_track_create_c), 9); // face, 4 edges, 4 vertices
    // The sheet is built from copies of the face and its edges and vertices, so the block must
    // read exactly as before.
    EXPECT_EQ(Described(block), before);
    int type = 0;
    LX_BODY_ask_type(one[0], &type);
    EXPECT_EQ(type, LX_BODY_type_sheet_c);
    EXPECT_TRUE(Valid(one[0]));
    LX_TAG_t shells[2];
    ASSERT_EQ(LX_FACE_ask_shells(Faces(one[0])[0], shells), 0);
    // A single face has the same shell on its front and its back here, as an open sheet does not
    // divide space into an inside and an outside.
    EXPECT_EQ(shells[0], shells[1]);
    // Two opposite faces: two bodies; the side of a cylinder: one with ring edges.
    LX_TAG_t opposite[2] = {PlaneFaceOf(block, 0), PlaneFaceOf(block, 1)};
    // Opposite faces have no edge in common, so they cannot form one connected sheet.
    ASSERT_EQ(LX_FACE_make_sheet_bodies(2, opposite, &o, nullptr, &n, &made), 0);
    std::vector<LX_TAG_t> two = fx::Take(n, made);
    ASSERT_EQ(two.size(), 2u);
    for (LX_TAG_t b : two)
        EXPECT_TRUE(Valid(b));
    LX_AXIS2_sf_t basis = Basis(0, 0, 0);
    LX_TAG_t cyl = 0;
    ASSERT_EQ(LX_BODY_create_solid_cyl(2, 5, &basis, &cyl), 0);
    LX_TAG_t side = 0;
    ASSERT_EQ(LX_FACE_make_sheet_body(Faces(cyl)[0], &side), 0);
    // The side face is bounded by the circles at both ends, which makes two edges.
    EXPECT_EQ(Edges(side).size(), 2u);
    EXPECT_TRUE(Valid(side));
}

TEST_F(KernelEdit, TransformingABodyKeepsItsTags)
{
    LX_TAG_t body = fx::BlockWithHole(10, 20, 30, 2);
    std::vector<LX_TAG_t> faces = Faces(body), edges = Edges(body);
    LX_BOX_t before{}, after{};
    ASSERT_EQ(LX_TOPOL_find_box(body, &before), 0);
    LX_VECTOR_t shift = fx::Vec(1, 2, 3);
    LX_TAG_t move = 0, scale = 0, mirror = 0;
    ASSERT_EQ(LX_TRANSF_create_translation(&shift, &move), 0);
    LX_BODY_transform_o_s o;
    LX_TOPOL_local_r_s local{};
    ASSERT_EQ(LX_BODY_transform_2(body, move, 1e-6, &o, nullptr, &local), 0);
    EXPECT_EQ(local.status, LX_TOPOL_local_valid_c);
    LX_TOPOL_local_r_f(&local);
    EXPECT_EQ(Faces(body), faces);
    EXPECT_EQ(Edges(body), edges);
    ASSERT_EQ(LX_TOPOL_find_box(body, &after), 0);
    // The box lists the lower corner and then the upper, so i % 3 picks the axis for both: entries
    // 0 and 3 move by 1, 1 and 4 by 2, 2 and 5 by 3.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(after.coord[i] - before.coord[i], shift.coord[i % 3], 1e-9);
    EXPECT_TRUE(Valid(body));
    // An equal scale of 2 doubles every length.
    LX_VECTOR_t centre = fx::Vec(1, 2, 3);
    ASSERT_EQ(LX_TRANSF_create_equal_scale(2.0, &centre, &scale), 0);
    ASSERT_EQ(LX_BODY_transform_2(body, scale, 1e-6, &o, nullptr, nullptr), 0);
    ASSERT_EQ(LX_TOPOL_find_box(body, &after), 0);
    // Differences are compared, so the centre of the scaling does not matter: the 10 by 20 by 30
    // block must measure 20 in x and 60 in z.
    EXPECT_NEAR(after.coord[3] - after.coord[0], 20, 1e-9);
    EXPECT_NEAR(after.coord[5] - after.coord[2], 60, 1e-9);
    EXPECT_TRUE(Valid(body));
    LX_VECTOR_t n = fx::Vec(1, 0, 0);
    ASSERT_EQ(LX_TRANSF_create_reflection(&centre, &n, &mirror), 0);
    // A mirroring transform is refused with a code of its own.
    EXPECT_EQ(LX_BODY_transform_2(body, mirror, 1e-6, &o, nullptr, nullptr), LX_ERROR_not_implemented);
    // Applying a transform does not use it up. The three still belong to the caller, who deletes
    // them.
    LX_TAG_t all[] = {move, scale, mirror};
    EXPECT_EQ(LX_ENTITY_delete(3, all), 0);
}

// Two squares side by side, not sewn: two laminar edges on x = 5.
LX_TAG_t LooseSquares()
{
    // A compound only collects the faces and joins nothing, so the sheet has 8 edges and 8
    // vertices, with two of the edges lying on each other.
    BRep_Builder bb;
    TopoDS_Compound both;
    bb.MakeCompound(both);
    bb.Add(both, BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 0, 5, 0, 10).Face());
    bb.Add(both, BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 5, 10, 0, 10).Face());
    LX_TAG_t sheet = 0;
    EXPECT_EQ(LXT_body_from_shape(both, LX_BODY_type_sheet_c, &sheet), 0);
    return sheet;
}

// Like EdgeAt but with each edge through the point, in the order of Edges, for bodies where two
// edges share a place.
std::vector<LX_TAG_t> EdgesThrough(LX_TAG_t body, LX_VECTOR_t p)
{
    std::vector<LX_TAG_t> out;
    for (LX_TAG_t e : Edges(body)) {
        LX_TAG_t hit = 0;
        if (LX_EDGE_contains_vector(e, &p, &hit) == 0 && hit == e)
            out.push_back(e);
    }
    return out;
}

TEST_F(KernelEdit, KnittingTwoSheetsAlongTheirCommonEdge)
{
    LX_TAG_t sheet = LooseSquares();
    std::vector<LX_TAG_t> onLine = EdgesThrough(sheet, fx::Vec(5, 5, 0));
    ASSERT_EQ(onLine.size(), 2u);
    size_t vertices = fx::Vertices(sheet).size();
    LX_BODY_knit_o_t o;
    LX_TOPOL_track_r_s track{};
    // The first edge of the pair survives and takes over the second one's face. That brings 8
    // edges down to 7, and the doubled vertices at both ends become one each.
    ASSERT_EQ(LX_BODY_knit(sheet, 1, &onLine[0], &onLine[1], &o, &track), 0);
    std::vector<int> kinds = Tracks(track);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), LX_TOPOL_track_merge_c), 3); // the edge and two vertices
    EXPECT_FALSE(Live(onLine[1]));
    EXPECT_EQ(Edges(sheet).size(), 7u);
    EXPECT_EQ(fx::Vertices(sheet).size(), vertices - 2);
    LX_EDGE_type_t type{};
    ASSERT_EQ(LX_EDGE_ask_type(onLine[0], &type), 0);
    // A manifold edge has a face on both sides, which shows that the squares are really joined and
    // not just touching.
    EXPECT_EQ(type.kind, LX_EDGE_kind_manifold_c);
    EXPECT_TRUE(Valid(sheet));
    // The knitted edge now separates faces on one plane: it can go.
    LX_EDGE_delete_o_s d;
    ASSERT_EQ(LX_EDGE_delete(1, &onLine[0], &d, nullptr, nullptr), 0);
    EXPECT_EQ(Faces(sheet).size(), 1u);
    // Edges that do not lie on each other stay apart.
    std::vector<LX_TAG_t> es = Edges(sheet);
    // The edges are taken from the merged square's outline, where no two lie on each other.
    EXPECT_EQ(LX_BODY_knit(sheet, 1, &es[0], &es[1], &o, nullptr), LX_ERROR_topological);
}

// The edge removed from its wire into a body of its own, that body; 0 when refused.
LX_TAG_t SplitOff(LX_TAG_t edge)
{
    LX_EDGE_remove_to_bodies_o_t o;
    int nl = 0, nr = 0;
    LX_TAG_t *left = nullptr, *removed = nullptr;
    if (LX_EDGE_remove_to_bodies(1, &edge, &o, &nl, &left, &nr, &removed, nullptr) != 0)
        return 0;
    fx::Take(nl, left);
    std::vector<LX_TAG_t> moved = fx::Take(nr, removed);
    // A result other than exactly one body also counts as refused, so callers need to test for 0
    // alone.
    return moved.size() == 1 ? moved[0] : 0;
}

// Wire vertices knit across bodies: the end edge of an L removed to a body of its own comes back
// at the corner, in one shell; vertices apart or of a sheet are refused with nothing changed.
TEST_F(KernelEdit, KnittingAWireBackAtAVertex)
{
    LX_TAG_t wire = Wire({fx::Vec(0, 0, 0), fx::Vec(2, 0, 0), fx::Vec(2, 3, 0)});
    const LX_TAG_t moved = SplitOff(EdgeAt(wire, fx::Vec(2, 1.5, 0)));
    ASSERT_NE(moved, 0);
    LX_TAG_t corner = VertexAt(wire, fx::Vec(2, 0, 0));
    // After the removal the corner exists twice, once in each body, and these two vertices are the
    // pair to knit.
    LX_TAG_t copy = VertexAt(moved, fx::Vec(2, 0, 0));
    LX_TAG_t top = VertexAt(moved, fx::Vec(2, 3, 0));
    LX_TAG_t start = VertexAt(wire, fx::Vec(0, 0, 0));
    ASSERT_NE(copy, 0);
    LX_BODY_knit_o_t o;
    // The vertices are at (0, 0, 0) and (2, 3, 0). Knitting joins vertices that coincide and does
    // not move one to the other.
    EXPECT_EQ(LX_BODY_knit(wire, 1, &start, &top, &o, nullptr), LX_ERROR_topological);
    LX_TAG_t block = fx::Block();
    LX_TAG_t solidVertex = fx::Vertices(block)[0];
    EXPECT_EQ(LX_BODY_knit(wire, 1, &corner, &solidVertex, &o, nullptr), LX_ERROR_topological);
    EXPECT_TRUE(Live(moved));
    EXPECT_EQ(Edges(wire).size(), 1u);

    LX_TOPOL_track_r_s track{};
    // The corner of the first body stays. The copy and the emptied second body die, while the
    // moved edge goes over to the wire.
    ASSERT_EQ(LX_BODY_knit(wire, 1, &corner, &copy, &o, &track), 0);
    std::vector<int> kinds = Tracks(track);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), LX_TOPOL_track_merge_c), 1);
    EXPECT_FALSE(Live(moved));
    EXPECT_FALSE(Live(copy));
    EXPECT_EQ(Edges(wire).size(), 2u);
    EXPECT_EQ(fx::Vertices(wire).size(), 3u);
    int n = 0;
    LX_TAG_t *shells = nullptr;
    ASSERT_EQ(LX_BODY_ask_shells(wire, &n, &shells), 0);
    EXPECT_EQ(fx::Take(n, shells).size(), 1u);
    EXPECT_TRUE(Valid(wire));
}

// The body the wire-vertex knit row takes its second vertex from.
LX_TAG_t splitOffBody = 0;

// Every edit: a roll to the mark before it gives the partition back exactly,
// and a roll to the mark after it gives the edit back.
TEST_F(KernelEdit, EveryEditRollsBackAndForward)
{
    // make builds the starting body before the first mark, and edit performs the one change that
    // the two rolls undo and redo. The edit returns its code so that a refusal is reported under
    // the row's name.
    struct Row {
        const char *name;
        std::function<LX_TAG_t()> make;
        std::function<LX_ERROR_t(LX_TAG_t body)> edit;
        bool shapeValid = true; // false where the edit leaves an edge off its curve
    };
    LX_EDGE_delete_o_s del;
    Row rows[] = {
        {"delete merging faces", SplitSheet,
         [&](LX_TAG_t b) {
             LX_TAG_t e = EdgeAt(b, fx::Vec(5, 5, 0));
             return LX_EDGE_delete(1, &e, &del, nullptr, nullptr);
         }},
        {"delete wire edge", fx::LWire,
         [&](LX_TAG_t b) {
             LX_TAG_t e = Edges(b)[1];
             return LX_EDGE_delete(1, &e, &del, nullptr, nullptr);
         }},
        {"delete wireframe", fx::LWire,
         [](LX_TAG_t b) {
             LX_TAG_t e = Edges(b)[0];
             return LX_EDGE_delete_wireframe(1, &e);
         }},
        {"delete all wireframe", [] { return Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)}); },
         [](LX_TAG_t b) {
             LX_TAG_t e = Edges(b)[0];
             return LX_EDGE_delete_wireframe(1, &e);
         }},
        {"delete redundant", [] { return Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(3, 0, 0)}); },
         [](LX_TAG_t b) {
             LX_TAG_t v = VertexAt(b, fx::Vec(1, 0, 0));
             LX_TOPOL_delete_redundant_o_t o;
             return LX_TOPOL_delete_redundant_2(1, &v, &o, nullptr);
         }},
        {"euler split", [] { return fx::Block(); },
         [](LX_TAG_t b) {
             LX_TAG_t v, e;
             return LX_EDGE_euler_split(Edges(b)[2], 1, &v, &e);
         }},
        {"euler merge", [] { return Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(1, 1, 0)}); },
         [](LX_TAG_t b) { return LX_VERTEX_euler_merge_edges(VertexAt(b, fx::Vec(1, 0, 0)), Edges(b)[1]); },
         false},
        {"attach", [] { return Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)}); },
         [](LX_TAG_t b) {
             LX_TAG_t e = Edges(b)[0], line = 0;
             // The line covers the same points as the edge but starts at its far end and runs
             // back. It is attached over the existing curve, with no detach first.
             LX_LINE_sf_t sf{LX_AXIS1_sf_t{fx::Vec(1, 0, 0), fx::Vec(-1, 0, 0)}};
             EXPECT_EQ(LX_LINE_create(&sf, &line), 0);
             LX_EDGE_attach_curves_o_t o;
             o.sense = 1;
             return LX_EDGE_attach_curves_2(1, &e, &line, &o, nullptr);
         }},
        {"fill hole", HoledSheet,
         [](LX_TAG_t b) {
             LX_TAG_t l = InnerLoop(b);
             return LX_LOOP_delete_from_sheet_body(1, &l);
         }},
        {"disjoin",
         [] {
             LX_TAG_t w = Wire({fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(1, 1, 0), fx::Vec(2, 1, 0)});
             // The middle edge is deleted while the body is being made, so the state at the mark
             // already has two pieces and the edit is the disjoin alone.
             LX_TAG_t e = EdgeAt(w, fx::Vec(1, 0.5, 0));
             LX_EDGE_delete_o_s o;
             EXPECT_EQ(LX_EDGE_delete(1, &e, &o, nullptr, nullptr), 0);
             return w;
         },
         [](LX_TAG_t b) {
             int n = 0;
             LX_TAG_t *bs = nullptr;
             // The code is kept aside so that the array can be released before returning.
             LX_ERROR_t code = LX_BODY_disjoin(b, &n, &bs);
             LX_MEMORY_free(bs);
             return code;
         }},
        {"delete sheet face", SplitSheet,
         [](LX_TAG_t b) {
             LX_TAG_t f = Faces(b)[1];
             int n = 0;
             LX_TAG_t *bs = nullptr;
             LX_ERROR_t code = LX_FACE_delete_from_sheet(1, &f, 1, &n, &bs);
             LX_MEMORY_free(bs);
             return code;
         }},
        {"remove to bodies", fx::LWire,
         [](LX_TAG_t b) {
             LX_TAG_t e = Edges(b)[1];
             LX_EDGE_remove_to_bodies_o_t o;
             LX_TOPOL_track_r_s t{};
             // Just the track is wanted here, so the four outputs for the bodies are passed as
             // null.
             LX_ERROR_t code = LX_EDGE_remove_to_bodies(1, &e, &o, nullptr, nullptr, nullptr, nullptr, &t);
             LX_TOPOL_track_r_f(&t);
             return code;
         }},
        {"remove edge", fx::LWire,
         [](LX_TAG_t b) {
             LX_TAG_t e = Edges(b)[1], ends[2], fresh = 0;
             LX_EDGE_ask_vertices(e, ends);
             return LX_VERTEX_remove_edge(ends[0], e, &fresh);
         }},
        {"combine", fx::MinimumBody,
         [](LX_TAG_t b) {
             // The wire is made inside the edit, after the mark, so rolling back must also take
             // away the wire's edges and vertices.
             LX_TAG_t w = fx::LWire();
             int n = 0;
             LX_TAG_t *rs = nullptr;
             LX_BODY_ask_regions(b, &n, &rs);
             LX_TAG_t r = rs[0];
             LX_MEMORY_free(rs);
             return LX_REGION_combine_bodies(r, 1, &w);
         }},
        {"sheet from face", [] { return fx::Block(); },
         [](LX_TAG_t b) {
             LX_TAG_t made = 0;
             return LX_FACE_make_sheet_body(Faces(b)[2], &made);
         }},
        {"transform", [] { return fx::FilletedBlock(2); },
         [](LX_TAG_t b) {
             LX_VECTOR_t v = fx::Vec(0, 0, 5);
             LX_TAG_t t = 0;
             // The transform is created and deleted within the edit, so the moved body is what the
             // descriptions compare.
             LX_TRANSF_create_translation(&v, &t);
             LX_BODY_transform_o_s o;
             LX_ERROR_t code = LX_BODY_transform_2(b, t, 1e-6, &o, nullptr, nullptr);
             LX_ENTITY_delete(1, &t);
             return code;
         }},
        {"knit", LooseSquares,
         [](LX_TAG_t b) {
             std::vector<LX_TAG_t> pair = EdgesThrough(b, fx::Vec(5, 5, 0));
             LX_BODY_knit_o_t o;
             return LX_BODY_knit(b, 1, &pair[0], &pair[1], &o, nullptr);
         }},
        {"knit wire vertices",
         [] {
             // The last edge of the L in a body of its own, to be knitted back at (10, 5, 0).
             LX_TAG_t w = fx::LWire();
             // The edit is handed one body, so the second one travels through this variable. make
             // therefore has to run before the edit of the same row.
             splitOffBody = SplitOff(EdgeAt(w, fx::Vec(10, 5, 1.5)));
             return w;
         },
         [](LX_TAG_t b) {
             LX_TAG_t into = VertexAt(b, fx::Vec(10, 5, 0)), from = VertexAt(splitOffBody, fx::Vec(10, 5, 0));
             LX_BODY_knit_o_t o;
             return LX_BODY_knit(b, 1, &into, &from, &o, nullptr);
         }},
        {"attach point",
         [] {
             LX_TAG_t w = fx::LWire();
             LX_TAG_t v = fx::Vertices(w)[0], pt = 0;
             // The point is asked for before the detach, because the vertex cannot name it
             // afterwards, and is deleted after it, once it is free.
             LX_VERTEX_ask_point(v, &pt);
             EXPECT_EQ(LX_TOPOL_detach_geom(v), 0);
             EXPECT_EQ(LX_ENTITY_delete(1, &pt), 0);
             return w;
         },
         [](LX_TAG_t b) {
             LX_TAG_t v = fx::Vertices(b)[0], pt = 0;
             LX_POINT_sf_t sf{fx::Vec(0, 0, 0)};
             EXPECT_EQ(LX_POINT_create(&sf, &pt), 0);
             return LX_VERTEX_attach_points(1, &v, &pt);
         },
         false},
        {"attach point elsewhere", fx::LWire,
         [](LX_TAG_t b) {
             // The vertex at the origin slides along its edge; the edge's interval follows.
             LX_TAG_t v = VertexAt(b, fx::Vec(0, 0, 0)), pt = 0;
             EXPECT_EQ(LX_TOPOL_detach_geom(v), 0);
             LX_POINT_sf_t sf{fx::Vec(2, 0, 0)};
             EXPECT_EQ(LX_POINT_create(&sf, &pt), 0);
             return LX_VERTEX_attach_points(1, &v, &pt);
         }},
        {"delete acorn",
         [] {
             LX_TAG_t m = fx::MinimumBody(), w = fx::LWire();
             int n = 0;
             LX_TAG_t *rs = nullptr;
             LX_BODY_ask_regions(m, &n, &rs);
             // An acorn that is a body's only content cannot be deleted, so a wire is added before
             // the mark.
             EXPECT_EQ(LX_REGION_combine_bodies(rs[0], 1, &w), 0);
             LX_MEMORY_free(rs);
             return m;
         },
         [](LX_TAG_t b) {
             LX_TAG_t acorn = 0;
             int n = 0;
             LX_TAG_t *shells = nullptr;
             LX_BODY_ask_shells(b, &n, &shells);
             // The search ends at the first shell that answers with an acorn vertex; the wire that
             // was added brings a shell too.
             for (int i = 0; i < n && !acorn; ++i)
                 LX_SHELL_ask_acorn_vertex(shells[i], &acorn);
             LX_MEMORY_free(shells);
             return LX_VERTEX_delete_acorn(acorn);
         }},
        {"detach", fx::LWire, [](LX_TAG_t b) { return LX_TOPOL_detach_geom(Edges(b)[0]); }, false},
        {"reverse", [] { return fx::Block(); },
         [](LX_TAG_t b) {
             LX_TAG_t e = Edges(b)[3];
             return LX_EDGE_reverse_2(1, &e);
         }},
        {"set type", [] { return fx::Sheet(false); },
         [](LX_TAG_t b) {
             LX_BODY_set_type_o_t o;
             return LX_BODY_set_type(b, LX_BODY_type_general_c, &o);
         }},
    };
    for (const Row &r : rows) {
        LX_TAG_t body = r.make();
        std::string before = Described(partition);
        LX_TAG_t m0 = Mark(partition);
        ASSERT_EQ(r.edit(body), 0) << r.name;
        std::string after = Described(partition);
        // Guards the test itself: an edit that succeeded without changing anything would make both
        // roll comparisons below pass without proving much.
        EXPECT_NE(after, before) << r.name;
        // Taken before the roll back, since it is the only way to reach the edited state again.
        LX_TAG_t m1 = Mark(partition);
        ASSERT_EQ(Goto(m0), 0) << r.name;
        EXPECT_EQ(Described(partition), before) << r.name;
        ASSERT_EQ(Goto(m1), 0) << r.name;
        EXPECT_EQ(Described(partition), after) << r.name;
        LX_LOGICAL_t valid = 0;
        // The mirror is checked after rolling forward, when the edited state has been rebuilt. It
        // is skipped where the edit itself leaves geometry that does not fit, such as one edge
        // over a bend.
        if (r.shapeValid) {
            EXPECT_EQ(LXT_mirror_is_valid(body, &valid), 0) << r.name;
            EXPECT_TRUE(valid) << r.name;
        }
        // Back to the starting body first, then the marks go, the later one before the earlier,
        // and last the body, so the next row begins without marks from this one.
        ASSERT_EQ(Goto(m0), 0);
        Delete(m1);
        Delete(m0);
        Kill(body);
    }
}

// Moves a vertex: its point taken off, a new one attached.
void MoveVertex(LX_TAG_t vertex, LX_VECTOR_t to)
{
    // A vertex gives up its old point before it takes a new one. The macros used here need a
    // function returning void; when one fails it ends this helper, and the calling test goes on.
    ASSERT_EQ(LX_TOPOL_detach_geom(vertex), 0);
    LX_POINT_sf_t sf{to};
    LX_TAG_t pt = 0;
    ASSERT_EQ(LX_POINT_create(&sf, &pt), 0);
    ASSERT_EQ(LX_VERTEX_attach_points(1, &vertex, &pt), 0);
}

// A wire edge takes a moved curve before its vertices follow: the check reports the vertices
// off the edge until both are on it again; vertices that pass each other leave the edge
// reversed, vertices brought together leave it degenerate. A face's edge refuses the curve.
TEST_F(KernelEdit, WireEdgeTakesACurveBeforeItsVertices)
{
    LX_TAG_t wire = Wire({fx::Vec(0, 0, 0), fx::Vec(4, 0, 0)});
    LX_TAG_t e = Edges(wire)[0], vs[2] = {0, 0};
    ASSERT_EQ(LX_EDGE_ask_vertices(e, vs), 0);
    ASSERT_EQ(LX_TOPOL_detach_geom(e), 0);
    // The line lies at y = 2 while both vertices are still at y = 0, so the edge is off at both
    // ends until they are moved.
    LX_LINE_sf_t sf{LX_AXIS1_sf_t{fx::Vec(0, 2, 0), fx::Vec(1, 0, 0)}};
    LX_TAG_t line = 0;
    ASSERT_EQ(LX_LINE_create(&sf, &line), 0);
    LX_EDGE_attach_curves_o_t ao;
    ASSERT_EQ(LX_EDGE_attach_curves_2(1, &e, &line, &ao, nullptr), 0);
    // Two vertices are off the edge but the state is listed once. The list is the same after the
    // first vertex has moved, so it does not tell how many remain.
    EXPECT_EQ(EdgeFaults(e), std::vector<int>{LX_state_vertex_off_edge_c});
    MoveVertex(vs[0], fx::Vec(0, 2, 0));
    EXPECT_EQ(EdgeFaults(e), std::vector<int>{LX_state_vertex_off_edge_c});
    // The end goes to x = 5 although it was at 4, which shows that the edge's length is taken from
    // the vertices and not kept from before.
    MoveVertex(vs[1], fx::Vec(5, 2, 0));
    EXPECT_TRUE(EdgeFaults(e).empty());
    EXPECT_TRUE(Valid(wire));
    LX_VECTOR_t s, st, end, et;
    ASSERT_EQ(LX_EDGE_find_end_tangents(e, &s, &st, &end, &et), 0);
    EXPECT_NEAR(s.coord[1], 2, 1e-12);
    EXPECT_NEAR(end.coord[0], 5, 1e-12); // the interval follows the moved end

    // The start is now at 7 and the end at 5, so going from start to end runs against the line.
    MoveVertex(vs[0], fx::Vec(7, 2, 0));
    EXPECT_EQ(EdgeFaults(e), std::vector<int>{LX_state_edge_reversed_c});
    // Both ends are at x = 5, which leaves an edge without length.
    MoveVertex(vs[0], fx::Vec(5, 2, 0));
    EXPECT_EQ(EdgeFaults(e), std::vector<int>{LX_state_edge_degenerate_c});

    // A block's edge keeps to its faces.
    LX_TAG_t block = fx::Block();
    LX_TAG_t be = Edges(block)[0], other = 0;
    LX_LINE_sf_t far{LX_AXIS1_sf_t{fx::Vec(0, 50, 50), fx::Vec(1, 1, 0)}};
    ASSERT_EQ(LX_LINE_create(&far, &other), 0);
    // With its own curve taken off first, the edge is refused for where the line lies and not for
    // still holding a curve. The options are those the wire edge was accepted with.
    ASSERT_EQ(LX_TOPOL_detach_geom(be), 0);
    EXPECT_EQ(LX_EDGE_attach_curves_2(1, &be, &other, &ao, nullptr), LX_ERROR_bad_argument);
}

// A face's surface taken off becomes free geometry that outlives the face's body, as a surface
// handed from a throw-away body to another body's change must.
TEST_F(KernelEdit, AFacesSurfaceTakenOffOutlivesItsBody)
{
    LX_TAG_t block = fx::Block(10, 20, 30);
    LX_TAG_t face = fx::FaceOfClass(block, LX_CLASS_plane), surf = 0;
    // The surface's tag has to be kept from here, because after the detach the face answers 0.
    ASSERT_EQ(LX_FACE_ask_surf(face, &surf), 0);
    LX_PLANE_sf_t before{};
    ASSERT_EQ(LX_PLANE_ask(surf, &before), 0);
    ASSERT_EQ(LX_TOPOL_detach_geom(face), 0);
    // A start value of -1 tells a written 0 from a call that left the variable alone; the owner
    // below is treated in the same way.
    LX_TAG_t now = -1;
    ASSERT_EQ(LX_FACE_ask_surf(face, &now), 0);
    EXPECT_EQ(now, 0);
    LX_TAG_t owner = -1;
    ASSERT_EQ(LX_SURF_ask_part(surf, &owner), 0);
    EXPECT_EQ(owner, 0);
    // Deleting the block would take along a surface that still belonged to it. Having no owner is
    // what lets this one live on.
    ASSERT_EQ(LX_ENTITY_delete(1, &block), 0);
    LX_LOGICAL_t live = 0;
    ASSERT_EQ(LX_ENTITY_is(surf, &live), 0);
    EXPECT_TRUE(live);
    LX_PLANE_sf_t after{};
    ASSERT_EQ(LX_PLANE_ask(surf, &after), 0);
    for (int i = 0; i < 3; ++i) {
        // Exact equality is meant: neither the detach nor the deletion may recompute the plane.
        EXPECT_EQ(after.basis_set.location.coord[i], before.basis_set.location.coord[i]);
        EXPECT_EQ(after.basis_set.axis.coord[i], before.basis_set.axis.coord[i]);
    }
    // Free geometry has no body to delete it, so whoever took it off has to do so.
    EXPECT_EQ(LX_ENTITY_delete(1, &surf), 0);
}

} // namespace
