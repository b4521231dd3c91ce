// The algorithm-2 manager's queries on real blocks: the identical class of a pair and its head,
// same-axis classes, fixed subtypes of a class, planar end data, the meeting vertices of edges
// and the small rule and selection queries.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "HeldBodyTest.h"
#include "ToolkitFixtures.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Asks a ConfigureManager2 its questions directly, without running a configure. Index i of m_tops
// and of m_sides names the same boss, and a tag stays 0 until HoldBossGrid has found its face, so
// a test that uses them must call that first.
class ConfigureQueries : public HeldBodyTest {
 protected:
  // The manager was built on m_session, so it is dropped before the base class takes its own state
  // down.
  void TearDown() override {
    m_manager.reset();
    HeldBodyTest::TearDown();
  }
  // Replaces the manager held so far, and with it whatever that one had cached. The second of the
  // three null arguments is the operations manager, so a test that needs operations builds its own
  // manager.
  void NewManager() {
    m_manager = std::make_unique<ConfigureManager2>(m_session, nullptr, nullptr, nullptr);
  }
  // The four boss tops of the 100 x 60 x 40 block with a 2 x 2 grid of bosses.
  void HoldBossGrid() {
    // The expected volume is the block's 240000 plus four cylinders of radius 10 and height 10,
    // about 3141.6 each, so about 252566.
    Hold(fx::BlockWithBossGrid(100, 60, 40, 2, 2, 10, 10), 100.0 * 60 * 40 + 4 * M_PI * 100 * 10);
    // Boss centres lie at the quarter points of the 100 x 60 top. x runs first, so bosses 0 and 1
    // share y = 15 and bosses 2 and 3 share y = 45.
    const double at[4][2] = {{25, 15}, {75, 15}, {25, 45}, {75, 45}};
    for (int i = 0; i < 4; ++i) {
      // The boss tops lie at z = 50, the block's 40 plus the boss height of 10.
      m_tops[i] = kwmtest::FaceNear(m_body, at[i][0], at[i][1], 50, LX_CLASS_plane);
      ASSERT_NE(m_tops[i], 0) << i;
      // One radius away from the axis and halfway up the boss, at z = 45, the point lies on the
      // cylinder and clear of both its end circles.
      m_sides[i] = kwmtest::FaceNear(m_body, at[i][0] + 10, at[i][1], 45, LX_CLASS_cyl);
      ASSERT_NE(m_sides[i], 0) << i;
    }
    NewManager();
  }
  // Copies the members into a vector of Object pointers, because a vector of Reference pointers
  // does not convert to one. A fatal assertion cannot be used in a function that returns a value,
  // so a failed creation comes back as null and callers assert on the result.
  EquivalenceClass* Class(ZEM::EquivalenceClassType type, std::vector<Reference*> members) {
    std::vector<Object*> objects(members.begin(), members.end());
    EquivalenceClass* cls = EquivalenceClass::Create(m_session, type, objects);
    EXPECT_NE(cls, nullptr);
    if (cls != nullptr) cls->MakeHeadReference();
    return cls;
  }
  // Returns a registered relation that this helper does not release. A test that needs it gone
  // before teardown calls Destroy on it.
  Relation* Make(ZEM::RelationType type, std::vector<Reference*> references) {
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    return relation;
  }
  static RefDefPair P(int32_t tag) { return RefDefPair(tag, nullptr); }

  std::unique_ptr<ConfigureManager2> m_manager;
  int32_t m_tops[4] = {};
  int32_t m_sides[4] = {};
};

