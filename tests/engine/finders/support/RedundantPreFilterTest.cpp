// The rigid-expansion conditions and the seed pre-filter on the faces and edges of real bodies,
// in a session without configure data, rigid features or instances.
#include <algorithm>

#include "BlockPairsTest.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"
#include "kernel/LXUtils.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

using PairSet = std::set<RefDefPair, RefDefPairLessThan>;
using RedundantPreFilterTest = BlockPairsTest;

// Nothing rigid binds a plain block's face: every rigid kind is examined and none is made.
TEST_F(RedundantPreFilterTest, RigidKindsReachNothingOnAPlainBlock) {
  RedundantDataManager manager(m_session, nullptr);
  Instance instance(m_session);
  // The same kinds are tried on a bare face and on a face seen through an instance, since both
  // forms of seed must be marked as examined.
  const RefDefPair seeds[] = {m_pairs[0], RefDefPair(m_pairs[1].first, &instance)};
  for (const RefDefPair& seed : seeds) {
    for (RedundantConditionType kind :
         {RedundantConditionTypeRigidFeature, RedundantConditionTypeRigidSelection,
          RedundantConditionTypeRigidBodies, RedundantConditionTypeRigidRelations,
          RedundantConditionTypeBodyCoordinateSystem}) {
      SCOPED_TRACE(kind);
      // The null entry is there to be removed: an empty result then proves that the call clears
      // the list even when it finds nothing.
      std::vector<RedundantCondition*> out{nullptr};
      manager.TestFindRedundantConditionsOfType(seed, kind, &out);
      EXPECT_TRUE(out.empty());
      // The mark is set although nothing was found, so "examined without result" differs from "not
      // yet examined".
      EXPECT_TRUE(manager.IsRefDefPairProcessedForRedundantConditionsOfType(seed, kind));
    }
  }
  std::vector<RedundantCondition*> all;
  manager.GetAllRedundantConditions(all);
  EXPECT_TRUE(all.empty());
}

// Two reached edges meeting make their vertex rigid; an open end counts where it touches a
// vertex of another reached edge, and that vertex with it.
TEST_F(RedundantPreFilterTest, EffectivelyRigidVertices) {
  LXUtils& lx = m_session->GetLXUtils();
  LX_TAG_t wire = zem::fixtures::LWire();  // open ends at the origin and at (10, 5, 3)
  // The order of the edges matters below: edges 0 and 1 have to be the two that meet at (10, 0,
  // 0).
  const std::vector<LX_TAG_t> wireEdges = zem::fixtures::Edges(wire);
  ASSERT_EQ(wireEdges.size(), 3u);
  // Finds a vertex by position and gives 0 when none matches. The squared distance is compared, so
  // 1e-12 means a tolerance of 1e-6 in length.
  auto vertexAt = [&](LX_TAG_t body, double x, double y, double z) {
    for (LX_TAG_t vertex : zem::fixtures::Vertices(body)) {
      Vec position;
      if (lx.VertexAskPositionChecked(vertex, position) &&
          Vec::LengthSquared(position - Vec(x, y, z)) < 1e-12)
        return static_cast<int32_t>(vertex);
    }
    return 0;
  };
  // Block and wire each have their own vertex at the origin: two different tags at one position,
  // which the open-end case below depends on.
  const int32_t blockOrigin = vertexAt(m_block, 0, 0, 0);
  const int32_t wireOrigin = vertexAt(wire, 0, 0, 0);
  const int32_t wireCorner = vertexAt(wire, 10, 0, 0);
  std::vector<int32_t> atOrigin;
  // Collects the block edges that end at the origin; three of them meet at a corner of a block.
  for (LX_TAG_t edge : zem::fixtures::Edges(m_block)) {
    std::vector<int32_t> ends;
    lx.EdgeAskVertices(edge, ends);
    if (std::find(ends.begin(), ends.end(), blockOrigin) != ends.end()) atOrigin.push_back(edge);
  }
  ASSERT_EQ(atOrigin.size(), 3u);

  RedundantDataManager manager(m_session, nullptr);
  // The made-up entry must be gone after the call, which shows that the set is replaced and not
  // added to.
  PairSet vertices{{1, nullptr}};
  // The two edges share blockOrigin, so that vertex is rigid. Their far ends are open and touch no
  // other reached edge, so they stay out.
  manager.TestCollectEffectivelyRigidVertices(
      {{atOrigin[0], nullptr}, {atOrigin[1], nullptr}, m_pairs[0]}, vertices);
  EXPECT_EQ(vertices, (PairSet{{blockOrigin, nullptr}})) << "faces are not looked at";

  // Wire edges 0 and 1 meet at wireCorner. The open end wireOrigin coincides with blockOrigin, an
  // end of the reached block edge, so both of these vertices are added although the edges share no
  // vertex.
  manager.TestCollectEffectivelyRigidVertices(
      {{wireEdges[0], nullptr}, {wireEdges[1], nullptr}, {atOrigin[0], nullptr}}, vertices);
  EXPECT_EQ(vertices,
            (PairSet{{wireOrigin, nullptr}, {wireCorner, nullptr}, {blockOrigin, nullptr}}));
  // The wire was made by this test, so it is deleted here, after the last use of its edges and
  // vertices.
  LX_ENTITY_delete(1, &wire);
}

