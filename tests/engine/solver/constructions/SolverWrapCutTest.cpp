// The solver's flattened space of a wrap cut on the slotted bent plate (inner radius 3,
// thickness 2): one bend link from the flat base flange to the upright one, the upright's star
// whose transform rolls the bend out, flattened copies of the slot walls that continue the flat
// walls, the behaviour set, the bend-allowance coefficient that follows a radius relation, a
// turned bend that moves the flattened plate by the developed length (with the bend's cylinder,
// its frames held on the neutral layer), and the connector's axis moved into a drag's set; and a
// wrap cut over the two bends of a channel.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "WrapCutFixture.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureOptions.h"
#include "foundation/Predicates.h"
#include "model/base/Reference.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Relation.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/PlateStarLink.h"
#include "solver/constructions/SinglePlateStar.h"
#include "solver/constructions/SolverWrapCut.h"
#include "solver/core/EquationCoefficientStepDragWrapCutBendRadiusRelationValue.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysGNodeUser.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/LinearEquation.h"
#include "solver/dimsys/Set.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/operations/SolverOperation.h"

namespace modeltest {
namespace {

const double kPi = std::numbers::pi;

Vec Location(GeometryBase* node, bool placed) {
  Vec location;
  EXPECT_TRUE(node != nullptr && node->GetLocation(location, placed));
  return location;
}

Dir Normal(GeometryBase* node, bool placed) {
  Dir normal;
  EXPECT_TRUE(node != nullptr && node->GetNormal(normal, placed));
  return normal;
}

class SolverWrapCutTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_plate = kwmtest::LabelWrapCutPlate(0.2);
    ASSERT_NE(m_plate.body, 0);
    m_session->BodySeen(ZEMBody(m_plate.body));
    m_session->TestSetConnectorAxisType(ZEM::ConnectorAxisTypeInsidePlusOffset);
    SetFactor(0.5);
    m_volume = kwmtest::Volume(m_plate.body);
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    const kwmtest::WrapCutFaces& f = m_plate.f;
    m_walls = {f.flatWall[0], f.flatWall[1], f.uprightWall[0], f.uprightWall[1]};
    std::vector<Reference*> references;
    for (int32_t wall : m_walls)
      references.push_back(Reference::TestCreate(m_session, wall, nullptr));
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_wrapCut = WrapCut::Create(m_session, references, &result);
    ASSERT_NE(m_wrapCut, nullptr);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  void TearDown() override {
    m_solver.reset();
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume) << "never changed";
    LX_TAG_t body = m_plate.body;
    LX_ENTITY_delete(1, &body);
    ReferenceSessionTest::TearDown();
  }
  void SetFactor(double factor) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    m_session->ConnectorSetNeutralFactor(m_plate.joint, factor, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  // Both plates and the joint in the solver, and a node for each slot wall.
  void AddPlatesConnectorAndWalls() {
    for (int plate : {m_plate.flat, m_plate.upright}) {
      ConfigureFoundData data(ConfigureFoundDataTypePlate, plate, true, 0);
      data.GetPlateData().SetWasFoundViaLayerFace(true);
      m_solver->AddPlate(plate, m_session, &data);
      ASSERT_NE(m_solver->FindPlate(plate), nullptr);
    }
    m_solver->AddConnector(m_plate.joint, m_session, nullptr);
    ASSERT_NE(m_solver->FindConnector(m_plate.joint), nullptr);
    for (int32_t wall : m_walls)
      ASSERT_NE(m_solver->GetOrMakeGeometry(RefDefPair(wall, nullptr), false, false), nullptr);
  }
  // The child's set turned by the angle about the connector's axis, evaluated.
  void Turn(PlateStarLink* link, Set* turned, double angle) {
    Vec p;
    Dir a;
    ASSERT_TRUE(link->GetConnector()->GetPoint()->GetLocation(p, false));
    ASSERT_TRUE(link->GetConnector()->GetAxis()->GetDirection(a, false));
    // The rotation about the axis line through p: x -> R (x - p) + p.
    Xform rotation;
    Xform::SetRotationAngle(rotation, Vec(a.x, a.y, a.z), angle);
    double matrix[16];
    Xform::CopyRotationToMatrix4x4(rotation, matrix);
    const Vec image = Xform::TransformedPoint(rotation, p);
    matrix[3] = p.x - image.x;
    matrix[7] = p.y - image.y;
    matrix[11] = p.z - image.z;
    DimSysTransformData drag(turned, matrix, DimSysDragTransformationGeneral,
                             DimSysDragOptionSpecific);
    ASSERT_TRUE(m_solver->CallReEvaluate(&drag));
  }
  // How far the evaluation moved the point at of the node.
  static Vec Moved(GeometryBase* node, const Vec& at) {
    bool changed = false;
    double t[4][4] = {};
    EXPECT_TRUE(node->GetQSMChange(changed, t, nullptr, nullptr));
    if (!changed) return Vec(0, 0, 0);
    return Vec(t[0][0] * at.x + t[0][1] * at.y + t[0][2] * at.z + t[0][3] - at.x,
               t[1][0] * at.x + t[1][1] * at.y + t[1][2] * at.z + t[1][3] - at.y,
               t[2][0] * at.x + t[2][1] * at.y + t[2][2] * at.z + t[2][3] - at.z);
  }
  SolverWrapCut* Make(ZEM::ResultType& result) {
    m_made.reset(SolverWrapCut::CreateSolverWrapCut(m_wrapCut, {}, m_solver.get(), m_session,
                                                    result));
    return m_made.get();
  }

  kwmtest::LabelledWrapCut m_plate;
  double m_volume = 0.0;
  std::unique_ptr<Solver> m_solver;
  std::unique_ptr<SolverWrapCut> m_made;
  std::vector<int32_t> m_walls;
  WrapCut* m_wrapCut = nullptr;
};

TEST_F(SolverWrapCutTest, ASingleBendGetsOneLinkWhoseFlattenedFrameLiesADevelopedLengthOn) {
  AddPlatesConnectorAndWalls();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  SolverWrapCut* cut = Make(result);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(cut->GetBasePlate(), m_wrapCut->TestGetBasePlateTag());
  const int base = cut->GetBasePlate();
  const int child = base == m_plate.flat ? m_plate.upright : m_plate.flat;
  EXPECT_EQ(cut->GetPlateStarLink(base), nullptr);
  EXPECT_EQ(cut->GetSinglePlateStar(base), nullptr) << "the base plate has no star";
  PlateStarLink* link = cut->GetPlateStarLink(child);
  ASSERT_NE(link, nullptr);
  ASSERT_NE(cut->GetSinglePlateStar(child), nullptr);
  EXPECT_EQ(link->GetConnector(), m_solver->FindConnector(m_plate.joint));

  // Inner radius 3, thickness 2, factor 0.5: neutral radius 4 over a right angle.
  EXPECT_NEAR(link->GetBendRadius(), 3.0, 1e-9);
  EXPECT_NEAR(link->GetThickness(), 2.0, 1e-9);
  EXPECT_NEAR(link->GetNeutralFactor(), 0.5, 1e-12);
  EXPECT_NEAR(link->GetNeutralRadius(), 4.0, 1e-9);
  EXPECT_NEAR(link->GetBendAngle(), kPi / 2, 1e-9);
  EXPECT_TRUE(link->GetMeasureFromInnerCylinder());

  const LinkFrame& parent = link->GetParentFrame();
  const LinkFrame& parentFlat = link->GetParentFlattenedFrame();
  const LinkFrame& childFrame = link->GetChildFrame();
  const LinkFrame& childFlat = link->GetChildFlattenedFrame();
  // Base plate: its flattened frame is its real frame.
  EXPECT_TRUE(Vec::IsCoincident(parentFlat.origin, parent.origin));
  EXPECT_TRUE(parentFlat.hasYLine);
  EXPECT_NE(parentFlat.yLine, nullptr);
  EXPECT_FALSE(childFlat.hasYLine);
  EXPECT_TRUE(Vec::IsCoincident(childFlat.origin,
                                parentFlat.origin + 4.0 * (kPi / 2) * parentFlat.yDirection));
  // Both real-frame origins lie on the neutral layer, 4 from the bend axis.
  Vec axisPoint;
  Dir axis;
  ASSERT_TRUE(link->GetConnector()->GetPoint()->GetLocation(axisPoint, false));
  ASSERT_TRUE(link->GetConnector()->GetAxis()->GetDirection(axis, false));
  for (const LinkFrame* frame : {&parent, &childFrame}) {
    EXPECT_NEAR(DistanceBetweenLines(frame->origin, axis, axisPoint, axis), 4.0, 1e-9);
    EXPECT_NE(frame->set, nullptr);
    EXPECT_EQ(frame->xLine->GetSet(), frame->set);
    EXPECT_EQ(frame->zLine->GetSet(), frame->set);
  }
  EXPECT_TRUE(Dir::IsParallel(link->GetBendAxisDirection(), axis));

  // The star's transform rolls the bend out: the child's bend-start point onto the developed
  // point, its normal onto the base plate's.
  const Xform unfold = cut->GetSinglePlateStar(child)->GetFlattenedTransform();
  EXPECT_TRUE(Vec::IsCoincident(Xform::TransformedPoint(unfold, childFrame.origin), childFlat.origin,
                                1e-9));
  EXPECT_TRUE(Dir::IsParallel(Xform::RotateDir(unfold, childFrame.normal), parent.normal));
  EXPECT_TRUE(Dir::IsSameSense(Xform::RotateDir(unfold, childFrame.normal), parent.normal));

  // Angle and distance bonds tied by one equation: -(r + k t) times the angle plus the length.
  EXPECT_EQ(link->TestGetBondArray().size(), 2u);
  ASSERT_NE(link->TestGetLinearEquation(), nullptr);
  const std::vector<double> coefficients = link->TestGetLinearEquation()->TestGetCoefficients();
  ASSERT_EQ(coefficients.size(), 2u);
  EXPECT_NEAR(coefficients[0], -4.0, 1e-12);
  EXPECT_NEAR(coefficients[1], 1.0, 1e-12);
  EXPECT_EQ(link->TestGetLinearEquation()->GetConstantValue(), 0.0);
  // One axis in the behaviour set for the joint, the flattened axis being the parent's x line.
  GeometryBase* behaviourAxis = nullptr;
  GeometryBase* flattenedAxis = nullptr;
  ASSERT_TRUE(cut->GetBehaviourSetAxisAndCopyForConnector(m_plate.joint, behaviourAxis,
                                                          flattenedAxis));
  EXPECT_NE(behaviourAxis, nullptr);
  EXPECT_EQ(flattenedAxis, parentFlat.xLine);
  EXPECT_EQ(behaviourAxis->GetSet(), cut->TestGetBehaviourSet());
  // The frames as built hold in the plate as it is: an evaluation finds nothing over-defined.
  ASSERT_TRUE(m_solver->CallReEvaluate());
  int regions = -1;
  m_solver->GetDimSys()->OverdefinedRegions(regions);
  EXPECT_EQ(regions, 0) << "each frame's z line along its plate's normal";
  GeometryBase* untouched = flattenedAxis;
  EXPECT_FALSE(cut->GetBehaviourSetAxisAndCopyForConnector(m_plate.joint + 1000, untouched,
                                                           untouched));
  EXPECT_EQ(untouched, flattenedAxis);
}

// The slot is straight in the flat pattern: each wall's flattened copy on the child flange lies
// in the plane of its partner on the base flange, the base walls serve as they are, and every
// wall has one copy in the behaviour set.
TEST_F(SolverWrapCutTest, TheChildWallsFlattenedCopiesContinueTheBaseWalls) {
  AddPlatesConnectorAndWalls();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  SolverWrapCut* cut = Make(result);
  ASSERT_NE(cut, nullptr);
  const kwmtest::WrapCutFaces& f = m_plate.f;
  const bool flatIsBase = cut->GetBasePlate() == m_plate.flat;
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const int32_t baseWall = flatIsBase ? f.flatWall[side] : f.uprightWall[side];
    const int32_t childWall = flatIsBase ? f.uprightWall[side] : f.flatWall[side];
    GeometryBase* base = m_solver->FindGeometry(RefDefPair(baseWall, nullptr), true);
    GeometryBase* real = m_solver->FindGeometry(RefDefPair(childWall, nullptr), true);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(cut->GetOrMakeGeometryForLXEntityInFlattenedSpace(baseWall, nullptr), base)
        << "on the base plate, the real node";
    GeometryBase* copy = cut->GetOrMakeGeometryForLXEntityInFlattenedSpace(childWall, real);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, real);
    EXPECT_EQ(cut->GetOrMakeGeometryForLXEntityInFlattenedSpace(childWall, nullptr), copy)
        << "made once";
    const Vec point = Location(copy, true);
    const Dir normal = Normal(copy, true);
    const Vec basePoint = Location(base, true);
    const Dir baseNormal = Normal(base, true);
    EXPECT_TRUE(Dir::IsParallel(normal, baseNormal));
    EXPECT_NEAR(Vec::Dot(point - basePoint, baseNormal), 0.0, 1e-6);
    // Not so in real space: the slot slopes across the bend.
    EXPECT_FALSE(Dir::IsParallel(Normal(real, true), baseNormal));
    for (int32_t wall : {baseWall, childWall}) {
      GeometryBase* own = nullptr;
      GeometryBase* behaviourCopy = nullptr;
      EXPECT_TRUE(cut->GetThicknessFaceAndCopyGeometries(wall, own, behaviourCopy));
      EXPECT_EQ(own, m_solver->FindGeometry(RefDefPair(wall, nullptr), true));
      ASSERT_NE(behaviourCopy, nullptr);
      EXPECT_EQ(behaviourCopy->GetSet(), cut->TestGetBehaviourSet());
    }
  }
  // A face of no plate the cut knows gets null, remembered.
  EXPECT_EQ(cut->GetOrMakeGeometryForLXEntityInFlattenedSpace(f.top, nullptr), nullptr);
  EXPECT_EQ(cut->GetOrMakeGeometryForLXEntityInFlattenedSpace(f.top, nullptr), nullptr);
  GeometryBase* none = nullptr;
  EXPECT_FALSE(cut->GetThicknessFaceAndCopyGeometries(f.top, none, none));
}

