// The toolkit store: item classes, rollback, part files, features and their
// edit codes, labels, extraction, free calls and the not-available answer.
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <kwm/kwm.h>
#include <lithocore/lx_state_toolkit.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <regex>
#include <string>

using namespace kwmtest;
using zem::fixtures::Faces;
using zem::fixtures::Take;

namespace {

// The body written to a text part file of the name and read back; the file goes again.
std::vector<int> ThroughFile(int body, const std::string &name)
{
    std::string key = ::testing::TempDir() + name;
    // A file left by an earlier run is removed first, so that what is read back can only be what
    // this call wrote.
    std::remove((key + ".q_t").c_str());
    EXPECT_EQ(LX_PART_transmit(1, &body, key.c_str(), nullptr), 0);
    int n = 0;
    int *parts = nullptr;
    EXPECT_EQ(LX_PART_receive(key.c_str(), nullptr, &n, &parts), 0);
    std::remove((key + ".q_t").c_str());
    return Take(n, parts);
}

// The query is expected to succeed for any tag passed here, dead ones and 0 included; those answer
// the class 500 instead of an error.
int ItemClass(int tag)
{
    int cls = 500;
    EXPECT_EQ(KWM_ITEM_ask_class(tag, nullptr, &cls), 0);
    return cls;
}

// False both when the kernel says the tag is dead and when the question itself fails.
bool Live(int tag)
{
    LX_LOGICAL_t is = 0;
    return LX_ENTITY_is(tag, &is) == 0 && is;
}

// Makes a feature with the fixed identifier 7, which later searches use. Label i belongs to topol
// i, and a label of 0 marks one that is not canonical; the argument canonical is how many
// canonical ones the feature is meant to have. A failure gives tag 0, with the error code handed
// out just to a caller that passes a place for it.
int MakeFeature(std::vector<int> topols, std::vector<int> labels, int canonical, std::vector<int> unders = {},
                int *code = nullptr)
{
    KWM_TOPOL_make_feat_o_s o{4, KWM_VERSION, int(unders.size()), unders.data(), nullptr, 0, KWM_feat_rigid_c,
                              0, nullptr, nullptr};
    int feat = 0;
    int c = KWM_TOPOL_make_feat(int(topols.size()), topols.data(), labels.data(), canonical, 7, &o, &feat);
    if (code)
        *code = c;
    return feat;
}

// The entities a feature holds and, if wanted, their labels. A feature that cannot be asked, such
// as one rolled back, gives an empty list, which the rollback test relies on.
std::vector<int> Topols(int feat, std::vector<int> *values = nullptr)
{
    int n = 0;
    int *t = nullptr, *v = nullptr;
    if (KWM_FEAT_ask_topols(feat, &n, &t, &v) != 0)
        return {};
    // The query hands out two arrays, so the labels are taken over even when the caller does not
    // want them.
    std::vector<int> vs = zem::fixtures::TakeValues(n, v);
    if (values)
        *values = vs;
    return Take(n, t);
}

// The record points into the three vectors and copies nothing, so they must outlive it and must
// not be resized while it is in use. Taking them by non-const reference keeps a temporary from
// being passed. There must be one orientation for each face set, as no count of its own is stored
// for them.
KWM_blend_data_s BlendData(std::vector<KWM_face_list_s> &sets, std::vector<int> &orientations,
                           std::vector<double> &params)
{
    KWM_blend_data_s d{};
    d.n_face_sets = int(sets.size());
    d.face_sets = sets.data();
    d.orientations = orientations.data();
    d.parameter_type = KWM_param_face_offset_c;
    d.n_parameters = int(params.size());
    d.parameters = params.data();
    d.cross_section = KWM_xsection_rolling_ball_c;
    d.convexity = KWM_convexity_convex_c;
    return d;
}

// The body's relation types, as the engine's body tests ask them.
std::vector<int> RelationTypes(int entity)
{
    KWM_ENTITY_ask_relations_r_s r{};
    std::vector<int> types;
    // A failed query gives one entry of -1, so it cannot pass for a body without relations, whose
    // list is empty.
    if (KWM_ENTITY_ask_relations(entity, nullptr, &r) != 0)
        return {-1};
    for (int i = 0; i < r.n_relations; ++i)
        types.push_back(r.relations[i].type);
    KWM_ENTITY_ask_relations_r_f(&r);
    return types;
}

// A tag differs between a body and its received copy, but the identifier stays the same, which
// makes it the means to match their entities. It is 0 when the entity has none to give.
int Identifier(int tag)
{
    int id = 0;
    LX_ENTITY_ask_identifier(tag, &id);
    return id;
}

// The way back from an identifier to a tag within one body; 0 when nothing is found.
int ByIdentifier(int body, int cls, int id)
{
    int tag = 0;
    LX_PART_find_entity_by_ident(body, cls, id, &tag);
    return tag;
}

} // namespace

