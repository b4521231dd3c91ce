// The commit pipeline on a real body: a split, a merge back, a deletion and a
// copy, each driven through the kernel's one commit (tags through the history,
// groups, items, attributes, callbacks, tracking records).
#include "StateTestSupport.h"

#include <lithocore/lx_state_occt.h>

#include "fixtures/Fixtures.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools_ReShape.hxx>
#include <Geom_Plane.hxx>
#include <lithocore/lx_testing_occt.h>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <TopoDS_Edge.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>

using namespace statetest;

namespace {

using StateCommitPipeline = statetest::Session;

struct Heard {
    char event;
    int first, fourth;
    bool operator==(const Heard &) const = default;
};
std::vector<Heard> g_heard;
void OnSplit(int e, int, int, int o, int, void *) { g_heard.push_back({'s', e, o}); }
void OnMerge(int e, int, int, int o, int, void *) { g_heard.push_back({'m', e, o}); }
void OnDelete(int e, int, int, int o, int, void *) { g_heard.push_back({'d', e, o}); }
void OnCopy(int e, int, int, int o, int, void *) { g_heard.push_back({'c', e, o}); }

LX_TAG_t MakeDef(const char *name, int cls, std::vector<int> owners = {LX_CLASS_face, LX_CLASS_edge, LX_CLASS_vertex})
{
    LX_ATTDEF_sf_t sf{name, cls, int(owners.size()), owners.data(), 0, nullptr, nullptr, 0};
    LX_TAG_t d = 0;
    EXPECT_EQ(LX_ATTDEF_create_2(&sf, &d), 0);
    return d;
}




// A payload that keeps the events it heard.
struct Hearing : lxs::Payload {
    std::vector<lxs::EntityEvent> heard;
    std::string Write(const lxs::TagToIdent &) const override { return {}; }
    std::shared_ptr<const lxs::Payload> OnCopy(const std::map<int, int> &) const override
    {
        return std::make_shared<Hearing>();
    }
    std::shared_ptr<const lxs::Payload> OnEntityEvents(const std::vector<lxs::EntityEvent> &events) const override
    {
        auto next = std::make_shared<Hearing>(*this);
        next->heard.insert(next->heard.end(), events.begin(), events.end());
        return next;
    }
    std::string Digest() const override { return std::to_string(heard.size()); }
};

struct Record {
    int track;
    std::vector<int> originals, classes, products;
    bool operator==(const Record &) const = default;
};

std::vector<Record> Records(LX_TOPOL_track_r_s &t)
{
    std::vector<Record> out;
    for (int i = 0; i < t.n_track_records; ++i) {
        const LX_TOPOL_track_record_r_s &r = t.track_records[i];
        Record rec{r.track, {}, {}, {}};
        rec.originals.assign(r.originals, r.originals + r.n_originals);
        rec.classes.assign(r.original_classes, r.original_classes + r.n_originals);
        rec.products.assign(r.products, r.products + r.n_products);
        out.push_back(rec);
    }
    EXPECT_EQ(LX_TOPOL_track_r_f(&t), 0);
    return out;
}

const Record *Find(const std::vector<Record> &records, int track, int original)
{
    for (const Record &r : records)
        if (r.track == track && !r.originals.empty() && r.originals[0] == original)
            return &r;
    return nullptr;
}

} // namespace

TEST_F(StateCommitPipeline, SplitMergeDeleteAndCopy)
{
    LX_AXIS2_sf_t basis = Basis(0, 0, 0);
    LX_TAG_t body = 0;
    ASSERT_EQ(LX_BODY_create_solid_cyl(1, 2, &basis, &body), 0);
    std::vector<LX_TAG_t> faces = Faces(body);
    // The top face: the one whose surface is a plane at z = 2.
    LX_TAG_t top = 0;
    for (LX_TAG_t f : faces) {
        LX_TAG_t s = 0;
        int cls = 0;
        LX_FACE_ask_surf(f, &s);
        LX_ENTITY_ask_class(s, &cls);
        LX_PLANE_sf_t pl;
        if (cls == LX_CLASS_plane && LX_PLANE_ask(s, &pl) == 0 && pl.basis_set.location.coord[2] > 1)
            top = f;
    }
    ASSERT_NE(top, 0);
    LX_TAG_t data = MakeDef("TEST/DATA", LX_ATTDEF_class_data_c);
    LX_TAG_t tracked = MakeDef("TEST/TRACKED", LX_ATTDEF_class_tracked_c);
    LX_TAG_t a = 0, b = 0;
    ASSERT_EQ(LX_ATTRIB_create_empty(top, data, &a), 0);
    ASSERT_EQ(LX_ATTRIB_create_empty(top, tracked, &b), 0);
    LX_ATTDEF_callbacks_t cb{OnSplit, OnMerge, OnDelete, OnCopy, nullptr, nullptr, nullptr};
    ASSERT_EQ(LX_ATTDEF_register_cb(tracked, &cb, nullptr), 0);
    LX_ATTDEF_callback_flags_t on{1, 1, 1, 1, 0, 0, 0};
    ASSERT_EQ(LX_ATTDEF_set_callback_flags(tracked, &on), 0);
    LX_GROUP_create_o_t go;
    LX_TAG_t group = 0;
    ASSERT_EQ(LX_GROUP_create_from_entities(body, 1, &top, &go, &group), 0);
    LX_TAG_t item = 0;
    ASSERT_EQ(lxs::MakeItem(body, LX_CLASS_kwm_feature, {top}, &item), 0);
    int topIdent = 0;
    LX_ENTITY_ask_identifier(top, &topIdent);
    LX_TAG_t highest = 0;
    ASSERT_EQ(LX_SESSION_ask_tag_highest(&highest), 0);
    ASSERT_EQ(lxs::SetBodyPayload(body, std::make_shared<Hearing>()), 0);
    LX_TAG_t before = Mark(partition);

    // Split: an edge imprinted across the top face.
    TopoDS_Shape shape;
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    BRepAlgoAPI_Splitter splitter;
    TopTools_ListOfShape args, tools;
    args.Append(shape);
    TopoDS_Shape cutter = BRepBuilderAPI_MakeEdge(gp_Pnt(-2, 0, 2), gp_Pnt(2, 0, 2)).Edge();
    tools.Append(cutter);
    splitter.SetArguments(args);
    splitter.SetTools(tools);
    splitter.Build();
    ASSERT_TRUE(splitter.IsDone());
    g_heard.clear();
    LX_TOPOL_track_r_s track{};
    ASSERT_EQ(lxs::ReplaceBodyShape(body, splitter.Shape(), splitter.History(), &track), 0);
    std::vector<Record> records = Records(track);
    EXPECT_TRUE(Live(top));
    std::vector<LX_TAG_t> members = Members(group);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0], top);
    LX_TAG_t piece = members[1];
    EXPECT_GT(piece, highest);
    EXPECT_EQ(Members(item), members);
    int ident = 0;
    LX_ENTITY_ask_identifier(top, &ident);
    EXPECT_EQ(ident, topIdent);
    ASSERT_EQ(AttribsOf(piece, data).size(), 1u);
    ASSERT_EQ(AttribsOf(piece, tracked).size(), 1u);
    EXPECT_GT(AttribsOf(piece, data)[0], highest);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{'s', top, piece}}));
    const Record *split = Find(records, LX_TOPOL_track_split_c, top);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->classes, (std::vector<int>{LX_CLASS_face}));
    EXPECT_EQ(split->products, (std::vector<int>{top, piece}));
    // The payload heard the split, as a new payload.
    std::shared_ptr<const lxs::Payload> payload;
    ASSERT_EQ(lxs::GetBodyPayload(body, &payload), 0);
    auto *hearing = dynamic_cast<const Hearing *>(payload.get());
    ASSERT_NE(hearing, nullptr);
    EXPECT_TRUE(std::any_of(hearing->heard.begin(), hearing->heard.end(), [&](const lxs::EntityEvent &e) {
        return e.kind == lxs::EventKind::Split && e.entity == top && e.other == piece;
    }));
    Lists lists;
    LX_TAG_t afterSplit = Mark(partition, &lists);
    EXPECT_TRUE(std::count(lists.created.begin(), lists.created.end(), piece));
    EXPECT_TRUE(std::count(lists.modified.begin(), lists.modified.end(), top));

    // Merge back: the oldest tag survives; the piece's attributes go.
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    ShapeUpgrade_UnifySameDomain unify(shape, true, true, false);
    unify.Build();
    g_heard.clear();
    ASSERT_EQ(lxs::ReplaceBodyShape(body, unify.Shape(), unify.History(), &track), 0);
    records = Records(track);
    EXPECT_TRUE(Live(top));
    EXPECT_FALSE(Live(piece));
    EXPECT_EQ(Members(group), (std::vector<LX_TAG_t>{top}));
    EXPECT_EQ(Members(item), (std::vector<LX_TAG_t>{top}));
    EXPECT_EQ(AttribsOf(top, 0).size(), 2u);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{'m', top, piece}}));
    const Record *merge = Find(records, LX_TOPOL_track_merge_c, top);
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->originals, (std::vector<int>{top, piece}));
    EXPECT_EQ(merge->products, (std::vector<int>{top}));

    // The whole pipeline rolls back: before the split, and forward to after it.
    std::string merged = Describe(partition);
    ASSERT_EQ(Goto(afterSplit), 0);
    EXPECT_TRUE(Live(piece));
    EXPECT_EQ(Members(group).size(), 2u);
    ASSERT_EQ(Goto(before), 0);
    ASSERT_EQ(lxs::GetBodyPayload(body, &payload), 0);
    EXPECT_EQ(payload->Digest(), "0");
    // The mirror, cached by the body's stamp, follows the roll.
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    TopTools_IndexedMapOfShape mirrorFaces;
    TopExp::MapShapes(shape, TopAbs_FACE, mirrorFaces);
    EXPECT_EQ(mirrorFaces.Extent(), 3);
    EXPECT_FALSE(Live(piece));
    EXPECT_EQ(Members(group), (std::vector<LX_TAG_t>{top}));

    // Copy: copy callbacks from each source to its copy; delete: delete callbacks.
    g_heard.clear();
    LX_TAG_t copy = 0;
    ASSERT_EQ(LX_ENTITY_copy(body, &copy), 0);
    std::vector<LX_TAG_t> cfaces = Faces(copy);
    std::vector<LX_TAG_t> ofaces = Faces(body);
    size_t at = std::find(ofaces.begin(), ofaces.end(), top) - ofaces.begin();
    ASSERT_LT(at, cfaces.size());
    EXPECT_EQ(g_heard, (std::vector<Heard>{{'c', top, cfaces[at]}}));
    g_heard.clear();
    ASSERT_EQ(LX_ENTITY_delete(1, &body), 0);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{'d', top, 0}}));
    EXPECT_FALSE(Live(group));
    EXPECT_FALSE(Live(b));

    // With the flags off nothing is heard.
    LX_ATTDEF_callback_flags_t off{};
    ASSERT_EQ(LX_ATTDEF_set_callback_flags(tracked, &off), 0);
    g_heard.clear();
    ASSERT_EQ(LX_ENTITY_delete(1, &copy), 0);
    EXPECT_TRUE(g_heard.empty());
}