// A solve that turns the bend changes the developed length: with the base plate held and the
// child turned about the bend's axis, the child's flattened frame goes (r + k t) times the angle
// along the base's flattened y line, square to it not at all, and the star's transform with it.
TEST_F(SolverWrapCutTest, TurningTheBendMovesTheFlattenedPlateByTheDevelopedLength) {
  AddPlatesConnectorAndWalls();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  SolverWrapCut* cut = Make(result);
  ASSERT_NE(cut, nullptr);
  const int base = cut->GetBasePlate();
  const int child = base == m_plate.flat ? m_plate.upright : m_plate.flat;
  PlateStarLink* link = cut->GetPlateStarLink(child);
  ASSERT_NE(link, nullptr);
  const LinkFrame& parentFlat = link->GetParentFlattenedFrame();
  const LinkFrame& childFlat = link->GetChildFlattenedFrame();
  Set* held = m_solver->FindPlate(base)->GetSet();
  Set* turned = m_solver->FindPlate(child)->GetSet();
  ASSERT_TRUE(held != nullptr && turned != nullptr);
  held->Fix(true);

  for (const double angle : {0.05, -0.08}) {
    SCOPED_TRACE(angle);
    ASSERT_NO_FATAL_FAILURE(Turn(link, turned, angle));
    auto moved = &SolverWrapCutTest::Moved;
    // Measured from the base's flattened origin, which stays on its plate: without a bend
    // cylinder in the solver the frames are free to slide along their normals only.
    const Vec base0 = moved(parentFlat.originPoint, parentFlat.origin);
    const Vec y(parentFlat.yDirection.x, parentFlat.yDirection.y, parentFlat.yDirection.z);
    EXPECT_NEAR(Vec::Dot(base0, y), 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(Vec::Dot(base0, Vec(parentFlat.normal.x, parentFlat.normal.y,
                                                parentFlat.normal.z))),
                std::sqrt(Vec::Dot(base0, base0)), 1e-9);
    const Vec shift = moved(childFlat.originPoint, childFlat.origin) - base0;
    const double along = Vec::Dot(shift, y);
    EXPECT_NEAR(std::fabs(along), 4.0 * std::fabs(angle), 1e-7);
    const Vec across = shift - along * y;
    EXPECT_NEAR(std::sqrt(Vec::Dot(across, across)), 0.0, 1e-7);
    m_solver->GetDimSys()->UndoEvaluation(DimSysUndoModeDefault);
  }
}