TEST_F(ToolkitTest, ItemClassesOfEntitiesItemsAndDeadTags)
{
    int body = zem::fixtures::Block(100, 60, 40);
    int face = Faces(body)[0];
    // Made to be deleted at once: its tag stands in the table below as a dead one.
    int other = zem::fixtures::Block(10, 10, 10);
    ASSERT_EQ(LX_ENTITY_delete(1, &other), 0);

    int feat = MakeFeature({face}, {1}, 1);
    int cref = 0;
    ASSERT_EQ(KWM_ENTITY_make_cref(1, &face, 3, 11, nullptr, &cref), 0);
    // Features are the one class of owner this definition allows, which is why the attribute
    // further down is made on the feature.
    const int owners[] = {KWM_CLASS_feat};
    const int fields[] = {5901};
    const char *names[] = {"n"};
    KWM_ATTDEF_sf_s sf{"TEST/KWM_ATTDEF", 5801, 1, owners, 1, fields, names, 0};
    int attdef = 0;
    ASSERT_EQ(KWM_ATTDEF_create(&sf, &attdef), 0);
    int plate = 0, joint = 0;
    // The plate and the joint are put straight into the store, without faces or data, since their
    // class is all that is asked here.
    ASSERT_EQ(lxs::MakeItem(body, KWM_CLASS_plate, {}, &plate), 0);
    ASSERT_EQ(lxs::MakeItem(body, KWM_CLASS_joint, {}, &joint), 0);

    // A face and a body answer the same class, as both are kernel entities. The toolkit's own
    // items have a class each, and tag 0 and the deleted body share 500.
    const std::pair<int, int> table[] = {{face, 50543}, {body, 50543}, {0, 500},       {other, 500},
                                         {plate, 50540}, {joint, 50541}, {feat, 50542}, {attdef, 50544},
                                         {cref, 50545}};
    for (auto [tag, cls] : table)
        EXPECT_EQ(ItemClass(tag), cls) << "tag " << tag;

    // Attributes live on toolkit items; a second definition of the name is refused.
    int attrib = 0;
    EXPECT_EQ(KWM_ATTRIB_create_empty(feat, attdef, nullptr, &attrib), 0);
    EXPECT_NE(attrib, 0);
    int again = 0;
    EXPECT_EQ(KWM_ATTDEF_create(&sf, &again), KWM_ERROR_not_live);
    int found = 0;
    EXPECT_EQ(KWM_ATTDEF_find("TEST/KWM_ATTDEF", &found), 0);
    EXPECT_EQ(found, attdef);
    // A name that is not defined is no error: the call succeeds and overwrites the tag found
    // before with 0.
    EXPECT_EQ(KWM_ATTDEF_find("TEST/NONE", &found), 0);
    EXPECT_EQ(found, 0);

    // Deleting a cref kills its tag; deleting the body takes its items along.
    EXPECT_EQ(KWM_ENTITY_delete(cref, nullptr), 0);
    EXPECT_EQ(ItemClass(cref), 500);
    EXPECT_EQ(KWM_ENTITY_delete(body, nullptr), 0);
    // The feature was never deleted itself; it goes with the body that held it.
    EXPECT_EQ(ItemClass(feat), 500);
}

// Two marks enclose the labelling. The partition goes back to the first, where none of the labels
// may exist, then forward to the second, where they must all be there with the same tags, and the
// same check runs at both.
TEST_F(ToolkitTest, RollbackRemovesToolkitDataAndForwardBringsItBack)
{
    int partition = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    int body = FilletedBlock();
    ASSERT_NE(body, 0);
    std::vector<int> planes = FacesOfClass(body, LX_CLASS_plane);
    std::vector<int> cyls = FacesOfClass(body, LX_CLASS_cyl);
    int before = 0, after = 0;
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &before), 0);

    int feat = MakeFeature({cyls[0], cyls[1]}, {1, 2}, 2, {planes[0]});
    std::vector<KWM_face_list_s> sets{{&planes[0], 1}, {&planes[1], 1}};
    std::vector<int> orientations{KWM_orientation_behind_c, KWM_orientation_behind_c};
    std::vector<double> params{5, 5};
    KWM_blend_data_s blend = BlendData(sets, orientations, params);
    ASSERT_EQ(KWM_FACE_set_blend(cyls[2], &blend, nullptr), 0);
    int pair[] = {planes[2], planes[3]};
    ASSERT_EQ(KWM_FACE_set_coincident(2, pair, nullptr), 0);
    int cref = 0;
    ASSERT_EQ(KWM_ENTITY_make_cref(1, &cyls[3], 2, 5, nullptr, &cref), 0);
    // Taken after the last label and compared at the end, so that going back and forward must
    // restore the whole description and not merely the things asked for one by one.
    std::string labelled = zem::fixtures::Describe(body);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &after), 0);

    // Holds for both states, with yes telling which is expected. The tags of the feature and the
    // cref are the ones from before the rollback, so going forward has to revive those very tags.
    auto expectLabelled = [&](bool yes) {
        EXPECT_EQ(Live(feat), yes);
        EXPECT_EQ(Live(cref), yes);
        int status = 0;
        ASSERT_EQ(KWM_BODY_has_relations(body, nullptr, &status), 0);
        EXPECT_EQ(status, yes ? KWM_relations_live_c : KWM_relations_none_c);
        int n = 0;
        int *faces = nullptr;
        ASSERT_EQ(KWM_FACE_ask_coincident(planes[2], nullptr, &n, &faces), 0);
        // The answer includes the face asked for, so a pair gives 2 and not 1.
        EXPECT_EQ(Take(n, faces).size(), yes ? 2u : 0u);
        EXPECT_EQ(RelationTypes(body).size(), yes ? 3u : 0u); // blend, coincidence, feature
        EXPECT_EQ(Topols(feat).size(), yes ? 2u : 0u);
    };
    ASSERT_EQ(LX_PMARK_goto_2(before, nullptr, nullptr), 0);
    expectLabelled(false);
    ASSERT_EQ(LX_PMARK_goto_2(after, nullptr, nullptr), 0);
    expectLabelled(true);
    EXPECT_EQ(zem::fixtures::Describe(body), labelled);
}