TEST_F(RedundantPreFilterTest, SeedPreFilteredOnceAndAloneWithoutRedundantData) {
  RedundantDataManager manager(m_session, nullptr);
  Instance instance(m_session);
  const RefDefPair seed = m_pairs[2];
  // The seed passes, but the two checks below show that passing does not mean it was recorded.
  EXPECT_TRUE(manager.PreFilterSeed(RefDefPair(seed.first, &instance)));
  EXPECT_FALSE(manager.IsRefDefPairPreFiltered(RefDefPair(seed.first, &instance)));
  EXPECT_TRUE(manager.TestIsCleared()) << "a seed seen through an instance records nothing";

  // No condition ties the seed to another face, so it stands alone, with no external pairs.
  // Pre-filtering also examines the rigid kinds for it, as the next check shows.
  EXPECT_TRUE(manager.TestPreFilterSeed(seed, {seed}, {}));
  EXPECT_TRUE(manager.IsRefDefPairProcessedForRedundantConditionsOfType(
      seed, RedundantConditionTypeRigidFeature));
  EXPECT_FALSE(manager.IsRefDefPairProcessedForRedundantConditionsOfType(
      seed, RedundantConditionTypeMirrorSides))
      << "mirror sides are read, never built";
  // Conditions added later are not collected: the seed passes straight through.
  auto* mirror = new RedundantCondition(RedundantConditionTypeMirrorSides,
                                        std::vector<RefDefPair>{seed, m_pairs[3]}, -1);
  manager.AddRedundantCondition(mirror);
  // If the mirror condition were collected now, m_pairs[3] would join the seed; the set is still
  // the seed alone.
  EXPECT_TRUE(manager.TestPreFilterSeed(seed, {seed}, {}));
}

// The collection takes the pairs of the seed's rigid and mirror-side conditions, and the
// external pairs of those into the external set only.
TEST_F(RedundantPreFilterTest, CollectionOfRedundantAndExternalData) {
  RedundantDataManager manager(m_session, nullptr);
  const RefDefPair seed = m_pairs[0];
  auto* selection = new RedundantCondition(RedundantConditionTypeRigidSelection,
                                           std::vector<RefDefPair>{seed, m_pairs[1]}, -1);
  // External pairs are kept beside the condition's subsets, so m_pairs[5] must not turn up among
  // the redundant pairs.
  selection->SetExternalRefDefPairs({m_pairs[5]});
  auto* mirror = new RedundantCondition(RedundantConditionTypeMirrorSides,
                                        std::vector<RefDefPair>{m_pairs[2], seed}, -1);
  auto* other = new RedundantCondition(RedundantConditionTypePlateBorderFaces,
                                       std::vector<RefDefPair>{seed, m_pairs[4]}, -1);
  // The plate border condition is the counterexample: it holds the seed too, but its kind is not
  // collected, so m_pairs[4] must stay out.
  manager.AddRedundantConditions({selection, mirror, other});

  PairSet redundant;
  manager.TestPreFilterCollectRefDefPairsFromRedundantConditions(seed, redundant);
  // m_pairs[2] is reached although the seed comes second in the mirror condition, so the seed's
  // place in a condition does not matter.
  EXPECT_EQ(redundant, (PairSet{seed, m_pairs[1], m_pairs[2]}));
  EXPECT_TRUE(manager.TestPreFilterRedundantDataAndExternalData(
      seed, {seed, m_pairs[1], m_pairs[2]}, {}))
      << "no finder: no external partners";

  EXPECT_TRUE(manager.TestPreFilterSeed(seed, {seed, m_pairs[1], m_pairs[2]}, {}));
  // Pre-filtering one seed marks its redundant partners as well, not just the seed itself.
  EXPECT_TRUE(manager.IsRefDefPairPreFiltered(m_pairs[1]));
  EXPECT_FALSE(manager.IsRefDefPairPreFiltered(m_pairs[5])) << "external pairs stay outside";
}