// With the bend's inner cylinder in the solver (the host's bend construction on the joint), each
// frame's origin point is held on the neutral layer by its distance from that cylinder: a turned
// bend leaves the base's flattened frame where it is, keeps both real frames on the neutral
// layer, and still moves the flattened plate by the developed length. (Without a bend cylinder
// the frames may slide along their normals, as above.)
TEST_F(SolverWrapCutTest, WithTheBendsCylinderTheFramesKeepToTheNeutralLayerInATurn) {
  // The second algorithm's connector takes the bend's cylinders (wrap cuts are that algorithm's).
  ASSERT_NE(m_session->GetConfigureOptions(), nullptr);
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  BendConstruction* bend = BendConstruction::Create(m_session, m_plate.joint);
  ASSERT_NE(bend, nullptr);
  ASSERT_NE(bend->GetOrCreateInnerGeometry(), nullptr);
  // A quarter of the thickness in from the inner face: the neutral radius 3.5.
  SetFactor(0.25);
  const double neutral = 3 + 0.25 * 2;
  AddPlatesConnectorAndWalls();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  SolverWrapCut* cut = Make(result);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  const int base = cut->GetBasePlate();
  const int child = base == m_plate.flat ? m_plate.upright : m_plate.flat;
  PlateStarLink* link = cut->GetPlateStarLink(child);
  ASSERT_NE(link, nullptr);
  Connector* connector = link->GetConnector();
  ASSERT_NE(connector->GetInnerCylinderGeometry(), nullptr);
  EXPECT_TRUE(link->GetMeasureFromInnerCylinder());
  ASSERT_TRUE(m_solver->CallReEvaluate());
  int regions = -1;
  m_solver->GetDimSys()->OverdefinedRegions(regions);
  EXPECT_EQ(regions, 0) << "the neutral-layer points lie 0.5 out from the inner cylinder";
  m_solver->GetDimSys()->UndoEvaluation(DimSysUndoModeDefault);

  const LinkFrame& parent = link->GetParentFrame();
  const LinkFrame& childFrame = link->GetChildFrame();
  const LinkFrame& parentFlat = link->GetParentFlattenedFrame();
  const LinkFrame& childFlat = link->GetChildFlattenedFrame();
  m_solver->FindPlate(base)->GetSet()->Fix(true);
  Vec p;
  Dir a;
  ASSERT_TRUE(connector->GetPoint()->GetLocation(p, false));
  ASSERT_TRUE(connector->GetAxis()->GetDirection(a, false));
  for (const double angle : {0.05, -0.08}) {
    SCOPED_TRACE(angle);
    ASSERT_NO_FATAL_FAILURE(Turn(link, m_solver->FindPlate(child)->GetSet(), angle));
    EXPECT_NEAR(Vec::Length(Moved(parentFlat.originPoint, parentFlat.origin)), 0.0, 1e-9);
    for (const LinkFrame* frame : {&parent, &childFrame}) {
      const Vec now = frame->origin + Moved(frame->originPoint, frame->origin);
      EXPECT_NEAR(DistanceBetweenLines(now, a, p, a), neutral, 1e-9) << "on the neutral layer";
    }
    const Vec shift = Moved(childFlat.originPoint, childFlat.origin);
    const Vec y(parentFlat.yDirection.x, parentFlat.yDirection.y, parentFlat.yDirection.z);
    EXPECT_NEAR(std::fabs(Vec::Dot(shift, y)), neutral * std::fabs(angle), 1e-7);
    EXPECT_NEAR(Vec::Length(shift - Vec::Dot(shift, y) * y), 0.0, 1e-7);
    m_solver->GetDimSys()->UndoEvaluation(DimSysUndoModeDefault);
  }
}

