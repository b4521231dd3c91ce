// Siblings of rigid features across two bodies and the queries over them.
#include <zem/StaticData.h>

#include <algorithm>

#include "FeatureSupport.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using ZEMUNIT015::KWMUtils;

// The list is taken by value, so callers can pass a result or a braced list and the original keeps
// its order.
std::vector<int32_t> Sorted(std::vector<int32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class FeatureSiblings : public TwoBodies {};

TEST_F(FeatureSiblings, RigidFeaturesWithOneIdentifierAreSiblings) {
  // Both ways of searching, with and without grouping, have to give the same siblings in the same
  // order.
  for (bool grouping : {false, true}) {
    const int f1 = MakeFeature({fa[0]}, {1}, 2, 7, KWM_feat_rigid_c);
    const int f2 = MakeFeature({fb[0]}, {2}, 2, 7, KWM_feat_rigid_c);
    const int other = MakeFeature({fb[1]}, {1}, 1, 8, KWM_feat_rigid_c);
    FeatureMultipleBodyParameters params = Params(0, true, grouping);
    std::vector<int32_t> siblings;
    ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(params, f1, siblings));
    EXPECT_EQ(siblings, (std::vector<int32_t>{f1, f2})) << grouping;
    // The lookup also records the body of each sibling in the parameters, so no separate query is
    // needed to find where f2 lies.
    EXPECT_EQ(params.m_featureToBody[f2], b);
    std::set<int32_t> bodies;
    KWMUtils::FeatSiblingBodies(params, bodies, f2);
    EXPECT_EQ(bodies, (std::set<int32_t>{a, b}));

    // A second lookup of the group makes no toolkit call.
    {
      // The log is stopped before the checks so that it covers the lookup alone. Asking for f2
      // after a lookup for f1 shows that the group is cached for each of its members, not just for
      // the feature first asked about.
      ToolkitCallLog log;
      std::vector<int32_t> again;
      ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(params, f2, again));
      log.Stop();
      EXPECT_EQ(again, siblings);
      EXPECT_TRUE(log.Calls().empty()) << grouping;
    }
    std::vector<int32_t> single;
    ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(params, other, single));
    EXPECT_EQ(single, std::vector<int32_t>{other});
    EXPECT_GE(KWMUtils::GetFindRPFSiblingFeaturesTime(), 0.0);
    // All three features go before the second round. Otherwise its lookup would find the old
    // features with identifier 7 as further siblings.
    KWM_FEAT_delete(f1);
    KWM_FEAT_delete(f2);
    KWM_FEAT_delete(other);
  }
}

TEST_F(FeatureSiblings, PlainComplexAndUnidentifiedFeatures) {
  const int plain = MakeFeature({fa[0]}, {0}, 0, 7, KWM_feat_plain_c);
  const int complex = MakeFeature({fa[1]}, {0}, 0, 7, KWM_feat_complex_c);
  const int anonymous = MakeFeature({fa[2]}, {1}, 1, 0, KWM_feat_rigid_c);
  FeatureMultipleBodyParameters params = Params();
  std::vector<int32_t> out;
  // Both features have identifier 7 on the same body, but a shared identifier makes siblings of
  // rigid features only. Each is returned alone, and the list is not cleared in between.
  EXPECT_TRUE(KWMUtils::FindRPFSiblingFeatures(params, plain, out));
  EXPECT_TRUE(KWMUtils::FindRPFSiblingFeatures(params, complex, out));
  EXPECT_EQ(out, (std::vector<int32_t>{plain, complex})) << "the single case appends";
  // A rigid feature with identifier 0 cannot be matched to others, so the lookup fails instead of
  // returning the feature alone.
  EXPECT_FALSE(KWMUtils::FindRPFSiblingFeatures(params, anonymous, out));
  EXPECT_EQ(out.size(), 2u) << "left untouched";
  // Without multi-body support a rigid feature stands alone.
  const int f2 = MakeFeature({fb[0]}, {1}, 1, 0, KWM_feat_rigid_c);
  FeatureMultipleBodyParameters one = Params(0, false);
  std::vector<int32_t> alone;
  // This feature also has identifier 0, but with multi-body support off no identifier is needed
  // and the lookup succeeds.
  EXPECT_TRUE(KWMUtils::FindRPFSiblingFeatures(one, f2, alone));
  EXPECT_EQ(alone, std::vector<int32_t>{f2});
}

