// What a real solve on the block 100 x 60 x 40 reads back: the change of each node, the single
// transforms of bodies, the driven geometry by kind, the mobility and configured state of fixed,
// free and dragged faces, tipping points, the between-status hand-over and relation help data.
#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>
#include <list>

#include "SolverBlockTest.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/TippingPointData.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/Relation.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/SolverRelation.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/EqualDistanceNode.h"
#include "solver/dimsys/EqualDistanceValue.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/dimsys/RuleNode.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"

namespace {

using namespace solvertest;

// Fixture for solves on the one block. Each test calls Make first: until then the three node
// pointers are null and the face tags 0. The pointers are plain references into the solver's
// dimension system, and the fixture deletes none of them. Expectations across the tests rest on
// one state: the bottom is fixed, while the top and the +x side are free and not bonded to each
// other.
class SolverReadBackTest : public SolverBlockTest {
 protected:
  // The top, bottom and +x side faces' nodes in the dimension system, the bottom fixed.
  void Make() {
    Session()->BodySeen(ZEMBody(m_block));
    // ASSERT macros need a function returning void, which is why Make returns nothing and leaves
    // its results in the members. The part is made before the solver that works on it.
    ASSERT_NE(Part::Create(m_session, {ZEMBody(m_block)}), nullptr);
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    // Faces are found by their outward normal, so the tests do not depend on the tag numbers the
    // modeller hands out.
    m_topFace = FaceFacing(m_block, Vec(0, 0, 1));
    m_bottomFace = FaceFacing(m_block, Vec(0, 0, -1));
    m_sideFace = FaceFacing(m_block, Vec(1, 0, 0));
    m_top = NodeOf(m_topFace);
    m_bottom = NodeOf(m_bottomFace);
    m_side = NodeOf(m_sideFace);
    // The one fixed node. It gives the drags something that stands still and serves as the
    // "configured but unable to move" case in later tests.
    m_bottom->Fix(true);
  }
  // Looks the node up in the solver or has it made, so a second call for the same entity goes
  // through the registry. With add false the node is known to the solver but stays out of the
  // dimension system. It returns a pointer, so its checks are EXPECT and not ASSERT.
  Geometry* NodeOf(int32_t entity, bool add = true) {
    Geometry* node = m_solver->GetOrMakeGeometry({entity, nullptr}, true, false);
    EXPECT_NE(node, nullptr);
    // EXPECT does not stop the function, so the null check is still needed before the node is
    // used.
    if (node != nullptr && add) {
      EXPECT_TRUE(node->AddToQSM());
    }
    return node;
  }
  // Takes the move out of a change and checks at the same time that it is a pure translation: the
  // upper left 3 x 3 must be the identity to within 1e-9. A rotated result fails here even when
  // its offset is right.
  static Vec Translation(const ChangedGeomData& change) {
    double m[4][4];
    change.GetTransform(m);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], i == j ? 1.0 : 0.0, 1e-9);
    // The matrix holds the offset in its fourth column, so a move up by 10 has m[2][3] = 10.
    return Vec(m[0][3], m[1][3], m[2][3]);
  }
  // Made and filed without the solver's own steps, which ask about profiles.
  Geometry* Filed(int32_t entity) {
    Geometry* node = Geometry::Create(Sys(), entity, nullptr, nullptr, true, false, nullptr);
    // The key has a null second part, as in NodeOf, so the solver's lookups by entity find this
    // node as if it had made it itself.
    m_solver->TestGetRefDefPairToGeometryMap()[RefDefPair(entity, nullptr)] = node;
    EXPECT_TRUE(node->AddToQSM());
    return node;
  }
  Reference* RefOf(int32_t entity) {
    return Reference::Create(m_session, entity, nullptr, nullptr, nullptr);
  }

  int32_t m_topFace = 0, m_bottomFace = 0, m_sideFace = 0;
  Geometry* m_top = nullptr;
  Geometry* m_bottom = nullptr;
  Geometry* m_side = nullptr;
};

TEST_F(SolverReadBackTest, TheTopDraggedUpByTenReadsBackATranslationOfTenAndTheRestNoChange) {
  Make();
  // The return value 1 means solved here, as it does for SolveSystem further down. All the
  // read-backs after it depend on that, so it is asserted.
  ASSERT_EQ(m_solver->TestDragByTranslation(m_top, Vec(0, 0, 10)), 1);
  ChangedGeomData moved;
  EXPECT_EQ(m_solver->GetDimSysTransform(m_top, &moved), 1);
  // The record carries the same code as the return value: 1 for a transform, 0 for no change and,
  // in the spline test, 16 for a new shape.
  EXPECT_EQ(moved.GetChange(), 1);
  EXPECT_LT(Vec::DistanceTo(Translation(moved), Vec(0, 0, 10)), 1e-9);
  EXPECT_EQ(m_solver->GetDimSysTransform(m_top, nullptr), 1) << "no record asked for";
  // The bottom is fixed and the side has no bond to the top, so the drag reaches neither of them.
  for (Geometry* still : {m_bottom, m_side}) {
    ChangedGeomData change;
    EXPECT_EQ(m_solver->GetDimSysTransform(still, &change), 0);
    EXPECT_EQ(change.GetChange(), 0);
  }
  // A node that never reached the dimension system answers 0 and leaves the record alone.
  GPlane* loose = GPlane::Create(Sys(), Vec(0, 0, 20), Dir(0, 0, 1), nullptr, nullptr);
  ChangedGeomData untouched;
  // Odd values put in beforehand: if the refused call reset or filled the record, 77 and 3 would
  // be gone.
  untouched.SetChange(77);
  untouched.SetRadius(3);
  EXPECT_EQ(m_solver->GetDimSysTransform(loose, &untouched), 0);
  EXPECT_EQ(untouched.GetChange(), 77);
  EXPECT_EQ(untouched.GetRadius(), 3);
  EXPECT_EQ(m_solver->GetDimSysTransform(nullptr, &untouched), 0);
}

