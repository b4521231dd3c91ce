// Connector constructions of the labelled bent plate: origin and axis between its planar plates,
// bend cylinders from the bend construction or late ones from the bend faces, the radius the
// axis follows, heal-plane bonds made once, and the bendless plane through a junction of a
// planar and a cylindrical layer or of two cylindrical ones.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <memory>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "fixtures/Fixtures.h"
#include "foundation/Predicates.h"
#include "model/base/Reference.h"
#include "model/structure/CoordinateSystem.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/Set.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

class ConnectorConstruction : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    m_session->BodySeen(ZEMBody(m_plate.body));
    m_volume = kwmtest::Volume(m_plate.body);
    m_session->TestSetConnectorAxisType(ZEM::ConnectorAxisTypeInsidePlusOffset);
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  }
  void TearDown() override {
    m_solver.reset();
    for (LX_TAG_t body : m_bodies) LX_ENTITY_delete(1, &body);
    LX_TAG_t body = m_plate.body;
    LX_ENTITY_delete(1, &body);
    ReferenceSessionTest::TearDown();
  }
  void UseAlgorithm(ZEM::ConfigureAlgorithm algorithm) {
    ASSERT_NE(m_session->GetConfigureOptions(), nullptr);
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(algorithm);
  }
  void SetAxisType(int32_t code) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    KWMUtils::JointSetAxisType(m_session->GetVersion(), m_plate.joint, code, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  Connector* Add() {
    m_solver->AddConnector(m_plate.joint, m_session, nullptr);
    return m_solver->FindConnector(m_plate.joint);
  }
  void ExpectBodyAsItWas() {
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume);
  }
  static void PlaneOf(GeometryBase* plane, Vec& location, Dir& normal) {
    EXPECT_TRUE(plane->GetLocation(location, false));
    EXPECT_TRUE(plane->GetNormal(normal, false));
  }
  static double Radius(GeometryBase* cylinder) {
    double radius = 0.0;
    EXPECT_TRUE(cylinder != nullptr && cylinder->GetRadius(radius));
    return radius;
  }

  kwmtest::LabelledPlate m_plate;
  double m_volume = 0.0;
  std::unique_ptr<Solver> m_solver;
  std::vector<LX_TAG_t> m_bodies;
};

// The bend axis is the line x = 0, z = 5 along y.
TEST_F(ConnectorConstruction, PlanarPlatesUnderAlgorithm1GetAnOriginAndAnAxisInOneSet) {
  UseAlgorithm(ZEM::ConfigureAlgorithm1);
  Connector* connector = Add();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->GetConnectorTag(), m_plate.joint);
  ASSERT_NE(connector->GetPoint(), nullptr);
  ASSERT_NE(connector->GetAxis(), nullptr);
  EXPECT_EQ(connector->GetInnerCylinderGeometry(), nullptr);
  EXPECT_EQ(connector->GetDefinedGeometry(), connector->GetAxis());
  Vec point, along;
  Dir direction;
  ASSERT_TRUE(connector->GetPoint()->GetLocation(point, false));
  ASSERT_TRUE(connector->GetAxis()->GetLocation(along, false));
  ASSERT_TRUE(connector->GetAxis()->GetDirection(direction, false));
  EXPECT_TRUE(Dir::IsParallel(direction, Dir::YAxis()));
  EXPECT_TRUE(IsPointOnLine(point, Vec(0, 0, 5), Dir::YAxis()));
  EXPECT_TRUE(IsPointOnLine(along, Vec(0, 0, 5), Dir::YAxis()));
  Set* set = connector->GetSet();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(connector->GetAxis()->GetSet(), set);
  EXPECT_TRUE(connector->HasPlanarPlates(m_session->GetVersion()));
  EXPECT_FALSE(connector->GetUpdateAxisOffsetRequired());

  m_solver->AddConnector(m_plate.joint, m_session, nullptr);
  EXPECT_EQ(m_solver->FindConnector(m_plate.joint), connector) << "one per joint";

  // A rule on the joint acts on the connector's axis.
  const RuleData rule(ZEM::RuleTypeDoNotMove, {RefDefPair(m_plate.joint, nullptr)}, Vec(),
                      RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone, nullptr);
  SolverRule solverRule(m_solver.get(), rule);
  Vec ruleDirection;
  EXPECT_EQ(solverRule.CreateGeometry(rule, rule.GetRefDefPairs().front(), ruleDirection),
            connector->GetDefinedGeometry());
  ExpectBodyAsItWas();
}