// At another neutral factor the developed length differs and the sloped slot no longer lines up.
TEST_F(SolverWrapCutTest, AtAnotherNeutralFactorTheFlattenedWallsMiss) {
  SetFactor(0.3);
  AddPlatesConnectorAndWalls();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  SolverWrapCut* cut = Make(result);
  ASSERT_NE(cut, nullptr);
  const kwmtest::WrapCutFaces& f = m_plate.f;
  const bool flatIsBase = cut->GetBasePlate() == m_plate.flat;
  const int32_t baseWall = flatIsBase ? f.flatWall[0] : f.uprightWall[0];
  const int32_t childWall = flatIsBase ? f.uprightWall[0] : f.flatWall[0];
  GeometryBase* base = m_solver->FindGeometry(RefDefPair(baseWall, nullptr), true);
  GeometryBase* copy = cut->GetOrMakeGeometryForLXEntityInFlattenedSpace(
      childWall, m_solver->FindGeometry(RefDefPair(childWall, nullptr), true));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Dir::IsParallel(Normal(copy, true), Normal(base, true)));
  EXPECT_GT(std::fabs(Vec::Dot(Location(copy, true) - Location(base, true), Normal(base, true))),
            1e-3);
}

TEST_F(SolverWrapCutTest, WithoutTheJointsConnectorNothingIsKept) {
  for (int plate : {m_plate.flat, m_plate.upright}) {
    ConfigureFoundData data(ConfigureFoundDataTypePlate, plate, true, 0);
    m_solver->AddPlate(plate, m_session, &data);
  }
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Make(result), nullptr);
  EXPECT_NE(result, ZEM::ResultTypeSuccess);
}