TEST_F(SolverReadBackTest, AFreeSplineReadsBackItsNewShapeAndOneInASetTheSetsTransform) {
  Make();
  // Four control points of three coordinates each. Degree 3 with 4 points needs 4 + 3 + 1 = 8
  // knots, which the two distinct knots 0 and 1 supply with multiplicity 4 each.
  double v[] = {0, 0, 0, 1, 2, 0, 3, 2, 0, 4, 0, 0};
  int m[] = {4, 4};
  double k[] = {0, 1};
  LX_BCURVE_sf_t sf{3, 4, 3, 0, v, 0, 2, m, k, 0, 0};
  LX_TAG_t curves[2] = {0, 0};
  // Two separate curves of the same shape, so that the only difference between the nodes made from
  // them is the membership in the set.
  for (LX_TAG_t& curve : curves) {
    ASSERT_EQ(LX_BCURVE_create(&sf, &curve), 0);
    m_bodies.push_back(curve);
  }
  Geometry* free = Geometry::Create(Sys(), curves[0], nullptr, nullptr, true, false, nullptr);
  Geometry* held = Geometry::Create(Sys(), curves[1], nullptr, nullptr, true, false, nullptr);
  Set* set = Set::Create(Sys(), false);
  // The curve becomes a member before the solve, so the drag of the set below carries it along.
  // The other curve belongs to no set.
  set->AddGeometry(held);
  ASSERT_TRUE(free->AddToQSM() && set->AddToQSM() && held->AddToQSM());
  ASSERT_EQ(m_solver->TestDragByTranslation(set, Vec(0, 0, 10)), 1);
  ChangedGeomData shape;
  // This curve was not dragged, yet it answers 16 and not 0: a free spline hands back its solved
  // shape, here with the second control point still at y = 2.
  EXPECT_EQ(m_solver->GetDimSysTransform(free, &shape), 16);
  EXPECT_EQ(shape.GetChange(), 16);
  const BcurveData& solved = shape.GetBcurveChangedData().solvedBcurve;
  EXPECT_EQ(solved.degree, 3);
  ASSERT_EQ(solved.vertices.size(), 4u);
  EXPECT_EQ(solved.vertices[1].y, 2.0);
  ChangedGeomData moved;
  // The member moves rigidly with its set, so it reads back the set's translation by 10 under code
  // 1 and the curve data stays empty.
  EXPECT_EQ(m_solver->GetDimSysTransform(held, &moved), 1);
  EXPECT_TRUE(moved.GetBcurveChangedData().solvedBcurve.vertices.empty()) << "no new shape";
  EXPECT_LT(Vec::DistanceTo(Translation(moved), Vec(0, 0, 10)), 1e-9);
}

TEST_F(SolverReadBackTest, ABodysCoordinateSystemGroupGivesItsTransformUnlessTheBodyHasOne) {
  Make();
  // A value the call is not expected to give, so the check for 0 below proves that the result was
  // written.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(99);
  RigidGroup* group = m_solver->MakeRigidGroup(m_session, std::vector<int>{m_topFace}, &result);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(result, 0);
  // Entered by hand under the body. GetSingleTransformBodies then has a group from which to take
  // that body's transform.
  m_solver->TestGetBodyCSysRigidGroups()[ZEMBody(m_block)] = group;
  std::map<ZEMBody, LX_TRANSF_sf_t> bodies;
  // Before a solve the group has nothing to report, and the body must be left out altogether, not
  // entered with an identity.
  m_solver->GetSingleTransformBodies(bodies);
  EXPECT_TRUE(bodies.empty()) << "nothing moved before a solve";
  // A group is dragged through its drag set, not through the node of one of its faces.
  ASSERT_EQ(m_solver->TestDragByTranslation(group->GetDragSet(), Vec(0, 0, 10)), 1);
  m_solver->GetSingleTransformBodies(bodies);
  ASSERT_EQ(bodies.size(), 1u);
  // A reference into the map's own entry, not a copy. Row 2, column 3 is the z offset, so the drag
  // shows up as 10.
  const double(&m)[4][4] = bodies[ZEMBody(m_block)].matrix;
  EXPECT_NEAR(m[2][3], 10.0, 1e-9);
  EXPECT_NEAR(m[0][0], 1.0, 1e-9);
  // A body the caller entered keeps its transform.
  bodies[ZEMBody(m_block)].matrix[2][3] = -4.0;
  // The second call finds the body already in the map. Had it overwritten the entry, the offset
  // would be back at 10 and not -4.
  m_solver->GetSingleTransformBodies(bodies);
  EXPECT_EQ(bodies[ZEMBody(m_block)].matrix[2][3], -4.0);
  // A feature without a solver rigid feature keeps the identity.
  Xform xform;
  // Makes the transform differ from the identity first, so the check below shows that the call
  // resets it even when it finds nothing.
  xform.t[0] = 5;
  bool found = true;
  m_solver->GetFeatureTransform(12345, xform, &found);
  EXPECT_FALSE(found);
  EXPECT_TRUE(Xform::IsIdentity(xform));
}