namespace {

// Every topology tag of the body in a fixed order: regions, shells, then each
// face with its loops and their fins, then edges and vertices.
std::vector<LX_TAG_t> Topology(LX_TAG_t body)
{
    std::vector<LX_TAG_t> out = Listed(LX_BODY_ask_regions, body);
    for (LX_TAG_t sh : Listed(LX_BODY_ask_shells, body))
        out.push_back(sh);
    for (LX_TAG_t f : Faces(body)) {
        out.push_back(f);
        for (LX_TAG_t l : Listed(LX_FACE_ask_loops, f)) {
            out.push_back(l);
            for (LX_TAG_t fin : Listed(LX_LOOP_ask_fins, l))
                out.push_back(fin);
        }
    }
    for (auto ask : {LX_BODY_ask_edges, LX_BODY_ask_vertices})
        for (LX_TAG_t t : Listed(ask, body))
            out.push_back(t);
    return out;
}

std::vector<LX_TAG_t> LoopsOf(LX_TAG_t face) { return Listed(LX_FACE_ask_loops, face); }

bool Validates(LX_TAG_t body)
{
    char *message = nullptr;
    int code = LXT_validate(body, &message);
    bool clean = code == 0 && (!message || !message[0]);
    if (message) {
        EXPECT_TRUE(clean) << message;
        LX_MEMORY_free(message);
    }
    return clean;
}

// The body's shape moved as a whole, with each face, edge and vertex and its
// image (as the result holds it).
TopoDS_Shape Moved(LX_TAG_t body, gp_Vec by, std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> &images)
{
    TopoDS_Shape shape;
    EXPECT_EQ(lxs::BodyShape(body, &shape), 0);
    gp_Trsf t;
    t.SetTranslation(by);
    BRepBuilderAPI_Transform moved(shape, t, true);
    TopTools_IndexedMapOfShape all, now;
    for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
        TopExp::MapShapes(shape, k, all);
        TopExp::MapShapes(moved.Shape(), k, now);
    }
    for (int i = 1; i <= all.Extent(); ++i)
        images.emplace_back(all(i), now.FindKey(now.FindIndex(moved.ModifiedShape(all(i)))));
    return moved.Shape();
}

void Move(LX_TAG_t body, gp_Vec by)
{
    std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> images;
    TopoDS_Shape result = Moved(body, by, images);
    Handle(BRepTools_History) history = new BRepTools_History;
    for (const auto &[was, is] : images)
        history->AddModified(was, is);
    ASSERT_EQ(lxs::ReplaceBodyShape(body, result, history, nullptr), 0);
}

} // namespace

TEST_F(StateCommitPipeline, RebuildKeepingTheTopologyKeepsEveryTag)
{
    struct Case {
        const char *name;
        LX_TAG_t (*make)();
    };
    const Case cases[] = {
        {"block", [] { return zem::fixtures::Block(); }},
        {"block with hole", [] { return zem::fixtures::BlockWithHole(); }},
        {"cylinder (winding loops, ring edges)", [] { return zem::fixtures::SolidCylinder(); }},
        {"cone (apex vertex loop)", [] { return zem::fixtures::Cone(); }},
        {"sphere", [] { return zem::fixtures::Sphere(); }},
        {"torus", [] { return zem::fixtures::Torus(); }},
        {"filleted block", [] { return zem::fixtures::FilletedBlock(); }},
        {"sheet", [] { return zem::fixtures::Sheet(false); }},
    };
    LX_TAG_t def = MakeDef("TEST/TOPOLOGY", LX_ATTDEF_class_data_c,
                           {LX_CLASS_loop, LX_CLASS_fin, LX_CLASS_shell, LX_CLASS_region});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LX_TAG_t body = c.make();
        ASSERT_NE(body, 0);
        std::vector<LX_TAG_t> before = Topology(body);
        // An attribute on a loop, a fin, a shell and the last region; a group of them.
        std::vector<LX_TAG_t> held{Listed(LX_BODY_ask_shells, body)[0], Listed(LX_BODY_ask_regions, body).back()};
        for (LX_TAG_t f : Faces(body))
            if (std::vector<LX_TAG_t> loops = LoopsOf(f); !loops.empty()) {
                held.push_back(loops[0]);
                if (std::vector<LX_TAG_t> fins = Listed(LX_LOOP_ask_fins, loops[0]); !fins.empty())
                    held.push_back(fins[0]);
                break;
            }
        for (LX_TAG_t t : held) {
            LX_TAG_t a = 0;
            ASSERT_EQ(LX_ATTRIB_create_empty(t, def, &a), 0);
        }
        LX_GROUP_create_o_t go;
        LX_TAG_t group = 0;
        ASSERT_EQ(LX_GROUP_create_from_entities(body, int(held.size()), held.data(), &go, &group), 0);
        LX_TAG_t highest = 0;
        ASSERT_EQ(LX_SESSION_ask_tag_highest(&highest), 0);

        Move(body, gp_Vec(1, 2, 3));
        EXPECT_EQ(Topology(body), before);
        EXPECT_TRUE(Validates(body));
        EXPECT_EQ(Members(group), held);
        for (LX_TAG_t t : held)
            EXPECT_EQ(AttribsOf(t, def).size(), 1u) << t;
        // Nothing new but geometry.
        for (LX_TAG_t t : Topology(body))
            EXPECT_LE(t, highest);
    }
}