// The angle coefficient is minus the neutral radius, the radius read from the relation at each
// ask: the relation holds the inner radius (factor 0) or the outer one (factor -1); once the
// solver holds the relation, its bond's value is read.
TEST_F(SolverWrapCutTest, TheBendRadiusCoefficientReadsTheRelationAtEachAsk) {
  SetFactor(0.4);
  AddPlatesConnectorAndWalls();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  SolverWrapCut* cut = Make(result);
  ASSERT_NE(cut, nullptr);
  const int child = cut->GetBasePlate() == m_plate.flat ? m_plate.upright : m_plate.flat;
  PlateStarLink* link = cut->GetPlateStarLink(child);
  ASSERT_NE(link, nullptr);
  ASSERT_NEAR(link->GetThickness(), 2.0, 1e-9);
  ASSERT_NEAR(link->GetNeutralFactor(), 0.4, 1e-12);
  Relation* radius = Relation::CreateUnary(m_session, ZEM::RelationTypeRadius,
                                           Reference::TestCreate(m_session, m_plate.f.bends.front(),
                                                                 nullptr));
  ASSERT_NE(radius, nullptr);
  radius->SetValue(5.0);
  EquationCoefficientStepDragWrapCutBendRadiusRelationValue inner(m_solver.get(), link, 0.0,
                                                                  radius);
  EquationCoefficientStepDragWrapCutBendRadiusRelationValue outer(m_solver.get(), link, -1.0,
                                                                  radius);
  EXPECT_NEAR(inner.GetValue(), -5.8, 1e-12);
  EXPECT_NEAR(outer.GetValue(), -3.8, 1e-12);
  EXPECT_FALSE(inner.IsConstant());
  radius->SetValue(7.0);
  EXPECT_NEAR(inner.GetValue(), -7.8, 1e-12) << "read afresh";

  // Once the solver holds the relation, the value its bond holds counts and the stored one not.
  ZEM::ResultType added = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_solver->AddRelation(radius, false, nullptr, &added));
  SolverRelation* held = m_solver->GetSolverRelation(radius);
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(held->SetValue(6.0));
  EXPECT_NEAR(inner.GetValue(), -6.8, 1e-12);
  EXPECT_NEAR(outer.GetValue(), -4.8, 1e-12);
  radius->SetValue(9.0);
  EXPECT_NEAR(inner.GetValue(), -6.8, 1e-12) << "the stored value is no longer read";
}