TEST_F(SolverReadBackTest, DrivenGeometryIsListedByKindAndConfiguredOnlyKeepsOpenEndsAndWires) {
  Make();
  const LX_TAG_t wire = fx::LWire();
  m_bodies.push_back(wire);
  LXUtils lx;
  const std::vector<LX_TAG_t> topEdges = fx::FaceEdges(m_topFace);
  ASSERT_FALSE(topEdges.empty());
  const int32_t edge = topEdges.front();
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(edge, ends);
  ASSERT_FALSE(ends.empty());
  const int32_t vertex = ends.front();
  int32_t wireEdge = 0, openEnd = 0;
  // Edge and vertex are set together, so the open end belongs to the edge kept with it. Later
  // matches overwrite earlier ones, and any matching pair will do.
  for (LX_TAG_t candidate : fx::Edges(wire)) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(candidate, vertices);
    for (int32_t v : vertices)
      if (lx.VertexIsOpenEnd(v, nullptr)) {
        wireEdge = candidate;
        openEnd = v;
      }
  }
  ASSERT_TRUE(wireEdge != 0 && openEnd != 0);
  // Kept in the registry but never taken into the dimension system: not configured.
  Geometry* edgeNode = NodeOf(edge, false);
  // None of these four nodes is added to the dimension system. What separates them in the
  // configured-only listing is the topology: a block edge and its vertex drop out, a wire edge and
  // its open end stay.
  Geometry* vertexNode = NodeOf(vertex, false);
  Geometry* wireEdgeNode = NodeOf(wireEdge, false);
  Geometry* openEndNode = NodeOf(openEnd, false);
  ASSERT_EQ(m_solver->TestDragByTranslation(m_top, Vec(0, 0, 10)), 1);

  // The expected sets for one value of the flag. The faces are the same in both cases since all
  // three nodes are in the system.
  struct Case {
    bool configuredOnly;
    std::set<Geometry*> faces, edges, vertices;
  } cases[] = {
      {false, {m_top, m_bottom, m_side}, {edgeNode, wireEdgeNode}, {vertexNode, openEndNode}},
      {true, {m_top, m_bottom, m_side}, {wireEdgeNode}, {openEndNode}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configuredOnly);
    std::vector<Geometry*> faces, edges, vertices, others;
    // Maps a construction point to the vertex it stands for. The order comes from NodePtrLessThan
    // and not from the pointer values.
    std::map<GeometryBase*, int32_t, NodePtrLessThan> points;
    m_solver->GetQSMDrivenGeometries(faces, edges, vertices, others, points, c.configuredOnly);
    // Compared as sets, because the order of the list is not part of what is checked.
    EXPECT_EQ(std::set<Geometry*>(faces.begin(), faces.end()), c.faces);
    // The set above would swallow duplicates, so the size of the list is compared too: a face
    // listed twice gives 4 against 3.
    EXPECT_EQ(faces.size(), c.faces.size()) << "each node once";
    EXPECT_EQ(std::set<Geometry*>(edges.begin(), edges.end()), c.edges);
    EXPECT_EQ(std::set<Geometry*>(vertices.begin(), vertices.end()), c.vertices);
    EXPECT_TRUE(others.empty());
    EXPECT_TRUE(points.empty()) << "no tipping rules";
  }
}

TEST_F(SolverReadBackTest, AnImposedTippingRuleOnAProfileCornerListsItsConstructionPoints) {
  Make();
  const LX_TAG_t wire = fx::LWire();
  m_bodies.push_back(wire);
  ASSERT_NE(Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis()),
            nullptr);
  LXUtils lx;
  int32_t corner = 0;
  std::vector<int32_t> cornerEdges;
  for (LX_TAG_t edge : fx::Edges(wire)) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    // The vertex that is not an open end is the one where the wire's edges meet.
    for (int32_t v : vertices)
      if (!lx.VertexIsOpenEnd(v, nullptr)) corner = v;
  }
  ASSERT_NE(corner, 0);
  lx.VertexAskEdges(corner, cornerEdges, nullptr);
  ASSERT_FALSE(cornerEdges.empty());
  Filed(cornerEdges.front());  // free: it can move
  // The tipping point's construction point, held by a do-not-move rule the solver imposes.
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(fx::FaceEdges(m_topFace).front(), ends);
  // The point sits on a vertex of the block and is not entered in the registry. Only the tipping
  // record below ties it to the corner, so the corner still counts as having no node of its own.
  Geometry* point = Geometry::Create(Sys(), ends.front(), nullptr, nullptr, true, false, nullptr);
  ASSERT_TRUE(point->AddToQSM());
  // The rule data names the corner, while the rule node made below holds the construction point.
  // The tipping record is the link between the two.
  RuleData data(ZEM::RuleTypeDoNotMove, {RefDefPair(corner, nullptr)}, Vec(),
                RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone, nullptr);
  // Has to be set before the data is copied into the solver rule and used as the map key, or both
  // would carry an ordinary rule.
  data.SetInternalRuleType(RuleData::InternalRuleTypeVertexTipping);
  RuleNode* ruleNode = RuleNode::Create(Sys(), {{point}}, {DimSysRuleTypeDoNotMove}, {Vec()}, 0.0);
  ASSERT_TRUE(ruleNode->AddToQSM());
  auto* rule = new SolverRule(m_solver.get(), data);
  rule->TestSetRuleNode(ruleNode);
  m_solver->TestGetSolverRules()[data] = rule;
  // The call hands out the vertex's own list and makes it if needed, so adding to it files the
  // record. The next statement gets the same list again and completes the record with its point.
  m_solver->GetTippingPointDataForVertex(corner).emplace_back(corner, m_bottomFace, false, true,
                                                              true);
  m_solver->GetTippingPointDataForVertex(corner).back().SetCreatedGeometry(point);
  Sys()->Autodefine();
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  // The rest is about a rule the solve really imposed, so any other status ends the test here.
  ASSERT_EQ(ruleNode->GetImposedStatus(), DimSysRuleStatusImposed);
  // The order matters: filing a node for the corner is not undone, so the case without one has to
  // come first.
  for (bool vertexHasNode : {false, true}) {
    SCOPED_TRACE(vertexHasNode);
    if (vertexHasNode) Filed(corner);
    std::vector<Geometry*> faces, edges, vertices, others;
    std::map<GeometryBase*, int32_t, NodePtrLessThan> points;
    m_solver->GetQSMDrivenGeometries(faces, edges, vertices, others, points, true);
    const bool listed = std::count(vertices.begin(), vertices.end(), point) != 0;
    EXPECT_EQ(listed, !vertexHasNode) << "a vertex with its own node adds no construction point";
    // Without a node the corner yields one entry, point to corner. Once the corner is filed the
    // same call yields none, although rule and record are unchanged.
    EXPECT_EQ(points.size(), vertexHasNode ? 0u : 1u);
    if (!vertexHasNode && !points.empty()) {
      EXPECT_EQ(points.begin()->second, corner);
    }
  }
}