TEST_F(ConfigureQueries, TheIdenticalClassOfAPairAndItsHead) {
  HoldBossGrid();
  Reference* a = Ref(m_tops[0]);
  Reference* b = Ref(m_tops[1]);
  EquivalenceClass* identical = Class(ZEM::EquivalenceClassTypeIdentical, {a, b});
  ASSERT_NE(identical, nullptr);
  Reference* head = identical->GetHeadReference();
  ASSERT_NE(head, nullptr);
  // Which member becomes the head is left to the class, so the test works out the other one
  // instead of relying on member order.
  Reference* other = head == a ? b : a;

  bool isHead = false;
  // The entry -7 stands for earlier content: one entry kept plus two members appended gives the
  // three expected below.
  std::vector<RefDefPair> members{P(-7)};
  EXPECT_EQ(m_manager->RefDefPairGetUsingIdenticalClass(head->GetRefDefPair(), &isHead, &members),
            identical);
  EXPECT_TRUE(isHead);
  ASSERT_EQ(members.size(), 3u) << "appended to what the vector held";
  EXPECT_EQ(members[0], P(-7));
  // Only the place of the old entry is fixed; the two members may follow in either order.
  EXPECT_NE(std::find(members.begin(), members.end(), P(m_tops[0])), members.end());
  EXPECT_NE(std::find(members.begin(), members.end(), P(m_tops[1])), members.end());
  // Set to true first, so that the false expected below must have been written by the query.
  isHead = true;
  EXPECT_EQ(m_manager->RefDefPairGetUsingIdenticalClass(other->GetRefDefPair(), &isHead, nullptr),
            identical);
  EXPECT_FALSE(isHead);
  // This top is in no class at this point, and both out arguments may be null.
  EXPECT_EQ(m_manager->RefDefPairGetUsingIdenticalClass(P(m_tops[2]), nullptr, nullptr), nullptr);

  // Head-reference queries: the head of an identical class answers both; a same-plane head only
  // the first.
  EquivalenceClass* out = nullptr;
  EXPECT_TRUE(m_manager->IsRefDefPairHeadReference(head->GetRefDefPair(), &out));
  EXPECT_EQ(out, identical);
  // Cleared because the previous call left the same class in it, which would hide a query that
  // writes nothing.
  out = nullptr;
  EXPECT_TRUE(m_manager->IsRefDefPairHeadReferenceOfIdenticalClass(head->GetRefDefPair(), &out));
  EXPECT_EQ(out, identical);
  EXPECT_FALSE(m_manager->IsRefDefPairHeadReference(other->GetRefDefPair(), nullptr));

  EquivalenceClass* plane =
      Class(ZEM::EquivalenceClassTypeSamePlane, {Ref(m_tops[2]), Ref(m_tops[3])});
  ASSERT_NE(plane, nullptr);
  const RefDefPair planeHead = plane->GetHeadReference()->GetRefDefPair();
  EXPECT_TRUE(m_manager->IsRefDefPairHeadReference(planeHead, nullptr));
  out = nullptr;
  EXPECT_FALSE(m_manager->IsRefDefPairHeadReferenceOfIdenticalClass(planeHead, &out));
  EXPECT_EQ(out, nullptr) << "the out is written only on success";
  EXPECT_EQ(m_manager->RefDefPairGetUsingIdenticalClass(planeHead, nullptr, nullptr), nullptr)
      << "a same-plane class is no identical class";

  // A second reference on the head's entity: the pair no longer names one reference.
  Reference::TestCreate(m_session, head->GetEntityTag(), nullptr);
  // The test for a second reference guards the check: only if the map really holds two for this
  // entity must the head query refuse the pair.
  std::vector<Reference*> both;
  m_session->FindInReferenceMap(head->GetEntityTag(), nullptr, both);
  if (both.size() == 2) {
    EXPECT_FALSE(m_manager->IsRefDefPairHeadReference(head->GetRefDefPair(), nullptr));
  }
}

TEST_F(ConfigureQueries, SameAxisClassOfAReference) {
  HoldBossGrid();
  Reference* side = Ref(m_sides[0]);
  EXPECT_EQ(m_manager->GetSameAxisEquivalenceClass(side), nullptr) << "in no class";
  EquivalenceClass* identical =
      Class(ZEM::EquivalenceClassTypeIdentical, {side, Ref(m_sides[1])});
  ASSERT_NE(identical, nullptr);
  EXPECT_EQ(m_manager->GetSameAxisEquivalenceClass(side), identical)
      << "an identical class with no same-axis parent answers itself";
  EquivalenceClass* plane =
      Class(ZEM::EquivalenceClassTypeSamePlane, {Ref(m_tops[0]), Ref(m_tops[1])});
  ASSERT_NE(plane, nullptr);
  // Membership in some class is not enough: a reference whose class is of the same-plane type gets
  // null.
  EXPECT_EQ(m_manager->GetSameAxisEquivalenceClass(plane->GetHeadReference()), nullptr);
  EXPECT_EQ(m_manager->GetSameAxisEquivalenceClass(nullptr), nullptr);
}