TEST_F(ConnectorConstruction, AJointTheToolkitDoesNotKnowOrAnUnknownAlgorithmMakesNoGeometry) {
  UseAlgorithm(ZEM::ConfigureAlgorithm1);
  m_solver->AddConnector(999999, m_session, nullptr);
  EXPECT_EQ(m_solver->FindConnector(999999), nullptr);

  // Any other algorithm: the connector stands without geometry.
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(static_cast<ZEM::ConfigureAlgorithm>(0));
  std::unique_ptr<Connector> bare(Connector::CreateConnector(m_plate.joint, m_solver.get(),
                                                             m_session, m_plate.flat,
                                                             m_plate.upright));
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetDefinedGeometry(), nullptr);
  EXPECT_EQ(bare->GetSet(), nullptr);
  bare->MakeCylinderConstraints();
  bare->MakeHealPlaneAxisCoincidentConstraint(m_plate.flat, nullptr);
  EXPECT_EQ(bare->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.flat), nullptr);
  ExpectBodyAsItWas();
}

// Under algorithm 2 with callback bend constructions, the joint radius 3 equal to the inner
// bend face's radius and axis type "inside plus offset", the bend faces give late cylinders.
TEST_F(ConnectorConstruction, Algorithm2MakesLateCylindersWhenTheAxisFollowsTheRadius) {
  UseAlgorithm(ZEM::ConfigureAlgorithm2);
  m_session->SetAllowCallbackBendConstructions(true);
  SetAxisType(KWM_axis_inside_plus_offset_c);
  const int64_t before = DimSys::TestGetLiveNodeCount();
  Connector* connector = Add();
  ASSERT_NE(connector, nullptr);
  ASSERT_NE(connector->GetInnerCylinderGeometry(), nullptr);
  ASSERT_NE(connector->GetOuterCylinderGeometry(), nullptr);
  EXPECT_NEAR(Radius(connector->GetInnerCylinderGeometry()), 3.0, 1e-9);
  EXPECT_NEAR(Radius(connector->GetOuterCylinderGeometry()), 5.0, 1e-9);
  EXPECT_NE(connector->GetAxis(), nullptr);
  EXPECT_TRUE(connector->GetUpdateAxisOffsetRequired());
  // The layers touching the outer bend face: the flat's bottom and the upright's outer face.
  std::vector<int> tangent = connector->GetTangentLayerFaces();
  std::sort(tangent.begin(), tangent.end());
  std::vector<int> expected{m_plate.f.bottom, m_plate.f.outer};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(tangent, expected);
  // Point, axis, set, two cylinders and the distance and concentric bonds.
  EXPECT_GE(DimSys::TestGetLiveNodeCount() - before, 7);
  ExpectBodyAsItWas();
}

// The flat plate's bottom touches the outer cylinder: a tangent and a perpendicular bond, and
// the bond keeping its heal plane through the bend axis; the top is not next to the bend.
TEST_F(ConnectorConstruction, ALayerNextToTheBendStaysTangentAndTheHealPlaneHoldsTheAxis) {
  UseAlgorithm(ZEM::ConfigureAlgorithm2);
  m_session->SetAllowCallbackBendConstructions(true);
  SetAxisType(KWM_axis_inside_plus_offset_c);
  PlateConstruction* flat = PlateConstruction::Create(m_session, m_plate.flat);
  ASSERT_NE(flat, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ASSERT_NE(flat->GetOrCreateHealPlane(m_plate.joint, &result), nullptr);
  Connector* connector = Add();
  ASSERT_NE(connector, nullptr);
  auto& registry = m_solver->TestGetRefDefPairToGeometryMap();
  const int64_t before = DimSys::TestGetLiveNodeCount();
  connector->MakeCylinderTangencyConstraintsForPlate(m_session, m_plate.flat, LX_CLASS_plane,
                                                     {m_plate.f.top, m_plate.f.bottom});
  EXPECT_NE(registry.count(RefDefPair(m_plate.f.bottom, nullptr)), 0u);
  EXPECT_EQ(registry.count(RefDefPair(m_plate.f.top, nullptr)), 0u);
  EXPECT_NE(connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.flat), nullptr);
  // The bottom's node, its two bonds, the heal plane's node and its bond.
  EXPECT_GE(DimSys::TestGetLiveNodeCount() - before, 5);
  // The bonds hold in the plate as it is: the layer tangent with its normal across the axis.
  ASSERT_TRUE(m_solver->CallReEvaluate());
  int regions = -1;
  m_solver->GetDimSys()->OverdefinedRegions(regions);
  EXPECT_EQ(regions, 0);
  ExpectBodyAsItWas();
}