TEST_F(FeatureSiblings, LaterGroupedPassesAddNoDuplicates) {
  const int f1 = MakeFeature({fa[0]}, {1}, 2, 7, KWM_feat_rigid_c);
  const int f2 = MakeFeature({fb[0]}, {2}, 2, 7, KWM_feat_rigid_c);
  FeatureMultipleBodyParameters params = Params();
  std::vector<int32_t> siblings;
  ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(params, f1, siblings));
  // A rigid feature made later misses the cache and runs the grouped pass again.
  const int later = MakeFeature({fa[3]}, {1}, 1, 9, KWM_feat_rigid_c);
  std::vector<int32_t> laterSiblings;
  ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(params, later, laterSiblings));
  EXPECT_EQ(laterSiblings, std::vector<int32_t>{later});
  // The list already holds f1 and f2, and the grouped pass has meanwhile run twice. Two entries,
  // not four, show that neither the list nor the cached group has grown.
  ASSERT_TRUE(KWMUtils::FindRPFSiblingFeatures(params, f1, siblings));
  EXPECT_EQ(siblings, (std::vector<int32_t>{f1, f2}));
  EXPECT_TRUE(KWMUtils::FeatDeleteWithSiblings(f1, params));
  KWM_options_s options{1, 0};
  int cls = 0;
  // The call above named f1 only, so the null class for f2 shows that the deletion went through
  // the whole group.
  KWM_ITEM_ask_class(f2, &options, &cls);
  EXPECT_EQ(cls, KWM_CLASS_null);
}