TEST_F(ConfigureQueries, FixedSubtypeOfAClassBoundaryBeforeAxisBeforeCentre) {
  HoldBossGrid();
  struct Row {
    const char* what;
    std::vector<ZEM::RelationSubtype> fixes;  // one per member, in member order
    bool answer;
    int subtype;
  } rows[] = {
      {"no member fixed", {}, false, -1},
      {"centre only", {ZEM::RelationSubtypeCentre}, true, ZEM::RelationSubtypeCentre},
      {"axis beats centre", {ZEM::RelationSubtypeCentre, ZEM::RelationSubtypeAxis}, true,
       ZEM::RelationSubtypeAxis},
      {"boundary beats axis", {ZEM::RelationSubtypeAxis, ZEM::RelationSubtypeBoundary}, true,
       ZEM::RelationSubtypeBoundary},
  };
  // One reference per entity: a pair with two references has none to ask.
  const std::vector<Reference*> references{Ref(m_sides[0]), Ref(m_sides[1])};
  // The rows share the same two references, so each builds its own class and relations and removes
  // them at the end.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EquivalenceClass* cls = Class(ZEM::EquivalenceClassTypeIdentical, references);
    ASSERT_NE(cls, nullptr);
    std::vector<Relation*> made;
    // A row may name fewer fixes than there are members. The centre row fixes only side 0 and
    // leaves side 1 free.
    for (size_t i = 0; i < row.fixes.size(); ++i) {
      Relation* fixed = Make(ZEM::RelationTypeFixed, {references[i]});
      ASSERT_TRUE(fixed->SetRelationSubtype(references[i], row.fixes[i], false));
      made.push_back(fixed);
    }
    // With no fixed member the query must leave this value alone, which is why the first row
    // expects -1.
    int subtype = -1;
    std::vector<Relation*> listed;
    // In the last two rows the winning fix sits on the second member, so the answer cannot come
    // from the first fix met. For centre on side 0 and axis on side 1 the answer is axis, with
    // both relations listed.
    EXPECT_EQ(m_manager->GetEquivalenceClassFixedSubtype(cls, subtype, &listed), row.answer);
    EXPECT_EQ(subtype, row.subtype);
    EXPECT_EQ(listed.size(), made.size()) << "every fixed relation listed, whatever the answer";
    // Fixes left on the shared references could be counted again in the next row: the axis row
    // might then list three relations instead of its two.
    for (Relation* relation : made) relation->Destroy();
    cls->Destroy();
  }
  EXPECT_FALSE(m_manager->IsRelationInEquation(nullptr));
}

TEST_F(ConfigureQueries, PlanarEndDataAndRelationsOnOneBody) {
  HoldBossGrid();
  Reference* top = Ref(m_tops[0]);
  Reference* side = Ref(m_sides[0]);
  std::vector<Reference*> out;
  Relation::EndData cylinder;
  // The planar top comes first, yet it must not be appended either once the cylinder is met.
  cylinder.supportingBehaviours = {{top, ZEM::RelationEndBehaviourTypeMoving},
                                   {side, ZEM::RelationEndBehaviourTypeMoving}};
  EXPECT_FALSE(m_manager->GetPlanarEndDataReferences(&cylinder, out, nullptr));
  EXPECT_TRUE(out.empty()) << "a cylinder among the references appends nothing";
  Relation::EndData noKindZero;
  // Neither a potentially fixed plane nor a null reference is collected, but neither makes the
  // query fail as a cylinder does. True therefore does not promise a non-empty result.
  noKindZero.supportingBehaviours = {{top, ZEM::RelationEndBehaviourTypePotentiallyFixed}, {nullptr, ZEM::RelationEndBehaviourTypeMoving}};
  EXPECT_TRUE(m_manager->GetPlanarEndDataReferences(&noKindZero, out, nullptr));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(m_manager->AreRelationsWithinOneCoordinateSystemBody(top)) << "no relations";
}