TEST_F(SolverWrapCutTest, TheConnectorAxisJoinsTheDragSetOnlyWithAConnectorAndADraggedGroup) {
  EXPECT_FALSE(m_solver->MoveWrapCutConnectorAxisToDragSet(nullptr));
  EXPECT_FALSE(m_solver->MoveWrapCutConnectorAxisToDragSet(m_wrapCut)) << "no connector yet";
  AddPlatesConnectorAndWalls();
  EXPECT_FALSE(m_solver->MoveWrapCutConnectorAxisToDragSet(m_wrapCut)) << "no operation";

  // A drag of the upright's end with its rigid group.
  ASSERT_TRUE(m_session->TestAddSelectedReference(
      Reference::TestCreate(m_session, m_plate.f.end2, nullptr)));
  double point[3] = {-4, 20, 35}, up[3] = {0, 0, 1};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, up, point), 0);
  SolverOperation* operation = m_session->GetOperation();
  ASSERT_NE(operation, nullptr);
  ASSERT_TRUE(operation->AddRigidGroupAndAdaptiveLift(m_solver.get()));
  Set* drag = operation->GetRigidGroup()->GetDragSet();
  ASSERT_NE(drag, nullptr);
  GeometryBase* axis = m_solver->FindConnector(m_plate.joint)->GetAxis();
  ASSERT_NE(axis, nullptr);
  EXPECT_TRUE(m_solver->MoveWrapCutConnectorAxisToDragSet(m_wrapCut));
  EXPECT_EQ(drag->GetGeometry().count(axis), 1u);
}