// The joint's coordinate system: its X axis on the connector's axis, made once.
TEST_F(ConnectorConstruction, TheJointsCoordinateSystemIsTiedToTheAxisOnce) {
  UseAlgorithm(ZEM::ConfigureAlgorithm1);
  CoordinateSystem* system = CoordinateSystem::Create(m_session, m_plate.joint);
  ASSERT_NE(system, nullptr);
  m_solver->AddConnector(m_plate.joint, m_session, system);
  Connector* connector = m_solver->FindConnector(m_plate.joint);
  ASSERT_NE(connector, nullptr);
  EXPECT_TRUE(connector->GetIsCSysConstructionDone());
  EXPECT_NE(m_solver->FindGeometry(system->GetXAxis(), false), nullptr);
  const int64_t live = DimSys::TestGetLiveNodeCount();
  connector->MakeCSysConstraints(system, m_plate.flat, m_plate.upright);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live);
  ExpectBodyAsItWas();
}

TEST_F(ConnectorConstruction, Algorithm2WithAnotherAxisTypeLeavesTheRadiusAlone) {
  UseAlgorithm(ZEM::ConfigureAlgorithm2);
  m_session->SetAllowCallbackBendConstructions(true);
  SetAxisType(KWM_axis_inside_c);
  Connector* connector = Add();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->GetInnerCylinderGeometry(), nullptr);
  EXPECT_NE(connector->GetAxis(), nullptr);
  EXPECT_FALSE(connector->GetUpdateAxisOffsetRequired());
  double radius = 1.0;
  EXPECT_FALSE(connector->GetSolvedBendRadius(m_session, radius));
  EXPECT_EQ(radius, 0.0);
}

// The bend construction supplies its cylinders even when callbacks are forbidden; measured
// from the outer cylinder alone, the solved radius is 5 less the plate's thickness 2.
TEST_F(ConnectorConstruction, TheBendConstructionsCylindersAreUsedAndTheOuterOneLessTheThickness) {
  UseAlgorithm(ZEM::ConfigureAlgorithm2);
  m_session->SetAllowCallbackBendConstructions(false);
  SetAxisType(KWM_axis_inside_plus_offset_c);
  BendConstruction* bend = BendConstruction::Create(m_session, m_plate.joint);
  ASSERT_NE(bend, nullptr);
  Reference* outer = bend->GetOrCreateOuterGeometry();
  ASSERT_NE(outer, nullptr);
  Connector* connector = Add();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->GetInnerCylinderGeometry(), nullptr);
  ASSERT_NE(connector->GetOuterCylinderGeometry(), nullptr);
  EXPECT_EQ(connector->GetOuterCylinderGeometry(),
            static_cast<GeometryBase*>(m_solver->GetOrMakeGeometry(outer)));
  EXPECT_TRUE(connector->GetUpdateAxisOffsetRequired());
  double radius = 0.0;
  EXPECT_TRUE(connector->GetSolvedBendRadius(m_session, radius));
  EXPECT_NEAR(radius, 3.0, 1e-9);
  ExpectBodyAsItWas();
}

TEST_F(ConnectorConstruction, ABendConstructionsInnerCylinderStandsWithoutCallbacks) {
  UseAlgorithm(ZEM::ConfigureAlgorithm2);
  m_session->SetAllowCallbackBendConstructions(false);
  BendConstruction* bend = BendConstruction::Create(m_session, m_plate.joint);
  ASSERT_NE(bend, nullptr);
  Reference* inner = bend->GetOrCreateInnerGeometry();
  ASSERT_NE(inner, nullptr);
  Connector* connector = Add();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->GetInnerCylinderGeometry(),
            static_cast<GeometryBase*>(m_solver->GetOrMakeGeometry(inner)));
  EXPECT_NEAR(Radius(connector->GetInnerCylinderGeometry()), 3.0, 1e-9);
  EXPECT_EQ(connector->GetOuterCylinderGeometry(), nullptr);
  EXPECT_EQ(connector->GetDefinedGeometry(), connector->GetAxis());

  // The flat plate's heal plane keeps the bend axis: one bond, however often asked.
  PlateConstruction* flat = PlateConstruction::Create(m_session, m_plate.flat);
  ASSERT_NE(flat, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Reference* heal = flat->GetOrCreateHealPlane(m_plate.joint, &result);
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.flat), nullptr);
  connector->MakeHealPlaneAxisCoincidentConstraint(m_plate.flat, heal);
  TypedBond* bond = connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.flat);
  ASSERT_NE(bond, nullptr);
  const int64_t live = DimSys::TestGetLiveNodeCount();
  connector->MakeHealPlaneAxisCoincidentConstraint(m_plate.flat, heal);
  EXPECT_EQ(connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.flat), bond);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live);
  EXPECT_EQ(connector->GetHealPlaneAxisCoincidentConstraintForPlate(m_plate.upright), nullptr);
  ExpectBodyAsItWas();
}