TEST_F(ToolkitTest, TransmitAndReceiveKeepLabelsFeaturesAndCrefs)
{
    int body = FilletedBlock();
    ASSERT_NE(body, 0);
    std::vector<int> planes = FacesOfClass(body, LX_CLASS_plane);
    std::vector<int> cyls = FacesOfClass(body, LX_CLASS_cyl);
    int feat = MakeFeature({cyls[0], cyls[1]}, {1, 2}, 2, {planes[0], planes[1]});
    // The two sets get different orientations, behind and in front, so that a mix-up of their
    // order in the file would show in the check of the second one.
    std::vector<KWM_face_list_s> sets{{&planes[2], 1}, {&planes[3], 1}};
    std::vector<int> orientations{KWM_orientation_behind_c, KWM_orientation_in_front_c};
    std::vector<double> params{5, 5};
    KWM_blend_data_s blend = BlendData(sets, orientations, params);
    ASSERT_EQ(KWM_FACE_set_blend(cyls[2], &blend, nullptr), 0);
    int cref = 0;
    // Two entities are read from here on, so the cref names planes[4] and planes[5]; the block
    // must have at least six plane faces.
    ASSERT_EQ(KWM_ENTITY_make_cref(2, &planes[4], 9, 21, nullptr, &cref), 0);

    std::vector<int> received = ThroughFile(body, "kwm_labelled_block");
    ASSERT_EQ(received.size(), 1u);
    int copy = received[0];
    EXPECT_EQ(zem::fixtures::Describe(copy, true), zem::fixtures::Describe(body, true));

    // Every stored tag comes back as the received entity of the same identifier.
    auto sameIds = [&](const std::vector<int> &a, const std::vector<int> &b) {
        // ASSERT leaves just this lambda. With lists of different length the loop is not entered,
        // so no element is read past an end, but the test itself runs on.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(Identifier(a[i]), Identifier(b[i]));
    };
    int nf = 0;
    int *feats = nullptr;
    // 7 is the identifier MakeFeature gives to its features.
    ASSERT_EQ(KWM_PART_find_feats(copy, 7, &nf, &feats), 0);
    std::vector<int> copyFeats = Take(nf, feats);
    ASSERT_EQ(copyFeats.size(), 1u);
    std::vector<int> values;
    sameIds(Topols(copyFeats[0], &values), Topols(feat));
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    int nu = 0;
    int *unders = nullptr, *groups = nullptr;
    ASSERT_EQ(KWM_FEAT_ask_unders(copyFeats[0], &nu, &unders, &groups), 0);
    // The group values are taken over and dropped, since the unders alone are compared.
    zem::fixtures::TakeValues(nu, groups);
    sameIds(Take(nu, unders), {planes[0], planes[1]});

    // The tag of cyls[2] belongs to the original body, so the received face is looked up by the
    // identifier the two share.
    int labelledCopy = ByIdentifier(copy, LX_CLASS_face, Identifier(cyls[2]));
    ASSERT_NE(labelledCopy, 0);
    KWM_FACE_identify_blends_o_s o{4, KWM_VERSION, KWM_convexity_any_c, 1, 0, 1, 0, 1e-6, 51130};
    KWM_FACE_identify_blends_r_s r{};
    ASSERT_EQ(KWM_FACE_identify_blends(1, &labelledCopy, KWM_identify_is_blend_c, &o, &r), 0);
    ASSERT_EQ(r.n_chains, 1);
    const KWM_blend_data_s &d = r.details[0].details[0];
    // Makes sure that there are two sets before their first faces and the second orientation are
    // read.
    ASSERT_EQ(d.n_face_sets, 2);
    sameIds({d.face_sets[0].faces[0], d.face_sets[1].faces[0]}, {planes[2], planes[3]});
    EXPECT_EQ(d.orientations[1], KWM_orientation_in_front_c);
    KWM_FACE_identify_blends_r_f(&r);

    int nc = 0;
    int *crefs = nullptr;
    ASSERT_EQ(KWM_BODY_find_crefs_by_id(copy, 21, nullptr, &nc, &crefs), 0);
    std::vector<int> copyCrefs = Take(nc, crefs);
    ASSERT_EQ(copyCrefs.size(), 1u);
    int ne = 0;
    int *entities = nullptr;
    ASSERT_EQ(KWM_CREF_ask_entities(copyCrefs[0], nullptr, &ne, &entities), 0);
    sameIds(Take(ne, entities), {planes[4], planes[5]});
    int type = 0;
    EXPECT_EQ(KWM_CREF_ask_type(copyCrefs[0], nullptr, &type), 0);
    EXPECT_EQ(type, 9);

    // A copy carries the same data on its own tags.
    int dup = 0;
    ASSERT_EQ(LX_ENTITY_copy(body, &dup), 0);
    // The identifier counter of a copy runs ahead for its copied items; the rest describes alike.
    auto strip = [](std::string text) { return std::regex_replace(text, std::regex("next_id=[0-9]+"), ""); };
    EXPECT_EQ(strip(zem::fixtures::Describe(dup, true)), strip(zem::fixtures::Describe(body, true)));
    // Identifier 0 finds the feature too, although it was made with 7.
    ASSERT_EQ(KWM_PART_find_feats(dup, 0, &nf, &feats), 0);
    std::vector<int> dupFeats = Take(nf, feats);
    ASSERT_EQ(dupFeats.size(), 1u);
    // The copy's feature is an item of its own and must hold the copy's faces, so neither its tag
    // nor its topols may be those of the original.
    EXPECT_NE(dupFeats[0], feat);
    for (int t : Topols(dupFeats[0]))
        EXPECT_TRUE(t != cyls[0] && t != cyls[1]);
}