TEST_F(FeatureSiblings, QueriesOverTheGroup) {
  // The group's data is uneven on purpose: f1 has values 1 and 0 and the canonical count 2, while
  // f2 has value 2 and the count 0. This lets the checks tell which sibling each answer comes
  // from.
  const int f1 = MakeFeature({fa[0], fa[1]}, {1, 0}, 2, 7, KWM_feat_rigid_c, {fa[2]}, {1});
  const int f2 = MakeFeature({fb[0]}, {2}, 0, 7, KWM_feat_rigid_c, {fb[2]}, {1});
  FeatureMultipleBodyParameters params = Params();
  std::vector<int32_t> topols;
  std::vector<int32_t> values;
  ASSERT_TRUE(KWMUtils::FeatAskTopols(f1, params, topols, values));
  // Topols are joined sibling by sibling, f1 before f2, and the values follow the same order, so
  // equal positions belong together.
  EXPECT_EQ(topols, (std::vector<int32_t>{fa[0], fa[1], fb[0]}));
  EXPECT_EQ(values, (std::vector<int32_t>{1, 0, 2}));
  std::vector<int32_t> roles;
  // The total covers the group even though f2 alone holds one topol. Outputs that are not wanted
  // may be null.
  EXPECT_EQ(KWMUtils::FeatAskAllTopols(kVersion, f2, params, nullptr, nullptr, &roles), 3);
  EXPECT_EQ(roles, (std::vector<int32_t>(3, KWM_role_fixed_c)));
  std::vector<int32_t> fixed;
  EXPECT_TRUE(KWMUtils::FeatAskTopolsOfRole50680(kVersion, f1, params, fixed));
  EXPECT_EQ(fixed.size(), 3u);
  EXPECT_TRUE(KWMUtils::FeatAskTopolsOfRole50681(kVersion, f1, params, fixed));
  // The list held three topols from the previous call, so being empty shows that it is cleared.
  // Finding no topol of the role still counts as success.
  EXPECT_TRUE(fixed.empty());
  EXPECT_TRUE(KWMUtils::FeatTopolsAreAllFaces(f1, params));
  std::vector<int32_t> unders;
  std::vector<int32_t> groups;
  ASSERT_TRUE(KWMUtils::FeatAskUnders(f2, params, unders, &groups));
  // The question was put to f2, yet the under of f1 comes first: group order counts, not the
  // feature asked about.
  EXPECT_EQ(unders, (std::vector<int32_t>{fa[2], fb[2]}));
  EXPECT_EQ(groups, (std::vector<int32_t>{1, 1}));

  // Canonical counts: the first sibling with a count gives it.
  int32_t count = -1;
  int32_t second = -1;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(KWMUtils::FeatAskCanonical(kVersion, f2, params, count, second, &result),
            ZEM::ResultTypeSuccess);
  // f2 has a count of 0 itself, so the search goes on to f1 and takes its 2.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(KWMUtils::FeatAskNCanonical(kVersion, 999999, count, second, &result),
            ZEM::ResultTypeFailure);
  // An unknown feature fails, and the count is set to 0 rather than left at the 2 of the previous
  // call.
  EXPECT_EQ(count, 0);
  // Values 1 and 2 over two siblings make the group complete with a canonical count of 2.
  EXPECT_TRUE(KWMUtils::FeatIsComplete(f1, params));
  EXPECT_FALSE(KWMUtils::FeatIsDormant(f1));
  EXPECT_TRUE(KWMUtils::FeatSetDormant(f1, true, params));
  EXPECT_TRUE(KWMUtils::FeatIsDormant(f2));
  std::vector<int32_t> broken;
  int32_t code = -1;
  EXPECT_TRUE(KWMUtils::FeatIsPristine(f1, params, &broken, &code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(broken.empty());

  // Representatives: the smallest tag of the group; the sibling in a body.
  EXPECT_EQ(KWMUtils::FeatAskRepresentative(params, f2), std::min(f1, f2));
  int32_t sibling = 0;
  EXPECT_TRUE(KWMUtils::FeatAskSiblingInBody(params, b, f1, sibling, false));
  EXPECT_EQ(sibling, f2);
  // The last argument decides here whether f1, the first of the group, may be the answer. With
  // true the first body gives f1; with false the same question fails.
  EXPECT_TRUE(KWMUtils::FeatAskSiblingInBody(params, a, f2, sibling, true));
  EXPECT_EQ(sibling, f1);
  // The value is reset because it still held f1. The check for 0 then shows that a failed lookup
  // writes nothing.
  sibling = 0;
  EXPECT_FALSE(KWMUtils::FeatAskSiblingInBody(params, a, f2, sibling, false));
  EXPECT_EQ(sibling, 0);

  EXPECT_TRUE(KWMUtils::FeatSetIdentifier(kVersion, f1, 11, params));
  EXPECT_EQ(KWMUtils::FeatAskIdentifier(f2), 11);
  // For an unknown feature these two queries return defaults, identifier 0 and the plain type, so
  // their answers do not prove that the feature exists.
  EXPECT_EQ(KWMUtils::FeatAskIdentifier(999999), 0);
  EXPECT_EQ(KWMUtils::FeatAskType(kVersion, 999999), KWM_feat_plain_c);
}

TEST_F(FeatureSiblings, CoincidentUndersOfAGroup) {
  // The two unders share label 3, so they belong together by label. The search still has to
  // compare geometry, and distinct faces of one block give no match.
  const int f = MakeFeature({fa[0]}, {0}, 0, 0, KWM_feat_plain_c, {fa[1], fa[2]}, {3, 3});
  FeatureMultipleBodyParameters params = Params();
  std::vector<int32_t> out{99};
  EXPECT_TRUE(KWMUtils::FeatFindCoincidentUnders(f, fa[1], params, out));
  EXPECT_TRUE(out.empty()) << "distinct block faces do not coincide";
  // fa[4] is not an under of the feature, and that alone makes the call fail. An under with no
  // coincident partner gives true and an empty list.
  EXPECT_FALSE(KWMUtils::FeatFindCoincidentUnders(f, fa[4], params, out));
  const int g = MakeFeature({fa[4]}, {0}, 0, 0, KWM_feat_plain_c, {fa[5]}, {1});
  EXPECT_TRUE(KWMUtils::FeatFindCoincidentUnders(g, fa[5], params, out));
}

class FeatureTopology : public TwoBodies {};

TEST_F(FeatureTopology, OwningFeaturesFilteredAndCanonical) {
  const int f1 = MakeFeature({fa[0], fa[1]}, {1, 1}, 1, 7, KWM_feat_rigid_c);
  const int f2 = MakeFeature({fb[0]}, {1}, 1, 7, KWM_feat_rigid_c);
  const int complex = MakeFeature({fa[0]}, {0}, 0, 0, KWM_feat_complex_c);
  FeatureMultipleBodyParameters params = Params();
  std::vector<int32_t> out;
  ASSERT_TRUE(KWMUtils::TopolAskFeats(kVersion, fb[0], params, out));
  // The face belongs to f2, but the answer is the smallest tag of its group, which may be the
  // sibling on the other body. Callers must not assume that a returned feature holds the face
  // itself.
  EXPECT_EQ(out, std::vector<int32_t>{std::min(f1, f2)}) << "made canonical";
  ASSERT_TRUE(KWMUtils::TopolAskFeats(kVersion, fa[0], params, out));
  // Both sides are sorted because the order of the owning features is not part of what is checked.
  EXPECT_EQ(Sorted(out), Sorted({std::min(f1, f2), complex}));
  LX_POINT_sf_t point{zem::fixtures::Vec(0, 0, 0)};
  LX_TAG_t geometry = 0;
  ASSERT_EQ(LX_POINT_create(&point, &geometry), 0);
  // A point is geometry, not topology, so the question fails. The vertex below is topology without
  // a feature, which gives true and an empty list.
  EXPECT_FALSE(KWMUtils::TopolAskFeats(kVersion, geometry, params, out));
  const int vertex = zem::fixtures::Vertices(a)[0];
  EXPECT_TRUE(KWMUtils::TopolAskFeats(kVersion, vertex, params, out));
  EXPECT_TRUE(out.empty());

  std::vector<int32_t> canonical{f1, f2};
  EXPECT_TRUE(KWMUtils::CanonicaliseFeatures(params, canonical));
  // f1 and f2 have the same representative, so the duplicates that canonicalising creates are
  // merged into one entry.
  EXPECT_EQ(canonical.size(), 1u);

  EXPECT_TRUE(KWMUtils::TopolHasFeatOfType(kVersion, fa[0], KWM_feat_complex_c, params));
  EXPECT_TRUE(KWMUtils::TopolHasComplexFeatureOnOwnBody(kVersion, fa[0]));
  int32_t unique = 0;
  EXPECT_TRUE(KWMUtils::FaceUniqueComplexFeature(params, fa[0], unique));
  EXPECT_EQ(unique, complex);
  // The named feature is left out of the search: fa[0] also belongs to the rigid group, whereas
  // fa[1] has only that group. The rigid group has to be named by its smallest tag, as that is
  // what the owners are reduced to.
  EXPECT_TRUE(KWMUtils::TopolHasOtherFeature(fa[0], complex, params));
  EXPECT_FALSE(KWMUtils::TopolHasOtherFeature(fa[1], std::min(f1, f2), params));
  EXPECT_TRUE(KWMUtils::TopolsShareRigidFeat(kVersion, {fa[0], fa[1]}, params));
  EXPECT_FALSE(KWMUtils::TopolsShareRigidFeat(kVersion, {fa[0], fa[2]}, params));

  // With the corner filter set, a complex feature carrying the corner attribute disappears.
  const int owners[] = {KWM_CLASS_feat};
  const int types[] = {5901};
  const char* names[] = {"n"};
  KWM_ATTDEF_sf_s sf{"TEST/CORNER", 5801, 1, owners, 1, types, names, 0};
  int corner = 0;
  ASSERT_EQ(KWM_ATTDEF_create(&sf, &corner), 0);
  int attrib = 0;
  KWM_options_s options{1, 0};
  ASSERT_EQ(KWM_ATTRIB_create_empty(complex, corner, &options, &attrib), 0);
  // The filter takes effect at once for parameters built earlier, so the same question about fa[0]
  // now loses the complex feature and keeps the rigid one.
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(corner);
  ASSERT_TRUE(KWMUtils::TopolAskFeats(kVersion, fa[0], params, out));
  EXPECT_EQ(out, std::vector<int32_t>{std::min(f1, f2)});
  EXPECT_FALSE(KWMUtils::TopolHasFeatOfType(kVersion, fa[0], KWM_feat_complex_c, params));
  EXPECT_TRUE(KWMUtils::TopolHasFeatOfType(kVersion, fa[0], KWM_feat_rigid_c, params));
  // The filter is global and has to be cleared for the tests that follow.
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(0);
}

TEST_F(FeatureTopology, VariationalRoles) {
  const int owners = 0;
  (void)owners;
  // A variational label makes topols of that value variational.
  KWM_TOPOL_make_feat_o_s options{4, 0,       0,      nullptr, nullptr, 0, KWM_feat_complex_c,
                                  1, nullptr, nullptr};
  const int labelsVariational[] = {2};
  const int partners[] = {0};
  // The label 2 matches the value of fa[1], so that face becomes variational, while fa[0] with
  // value 1 stays fixed.
  options.variational_labels = labelsVariational;
  options.partner_types = partners;
  const int topols[] = {fa[0], fa[1]};
  const int labels[] = {1, 2};
  int feature = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(2, topols, labels, 2, 0, &options, &feature), 0);
  FeatureMultipleBodyParameters params = Params();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(KWMUtils::TopolAskVariational(kVersion, fa[1], feature, params, &result),
            KWM_role_variational_c);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // The role returned here is the fixed one even though nothing was found. Only the result code
  // tells this default from a real answer, so callers have to check it.
  EXPECT_EQ(KWMUtils::TopolAskVariational(kVersion, fb[0], feature, params, &result),
            KWM_role_fixed_c);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "no sibling on that body";
  EXPECT_TRUE(KWMUtils::TopolIsRemainVariational(kVersion, fa[1], params));
  EXPECT_FALSE(KWMUtils::TopolIsRemainVariational(kVersion, fa[0], params));
  std::vector<int32_t> fixed;
  EXPECT_TRUE(KWMUtils::TopolAskNonVariationalFeats(kVersion, fa[0], params, fixed));
  EXPECT_EQ(fixed, std::vector<int32_t>{feature});
  // Of the three faces asked about, fa[0] is fixed in the complex feature, fa[1] is variational in
  // it and fa[3] has no feature, so only the first gives true.
  EXPECT_TRUE(KWMUtils::TopolHasNonVariationalComplexFeature(kVersion, fa[0]));
  EXPECT_FALSE(KWMUtils::TopolHasNonVariationalComplexFeature(kVersion, fa[1]));
  EXPECT_FALSE(KWMUtils::TopolHasNonVariationalComplexFeature(kVersion, fa[3]));
  // An edge reaches the faces it bounds.
  const std::vector<int> edges = zem::fixtures::FaceEdges(fa[0]);
  // The edge itself is in no feature, so the direct question gives false. The associated one goes
  // on to the faces at the edge and finds fa[0].
  EXPECT_FALSE(KWMUtils::TopolHasNonVariationalComplexFeature(kVersion, edges[0]));
  EXPECT_TRUE(KWMUtils::TopolHasAssociatedNonVariationalComplexFeature(kVersion, edges[0]));
  EXPECT_FALSE(KWMUtils::TopolHasAssociatedNonVariationalComplexFeature(kVersion, fb[0]));
}