TEST_F(StateCommitPipeline, LoopsAndFinsFollowTheirFacesAndEdgesThroughSplitAndMerge)
{
    LX_TAG_t body = zem::fixtures::Block(10, 20, 30);
    ASSERT_NE(body, 0);
    LX_TAG_t top = 0;
    for (LX_TAG_t f : Faces(body)) {
        LX_TAG_t surf = 0;
        LX_PLANE_sf_t pl;
        if (LX_FACE_ask_surf(f, &surf) == 0 && LX_PLANE_ask(surf, &pl) == 0 && pl.basis_set.location.coord[2] > 29 &&
            std::abs(pl.basis_set.axis.coord[2]) > 0.5)
            top = f;
    }
    ASSERT_NE(top, 0);
    std::vector<LX_TAG_t> original = Topology(body);
    LX_TAG_t topLoop = LoopsOf(top).at(0);
    LX_TAG_t def = MakeDef("TEST/LOOPS", LX_ATTDEF_class_tracked_c, {LX_CLASS_loop});
    LX_ATTDEF_callbacks_t cb{OnSplit, OnMerge, OnDelete, OnCopy, nullptr, nullptr, nullptr};
    ASSERT_EQ(LX_ATTDEF_register_cb(def, &cb, nullptr), 0);
    LX_ATTDEF_callback_flags_t on{1, 1, 1, 1, 0, 0, 0};
    ASSERT_EQ(LX_ATTDEF_set_callback_flags(def, &on), 0);
    LX_TAG_t highest = 0;
    ASSERT_EQ(LX_SESSION_ask_tag_highest(&highest), 0);

    // An edge across the top at x = 3: the top keeps the larger side.
    TopoDS_Shape shape;
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    BRepAlgoAPI_Splitter splitter;
    TopTools_ListOfShape args, tools;
    args.Append(shape);
    tools.Append(BRepBuilderAPI_MakeEdge(gp_Pnt(3, -1, 30), gp_Pnt(3, 21, 30)).Edge());
    splitter.SetArguments(args);
    splitter.SetTools(tools);
    splitter.Build();
    ASSERT_TRUE(splitter.IsDone());
    ASSERT_EQ(lxs::ReplaceBodyShape(body, splitter.Shape(), splitter.History(), nullptr), 0);
    EXPECT_TRUE(Validates(body));
    for (LX_TAG_t t : original)
        EXPECT_TRUE(Live(t)) << t;
    EXPECT_EQ(LoopsOf(top), (std::vector<LX_TAG_t>{topLoop}));
    LX_TAG_t piece = 0;
    for (LX_TAG_t f : Faces(body))
        if (f > highest)
            piece = f;
    ASSERT_NE(piece, 0);
    LX_TAG_t pieceLoop = LoopsOf(piece).at(0);
    EXPECT_GT(pieceLoop, highest);
    // The piece's far edge was the top's: its fin came along with it.
    bool oldFinOnPiece = false;
    for (LX_TAG_t fin : Listed(LX_LOOP_ask_fins, pieceLoop))
        oldFinOnPiece = oldFinOnPiece || fin < highest;
    EXPECT_TRUE(oldFinOnPiece);

    LX_TAG_t a = 0;
    ASSERT_EQ(LX_ATTRIB_create_empty(pieceLoop, def, &a), 0);
    LX_GROUP_create_o_t go;
    LX_TAG_t group = 0;
    LX_TAG_t both[] = {topLoop, pieceLoop};
    ASSERT_EQ(LX_GROUP_create_from_entities(body, 2, both, &go, &group), 0);

    // Merged back: the piece's loop dies and says so; the rest is as it was.
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    ShapeUpgrade_UnifySameDomain unify(shape, true, true, false);
    unify.Build();
    g_heard.clear();
    ASSERT_EQ(lxs::ReplaceBodyShape(body, unify.Shape(), unify.History(), nullptr), 0);
    EXPECT_TRUE(Validates(body));
    EXPECT_FALSE(Live(pieceLoop));
    EXPECT_FALSE(Live(a));
    EXPECT_EQ(g_heard, (std::vector<Heard>{{'d', pieceLoop, 0}}));
    EXPECT_EQ(Members(group), (std::vector<LX_TAG_t>{topLoop}));
    for (LX_TAG_t t : original)
        EXPECT_TRUE(Live(t)) << t;
    EXPECT_EQ(Topology(body).size(), original.size());
}

TEST_F(StateCommitPipeline, BodyMadeOfFacesOfAnotherTakesTheirAttributesGroupsAndPayload)
{
    LX_TAG_t body = zem::fixtures::Block(10, 20, 30);
    ASSERT_NE(body, 0);
    LX_TAG_t top = Faces(body).at(0);
    LX_TAG_t loop = LoopsOf(top).at(0);
    LX_TAG_t tracked = MakeDef("TEST/COPIED", LX_ATTDEF_class_tracked_c,
                               {LX_CLASS_face, LX_CLASS_edge, LX_CLASS_loop, LX_CLASS_group});
    LX_ATTDEF_callbacks_t cb{OnSplit, OnMerge, OnDelete, OnCopy, nullptr, nullptr, nullptr};
    ASSERT_EQ(LX_ATTDEF_register_cb(tracked, &cb, nullptr), 0);
    LX_ATTDEF_callback_flags_t on{1, 1, 1, 1, 0, 0, 0};
    ASSERT_EQ(LX_ATTDEF_set_callback_flags(tracked, &on), 0);
    LX_GROUP_create_o_t go;
    LX_TAG_t other = Faces(body).at(1), group = 0, stays = 0;
    LX_TAG_t pair[] = {top, other};
    ASSERT_EQ(LX_GROUP_create_from_entities(body, 2, pair, &go, &group), 0);
    ASSERT_EQ(LX_GROUP_create_from_entities(body, 1, &other, &go, &stays), 0);
    for (LX_TAG_t t : {top, loop, group}) {
        LX_TAG_t a = 0;
        ASSERT_EQ(LX_ATTRIB_create_empty(t, tracked, &a), 0);
    }
    ASSERT_EQ(lxs::SetBodyPayload(body, std::make_shared<Hearing>()), 0);
    std::string before = Describe(partition);

    // The top face copied as a sheet of its own.
    TopoDS_Shape shape, face;
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    ASSERT_EQ(lxs::ShapeOfTag(body, top, &face), 0);
    BRepBuilderAPI_Copy copier(face);
    TopTools_ListOfShape args;
    args.Append(face);
    Handle(BRepTools_History) history = new BRepTools_History(args, copier);
    g_heard.clear();
    LX_TAG_t made = 0;
    std::map<int, int> map;
    LX_TOPOL_track_r_s track{};
    ASSERT_EQ(lxs::MakeBodyFromShape(body, copier.Shape(), history, &made, &map, &track), 0);
    std::vector<Record> records = Records(track);
    EXPECT_TRUE(Validates(made));
    int type = 0;
    ASSERT_EQ(LX_BODY_ask_type(made, &type), 0);
    EXPECT_EQ(type, LX_BODY_type_sheet_c);
    ASSERT_EQ(Faces(made).size(), 1u);
    LX_TAG_t copy = Faces(made)[0];
    EXPECT_EQ(map.at(top), copy);
    EXPECT_EQ(map.at(loop), LoopsOf(copy).at(0));
    // Every fin of the top has its copy: the fin of the copied loop on the edge's copy.
    std::vector<LX_TAG_t> copiedFins = Listed(LX_LOOP_ask_fins, LoopsOf(copy)[0]);
    for (LX_TAG_t fin : Listed(LX_LOOP_ask_fins, loop)) {
        LX_TAG_t edge = 0, copiedEdge = 0;
        ASSERT_EQ(LX_FIN_ask_edge(fin, &edge), 0);
        ASSERT_EQ(LX_FIN_ask_edge(map.at(fin), &copiedEdge), 0);
        EXPECT_EQ(copiedEdge, map.at(edge));
        EXPECT_TRUE(std::count(copiedFins.begin(), copiedFins.end(), map.at(fin)));
    }
    EXPECT_EQ(map.size(), 1 + 1 + 4 + 4 + 4 + 1 + 1 + 1u); // face, loop, fins, edges, vertices, shell, void, group

    // The copy's group holds the copy alone; the group of the other face stays behind.
    std::vector<LX_TAG_t> groups = Listed(LX_PART_ask_groups, made);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(map.at(group), groups[0]);
    EXPECT_EQ(Members(groups[0]), (std::vector<LX_TAG_t>{copy}));
    std::vector<Heard> heard{{'c', top, copy}, {'c', loop, map.at(loop)}, {'c', group, groups[0]}};
    std::sort(heard.begin(), heard.end(), [](const Heard &a, const Heard &b) { return a.first < b.first; });
    EXPECT_EQ(g_heard, heard);
    for (LX_TAG_t t : {copy, map.at(loop), groups[0]})
        EXPECT_EQ(AttribsOf(t, tracked).size(), 1u);
    std::shared_ptr<const lxs::Payload> payload;
    ASSERT_EQ(lxs::GetBodyPayload(made, &payload), 0);
    EXPECT_NE(dynamic_cast<const Hearing *>(payload.get()), nullptr);
    const Record *created = Find(records, LX_TOPOL_track_create_c, top);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->products, (std::vector<int>{copy}));

    // The source is as it was; a shape sharing nothing with it still makes a body.
    ASSERT_EQ(LX_ENTITY_delete(1, &made), 0);
    EXPECT_EQ(Describe(partition), before);
    LX_TAG_t unrelated = 0;
    map.clear();
    ASSERT_EQ(lxs::MakeBodyFromShape(body, BRepBuilderAPI_Copy(face).Shape(), nullptr, &unrelated, &map, nullptr), 0);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(Listed(LX_PART_ask_groups, unrelated).size(), 0u);
    EXPECT_EQ(lxs::MakeBodyFromShape(body, TopoDS_Shape(), nullptr, &unrelated, nullptr, nullptr), LX_ERROR_bad_argument);
    EXPECT_EQ(lxs::MakeBodyFromShape(body, shape, nullptr, nullptr, nullptr, nullptr), LX_ERROR_bad_argument);
}

