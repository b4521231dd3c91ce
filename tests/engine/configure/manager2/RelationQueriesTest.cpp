// Offset and symmetric relation queries and relation processing of algorithm 2 on a block
// 10 x 20 x 30: the symmetric relations between two faces, the seed side of an offset, a relation
// that cannot be used, and directed-distance end data at a face that is no layer face.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ManagerTwoTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureFoundData.h"
#include "kernel/LXUtils.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class RelationQueries : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
    m_left = kwmtest::FaceNear(m_body, 0, 10, 15);
    m_right = kwmtest::FaceNear(m_body, 10, 10, 15);
    m_top = kwmtest::FaceNear(m_body, 5, 10, 30);
    ASSERT_NE(m_left, 0);
    ASSERT_NE(m_right, 0);
    ASSERT_NE(m_top, 0);
  }
  size_t Found() { return m_manager->GetFoundData().GetDataVector().size(); }

  int32_t m_left = 0, m_right = 0, m_top = 0;
};

TEST_F(RelationQueries, SymmetricRelationsBetweenTwoFacesWithAndWithoutTheirPlane) {
  std::vector<Reference*> references{Ref(m_left), Ref(m_right), Ref(m_top)};
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  Relation* symmetric =
      Relation::Create(m_session, ZEM::RelationTypeSymmetric, references, &made);
  ASSERT_NE(symmetric, nullptr) << made;
  std::vector<Relation*> found;
  EXPECT_EQ(m_manager->GetSymmetricRelationsBetweenEntities(m_left, m_right, nullptr, &found), 1);
  EXPECT_EQ(found, std::vector<Relation*>{symmetric});
  const RefDefPair plane(m_top, nullptr);
  EXPECT_EQ(m_manager->GetSymmetricRelationsBetweenEntities(m_right, m_left, &plane), 1);
  const RefDefPair other(kwmtest::FaceNear(m_body, 5, 10, 0), nullptr);
  Ref(other.first);
  EXPECT_EQ(m_manager->GetSymmetricRelationsBetweenEntities(m_left, m_right, &other), 0)
      << "the relation does not bind the third face";

  std::vector<std::pair<int, int>> pairs{{1, 2}};
  EXPECT_EQ(m_manager->SymmetricRelationGetEdgePairs(symmetric, pairs, true), 0)
      << "a session without profiles or sketches";
  EXPECT_TRUE(pairs.empty());
}

TEST_F(RelationQueries, AnEntityWithoutAnOffsetIsOnNoSeedSideAndTheAnswerIsKept) {
  Ref(m_left);
  m_manager->TestSetInitialSeedEntities({RefDefPair(m_left, nullptr)});
  EXPECT_FALSE(m_manager->IsEntityOnSeedSideOfOffset(m_left));
  ASSERT_EQ(m_manager->TestGetSeedSideOfOffsetEntities().count(m_left), 1u);
  EXPECT_FALSE(m_manager->TestGetSeedSideOfOffsetEntities().at(m_left));

  std::vector<Relation*> offsets{nullptr};
  m_manager->RefDefPairGetOffsetRelations(RefDefPair(m_right, nullptr), nullptr, offsets);
  EXPECT_TRUE(offsets.empty()) << "a face without a reference";
  m_manager->RefDefPairGetOffsetRelations(RefDefPair(m_left, nullptr), nullptr, offsets);
  EXPECT_TRUE(offsets.empty()) << "a face without an identical class";
}

TEST_F(RelationQueries, AnUnusableRelationNoOperationEditsIsLeftOutOnce) {
  Relation* broken = Relation::TestCreateInvalid(0, m_session, ZEM::RelationTypeSymmetric, 0.0,
                                                 Ref(m_left), Ref(m_right), nullptr);
  ASSERT_NE(broken, nullptr);
  ASSERT_FALSE(broken->IsReferenceCombinationValid());
  const std::pair<int, Instance*> seed(m_left, nullptr);
  EXPECT_TRUE(m_manager->ProcessRelation(broken, &seed));
  EXPECT_EQ(m_manager->TestGetProcessedObjects().count(broken), 1u);
  EXPECT_TRUE(m_manager->ProcessRelation(broken, nullptr));
  EXPECT_EQ(Found(), 0u);
  EXPECT_EQ(m_manager->GetConfigureResult(), ZEM::ResultTypeSuccess);
  broken->TestDestroyInvalid(0);
}