// Each code of the three edits, from a minimal feature on the block.
TEST_F(ToolkitTest, FeatureEditsAnswerTheirCodes)
{
    // First the failing edits run, each on a feature made for it alone, then the special cases of
    // distance and sign, and last one feature is taken through edits that succeed, each step
    // building on the one before.
    int body = zem::fixtures::Block(100, 60, 40);
    int other = zem::fixtures::Block(10, 10, 10);
    std::vector<int> f = Faces(body);
    int otherFace = Faces(other)[0];
    int dead = zem::fixtures::Block(5, 5, 5);
    int deadFace = Faces(dead)[0];
    // The face's tag was read while its body lived; now it is a dead one for the restore case.
    LX_ENTITY_delete(1, &dead);
    // Two canonical topols (labels 1, 2), one non-canonical, one under.
    auto fresh = [&] { return MakeFeature({f[0], f[1], f[2]}, {1, 2, 0}, 3, {f[3]}); };
    // A face adjacent to face 0 that the feature does not hold.
    int n = 0;
    int *adj = nullptr;
    ASSERT_EQ(LX_FACE_ask_faces_adjacent(f[0], nullptr, &n, &adj), 0);
    // A face of a block has four neighbours, of which f[1] and f[2] can be two at most. At least
    // two are therefore left, as many as the case that restores two faces needs.
    std::vector<int> free;
    for (int a : Take(n, adj))
        if (a != f[1] && a != f[2])
            free.push_back(a);
    ASSERT_GE(free.size(), 2u);
    int near = free[0];

    // One failing edit: its name for messages, the call on a given feature, and the code expected.
    struct Case {
        const char *what;
        std::function<int(int)> call;
        int code;
    };
    // The labels and counts follow from the feature that fresh makes. Removing f[0] and f[1] would
    // leave f[2] with label 0 and no canonical topol, hence 18512. Restoring with labels 4 and 5
    // goes past the three canonical ones, hence 18056, while labels 2 and 3 are accepted further
    // down. The lambdas hold references to the locals above and must run while those live.
    const std::vector<Case> cases = {
        {"remove not held", [&](int ft) { return KWM_FEAT_remove_topols(ft, 1, &f[4], nullptr); }, 18028},
        {"remove tag 0", [&](int ft) { int z = 0; return KWM_FEAT_remove_topols(ft, 1, &z, nullptr); }, 18029},
        {"remove twice", [&](int ft) { int t[] = {f[2], f[2]}; return KWM_FEAT_remove_topols(ft, 2, t, nullptr); }, 18050},
        {"remove last canonical", [&](int ft) { int t[] = {f[0], f[1]}; return KWM_FEAT_remove_topols(ft, 2, t, nullptr); }, 18512},
        {"restore past canonical", [&](int ft) { int v[] = {4, 5}; return KWM_FEAT_restore_topols(ft, 2, free.data(), v, nullptr); }, 18056},
        {"restore held", [&](int ft) { int v = 0; return KWM_FEAT_restore_topols(ft, 1, &f[0], &v, nullptr); }, 18028},
        {"restore other body", [&](int ft) { int v = 0; return KWM_FEAT_restore_topols(ft, 1, &otherFace, &v, nullptr); }, 18051},
        {"restore dead", [&](int ft) { int v = 0; return KWM_FEAT_restore_topols(ft, 1, &deadFace, &v, nullptr); }, 18058},
        {"unders other body", [&](int ft) { int l = 1; KWM_FEAT_set_unders_o_s o{1, 0, 0, nullptr, 0, nullptr, 1, &otherFace, &l}; return KWM_FEAT_set_unders(ft, 0, &o); }, 18051},
        {"unders delete not held", [&](int ft) { KWM_FEAT_set_unders_o_s o{1, 0, 0, nullptr, 1, &f[5], 0, nullptr, nullptr}; return KWM_FEAT_set_unders(ft, 0, &o); }, 18028},
        {"unders no face", [&](int ft) { int l = 1; KWM_FEAT_set_unders_o_s o{1, 0, 0, nullptr, 0, nullptr, 1, &body, &l}; return KWM_FEAT_set_unders(ft, 0, &o); }, 18047},
        {"unders canonical too many", [&](int ft) { return KWM_FEAT_set_unders(ft, 2, nullptr); }, 18056},
        {"unders without labels", [&](int ft) { KWM_FEAT_set_unders_o_s o{1, 0, 0, nullptr, 0, nullptr, 1, &f[5], nullptr}; return KWM_FEAT_set_unders(ft, 0, &o); }, 18505},
    };
    for (const Case &c : cases) {
        // A new feature for each case, so that an edit that wrongly went through could not disturb
        // the cases after it.
        int ft = fresh();
        ASSERT_NE(ft, 0);
        std::vector<int> before = Topols(ft);
        EXPECT_EQ(c.call(ft), c.code) << c.what;
        EXPECT_EQ(Topols(ft), before) << c.what << ": a failing edit changes nothing";
    }
    // The restored topol far from the feature.
    int far = MakeFeature({f[0]}, {1}, 2);
    int opposite = 0;
    // Looks for the face that shares no edge with f[0]. On a block that is the one opposite, since
    // the other four touch f[0]; f[0] itself is ruled out by its tag.
    for (int x : f) {
        int m = 0;
        int *e = nullptr;
        LX_FACE_find_edges_common(f[0], x, &m, &e);
        if (x != f[0] && m == 0)
            opposite = x;
        zem::fixtures::TakeValues(m, e);
    }
    // Label 2 lies within the two canonical places of this feature, so the refusal is due to where
    // the face lies and not to its label.
    int v = 2;
    EXPECT_EQ(KWM_FEAT_restore_topols(far, 1, &opposite, &v, nullptr), 18505);

    // Negative labels (a corner's side 2) are taken and answered as given, by make and restore.
    {
        int signedFeature = MakeFeature({f[0], f[1]}, {1, -1}, 2);
        ASSERT_NE(signedFeature, 0);
        int minus = -2;
        // The labels 1 and -1 are two different ones and fill both canonical places, so a further
        // label is refused even though the face is a neighbour.
        EXPECT_EQ(KWM_FEAT_restore_topols(signedFeature, 1, &near, &minus, nullptr), 18056) << "past canonical";
        int ns = 0;
        int *topols = nullptr, *values = nullptr, *roles = nullptr;
        ASSERT_EQ(KWM_FEAT_ask_topols_2(signedFeature, nullptr, &ns, &topols, &values, &roles), 0);
        EXPECT_EQ(Take(ns, topols), (std::vector<int>{f[0], f[1]}));
        EXPECT_EQ(zem::fixtures::TakeValues(ns, values), (std::vector<int>{1, -1}));
        // The roles come with the same answer and are taken over although nothing is checked on
        // them.
        zem::fixtures::TakeValues(ns, roles);
        EXPECT_EQ(KWM_FEAT_delete(signedFeature), 0);
    }

    // Success: remove, restore, set unders, with complete and pristine as they follow.
    int ft = fresh();
    // Both start at 9, which is neither of the two logical answers, so a 0 or a 1 must come from
    // the call.
    KWM_logical_t complete = 9, pristine = 9;
    int nb = 0;
    int *broken = nullptr;
    EXPECT_EQ(KWM_FEAT_is_complete(ft, &complete), 0);
    EXPECT_EQ(complete, 0); // two distinct labels, three canonical
    // Takes away the topol with label 2. From then on the feature is not pristine, and the query
    // names the removed face as the broken one.
    EXPECT_EQ(KWM_FEAT_remove_topols(ft, 1, &f[1], nullptr), 0);
    EXPECT_EQ(KWM_FEAT_is_pristine(ft, &pristine, &nb, &broken), 0);
    EXPECT_EQ(pristine, 0);
    EXPECT_EQ(Take(nb, broken), std::vector<int>{f[1]});
    int vals[] = {2, 3};
    // f[1] returns under its old label 2 and the neighbour takes the free label 3. With f[0] still
    // under 1, the three canonical places are filled and the feature becomes complete.
    int back[] = {f[1], near};
    EXPECT_EQ(KWM_FEAT_restore_topols(ft, 2, back, vals, nullptr), 0);
    EXPECT_EQ(KWM_FEAT_is_complete(ft, &complete), 0);
    EXPECT_EQ(complete, 1);
    int label = 4;
    // One call both deletes the old under f[3] and adds f[5] with label 4, so that afterwards f[5]
    // is the single under and 4 its group.
    KWM_FEAT_set_unders_o_s o{1, 0, 0, nullptr, 1, &f[3], 1, &f[5], &label};
    EXPECT_EQ(KWM_FEAT_set_unders(ft, 1, &o), 0);
    int nu = 0;
    int *unders = nullptr, *groups = nullptr;
    ASSERT_EQ(KWM_FEAT_ask_unders(ft, &nu, &unders, &groups), 0);
    EXPECT_EQ(Take(nu, unders), std::vector<int>{f[5]});
    EXPECT_EQ(zem::fixtures::TakeValues(nu, groups), std::vector<int>{4});
    int nft = 0;
    int *owning = nullptr;
    // The same link read from the other end: the face under the feature knows which feature
    // depends on it.
    ASSERT_EQ(KWM_ENTITY_ask_dependent_feats(f[5], &nft, &owning), 0);
    EXPECT_EQ(Take(nft, owning), std::vector<int>{ft});
    int role = 0;
    EXPECT_EQ(KWM_TOPOL_ask_variational(f[0], ft, nullptr, &role), 0);
    EXPECT_EQ(role, KWM_role_fixed_c);
    EXPECT_EQ(KWM_FEAT_delete(ft), 0);
    EXPECT_EQ(ItemClass(ft), 500);
}

