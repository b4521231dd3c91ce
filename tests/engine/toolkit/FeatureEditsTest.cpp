// Feature edits over siblings on two bodies: per-body requests, feature making, topology
// removal and restoration, new unders, sibling flags and the clean-up of emptied siblings.
#include <zem/StaticData.h>

#include "FeatureSupport.h"
#include "toolkit/FeatureRemoveTopolsParameters.h"
#include "toolkit/FeatureRestoreTopolsParameters.h"
#include "toolkit/FeatureSetUndersParameters.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/MakeFeatureParameters.h"

namespace toolkittest {
namespace {

using ZEMUNIT015::KWMUtils;

// The return code of the class query is ignored on purpose of the default: cls starts as the null
// class, so a tag that is dead or cannot be queried counts as not existing.
bool Exists(int feature) {
  KWM_options_s options{1, 0};
  int cls = KWM_CLASS_null;
  KWM_ITEM_ask_class(feature, &options, &cls);
  return cls == KWM_CLASS_feat;
}

// The toolkit hands over two arrays that the caller must free. The values are not needed and go at
// once; the topols are copied first. If the call fails, the count stays 0 and the result is an
// empty list.
std::vector<int32_t> Topols(int feature) {
  int n = 0;
  int* topols = nullptr;
  int* values = nullptr;
  EXPECT_EQ(KWM_FEAT_ask_topols(feature, &n, &topols, &values), 0);
  if (values) LX_MEMORY_free(values);
  std::vector<int32_t> out(topols, topols + n);
  if (topols) LX_MEMORY_free(topols);
  return out;
}

// A face of the body that shares an edge with the given one.
int AdjacentFace(int face) {
  int n = 0;
  int* faces = nullptr;
  EXPECT_EQ(LX_FACE_ask_faces_adjacent(face, nullptr, &n, &faces), 0);
  // The first neighbour is read before the array is freed. A face without neighbours gives 0.
  const int found = n > 0 ? faces[0] : 0;
  if (faces) LX_MEMORY_free(faces);
  return found;
}

class FeatureRequests : public TwoBodies {};

// A plain feature's request is not split: fb[1] lies on the second body, yet it stays in the
// single record keyed by the first body, next to fa[0].
TEST_F(FeatureRequests, APlainFeatureKeepsEveryTopolOnItsOwnBody) {
  const int plain = MakeFeature({fa[0]}, {0}, 0, 7, KWM_feat_plain_c);
  FeatureMultipleBodyParameters params = Params();
  std::map<int32_t, FeatureRemoveTopolsParameters> out;
  const KWM_FEAT_remove_topols_o_s options{3, 9, 1, &fb[2]};
  ASSERT_TRUE(
      KWMUtils::SplitRemoveTopolsRequest(plain, kVersion, params, {fa[0], fb[1]}, &options, out));
  ASSERT_EQ(out.size(), 1u);
  FeatureRemoveTopolsParameters& record = out.at(a);
  EXPECT_EQ(record.m_topols, (std::vector<int32_t>{fa[0], fb[1]}));
  EXPECT_EQ(record.m_target, plain);
  // The record's options carry over the format, the version and the edge list of the caller's
  // structure, so 3, 9 and fb[2] have to come back unchanged.
  KWM_FEAT_remove_topols_o_s* own = record.GetOptions();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->format, 3);
  EXPECT_EQ(own->version, 9);
  ASSERT_EQ(own->n_edges, 1);
  EXPECT_EQ(own->edges[0], fb[2]);
  // Moved records keep their options pointed at their own lists.
  std::map<int32_t, FeatureRemoveTopolsParameters> moved = std::move(out);
  EXPECT_EQ(moved.at(a).GetOptions()->edges, moved.at(a).m_optionTopols.data());
}

// Both features are rigid and share identifier 7, which makes them siblings. A request that names
// only f1 therefore finds f2 as the target for the topols on the second body.
TEST_F(FeatureRequests, RigidRequestsSplitByBody) {
  const int f1 = MakeFeature({fa[0], fa[1]}, {1, 1}, 2, 7, KWM_feat_rigid_c);
  const int f2 = MakeFeature({fb[0], fb[1]}, {2, 2}, 2, 7, KWM_feat_rigid_c);
  FeatureMultipleBodyParameters params = Params();
  std::map<int32_t, FeatureRestoreTopolsParameters> out;
  // Values are divided in step with their topols: fa[2] takes 1 to the first body, while fb[2] and
  // fb[3] take 2 and 2 to the second.
  ASSERT_TRUE(KWMUtils::SplitRestoreTopolsRequest(f1, kVersion, params, {fa[2], fb[2], fb[3]},
                                                  {1, 2, 2}, nullptr, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out.at(a).m_target, f1);
  EXPECT_EQ(out.at(b).m_target, f2);
  EXPECT_EQ(out.at(b).m_values, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(out.at(b).GetOptions(), nullptr);
  std::map<int32_t, FeatureRestoreTopolsParameters> bad;
  // One topol with no value is refused, because the two lists have to match entry by entry.
  EXPECT_FALSE(
      KWMUtils::SplitRestoreTopolsRequest(f1, kVersion, params, {fa[2]}, {}, nullptr, bad));
}

TEST_F(FeatureRequests, NewUndersOnABodyWithoutSiblingGoToTheSecondMap) {
  const int f1 = MakeFeature({fa[0]}, {1}, 1, 7, KWM_feat_rigid_c, {fa[2]}, {1});
  FeatureMultipleBodyParameters params = Params();
  const int labels[] = {4};
  // The fifth and sixth values give the unders to remove and the last three the unders to add with
  // their labels. Here nothing is removed, and fb[2] is added with label 4 although f1 has no
  // sibling on its body.
  KWM_FEAT_set_unders_o_s options{1, 0, 0, nullptr, 0, nullptr, 1, &fb[2], labels};
  std::map<int32_t, FeatureSetUndersParameters> withTarget;
  std::map<int32_t, FeatureSetUndersParameters> withoutSibling;
  ASSERT_TRUE(KWMUtils::SplitSetUndersRequest(f1, kVersion, params, 1, &options, withTarget,
                                              withoutSibling));
  EXPECT_TRUE(withTarget.empty());
  ASSERT_EQ(withoutSibling.size(), 1u);
  EXPECT_EQ(withoutSibling.at(b).m_newUnders, std::vector<int32_t>{fb[2]});
  EXPECT_EQ(withoutSibling.at(b).m_newLabels, std::vector<int32_t>{4});
  // A record in this map has neither options nor a target, since no feature exists there to edit.
  // Its lists of unders and labels are what a new sibling would be made from.
  EXPECT_EQ(withoutSibling.at(b).m_options, nullptr);
  EXPECT_EQ(withoutSibling.at(b).m_target, 0);

  // Applied, the edit makes the sibling there with the feature's identifier and type.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  KWMUtils::FeatSetUnders(kVersion, f1, 1, params, &options, &result);
  // New parameters are built because the old ones may hold the group as it was before the edit,
  // with f1 alone.
  FeatureMultipleBodyParameters fresh = Params();
  std::vector<int32_t> siblings;
  ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(fresh, f1, siblings));
  ASSERT_EQ(siblings.size(), 2u);
  EXPECT_EQ(fresh.m_featureToBody[siblings[1]], b);
  EXPECT_EQ(KWMUtils::FeatAskType(kVersion, siblings[1]), KWM_feat_rigid_c);
}

TEST_F(FeatureRequests, MakingFeaturesBodyByBody) {
  FeatureMultipleBodyParameters params = Params();
  const int unders[] = {fa[2], fb[2]};
  const int labels[] = {1, 1};
  KWM_TOPOL_make_feat_o_s rigid{4, 0, 2, unders, labels, 0, KWM_feat_rigid_c, 0, nullptr, nullptr};
  // Unders only, in multi-body mode: one feature per body of the unders.
  const int first = KWMUtils::TopolMakeFeat(params, {}, {}, 0, 12, &rigid);
  ASSERT_NE(first, 0);
  std::vector<int32_t> siblings;
  FeatureMultipleBodyParameters fresh = Params();
  ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(fresh, first, siblings));
  EXPECT_EQ(siblings.size(), 2u);
  // With topols and a canonical count of 0 unders alone are refused without topols.
  EXPECT_EQ(KWMUtils::TopolMakeFeat(params, {}, {}, 2, 12, &rigid), 0);
  // Outside multi-body mode everything goes to the first body.
  const int plainUnders[] = {fa[3]};
  KWM_TOPOL_make_feat_o_s plain{4, 0,       1,      plainUnders, labels, 0, KWM_feat_plain_c,
                                0, nullptr, nullptr};
  // The under fa[3] does not become a topol: the new feature lists fa[4] alone.
  const int made = KWMUtils::TopolMakeFeat(params, {fa[4]}, {1}, 1, 0, &plain);
  ASSERT_NE(made, 0);
  EXPECT_EQ(Topols(made), std::vector<int32_t>{fa[4]});
  // A variational label that no topol carries fails the split.
  const int variational[] = {5};
  const int partners[] = {0};
  KWM_TOPOL_make_feat_o_s stray{4, 0,           0,       nullptr, nullptr, 0, KWM_feat_plain_c,
                                1, variational, partners};
  // The only topol has value 1 while the variational label is 5. With no match the split fails,
  // and the method returns 0 instead of a feature.
  EXPECT_EQ(KWMUtils::TopolMakeFeat(params, {fa[5]}, {1}, 1, 0, &stray), 0);
  bool multi = true;
  ZEMUNIT015::ZEMBody body;
  // With no topols and no options there is no entity to take a body from, so the method returns
  // false.
  EXPECT_FALSE(KWMUtils::MakeFeatureBodies(params, {}, nullptr, multi, body));
}

// Tests that pass attdef to Params work with stored sibling flags. With 0 in its place no flag is
// found, which the clean-up test below uses for its second round.
class FeatureEdits : public TwoBodies {
 protected:
  void SetUp() override {
    TwoBodies::SetUp();
    attdef = FeaturePropertiesAttDef();
  }
  int attdef = 0;
};

TEST_F(FeatureEdits, RemovingTopologyFromEverySibling) {
  const int f1 = MakeFeature({fa[0], fa[1]}, {1, 1}, 2, 7, KWM_feat_rigid_c);
  const int f2 = MakeFeature({fb[0], fb[1]}, {2, 2}, 2, 7, KWM_feat_rigid_c);
  FeatureMultipleBodyParameters params = Params(attdef);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // One call through f1 edits both siblings, each losing the topol that lies on its own body. Both
  // keep one topol, so neither is left empty.
  EXPECT_TRUE(KWMUtils::FeatRemoveTopols(kVersion, f1, {fa[1], fb[1]}, nullptr, params, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Topols(f1), std::vector<int32_t>{fa[0]});
  EXPECT_EQ(Topols(f2), std::vector<int32_t>{fb[0]});
  // The group now carries its sibling flags.
  FeatureMultipleBodyParameters fresh = Params(attdef);
  EXPECT_TRUE(KWMUtils::FeatSiblingFlag(fresh, f1));
  EXPECT_TRUE(KWMUtils::FeatHasSiblings(fresh, f2));
  // A topol the feature does not hold: the edit's own code.
  EXPECT_FALSE(KWMUtils::FeatRemoveTopols(kVersion, f1, {fa[3]}, nullptr, params, &result));
  // This code is the edit's plain number, passed on through the result type without being mapped
  // to a named value. The refusal below is mapped to ObjectNotFound instead.
  EXPECT_EQ(result, 49);
  // The last canonical topol stays.
  EXPECT_FALSE(KWMUtils::FeatRemoveTopols(kVersion, f1, {fa[0]}, nullptr, params, &result));
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
}

TEST_F(FeatureEdits, GroupEditsStopAtTheFirstFailingSibling) {
  const int f1 = MakeFeature({fa[0]}, {1}, 1, 7, KWM_feat_rigid_c);
  const int f2 = MakeFeature({fb[0]}, {1}, 1, 7, KWM_feat_rigid_c);
  const int f3 = MakeFeature({fb[1]}, {1}, 1, 7, KWM_feat_rigid_c);
  // The same parameters serve the whole test. The lookup has to come before the deletion of f2,
  // because it fills the cached group on which the later failures depend.
  FeatureMultipleBodyParameters params = Params(attdef);
  std::vector<int32_t> siblings;
  ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(params, f1, siblings));
  ASSERT_EQ(siblings, (std::vector<int32_t>{f1, f2, f3}));
  // The cached group still names the second sibling after it went.
  ASSERT_EQ(KWM_FEAT_delete(f2), 0);
  // The edits run in group order and are not rolled back: f1 already has identifier 8 when the
  // deleted f2 fails, and f3 behind it keeps 7.
  EXPECT_FALSE(KWMUtils::FeatSetIdentifier(kVersion, f1, 8, params));
  EXPECT_EQ(KWMUtils::FeatAskIdentifier(f1), 8);
  EXPECT_EQ(KWMUtils::FeatAskIdentifier(f3), 7);
  EXPECT_FALSE(KWMUtils::FeatSetDormant(f1, true, params));
  EXPECT_FALSE(KWMUtils::FeatIsDormant(f3));
  // The deletion also stops at f2, so f3 survives. Deleting single features does not go through
  // the group, which is why f3 can still be deleted by itself below.
  EXPECT_FALSE(KWMUtils::FeatDeleteWithSiblings(f1, params));
  EXPECT_TRUE(Exists(f3));
  EXPECT_FALSE(KWMUtils::FeatDelete(f2));
  EXPECT_TRUE(KWMUtils::FeatDelete(f3));
}

// The two rounds differ only in whether an attribute definition for the flags is given. The flag
// decides whether the remainder of a former group is deleted or kept.
TEST_F(FeatureEdits, EmptiedFlaggedSiblingsAreCleanedUp) {
  for (bool flagged : {true, false}) {
    const int f1 = MakeFeature({fa[0]}, {1}, 1, 7, KWM_feat_rigid_c);
    const int f2 = MakeFeature({fb[0], fb[1]}, {0, 0}, 0, 7, KWM_feat_rigid_c);
    FeatureMultipleBodyParameters params = Params(flagged ? attdef : 0);
    KWMUtils::RefreshSiblingFlags(params, f1);
    // The sibling is left alone, without canonical topology, its flag kept.
    ASSERT_EQ(KWM_FEAT_set_identifier(f1, 70, nullptr), 0);
    FeatureMultipleBodyParameters fresh = Params(flagged ? attdef : 0);
    EXPECT_EQ(KWMUtils::FeatSiblingFlag(fresh, f2), flagged);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    // After fb[1] goes, f2 still holds fb[0], so it is not empty. The flagged f2 is deleted all
    // the same, because it has no canonical topology and no sibling; the unflagged one stays. The
    // call succeeds in both rounds.
    EXPECT_TRUE(KWMUtils::FeatRemoveTopols(kVersion, f2, {fb[1]}, nullptr, fresh, &result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(Exists(f2), !flagged) << flagged;
    EXPECT_TRUE(Exists(f1));
    // Both features are removed before the next round, which makes its own on the same faces. In
    // the flagged round f2 is already gone.
    KWM_FEAT_delete(f1);
    if (!flagged) KWM_FEAT_delete(f2);
  }
}

TEST_F(FeatureEdits, RestoringTopology) {
  const int f1 = MakeFeature({fa[0]}, {1}, 2, 7, KWM_feat_rigid_c);
  FeatureMultipleBodyParameters params = Params(attdef);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // More distinct values than canonical topols: refused, nothing made.
  KWMUtils::FeatRestoreTopols(kVersion, f1, {fb[0], fb[1]}, {2, 3}, nullptr, params, &result);
  // The feature already holds value 1, so adding 2 and 3 would give three distinct values against
  // a canonical count of 2.
  EXPECT_EQ(result, 53);
  std::vector<int32_t> siblings;
  FeatureMultipleBodyParameters check = Params(attdef);
  KWMUtils::FindRPFSiblingFeatures(check, f1, siblings);
  EXPECT_EQ(siblings.size(), 1u);

  // On a body without a canonical sibling a new sibling is made there.
  KWMUtils::FeatRestoreTopols(kVersion, f1, {fb[0]}, {2}, nullptr, params, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  FeatureMultipleBodyParameters fresh = Params(attdef);
  // The list still holds f1 from the earlier lookup. A size of 2 shows that a group lookup
  // replaces the content instead of appending to it.
  ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(fresh, f1, siblings));
  ASSERT_EQ(siblings.size(), 2u);
  const int made = siblings[1];
  EXPECT_EQ(KWMUtils::FeatAskIdentifier(made), 7);
  EXPECT_EQ(KWMUtils::FeatAskType(kVersion, made), KWM_feat_rigid_c);
  EXPECT_EQ(Topols(made), std::vector<int32_t>{fb[0]});
  EXPECT_TRUE(KWMUtils::FeatSiblingFlag(fresh, made));
  // Value 1 on the first body and value 2 on the second together fill the canonical count of 2, so
  // the group is complete although neither sibling is so by itself.
  EXPECT_TRUE(KWMUtils::FeatIsComplete(f1, fresh));

  // On the feature's own body the sibling there takes the topol; the toolkit's codes map.
  const int next = AdjacentFace(fa[0]);
  // The group has gained a sibling since params was built, so the next edits get new parameters.
  FeatureMultipleBodyParameters again = Params(attdef);
  KWMUtils::FeatRestoreTopols(kVersion, f1, {next}, {1}, nullptr, again, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(Topols(f1), (std::vector<int32_t>{fa[0], next}));
  KWMUtils::FeatRestoreTopols(kVersion, f1, {next}, {1}, nullptr, again, &result);
  // This is the same number that removing a topol the feature does not hold gives, so 49 alone
  // does not tell which of the two happened.
  EXPECT_EQ(result, 49) << "already held";
}

TEST_F(FeatureEdits, SettingUndersDeletesASiblingLeftWithoutItsLastUnder) {
  const int f1 = MakeFeature({fa[0]}, {1}, 1, 7, KWM_feat_rigid_c, {fa[2]}, {1}, 1);
  const int f2 = MakeFeature({}, {}, 0, 7, KWM_feat_rigid_c, {fb[2]}, {1});
  FeatureMultipleBodyParameters params = Params(attdef);
  KWMUtils::RefreshSiblingFlags(params, f1);
  FeatureMultipleBodyParameters fresh = Params(attdef);
  // The under to remove, fb[2], belongs to f2 although the edit is called on f1. The request is
  // passed to the sibling that holds it, and f2, which has no topols, is left with nothing and
  // deleted.
  KWM_FEAT_set_unders_o_s options{1, 0, 0, nullptr, 1, &fb[2], 0, nullptr, nullptr};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::FeatSetUnders(kVersion, f1, 0, fresh, &options, &result);
  EXPECT_FALSE(Exists(f2));
  EXPECT_TRUE(Exists(f1));
  // The feature is alone now: its flag is cleared.
  FeatureMultipleBodyParameters after = Params(attdef);
  EXPECT_FALSE(KWMUtils::FeatSiblingFlag(after, f1));

  // New unders on the feature's own body go through the toolkit.
  const int labels[] = {2};
  KWM_FEAT_set_unders_o_s add{1, 0, 0, nullptr, 0, nullptr, 1, &fa[3], labels};
  KWMUtils::FeatSetUnders(kVersion, f1, 1, after, &add, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  std::vector<int32_t> unders;
  KWMUtils::FeatAskUnders(f1, after, unders, nullptr);
  EXPECT_EQ(unders, (std::vector<int32_t>{fa[2], fa[3]}));
  KWM_FEAT_set_unders_o_s foreign{1, 0, 0, nullptr, 0, nullptr, 1, &fa[1], labels};
  // With fa[1] added the feature would have three unders, fewer than the canonical count of 9
  // asked for. The code is the one also given for too many distinct topol values.
  KWMUtils::FeatSetUnders(kVersion, f1, 9, after, &foreign, &result);
  EXPECT_EQ(result, 53) << "more canonical unders than unders";
}

// The two pairs are built alike, with identifiers 7 and 9. The corner attribute put on g2 later is
// the only thing that should make its fate differ from that of f2.
TEST_F(FeatureEdits, DeletingOrphanUnderOnlyFeatures) {
  const int f1 = MakeFeature({fa[0]}, {1}, 1, 7, KWM_feat_rigid_c, {fa[2]}, {1}, 1);
  const int f2 = MakeFeature({}, {}, 0, 7, KWM_feat_rigid_c, {fb[2]}, {1});
  const int g1 = MakeFeature({fa[1]}, {1}, 1, 9, KWM_feat_rigid_c);
  const int g2 = MakeFeature({}, {}, 0, 9, KWM_feat_rigid_c, {fb[3]}, {1});
  FeatureMultipleBodyParameters params = Params(attdef);
  KWMUtils::RefreshSiblingFlags(params, f1);
  KWMUtils::RefreshSiblingFlags(params, g1);
  // Both under-only siblings are left alone with their flags.
  ASSERT_EQ(KWM_FEAT_delete(f1), 0);
  ASSERT_EQ(KWM_FEAT_delete(g1), 0);
  // A corner feature is never deleted here.
  const int owners[] = {KWM_CLASS_feat};
  const int types[] = {5901};
  const char* names[] = {"n"};
  KWM_ATTDEF_sf_s sf{"TEST/CORNER_FILTER", 5801, 1, owners, 1, types, names, 0};
  int corner = 0;
  ASSERT_EQ(KWM_ATTDEF_create(&sf, &corner), 0);
  int attrib = 0;
  ASSERT_EQ(KWM_ATTRIB_create_empty(g2, corner, nullptr, &attrib), 0);
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(corner);

  // One body that cannot be searched: nothing is deleted.
  FeatureMultipleBodyParameters broken(
      std::vector<ZEMUNIT015::ZEMBody>{ZEMUNIT015::ZEMBody(b), ZEMUNIT015::ZEMBody(fa[0])},
      kVersion, attdef, true, true);
  EXPECT_FALSE(KWMUtils::DeleteFeatures(broken));
  EXPECT_TRUE(Exists(f2));

  FeatureMultipleBodyParameters fresh = Params(attdef);
  EXPECT_TRUE(KWMUtils::DeleteFeatures(fresh));
  // The filter is global state, so it is reset before the checks to keep it from reaching other
  // tests.
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(0);
  EXPECT_FALSE(Exists(f2));
  EXPECT_TRUE(Exists(g2));
}

}  // namespace
}  // namespace toolkittest
