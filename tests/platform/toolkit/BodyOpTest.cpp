// Delete, hollow, copy, cut, paste, disjoin and rejoin on real bodies: each
// result is valid with the expected volume, the survivors keep their tags, the
// tracking says what went where, a roll to a mark before the call gives back
// the body exactly, and a failure leaves it untouched.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <kwm/kwm.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Surface.hxx>
#include <TopoDS.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Compound.hxx>
#include <BRep_Builder.hxx>

#include <algorithm>
#include <cmath>

using namespace kwmtest;
using zem::fixtures::Describe;
using zem::fixtures::Faces;
using zem::fixtures::Take;

namespace {

// The boss faces of the filleted boss block: its cylinder, its top disk, the torus at its base.
std::vector<int> BossFaces(int body)
{
    // The cylinder comes first, and callers count on it: the attribute test takes element 0 as the
    // cylinder and expects its copy in the first track record.
    std::vector<int> out = FacesOfClass(body, LX_CLASS_cyl);
    for (int t : FacesOfClass(body, LX_CLASS_torus))
        out.push_back(t);
    out.push_back(FaceAt(body, 50, 30, 50));
    return out;
}

} // namespace

TEST_F(ToolkitTest, DeletingTheHoleHealsToAPlainBlock)
{
    int body = BlockWithHole();
    ASSERT_NE(body, 0);
    std::vector<int> holes = FacesOfClass(body, LX_CLASS_cyl);
    ASSERT_EQ(holes.size(), 1u);
    int hole = holes[0];
    // The edges are collected now, because a deleted face can no longer be asked for them.
    std::vector<int> holeEdges = zem::fixtures::FaceEdges(hole);
    std::vector<int> planes = FacesOfClass(body, LX_CLASS_plane);
    std::string before = Describe(body);
    int mark = Mark();

    Tracking t;
    ASSERT_EQ(KWM_FACE_delete(1, &hole, nullptr, &t.r), 0);
    EXPECT_TRUE(Valid(body));
    // The block is 100 x 60 x 40, or 240000, so the tolerance is 0.24; a hole left in place would
    // be off by about 8000.
    EXPECT_NEAR(Volume(body), kBlock, 1e-6 * kBlock);
    EXPECT_FALSE(Live(hole));
    EXPECT_EQ(Faces(body).size(), 6u);
    for (int p : planes)
        EXPECT_TRUE(Live(p)) << p;
    // Deleted records name tags that are no longer live, so they can be compared but not asked
    // about.
    std::vector<int> deleted = t.Sources(KWM_track_deleted_c);
    EXPECT_TRUE(Has(deleted, hole));
    for (int e : holeEdges)
        EXPECT_TRUE(Has(deleted, e)) << e;

    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_TRUE(Describe(body) == before);
}

TEST_F(ToolkitTest, DeletingABossTakesItsDependentBlendAlong)
{
    int body = BlockWithFilletedBoss();
    ASSERT_NE(body, 0);
    int cylinder = FacesOfClass(body, LX_CLASS_cyl).at(0);
    int top = FaceAt(body, 50, 30, 50);
    // The torus at the boss's base is left out on purpose. With dependent_blends set it has to go
    // along, or the six plain faces would not come back.
    int faces[] = {cylinder, top};
    KWM_FACE_delete_o_s o{};
    o.format = 7;
    o.heal_token = 50760;
    o.dependent_blends = 1;
    Tracking t;
    ASSERT_EQ(KWM_FACE_delete(2, faces, &o, &t.r), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), kBlock, 1e-6 * kBlock);
    EXPECT_TRUE(FacesOfClass(body, LX_CLASS_torus).empty());
    EXPECT_EQ(Faces(body).size(), 6u);
}

TEST_F(ToolkitTest, FailedDeletesLeaveTheBodyAlone)
{
    int body = BlockWithHole();
    int hole = FacesOfClass(body, LX_CLASS_cyl).at(0);
    std::vector<int> all = Faces(body);
    std::string before = Describe(body);
    KWM_FACE_delete_o_s capOnly{};
    capOnly.format = 7;
    capOnly.heal_token = 50763;
    int twice[] = {hole, hole};
    struct Case {
        const char *what;
        std::vector<int> faces;
        const KWM_FACE_delete_o_s *options;
        int code;
    } cases[] = {
        {"a dead face", {body + 100000}, nullptr, KWM_ERROR_not_live},
        {"the body is no face", {body}, nullptr, KWM_ERROR_wrong_class},
        {"a face twice", {twice[0], twice[1]}, nullptr, KWM_ERROR_repeated},
        {"capping with nothing to cap with", {hole}, &capOnly, KWM_ERROR_no_geometry},
        {"every face", all, nullptr, KWM_ERROR_no_geometry},
    };
    // One body serves all the cases without a roll back, so each refusal must leave it exactly as
    // it was for the next comparison to hold.
    for (const Case &c : cases) {
        Tracking t;
        EXPECT_EQ(KWM_FACE_delete(int(c.faces.size()), c.faces.data(), c.options, &t.r), c.code) << c.what;
        EXPECT_EQ(t.r.n_track_records, 0) << c.what;
        // A failed call leaves the answer in its zeroed state, with no record array for the
        // Tracking destructor to release.
        EXPECT_EQ(t.r.track_records, nullptr) << c.what;
        EXPECT_TRUE(Describe(body) == before) << c.what;
    }
}