TEST_F(ToolkitTest, LabelsRefuseRepeatsAndEmptySets)
{
    int body = ChamferedBlock();
    ASSERT_NE(body, 0);
    std::vector<int> planes = FacesOfClass(body, LX_CLASS_plane);
    std::vector<KWM_face_list_s> sets{{&planes[0], 1}, {&planes[1], 1}};
    std::vector<double> params{4, 4};
    KWM_chamfer_data_s c{2, sets.data(), nullptr, KWM_param_edge_offset_c, 2, params.data(), KWM_chamfer_word_c, 0, 0};
    EXPECT_EQ(KWM_FACE_set_chamfer(planes[2], &c, nullptr), 0);
    EXPECT_EQ(KWM_FACE_set_chamfer(planes[2], &c, nullptr), KWM_ERROR_already_labelled);
    // The refusal above comes from the label already there: once it is removed, the same record is
    // accepted again.
    EXPECT_EQ(KWM_FACE_unset_chamfers(1, &planes[2], nullptr), 0);
    EXPECT_EQ(KWM_FACE_set_chamfer(planes[2], &c, nullptr), 0);

    // One set without faces spoils the record, even though the other names a face.
    std::vector<KWM_face_list_s> empty{{nullptr, 0}, {&planes[1], 1}};
    std::vector<int> orientations{KWM_orientation_behind_c, KWM_orientation_behind_c};
    KWM_blend_data_s b = BlendData(empty, orientations, params);
    EXPECT_EQ(KWM_FACE_set_blend(planes[3], &b, nullptr), KWM_ERROR_inconsistent);
    // No sets at all is refused with the same code as an empty one.
    b.n_face_sets = 0;
    EXPECT_EQ(KWM_FACE_set_blend(planes[3], &b, nullptr), KWM_ERROR_inconsistent);
    // The record still has no face sets, yet the answer is about the class: what the entity is
    // gets checked before what the record holds.
    EXPECT_EQ(KWM_FACE_set_blend(body, &b, nullptr), KWM_ERROR_wrong_class);
}

// Puts four types of relation on one block, a blend, a coincidence, an edge offset and a feature,
// and extracts twice: once keeping the store and once keeping just two of the types.
TEST_F(ToolkitTest, ExtractWithoutStoreKeepsOnlyRetainedTypes)
{
    int body = zem::fixtures::Block(100, 60, 40);
    std::vector<int> f = Faces(body);
    std::vector<KWM_face_list_s> sets{{&f[0], 1}, {&f[1], 1}};
    std::vector<int> orientations{KWM_orientation_behind_c, KWM_orientation_behind_c};
    std::vector<double> params{1, 1};
    KWM_blend_data_s b = BlendData(sets, orientations, params);
    ASSERT_EQ(KWM_FACE_set_blend(f[2], &b, nullptr), 0);
    int pair[] = {f[3], f[4]};
    ASSERT_EQ(KWM_FACE_set_coincident(2, pair, nullptr), 0);
    int edge = zem::fixtures::FaceEdges(f[0])[0];
    ASSERT_EQ(KWM_EDGE_set_edge_offset(edge, f[0], 0.5, nullptr), 0);
    int feat = MakeFeature({f[5]}, {1}, 1);

    // With the store kept, the call must leave all four relations in place.
    KWM_BODY_extract_relations_o_s keep{4, KWM_VERSION, 1, 0, nullptr};
    ASSERT_EQ(KWM_BODY_extract_relations(body, &keep), 0);
    EXPECT_EQ(RelationTypes(body).size(), 4u);
    const int retained[] = {KWM_relation_coincidence_c, KWM_relation_edge_offset_c};
    // Without the store, the listed types stay and the rest go. Of the four, the blend and the
    // feature disappear, and the feature's tag dies with it.
    KWM_BODY_extract_relations_o_s strip{4, KWM_VERSION, 0, 2, retained};
    ASSERT_EQ(KWM_BODY_extract_relations(body, &strip), 0);
    EXPECT_EQ(RelationTypes(body), (std::vector<int>{KWM_relation_coincidence_c, KWM_relation_edge_offset_c}));
    EXPECT_FALSE(Live(feat));

    int n = 0;
    KWM_edge_offset_s *offsets = nullptr;
    // The laminar edge comes first in each answer, the faces it is offset against after it; the
    // face answers the same control.
    for (int asked : {edge, f[0]}) {
        SCOPED_TRACE(asked == edge ? "edge" : "face");
        ASSERT_EQ(KWM_ENTITY_ask_edge_offsets(asked, nullptr, &n, &offsets), 0);
        ASSERT_EQ(n, 1);
        EXPECT_EQ(offsets[0].entity, edge);
        ASSERT_EQ(offsets[0].n_values, 1);
        EXPECT_EQ(offsets[0].values[0], f[0]);
        EXPECT_EQ(offsets[0].value, 0.5);
        // The inner array goes first, because its pointer is stored in the record that the next
        // line frees.
        LX_MEMORY_free(offsets[0].values);
        LX_MEMORY_free(offsets);
    }
    // A face with no part in the offset gives a successful, empty answer; the count still held 1
    // from the loop.
    ASSERT_EQ(KWM_ENTITY_ask_edge_offsets(f[1], nullptr, &n, &offsets), 0);
    EXPECT_EQ(n, 0);
    LX_MEMORY_free(offsets);
    // Removing the offset by its edge leaves the coincidence as the last relation on the body.
    EXPECT_EQ(KWM_ENTITY_remove_relation(edge, KWM_relation_edge_offset_c, nullptr), 0);
    EXPECT_EQ(RelationTypes(body), std::vector<int>{KWM_relation_coincidence_c});
}

