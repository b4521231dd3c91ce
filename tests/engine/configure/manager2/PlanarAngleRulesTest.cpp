// The rules a planar-angle edit gives the manager on a real block (an angle between its top and
// its side at x = 10): the rotation points of each end, the keep-rigid rule about them with the
// entities held at each pivot, the end planes kept on coplanar end-data planes, and the pivot
// filters. Then, on the labelled bent plate and a block with bosses: the plate-width records the
// manager caches, the plate-connector axis rule, the line held between thickness faces, and the
// tangent and tipping-pair choices.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "solver/constructions/Connector.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr auto kMoving = ZEM::RelationEndBehaviourTypeMoving;

class PlanarAngleRules : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 10.0 * 20 * 30);
    m_top = kwmtest::FaceNear(m_body, 5, 10, 30, LX_CLASS_plane);
    m_side = kwmtest::FaceNear(m_body, 10, 10, 15, LX_CLASS_plane);
    m_back = kwmtest::FaceNear(m_body, 0, 10, 15, LX_CLASS_plane);
    m_bottom = kwmtest::FaceNear(m_body, 5, 10, 0, LX_CLASS_plane);
    m_front = kwmtest::FaceNear(m_body, 5, 0, 15, LX_CLASS_plane);
    ASSERT_TRUE(m_top && m_side && m_back && m_bottom && m_front);
  }
  void TearDown() override {
    if (m_other != 0) m_lx.EntityDelete(m_other);
    if (m_plane != 0) m_lx.EntityDelete(m_plane);
    ManagerTwoTest::TearDown();
  }
  // The angle between the top and the side, each end listing the faces given.
  Relation* Angle(const std::vector<int32_t>& topData, const std::vector<int32_t>& sideData) {
    m_topRef = Ref(m_top);
    m_sideRef = Ref(m_side);
    auto* relation =
        new Relation(m_session, ZEM::RelationTypePlanarAngle, {m_topRef, m_sideRef, Ref(m_front)});
    relation->RegisterWithInteraction();
    for (auto [reference, faces] : {std::pair{m_topRef, &topData}, std::pair{m_sideRef, &sideData}}) {
      if (faces->empty()) continue;
      Relation::EndData data;
      for (int32_t face : *faces) data.supportingBehaviours.push_back({Ref(face), kMoving});
      relation->SetEndData(reference, data);
    }
    return relation;
  }
  // About the line where the top and the side meet.
  bool Find(Relation* relation, ConfigureManager2::RotationPointMap& found) {
    return m_manager->FindRotationPointsForAngleRelationEnds(relation, found, Vec(10, 0, 30),
                                                             Dir(0, 1, 0));
  }
  const std::vector<ConfigureRule>& Rules() { return m_manager->GetRules().GetRuleVector(); }
  const BehaviourGraph::ClusterList& Clusters() {
    return m_manager->GetBehaviourGraph()->GetDefinedRuleClusters();
  }
  static PivotVertexData Pivot(const Vec& point, std::vector<int32_t> entities,
                               std::vector<int32_t> fixed) {
    PivotVertexData pivot;
    pivot.SetPosition(point);
    pivot.GetEntities() = std::move(entities);
    pivot.GetFurtherEntities() = std::move(fixed);
    return pivot;
  }

  int32_t m_top = 0, m_side = 0, m_back = 0, m_bottom = 0, m_front = 0, m_other = 0, m_plane = 0;
  Reference* m_topRef = nullptr;
  Reference* m_sideRef = nullptr;
};