TEST_F(StateCommitPipeline, PasteBringsTheToolsEntitiesWithTheirAttributesAndGroups)
{
    // Two blocks side by side; their union is one box of 20 x 20 x 30.
    LX_TAG_t target = zem::fixtures::Block(10, 20, 30);
    LX_TAG_t tool = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(10, 0, 0));
    ASSERT_NE(target, 0);
    ASSERT_NE(tool, 0);
    LX_TAG_t def = MakeDef("TEST/PASTED", LX_ATTDEF_class_tracked_c, {LX_CLASS_face, LX_CLASS_loop, LX_CLASS_group});
    LX_ATTDEF_callbacks_t cb{OnSplit, OnMerge, OnDelete, OnCopy, nullptr, nullptr, nullptr};
    ASSERT_EQ(LX_ATTDEF_register_cb(def, &cb, nullptr), 0);
    LX_ATTDEF_callback_flags_t on{1, 1, 1, 1, 0, 0, 0};
    ASSERT_EQ(LX_ATTDEF_set_callback_flags(def, &on), 0);
    // The tool's far end (x = 20) and its top (z = 30), found by where they lie.
    auto faceAt = [](LX_TAG_t body, double x, double y, double z) {
        for (LX_TAG_t f : Faces(body)) {
            TopoDS_Shape s;
            lxs::ShapeOfTag(body, f, &s);
            GProp_GProps g;
            BRepGProp::SurfaceProperties(s, g);
            if (g.CentreOfMass().Distance(gp_Pnt(x, y, z)) < 1e-6)
                return f;
        }
        return LX_TAG_t(0);
    };
    LX_TAG_t end = faceAt(tool, 20, 10, 15), toolTop = faceAt(tool, 15, 10, 30), top = faceAt(target, 5, 10, 30);
    ASSERT_NE(end, 0);
    ASSERT_NE(toolTop, 0);
    LX_TAG_t a = 0, group = 0, endLoop = LoopsOf(end).at(0);
    ASSERT_EQ(LX_ATTRIB_create_empty(end, def, &a), 0);
    ASSERT_EQ(LX_ATTRIB_create_empty(endLoop, def, &a), 0);
    LX_GROUP_create_o_t go;
    ASSERT_EQ(LX_GROUP_create_from_entities(tool, 1, &end, &go, &group), 0);
    ASSERT_EQ(LX_ATTRIB_create_empty(group, def, &a), 0);
    std::vector<LX_TAG_t> targetBefore = Topology(target);
    std::string toolBefore = Describe(tool);

    TopoDS_Shape base, other;
    ASSERT_EQ(lxs::BodyShape(target, &base), 0);
    ASSERT_EQ(lxs::BodyShape(tool, &other), 0);
    BRepAlgoAPI_Fuse fuse(base, other);
    ASSERT_TRUE(fuse.IsDone());
    ShapeUpgrade_UnifySameDomain unify(fuse.Shape(), true, true, false);
    unify.Build();
    Handle(BRepTools_History) history = fuse.History();
    history->Merge(unify.History());
    g_heard.clear();
    std::map<int, std::vector<int>> toolMap;
    LX_TOPOL_track_r_s track{};
    ASSERT_EQ(lxs::PasteBodyShape(target, tool, unify.Shape(), history, &toolMap, &track), 0);
    std::vector<Record> records = Records(track);
    EXPECT_TRUE(Validates(target));
    EXPECT_EQ(Faces(target).size(), 6u);
    // The tool's end is new in the target, with its attribute and its group;
    // its top joined the target's top, which kept its tag.
    ASSERT_EQ(toolMap.count(end), 1u);
    ASSERT_EQ(toolMap[end].size(), 1u);
    LX_TAG_t pasted = toolMap[end][0];
    EXPECT_EQ(faceAt(target, 20, 10, 15), pasted);
    EXPECT_EQ(toolMap.at(toolTop), (std::vector<int>{top}));
    EXPECT_EQ(AttribsOf(pasted, def).size(), 1u);
    EXPECT_EQ(toolMap.at(endLoop), LoopsOf(pasted));
    EXPECT_EQ(AttribsOf(LoopsOf(pasted).at(0), def).size(), 1u);
    std::vector<LX_TAG_t> groups = Listed(LX_PART_ask_groups, target);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Members(groups[0]), (std::vector<LX_TAG_t>{pasted}));
    EXPECT_EQ(AttribsOf(groups[0], def).size(), 1u);
    EXPECT_TRUE(std::count(g_heard.begin(), g_heard.end(), Heard{'c', end, pasted}));
    EXPECT_TRUE(std::count(g_heard.begin(), g_heard.end(), Heard{'c', group, groups[0]}));
    const Record *created = Find(records, LX_TOPOL_track_create_c, end);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->products, (std::vector<int>{pasted}));
    // The target's own regions and shells stand; the tool is untouched.
    for (LX_TAG_t t : Listed(LX_BODY_ask_regions, target))
        EXPECT_TRUE(std::count(targetBefore.begin(), targetBefore.end(), t)) << t;
    EXPECT_EQ(Describe(tool), toolBefore);
    EXPECT_EQ(lxs::PasteBodyShape(target, target, unify.Shape(), history, nullptr, nullptr), LX_ERROR_bad_argument);
}

TEST_F(StateCommitPipeline, ReplacementTakesTheTypeOfTheResult)
{
    LX_TAG_t body = zem::fixtures::Block(10, 20, 30);
    ASSERT_NE(body, 0);
    TopoDS_Shape shape, top;
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    LX_TAG_t gone = Faces(body).at(0);
    ASSERT_EQ(lxs::ShapeOfTag(body, gone, &top), 0);
    // The block without one face: an open shell, so a sheet.
    BRep_Builder b;
    TopoDS_Shell open;
    b.MakeShell(open);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    for (int i = 1; i <= faces.Extent(); ++i)
        if (!faces(i).IsSame(top))
            b.Add(open, faces(i));
    Handle(BRepTools_History) history = new BRepTools_History;
    history->Remove(top);
    ASSERT_EQ(lxs::ReplaceBodyShape(body, open, history, nullptr), 0);
    int type = 0;
    ASSERT_EQ(LX_BODY_ask_type(body, &type), 0);
    EXPECT_EQ(type, LX_BODY_type_sheet_c);
    EXPECT_EQ(Faces(body).size(), 5u);
    EXPECT_FALSE(Live(gone));
    EXPECT_TRUE(Validates(body));
}