TEST_F(ToolkitTest, FreeCallsAcceptZeroedAndHandWrittenRecords)
{
    // Records that no query has filled: counts of 0 and null pointers throughout, which the free
    // calls must take without an error.
    KWM_FACE_identify_blends_r_s blends{};
    KWM_ENTITY_track_r_s track{};
    KWM_ENTITY_ask_relations_r_s relations{};
    KWM_FACE_find_offset_relns_r_s offsets{};
    EXPECT_EQ(KWM_FACE_identify_blends_r_f(&blends), 0);
    EXPECT_EQ(KWM_FACE_identify_chamfers_r_f(&blends), 0);
    EXPECT_EQ(KWM_ENTITY_track_r_f(&track), 0);
    EXPECT_EQ(KWM_ENTITY_ask_relations_r_f(&relations), 0);
    EXPECT_EQ(KWM_FACE_find_offset_relns_r_f(&offsets), 0);
    // A null record is accepted as well.
    EXPECT_EQ(KWM_ENTITY_track_r_f(nullptr), 0);

    // A wire-edge answer as the engine writes it: one chain of two edges, details per edge.
    auto alloc = [](size_t bytes) {
        void *p = nullptr;
        LX_MEMORY_alloc(int(bytes), &p);
        std::memset(p, 0, bytes);
        return p;
    };
    // Each pointer gets a block of its own: four for the chain and its details, then four for each
    // of the two edges, twelve in all. The counts must match the blocks, because the free call has
    // nothing else to tell it how far to go.
    blends.n_chains = 1;
    blends.chains = static_cast<KWM_face_list_s *>(alloc(sizeof(KWM_face_list_s)));
    blends.chains[0].n_faces = 2;
    blends.chains[0].faces = static_cast<int *>(alloc(2 * sizeof(int)));
    blends.details = static_cast<KWM_blend_details_s *>(alloc(sizeof(KWM_blend_details_s)));
    blends.details[0].n_details = 2;
    blends.details[0].details = static_cast<KWM_blend_data_s *>(alloc(2 * sizeof(KWM_blend_data_s)));
    for (int i = 0; i < 2; ++i) {
        KWM_blend_data_s &d = blends.details[0].details[i];
        d.n_face_sets = 1;
        d.face_sets = static_cast<KWM_face_list_s *>(alloc(sizeof(KWM_face_list_s)));
        d.face_sets[0].n_faces = 1;
        d.face_sets[0].faces = static_cast<int *>(alloc(sizeof(int)));
        d.orientations = static_cast<int *>(alloc(sizeof(int)));
        d.n_parameters = 2;
        d.parameters = static_cast<double *>(alloc(2 * sizeof(double)));
    }
    EXPECT_EQ(KWM_FACE_identify_blends_r_f(&blends), 0);
    // The record itself is emptied too, so it holds no count or pointer to memory already given
    // back.
    EXPECT_EQ(blends.n_chains, 0);
    EXPECT_EQ(blends.chains, nullptr);
}

// A construction body can leave its owner in three ways, shown one after the other: detached it
// lives on, contracted it dies while the owner stays, and with the owner deleted it goes as well.
// The two small bodies are attached again as each step needs them.
TEST_F(ToolkitTest, ConstructionBodiesAreListedDetachedAndContracted)
{
    int body = zem::fixtures::Block(100, 60, 40);
    int keep = zem::fixtures::Block(1, 1, 1);
    int drop = zem::fixtures::Block(2, 2, 2);
    EXPECT_TRUE(Constructions(body).empty());
    ASSERT_EQ(KWM_BODY_add_construction(body, keep, nullptr), 0);
    // The first body is itself a construction by now and may not own another. The refused body
    // stays unattached, so the next line can give it to the main body.
    EXPECT_EQ(KWM_BODY_add_construction(keep, drop, nullptr), KWM_ERROR_options) << "no nesting";
    ASSERT_EQ(KWM_BODY_add_construction(body, drop, nullptr), 0);
    // The list answers in the order in which the bodies were added.
    EXPECT_EQ(Constructions(body), (std::vector<int>{keep, drop}));
    KWM_logical_t is = 0;
    int owner = 0;
    ASSERT_EQ(KWM_BODY_is_construction(keep, nullptr, &is, &owner), 0);
    EXPECT_EQ(is, 1);
    EXPECT_EQ(owner, body);

    KWM_BODY_detach_constr_o_s detach{1, KWM_constr_keep_c};
    ASSERT_EQ(KWM_BODY_detach_constr(1, &body, &detach), 0);
    EXPECT_TRUE(Constructions(body).empty());
    ASSERT_EQ(KWM_BODY_is_construction(keep, nullptr, &is, &owner), 0);
    // Detached, the body is an ordinary one again, and both of them are still alive.
    EXPECT_EQ(is, 0);
    EXPECT_TRUE(Live(keep) && Live(drop));

    ASSERT_EQ(KWM_BODY_add_construction(body, drop, nullptr), 0);
    ASSERT_EQ(KWM_BODY_contract_constr(body, nullptr), 0);
    // Contraction removes the body from the session, where detaching left it alive.
    EXPECT_FALSE(Live(drop));
    EXPECT_TRUE(Constructions(body).empty());
    // Deleting a body deletes its construction bodies with it.
    ASSERT_EQ(KWM_BODY_add_construction(body, keep, nullptr), 0);
    ASSERT_EQ(KWM_ENTITY_delete(body, nullptr), 0);
    EXPECT_FALSE(Live(keep));
}