class FeatureClosures : public TwoBodies {};

TEST_F(FeatureClosures, SharedTopologyAndUnders) {
  // The topols form a ring: fa[1] leads from f1 to f2, fa[2] from f2 to f3, and fa[0] from f3 back
  // to f1. The expansion has to notice features it has already seen, or it would not end.
  const int f1 = MakeFeature({fa[0], fa[1]}, {1, 1}, 1, 1, KWM_feat_rigid_c, {fa[4]}, {1});
  const int f2 = MakeFeature({fa[1], fa[2]}, {1, 1}, 1, 2, KWM_feat_rigid_c);
  // A cycle: f3 shares with f2 and f1.
  const int f3 = MakeFeature({fa[2], fa[0]}, {1, 1}, 1, 3, KWM_feat_rigid_c, {fa[4]}, {2});
  const int alone = MakeFeature({fa[3]}, {1}, 1, 4, KWM_feat_rigid_c);
  // The feature that owns the shared under, standing on a face of its own.
  const int holder = MakeFeature({fa[4]}, {1}, 1, 5, KWM_feat_rigid_c, {fa[5]}, {1});
  FeatureMultipleBodyParameters params = Params();
  std::vector<int32_t> out;
  ASSERT_TRUE(KWMUtils::FeatAskDependentFeats(kVersion, f1, params, out));
  // Sharing topols connects features here, sharing unders does not lead to their owner: holder
  // stands on fa[4], the under of f1, and is still absent.
  EXPECT_EQ(out, Sorted({f1, f2, f3}));
  ASSERT_TRUE(KWMUtils::FeatAskDependentFeats(kVersion, alone, params, out));
  EXPECT_EQ(out, std::vector<int32_t>{alone});
  // The walk goes from f1 over its under fa[4] to holder, then over fa[5], which no feature owns
  // yet. It ends there, and the start feature is not part of the result.
  ASSERT_TRUE(KWMUtils::FeatAskDependentFeatsGeneric(kVersion, f1, params, out));
  EXPECT_EQ(out, std::vector<int32_t>{holder}) << "the features owning the unders, and on";
  std::vector<int32_t> related{42};
  const int plain = MakeFeature({fa[5]}, {0}, 0, 0, KWM_feat_plain_c);
  // A plain feature is refused, and the list keeps its 42, so a caller must not read it as a
  // result after false.
  EXPECT_FALSE(KWMUtils::FeatAskRelatedFeats(kVersion, plain, params, related));
  EXPECT_EQ(related, std::vector<int32_t>{42});
  LX_POINT_sf_t point{zem::fixtures::Vec(0, 0, 0)};
  LX_TAG_t geometry = 0;
  ASSERT_EQ(LX_POINT_create(&point, &geometry), 0);
  EXPECT_FALSE(KWMUtils::EntityAskDependentFeats(kVersion, geometry, params, out));
  ASSERT_TRUE(KWMUtils::EntityAskDependentFeats(kVersion, fa[4], params, out));
  // The face is reached in two ways: as an under of f1 and f3, and as a topol of holder.
  EXPECT_EQ(Sorted(out), Sorted({f1, f3, holder}));
  EXPECT_TRUE(KWMUtils::DependentFeatCount(fa[4], params));
  EXPECT_FALSE(KWMUtils::DependentFeatCount(fb[0], params));
  std::vector<int32_t> rigid;
  EXPECT_TRUE(KWMUtils::FeatsOfTypeCollect(kVersion, fa[0], KWM_feat_rigid_c, params, rigid));
  // fa[0] is a topol of f1 and f3 only. f2 comes in through the topols it shares with them.
  EXPECT_EQ(rigid, Sorted({f1, f2, f3}));
  EXPECT_FALSE(KWMUtils::FeatsOfTypeCollect(kVersion, fa[0], KWM_feat_complex_c, params, rigid));
  int32_t face = 0;
  EXPECT_TRUE(KWMUtils::FeatUndersOfPlanarFaces(kVersion, f1, params, face));
  EXPECT_EQ(face, fa[5]) << "the first under of the last matching connected feature";
  EXPECT_FALSE(KWMUtils::FeatUndersOfPlanarFaces(kVersion, plain, params, face));
  EXPECT_TRUE(KWMUtils::FeatsOfTypeUnders(kVersion, f3, 0, params, face));
  // From f3 the path is its under fa[4], then holder standing on it, then the first under of
  // holder, fa[5].
  EXPECT_EQ(face, fa[5]);
  EXPECT_TRUE(KWMUtils::TopolFeatureGraph(kVersion, fa[1], fa[0], params, nullptr));
}