namespace {

// The body's shape moved as a whole through the geometry-only commit.
int MoveGeometry(LX_TAG_t body, gp_Vec by)
{
    std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> changed;
    TopoDS_Shape result = Moved(body, by, changed);
    return lxs::ReplaceBodyGeometry(body, result, changed, nullptr);
}

double ShapeVolume(LX_TAG_t body)
{
    TopoDS_Shape shape;
    EXPECT_EQ(lxs::BodyShape(body, &shape), 0);
    GProp_GProps g;
    BRepGProp::VolumeProperties(shape, g);
    return g.Mass();
}

gp_Pnt PointOf(LX_TAG_t vertex)
{
    LX_TAG_t pt = 0;
    LX_POINT_sf_t sf;
    EXPECT_EQ(LX_VERTEX_ask_point(vertex, &pt), 0);
    EXPECT_EQ(LX_POINT_ask(pt, &sf), 0);
    return gp_Pnt(sf.position.coord[0], sf.position.coord[1], sf.position.coord[2]);
}

bool MirrorValid(LX_TAG_t body)
{
    LX_LOGICAL_t valid = 0;
    return LXT_mirror_is_valid(body, &valid) == 0 && valid;
}

LX_TAG_t PartitionMark()
{
    LX_TAG_t partition = 0, mark = 0;
    EXPECT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    EXPECT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    return mark;
}

} // namespace

// Many geometry-only commits in a row (their mirrors stand on one another and
// are folded now and then), each valid with every tag kept, rolled back to the
// start and forward again exactly.
TEST_F(StateCommitPipeline, GeometryOnlyCommitsKeepTagsAndRollBackAndForward)
{
    for (auto make : {+[] { return zem::fixtures::BlockWithHole(); }, +[] { return zem::fixtures::FilletedBlock(); }}) {
        LX_TAG_t body = make();
        ASSERT_NE(body, 0);
        std::vector<LX_TAG_t> before = Topology(body);
        LX_TAG_t vertex = Listed(LX_BODY_ask_vertices, body).front();
        gp_Pnt start = PointOf(vertex);
        double volume = ShapeVolume(body);
        LX_TAG_t first = PartitionMark();
        const int steps = 20;
        for (int i = 0; i < steps; ++i) {
            ASSERT_EQ(MoveGeometry(body, gp_Vec(1, 0, 0.5)), 0);
            ASSERT_TRUE(Validates(body));
            ASSERT_TRUE(MirrorValid(body));
        }
        EXPECT_EQ(Topology(body), before);
        EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
        EXPECT_LT(PointOf(vertex).Distance(start.Translated(gp_Vec(steps, 0, steps * 0.5))), 1e-9);
        LX_TAG_t last = PartitionMark();
        ASSERT_EQ(LX_PMARK_goto_2(first, nullptr, nullptr), 0);
        EXPECT_LT(PointOf(vertex).Distance(start), 1e-12);
        EXPECT_TRUE(Validates(body));
        EXPECT_TRUE(MirrorValid(body));
        EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
        ASSERT_EQ(LX_PMARK_goto_2(last, nullptr, nullptr), 0);
        EXPECT_LT(PointOf(vertex).Distance(start.Translated(gp_Vec(steps, 0, steps * 0.5))), 1e-9);
        EXPECT_TRUE(Validates(body));
        EXPECT_TRUE(MirrorValid(body));
        EXPECT_EQ(Topology(body), before);
    }
}

// Geometry-only commits step after step (a drag's): a curve they replaced is let go once the
// mirrors standing on the shapes that held it are folded away; the folded mirror keeps no list
// of dead geometry, so nothing but this test's own handle holds it.
TEST_F(StateCommitPipeline, GeometryOnlyCommitsLetTheGeometryTheyReplacedGo)
{
    LX_TAG_t body = zem::fixtures::BlockWithHole();
    ASSERT_NE(body, 0);
    const double volume = ShapeVolume(body);
    LX_TAG_t edge = Listed(LX_BODY_ask_edges, body).front();
    TopoDS_Shape shape;
    ASSERT_EQ(lxs::ShapeOfTag(body, edge, &shape), 0);
    double first = 0, last = 0;
    const Handle(Geom_Curve) replaced = BRep_Tool::Curve(TopoDS::Edge(shape), first, last);
    ASSERT_FALSE(replaced.IsNull());
    shape.Nullify();
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(MoveGeometry(body, gp_Vec(0.25, 0, 0)), 0);
    EXPECT_EQ(replaced->GetRefCount(), 1);
    EXPECT_TRUE(Validates(body));
    EXPECT_TRUE(MirrorValid(body));
    EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
}

// Each geometry-only commit kills the geometry it replaced, and the dead objects are freed when
// the call ends: a roll to any mark (back, forward, across) brings its state back from the
// mark's own images, its tags, geometry and shape as they were, and leaves no dead object held.
TEST_F(StateCommitPipeline, DeadEntitiesFreedAsTheirCallEndsComeBackWithEveryMark)
{
    LX_TAG_t body = zem::fixtures::BlockWithHole();
    ASSERT_NE(body, 0);
    const double volume = ShapeVolume(body);
    const LX_TAG_t vertex = Listed(LX_BODY_ask_vertices, body).front();
    struct State {
        LX_TAG_t mark;
        std::string text;
        std::vector<LX_TAG_t> topology;
        gp_Pnt at;
    };
    std::vector<State> states;
    auto keep = [&] { states.push_back({PartitionMark(), Described(body), Topology(body), PointOf(vertex)}); };
    keep();
    for (gp_Vec by : {gp_Vec(1, 0, 0), gp_Vec(0, 2, 0), gp_Vec(0, 0, -0.5), gp_Vec(-3, 1, 0)}) {
        ASSERT_EQ(MoveGeometry(body, by), 0);
        EXPECT_EQ(LXT_dead_entities_held(), 0);
        keep();
    }
    for (size_t i : {0, 4, 1, 3, 2, 0, 2}) {
        ASSERT_EQ(LX_PMARK_goto_2(states[i].mark, nullptr, nullptr), 0);
        EXPECT_EQ(LXT_dead_entities_held(), 0) << "at mark " << i;
        EXPECT_TRUE(Validates(body));
        EXPECT_TRUE(MirrorValid(body));
        EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
        EXPECT_EQ(Topology(body), states[i].topology);
        EXPECT_EQ(Described(body), states[i].text) << "at mark " << i;
        EXPECT_LT(PointOf(vertex).Distance(states[i].at), 1e-12);
    }
}

// However many commits a session takes, no call leaves a dead object in its table: with roll
// back off, on without marks, and as a drag goes (back to its start, a change, a mark, the
// last step's mark deleted).
TEST_F(StateCommitPipeline, NoDeadEntityOutlivesTheCallThatKilledIt)
{
    enum Mode { kOff, kOn, kDrag };
    for (Mode mode : {kOff, kOn, kDrag}) {
        LX_SESSION_stop();
        LX_SESSION_start_o_t o;
        o.rollback_on = mode == kOff ? 0 : 1;
        ASSERT_EQ(LX_SESSION_start(&o), 0);
        LX_TAG_t body = zem::fixtures::BlockWithHole();
        ASSERT_NE(body, 0);
        const double volume = ShapeVolume(body);
        const LX_TAG_t start = mode == kDrag ? PartitionMark() : 0;
        LX_TAG_t step = 0;
        for (int i = 0; i < 30; ++i) {
            if (mode == kDrag)
                ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
            ASSERT_EQ(MoveGeometry(body, gp_Vec(i % 2 ? -0.5 : 0.5, 0, 0)), 0);
            if (mode == kDrag) {
                const LX_TAG_t next = PartitionMark();
                if (step)
                    ASSERT_EQ(LX_PMARK_delete(1, &step, nullptr, nullptr), 0);
                step = next;
            }
            ASSERT_EQ(LXT_dead_entities_held(), 0) << "mode " << mode << ", call " << i;
        }
        EXPECT_TRUE(Validates(body));
        EXPECT_TRUE(MirrorValid(body));
        EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
    }
}