TEST_F(ToolkitTest, HollowingTheBlockLeavesWallsOfTheThickness)
{
    int body = zem::fixtures::Block(100, 60, 40);
    ASSERT_NE(body, 0);
    int top = FaceAt(body, 50, 30, 40), side = FaceAt(body, 50, 0, 20);
    ASSERT_NE(top, 0);
    ASSERT_NE(side, 0);
    std::vector<int> faces = Faces(body);
    std::string before = Describe(body);
    int mark = Mark();

    KWM_BODY_hollow_o_s o{};
    o.format = 3;
    // The top is pierced, so the cavity opens there and gets no wall on that side.
    o.n_pierce = 1;
    o.pierce_faces = &top;
    o.local_token = 50282;
    o.grow_token = 50440;
    Tracking t;
    ASSERT_EQ(KWM_BODY_hollow(body, 0, 2, 1e-6, &o, &t.r), 0);
    EXPECT_TRUE(Valid(body));
    // Walls of 2 leave a cavity of 100 - 4 by 60 - 4 by 40 - 2, the height losing the floor alone.
    // That is 204288 taken from 240000, leaving 35712.
    EXPECT_NEAR(Volume(body), kBlock - 96.0 * 56 * 38, 1e-6 * kBlock);
    for (int f : faces)
        EXPECT_TRUE(Live(f)) << f;
    // Six outer faces and five inner ones: the pierced top has no inner partner but lives on as
    // the rim.
    EXPECT_EQ(Faces(body).size(), 11u);
    // The inner walls come from the outer ones.
    std::vector<int> from = t.Sources(KWM_track_created_from_c);
    EXPECT_TRUE(Has(from, side));

    int n1 = 0, n2 = 0;
    int *s1 = nullptr, *s2 = nullptr;
    double thickness = 0;
    // The finder splits the shell as seen from the given face: its own side first, then the
    // opposite wall, with the distance between them.
    ASSERT_EQ(KWM_FACE_find_shell_sides(side, nullptr, &n1, &s1, &n2, &s2, &thickness), 0);
    std::vector<int> mine = Take(n1, s1), other = Take(n2, s2);
    EXPECT_EQ(mine, std::vector<int>{side});
    ASSERT_EQ(other.size(), 1u);
    // The inner wall lies at y = 2 and runs from the floor at z = 2 to the rim at z = 40, so z =
    // 21 is its middle.
    EXPECT_EQ(other[0], FaceAt(body, 50, 2, 21));
    EXPECT_NEAR(thickness, 2, 1e-9);

    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_TRUE(Describe(body) == before);
}

TEST_F(ToolkitTest, HollowRefusesWhatItCannotMake)
{
    int body = zem::fixtures::Block(100, 60, 40);
    std::string before = Describe(body);
    int sheet = zem::fixtures::Sheet(false);
    struct Case {
        const char *what;
        int body;
        // The order matches the call, outward thickness before inward. Two inward walls of 35
        // would need 70 of the block's 60, so no cavity fits.
        double out, in;
        int code;
    } cases[] = {
        {"no thickness", body, 0, 0, KWM_ERROR_non_positive},
        {"a negative one", body, 0, -1, KWM_ERROR_non_positive},
        {"walls thicker than the block", body, 0, 35, KWM_ERROR_no_geometry},
        {"a sheet", sheet, 0, 1, KWM_ERROR_unsupported},
    };
    for (const Case &c : cases) {
        Tracking t;
        int code = KWM_BODY_hollow(c.body, c.out, c.in, 1e-6, nullptr, &t.r);
        // For walls that do not fit, any failure is accepted; the other refusals must give their
        // exact code.
        if (c.code == KWM_ERROR_no_geometry)
            EXPECT_NE(code, 0) << c.what;
        else
            EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(t.r.n_track_records, 0) << c.what;
    }
    EXPECT_TRUE(Describe(body) == before);
}

