// Toolkit data following the kernel's commit pipeline: a face split by an
// imprinted edge and merged back again.
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <kwm/kwm.h>
#include <lithocore/lx_state_occt.h>

#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Edge.hxx>

using namespace kwmtest;
using zem::fixtures::Take;
using zem::fixtures::TakeValues;

namespace {

// The two arrays run in parallel: values[i] is the label of the i-th topol returned. The previous
// content of values is replaced, so one vector can serve several calls.
std::vector<int> Topols(int feat, std::vector<int> *values)
{
    int n = 0;
    int *t = nullptr, *v = nullptr;
    EXPECT_EQ(KWM_FEAT_ask_topols(feat, &n, &t, &v), 0);
    *values = TakeValues(n, v);
    return Take(n, t);
}

// The faces asked about here are flat pieces of a block's top, so a chain is found through the
// blend data set on the face and not through its shape. The count is read before the result is
// released.
bool Labelled(int face)
{
    KWM_FACE_identify_blends_o_s o{4, KWM_VERSION, KWM_convexity_any_c, 0, 0, 1, 0, 1e-6, 51130};
    KWM_FACE_identify_blends_r_s r{};
    EXPECT_EQ(KWM_FACE_identify_blends(1, &face, KWM_identify_is_blend_c, &o, &r), 0);
    bool yes = r.n_chains == 1;
    KWM_FACE_identify_blends_r_f(&r);
    return yes;
}

} // namespace

// Three kinds of data are hung on the top face: a feature label, blend data and a coincident
// group. The face is then split and merged through the kernel's shape replacement, and each kind
// must follow both changes.
TEST_F(ToolkitTest, SplitAndMergeReachFeaturesLabelsAndGroups)
{
    int body = zem::fixtures::Block(100, 60, 40);
    int top = 0;
    for (int f : zem::fixtures::Faces(body))
        if (std::abs(Centre(f).coord[2] - 40) < 1e-9)
            top = f;
    ASSERT_NE(top, 0);
    std::vector<int> others;
    for (int f : zem::fixtures::Faces(body))
        if (f != top)
            others.push_back(f);
    KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, 1, &others[0], nullptr, 0, KWM_feat_plain_c, 0, nullptr, nullptr};
    int label = 1;
    int feat = 0;
    ASSERT_EQ(KWM_TOPOL_make_feat(1, &top, &label, 1, 0, &fo, &feat), 0);
    KWM_face_list_s sets[] = {{&others[0], 1}, {&others[1], 1}};
    double params[] = {1, 1};
    KWM_blend_data_s blend{2, sets, nullptr, KWM_param_face_offset_c, 2, params, KWM_xsection_rolling_ball_c,
                           KWM_convexity_convex_c, 0, 0};
    ASSERT_EQ(KWM_FACE_set_blend(top, &blend, nullptr), 0);
    // The group starts with two members, the count the checks after the split and the merge build
    // on.
    int pair[] = {top, others[2]};
    ASSERT_EQ(KWM_FACE_set_coincident(2, pair, nullptr), 0);

    // Split: an edge imprinted across the top face.
    TopoDS_Shape shape;
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    BRepAlgoAPI_Splitter splitter;
    TopTools_ListOfShape args, tools;
    args.Append(shape);
    // The edge overruns the 60 deep face by 1 at both ends, so it cuts right across and leaves
    // pieces 30 and 70 wide.
    TopoDS_Shape cutter = BRepBuilderAPI_MakeEdge(gp_Pnt(30, -1, 40), gp_Pnt(30, 61, 40)).Edge();
    tools.Append(cutter);
    splitter.SetArguments(args);
    splitter.SetTools(tools);
    splitter.Build();
    ASSERT_TRUE(splitter.IsDone());
    // The history passed along tells which old face each new one came from; without it the data
    // could not be carried over to the pieces.
    ASSERT_EQ(lxs::ReplaceBodyShape(body, splitter.Shape(), splitter.History(), nullptr), 0);

    std::vector<int> values;
    std::vector<int> topols = Topols(feat, &values);
    ASSERT_EQ(topols.size(), 2u);
    // One piece keeps the old tag and comes first, the other gets a new one.
    EXPECT_EQ(topols[0], top);
    int piece = topols[1];
    EXPECT_EQ(values, (std::vector<int>{1, 1})) << "a split topol's pieces keep its label";
    // Starting at 1 means the check for 0 passes only if the call wrote its answer.
    KWM_logical_t pristine = 1;
    int nb = 0;
    int *broken = nullptr;
    ASSERT_EQ(KWM_FEAT_is_pristine(feat, &pristine, &nb, &broken), 0);
    EXPECT_EQ(pristine, 0);
    EXPECT_EQ(Take(nb, broken), (std::vector<int>{top, piece}));
    EXPECT_TRUE(Labelled(piece));
    int n = 0;
    int *group = nullptr;
    ASSERT_EQ(KWM_FACE_ask_coincident(piece, nullptr, &n, &group), 0);
    // The new piece joins the top and its partner: 2 + 1 = 3.
    EXPECT_EQ(Take(n, group).size(), 3u);

    // Merge back: the survivor holds everything once.
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    // The flags unify edges as well as faces, so the boundary edges cut by the split are joined
    // again too, and B-spline concatenation is off.
    ShapeUpgrade_UnifySameDomain unify(shape, true, true, false);
    unify.Build();
    ASSERT_EQ(lxs::ReplaceBodyShape(body, unify.Shape(), unify.History(), nullptr), 0);
    // Both pieces carried the feature, yet the merged face must be listed once and under its first
    // tag.
    EXPECT_EQ(Topols(feat, &values), std::vector<int>{top});
    EXPECT_TRUE(Labelled(top));
    ASSERT_EQ(KWM_FACE_ask_coincident(top, nullptr, &n, &group), 0);
    EXPECT_EQ(Take(n, group).size(), 2u);

    // Nothing dead is left behind for a repair to drop.
    KWM_logical_t repaired = 9;
    ASSERT_EQ(KWM_ENTITY_repair_relations(1, &body, nullptr, &repaired), 0);
    EXPECT_EQ(repaired, 0);
}