TEST_F(ConfigureQueries, SelectionRulesAndOperationDirections) {
  HoldBossGrid();
  std::vector<RefDefPair> out{P(1)};
  m_manager->GetEffectivelySelectedAndScaledEntities(out);
  EXPECT_TRUE(out.empty()) << "both sets empty clear the vector";
  // Added as top 1, then top 0. The expected vector is in ascending tag order, so the order of
  // adding does not show in the result.
  m_manager->AddEffectivelySelectedEntities({P(m_tops[1]), P(m_tops[0])});
  m_manager->GetEffectivelySelectedAndScaledEntities(out);
  std::vector<RefDefPair> expected{P(std::min(m_tops[0], m_tops[1])),
                                   P(std::max(m_tops[0], m_tops[1]))};
  EXPECT_EQ(out, expected);

  // The rule is passed straight to the query and is not added to the manager first.
  ConfigureRule never(P(m_tops[0]), ZEM::RuleTypeDoNotMove, Vec(), -1, RuleData::CSysRuleTypeNone,
                      RuleData::PatternRuleTypeNone);
  EXPECT_EQ(m_manager->GetRuleImposedStatus(never), DimSysRuleStatusUnknown);
  EXPECT_FALSE(m_manager->IsCreatedPivotVirtualVertex(nullptr));
  // Without operations the set stays empty, and is not built again.
  const auto& first = m_manager->GetOperationDirectedDistanceDirections();
  EXPECT_TRUE(first.empty());
  // The getter returns a reference, so comparing addresses shows that both calls hand out the same
  // set.
  EXPECT_EQ(&m_manager->GetOperationDirectedDistanceDirections(), &first);
  std::vector<SectionClusterData> clusters;
  m_manager->GetCutInstanceSectionClusterData(P(m_tops[0]), {}, clusters);
  EXPECT_TRUE(clusters.empty());
}

// What the operations evaluate: the direction reference of a directed distance is collected
// once; a class being evaluated is not asked for its fixes.
TEST_F(ConfigureQueries, WhatTheOperationsEvaluate) {
  HoldBossGrid();
  // The manager built below gets this same object, so clearing it later changes what that manager
  // sees.
  OperationsManager* operations = m_session->GetOperationsManager();
  const std::vector<int32_t> vertices = fx::Vertices(m_body);
  ASSERT_GE(vertices.size(), 2u);
  Reference* direction = Ref(m_tops[2]);
  // The first two references are the ends of the distance and the third is its direction. Only the
  // third is expected in the set, so the count of three is asserted before going on.
  Relation* directed =
      Make(ZEM::RelationTypeDirectedDistance, {Ref(vertices[0]), Ref(vertices[1]), direction});
  ASSERT_EQ(directed->GetReferences().size(), 3u);
  Relation* coplanar = Make(ZEM::RelationTypeCoPlanar, {Ref(m_tops[0]), Ref(m_tops[1])});
  // Both relations must be in the operations before the manager is first asked for the directions,
  // since the set is built on that first call and then kept.
  ASSERT_GE(operations->CreateSolverRelation(m_session, directed), 0);
  ASSERT_GE(operations->CreateSolverRelation(m_session, coplanar), 0);
  std::vector<Reference*> sides{Ref(m_sides[0]), Ref(m_sides[1])};
  EquivalenceClass* cls = Class(ZEM::EquivalenceClassTypeIdentical, sides);
  ASSERT_NE(cls, nullptr);
  // This fix is what the class query would find. It stays in place throughout, so the two
  // different answers below come only from whether the operations hold the class.
  Relation* fixed = Make(ZEM::RelationTypeFixed, {sides[0]});
  ASSERT_TRUE(fixed->SetRelationSubtype(sides[0], ZEM::RelationSubtypeBoundary, false));
  ASSERT_GE(operations->CreateSolverEquivalenceClass(m_session, cls), 0);

  // Replaces the manager from HoldBossGrid, which had no operations to look at.
  m_manager = std::make_unique<ConfigureManager2>(m_session, nullptr, operations, nullptr);
  EXPECT_EQ(m_manager->GetOperationDirectedDistanceDirections(),
            ConfigureManagerBase::RefDefPairSet{direction->GetRefDefPair()})
      << "the coplanar relation adds nothing";
  EXPECT_EQ(&m_manager->GetDirectDistanceEntities(),
            &m_manager->GetOperationDirectedDistanceDirections());
  // Only a face with blend-radius-change rule data has them.
  BlendRadiusChangeRuleData rule;
  // The data is stored under top 0 and names top 1 as a blend. Being named in another face's data
  // does not count as having data.
  rule.blends = {m_tops[1]};
  m_manager->TestSetBlendRadiusChangeRuleData(m_tops[0], rule);
  EXPECT_TRUE(m_manager->EntityHasBlendRadiusChangeRuleData(m_tops[0]));
  EXPECT_FALSE(m_manager->EntityHasBlendRadiusChangeRuleData(m_tops[1]));
  int subtype = -1;
  std::vector<Relation*> listed;
  // While the operations evaluate the class the query answers false, leaves the subtype at -1 and
  // lists nothing, although side 0 has a boundary fix.
  EXPECT_FALSE(m_manager->GetEquivalenceClassFixedSubtype(cls, subtype, &listed));
  EXPECT_EQ(subtype, -1);
  EXPECT_TRUE(listed.empty());
  // Separates what is cached from what is looked up: the direction set keeps its one entry, while
  // the class query now reaches the fix and answers boundary.
  operations->Clear();
  EXPECT_EQ(m_manager->GetOperationDirectedDistanceDirections().size(), 1u) << "built once";
  EXPECT_TRUE(m_manager->GetEquivalenceClassFixedSubtype(cls, subtype, &listed));
  EXPECT_EQ(subtype, ZEM::RelationSubtypeBoundary);
}