// A drag's steps: each rolls back to the start, moves the geometry by its own
// amount, takes an attribute and a mark; the shape after each roll or commit is
// that state's (no step finds another branch's or the start's shape), forward
// to a step's mark and back.
TEST_F(StateCommitPipeline, GeometryOnlyCommitsFromOneMarkEachFindTheirOwnShape)
{
    LX_TAG_t body = zem::fixtures::BlockWithHole();
    ASSERT_NE(body, 0);
    LX_TAG_t vertex = Listed(LX_BODY_ask_vertices, body).front();
    const gp_Pnt start = PointOf(vertex);
    const double volume = ShapeVolume(body);
    LX_TAG_t def = MakeDef("TEST/STEP", LX_ATTDEF_class_data_c);
    LX_TAG_t first = PartitionMark();
    std::vector<std::pair<LX_TAG_t, double>> steps; // (mark after the step, its move)
    for (double by : {0.5, 1.0, -0.75, 1.0}) {
        ASSERT_EQ(LX_PMARK_goto_2(first, nullptr, nullptr), 0);
        EXPECT_LT(PointOf(vertex).Distance(start), 1e-12);
        EXPECT_TRUE(MirrorValid(body));
        ASSERT_EQ(MoveGeometry(body, gp_Vec(by, 0, 0)), 0);
        LX_TAG_t a = 0;
        ASSERT_EQ(LX_ATTRIB_create_empty(Faces(body).front(), def, &a), 0);
        EXPECT_TRUE(MirrorValid(body));
        EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
        steps.emplace_back(PartitionMark(), by);
    }
    for (const auto &[mark, by] : steps) {
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_LT(PointOf(vertex).Distance(start.Translated(gp_Vec(by, 0, 0))), 1e-9);
        EXPECT_TRUE(MirrorValid(body));
        EXPECT_TRUE(Validates(body));
        EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
    }
    ASSERT_EQ(LX_PMARK_goto_2(first, nullptr, nullptr), 0);
    EXPECT_TRUE(MirrorValid(body));
    EXPECT_LT(PointOf(vertex).Distance(start), 1e-12);
}

// A geometry-only commit whose result makes every face, edge and vertex anew on the
// geometry it had (a toolkit change re-trims faces on their own surfaces), with one
// edge and its vertices at a looser tolerance: every record stays but those
// tolerances, and the pmark's lists name only the entities whose value changed. The
// new shapes are the mirror's; rolled back and forward, each state's records and
// shapes come back, every tag live.
TEST_F(StateCommitPipeline, GeometryOnlyCommitOfShapesMadeAnewOnTheirGeometryKeepsTheirRecords)
{
    for (auto make : {+[] { return zem::fixtures::BlockWithHole(); }, +[] { return zem::fixtures::FilletedBlock(); }}) {
        LX_TAG_t body = make();
        ASSERT_NE(body, 0);
        const std::vector<LX_TAG_t> before = Topology(body);
        const double volume = ShapeVolume(body);
        TopoDS_Shape shape;
        ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
        BRepBuilderAPI_Copy copy(shape, Standard_False); // new shapes on the same surfaces and curves
        const LX_TAG_t edge = Edges(body).front();
        TopoDS_Shape edgeWas;
        ASSERT_EQ(lxs::ShapeOfTag(body, edge, &edgeWas), 0);
        BRep_Builder b;
        const TopoDS_Edge loose = TopoDS::Edge(copy.ModifiedShape(edgeWas));
        b.UpdateEdge(loose, 1e-4);
        for (TopoDS_Iterator v(loose); v.More(); v.Next())
            b.UpdateVertex(TopoDS::Vertex(v.Value()), 2e-4);
        LX_TAG_t endsOf[2] = {0, 0};
        ASSERT_EQ(LX_EDGE_ask_vertices(edge, endsOf), 0);
        std::vector<LX_TAG_t> ends;
        for (LX_TAG_t v : endsOf)
            if (v && std::find(ends.begin(), ends.end(), v) == ends.end())
                ends.push_back(v);
        std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> changed;
        TopTools_IndexedMapOfShape all, made; // (each as its shape holds it: a face's sense)
        for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
            TopExp::MapShapes(shape, k, all);
            TopExp::MapShapes(copy.Shape(), k, made);
        }
        for (int i = 1; i <= all.Extent(); ++i)
            changed.emplace_back(all(i), made.FindKey(made.FindIndex(copy.ModifiedShape(all(i)))));
        // Each face's surface, edge's curve and vertex's point, and each precision.
        auto records = [&] {
            std::vector<std::pair<LX_TAG_t, double>> out;
            for (LX_TAG_t f : Faces(body)) {
                LX_TAG_t s = 0;
                EXPECT_EQ(LX_FACE_ask_surf(f, &s), 0);
                out.emplace_back(s, 0.0);
            }
            for (LX_TAG_t e : Edges(body)) {
                LX_TAG_t c = 0;
                double p = -1;
                EXPECT_EQ(LX_EDGE_ask_curve(e, &c), 0);
                EXPECT_EQ(LX_EDGE_ask_precision(e, &p), 0);
                out.emplace_back(c, p);
            }
            for (LX_TAG_t v : Listed(LX_BODY_ask_vertices, body)) {
                LX_TAG_t pt = 0;
                double p = -1;
                EXPECT_EQ(LX_VERTEX_ask_point(v, &pt), 0);
                EXPECT_EQ(LX_VERTEX_ask_precision(v, &p), 0);
                out.emplace_back(pt, p);
            }
            return out;
        };
        const auto was = records();
        const LX_TAG_t start = PartitionMark();
        ASSERT_EQ(lxs::ReplaceBodyGeometry(body, copy.Shape(), changed, nullptr), 0);
        EXPECT_EQ(Topology(body), before);
        EXPECT_TRUE(Validates(body));
        EXPECT_TRUE(MirrorValid(body));
        EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
        auto now = records();
        ASSERT_EQ(now.size(), was.size());
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i].first, was[i].first) << "the geometry stays";
        double p = 0;
        ASSERT_EQ(LX_EDGE_ask_precision(edge, &p), 0);
        EXPECT_EQ(p, 1e-4);
        for (LX_TAG_t v : ends) {
            ASSERT_EQ(LX_VERTEX_ask_precision(v, &p), 0);
            EXPECT_EQ(p, 2e-4);
        }
        for (const auto &[old, made] : changed) {
            int tag = 0;
            ASSERT_EQ(lxs::TagOfShape(body, old, &tag), 0);
            if (!tag)
                continue; // a seam or a ring's vertex
            TopoDS_Shape mirror;
            ASSERT_EQ(lxs::ShapeOfTag(body, tag, &mirror), 0);
            EXPECT_TRUE(mirror.IsSame(made)) << "tag " << tag << " names its new shape";
        }
        // The lists name the edge and its ends, and no face.
        LX_TAG_t partition = 0, after = 0;
        ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
        LX_PARTITION_make_pmark_o_t o;
        o.want_modified = 1;
        LX_PMARK_lists_t lists{};
        ASSERT_EQ(LX_PARTITION_make_pmark_2(partition, &o, &after, &lists), 0);
        std::vector<LX_TAG_t> modified(lists.modified, lists.modified + lists.n_modified);
        LX_MEMORY_free(lists.modified);
        EXPECT_TRUE(std::binary_search(modified.begin(), modified.end(), edge));
        for (LX_TAG_t v : ends)
            EXPECT_TRUE(std::binary_search(modified.begin(), modified.end(), v));
        for (LX_TAG_t f : Faces(body))
            EXPECT_FALSE(std::binary_search(modified.begin(), modified.end(), f)) << "face " << f;

        ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
        EXPECT_EQ(records(), was);
        EXPECT_EQ(Topology(body), before);
        EXPECT_TRUE(Validates(body));
        EXPECT_TRUE(MirrorValid(body));
        TopoDS_Shape back;
        ASSERT_EQ(lxs::ShapeOfTag(body, edge, &back), 0);
        EXPECT_TRUE(back.IsSame(edgeWas));
        ASSERT_EQ(LX_PMARK_goto_2(after, nullptr, nullptr), 0);
        EXPECT_EQ(records(), now);
        EXPECT_TRUE(Validates(body));
        EXPECT_TRUE(MirrorValid(body));
        EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
        for (LX_TAG_t t : before)
            EXPECT_TRUE(Live(t));
    }
}