TEST_F(FeatureClosures, ComplexFeaturesAroundRigidOnes) {
  // The neighbour is looked up at run time, so the test does not depend on which face indices of
  // the block are adjacent.
  const int next = [&] {
    int n = 0;
    int* faces = nullptr;
    EXPECT_EQ(LX_FACE_ask_faces_adjacent(fa[0], nullptr, &n, &faces), 0);
    const int found = n > 0 ? faces[0] : 0;
    if (faces) LX_MEMORY_free(faces);
    return found;
  }();
  ASSERT_NE(next, 0);
  const int rigid = MakeFeature({fa[0]}, {1}, 1, 3, KWM_feat_rigid_c);
  const int complex = MakeFeature({next}, {0}, 0, 0, KWM_feat_complex_c);
  FeatureMultipleBodyParameters params = Params();
  std::vector<int32_t> adjacent;
  KWMUtils::FeatAskAdjacentComplexFeats(kVersion, rigid, 0, params, adjacent);
  EXPECT_EQ(adjacent, std::vector<int32_t>{complex});
  std::vector<int32_t> collected;
  KWMUtils::FeatsOfTypesCollect(kVersion, {rigid}, params, collected);
  EXPECT_EQ(collected, std::vector<int32_t>{complex}) << "once, never the given feature";
  // The complex feature is now given as well, but it is still collected as a neighbour of the
  // rigid one. The list held it before the call and does not end up with it twice.
  KWMUtils::FeatsOfTypesCollect(kVersion, {rigid, complex}, params, collected);
  EXPECT_EQ(collected, std::vector<int32_t>{complex});

  // One dependent feature and one different owner: false, the owner still reported.
  std::vector<int32_t> graph;
  EXPECT_FALSE(KWMUtils::TopolFeatureGraph(kVersion, fa[0], next, params, &graph));
  EXPECT_EQ(graph, std::vector<int32_t>{complex});
  std::vector<int32_t> related;
  EXPECT_TRUE(KWMUtils::FeatAskRelatedFeats(kVersion, rigid, params, related));
  // Success with an empty list is possible: the rigid feature is of a type the query accepts,
  // unlike the plain one in the test above, but it has no related features.
  EXPECT_TRUE(related.empty());
  EXPECT_TRUE(KWMUtils::FeatAskRelatedFeats(kVersion, complex, params, related));
  // The single value 1 meets the canonical count of 1, so the feature is complete without a
  // sibling.
  EXPECT_TRUE(KWMUtils::FeatIsComplete(rigid, params));
  EXPECT_TRUE(KWMUtils::FeatIsOfType(kVersion, complex, KWM_feat_complex_c));
  // Layer faces come from plates; a block has none.
  int32_t face = 0;
  EXPECT_FALSE(KWMUtils::FeatsOfTypeForFace(kVersion, rigid, params, face));
  EXPECT_EQ(face, 0);
  std::vector<int32_t> dependent;
  EXPECT_TRUE(
      KWMUtils::DependentFeatsOfType(kVersion, next, KWM_feat_complex_c, params, dependent));
  EXPECT_EQ(dependent, std::vector<int32_t>{complex});
}