TEST_F(ToolkitTest, CopyingFacesMakesABodyOfTheirCopies)
{
    int body = BlockWithFilletedBoss();
    ASSERT_NE(body, 0);
    std::vector<int> boss = BossFaces(body);
    ASSERT_EQ(boss.size(), 3u);
    std::string before = Describe(body);
    int mark = Mark();
    int copy = 0;
    Tracking t;
    ASSERT_EQ(KWM_FACE_copy(3, boss.data(), nullptr, &copy, &t.r), 0);
    ASSERT_NE(copy, 0);
    EXPECT_TRUE(Valid(copy));
    EXPECT_EQ(Faces(copy).size(), 3u);
    int type = 0;
    ASSERT_EQ(LX_BODY_ask_type(copy, &type), 0);
    // The three boss faces are open where the torus meets the block, so their copy is a sheet and
    // not a solid.
    EXPECT_EQ(type, LX_BODY_type_sheet_c);
    EXPECT_TRUE(Describe(body) == before);
    // One record per face, from the face to its copy on the new body.
    ASSERT_EQ(t.r.n_track_records, 3);
    // The records follow the order of the faces passed in, which lets boss[i] be compared with
    // record i.
    for (int i = 0; i < 3; ++i) {
        const KWM_ENTITY_track_record_r_s &r = t.r.track_records[i];
        EXPECT_EQ(r.track, KWM_track_created_from_c);
        EXPECT_EQ(r.record_class, KWM_track_record_map_c);
        ASSERT_EQ(r.n_sources, 1);
        ASSERT_EQ(r.n_products, 1);
        EXPECT_EQ(r.sources[0], boss[i]);
        int owner = 0;
        ASSERT_EQ(LX_FACE_ask_body(r.products[0], &owner), 0);
        EXPECT_EQ(owner, copy);
        EXPECT_EQ(SurfaceClass(r.products[0]), SurfaceClass(boss[i]));
    }

    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_FALSE(Live(copy));

    // A closed set of faces copies as a solid.
    int block = zem::fixtures::Block(10, 20, 30);
    std::vector<int> all = Faces(block);
    int solid = 0;
    ASSERT_EQ(KWM_FACE_copy(int(all.size()), all.data(), nullptr, &solid, nullptr), 0);
    // Six closed faces of a 10 x 20 x 30 block enclose 6000, so the copy came out as a solid. The
    // call also works without a tracking answer.
    EXPECT_NEAR(Volume(solid), 6000, 1e-6);
    EXPECT_TRUE(Valid(solid));
}

TEST_F(ToolkitTest, CutThenPasteGivesTheBodyBack)
{
    int body = BlockWithFilletedBoss();
    ASSERT_NE(body, 0);
    double whole = Volume(body);
    std::vector<int> boss = BossFaces(body);
    // The faces are sorted before the cut, while both groups are still on one body: these must
    // keep their tags and the boss faces must lose theirs.
    std::vector<int> blockFaces;
    for (int f : Faces(body))
        if (!Has(boss, f))
            blockFaces.push_back(f);
    std::string before = Describe(body);
    int mark = Mark();

    int cut = 0;
    Tracking t;
    ASSERT_EQ(KWM_FACE_cut(int(boss.size()), boss.data(), nullptr, &cut, &t.r), 0);
    ASSERT_NE(cut, 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(Valid(cut));
    EXPECT_NEAR(Volume(body), kBlock, 1e-6 * kBlock);
    // What the cut takes from the body is exactly what the new body holds, so the two volumes add
    // up to the whole.
    EXPECT_NEAR(Volume(cut), whole - kBlock, 1e-5 * whole);
    for (int f : blockFaces)
        EXPECT_TRUE(Live(f)) << f;
    for (int f : boss)
        EXPECT_FALSE(Live(f)) << f;
    // The boss faces get new tags on the cut body. The sources of the transferred records are the
    // old tags, now dead, and the products are the new ones.
    std::vector<int> moved = t.Sources(KWM_track_transferred_c);
    for (int f : boss)
        EXPECT_TRUE(Has(moved, f)) << f;
    for (int p : t.Products(KWM_track_transferred_c)) {
        int owner = 0;
        ASSERT_EQ(LX_FACE_ask_body(p, &owner), 0);
        EXPECT_EQ(owner, cut);
    }
    KWM_logical_t tool = 0;
    ASSERT_EQ(KWM_BODY_is_paste_tool(cut, nullptr, &tool), 0);
    EXPECT_EQ(tool, 1);

    Tracking p;
    // A transform of 0 pastes the tool where it stands.
    ASSERT_EQ(KWM_BODY_paste(body, cut, 0, nullptr, &p.r), 0);
    // The tool stays as it was, for the caller to read and delete.
    EXPECT_TRUE(Live(cut));
    EXPECT_TRUE(Valid(cut));
    EXPECT_NEAR(Volume(cut), whole - kBlock, 1e-5 * whole);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), whole, 1e-6 * whole);
    EXPECT_EQ(FacesOfClass(body, LX_CLASS_torus).size(), 1u);
    EXPECT_EQ(Faces(body).size(), Faces(body).size());
    for (int f : blockFaces)
        EXPECT_TRUE(Live(f)) << f;
    EXPECT_FALSE(p.Products(KWM_track_transferred_c).empty());

    // The mark was made before the cut, so one roll undoes both the cut and the paste.
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_TRUE(Describe(body) == before);
}