namespace {

// Every edge's and vertex's tolerance as the body's mirror holds it, by tag.
std::vector<std::pair<LX_TAG_t, double>> MirrorTolerances(LX_TAG_t body)
{
    std::vector<std::pair<LX_TAG_t, double>> out;
    for (auto ask : {LX_BODY_ask_edges, LX_BODY_ask_vertices})
        for (LX_TAG_t t : Listed(ask, body)) {
            TopoDS_Shape s;
            EXPECT_EQ(lxs::ShapeOfTag(body, t, &s), 0);
            out.emplace_back(t, s.ShapeType() == TopAbs_EDGE ? BRep_Tool::Tolerance(TopoDS::Edge(s))
                                                             : BRep_Tool::Tolerance(TopoDS::Vertex(s)));
        }
    return out;
}

} // namespace

// A geometry-only commit of one face made anew in its own loops, whose edge and vertex the
// change raised in place and names (the toolkit's re-trimmed loops share the body's own): the
// records take the raised tolerances, and a roll back gives the shapes, which the mirrors of both
// states share, the tolerances as they were; a roll forward the raised ones again.
TEST_F(StateCommitPipeline, GeometryOnlyCommitRaisingSharedTolerancesRollsBackToThemAsTheyWere)
{
    for (auto make : {+[] { return zem::fixtures::BlockWithHole(); }, +[] { return zem::fixtures::FilletedBlock(); }}) {
        LX_TAG_t body = make();
        ASSERT_NE(body, 0);
        const std::vector<LX_TAG_t> before = Topology(body);
        const auto asRead = MirrorTolerances(body);
        TopoDS_Shape shape, faceShape;
        ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
        const LX_TAG_t face = Faces(body).front();
        ASSERT_EQ(lxs::ShapeOfTag(body, face, &faceShape), 0);
        // The face made anew in the same wires: its edges and vertices stay the body's.
        const TopoDS_Face was = TopoDS::Face(faceShape);
        TopoDS_Face made = TopoDS::Face(was.EmptyCopied());
        BRep_Builder b;
        for (TopoDS_Iterator w(was, Standard_False); w.More(); w.Next())
            b.Add(made, w.Value());
        Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
        reshape->Replace(was, made);
        const TopoDS_Shape result = reshape->Apply(shape);
        TopExp_Explorer x(made, TopAbs_EDGE);
        ASSERT_TRUE(x.More());
        const TopoDS_Edge shared = TopoDS::Edge(x.Current());
        int edge = 0, vertex = 0;
        ASSERT_EQ(lxs::TagOfShape(body, shared, &edge), 0);
        const TopoDS_Vertex end = TopExp::FirstVertex(shared);
        ASSERT_EQ(lxs::TagOfShape(body, end, &vertex), 0);
        ASSERT_NE(edge, 0);
        ASSERT_NE(vertex, 0);
        const LX_TAG_t start = PartitionMark();
        const std::vector<std::pair<TopoDS_Shape, double>> held = {{shared, BRep_Tool::Tolerance(shared)},
                                                                     {end, BRep_Tool::Tolerance(end)}};
        b.UpdateEdge(shared, 1e-4);
        b.UpdateVertex(end, 2e-4);
        ASSERT_EQ(lxs::ReplaceBodyGeometry(body, result, {{was, made}}, nullptr, &held), 0);
        double p = 0;
        ASSERT_EQ(LX_EDGE_ask_precision(edge, &p), 0);
        EXPECT_EQ(p, 1e-4);
        ASSERT_EQ(LX_VERTEX_ask_precision(vertex, &p), 0);
        EXPECT_EQ(p, 2e-4);
        EXPECT_TRUE(Validates(body));
        const auto raised = MirrorTolerances(body);
        const LX_TAG_t after = PartitionMark();
        ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
        EXPECT_EQ(MirrorTolerances(body), asRead);
        ASSERT_EQ(LX_EDGE_ask_precision(edge, &p), 0);
        EXPECT_EQ(p, 0);
        EXPECT_TRUE(Validates(body));
        EXPECT_TRUE(MirrorValid(body));
        ASSERT_EQ(LX_PMARK_goto_2(after, nullptr, nullptr), 0);
        EXPECT_EQ(MirrorTolerances(body), raised);
        EXPECT_EQ(Topology(body), before);
        ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
        EXPECT_EQ(MirrorTolerances(body), asRead);
    }
}

// A change naming a subshape of another body is refused and leaves the body as it was.
TEST_F(StateCommitPipeline, GeometryOnlyCommitRefusesAnotherBodysSubshapes)
{
    LX_TAG_t body = zem::fixtures::Block(), other = zem::fixtures::Block();
    ASSERT_NE(body, 0);
    ASSERT_NE(other, 0);
    TopoDS_Shape mine, theirs;
    ASSERT_EQ(lxs::BodyShape(body, &mine), 0);
    ASSERT_EQ(lxs::BodyShape(other, &theirs), 0);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(theirs, TopAbs_FACE, faces);
    std::vector<LX_TAG_t> before = Topology(body);
    EXPECT_EQ(lxs::ReplaceBodyGeometry(body, mine, {{faces(1), faces(1)}}, nullptr), LX_ERROR_bad_argument);
    EXPECT_EQ(Topology(body), before);
    EXPECT_TRUE(Validates(body));
}

// The geometry a geometry-only commit replaces dies with its attributes; the
// face keeps its own.
TEST_F(StateCommitPipeline, GeometryOnlyCommitSweepsTheReplacedGeometrysAttributes)
{
    LX_TAG_t body = zem::fixtures::Block();
    ASSERT_NE(body, 0);
    LX_TAG_t face = Faces(body).front(), surface = 0;
    ASSERT_EQ(LX_FACE_ask_surf(face, &surface), 0);
    LX_TAG_t onSurface = MakeDef("TEST/ON_SURFACE", LX_ATTDEF_class_data_c, {LX_CLASS_plane});
    LX_TAG_t onFace = MakeDef("TEST/ON_FACE", LX_ATTDEF_class_data_c);
    LX_TAG_t a = 0, b = 0;
    ASSERT_EQ(LX_ATTRIB_create_empty(surface, onSurface, &a), 0);
    ASSERT_EQ(LX_ATTRIB_create_empty(face, onFace, &b), 0);
    ASSERT_EQ(MoveGeometry(body, gp_Vec(0, 0, 1)), 0);
    LX_TAG_t now = 0;
    ASSERT_EQ(LX_FACE_ask_surf(face, &now), 0);
    EXPECT_NE(now, surface);
    LX_LOGICAL_t is = 1;
    EXPECT_EQ(LX_ENTITY_is(surface, &is), 0);
    EXPECT_FALSE(is);
    EXPECT_EQ(LX_ENTITY_is(a, &is), 0);
    EXPECT_FALSE(is);
    EXPECT_EQ(LX_ENTITY_is(b, &is), 0);
    EXPECT_TRUE(is);
    EXPECT_TRUE(Validates(body));
}

namespace {

// The body's shape with the face given a copy of its surface (its edges as they
// were): a geometry-only change of that face alone.
int NewSurfaceFor(LX_TAG_t body, LX_TAG_t face)
{
    TopoDS_Shape shape, was;
    EXPECT_EQ(lxs::BodyShape(body, &shape), 0);
    EXPECT_EQ(lxs::ShapeOfTag(body, face, &was), 0);
    TopLoc_Location loc;
    Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(was), loc);
    TopoDS_Face now = TopoDS::Face(was.EmptyCopied().Oriented(TopAbs_FORWARD));
    BRep_Builder b;
    b.UpdateFace(now, Handle(Geom_Surface)::DownCast(surface->Copy()), loc, BRep_Tool::Tolerance(TopoDS::Face(was)));
    for (TopoDS_Iterator w(was.Oriented(TopAbs_FORWARD)); w.More(); w.Next())
        b.Add(now, w.Value());
    now.Orientation(was.Orientation());
    Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
    reshape->Replace(was, now);
    return lxs::ReplaceBodyGeometry(body, reshape->Apply(shape), {{was, now}}, nullptr);
}

} // namespace