TEST_F(SolverReadBackTest, MobilityAndConfiguredStateOfFixedFreeDraggedReplacedAndGroupedPairs) {
  Make();
  const int32_t front = FaceFacing(m_block, Vec(0, -1, 0));
  const int32_t back = FaceFacing(m_block, Vec(0, 1, 0));
  const int32_t away = FaceFacing(m_block, Vec(-1, 0, 0));
  ZEM::ResultType result = static_cast<ZEM::ResultType>(99);
  // Two groups: one standing on the fixed bottom, one holding the dragged top.
  RigidGroup* still = m_solver->MakeRigidGroup(m_session, std::vector<int>{m_bottomFace}, &result);
  RigidGroup* moving = m_solver->MakeRigidGroup(m_session, std::vector<int>{m_topFace}, &result);
  ASSERT_TRUE(still != nullptr && moving != nullptr);
  // The back face is held only through both groups, the moving one second.
  m_solver->GetRigidGroups()[RefDefPair(back, nullptr)] = {still, moving};
  // The front face's entry holds the node of another entity (its own was replaced).
  auto& registry = m_solver->TestGetRefDefPairToGeometryMap();
  // The solved top node can move, but it does not stand for the front face. The answers for the
  // front face must therefore be no, even though its entry leads to a moved node.
  registry[RefDefPair(front, nullptr)] = m_top;
  // A vertex is always answered through its node, whatever entity the node stands for.
  std::vector<int32_t> ends;
  LXUtils().EdgeAskVertices(fx::FaceEdges(away).front(), ends);
  ASSERT_FALSE(ends.empty());
  registry[RefDefPair(ends.front(), nullptr)] = m_top;
  ASSERT_EQ(m_solver->TestDragByTranslation(moving->GetDragSet(), Vec(0, 0, 10)), 1);

  // The columns able and configured are answered for the pair itself, inGroup and groupAble for
  // the rigid groups around it. The back face has no node, so its yes comes from the groups: the
  // first stands still, the second moves, and one movable group is enough.
  struct Case {
    const char* what;
    int32_t entity;
    bool able, configured, inGroup, groupAble;
  } cases[] = {
      {"dragged", m_topFace, true, true, true, true},
      {"fixed", m_bottomFace, false, true, true, false},
      {"replaced", front, false, false, false, false},
      {"grouped twice", back, true, true, true, true},
      {"vertex", ends.front(), true, true, false, false},
      {"not held", away, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RefDefPair pair(c.entity, nullptr);
    // Each output starts as the opposite of what is expected, so a call that returns true without
    // writing its answer fails.
    bool able = !c.able;
    bool configured = !c.configured;
    EXPECT_TRUE(m_solver->IsAbleToMove(pair, able, &configured));
    EXPECT_EQ(able, c.able);
    EXPECT_EQ(configured, c.configured);
    able = !c.able;
    // Asked again without the configured output, which is optional. The answer about moving has to
    // be the same.
    EXPECT_TRUE(m_solver->IsAbleToMove(pair, able, nullptr));
    EXPECT_EQ(able, c.able);
    configured = !c.configured;
    EXPECT_TRUE(m_solver->IsConfigured(pair, configured));
    EXPECT_EQ(configured, c.configured);
    EXPECT_EQ(m_solver->IsConfigured(pair), c.configured);
    bool inGroup = !c.inGroup;
    able = !c.groupAble;
    EXPECT_TRUE(m_solver->IsRigidGroupAbleToMove(pair, inGroup, able, nullptr));
    EXPECT_EQ(inGroup, c.inGroup);
    EXPECT_EQ(able, c.groupAble);
    // Having an entry or a group is enough here. The replaced front face counts as in the solver
    // although it is neither configured nor able to move; only the face nobody entered does not.
    EXPECT_EQ(m_solver->IsEffectivelyInSolver(pair), c.entity != away);
  }
  // Every pair the solver holds lands in one of the sets, the fixed bottom among the configured.
  std::set<RefDefPair, RefDefPairLessThan> configured, notConfigured;
  // Collects over everything the solver holds. The back face was answered as configured above
  // through its groups, but it is not listed here, because it was only entered in the group map.
  m_solver->GetConfiguredEntities(configured, notConfigured);
  EXPECT_EQ(configured.count(RefDefPair(m_bottomFace, nullptr)), 1u);
  EXPECT_EQ(configured.count(RefDefPair(back, nullptr)), 0u) << "only a group's own references";
  EXPECT_EQ(
      configured.count(RefDefPair(away, nullptr)) + notConfigured.count(RefDefPair(away, nullptr)),
      0u);
  // Plates the solver holds no construction for cannot be answered for.
  bool able = true;
  // This overload takes a plain number. It returns false for one it cannot answer and also writes
  // false over the true set above.
  EXPECT_FALSE(m_solver->IsAbleToMove(777, able, nullptr));
  EXPECT_FALSE(able);
}

TEST_F(SolverReadBackTest, AVertexIsHeldByItsTippingPointsOnlyWhenEveryOneIsHeld) {
  Make();
  // Serves only as a key here; no topology of this tag is looked up.
  const int32_t vertex = 4242;
  EXPECT_TRUE(m_solver->GetTippingPointDataForVertex(vertex).empty()) << "an empty entry is made";
  // The call before has left an empty list. No tipping points means not held, so "every one is
  // held" must not be taken as true for an empty list.
  EXPECT_FALSE(m_solver->IsVertexUnableToMoveDueToTippingPointData(vertex));
  ASSERT_EQ(m_solver->TestDragByTranslation(m_top, Vec(0, 0, 10)), 1);
  // The fixed bottom is configured and cannot move; the dragged top can.
  std::vector<TippingPointData>& records = m_solver->GetTippingPointDataForVertex(vertex);
  // The bottom is entered twice on purpose of the counts below: two records with the same point
  // are reported as two points, not merged into one.
  for (Geometry* point : {m_bottom, m_bottom, m_top}) {
    records.emplace_back(vertex, m_bottomFace, false, true, true);
    records.back().SetCreatedGeometry(point);
  }
  EXPECT_FALSE(m_solver->IsVertexUnableToMoveDueToTippingPointData(vertex));
  // With bottom, bottom and top the vertex could still move, since one movable point is enough.
  // Taking off the last record leaves only points that are held.
  records.pop_back();
  EXPECT_TRUE(m_solver->IsVertexUnableToMoveDueToTippingPointData(vertex));
  EXPECT_EQ(m_solver->TestGetConstructionPointFromTippingVertex(vertex),
            (std::vector<Geometry*>{m_bottom, m_bottom}));
  EXPECT_EQ(m_solver->TestGetConstructionPointsForTipping().size(), 2u);
}

TEST_F(SolverReadBackTest, RemovingTippingPointsTakesTheirConstructionOutOfTheDimensionSystem) {
  Make();
  std::vector<int32_t> ends;
  LXUtils().EdgeAskVertices(fx::FaceEdges(m_topFace).front(), ends);
  ASSERT_FALSE(ends.empty());
  const int32_t vertex = ends.front();
  // The construction point, filed under the vertex, with a bond to the bottom and its rule.
  Geometry* point = NodeOf(vertex);
  // The point lies on the top face, 40 above the bottom, so the bond agrees with the block as it
  // stands.
  TypedBond* bond = Distance(point, m_bottom, 40);
  // The rule is found through the entity of the construction point, so the key must be built from
  // that tag for the removal to reach it.
  const RuleData data(ZEM::RuleTypeDoNotMove, {RefDefPair(point->GetEntityTag(), nullptr)}, Vec(),
                      RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone, nullptr);
  RuleNode* ruleNode = RuleNode::Create(Sys(), {{point}}, {DimSysRuleTypeDoNotMove}, {Vec()}, 0.0);
  ASSERT_TRUE(ruleNode->AddToQSM());
  auto* rule = new SolverRule(m_solver.get(), data);
  rule->TestSetRuleNode(ruleNode);
  m_solver->TestGetSolverRules()[data] = rule;
  std::vector<TippingPointData> records(2,
                                        TippingPointData(vertex, m_bottomFace, false, true, true));
  records[0].SetCreatedGeometry(point);
  records[0].SetCreatedBond(bond);
  // Records of two construction points are refused and nothing changes.
  records[1].SetCreatedGeometry(m_top);
  // The records are compared before anything is taken out: one names the vertex's point and the
  // other the top node. The checks below confirm that nodes and records are as before.
  EXPECT_FALSE(m_solver->RemoveTippingPoints({&records[0], &records[1]}));
  EXPECT_FALSE(m_solver->RemoveTippingPoints({}));
  EXPECT_TRUE(point->DoesQSMNodeExist() && bond->DoesQSMNodeExist() &&
              ruleNode->DoesQSMNodeExist());
  EXPECT_EQ(records[0].GetCreatedBond(), bond);

  records[1].SetCreatedGeometry(point);
  // Now both records share one point. The call takes out the point, the bond and the rule node,
  // and clears the pointers in both records, also in the second, which had no bond.
  EXPECT_TRUE(m_solver->RemoveTippingPoints({&records[0], &records[1]}));
  EXPECT_FALSE(point->DoesQSMNodeExist());
  EXPECT_FALSE(bond->DoesQSMNodeExist());
  EXPECT_FALSE(ruleNode->DoesQSMNodeExist());
  EXPECT_EQ(m_solver->FindSolverRule(data), rule) << "the rule stays, without its node";
  EXPECT_EQ(rule->GetRuleNode(), nullptr);
  for (const TippingPointData& record : records)
    EXPECT_TRUE(record.GetCreatedGeometry() == nullptr && record.GetCreatedBond() == nullptr);
  EXPECT_EQ(m_solver->TestGetRefDefPairToGeometryMap().count(RefDefPair(vertex, nullptr)), 0u);
  // The first call cleared the record's point, so a repeated call has nothing to work on and
  // answers false.
  EXPECT_FALSE(m_solver->RemoveTippingPoints({&records[0]})) << "nothing left to remove";
  // Without the registry entry the point stays in the dimension system.
  Geometry* other = NodeOf(ends.back());
  // Only the registry entry goes; the node itself still exists and is still named by the record.
  // The removal depends on that entry, so it refuses.
  m_solver->TestGetRefDefPairToGeometryMap().erase(RefDefPair(ends.back(), nullptr));
  records[0].SetCreatedGeometry(other);
  EXPECT_FALSE(m_solver->RemoveTippingPoints({&records[0]}));
  EXPECT_TRUE(other->DoesQSMNodeExist());
}

TEST_F(SolverReadBackTest, RuleStatusesAreKeptOnTheSolverRuleAndRemovingARuleDropsItsNode) {
  Make();
  const RuleData data(ZEM::RuleTypeDoNotMove, {RefDefPair(m_sideFace, nullptr)}, Vec(),
                      RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone, nullptr);
  const ConfigureRule rule(data);
  EXPECT_EQ(m_solver->GetConfigureRuleStatus(rule), 0) << "not in the solver";
  // Setting a status does not create a missing solver rule: the value 3 is dropped and the next
  // read gives 0 again.
  m_solver->SetConfigureRuleStatus(rule, 3);
  EXPECT_EQ(m_solver->GetConfigureRuleStatus(rule), 0);
  EXPECT_EQ(m_solver->GetRuleImposedStatus(rule), DimSysRuleStatusUnknown);
  // Removing a rule the solver does not hold has to pass without effect.
  m_solver->RemoveRule(data);
  RuleNode* ruleNode = RuleNode::Create(Sys(), {{m_side}}, {DimSysRuleTypeDoNotMove}, {Vec()}, 0.0);
  ASSERT_TRUE(ruleNode->AddToQSM());
  auto* held = new SolverRule(m_solver.get(), data);
  held->TestSetRuleNode(ruleNode);
  // The key must equal the data inside the ConfigureRule, since the status calls find the solver
  // rule through it.
  m_solver->TestGetSolverRules()[data] = held;
  m_solver->SetConfigureRuleStatus(rule, 3);
  EXPECT_EQ(m_solver->GetConfigureRuleStatus(rule), 3);
  std::vector<RuleNode*> nodes;
  m_solver->TestGetRuleNodes(nodes);
  EXPECT_EQ(nodes, std::vector<RuleNode*>{ruleNode});
  m_solver->RemoveRule(data);
  EXPECT_FALSE(ruleNode->DoesQSMNodeExist());
  // The two statuses live in different places. The imposed one is read through the rule node and
  // is unknown once that is gone, while the configure status is kept on the solver rule and is
  // still 3.
  EXPECT_EQ(m_solver->GetRuleImposedStatus(rule), DimSysRuleStatusUnknown);
  EXPECT_EQ(m_solver->GetConfigureRuleStatus(rule), 3) << "the solver rule stays";
}

TEST_F(SolverReadBackTest, BetweenStatusHandOverRecordsOnlyNodesInTheSystemAndCollectsFixedEnds) {
  Make();
  // With the bottom already fixed, both ends of the distance bond made next cannot move, which is
  // the state the between-status check looks for.
  m_top->Fix(true);
  TypedBond* between = Distance(m_top, m_bottom, 40);
  TypedBond* outside =
      TypedBond::Create(Sys(), DimSysDTypeParallel, {m_top, m_side}, 0, nullptr, nullptr);
  auto* relation = new Relation(m_session, ZEM::RelationTypeDistance, 40.0);
  relation->RegisterWithInteraction();
  auto* held = new SolverRelation(m_solver.get(), relation, false);
  // The bond outside the system is put first, so the hand-over has to skip it and go on to the
  // next one.
  held->AddBond(outside);
  held->AddBond(between);
  m_solver->TestGetSolverRelations()[relation] = held;
  // A null node must be accepted and not recorded: the set checked below holds the one distance
  // bond only.
  m_solver->SetNodeForBetweenStatusCheck(nullptr);
  m_solver->SetRelationNodesForBetweenStatusCheck(relation);
  EXPECT_EQ(m_solver->TestGetBondsForBetweenStatusCheck(),
            (std::set<Node*, NodePtrLessThan>{between}))
      << "a bond outside the dimension system is never recorded";
  // The system is otherwise solvable, but a recorded bond between fixed faces gives the code 8 in
  // place of 1.
  EXPECT_EQ(m_solver->SolveSystem(nullptr), 8) << "a recorded bond is left between fixed faces";
  // The session's flag decides whether ends are collected. The case that collects nothing runs
  // first, while the set is still empty.
  for (bool checking : {false, true}) {
    SCOPED_TRACE(checking);
    m_session->SetBetweenStatusChecking(checking);
    m_solver->CollectEndsOfBetweenFixedDNodes();
    const std::set<Node*, NodePtrLessThan> expected =
        checking ? std::set<Node*, NodePtrLessThan>{m_top, m_bottom}
                 : std::set<Node*, NodePtrLessThan>{};
    EXPECT_EQ(m_solver->TestGetEndsOfBetweenFixedDNodesToCheck(), expected);
  }
  // Both ends of this bond are fixed, but they do not share a set, so only the first question is
  // answered with yes. The other bond ends at the side face, which is not fixed.
  EXPECT_TRUE(m_solver->NonconfiguredBondIsBetweenFixed(between));
  EXPECT_FALSE(m_solver->NonconfiguredBondIsBetweenSetMembers(between));
  EXPECT_FALSE(m_solver->NonconfiguredBondIsBetweenFixed(outside));
}

TEST_F(SolverReadBackTest, EvaluatedRelationsEqualDistancePairAndOtherHandOverRecords) {
  Make();
  auto* first = new Relation(m_session, ZEM::RelationTypeDistance, 40.0);
  auto* second = new Relation(m_session, ZEM::RelationTypeDistance, 20.0);
  first->RegisterWithInteraction();
  second->RegisterWithInteraction();
  const double two = 2, three = 3;
  m_solver->SetRelationEvaluated(first, &two);
  // A second value for the same relation replaces the first, so 3 is read back and not 2.
  m_solver->SetRelationEvaluated(first, &three);
  m_solver->SetRelationEvaluated(second, nullptr);
  bool hasValue = false;
  double value = 0;
  EXPECT_TRUE(m_solver->RelationIsEvaluated(first, &hasValue, &value));
  EXPECT_TRUE(hasValue);
  EXPECT_EQ(value, 3) << "the last value given";
  // Shows that a relation evaluated without a value leaves the caller's variable alone and reports
  // the lack through hasValue only.
  value = -1;
  EXPECT_TRUE(m_solver->RelationIsEvaluated(second, &hasValue, &value));
  EXPECT_FALSE(hasValue);
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(m_solver->RelationIsEvaluated(second, nullptr, nullptr));
  auto* other = new Relation(m_session, ZEM::RelationTypeDistance, 1.0);
  other->RegisterWithInteraction();
  // Registered with the session but never marked as evaluated, so the answer is no.
  EXPECT_FALSE(m_solver->RelationIsEvaluated(other, &hasValue, &value));

  EqualDistanceNode* node = nullptr;
  EqualDistanceValue* valueNode = nullptr;
  const int64_t before = DimSys::TestGetLiveNodeCount();
  m_solver->SetupEqualDistanceNode(nullptr, node, valueNode);
  ASSERT_TRUE(node != nullptr && valueNode != nullptr);
  EXPECT_TRUE(node->DoesQSMNodeExist() && valueNode->DoesQSMNodeExist());
  // Called again with both pointers set. The count of live nodes must be up by 2, not by 4,
  // compared with the state before the first call.
  m_solver->SetupEqualDistanceNode(nullptr, node, valueNode);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), before + 2) << "the pair is made once";

  // The list is an output: what the caller had in it is cleared, and no construction here supplies
  // an edge.
  std::vector<int32_t> edges{7, 8};
  m_solver->GetHeightLockedBcurveEdges(edges);
  EXPECT_TRUE(edges.empty()) << "only the constructions' edges";
  m_solver->SetBendRadiiOfOperation({{RefDefPair(5, nullptr), 2.0}});
  // The first radius given for an entity wins. Entity 5 keeps 2.0 against the later 9.0, while 6
  // is new and is added, which makes two entries.
  m_solver->SetBendRadiiOfOperation({{RefDefPair(5, nullptr), 9.0}, {RefDefPair(6, nullptr), 1.0}});
  EXPECT_EQ(m_solver->GetBendRadiiOfOperation().at(RefDefPair(5, nullptr)), 2.0);
  EXPECT_EQ(m_solver->GetBendRadiiOfOperation().size(), 2u);
  EXPECT_EQ(m_solver->GetReplacementEntity(m_topFace), 0) << "no replacement lookup";
  int which = -1, geometryClass = -1;
  EXPECT_FALSE(m_solver->IsOneOfGeometriesBeingReplaced(m_top, m_bottom, which, geometryClass));
  EXPECT_EQ(m_solver->GetInteractionVersionOrCurrent(), m_session->GetVersion());
}