// The top's end data is the back face: its vertices on the top plane, (0, 0, 30) and (0, 20, 30),
// lie at one distance from the axis x = 10, z = 30 and on one line along it, so both are kept.
// The side's end data is the bottom, whose nearest vertices lie on the side's plane.
TEST_F(PlanarAngleRules, EachEndTurnsAboutItsNearestPointsOnItsPlane) {
  Relation* relation = Angle({m_back}, {m_bottom});
  // The steps of each end after its end-data references are collected.
  ConfigureManager2::RotationPointMap found;
  for (auto [end, face] : {std::pair{m_topRef, m_back}, std::pair{m_sideRef, m_bottom}}) {
    std::vector<PivotVertexData> pivots;
    ASSERT_TRUE(m_manager->TestFindClosestRotationPoint({face}, Vec(10, 0, 30), Dir(0, 1, 0),
                                                        end, pivots));
    ASSERT_TRUE(m_manager->FilterVirtualRotationPoints(pivots, Dir(0, 1, 0)));
    std::vector<PivotVertexData> adjusted;
    EXPECT_FALSE(m_manager->MovePivotPointsOntoBlendAxes(pivots, Dir(0, 1, 0), adjusted))
        << "block vertices need no virtual vertex";
    found[end] = pivots;
  }
  // Nothing of the back face lies on the side's plane.
  std::vector<PivotVertexData> none;
  EXPECT_FALSE(m_manager->TestFindClosestRotationPoint({m_back}, Vec(10, 0, 30), Dir(0, 1, 0),
                                                       m_sideRef, none));
  EXPECT_TRUE(none.empty());
  auto xs = [](const std::vector<PivotVertexData>& pivots, int axis) {
    std::vector<double> out;
    for (const PivotVertexData& pivot : pivots) {
      const Vec& p = pivot.GetPosition();
      out.push_back(axis == 0 ? p.x : axis == 1 ? p.y : p.z);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  const std::vector<PivotVertexData>& top = found.at(m_topRef);
  ASSERT_EQ(top.size(), 2u);
  for (const PivotVertexData& pivot : top) {
    EXPECT_NEAR(pivot.GetPosition().x, 0.0, 1e-9);
    EXPECT_NEAR(pivot.GetPosition().z, 30.0, 1e-9);
  }
  EXPECT_EQ(xs(top, 1), (std::vector<double>{0.0, 20.0}));
  const std::vector<PivotVertexData>& side = found.at(m_sideRef);
  ASSERT_EQ(side.size(), 2u);
  for (const PivotVertexData& pivot : side) {
    EXPECT_NEAR(pivot.GetPosition().x, 10.0, 1e-9);
    EXPECT_NEAR(pivot.GetPosition().z, 0.0, 1e-9);
  }

  // The rules made from them: one keep-rigid rule per end, hidden, about its points; the
  // finder's pivots hold no fixed entities, so no do-not-move rules come with them.
  for (auto& [end, pivots] : found)
    ASSERT_TRUE(m_manager->CreatePlanarAngleRotationPointRule(relation, end, pivots));
  ASSERT_EQ(Rules().size(), 2u);
  for (const ConfigureRule& rule : Rules()) {
    EXPECT_FALSE(rule.IsExternallyVisible());
    std::vector<Vec> points;
    int tag = 0;
    std::vector<RuleData::RefDefGeometryPair> references;
    ASSERT_TRUE(rule.GetPlanarAngleRotationPoints(points, tag, references));
    EXPECT_EQ(tag, relation->GetTag());
    EXPECT_EQ(points.size(), 2u);
    EXPECT_FALSE(rule.GetDefinesRotationAxis());
  }
  EXPECT_EQ(Clusters().size(), 2u);
  EXPECT_EQ(m_manager->GetPlanarAngleRotationPoints().size(), 4u);
}

// Ends without end data get no entry and the map is replaced; an end whose data holds a
// reference that is not planar refuses and leaves the map as it was.
TEST_F(PlanarAngleRules, EndsWithoutDataGetNoEntryAndARefusalKeepsTheMap) {
  ConfigureManager2::RotationPointMap found{{nullptr, {PivotVertexData()}}};
  ASSERT_TRUE(Find(Angle({}, {}), found));
  EXPECT_TRUE(found.empty());

  const int32_t edge = fx::FaceEdges(m_back).front();
  found = {{nullptr, {PivotVertexData()}}};
  Relation* relation = Angle({edge}, {});
  EXPECT_FALSE(Find(relation, found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.begin()->first, nullptr);
  // No connectors and no thickness faces: no connector rule, and no rule at all.
  EXPECT_FALSE(m_manager->CreatePlanarAngleConnectorRules(relation));
  EXPECT_TRUE(Rules().empty());
}

// The pivots' fixed entities are held; the faces that define a pivot (the turning end among them)
// are not. Shared fixed entities give one rule each.
TEST_F(PlanarAngleRules, RotationPointRuleHoldsEachFixedEntityOnce) {
  Relation* relation = Angle({m_back}, {m_bottom});
  std::vector<PivotVertexData> pivots{Pivot(Vec(0, 0, 30), {m_top, m_back, m_front}, {m_back}),
                                      Pivot(Vec(0, 20, 30), {m_top, m_back}, {m_back, m_bottom})};
  ASSERT_TRUE(m_manager->CreatePlanarAngleRotationPointRule(relation, m_topRef, pivots));
  ASSERT_EQ(Rules().size(), 3u);
  std::vector<Vec> points;
  int tag = 0;
  std::vector<RuleData::RefDefGeometryPair> references;
  ASSERT_TRUE(Rules()[0].GetPlanarAngleRotationPoints(points, tag, references));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_LT(Vec::Length(points[1] - Vec(0, 20, 30)), 1e-12);
  EXPECT_EQ(Rules()[0].GetLXEntity(), m_top);
  std::vector<int32_t> held;
  for (size_t k = 1; k < Rules().size(); ++k) {
    const ConfigureRule& rule = Rules()[k];
    EXPECT_TRUE(rule.IsDoNotMove());
    EXPECT_FALSE(rule.IsExternallyVisible());
    GeometrySubtype subtype{};
    ASSERT_TRUE(rule.GetRefDefGeometrySubType(rule.GetRefDefPair(), subtype));
    EXPECT_EQ(subtype, GeometrySubtype2);
    held.push_back(rule.GetLXEntity());
  }
  std::vector<int32_t> expected{m_back, m_bottom};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(held, expected);
  ASSERT_EQ(Clusters().size(), 1u);
  EXPECT_EQ(Clusters()[0]->GetBehaviourClass(),
            ConfigureRuleCluster::RuleBehaviourClassRelationEndDataMoving);
  EXPECT_EQ(Clusters()[0]->GetRules().size(), 3u);
  const auto& records = m_manager->GetPlanarAngleRotationPoints();
  ASSERT_EQ(records.size(), 2u);
  for (const auto& record : records) {
    EXPECT_EQ(record->rulePosition, 0);
    EXPECT_EQ(record->instance, nullptr);
    EXPECT_EQ(record->instanceTag, 0);
  }
}

// An end-data plane on the end's plane (the top of a second block beside this one) is kept
// coincident with it; one across it is not.
TEST_F(PlanarAngleRules, EndPlaneKeepsCoincidentWithCoplanarEndData) {
  m_other = fx::Block(5, 5, 30, fx::Vec(20, 0, 0));
  const int32_t otherTop = kwmtest::FaceNear(m_other, 22, 2, 30, LX_CLASS_plane);
  ASSERT_NE(otherTop, 0);
  Relation* relation = Angle({m_back, otherTop}, {m_bottom});
  m_manager->CreatePlanarAngleCoincidentEndRules(relation);
  ASSERT_EQ(Rules().size(), 1u);
  const ConfigureRule& rule = Rules()[0];
  EXPECT_EQ(rule.GetType(), ZEM::RuleTypeKeepCoincident);
  EXPECT_FALSE(rule.IsExternallyVisible());
  EXPECT_EQ(rule.GetLXEntity(0), m_top);
  EXPECT_EQ(rule.GetLXEntity(1), otherTop);
  ASSERT_EQ(Clusters().size(), 1u);
  EXPECT_EQ(Clusters()[0]->GetBehaviourClass(),
            ConfigureRuleCluster::RuleBehaviourClassPlanarAngleEndKeepCoi);
  EXPECT_TRUE(kwmtest::Valid(m_other));
}

TEST_F(PlanarAngleRules, OnlyVirtualPivotsNeedAUsableContactFace) {
  PivotVertexData own = Pivot(Vec(0, 0, 30), {m_top}, {});
  PivotVertexData virtualOnPlane = Pivot(Vec(0, 20, 30), {m_top}, {});
  virtualOnPlane.SetIsVirtual(true);
  virtualOnPlane.SetLookedThroughFaces({m_back});
  PivotVertexData virtualAlone = virtualOnPlane;
  virtualAlone.SetLookedThroughFaces({});
  std::vector<PivotVertexData> pivots{virtualAlone, own, virtualOnPlane};
  EXPECT_TRUE(m_manager->FilterVirtualRotationPoints(pivots, Dir(0, 1, 0)));
  ASSERT_EQ(pivots.size(), 2u);
  EXPECT_FALSE(pivots[0].IsNewPointNeeded());
  EXPECT_TRUE(pivots[1].IsNewPointNeeded());
  pivots = {virtualAlone};
  EXPECT_FALSE(m_manager->FilterVirtualRotationPoints(pivots, Dir(0, 1, 0)));
  EXPECT_TRUE(pivots.empty());
}

// A pivot whose faces hold no impure blend or slot about a parallel axis gives no copy, and a
// pivot on a vertex of its own refuses the whole list.
TEST_F(PlanarAngleRules, PivotsAwayFromBlendsAreNotMovedToAnAxis) {
  PivotVertexData onVertex = Pivot(Vec(0, 0, 30), {m_top}, {});
  PivotVertexData virtualOne = Pivot(Vec(0, 20, 30), {m_top}, {m_back});
  virtualOne.SetIsVirtual(true);
  virtualOne.SetLookedThroughFaces({m_back, m_front});
  PivotVertexData noFaces = virtualOne;
  noFaces.SetLookedThroughFaces({});
  const struct {
    const char* what;
    std::vector<PivotVertexData> pivots;
  } rows[] = {
      {"plain faces only", {virtualOne}},
      {"no faces around it", {noFaces}},
      {"a pivot on a vertex of its own", {virtualOne, onVertex}},
      {"a vertex pivot first", {onVertex, virtualOne}},
  };
  for (const auto& row : rows) {
    std::vector<PivotVertexData> out;
    EXPECT_FALSE(m_manager->MovePivotPointsOntoBlendAxes(row.pivots, Dir(0, 1, 0), out))
        << row.what;
    EXPECT_TRUE(out.empty()) << row.what;
  }
  std::vector<PivotVertexData> out;
  EXPECT_TRUE(m_manager->MovePivotPointsOntoBlendAxes({}, Dir(0, 1, 0), out))
      << "no pivots, no copies";
}

// Tangent relations pass; one on a construction plane passes only when such references are
// kept.
TEST_F(PlanarAngleRules, OnlyTangentRelationsPassTheTangentFilter) {
  LX_PLANE_sf_t sf{fx::Axes(fx::Vec(0, 0, 30))};
  ASSERT_EQ(LX_PLANE_create(&sf, &m_plane), 0);
  auto tangent = [&](int32_t a, int32_t b) {
    auto* relation = new Relation(m_session, ZEM::RelationTypeTangent, {Ref(a), Ref(b)});
    relation->RegisterWithInteraction();
    return relation;
  };
  Relation* faces = tangent(m_top, m_side);
  Relation* onPlane = tangent(m_top, m_plane);
  Relation* angle = Angle({m_back}, {m_bottom});
  std::vector<Relation*> relations{angle, faces, nullptr, onPlane};
  m_manager->FilterTangentRelations(relations, true);
  EXPECT_EQ(relations, (std::vector<Relation*>{faces, onPlane}));
  relations = {onPlane, angle, faces};
  m_manager->FilterTangentRelations(relations, false);
  EXPECT_EQ(relations, std::vector<Relation*>{faces});
}

// The plate-width records through the manager: either order gives one cached record, which the
// test hook clears.
TEST_F(ManagerTwoTest, PlateWidthRecordsOfAdjacentEndCapsAreCachedOnce) {
  kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Start(plate.body, kwmtest::BentPlateVolume());
  PlateWidthConfiguration first, second;
  m_manager->TestFindPlateWidthConfigurationForAdjacentEndCaps(plate.f.bendInner, plate.f.top,
                                                               first);
  m_manager->TestFindPlateWidthConfigurationForAdjacentEndCaps(plate.f.top, plate.f.bendInner,
                                                               second);
  EXPECT_EQ(first, second);
  ASSERT_EQ(m_manager->TestGetPlateWidthConfigurations().size(), 1u);
  int endCaps[2];
  first.GetEndCaps(endCaps);
  EXPECT_EQ(endCaps[0], std::min<int>(plate.f.top, plate.f.bendInner));
  EXPECT_NE(first.GetIntersectionEdge(), 0);
  EXPECT_EQ(first.GetBasePlate(), plate.flat);
  m_manager->TestClearPlateWidthCaches();
  EXPECT_TRUE(m_manager->TestGetPlateWidthConfigurations().empty());
}


// The rule keeping a connector's axis on a plate: only with the plate-connector behaviour on,
// only for a connector the solver has built, and once per pair however often it is asked.
TEST_F(ManagerTwoTest, PlateConnectorAxisRuleOnceAndOnlyWhenWanted) {
  kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Start(plate.body, kwmtest::BentPlateVolume());
  ConfigureOptions* options = m_session->GetConfigureOptions();
  const auto behaviour = ZEM::ConfigureRuleBehaviourTypePlateConnector;
  const std::vector<ConfigureRule>& rules = m_manager->GetRules().GetRuleVector();
  options->SetRuleBehaviour(behaviour, false);
  m_manager->AddPlateConnectorAxisRigidityRule(plate.flat, plate.joint);
  EXPECT_TRUE(rules.empty()) << "behaviour off";

  options->SetRuleBehaviour(behaviour, true);
  m_manager->AddPlateConnectorAxisRigidityRule(plate.flat, plate.joint);
  EXPECT_TRUE(rules.empty()) << "no connector in the solver";

  Solver* solver = m_manager->GetSolver();
  solver->AddConnector(plate.joint, m_session, nullptr);
  Connector* connector = solver->FindConnector(plate.joint);
  ASSERT_NE(connector, nullptr);
  ASSERT_NE(connector->GetDefinedGeometry(), nullptr);
  for (int round = 0; round < 2; ++round)
    m_manager->AddPlateConnectorAxisRigidityRule(plate.upright, plate.joint);
  // The keep-coincident rule, then the plate held still (it has no contour-flange positions).
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].GetType(), ZEM::RuleTypeKeepCoincident);
  EXPECT_FALSE(rules[0].IsExternallyVisible());
  EXPECT_EQ(rules[0].GetLXEntity(0), plate.upright);
  EXPECT_EQ(rules[0].GetLXEntity(1), plate.joint);
  EXPECT_TRUE(rules[1].IsDoNotMove());
  EXPECT_EQ(rules[1].GetLXEntity(), plate.upright);
  const auto& clusters = m_manager->GetBehaviourGraph()->GetDefinedRuleClusters();
  ASSERT_EQ(clusters.size(), 2u);
  EXPECT_EQ(clusters[1]->GetBehaviourClass(),
            ConfigureRuleCluster::RuleBehaviourClassSMConnectorAxisRigid);
  EXPECT_EQ(clusters[1]->GetRules().size(), 1u);
  // The pair asked first was recorded before its connector stood: it is not asked again.
  m_manager->AddPlateConnectorAxisRigidityRule(plate.flat, plate.joint);
  EXPECT_EQ(rules.size(), 2u);
}


// The pair standing for an identical class in tipping: a member already held still by a rule of
// the manager, else the pair itself, or, asked with the class's head, its first member.
TEST_F(ManagerTwoTest, TippingPairOfAnIdenticalClass) {
  Start(fx::BlockWithBossGrid(100, 60, 40, 2, 2, 10, 10), 100.0 * 60 * 40 + 4 * M_PI * 100 * 10);
  const int32_t a = kwmtest::FaceNear(m_body, 25, 15, 50, LX_CLASS_plane);
  const int32_t b = kwmtest::FaceNear(m_body, 75, 15, 50, LX_CLASS_plane);
  const int32_t base = kwmtest::FaceNear(m_body, 50, 30, 0, LX_CLASS_plane);
  ASSERT_TRUE(a && b && base);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeIdentical,
                                                   std::vector<Object*>{Ref(a), Ref(b)});
  ASSERT_NE(cls, nullptr);
  cls->MakeHeadReference();
  ASSERT_NE(cls->GetHeadReference(), nullptr);
  const RefDefPair head = cls->GetHeadReference()->GetRefDefPair();
  const RefDefPair pa(a, nullptr), pb(b, nullptr), pbase(base, nullptr);

  EXPECT_EQ(m_manager->GetRepresentativeTippingPair(pbase), pbase) << "in no class";
  EXPECT_EQ(m_manager->GetRepresentativeTippingPair(pb), pb) << "a member, nothing held";
  EXPECT_EQ(m_manager->GetRepresentativeTippingPair(head), pa) << "the head: its first member";

  ASSERT_TRUE(m_manager->AddRule(ConfigureRule(pb, ZEM::RuleTypeDoNotMove, Vec(), -1,
                                               RuleData::CSysRuleTypeNone,
                                               RuleData::PatternRuleTypeNone)));
  EXPECT_EQ(m_manager->GetRepresentativeTippingPair(pa), pb) << "the member held still";
  EXPECT_EQ(m_manager->GetRepresentativeTippingPair(head), pb);
}