// A wrap cut over the two bends of a channel: the plate tree has an entry per bend, each
// non-base plate gets its link and its star (one beyond the other composed after it), and every
// plate's walls continue the base plate's in the flat pattern.
class SolverWrapCutTwoBendsTest : public ReferenceSessionTest {
 protected:
  void TearDown() override {
    m_solver.reset();
    if (m_plate.body != 0) {
      EXPECT_TRUE(kwmtest::Valid(m_plate.body));
      EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume) << "never changed";
      LX_TAG_t body = m_plate.body;
      LX_ENTITY_delete(1, &body);
    }
    ReferenceSessionTest::TearDown();
  }
  // The channel, its three plates in a solver, and the wrap cut of its walls; the joints'
  // connectors are left to the test.
  void MakeChannelWrapCut() {
    m_plate = kwmtest::LabelTwoBendWrapCutPlate(0.2);
    ASSERT_NE(m_plate.body, 0);
    m_volume = kwmtest::Volume(m_plate.body);
    m_session->BodySeen(ZEMBody(m_plate.body));
    m_session->TestSetConnectorAxisType(ZEM::ConnectorAxisTypeInsidePlusOffset);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    for (int joint : {m_plate.lowerJoint, m_plate.upperJoint}) {
      m_session->ConnectorSetNeutralFactor(joint, 0.5, result);
      ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    }
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    m_plates[0] = m_plate.flat, m_plates[1] = m_plate.upright, m_plates[2] = m_plate.topFlange;
    for (int plate : m_plates) {
      ConfigureFoundData data(ConfigureFoundDataTypePlate, plate, true, 0);
      data.GetPlateData().SetWasFoundViaLayerFace(true);
      m_solver->AddPlate(plate, m_session, &data);
      ASSERT_NE(m_solver->FindPlate(plate), nullptr);
    }
    // Walls by plate, in the order of the plates; low y first.
    const kwmtest::TwoBendWrapCutFaces& f = m_plate.f;
    const int32_t walls[3][2] = {{f.flatWall[0], f.flatWall[1]},
                                 {f.uprightWall[0], f.uprightWall[1]},
                                 {f.topWall[0], f.topWall[1]}};
    std::vector<Reference*> references;
    for (int i = 0; i < 3; ++i)
      for (int side = 0; side < 2; ++side) {
        const int32_t wall = m_walls[i][side] = walls[i][side];
        ASSERT_NE(wall, 0);
        ASSERT_NE(m_solver->GetOrMakeGeometry(RefDefPair(wall, nullptr), false, false), nullptr);
        references.push_back(Reference::TestCreate(m_session, wall, nullptr));
      }
    m_wrapCut = WrapCut::Create(m_session, references, &result);
    ASSERT_NE(m_wrapCut, nullptr);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }

  kwmtest::LabelledTwoBendWrapCut m_plate;
  double m_volume = 0.0;
  std::unique_ptr<Solver> m_solver;
  int m_plates[3] = {};
  int32_t m_walls[3][2] = {};
  WrapCut* m_wrapCut = nullptr;
};