using RedundantRelationsTest = PartFaceReferenceTest;

// A rigid relation ties its faces to the seed; a fixed relation names its faces for its subtype.
TEST_F(RedundantRelationsTest, RigidAndFixedRelationsOfTheSeed) {
  std::vector<Reference*> rigidFaces{m_refs[0], m_refs[1], m_refs[2]};
  Relation* rigid = Relation::Create(m_session, ZEM::RelationTypeRigid, rigidFaces, nullptr);
  ASSERT_NE(rigid, nullptr);
  Relation* fixed = Relation::CreateBinary(m_session, ZEM::RelationTypeFixed, m_refs[3], m_refs[4]);
  ASSERT_NE(fixed, nullptr);
  const RefDefPair face0 = m_refs[0]->GetRefDefPair(), face1 = m_refs[1]->GetRefDefPair(),
                   face2 = m_refs[2]->GetRefDefPair(), face3 = m_refs[3]->GetRefDefPair(),
                   face4 = m_refs[4]->GetRefDefPair();

  RedundantDataManager manager(m_session, nullptr);
  std::vector<RedundantCondition*> out;
  // Asked from the middle face, so the relation has to be found from a face other than its first.
  manager.TestFindRedundantConditionsOfType(face1, RedundantConditionTypeRigidRelations, &out);
  ASSERT_EQ(out.size(), 1u);
  std::vector<RefDefPair> pairs;
  out.front()->GetAllRefDefPairs(pairs);
  // All three faces come back in the order of the relation, with the seed left in its place.
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{face0, face1, face2}));
  // The low fifteen bits are set, so the condition is not limited to a single relationship type.
  EXPECT_EQ(out.front()->GetValidRelationshipTypes(), 0x7FFFu);
  // The list still holds the condition found for face1, so it must be cleared by the call to come
  // back empty.
  manager.TestFindRedundantConditionsOfType(face3, RedundantConditionTypeRigidRelations, &out);
  EXPECT_TRUE(out.empty()) << "a fixed relation is not rigid";

  // Starts with an unrelated face, so that the check below can tell appending from replacing.
  std::vector<RefDefPair> fixedPairs{face0};
  EXPECT_TRUE(manager.CollectRefDefPairsOfFixedRelations(face4, 0, &fixedPairs));
  EXPECT_EQ(fixedPairs, (std::vector<RefDefPair>{face0, face3, face4})) << "appended";
  // The subtype decides: the same face is accepted for 0 but not for 2. A null list is allowed
  // when only the answer is wanted.
  EXPECT_FALSE(manager.CollectRefDefPairsOfFixedRelations(face4, 2, nullptr)) << "boundary only";
  // This face belongs to the rigid relation only, which does not count as fixed.
  EXPECT_FALSE(manager.CollectRefDefPairsOfFixedRelations(face1, 0, nullptr));
  // Without configure or a solved model the relations decide.
  EXPECT_TRUE(manager.CollectFixedRefDefPairs(face3, 0, fixedPairs));
  // Unlike the call above, this one replaces the list: face0 and the earlier entries are gone, and
  // each face of the relation appears once.
  EXPECT_EQ(fixedPairs, (std::vector<RefDefPair>{face3, face4}));
}

}  // namespace
}  // namespace modeltest