TEST_F(ConnectorConstruction, TheNeutralFactorLiesInTheUnitRange) {
  const struct {
    double value;
    bool valid;
  } rows[] = {{0.0, true}, {1.0, true}, {0.44, true}, {-5e-9, true}, {1.0 + 5e-9, true},
              {-0.01, false}, {1.01, false}, {-1e-7, false}};
  for (const auto& row : rows)
    EXPECT_EQ(Connector::IsNeutralFactorValid(row.value), row.valid) << row.value;
}

// A second bent plate labelled as a flat plate joined directly to a rolled plate made of the
// bend faces: a joint without bend faces between a planar and a cylindrical layer.
class RolledJoint : public ConnectorConstruction {
 protected:
  void SetUp() override {
    ConnectorConstruction::SetUp();
    m_body = kwmtest::BentPlate();
    ASSERT_NE(m_body, 0);
    m_bodies.push_back(m_body);
    m_session->BodySeen(ZEMBody(m_body));
    m_f = kwmtest::FacesOfBentPlate(m_body);
    ASSERT_EQ(KWM_FACE_make_plate(1, &m_f.top, 1, &m_f.bottom, 0, nullptr, &m_flat), 0);
    ASSERT_EQ(KWM_FACE_make_plate(1, &m_f.bendInner, 1, &m_f.bendOuter, 0, nullptr, &m_rolled),
              0);
    KWM_PLATE_make_joint_o_s options{2, KWM_VERSION, 1, 0.0, 50481, KWM_axis_default_c};
    ASSERT_EQ(KWM_PLATE_make_joint(m_flat, m_rolled, 0, &options, &m_joint), 0);
  }

  LX_TAG_t m_body = 0;
  kwmtest::BentPlateFaces m_f{};
  int m_flat = 0, m_rolled = 0, m_joint = 0;
};

