// Profile-entity tangency and decisions of the algorithm-2 manager: a U-shaped wire in z = 0 (a
// line up x = 2 from y = -5, the half circle of radius 2 over the origin, a line down x = -2,
// each tangent to the next), an L-shaped polyline wire and a block with a hole. The satisfying
// pairs of a tangent relation asked once, its touching vertices, and the decisions that need no
// profile data.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include <cmath>

#include "ManagerTwoTest.h"
#include "UWire.h"
#include "fixtures/Fixtures.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class ProfileDecisionsTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::BlockWithHole(), 10 * 20 * 30 - M_PI * 2 * 2 * 30);
    m_wire = UWire();
    ASSERT_NE(m_wire, 0);
    for (int32_t edge : fx::Edges(m_wire)) {
      Vec middle;
      ASSERT_NE(m_lx.EdgeEvalMidPoint(edge, &middle), 0);
      if (middle.x > 1) m_up = edge;
      else if (middle.x < -1) m_down = edge;
      else m_arc = edge;
    }
    ASSERT_TRUE(m_up != 0 && m_arc != 0 && m_down != 0);
    m_upEnd = m_lx.EdgeFindCommonVertex(m_up, m_arc);
    m_downEnd = m_lx.EdgeFindCommonVertex(m_down, m_arc);
    ASSERT_TRUE(m_upEnd != 0 && m_downEnd != 0);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_wire);
    ManagerTwoTest::TearDown();
    if (m_curve != 0) m_lx.EntityDelete(m_curve);
  }
  Relation* Make(ZEM::RelationType type, std::vector<Reference*> references) {
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    return relation;
  }

  int32_t m_wire = 0;
  int32_t m_curve = 0;  // free geometry, deleted after the session
  int32_t m_up = 0, m_arc = 0, m_down = 0;
  int32_t m_upEnd = 0, m_downEnd = 0;
};

TEST_F(ProfileDecisionsTest, TangentRelationPairsAskedOnceAndWhereTheyTouch) {
  Reference* up = Ref(m_up);
  Reference* arc = Ref(m_arc);
  Relation* tangent = Make(ZEM::RelationTypeTangent, {up, arc});
  int count = 0;
  std::vector<RefDefPair> firsts, seconds;
  ASSERT_TRUE(tangent->GetPairsThatSatisfyRelation(count, firsts, seconds));
  ASSERT_GE(count, 1);

  const ConfigureManager2::SatisfyingPairs& pairs = m_manager->RelationGetPairsThatSatisfyRelation(tangent);
  ASSERT_EQ(pairs.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(pairs[i], std::make_pair(firsts[i], seconds[i]));
  EXPECT_EQ(&m_manager->RelationGetPairsThatSatisfyRelation(tangent), &pairs)
      << "the cached vector itself";

  std::vector<int> vertices;
  std::vector<std::pair<int, int>> edgePairs;
  EXPECT_EQ(m_manager->ProfileRelationGetTangentVertices(tangent, vertices, &edgePairs), 1);
  EXPECT_EQ(vertices, std::vector<int>{m_upEnd});
  ASSERT_EQ(edgePairs.size(), 1u);
  EXPECT_EQ(std::set<int>({edgePairs[0].first, edgePairs[0].second}), std::set<int>({m_up, m_arc}));

  // At the vertex where they touch, not at the arc's other end.
  std::vector<Relation*> atVertex{nullptr};
  m_manager->ProfileEdgeGetTangentRelationsAtVertex(m_arc, m_upEnd, atVertex);
  EXPECT_EQ(atVertex, std::vector<Relation*>{tangent});
  m_manager->ProfileEdgeGetTangentRelationsAtVertex(m_arc, m_downEnd, atVertex);
  EXPECT_TRUE(atVertex.empty());
  m_manager->ProfileEdgeGetTangentRelationsAtVertex(m_down, m_downEnd, atVertex);
  EXPECT_TRUE(atVertex.empty()) << "the edge has no reference";

  // A relaxed relation touches nowhere and leaves the pair list alone.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  FoundData::Create(m_session, ZEM::FoundDataTypeRelation, ZEM::FoundDataStateRelax, tangent, 0,
                    true);
  ASSERT_TRUE(tangent->IsRelaxed()) << result;
  vertices = {7};
  EXPECT_EQ(m_manager->ProfileRelationGetTangentVertices(tangent, vertices, &edgePairs), 0);
  EXPECT_TRUE(vertices.empty());
  EXPECT_EQ(edgePairs.size(), 1u);
  tangent->Destroy();
}