TEST_F(SolverReadBackTest, ARelationsBondsMadeByTheLibraryJoinItsSolverForm) {
  Make();
  Relation* relation = Relation::CreateBinary(m_session, ZEM::RelationTypeCoPlanar,
                                              RefOf(m_topFace), RefOf(m_sideFace));
  ASSERT_NE(relation, nullptr);
  auto* held = new SolverRelation(m_solver.get(), relation, false);
  m_solver->TestGetSolverRelations()[relation] = held;
  // This only queues the relationship. The bonds come into being in ProcessListsForAddBonds, which
  // then hands them to the solver form found through the relation.
  m_solver->ListRelationshipForAddBonds({m_top, m_side}, BRLRelationshipTypeCoplanar, relation);
  ASSERT_EQ(m_solver->TestGetRelationshipsToAdd().size(), 1u);
  EXPECT_EQ(m_solver->TestGetRelationshipsToAdd()[0].GetText(), relation->GetDebugText());
  EXPECT_EQ(m_solver->GetSolverRelation(relation), held);
  ASSERT_TRUE(m_solver->ProcessListsForAddBonds());
  EXPECT_FALSE(held->GetBonds().empty());
  for (Bond* bond : held->GetBonds()) EXPECT_TRUE(bond->DoesQSMNodeExist());
  // A relationship whose relation the solver does not hold leaves its bonds to nobody.
  Relation* loose = Relation::CreateBinary(m_session, ZEM::RelationTypeCoPlanar, RefOf(m_topFace),
                                           RefOf(m_bottomFace));
  ASSERT_NE(loose, nullptr);
  // Counted before the second run, so that bonds of the loose relation landing in the wrong solver
  // form would show.
  const size_t bonds = held->GetBonds().size();
  m_solver->ListRelationshipForAddBonds({m_top, m_bottom}, BRLRelationshipTypeCoplanar, loose);
  EXPECT_TRUE(m_solver->ProcessListsForAddBonds());
  EXPECT_EQ(held->GetBonds().size(), bonds);
}