TEST_F(RelationQueries, DirectedDistanceEndDataNeedALayerFace) {
  Reference* face = Ref(m_top);
  m_session->GetConfigureOptions()->SetRuleBehaviour(
      ZEM::ConfigureRuleBehaviourTypeDirectedDistance, true);
  m_manager->ProcessRelationEndDataForLayerFace(face);
  EXPECT_TRUE(m_manager->GetRules().GetRuleVector().empty());
  EXPECT_EQ(Found(), 0u);
  m_manager->AddMovingRelationEndData(face);
  EXPECT_TRUE(m_manager->GetRules().GetRuleVector().empty()) << "a moving end, the same step";
  EXPECT_EQ(Found(), 0u);
}

// A reference without relations, and one whose relation lies on a body no coordinate system
// lists: neither has its relations on one listed body.
TEST_F(RelationQueries, RelationsOnNoListedBodyAreNotOnOne) {
  Reference* top = Ref(m_top);
  EXPECT_FALSE(m_manager->AreReferenceRelationsOnOneListedBody(top));
  EXPECT_FALSE(m_manager->AreReferenceRelationsOnOneListedBody(nullptr));
  std::vector<Reference*> references{Ref(m_left), Ref(m_right)};
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  ASSERT_NE(Relation::Create(m_session, ZEM::RelationTypeParallel, references, &made), nullptr);
  EXPECT_FALSE(m_manager->AreReferenceRelationsOnOneListedBody(references[0]));
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// The offset between the block's two sides ties the one pair; no other relation and no relation
// gives any, and what the lists held goes.
TEST_F(RelationQueries, AnOffsetTiesItsPairAndOtherRelationsNone) {
  Reference* left = Ref(m_left);
  Reference* right = Ref(m_right);
  Relation* offset = Relation::CreateBinary(m_session, ZEM::RelationTypeOffset, left, right);
  Relation* parallel = Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, left, right);
  ASSERT_NE(offset, nullptr);
  ASSERT_NE(parallel, nullptr);
  std::vector<RefDefPair> first, second;
  m_manager->GetOffsetRelationEntityPairs(offset, first, second);
  EXPECT_EQ(first, std::vector<RefDefPair>{RefDefPair(m_left, nullptr)});
  EXPECT_EQ(second, std::vector<RefDefPair>{RefDefPair(m_right, nullptr)});
  for (Relation* relation : {parallel, static_cast<Relation*>(nullptr)}) {
    m_manager->GetOffsetRelationEntityPairs(relation, first, second);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
  }
}

// The left side and the top meet on their common edge: that edge and its vertices are their own
// images across a symmetry plane through it, each given to the relation's found data only while
// its connections are impure.
TEST_F(RelationQueries, TwoSymmetricPlanesMeetingAddTheirImpureCommonBoundary) {
  std::vector<int32_t> common;
  m_lx.FaceFindEdgesCommon(m_left, m_top, common);
  ASSERT_EQ(common.size(), 1u);
  std::vector<int32_t> ends;
  m_lx.EdgeAskVertices(common[0], ends);
  ASSERT_EQ(ends.size(), 2u);
  using Pairs = std::vector<ConfigureFoundData::SymmetricEntityPair>;
  auto added = [&] {
    ConfigureFoundData datum(ConfigureFoundDataTypeRelation, m_left, false, 0);
    m_manager->AddSymmetricPlanarFacePair(m_left, m_top, 0, datum);
    Pairs out = datum.GetAdditionalSymmetricEntityPairs();
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_TRUE(added().empty()) << "a plain block's boundary is pure";

  // An identical class of the edge and one end, its connection impure.
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {Ref(common[0]), Ref(ends[0])});
  ASSERT_NE(cls, nullptr);
  auto* connection = new ConfigureConnectionIdenticalEC(cls);
  m_manager->TestGetConfigureConnectionArray()->AddConfigureConnectionIdenticalEquivalenceClass(
      connection, cls);
  connection->SetPurity(false);
  Pairs expected{{RefDefPair(common[0], nullptr), RefDefPair(common[0], nullptr)},
                 {RefDefPair(ends[0], nullptr), RefDefPair(ends[0], nullptr)}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(added(), expected);
  connection->SetPurity(true);
  EXPECT_TRUE(added().empty());

  ConfigureFoundData datum(ConfigureFoundDataTypeRelation, m_left, false, 0);
  m_manager->AddSymmetricPlanarFacePair(m_left, m_right, 0, datum);
  EXPECT_TRUE(datum.GetAdditionalSymmetricEntityPairs().empty()) << "parallel sides";
}

}  // namespace
}  // namespace modeltest