TEST_F(RolledJoint, Algorithm1RefusesAJointWithACylindricalPlate) {
  UseAlgorithm(ZEM::ConfigureAlgorithm1);
  m_solver->AddConnector(m_joint, m_session, nullptr);
  EXPECT_EQ(m_solver->FindConnector(m_joint), nullptr);
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

// The flat plate's layers touch the rolled plate's along the lines x = 0, z = 2 and z = 0: the
// bendless plane x = 0 holds the cylinders' axis, and the layers stay tangent across them.
TEST_F(RolledJoint, Algorithm2GivesABendlessConnectorAndItsConditions) {
  UseAlgorithm(ZEM::ConfigureAlgorithm2);
  m_solver->AddConnector(m_joint, m_session, nullptr);
  Connector* connector = m_solver->FindConnector(m_joint);
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->GetAxis(), nullptr);
  EXPECT_EQ(connector->GetInnerCylinderGeometry(), nullptr);
  EXPECT_FALSE(connector->GetUpdateAxisOffsetRequired());
  if (connector->GetBendlessConnectorPlane() == nullptr) {
    std::vector<int32_t> flat, rolled;
    KWMUtils::PlateAskLayerFaces(m_session->GetVersion(), m_flat, flat, nullptr);
    KWMUtils::PlateAskLayerFaces(m_session->GetVersion(), m_rolled, rolled, nullptr);
    connector->MakeBendlessConnectorPlane(flat, rolled);
  }
  GeometryBase* plane = connector->GetBendlessConnectorPlane();
  ASSERT_NE(plane, nullptr);
  Vec location;
  Dir normal;
  PlaneOf(plane, location, normal);
  EXPECT_TRUE(Dir::IsParallel(normal, Dir::XAxis()));
  EXPECT_TRUE(IsLineInPlane(Vec(0, 0, 5), Dir::YAxis(), location, normal));

  const int64_t before = DimSys::TestGetLiveNodeCount();
  connector->MakeBendlessConnectorConstraintsForPlates(m_session, m_flat, m_rolled);
  // Two tangencies, the perpendicular to the flat layer, the axis line and its coincidence.
  EXPECT_GE(DimSys::TestGetLiveNodeCount() - before, 5);
  EXPECT_TRUE(connector->GetThicknessFaceEdgesToReplace().empty());
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

// A connector made under no known algorithm, given layer lists directly.
class BendlessPlane : public ConnectorConstruction {
 protected:
  Connector* Bare() {
    ConfigureOptions* options = m_session->GetConfigureOptions();
    options->SetConfigureAlgorithm(static_cast<ZEM::ConfigureAlgorithm>(0));
    m_bare.reset(Connector::CreateConnector(m_plate.joint, m_solver.get(), m_session,
                                            m_plate.flat, m_plate.upright));
    return m_bare.get();
  }
  void TearDown() override {
    m_bare.reset();
    ConnectorConstruction::TearDown();
  }
  std::unique_ptr<Connector> m_bare;
};

// The flat plate's planar layers meeting the bend's cylindrical ones: the plane holds the axis
// x = 0, z = 5 and the flat layer's normal z, so it is the plane x = 0.
TEST_F(BendlessPlane, APlanarAndACylindricalLayerGiveThePlaneThroughTheAxis) {
  Connector* connector = Bare();
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(connector->GetDefinedGeometry(), nullptr);
  std::vector<int> flat{m_plate.f.top, m_plate.f.bottom};
  std::vector<int> rolled{m_plate.f.bendInner, m_plate.f.bendOuter};
  connector->MakeBendlessConnectorPlane(rolled, flat);
  GeometryBase* plane = connector->GetBendlessConnectorPlane();
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(connector->GetDefinedGeometry(), plane);
  Vec location;
  Dir normal;
  PlaneOf(plane, location, normal);
  EXPECT_TRUE(Dir::IsParallel(normal, Dir::XAxis()));
  EXPECT_TRUE(IsLineInPlane(Vec(0, 0, 5), Dir::YAxis(), location, normal));
  ExpectBodyAsItWas();
}

TEST_F(BendlessPlane, TwoPlanarLayersOrCoaxialCylindersGiveNoPlane) {
  Connector* connector = Bare();
  ASSERT_NE(connector, nullptr);
  std::vector<int> flat{m_plate.f.top};
  std::vector<int> upright{m_plate.f.inner};
  connector->MakeBendlessConnectorPlane(flat, upright);
  EXPECT_EQ(connector->GetBendlessConnectorPlane(), nullptr);
  std::vector<int> inner{m_plate.f.bendInner};
  std::vector<int> outer{m_plate.f.bendOuter};
  connector->MakeBendlessConnectorPlane(inner, outer);
  EXPECT_EQ(connector->GetBendlessConnectorPlane(), nullptr) << "the axes meet";
  EXPECT_TRUE(connector->GetThicknessFaceEdgesToReplace().empty());
}

// Two holes of a block, axes along z through (5, 5) and (15, 5): the plane holds both.
TEST_F(BendlessPlane, TwoCylindersOnParallelAxesGiveThePlaneHoldingBoth) {
  Connector* connector = Bare();
  ASSERT_NE(connector, nullptr);
  LX_TAG_t block = zem::fixtures::BlockWithHoleGrid(2, 1, 10, 2, 30);
  m_bodies.push_back(block);
  std::vector<LX_TAG_t> holes = kwmtest::FacesOfClass(block, LX_CLASS_cyl);
  ASSERT_EQ(holes.size(), 2u);
  std::vector<int> a{holes[0]}, b{holes[1]};
  connector->MakeBendlessConnectorPlane(a, b);
  GeometryBase* plane = connector->GetBendlessConnectorPlane();
  ASSERT_NE(plane, nullptr);
  Vec location;
  Dir normal;
  PlaneOf(plane, location, normal);
  LXUtils lx;
  for (LX_TAG_t hole : holes) {
    Vec point;
    Dir axis;
    ASSERT_EQ(lx.GetAnalyticData(hole, nullptr, nullptr, &point, &axis, nullptr, nullptr, nullptr,
                                 nullptr, nullptr),
              LX_CLASS_cyl);
    EXPECT_TRUE(IsLineInPlane(point, axis, location, normal));
  }
  EXPECT_TRUE(kwmtest::Valid(block));
}

}  // namespace
}  // namespace modeltest