TEST_F(SolverReadBackTest, HelpPointsFollowTheSolveAndARelationWithoutBondsDoesNotStopTheWalk) {
  Make();
  // Kept first in tag order: a relation held without bonds.
  // Types without a value: help data then changes nothing else.
  Relation* empty = Relation::CreateBinary(m_session, ZEM::RelationTypePerpendicular,
                                           RefOf(m_sideFace), RefOf(m_bottomFace));
  Relation* distance = Relation::CreateBinary(m_session, ZEM::RelationTypeParallel,
                                              RefOf(m_topFace), RefOf(m_bottomFace));
  ASSERT_TRUE(empty != nullptr && distance != nullptr);
  // The walk goes by tag, so this makes sure the relation without bonds comes first. If the walk
  // stopped there, the second relation would keep its old help points and the test would fail.
  ASSERT_LT(empty->GetTag(), distance->GetTag());
  m_solver->TestGetSolverRelations()[empty] = new SolverRelation(m_solver.get(), empty, true);
  auto* held = new SolverRelation(m_solver.get(), distance, false);
  TypedBond* height = Distance(m_top, m_bottom, 40);
  held->AddBond(height);
  m_solver->TestGetSolverRelations()[distance] = held;
  // The height driven from 40 to 50.
  ASSERT_TRUE(height->SetRigid(false));
  ASSERT_TRUE(VNode::Create(Sys(), height)->AddToQSM());
  ASSERT_TRUE(height->SetValue(50));
  ASSERT_TRUE(m_solver->CallReEvaluate());
  // The end-data refresh and the update pass's help-point step do the same.
  const std::vector<double> start{50, 30, 40};
  using Update = void (Solver::*)();
  // Both steps are member functions of the same form, so one loop checks them against the same
  // expectations.
  for (Update update : {&Solver::UpdateRelationEndData, &Solver::UpdateRelationHelpPoints}) {
    // The help points are put back to the start values before each step. Otherwise the second step
    // could pass on what the first one wrote.
    for (Reference* reference : distance->GetReferences())
      distance->SetReferenceHelpData(reference, static_cast<ZEM::ReferenceHelpDataType>(1),
                                     &start);
    (m_solver.get()->*update)();
    for (size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      int kind = 0;
      std::vector<double> values;
      distance->GetReferenceHelpData(distance->GetReferences()[i], kind, values);
      EXPECT_EQ(kind, 1);
      double x = 0, y = 0, z = 0;
      // The references were given as top and then bottom, so index 0 belongs to the top node. The
      // expected point is asked directly from the dimension system and must match exactly.
      Sys()->GetHelpPoint(height, i == 0 ? m_top : m_bottom, x, y, z);
      EXPECT_EQ(values, (std::vector<double>{x, y, z}));
      EXPECT_NE(values, start) << "refreshed from the dimension system";
    }
  }
}