TEST_F(SolverWrapCutTwoBendsTest, EachBendGetsALinkAndEveryWallLinesUpInTheFlatPattern) {
  ASSERT_NO_FATAL_FAILURE(MakeChannelWrapCut());
  for (int joint : {m_plate.lowerJoint, m_plate.upperJoint}) {
    m_solver->AddConnector(joint, m_session, nullptr);
    ASSERT_NE(m_solver->FindConnector(joint), nullptr);
  }
  WrapCut* wrapCut = m_wrapCut;
  const int(&plates)[3] = m_plates;
  const int32_t(&walls)[3][2] = m_walls;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<std::vector<int32_t>> tree;
  wrapCut->GetPlatePlateConnectorTree(tree);
  ASSERT_EQ(tree.size(), 2u) << "an entry per bend";

  std::unique_ptr<SolverWrapCut> cut(
      SolverWrapCut::CreateSolverWrapCut(wrapCut, {}, m_solver.get(), m_session, result));
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  const int base = cut->GetBasePlate();
  EXPECT_EQ(base, tree.front()[0]);
  int basePlate = -1;
  for (int i = 0; i < 3; ++i)
    if (plates[i] == base) basePlate = i;
  ASSERT_GE(basePlate, 0);
  EXPECT_EQ(cut->GetSinglePlateStar(base), nullptr);
  for (const std::vector<int32_t>& entry : tree) {
    SCOPED_TRACE(entry[1]);
    PlateStarLink* link = cut->GetPlateStarLink(entry[1]);
    ASSERT_NE(link, nullptr);
    SinglePlateStar* star = cut->GetSinglePlateStar(entry[1]);
    ASSERT_NE(star, nullptr);
    EXPECT_NEAR(link->GetNeutralRadius(), 4.0, 1e-9);
    EXPECT_NEAR(link->GetBendAngle(), kPi / 2, 1e-9);
    // The star's transform takes the child's bend-start point onto its flattened frame, composed
    // after the parent's own transform when the parent is not the base.
    const Xform unfold = star->GetFlattenedTransform();
    EXPECT_TRUE(Vec::IsCoincident(Xform::TransformedPoint(unfold, link->GetChildFrame().origin),
                                  link->GetChildFlattenedFrame().origin, 1e-9));
    EXPECT_EQ(link->TestGetBondArray().size(), 2u);
    EXPECT_NE(link->TestGetLinearEquation(), nullptr);
  }
  // Both joints have an axis in the behaviour set.
  for (int joint : {m_plate.lowerJoint, m_plate.upperJoint}) {
    GeometryBase* axis = nullptr;
    GeometryBase* flattened = nullptr;
    EXPECT_TRUE(cut->GetBehaviourSetAxisAndCopyForConnector(joint, axis, flattened));
    EXPECT_NE(axis, nullptr);
  }
  // Every wall's flattened geometry lies in the plane of the base plate's wall on its side.
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    GeometryBase* baseWall =
        m_solver->FindGeometry(RefDefPair(walls[basePlate][side], nullptr), true);
    ASSERT_NE(baseWall, nullptr);
    const Vec basePoint = Location(baseWall, true);
    const Dir baseNormal = Normal(baseWall, true);
    for (int i = 0; i < 3; ++i) {
      if (i == basePlate) continue;
      SCOPED_TRACE(i);
      const int32_t wall = walls[i][side];
      GeometryBase* copy = cut->GetOrMakeGeometryForLXEntityInFlattenedSpace(
          wall, m_solver->FindGeometry(RefDefPair(wall, nullptr), true));
      ASSERT_NE(copy, nullptr);
      EXPECT_TRUE(Dir::IsParallel(Normal(copy, true), baseNormal));
      EXPECT_NEAR(Vec::Dot(Location(copy, true) - basePoint, baseNormal), 0.0, 1e-6);
    }
  }
  // The frames as built hold in the channel as it is.
  ASSERT_TRUE(m_solver->CallReEvaluate());
  int regions = -1;
  m_solver->GetDimSys()->OverdefinedRegions(regions);
  EXPECT_EQ(regions, 0);
}

// The channel's wrap cut with a connector at the first bend of its plate tree only: the first
// link and star are built, the second link finds no connector and fails, and no construction is
// kept, the failure's code handed back. What the first star added to the dimension system stays
// there, and the solver still evaluates the channel as it is and is deleted cleanly.
TEST_F(SolverWrapCutTwoBendsTest, ASecondLinkFailingKeepsNoConstructionAndItsCode) {
  ASSERT_NO_FATAL_FAILURE(MakeChannelWrapCut());
  std::vector<std::vector<int32_t>> tree;
  m_wrapCut->GetPlatePlateConnectorTree(tree);
  ASSERT_EQ(tree.size(), 2u);
  ASSERT_GE(tree.front().size(), 3u);
  m_solver->AddConnector(tree.front()[2], m_session, nullptr);
  ASSERT_NE(m_solver->FindConnector(tree.front()[2]), nullptr);
  ASSERT_EQ(m_solver->FindConnector(tree.back()[2]), nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(SolverWrapCut::CreateSolverWrapCut(m_wrapCut, {}, m_solver.get(), m_session, result),
            nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  // What the failed build added stays in the dimension system, and so does every user its
  // nodes list: each must still answer (the sanitizers see one that was freed).
  std::vector<Node*> nodes;
  m_solver->GetDimSys()->ListGNodes(&nodes);
  size_t users = 0;
  for (Node* node : nodes) {
    auto* g = static_cast<GNode*>(node);
    for (DimSysGNodeUser* user : g->GetUsers()) {
      user->AddDirectConditions(g);
      ++users;
    }
  }
  EXPECT_GT(users, 0u);
  ASSERT_TRUE(m_solver->CallReEvaluate());
  m_solver.reset();
}

}  // namespace
}  // namespace modeltest