// On a plain block: edges meeting at a corner give that vertex only; opposite edges nothing;
// faces are passed over, and carry no offset chamfer.
TEST_F(ConfigureQueries, CommonVerticesOfEdges) {
  Hold(fx::Block(100, 60, 40), 100.0 * 60 * 40);
  const std::vector<int32_t> edges = fx::Edges(m_body);
  ASSERT_EQ(edges.size(), 12u);
  const int32_t a = edges[0];
  // The edges are picked by how they meet edge a, so the test does not depend on the order in
  // which the body lists them. Of the other eleven, four share a corner with a and seven do not.
  int32_t touching = 0, apart = 0;
  for (int32_t edge : edges) {
    if (edge == a) continue;
    if (m_lx.EdgeFindCommonVertex(a, edge) != 0) {
      if (touching == 0) touching = edge;
    } else if (apart == 0) {
      // Having no common vertex is not taken as proof that two edges are apart; they must have no
      // contact point either.
      std::vector<int32_t> contacts;
      m_lx.EdgeFindContactPoints(a, edge, contacts);
      if (contacts.empty()) apart = edge;
    }
  }
  ASSERT_NE(touching, 0);
  ASSERT_NE(apart, 0);
  const int32_t face = fx::Faces(m_body)[0];
  std::set<int> out;
  // Of the four pairings between the two lists only a with touching may give a vertex. The face
  // sits in the first list and the distant edge in the second, so each must be passed over without
  // stopping the search.
  ConfigureManager2::FindCommonVerticesOfEdges(m_session, {P(a), P(face)}, {P(touching), P(apart)},
                                               out);
  EXPECT_EQ(out, std::set<int>{m_lx.EdgeFindCommonVertex(a, touching)});
  // The set still holds the vertex from the call above, and the same edge is listed twice, yet one
  // entry must remain.
  ConfigureManager2::FindCommonVerticesOfEdges(m_session, {P(a)}, {P(touching), P(touching)}, out);
  EXPECT_EQ(out.size(), 1u) << "a vertex met twice is in the set once";
  // No chamfer is identified on a plain face.
  NewManager();
  EXPECT_EQ(m_manager->GetFaceOffsetChamferConfiguration(face), 0);
}

}  // namespace
}  // namespace modeltest