TEST_F(ProfileDecisionsTest, DecisionsOnEntitiesOutsideProfiles) {
  const int32_t block = m_body;
  int32_t circle = 0;
  for (int32_t edge : fx::Edges(block))
    if (m_lx.EntityAskGeometryClass(edge) == LX_CLASS_circle) circle = edge;
  ASSERT_NE(circle, 0);
  const int32_t line = fx::Edges(block)[0] == circle ? fx::Edges(block)[1] : fx::Edges(block)[0];

  // Off until the rigid expansion turns the queries on; a circle of a solid is no profile edge.
  EXPECT_FALSE(m_manager->IsDefinedProfileCircleEdge(circle));
  m_manager->EnableProfileEdgeQueries();
  for (int32_t entity : {circle, line, m_up}) {
    EXPECT_FALSE(m_manager->IsDefinedProfileCircleEdge(entity));
    EXPECT_FALSE(m_manager->IsDefinedProfileBcurveEdge(entity));
  }

  // Held fixed: a rigid relation always; an offset between analytic faces of a model body, a
  // coincidence of faces, no.
  std::vector<Reference*> faces;
  for (int32_t face : fx::Faces(block))
    if (m_lx.EntityAskGeometryClass(face) == LX_CLASS_plane && faces.size() < 2) faces.push_back(Ref(face));
  ASSERT_EQ(faces.size(), 2u);
  Relation* rigid = Make(ZEM::RelationTypeRigid, faces);
  Relation* offset = Make(ZEM::RelationTypeOffset, faces);
  Relation* coincident = Make(ZEM::RelationTypeCoincident, faces);
  EXPECT_TRUE(m_manager->IsRelationHeldFixed(rigid));
  EXPECT_FALSE(m_manager->IsRelationHeldFixed(offset));
  EXPECT_FALSE(m_manager->IsRelationHeldFixed(coincident));
  EXPECT_FALSE(m_manager->IsProfileRelationHeldFixed(rigid));
  for (Relation* relation : {rigid, offset, coincident}) relation->Destroy();

  // Open ends of a wire outside any profile: the far end of a line may be held rigid, the
  // corner and a disabled question not.
  std::vector<int32_t> upVertices;
  m_lx.EdgeAskVertices(m_up, upVertices);
  ASSERT_EQ(upVertices.size(), 2u);
  const int32_t open = upVertices[0] == m_upEnd ? upVertices[1] : upVertices[0];
  EXPECT_TRUE(m_manager->IsProfileOpenEndRigidCandidate(open, m_up, true));
  EXPECT_FALSE(m_manager->IsProfileOpenEndRigidCandidate(open, m_up, false));
  EXPECT_FALSE(m_manager->IsProfileOpenEndRigidCandidate(m_upEnd, m_up, true));
  EXPECT_FALSE(m_manager->ProfileEdgeFarEndHasTangentPartners(open, m_up, true));

  // A vertex with wire edges does not qualify for a rule unless the flag says so; a solid's
  // vertex does.
  EXPECT_FALSE(m_manager->CheckProfileEntityForRule(RefDefPair(m_upEnd, nullptr), m_upEnd, false));
  EXPECT_TRUE(m_manager->CheckProfileEntityForRule(RefDefPair(m_upEnd, nullptr), m_upEnd, true));
  const int32_t corner = fx::Vertices(block)[0];
  EXPECT_TRUE(m_manager->CheckProfileEntityForRule(RefDefPair(corner, nullptr), corner, false));
}

// A circle curve (not an edge) answers for the one entity identical to it; alone in its class it
// is that entity itself, and the answer is no rather than the question asked again without end.
TEST_F(ProfileDecisionsTest, ACurveAloneInItsIdenticalClassIsNoDefinedEdge) {
  const Vec centre(0, 0, 5);
  const Dir axis(0, 0, 1);
  m_curve = m_lx.CreateCircle(&centre, &axis, 3.0, nullptr, nullptr);
  const int32_t curve = m_curve;
  ASSERT_NE(curve, 0);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Reference* reference = Reference::Create(m_session, curve, nullptr, &result, nullptr);
  ASSERT_NE(reference, nullptr) << result;
  ASSERT_NE(EquivalenceClass::Create(m_session, {reference}), nullptr);
  std::vector<RefDefPair> identical;
  ASSERT_NE(m_manager->RefDefPairGetUsingIdenticalClass(RefDefPair(curve, nullptr), nullptr,
                                                        &identical),
            nullptr);
  ASSERT_EQ(identical, std::vector<RefDefPair>{RefDefPair(curve, nullptr)});
  m_manager->EnableProfileEdgeQueries();
  EXPECT_FALSE(m_manager->IsDefinedProfileCircleEdge(curve));
  EXPECT_FALSE(m_manager->IsDefinedProfileCircleEdge(curve)) << "cached";
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// An offset between the U's two lines holds its value while a seed of the edit lies on one of
// its references or in one of their classes; a seed elsewhere leaves it free.
TEST_F(ProfileDecisionsTest, AnOffsetOfProfileLinesIsHeldWhileItsSideIsDragged) {
  MakeProfile(m_wire);
  const int32_t edge = fx::Edges(m_body)[0];
  Reference* down = Ref(m_down);
  ASSERT_NE(EquivalenceClass::Create(m_session, {down, Ref(edge)}), nullptr);
  Relation* offset = Make(ZEM::RelationTypeOffset, {Ref(m_up), down});
  const struct {
    const char* name;
    std::vector<RefDefPair> seeds;
    bool held;
  } cases[] = {
      {"no seed", {}, false},
      {"a reference dragged", {{m_up, nullptr}}, true},
      {"the other reference dragged", {{m_down, nullptr}}, true},
      {"a member of a reference's class dragged", {{edge, nullptr}}, true},
      {"the arc between them dragged", {{m_arc, nullptr}}, false},
  };
  for (const auto& c : cases) {
    m_manager->TestSetInitialSeedEntities(c.seeds);
    EXPECT_EQ(m_manager->CheckOffsetRelationReferences(offset), c.held) << c.name;
    EXPECT_EQ(m_manager->IsProfileRelationHeldFixed(offset), c.held) << c.name;
    EXPECT_EQ(m_manager->IsRelationHeldFixed(offset), c.held) << c.name;
  }
  EXPECT_FALSE(m_manager->CheckOffsetRelationReferences(nullptr));
  offset->Destroy();
}

}  // namespace
}  // namespace modeltest