namespace {

// The first region in the kernel's order, or 0 when there is none. The tests compare it between a
// body and its received copy, which depends on both listing their regions in the same order.
int FirstRegion(int body)
{
    int n = 0;
    int *regions = nullptr;
    EXPECT_EQ(LX_BODY_ask_regions(body, &n, &regions), 0);
    std::vector<int> list = Take(n, regions);
    return list.empty() ? 0 : list.front();
}

std::vector<int> CrefsById(int body, int identifier)
{
    int n = 0;
    int *list = nullptr;
    EXPECT_EQ(KWM_BODY_find_crefs_by_id(body, identifier, nullptr, &n, &list), 0);
    return Take(n, list);
}

// The parts' bytes as the kernel sends them, and the parts those bytes make.
std::string Sent(std::vector<int> parts)
{
    LX_MEMORY_block_s block{};
    EXPECT_EQ(LX_PART_transmit_b(int(parts.size()), parts.data(), nullptr, &block), 0);
    std::string bytes;
    // The kernel may spread the data over a chain of blocks, the first of them being the local
    // record. Their bytes are joined in the order of the chain, and an empty text replaces a null
    // pointer, which append must not be given.
    for (const LX_MEMORY_block_s *p = &block; p; p = p->next)
        bytes.append(p->bytes ? p->bytes : "", size_t(p->n_bytes));
    // Released after the bytes have been copied into the string.
    LX_MEMORY_block_f(&block);
    return bytes;
}

std::vector<int> Received(std::string bytes)
{
    // The data goes back as a single block without a successor, even if it was sent as several.
    // The block points into the string, which was passed by value and lives until the call is
    // over.
    LX_MEMORY_block_s block{int(bytes.size()), bytes.data(), nullptr};
    int n = 0;
    int *parts = nullptr;
    EXPECT_EQ(LX_PART_receive_b(&block, nullptr, &n, &parts), 0);
    return Take(n, parts);
}

// The entities in the order the cref answers them, which the tests compare with the order they
// were given in.
std::vector<int> CrefEntities(int cref)
{
    int n = 0;
    int *list = nullptr;
    EXPECT_EQ(KWM_CREF_ask_entities(cref, nullptr, &n, &list), 0);
    return Take(n, list);
}

} // namespace

// A cref may name entities of a main body and of one of its constructions together, and is then
// listed at the construction. Entities of two constructions, or of a body that is not attached,
// cannot share one. The accepted crefs are then sent through the kernel to see what remains of
// them when the bodies travel on their own.
TEST_F(ToolkitTest, CrefsNameRegionsAndABodyWithOneOfItsConstructions)
{
    int body = zem::fixtures::Block(100, 60, 40);
    int first = zem::fixtures::Block(1, 1, 1);
    int second = zem::fixtures::Block(2, 2, 2);
    int stranger = zem::fixtures::Block(3, 3, 3);
    ASSERT_EQ(KWM_BODY_add_construction(body, first, nullptr), 0);
    ASSERT_EQ(KWM_BODY_add_construction(body, second, nullptr), 0);
    int region = FirstRegion(body), firstRegion = FirstRegion(first);
    int face = Faces(body)[0];
    struct Row {
        std::vector<int> entities;
        int code;
        int keeper; // the body whose crefs list it
    } rows[] = {
        {{region}, 0, body},
        {{region, firstRegion}, 0, first},
        {{firstRegion, face}, 0, first},
        {{Faces(first)[0], Faces(second)[0]}, KWM_ERROR_other_body, 0},
        {{face, Faces(stranger)[0]}, KWM_ERROR_other_body, 0},
        {{face, Faces(first)[0], Faces(second)[0]}, KWM_ERROR_other_body, 0},
    };
    int identifier = 40;
    for (const Row &row : rows) {
        // Raised before use, so the rows get 41 to 46. Rows two and three, kept by the first
        // construction, are 42 and 43, and the check at the end looks for those numbers; a row put
        // in before them would shift it.
        ++identifier;
        int cref = 0;
        EXPECT_EQ(KWM_ENTITY_make_cref(int(row.entities.size()), row.entities.data(), 1, identifier, nullptr, &cref),
                  row.code)
            << "identifier " << identifier;
        if (row.code != 0) {
            // A refused call hands out no cref, and there is nothing further to ask in this row.
            EXPECT_EQ(cref, 0);
            continue;
        }
        EXPECT_EQ(CrefsById(row.keeper, identifier), std::vector<int>{cref});
        EXPECT_EQ(CrefEntities(cref), row.entities);
        // Each entity named answers the reference, the main body's entities included.
        for (int e : row.entities) {
            int n = 0;
            int *list = nullptr;
            ASSERT_EQ(KWM_ENTITY_ask_crefs(e, nullptr, &n, &list), 0);
            std::vector<int> found = Take(n, list);
            EXPECT_NE(std::find(found.begin(), found.end(), cref), found.end()) << "identifier " << identifier;
        }
    }

    // Sent on their own, a main body and a construction take no tag of the other along:
    // kernel identifiers count per body, so such a tag would come back as a stranger.
    std::vector<int> received = Received(Sent({body, first}));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(Constructions(received[0]).empty());
    // Both start at values other than the expected 0, so the answers must have been written.
    KWM_logical_t is = 1;
    int owner = -1;
    ASSERT_EQ(KWM_BODY_is_construction(received[1], nullptr, &is, &owner), 0);
    EXPECT_EQ(is, 0);
    EXPECT_EQ(owner, 0);
    // Cref 42 named a region of each body, and 43 the construction's region and a face of the main
    // body. In both the main body's entity stays behind, so each comes back with the
    // construction's own region alone.
    for (int id : {42, 43}) {
        std::vector<int> crefs = CrefsById(received[1], id);
        ASSERT_EQ(crefs.size(), 1u);
        EXPECT_EQ(CrefEntities(crefs[0]), std::vector<int>{FirstRegion(received[1])}) << "identifier " << id;
    }
}