// No connectors to hold, but an angle between two thickness faces of one plate about a line:
// the line stays put, visibly, in a cluster of its own, and the answer still asks for the
// rotation rules.
TEST_F(ManagerTwoTest, ALineBetweenThicknessFacesOfOnePlateStaysPut) {
  kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Start(plate.body, kwmtest::BentPlateVolume());
  // The flat plate's side at y = 0 made one of its border faces, next to its end.
  int32_t side = kwmtest::FaceNear(m_body, 20, 0, 1, LX_CLASS_plane);
  ASSERT_NE(side, 0);
  ASSERT_EQ(KWM_PLATE_add_border_faces(plate.flat, 1, &side, nullptr), 0);
  std::vector<int32_t> thickness;
  for (int32_t face : fx::Faces(m_body))
    if (m_session->FaceIsThicknessFace(face) && m_session->FaceGetPlate(face) == plate.flat)
      thickness.push_back(face);
  ASSERT_GE(thickness.size(), 2u);
  LX_LINE_sf_t sf{{fx::Vec(0, 0, 0), fx::Vec(0, 1, 0)}};
  int32_t line = 0;
  ASSERT_EQ(LX_LINE_create(&sf, &line), 0);
  auto angle = [&](int32_t third) {
    auto* relation = new Relation(m_session, ZEM::RelationTypePlanarAngle,
                                  {Ref(thickness[0]), Ref(thickness[1]), Ref(third)});
    relation->RegisterWithInteraction();
    return relation;
  };
  const std::vector<ConfigureRule>& rules = m_manager->GetRules().GetRuleVector();
  EXPECT_FALSE(m_manager->CreatePlanarAngleConnectorRules(angle(plate.f.top)));
  EXPECT_TRUE(rules.empty()) << "the third reference is no line";
  EXPECT_FALSE(m_manager->CreatePlanarAngleConnectorRules(angle(line)));
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_TRUE(rules[0].IsDoNotMove());
  EXPECT_TRUE(rules[0].IsExternallyVisible());
  EXPECT_EQ(rules[0].GetLXEntity(), line);
  const auto& clusters = m_manager->GetBehaviourGraph()->GetDefinedRuleClusters();
  ASSERT_EQ(clusters.size(), 1u);
  EXPECT_EQ(clusters[0]->GetBehaviourClass(),
            ConfigureRuleCluster::RuleBehaviourClassPlanarAngleAxis);
  m_lx.EntityDelete(line);
}

}  // namespace
}  // namespace modeltest