// A toolkit feature of the type over the block's faces, with its unders.
int MakeFeature(int type, std::vector<int> topols, std::vector<int> unders) {
  // One label for each topology and each under. The options hold pointers into these vectors, so
  // the vectors have to live until the toolkit call returns.
  std::vector<int> labels(topols.size(), 1);
  std::vector<int> underLabels(unders.size(), 1);
  KWM_TOPOL_make_feat_o_s options{4,
                                  0,
                                  static_cast<int>(unders.size()),
                                  unders.data(),
                                  underLabels.data(),
                                  0,
                                  type,
                                  0,
                                  nullptr,
                                  nullptr};
  int feature = 0;
  EXPECT_EQ(KWM_TOPOL_make_feat(static_cast<int>(topols.size()), topols.data(), labels.data(), 1, 0,
                                &options, &feature),
            0);
  // Stays 0 when the toolkit refuses, which the caller asserts against.
  return feature;
}

TEST_F(SolverReadBackTest, AFeatureIsConfiguredThroughItsUndersOrForARigidOneItsOwnFaces) {
  Make();
  const int32_t away = FaceFacing(m_block, Vec(-1, 0, 0));
  const int32_t front = FaceFacing(m_block, Vec(0, -1, 0));
  // Supplies the solved state in which top and bottom are configured, while the front and -x faces
  // have no node at all.
  ASSERT_EQ(m_solver->TestDragByTranslation(m_top, Vec(0, 0, 10)), 1);
  const std::set<RefDefPair, RefDefPairLessThan> none;
  const std::set<RefDefPair, RefDefPairLessThan> bottom{RefDefPair(m_bottomFace, nullptr)};
  // The table sets a plain feature against a rigid one. For a plain one a configured under or a
  // configured extra pair is enough: with front over away and the bottom as extra the answer is
  // yes. A rigid one looks at its own face only, so front over the configured top, with the bottom
  // as extra, is still no.
  struct Case {
    const char* what;
    int type;
    int32_t face, under;
    // Points to one of the two sets above, which outlive the table.
    const std::set<RefDefPair, RefDefPairLessThan>* extra;
    bool configured;
  } cases[] = {
      {"under configured", KWM_feat_plain_c, front, m_topFace, &none, true},
      {"extra configured", KWM_feat_plain_c, front, away, &bottom, true},
      {"nothing held", KWM_feat_plain_c, front, away, &none, false},
      {"rigid, own face configured", KWM_feat_rigid_c, m_bottomFace, away, &none, true},
      {"rigid ignores unders and extra", KWM_feat_rigid_c, front, m_topFace, &bottom, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int feature = MakeFeature(c.type, {c.face}, {c.under});
    ASSERT_NE(feature, 0);
    bool configured = !c.configured;
    EXPECT_TRUE(m_solver->IsFeatureConfigured(feature, configured, *c.extra));
    EXPECT_EQ(configured, c.configured);
    // Several cases use the front face, so each feature is deleted before the next one is made on
    // it.
    KWM_FEAT_delete(feature);
  }
}

}  // namespace