// Contraction folds the constructions away for the session but lets them travel inside the body:
// they are gone here and appear again in what is received. The bytes are made while the body is
// contracted, and the rollback after that gives the originals back for comparison.
TEST_F(ToolkitTest, ContractionFoldsConstructionsThatComeBackWhenReceived)
{
    int partition = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    int body = zem::fixtures::Block(100, 60, 40);
    int first = zem::fixtures::Block(1, 1, 1);
    // The sizes of the two constructions differ, so the description of one cannot match the other
    // if they come back in the wrong order.
    int second = zem::fixtures::Block(2, 2, 3);
    ASSERT_EQ(KWM_BODY_add_construction(body, first, nullptr), 0);
    ASSERT_EQ(KWM_BODY_add_construction(body, second, nullptr), 0);
    // One cref ties the main body to the second construction, the other names the construction
    // alone, so both kinds are followed through the folding.
    int stamp[] = {FirstRegion(body), FirstRegion(second)};
    int cross = 0, own = 0;
    ASSERT_EQ(KWM_ENTITY_make_cref(2, stamp, 1, 7, nullptr, &cross), 0);
    ASSERT_EQ(KWM_ENTITY_make_cref(1, &stamp[1], 1, 8, nullptr, &own), 0);
    // Must be read before the contraction, after which the body no longer lives.
    const std::string secondBefore = zem::fixtures::Describe(second, true);
    int mark = 0;
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);

    ASSERT_EQ(KWM_BODY_contract_constr(body, nullptr), 0);
    EXPECT_FALSE(Live(first) || Live(second) || Live(cross));
    EXPECT_TRUE(Constructions(body).empty()) << "folded constructions stay folded in their session";
    // Sent before going back to the mark, as the data has to come from the contracted body.
    const std::string bytes = Sent({body});

    // Rolling the contraction back gives the constructions and their references again.
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_EQ(Constructions(body), (std::vector<int>{first, second}));
    // The tags noted before the contraction are valid again, the cref's as well as those of the
    // regions it names.
    EXPECT_EQ(CrefEntities(cross), (std::vector<int>{stamp[0], stamp[1]}));

    std::vector<int> received = Received(bytes);
    ASSERT_EQ(received.size(), 1u);
    int copy = received[0];
    std::vector<int> back = Constructions(copy);
    ASSERT_EQ(back.size(), 2u);
    // Asking again gives the same tags, so the first question has not left anything that would be
    // unfolded a second time.
    EXPECT_EQ(Constructions(copy), back) << "unfolded once";
    // The order of adding survives the trip: the entry at 1 is the second construction, alike in
    // its whole description.
    EXPECT_EQ(zem::fixtures::Describe(back[1], true), secondBefore);
    for (int c : back) {
        KWM_logical_t is = 0;
        int owner = 0;
        ASSERT_EQ(KWM_BODY_is_construction(c, nullptr, &is, &owner), 0);
        EXPECT_EQ(owner, copy);
    }
    // The reference across the body and its construction names the received pair again.
    std::vector<int> crosses = CrefsById(back[1], 7);
    ASSERT_EQ(crosses.size(), 1u);
    EXPECT_EQ(CrefEntities(crosses[0]), (std::vector<int>{FirstRegion(copy), FirstRegion(back[1])}));
    std::vector<int> owns = CrefsById(back[1], 8);
    ASSERT_EQ(owns.size(), 1u);
    EXPECT_EQ(CrefEntities(owns[0]), std::vector<int>{FirstRegion(back[1])});
    EXPECT_TRUE(CrefsById(back[0], 0).empty());

    // A text part file carries them as well.
    ASSERT_EQ(KWM_BODY_contract_constr(body, nullptr), 0);
    received = ThroughFile(body, "kwm_folded_constructions");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(Constructions(received[0]).size(), 2u);
}

TEST_F(ToolkitTest, CoincidenceGroupsSpanBodiesAndJournalRecordsCalls)
{
    int a = zem::fixtures::Block(10, 10, 10);
    int b = zem::fixtures::Block(10, 10, 10);
    std::vector<int> fa = Faces(a), fb = Faces(b);
    std::string journal = ::testing::TempDir() + "kwm_journal.txt";
    // The journal runs from here to the stop call and covers the three coincidence calls between
    // them, the refused one included. A toolkit call added in between may add a line to the text
    // expected at the end.
    KWM_DEBUG_report_start_o_s start{3, 1, 50841, 51150};
    ASSERT_EQ(KWM_DEBUG_report_start(journal.c_str(), &start), 0);
    int first[] = {fa[0], fb[0]};
    int second[] = {fb[0], fb[1]};
    ASSERT_EQ(KWM_FACE_set_coincident(2, first, nullptr), 0);
    // The pairs {fa[0], fb[0]} and {fb[0], fb[1]} share a face, so they become one group of three
    // across both bodies.
    ASSERT_EQ(KWM_FACE_set_coincident(2, second, nullptr), 0); // joins the group fb[0] is in
    // A body is passed where a face is needed. The refusal is wanted for the journal too, which
    // must record failing calls with their code.
    EXPECT_EQ(KWM_FACE_set_coincident(1, &a, nullptr), KWM_ERROR_wrong_class);
    KWM_DEBUG_report_stop_o_s stop{1};
    ASSERT_EQ(KWM_DEBUG_report_stop(&stop), 0);

    auto group = [](int face) {
        int n = 0;
        int *faces = nullptr;
        EXPECT_EQ(KWM_FACE_ask_coincident(face, nullptr, &n, &faces), 0);
        return Take(n, faces);
    };
    std::vector<int> all{fa[0], fb[0], fb[1]};
    // Group answers are compared in ascending order of tag, and which body's faces have the lower
    // tags is not taken for granted.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(group(fa[0]), all);
    EXPECT_EQ(group(fb[1]), all);
    // Takes out the face that linked the two pairs. The other two stay coincident with each other,
    // although they were never named together in one call.
    ASSERT_EQ(KWM_FACE_remove_coi_relns(1, &fb[0], nullptr), 0);
    std::vector<int> left{fa[0], fb[1]};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(group(fa[0]), left);
    EXPECT_TRUE(group(fb[0]).empty());

    // A group left with dead faces by a deleted body goes when repaired.
    ASSERT_EQ(LX_ENTITY_delete(1, &b), 0);
    // The group outlives the deleted body: its remaining face still gives the body a coincidence
    // relation until it is repaired.
    EXPECT_EQ(RelationTypes(a), std::vector<int>{KWM_relation_coincidence_c});
    // One answer for each entity asked: 1 for the body whose relation was mended, 0 for a face
    // that had none. The 9 is neither, so both must be written.
    KWM_logical_t repaired[2] = {9, 9};
    int asked[] = {a, fa[1]};
    ASSERT_EQ(KWM_ENTITY_repair_relations(2, asked, nullptr, repaired), 0);
    EXPECT_EQ(repaired[0], 1);
    EXPECT_EQ(repaired[1], 0);
    EXPECT_TRUE(RelationTypes(a).empty());

    FILE *in = std::fopen(journal.c_str(), "r");
    ASSERT_NE(in, nullptr);
    char line[256];
    std::vector<std::string> lines;
    // fgets keeps the line's end, which is why the expected texts close with a newline.
    while (std::fgets(line, sizeof line, in))
        lines.push_back(line);
    std::fclose(in);
    // The file is removed before its contents are compared, so it does not stay behind when they
    // differ.
    std::remove(journal.c_str());
    // Four lines: the start call records itself, the two accepted groupings follow with 0 and the
    // refused one with its code. The stop call leaves no line.
    EXPECT_EQ(lines, (std::vector<std::string>{"KWM_DEBUG_report_start -> 0\n", "KWM_FACE_set_coincident -> 0\n",
                                               "KWM_FACE_set_coincident -> 0\n",
                                               "KWM_FACE_set_coincident -> 18061\n"}));
}