// Two faces on one surface (a top halved by a slot): a geometry-only commit
// giving one of them a surface of its own leaves the shared one to the other;
// giving the other one its own too, the shared one dies. Each step taken again
// from a mark (a drag's steps) and rolled back finds the surface as its state
// holds it.
TEST_F(StateCommitPipeline, GeometryOnlyCommitKeepsASurfaceAnotherFaceStillHolds)
{
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(10, 20, 30).Shape();
    const TopoDS_Shape slot = BRepPrimAPI_MakeBox(gp_Pnt(4, -1, 20), gp_Pnt(6, 21, 31)).Shape();
    BRepAlgoAPI_Cut cut(block, slot);
    ASSERT_TRUE(cut.IsDone());
    LX_TAG_t body = 0;
    ASSERT_EQ(LXT_body_from_shape(cut.Shape(), LX_BODY_type_solid_c, &body), 0);
    // The two halves of the top, on one surface.
    LX_TAG_t halves[2] = {0, 0}, shared = 0;
    for (LX_TAG_t f : Faces(body)) {
        LX_TAG_t s = 0;
        ASSERT_EQ(LX_FACE_ask_surf(f, &s), 0);
        for (LX_TAG_t g : Faces(body)) {
            LX_TAG_t t = 0;
            ASSERT_EQ(LX_FACE_ask_surf(g, &t), 0);
            if (g != f && t == s && !halves[0]) {
                halves[0] = f;
                halves[1] = g;
                shared = s;
            }
        }
    }
    ASSERT_NE(shared, 0) << "no two faces share a surface";
    const double volume = ShapeVolume(body);
    auto surfaceOf = [](LX_TAG_t face) {
        LX_TAG_t s = 0;
        EXPECT_EQ(LX_FACE_ask_surf(face, &s), 0);
        return s;
    };
    const LX_TAG_t start = PartitionMark();
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
        EXPECT_EQ(surfaceOf(halves[0]), shared);
        EXPECT_EQ(surfaceOf(halves[1]), shared);
        EXPECT_TRUE(MirrorValid(body));
        ASSERT_EQ(NewSurfaceFor(body, halves[round % 2]), 0);
        EXPECT_NE(surfaceOf(halves[round % 2]), shared);
        EXPECT_EQ(surfaceOf(halves[1 - round % 2]), shared);
        EXPECT_TRUE(Live(shared)) << "the other half still lies on it";
        EXPECT_TRUE(Validates(body));
        ASSERT_EQ(NewSurfaceFor(body, halves[1 - round % 2]), 0);
        EXPECT_NE(surfaceOf(halves[0]), shared);
        EXPECT_NE(surfaceOf(halves[1]), surfaceOf(halves[0]));
        EXPECT_FALSE(Live(shared)) << "no face lies on it";
        EXPECT_TRUE(Validates(body));
        EXPECT_TRUE(MirrorValid(body));
        EXPECT_NEAR(ShapeVolume(body), volume, 1e-9 * volume);
    }
    ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
    EXPECT_TRUE(Live(shared));
    EXPECT_EQ(surfaceOf(halves[0]), shared);
    EXPECT_TRUE(Validates(body));
}

// The surface of an entity of every surface class, for the toolkit's changes
// that put a given surface on a face; a dead tag or a curve answers its code.
TEST_F(StateCommitPipeline, SurfaceOfTagAnswersEveryClassOfSurface)
{
    double vertex[12] = {0, 0, 0, 0, 0, 4, 0, 6, 0, 0, 6, 4};
    int mult[2] = {2, 2};
    double knot[2] = {0, 1};
    LX_BSURF_sf_t sf{};
    sf.u_degree = sf.v_degree = 1;
    sf.n_u_vertices = sf.n_v_vertices = 2;
    sf.vertex_dim = 3;
    sf.vertex = vertex;
    sf.form = LX_BSURF_form_arbitrary_c;
    sf.n_u_knots = sf.n_v_knots = 2;
    sf.u_knot_mult = sf.v_knot_mult = mult;
    sf.u_knot = sf.v_knot = knot;
    int patch = 0, offset = 0, swept = 0;
    ASSERT_EQ(LX_BSURF_create(&sf, &patch), 0);
    ASSERT_EQ(LX_OFFSET_create(patch, 1, &offset), 0);
    int line = zem::fixtures::QuadraticBcurve(zem::fixtures::Vec(0, 0, 0), zem::fixtures::Vec(0, 0, 2),
                                              zem::fixtures::Vec(0, 0, 4));
    LX_VECTOR_t along = zem::fixtures::Vec(0, 1, 0);
    ASSERT_EQ(LX_SWEPT_create(line, &along, &swept), 0);
    struct Case {
        int tag;
        gp_Pnt at; // the point at (u, v) = (1, 1)
    };
    for (const Case &c : {Case{patch, gp_Pnt(0, 6, 4)}, Case{offset, gp_Pnt(1, 6, 4)}, Case{swept, gp_Pnt(0, 1, 4)}}) {
        Handle(Geom_Surface) s;
        ASSERT_EQ(lxs::SurfaceOfTag(c.tag, &s), 0);
        ASSERT_FALSE(s.IsNull());
        EXPECT_LT(s->Value(1, 1).Distance(c.at), 1e-12);
    }
    Handle(Geom_Surface) none;
    EXPECT_EQ(lxs::SurfaceOfTag(line, &none), LX_ERROR_wrong_class);
    EXPECT_EQ(lxs::SurfaceOfTag(987654, &none), LX_ERROR_not_entity);
    EXPECT_EQ(lxs::SurfaceOfTag(patch, nullptr), LX_ERROR_bad_argument);
    EXPECT_TRUE(none.IsNull());
}

// The curve of a b-curve, a line and an ellipse as the kernel holds it, for
// the toolkit's changes that give an edge its new curve; a copy, so that the
// toolkit's trims leave the kernel's own alone.
TEST_F(StateCommitPipeline, CurveOfTagAnswersTheKernelsCurve)
{
    using zem::fixtures::Vec;
    const int bcurve = zem::fixtures::QuadraticBcurve(Vec(0, 0, 0), Vec(1, 1, 0), Vec(2, 0, 0));
    LX_LINE_sf_t lsf{{Vec(0, 0, 1), Vec(0, 1, 0)}};
    LX_ELLIPSE_sf_t esf{{Vec(0, 0, 0), Vec(0, 0, 1), Vec(1, 0, 0)}, 3, 2};
    int line = 0, ellipse = 0;
    ASSERT_EQ(LX_LINE_create(&lsf, &line), 0);
    ASSERT_EQ(LX_ELLIPSE_create(&esf, &ellipse), 0);
    struct Case {
        int tag;
        double t;
        gp_Pnt at;
    };
    for (const Case &c : {Case{bcurve, 0.5, gp_Pnt(1, 0.5, 0)}, Case{line, 2, gp_Pnt(0, 2, 1)},
                          Case{ellipse, M_PI / 2, gp_Pnt(0, 2, 0)}}) {
        Handle(Geom_Curve) curve, again;
        ASSERT_EQ(lxs::CurveOfTag(c.tag, &curve), 0);
        ASSERT_FALSE(curve.IsNull());
        EXPECT_LT(curve->Value(c.t).Distance(c.at), 1e-12);
        ASSERT_EQ(lxs::CurveOfTag(c.tag, &again), 0);
        EXPECT_NE(curve.get(), again.get()) << "a copy each time";
    }
    int surface = 0;
    LX_VECTOR_t along = Vec(0, 0, 1);
    ASSERT_EQ(LX_SWEPT_create(bcurve, &along, &surface), 0);
    Handle(Geom_Curve) none;
    EXPECT_EQ(lxs::CurveOfTag(surface, &none), LX_ERROR_wrong_class);
    EXPECT_EQ(lxs::CurveOfTag(987654, &none), LX_ERROR_not_entity);
    EXPECT_EQ(lxs::CurveOfTag(bcurve, nullptr), LX_ERROR_bad_argument);
    EXPECT_TRUE(none.IsNull());
}