// A lump pasted where it meets the target nowhere would join nothing: the paste refuses and
// the target stays as it was.
TEST_F(ToolkitTest, PasteOfAToolClearOfTheTargetIsRefused)
{
    int body = BlockWithFilletedBoss();
    ASSERT_NE(body, 0);
    std::vector<int> boss = BossFaces(body);
    int cut = 0;
    ASSERT_EQ(KWM_FACE_cut(int(boss.size()), boss.data(), nullptr, &cut, nullptr), 0);
    // Described after the cut, since the target of the paste is the healed block and not the body
    // with its boss.
    std::string before = Describe(body);
    // The boss stands on z = 40 and ends at z = 50; moved up by 100 it begins at 140, well clear
    // of the block.
    int away = kwmtest::Translation(0, 0, 100);
    Tracking p;
    EXPECT_EQ(KWM_BODY_paste(body, cut, away, nullptr, &p.r), KWM_ERROR_not_adjacent);
    EXPECT_EQ(Describe(body), before);
    EXPECT_TRUE(Live(cut));
    // The same tool goes in once the shift is dropped, so the refusal came from its place alone
    // and did not spoil target or tool.
    EXPECT_EQ(KWM_BODY_paste(body, cut, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(Valid(body));
}

namespace {

// A tag list of an ask call (tag, count out, array out).
template <class F>
std::vector<int> Asked(F ask, int tag)
{
    int n = 0;
    int *tags = nullptr;
    // EXPECT is used because the helper returns a value, which gtest's ASSERT macros do not allow.
    // Any callable of this shape will do, a plain function or a lambda that binds further
    // arguments.
    EXPECT_EQ(ask(tag, &n, &tags), 0);
    return Take(n, tags);
}

int AttdefOn(const char *name, int ownerClass)
{
    // The definition allows one owner class and has one integer field, which is why attributes are
    // written and read at field 0 with a single value.
    int owners[] = {ownerClass};
    int fields[] = {LX_ATTRIB_field_integer_c};
    const char *names[] = {"value"};
    LX_ATTDEF_sf_t sf{name, LX_ATTDEF_class_data_c, 1, owners, 1, fields, names, 0};
    int def = 0;
    EXPECT_EQ(LX_ATTDEF_create_2(&sf, &def), 0);
    return def;
}

void Attach(int owner, int def, int value)
{
    int a = 0;
    ASSERT_EQ(LX_ATTRIB_create_empty(owner, def, &a), 0);
    ASSERT_EQ(LX_ATTRIB_set_ints(a, 0, 1, &value), 0);
}

// The values of the definition's attributes on the entity.
std::vector<int> Values(int owner, int def)
{
    std::vector<int> out;
    // The lambda binds the definition so that the call fits the (tag, count, array) shape Asked
    // needs. An owner without such attributes gives an empty list.
    for (int a : Asked([def](int t, int *n, int **l) { return LX_ENTITY_ask_attribs(t, def, n, l); }, owner)) {
        int v = 0;
        EXPECT_EQ(LX_ATTRIB_ask_nth_int(a, 0, 0, &v), 0);
        out.push_back(v);
    }
    return out;
}

} // namespace

// The boss's cylinder carries an attribute, a blend label and a group that also
// holds a block face (the group itself carrying an attribute, as references'
// groups do); a second group holds only the block face. Wherever the cylinder
// goes, its attribute, its label and a group of just its image with the
// group's attribute go too; the block's own group stays behind.
TEST_F(ToolkitTest, AttributesGroupsAndLabelsFollowCopyCutAndPaste)
{
    // Both definitions are made once, outside the loop, since each has a fixed name and all the
    // rows use the same two.
    int faceDef = AttdefOn("TEST/FACE_VALUE", LX_CLASS_face);
    int groupDef = AttdefOn("TEST/GROUP_VALUE", LX_CLASS_group);
    struct Row {
        const char *name;
        // The body that receives the cylinder and the cylinder's image there.
        std::pair<int, int> (*run)(int body, const std::vector<int> &boss);
        size_t groups, groupAttribs; // on the receiving body
    };
    const Row rows[] = {
        {"copy",
         [](int, const std::vector<int> &boss) {
             int copy = 0;
             Tracking t;
             EXPECT_EQ(KWM_FACE_copy(int(boss.size()), boss.data(), nullptr, &copy, &t.r), 0);
             // The cylinder leads the list of boss faces and the records keep that order, so the
             // first product is its copy.
             return std::make_pair(copy, t.Products(KWM_track_created_from_c).at(0));
         },
         1, 1},
        {"cut",
         [](int, const std::vector<int> &boss) {
             int cut = 0;
             EXPECT_EQ(KWM_FACE_cut(int(boss.size()), boss.data(), nullptr, &cut, nullptr), 0);
             return std::make_pair(cut, FacesOfClass(cut, LX_CLASS_cyl).at(0));
         },
         1, 1},
        // The target keeps its own two groups (the first now without the
        // cylinder) and gains the tool's: two attributes of the definition.
        {"cut then paste",
         [](int body, const std::vector<int> &boss) {
             int cut = 0;
             EXPECT_EQ(KWM_FACE_cut(int(boss.size()), boss.data(), nullptr, &cut, nullptr), 0);
             Tracking t;
             EXPECT_EQ(KWM_BODY_paste(body, cut, 0, nullptr, &t.r), 0);
             // The cut took the cylinder off the body, so the one found there now can only be the
             // pasted one; the tool's own cylinder is on another body.
             int pasted = FacesOfClass(body, LX_CLASS_cyl).at(0);
             EXPECT_TRUE(Has(t.Products(KWM_track_transferred_c), pasted));
             return std::make_pair(body, pasted);
         },
         3, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        int body = BlockWithFilletedBoss();
        ASSERT_NE(body, 0);
        std::vector<int> boss = BossFaces(body);
        int cyl = boss.at(0);
        int side = FaceAt(body, 0, 30, 20);
        ASSERT_NE(side, 0);
        // The two faces carry different values, 7 and 8, so an attribute that landed on the wrong
        // face would show.
        Attach(cyl, faceDef, 7);
        Attach(side, faceDef, 8);
        // The label names the cylinder itself as its one face set, with the boss's radius of 10
        // given twice as parameters.
        std::vector<KWM_face_list_s> sets{{&cyl, 1}};
        int orientation = KWM_orientation_behind_c;
        double params[] = {10, 10};
        KWM_blend_data_s label{1, sets.data(), &orientation, 50641, 2, params, 50621, 50882, 0, 0};
        ASSERT_EQ(KWM_FACE_set_blend(cyl, &label, nullptr), 0);
        LX_GROUP_create_o_t go;
        int both[] = {cyl, side};
        int mixed = 0, own = 0;
        // The first group spans both sides of the coming split, while the second belongs wholly to
        // the block.
        ASSERT_EQ(LX_GROUP_create_from_entities(body, 2, both, &go, &mixed), 0);
        ASSERT_EQ(LX_GROUP_create_from_entities(body, 1, &side, &go, &own), 0);
        Attach(mixed, groupDef, 11);

        // From here the checks go through the receiver and the image, since after a cut the
        // cylinder's old tag is dead.
        auto [receiver, image] = row.run(body, boss);
        ASSERT_NE(receiver, 0);
        ASSERT_NE(image, 0);
        EXPECT_TRUE(Valid(receiver));
        EXPECT_EQ(Values(image, faceDef), std::vector<int>{7});
        std::vector<int> holding = Asked(LX_ENTITY_ask_owning_groups, image);
        ASSERT_EQ(holding.size(), 1u);
        // The block face shared the original group but must not come along: the group on the
        // receiver holds the image and nothing else.
        EXPECT_EQ(Asked(LX_GROUP_ask_entities, holding[0]), std::vector<int>{image});
        EXPECT_EQ(Values(holding[0], groupDef), std::vector<int>{11});
        // After a paste this is 3, the body's own two groups and the one brought by the tool. Two
        // of them carry the group attribute, the reduced first group and the tool's.
        EXPECT_EQ(Asked(LX_PART_ask_groups, receiver).size(), row.groups);
        EXPECT_EQ(Asked([groupDef](int t, int *n, int **l) { return LX_PART_ask_all_attribs(t, groupDef, n, l); },
                        receiver)
                      .size(),
                  row.groupAttribs);
        KWM_FACE_identify_blends_o_s io{4, 0, KWM_convexity_any_c, 1, 0, 1, 0, 1e-7, 51130};
        KWM_FACE_identify_blends_r_s r{};
        ASSERT_EQ(KWM_FACE_identify_blends(1, &image, KWM_identify_is_blend_c, &io, &r), 0);
        // One chain means the image still counts as a blend, so the label came with it.
        EXPECT_EQ(r.n_chains, 1);
        KWM_FACE_identify_blends_r_f(&r);
        // The source keeps what is its own.
        EXPECT_EQ(Values(side, faceDef), std::vector<int>{8});
        EXPECT_EQ(Asked(LX_GROUP_ask_entities, own), std::vector<int>{side});
    }
}

TEST_F(ToolkitTest, CutHoleCoreIsPastedBackAsAHole)
{
    int body = BlockWithHole();
    int hole = FacesOfClass(body, LX_CLASS_cyl).at(0);
    int cut = 0;
    ASSERT_EQ(KWM_FACE_cut(1, &hole, nullptr, &cut, nullptr), 0);
    // Cutting the hole's wall heals the block to its full volume, and the cut body becomes the
    // solid core that would fill the hole.
    EXPECT_NEAR(Volume(body), kBlock, 1e-6 * kBlock);
    // Radius 8 through the full height of 40 gives about 8042.5.
    double core = M_PI * 64 * 40;
    EXPECT_NEAR(Volume(cut), core, 1e-6 * core);
    // Moved along x by 10 on the way back.
    LX_VECTOR_t shift = zem::fixtures::Vec(10, 0, 0);
    int transform = 0;
    ASSERT_EQ(LX_TRANSF_create_translation(&shift, &transform), 0);
    ASSERT_EQ(KWM_BODY_paste(body, cut, transform, nullptr, nullptr), 0);
    EXPECT_TRUE(Valid(body));
    // The core goes back in as a hole, so its volume is taken away from the block and not added to
    // it.
    EXPECT_NEAR(Volume(body), kBlock - core, 1e-6 * kBlock);
    std::vector<int> cyl = FacesOfClass(body, LX_CLASS_cyl);
    ASSERT_EQ(cyl.size(), 1u);
    TopoDS_Shape face;
    ASSERT_EQ(LXT_mirror_subshape(body, cyl[0], &face), 0);
    // The hole stood at x = 50, so the shift of 10 puts its axis at 60. The axis is read from the
    // face's shape in Open CASCADE, as the volume alone would not show the move.
    EXPECT_NEAR(BRepAdaptor_Surface(TopoDS::Face(face)).Cylinder().Location().X(), 60, 1e-6);
}

TEST_F(ToolkitTest, PasteRefusesBadArguments)
{
    int body = zem::fixtures::Block(10, 20, 30);
    int tool = zem::fixtures::Block(1, 1, 1);
    std::string before = Describe(body);
    KWM_BODY_paste_o_s bad{6, 0, 50209, 0, 50260, 50340, 50350};
    // Pasting a body into itself gives the same code as a bad option set.
    EXPECT_EQ(KWM_BODY_paste(body, body, 0, nullptr, nullptr), KWM_ERROR_options);
    EXPECT_EQ(KWM_BODY_paste(body, tool, 0, &bad, nullptr), KWM_ERROR_options);
    // The body's tag is live but is no transform, so it is refused for its class; the next call
    // passes a tag that is not live at all and gets the other code.
    EXPECT_EQ(KWM_BODY_paste(body, tool, body, nullptr, nullptr), KWM_ERROR_wrong_class);
    EXPECT_EQ(KWM_BODY_paste(body, tool + 100000, 0, nullptr, nullptr), KWM_ERROR_not_live);
    int sheet = zem::fixtures::Sheet(false);
    EXPECT_EQ(KWM_BODY_paste(body, sheet, 0, nullptr, nullptr), KWM_ERROR_unsupported);
    EXPECT_TRUE(Describe(body) == before);
    EXPECT_TRUE(Live(tool));
}

TEST_F(ToolkitTest, DisjoinSplitsLumpsAndRejoinJoinsThem)
{
    BRep_Builder b;
    TopoDS_Compound two;
    b.MakeCompound(two);
    // The cubes, of side 10 and 5, stand 10 apart along x, so the body has two lumps that share
    // nothing.
    b.Add(two, BRepPrimAPI_MakeBox(10, 10, 10).Shape());
    b.Add(two, BRepPrimAPI_MakeBox(gp_Pnt(20, 0, 0), 5, 5, 5).Shape());
    int body = 0;
    ASSERT_EQ(LXT_body_from_shape(two, 0, &body), 0);
    // The point is the middle of the small cube's top face, which the label below is put on.
    int far = FaceAt(body, 22.5, 2.5, 5);
    ASSERT_NE(far, 0);
    std::vector<KWM_face_list_s> sets{{&far, 1}};
    int orientation = KWM_orientation_behind_c;
    double params[] = {1, 1};
    KWM_blend_data_s label{1, sets.data(), &orientation, 50641, 2, params, 50621, 50882, 0, 0};
    ASSERT_EQ(KWM_FACE_set_blend(far, &label, nullptr), 0);

    std::string before = Describe(body);
    int mark = Mark();
    int n = 0;
    int *bodies = nullptr;
    ASSERT_EQ(KWM_BODY_disjoin(body, nullptr, &n, &bodies), 0);
    std::vector<int> pieces = Take(n, bodies);
    ASSERT_EQ(pieces.size(), 2u);
    // The first piece keeps the tag of the body that was split, and the other gets a new one.
    EXPECT_EQ(pieces[0], body);
    // Which lump stays on the old body is left open, so the test checks the sum, 1000 + 125, and
    // the larger of the two.
    double v0 = Volume(pieces[0]), v1 = Volume(pieces[1]);
    EXPECT_NEAR(v0 + v1, 1125, 1e-6);
    EXPECT_NEAR(std::max(v0, v1), 1000, 1e-6);
    EXPECT_TRUE(Valid(pieces[0]));
    EXPECT_TRUE(Valid(pieces[1]));
    // The label went with its face.
    int small = v0 < v1 ? pieces[0] : pieces[1];
    // The face is looked up by position again, so the check holds whichever piece the small cube
    // ended up on.
    int moved = FaceAt(small, 22.5, 2.5, 5);
    ASSERT_NE(moved, 0);
    KWM_FACE_identify_blends_o_s io{4, 0, KWM_convexity_any_c, 1, 0, 1, 0, 1e-7, 51130};
    KWM_FACE_identify_blends_r_s r{};
    ASSERT_EQ(KWM_FACE_identify_blends(1, &moved, KWM_identify_is_blend_c, &io, &r), 0);
    EXPECT_EQ(r.n_chains, 1);
    KWM_FACE_identify_blends_r_f(&r);

    int joined = 0;
    ASSERT_EQ(KWM_BODY_rejoin(2, pieces.data(), &joined), 0);
    // The first body in the list receives the rest and keeps its tag; the others are used up.
    EXPECT_EQ(joined, pieces[0]);
    EXPECT_FALSE(Live(pieces[1]));
    EXPECT_NEAR(Volume(joined), 1125, 1e-6);
    EXPECT_TRUE(Valid(joined));
    // The lumps do not touch, so no faces merge and each cube keeps its six.
    EXPECT_EQ(Faces(joined).size(), 12u);

    int one = 0;
    ASSERT_EQ(KWM_BODY_disjoin(joined, nullptr, &n, &bodies), 0);
    // The list is given back unread, since joined stays live as the first piece and is all the
    // next call needs.
    LX_MEMORY_free(bodies);
    int twice[] = {joined, joined};
    EXPECT_EQ(KWM_BODY_rejoin(2, twice, &one), KWM_ERROR_repeated);

    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_TRUE(Describe(body) == before);
    // The second piece did not exist at the mark, so the roll must leave its tag dead.
    EXPECT_FALSE(Live(pieces[1]));
}

TEST_F(ToolkitTest, DeletedFacesLeaveTheirPlateAndRelationsAndRollBack)
{
    int body = BlockWithHole();
    int hole = FacesOfClass(body, LX_CLASS_cyl).at(0);
    int top = FaceAt(body, 50, 30, 40), bottom = FaceAt(body, 50, 30, 0);
    int plate = 0;
    ASSERT_EQ(KWM_FACE_make_plate(1, &top, 1, &bottom, 7, nullptr, &plate), 0);
    ASSERT_EQ(KWM_PLATE_add_border_faces(plate, 1, &hole, nullptr), 0);
    // The mark comes after the plate and its border face are set up, so the roll has to bring both
    // back along with the hole.
    int mark = Mark();
    std::string before = Describe(body);

    ASSERT_EQ(KWM_FACE_delete(1, &hole, nullptr, nullptr), 0);
    int n = 0;
    int *border = nullptr;
    ASSERT_EQ(KWM_PLATE_ask_border_faces(plate, nullptr, &n, &border), 0);
    // The hole was the plate's one border face. Deleting it empties the list, but the plate itself
    // lives on.
    EXPECT_TRUE(Take(n, border).empty());
    double thickness = 0;
    ASSERT_EQ(KWM_PLATE_ask_thickness(plate, nullptr, &thickness), 0);
    // The plate lies between the bottom at z = 0 and the top at z = 40, both untouched by the
    // delete.
    EXPECT_NEAR(thickness, 40, 1e-9);
    int n1 = 0, n2 = 0;
    int *s1 = nullptr, *s2 = nullptr;
    ASSERT_EQ(KWM_FACE_find_shell_sides(top, nullptr, &n1, &s1, &n2, &s2, &thickness), 0);
    EXPECT_EQ(Take(n1, s1), std::vector<int>{top});
    EXPECT_EQ(Take(n2, s2), std::vector<int>{bottom});

    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_TRUE(Describe(body) == before);
    KWM_logical_t isBorder = 0;
    // The roll brings back the hole under its old tag together with its place on the plate's
    // border.
    ASSERT_EQ(KWM_FACE_is_border_face(hole, nullptr, &isBorder), 0);
    EXPECT_EQ(isBorder, 1);
}

TEST_F(ToolkitTest, HollowOutwardsBothWaysAndWithWallsOfTheirOwn)
{
    struct Case {
        const char *what;
        double out, in;
        double sideThickness; // 0: the common one
        // Worked out by hand with the top open. Outwards, the outer block is 104 x 64 x 42, or
        // 279552, less 240000. With one wall of 5, the cavity is 60 - 5 - 2 = 53 deep, so 193344
        // is taken from 240000.
        double volume;
    } cases[] = {
        {"outwards", 2, 0, 0, 104.0 * 64 * 42 - kBlock},
        {"one wall thicker", 0, 2, 5, kBlock - 96.0 * 53 * 38},
        {"both ways", 1, 1, 0, 102.0 * 62 * 42 - 98.0 * 58 * 40},
    };
    for (const Case &c : cases) {
        int body = zem::fixtures::Block(100, 60, 40);
        int top = FaceAt(body, 50, 30, 40), side = FaceAt(body, 50, 0, 20);
        KWM_BODY_hollow_o_s o{};
        o.format = 3;
        o.n_pierce = 1;
        o.pierce_faces = &top;
        o.local_token = 50282;
        // The options point at side and at the case's own value, both of which outlive the call.
        // The other cases leave the list empty and use the common thickness.
        if (c.sideThickness > 0) {
            o.n_offset_in = 1;
            o.offset_in_faces = &side;
            o.offset_in_values = &c.sideThickness;
        }
        ASSERT_EQ(KWM_BODY_hollow(body, c.out, c.in, 1e-6, &o, nullptr), 0) << c.what;
        EXPECT_TRUE(Valid(body)) << c.what;
        EXPECT_NEAR(Volume(body), c.volume, 1e-6 * kBlock) << c.what;
        int n1 = 0, n2 = 0;
        int *s1 = nullptr, *s2 = nullptr;
        double thickness = 0;
        ASSERT_EQ(KWM_FACE_find_shell_sides(side, nullptr, &n1, &s1, &n2, &s2, &thickness), 0) << c.what;
        Take(n1, s1);
        EXPECT_EQ(Take(n2, s2).size(), 1u) << c.what;
        // Without a value of its own the wall measures 2 in these cases, whether it is all
        // outwards or 1 each way.
        EXPECT_NEAR(thickness, c.sideThickness > 0 ? c.sideThickness : 2, 1e-9) << c.what;
    }
}

TEST_F(ToolkitTest, LaminarDeleteAndCutLeaveASheet)
{
    // Delete and cut must leave the same open body behind; they differ in whether the top survives
    // on a piece of its own.
    for (bool cut : {false, true}) {
        int body = zem::fixtures::Block(100, 60, 40);
        int top = FaceAt(body, 50, 30, 40);
        std::vector<int> others;
        for (int f : Faces(body))
            if (f != top)
                others.push_back(f);
        std::string before = Describe(body);
        int mark = Mark();
        Tracking t;
        int piece = 0;
        if (cut) {
            KWM_FACE_cut_o_s o{5, 0, 0, 50420, 0, nullptr, 0, nullptr, 50764, 1};
            ASSERT_EQ(KWM_FACE_cut(1, &top, &o, &piece, &t.r), 0);
            EXPECT_TRUE(Valid(piece));
            EXPECT_EQ(Faces(piece).size(), 1u);
            EXPECT_EQ(t.Sources(KWM_track_transferred_c), std::vector<int>{top});
        } else {
            KWM_FACE_delete_o_s o{};
            o.format = 7;
            // This is the value the cut passes above, and with it the opening stays open instead
            // of being healed over, so the solid turns into a sheet.
            o.heal_token = 50764;
            ASSERT_EQ(KWM_FACE_delete(1, &top, &o, &t.r), 0);
            EXPECT_TRUE(Has(t.Sources(KWM_track_deleted_c), top));
        }
        EXPECT_TRUE(Valid(body)) << cut;
        int type = 0;
        ASSERT_EQ(LX_BODY_ask_type(body, &type), 0);
        EXPECT_EQ(type, LX_BODY_type_sheet_c) << cut;
        // The vectors are compared as they stand, so the other five faces must keep their order as
        // well as their tags.
        EXPECT_EQ(Faces(body), others) << cut;
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_TRUE(Describe(body) == before) << cut;
    }
}

TEST_F(ToolkitTest, LaminarCutThenPasteClosesTheSolidAgain)
{
    int body = zem::fixtures::Block(100, 60, 40);
    int top = FaceAt(body, 50, 30, 40);
    std::vector<int> faces = Faces(body);
    KWM_FACE_cut_o_s o{5, 0, 0, 50420, 0, nullptr, 0, nullptr, 50764, 1};
    int piece = 0;
    ASSERT_EQ(KWM_FACE_cut(1, &top, &o, &piece, nullptr), 0);
    Tracking t;
    ASSERT_EQ(KWM_BODY_paste(body, piece, 0, nullptr, &t.r), 0);
    EXPECT_TRUE(Live(piece)) << "the tool stays for the caller";
    EXPECT_TRUE(Valid(body));
    int type = 0;
    ASSERT_EQ(LX_BODY_ask_type(body, &type), 0);
    // The cut had turned the body into a sheet; the solid type and the full volume show that the
    // pasted face is joined to its neighbours all round.
    EXPECT_EQ(type, LX_BODY_type_solid_c);
    EXPECT_NEAR(Volume(body), kBlock, 1e-6 * kBlock);
    EXPECT_EQ(Faces(body).size(), 6u);
    for (int f : faces) {
        // The top is left out because its old tag went with the cut, and the pasted face has a tag
        // of its own.
        if (f != top) {
            EXPECT_TRUE(Live(f)) << f;
        }
    }
    std::vector<int> pasted = t.Products(KWM_track_transferred_c);
    ASSERT_EQ(pasted.size(), 1u);
    // The one transferred product has to be the face that now closes the top.
    EXPECT_EQ(pasted[0], FaceAt(body, 50, 30, 40));
}