// A step that fails deep down ends the whole expansion with false.
bool FailingAt(ZEM::Version, int32_t entity, FeatureMultipleBodyParameters&,
               std::vector<int32_t>& out) {
  // A step has to replace the list, not add to it, so each callback here either clears it or
  // assigns it.
  out.clear();
  if (entity >= 1000) return false;
  out.push_back(entity + 1);
  return true;
}
// The second callback turns a feature that was found into the entities from which the next step
// starts.
bool Successor(ZEM::Version, int32_t feature, FeatureMultipleBodyParameters&,
               std::vector<int32_t>& out) {
  out = {feature * 10};
  return true;
}
bool Chain(ZEM::Version, int32_t entity, FeatureMultipleBodyParameters&,
           std::vector<int32_t>& out) {
  out.clear();
  if (entity < 200000) out.push_back(entity + 1);
  return true;
}
bool Same(ZEM::Version, int32_t feature, FeatureMultipleBodyParameters&,
          std::vector<int32_t>& out) {
  out = {feature};
  return true;
}

TEST_F(FeatureClosures, ExpansionStopsAtTheFirstFailureAndSurvivesLongChains) {
  FeatureMultipleBodyParameters params = Params();
  std::set<int32_t> closure;
  EXPECT_FALSE(
      KWMUtils::ExpandFeatureClosure(kVersion, 1, params, closure, &FailingAt, &Successor));
  // Starting from 1, the step gives 2, whose successor 20 gives 21, whose successor 210 gives 211.
  // The successor 2110 is over the limit and fails. What was found until then stays in the set.
  EXPECT_EQ(closure, (std::set<int32_t>{2, 21, 211}));
  closure.clear();
  // A chain of two hundred thousand features, far deeper than a call stack would take.
  EXPECT_TRUE(KWMUtils::ExpandFeatureClosure(kVersion, 0, params, closure, &Chain, &Same));
  // Each entity from 0 to 199999 gives the next number, and 200000 gives nothing. The set
  // therefore holds 1 to 200000; the start entity 0 is not added, as only results of the step are.
  EXPECT_EQ(closure.size(), 200000u);
}

}  // namespace
}  // namespace toolkittest
