// Plate constructions on the labelled bent plate: the layer faces as one rigid group, the two
// layers of a thickness edit as two groups that may only move apart along the normal, fixing,
// the thickness faces of both kinds, the copies of the second kind and its heal-plane bonds.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "../core/SolverBlockTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureOptions.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/Plate1.h"
#include "solver/constructions/Plate2.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/SolverTester.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/VNode.h"
#include "toolkit/KWMUtils.h"

namespace solvertest {
namespace {

// Configures one flat plate of a bent plate body into a solver and checks which faces move
// together, which construction planes and lines appear, and which sets they belong to. SetUp
// builds the body, registers it and splits the flat plate's layer faces into two sides. A test
// then describes how the plate was found with Found, hands it to AddPlate and reads the result
// back through FindPlate. Algorithm choices and dominant-side codes are set before AddPlate,
// because a second AddPlate keeps the construction already made. TearDown requires the body to be
// valid and of the same volume, so tests may move solver nodes but must not alter the model.
class PlateTest : public SolverOnBlockTest {
 protected:
  void SetUp() override {
    SolverOnBlockTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    Seen(m_plate.body);
    m_volume = kwmtest::Volume(m_plate.body);
    KWMUtils::PlateAskLayerFacesBySide(m_session->GetVersion(), m_plate.flat, &m_side1, &m_side2,
                                       nullptr);
    // Exactly one face per side is a precondition of the tests: they take front() as the whole
    // side and compare face lists without sorting. A fatal failure here keeps the test body from
    // running.
    ASSERT_EQ(m_side1.size(), 1u);
    ASSERT_EQ(m_side2.size(), 1u);
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    // The tolerance is relative to the starting volume, so a volume of 1000 may differ by 1e-6.
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume);
    SolverOnBlockTest::TearDown();
  }
  // Found data of the flat plate, found through a layer face unless asked otherwise.
  ConfigureFoundData Found(bool viaLayerFace, bool fixed, std::vector<int> rigid,
                           std::vector<int> nonRigid) {
    ConfigureFoundData data(ConfigureFoundDataTypePlate, m_plate.flat, true, 0);
    data.GetPlateData().SetWasFoundViaLayerFace(viaLayerFace);
    data.SetIsFixedEntity(fixed);
    // The two lists lead to different results: a rigid thickness face joins the plate's rigid
    // group, while a non-rigid one is processed but stays in a set of its own.
    for (int face : rigid) data.GetPlateData().AddRigidPlateThicknessFace(face);
    for (int face : nonRigid) data.GetPlateData().AddNonRigidPlateThicknessFace(face);
    return data;
  }
  // Returns the faces in the order the group holds them, so a caller expecting more than one face
  // sorts first. A null group gives an empty list, which makes a comparison fail as a normal
  // expectation instead of dereferencing null.
  static std::vector<int> Faces(RigidGroup* group) {
    std::vector<int> faces;
    if (group == nullptr) return faces;
    for (const RefDefPair& pair : group->GetRefDefPairs()) faces.push_back(pair.first);
    return faces;
  }
  // The choice is stored on the session, not on the solver, and has to be made before AddPlate for
  // the plate to come out as a Plate2.
  void UseAlgorithm2() {
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  }
  // The plane node's point and normal.
  static void PlaneOf(GeometryBase* node, Vec& point, Dir& normal) {
    ASSERT_NE(node, nullptr);
    // Starts as a point so that a call which reports success without writing the type still fails
    // the plane check.
    DimSysGType type = DimSysGTypePoint;
    ASSERT_TRUE(node->GetGType(type));
    ASSERT_EQ(type, DimSysGTypePlane);
    ASSERT_TRUE(node->GetLocation(point, true));
    ASSERT_TRUE(node->GetNormal(normal, true));
  }

  kwmtest::LabelledPlate m_plate;
  double m_volume = 0.0;
  std::vector<int32_t> m_side1;
  std::vector<int32_t> m_side2;
};

TEST_F(PlateTest, OutsideAThicknessEditTheLayersFormOneGroupAndAFixedPlateHoldsThreePlanes) {
  ConfigureFoundData data = Found(true, true, {}, {m_plate.f.end1});
  m_solver->AddPlate(m_plate.flat, m_session, &data);
  // This test sets no algorithm, so the cast also checks that the session's standing options
  // produce the first kind of plate.
  auto* plate = dynamic_cast<Plate1*>(m_solver->FindPlate(m_plate.flat));
  ASSERT_NE(plate, nullptr);
  // Starts at the opposite of the expected answer, so the check fails if the call writes nothing.
  bool inEdit = true;
  plate->Test_IsInThicknessEdit(m_session->GetVersion(), inEdit);
  EXPECT_FALSE(inEdit);
  EXPECT_EQ(plate->GetLayerGeometryClass(), LX_CLASS_plane);
  std::vector<int> layers = Faces(plate->GetRigidGroup());
  // The order of the faces in the group is not part of what is tested, so both lists are sorted
  // before they are compared.
  std::sort(layers.begin(), layers.end());
  std::vector<int> expected{m_plate.f.top, m_plate.f.bottom};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(layers, expected);
  EXPECT_EQ(plate->GetNonDominantRigidGroup(), nullptr);

  // The direction plane lies on side 1, the fixing planes through its point across it.
  Vec point;
  Dir normal;
  PlaneOf(plate->GetPlateDirectionGeometry(), point, normal);
  EXPECT_TRUE(Dir::IsParallel(normal, Dir::ZAxis()));
  Vec side1Point;
  Dir side1Normal;
  m_solver->GetDimSys();
  LXUtils().GetAnalyticData(m_side1.front(), nullptr, nullptr, &side1Point, &side1Normal, nullptr,
                            nullptr, nullptr, nullptr, nullptr);
  // Comparing z alone is enough: the plane's normal is parallel to z, so its x and y position
  // within the layer does not matter.
  EXPECT_NEAR(point.z, side1Point.z, 1e-9);
  EXPECT_TRUE(plate->IsFixed());
  const auto& made = plate->TestGetConstructionGeoms();
  // The count tells the two modes apart: with both layers in one group three planes suffice, while
  // the thickness edit tested further down makes six nodes.
  ASSERT_EQ(made.size(), 3u) << "the direction plane and two fixing planes, no offset lines";
  std::vector<Dir> normals;
  for (GeometryBase* node : made) {
    Vec p;
    Dir n;
    PlaneOf(node, p, n);
    EXPECT_LT(Vec::DistanceTo(p, point), 1e-9);
    EXPECT_TRUE(node->IsFixed());
    EXPECT_EQ(node->GetSet(), plate->GetSet());
    normals.push_back(n);
  }
  // Three mutually perpendicular planes through one point, all fixed and all in the plate's set,
  // leave that set no translation and no rotation. All three pairs are checked, since two
  // perpendicular pairs alone would still allow the remaining two planes to be parallel.
  EXPECT_NEAR(Vec::Dot(normals[0], normals[1]), 0.0, 1e-12);
  EXPECT_NEAR(Vec::Dot(normals[0], normals[2]), 0.0, 1e-12);
  EXPECT_NEAR(Vec::Dot(normals[1], normals[2]), 0.0, 1e-12);
  bool processed = false;
  plate->TestProcessedForNonRigidThicknessFace(m_plate.f.end1, processed);
  EXPECT_TRUE(processed);
  GeometryBase* end = nullptr;
  ASSERT_TRUE(plate->GetFaceGeometry(m_plate.f.end1, end));
  EXPECT_NE(end->GetSet(), plate->GetSet()) << "a non-rigid thickness face keeps its own body";
  GeometryBase* copy = nullptr;
  // The first kind makes no copies of thickness faces and says so by returning false. The second
  // kind returns true even for a face without a copy.
  EXPECT_FALSE(plate->GetThicknessFaceAndCopy(m_plate.f.end1, end, copy));

  // A second configure of the same plate keeps the construction and its one group.
  RigidGroup* group = plate->GetRigidGroup();
  m_solver->AddPlate(m_plate.flat, m_session, &data);
  EXPECT_EQ(m_solver->FindPlate(m_plate.flat), plate);
  EXPECT_EQ(plate->GetSet(), group->GetBodyLevelSet(nullptr));
}

// A plate moves as its rigid group does, a fixed plate not at all; the solver has no answer for
// a plate it does not hold.
TEST_F(PlateTest, APlateIsAbleToMoveAsItsRigidGroupIs) {
  // Starts as true so that the call has to write false for the unknown plate, besides returning
  // false for having no answer.
  bool able = true;
  EXPECT_FALSE(m_solver->IsAbleToMove(m_plate.flat, able, nullptr));
  EXPECT_FALSE(able);
  for (const bool fixed : {true, false}) {
    SCOPED_TRACE(fixed ? "fixed" : "free");
    ConfigureFoundData data = Found(true, fixed, {}, {});
    m_solver->AddPlate(m_plate.flat, m_session, &data);
    Plate* plate = m_solver->FindPlate(m_plate.flat);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->GetRigidGroup(), nullptr);
    bool groupAble = false, groupConfigured = false;
    ASSERT_TRUE(plate->GetRigidGroup()->IsAbleToMove(groupAble, &groupConfigured));
    // Only the fixed pass demands a particular value. For the free plate the test asks no more
    // than that solver and group agree.
    if (fixed) {
      EXPECT_FALSE(groupAble);
    }
    // Both outputs start as the negation of the group's answers. In the fixed pass groupAble is
    // false, so able goes in as true and must come back false; an output left unwritten would fail
    // the comparison.
    able = !groupAble;
    bool configured = !groupConfigured;
    EXPECT_TRUE(m_solver->IsAbleToMove(m_plate.flat, able, &configured));
    EXPECT_EQ(able, groupAble);
    EXPECT_EQ(configured, groupConfigured);
    // The next pass needs an empty solver, because the plate configured as fixed would otherwise
    // be found again and kept.
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  }
}

TEST_F(PlateTest, FoundThroughAThicknessFaceOnlyTheThicknessFacesAreTied) {
  ConfigureFoundData data = Found(false, false, {m_plate.f.end1}, {});
  m_solver->AddPlate(m_plate.flat, m_session, &data);
  Plate* plate = m_solver->FindPlate(m_plate.flat);
  ASSERT_NE(plate, nullptr);
  // The group holds the given thickness face and neither layer face. Without the layers there is
  // no direction plane either, so code that reads the direction geometry has to expect null for
  // such a plate.
  EXPECT_EQ(Faces(plate->GetRigidGroup()), std::vector<int>{m_plate.f.end1});
  EXPECT_EQ(plate->GetPlateDirectionGeometry(), nullptr);
}

// In a thickness edit the dominant side's faces form the group; codes 0 and 1 choose side 1.
TEST_F(PlateTest, ADominantSideCodeChoosesTheGroupOfTheThicknessEdit) {
  for (int code : {0, 1, 2}) {
    SCOPED_TRACE(code);
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    // An entry for the plate is what puts it into a thickness edit, even with code 0; the first
    // test sets none and is not in one. It must be in place before AddPlate builds the groups.
    SolverTester::SetPlateDominantLayers(m_solver.get(), {{m_plate.flat, code}});
    ConfigureFoundData data = Found(true, false, {}, {});
    m_solver->AddPlate(m_plate.flat, m_session, &data);
    Plate* plate = m_solver->FindPlate(m_plate.flat);
    ASSERT_NE(plate, nullptr);
    bool inEdit = false;
    plate->Test_IsInThicknessEdit(m_session->GetVersion(), inEdit);
    EXPECT_TRUE(inEdit);
    // Code 2 is the only one that swaps the sides: the main group then holds side 2 and the
    // non-dominant group side 1. Codes 0 and 1 give the reverse.
    const bool side1 = code != 2;
    EXPECT_EQ(Faces(plate->GetRigidGroup()), side1 ? m_side1 : m_side2);
    EXPECT_EQ(Faces(plate->GetNonDominantRigidGroup()), side1 ? m_side2 : m_side1);
  }
}

TEST_F(PlateTest, TheTwoLayersOfAThicknessEditOnlyMoveApartAlongTheNormal) {
  // Code 2 makes side 2 dominant, so in the rest of this test the side that moves is side 1.
  SolverTester::SetPlateDominantLayers(m_solver.get(), {{m_plate.flat, 2}});
  ConfigureFoundData data = Found(true, false, {}, {});
  m_solver->AddPlate(m_plate.flat, m_session, &data);
  Plate* plate = m_solver->FindPlate(m_plate.flat);
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(plate->GetNonDominantRigidGroup(), nullptr);
  // The direction plane through side 2, the other layer's plane, and two line pairs.
  Vec point;
  Dir normal;
  PlaneOf(plate->GetPlateDirectionGeometry(), point, normal);
  Vec side2Point;
  LXUtils().GetAnalyticData(m_side2.front(), nullptr, nullptr, &side2Point, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr);
  EXPECT_NEAR(point.z, side2Point.z, 1e-9);
  const auto& made = plate->TestGetConstructionGeoms();
  // The checks below rely on the order of creation: after the direction plane come the other
  // layer's plane, two lines in the dominant set and two in the other set.
  ASSERT_EQ(made.size(), 6u);
  Set* dominant = plate->GetSet();
  Set* other = plate->GetNonDominantRigidGroup()->GetBodyLevelSet(nullptr);
  ASSERT_TRUE(dominant != nullptr && other != nullptr && dominant != other);
  EXPECT_EQ(made[1]->GetSet(), other) << "the other layer's plane";
  EXPECT_EQ(made[2]->GetSet(), dominant);
  EXPECT_EQ(made[3]->GetSet(), dominant);
  EXPECT_EQ(made[4]->GetSet(), other);
  EXPECT_EQ(made[5]->GetSet(), other);

  // Over the fixed dominant side, a point of the other side pulled towards a fixed point off to
  // the side and above: the other side may only slide along the normal to get there, without a
  // turn or a move across.
  dominant->Fix(true);
  Geometry* top = m_solver->GetOrMakeGeometry(RefDefPair(m_plate.f.top, nullptr), true, false);
  Geometry* bottom =
      m_solver->GetOrMakeGeometry(RefDefPair(m_plate.f.bottom, nullptr), true, false);
  ASSERT_TRUE(top != nullptr && bottom != nullptr);
  ASSERT_TRUE(top->AddToQSM() && bottom->AddToQSM());
  // Whether side 1 is the top or the bottom face is looked up, not assumed.
  EXPECT_EQ((m_side1.front() == m_plate.f.top ? top : bottom)->GetSet(), other);
  Vec start;
  LXUtils().GetAnalyticData(m_side1.front(), nullptr, nullptr, &start, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr);
  GPoint* pulled = GPoint::Create(Sys(), start, nullptr, nullptr);
  // The offset puts the anchor 3 across and 3 up from the start point, a distance of sqrt(9 + 9),
  // about 4.243.
  GPoint* anchor = GPoint::Create(Sys(), start + Vec(3, 0, 3), nullptr, nullptr);
  ASSERT_TRUE(pulled->AddToQSM() && anchor->AddToQSM());
  // Membership in the other set makes the pulled point carry the whole layer with it; the anchor
  // is fixed, so the distance can only be met by moving that layer.
  other->AddGeometry(pulled);
  anchor->Fix(true);
  // The bond is created at the distance that already holds, so nothing has to move until the value
  // changes to 3.5.
  TypedBond* reach = Distance(pulled, anchor, std::sqrt(18.0));
  ASSERT_TRUE(reach->SetRigid(false));
  ASSERT_TRUE(VNode::Create(Sys(), reach)->AddToQSM());
  ASSERT_TRUE(reach->SetValue(3.5));
  ASSERT_TRUE(m_solver->CallReEvaluate());
  bool changed = false;
  double m[4][4] = {};
  ASSERT_TRUE(other->GetQSMChange(changed, m, nullptr, nullptr));
  ASSERT_TRUE(changed);
  // The upper left 3 x 3 block is the rotation and the last column the translation; an identity
  // block means the layer did not turn.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m[i][j], i == j ? 1.0 : 0.0, 1e-9);
  EXPECT_NEAR(m[0][3], 0.0, 1e-9);
  EXPECT_NEAR(m[1][3], 0.0, 1e-9);
  // Sliding by d along z keeps the 3 across, so 9 + (3 - d)^2 = 3.5^2 and 3 - d = sqrt(3.25),
  // about 1.803. That gives d of about 1.197, the nearer of the two solutions. A target below 3
  // could not be reached by sliding alone.
  EXPECT_NEAR(m[2][3], 3.0 - std::sqrt(3.5 * 3.5 - 9.0), 1e-7);
  // The flag is still true from the other side's check, so the call must write false here.
  ASSERT_TRUE(dominant->GetQSMChange(changed, m, nullptr, nullptr));
  EXPECT_FALSE(changed) << "the fixed side stays";
}

TEST_F(PlateTest, ASecondKindPlateCopiesItsThicknessFacesIntoThePlateSet) {
  UseAlgorithm2();
  m_solver->AddPlate(m_plate.flat, m_session, nullptr);
  auto* plate = dynamic_cast<Plate2*>(m_solver->FindPlate(m_plate.flat));
  ASSERT_NE(plate, nullptr);
  std::vector<int32_t> borders;
  KWMUtils::PlateAskBorderFaces(m_session->GetVersion(), m_plate.flat, &borders, nullptr);
  ASSERT_FALSE(borders.empty());
  // The rigid request further down uses end1, which only has a copy to be tied to if it is a
  // border face of this plate.
  ASSERT_NE(std::find(borders.begin(), borders.end(), m_plate.f.end1), borders.end());
  for (int32_t face : borders) {
    bool processed = false;
    plate->TestProcessedForNonRigidThicknessFace(face, processed);
    EXPECT_TRUE(processed);
    GeometryBase* geometry = nullptr;
    GeometryBase* copy = nullptr;
    ASSERT_TRUE(plate->GetThicknessFaceAndCopy(face, geometry, copy));
    ASSERT_TRUE(geometry != nullptr && copy != nullptr);
    EXPECT_NE(geometry, copy);
    // The copy moves with the plate while the original stays in a separate set, so the two can
    // part until a rigid request bonds them.
    EXPECT_EQ(copy->GetSet(), plate->GetSet());
    EXPECT_NE(geometry->GetSet(), plate->GetSet());
    EXPECT_TRUE(geometry->IsPerpendicular(plate->GetPlateDirectionGeometry()));
  }
  // The found data is not used; a second request keeps the plate's construction.
  ConfigureFoundData data = Found(true, false, {}, {});
  m_solver->AddPlate(m_plate.flat, m_session, &data);
  EXPECT_EQ(m_solver->FindPlate(m_plate.flat), plate);

  // A rigid request ties the face to its copy with one bond.
  const int64_t before = DimSys::TestGetLiveNodeCount();
  // The count covers all live nodes, so nothing else that makes a node may come between taking it
  // and this call.
  m_solver->AddRigidThicknessFace(m_plate.f.end1, m_session);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), before + 1);
  // A face of the other plate has no copy here and gets no bond.
  GeometryBase* geometry = nullptr;
  GeometryBase* copy = nullptr;
  // True is returned although the face is unknown to this plate; the null copy is the only sign,
  // so callers have to test the pointer and not just the result.
  EXPECT_TRUE(plate->GetThicknessFaceAndCopy(m_plate.f.end2, geometry, copy));
  EXPECT_EQ(copy, nullptr);
}

TEST_F(PlateTest, AHealPlaneGetsOnePerpendicularBondHoweverOftenItIsPassed) {
  PlateConstruction* construction = PlateConstruction::Create(m_session, m_plate.flat);
  ASSERT_NE(construction, nullptr);
  // The heal plane is made before the plate is configured, so that AddPlate finds it and ties it
  // without a separate call.
  Reference* heal = construction->GetOrCreateHealPlane(m_plate.joint, nullptr);
  ASSERT_NE(heal, nullptr);
  UseAlgorithm2();
  m_solver->AddPlate(m_plate.flat, m_session, nullptr);
  auto* plate = dynamic_cast<Plate2*>(m_solver->FindPlate(m_plate.flat));
  ASSERT_NE(plate, nullptr);
  GeometryBase* node = m_solver->FindGeometry(heal->GetRefDefPair(), false);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->IsPerpendicular(plate->GetPlateDirectionGeometry()));
  const int64_t before = DimSys::TestGetLiveNodeCount();
  // Both routes are tried, the single plane and the pass over the plate's heal planes. An
  // unchanged node count shows that neither adds a second bond to the one AddPlate made.
  plate->AddHealPlaneConstraint(heal);
  plate->AddHealPlaneConstraints(m_session);
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), before);
}

// Between two planar plates both kinds tie the connector alike: an axis plane and a point plane
// through its origin and a line along its axis in the plate set, and the axis held in a plane
// through the origin parallel to the layer; once per connector.
TEST_F(PlateTest, AConnectorBetweenPlanarPlatesGetsItsPlanesAndLineOnceOnEitherKind) {
  for (ZEM::ConfigureAlgorithm algorithm : {ZEM::ConfigureAlgorithm1, ZEM::ConfigureAlgorithm2}) {
    SCOPED_TRACE(static_cast<int>(algorithm));
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(algorithm);
    ConfigureFoundData data = Found(true, false, {}, {});
    m_solver->AddPlate(m_plate.flat, m_session, &data);
    Plate* plate = m_solver->FindPlate(m_plate.flat);
    ASSERT_NE(plate, nullptr);
    // The two kinds may start with different numbers of construction nodes, so only the growth is
    // compared.
    const std::size_t before = plate->TestGetConstructionGeoms().size();
    m_solver->AddConnector(m_plate.joint, m_session, nullptr);
    Connector* connector = m_solver->FindConnector(m_plate.joint);
    ASSERT_NE(connector, nullptr);
    EXPECT_TRUE(connector->IsPlateProcessed(m_plate.flat));
    // The connector joins both plates, but only the flat one was added, so only that side can be
    // tied.
    EXPECT_FALSE(connector->IsPlateProcessed(m_plate.upright)) << "not in the solver";
    Vec origin;
    ASSERT_TRUE(connector->GetPoint()->GetLocation(origin, true));
    Vec point;
    Dir normal;
    PlaneOf(plate->GetAxisPlane(m_plate.joint), point, normal);
    EXPECT_TRUE(Dir::IsParallel(normal, Dir::YAxis())) << "normal along the bend axis";
    EXPECT_LT(Vec::DistanceTo(point, origin), 1e-9);
    PlaneOf(plate->GetPointPlane(m_plate.joint), point, normal);
    EXPECT_TRUE(Dir::IsParallel(normal, Dir::XAxis())) << "across the layer normal and the axis";
    GeometryBase* line = plate->GetConnectorConstructionGeometry(m_plate.joint);
    ASSERT_NE(line, nullptr);
    Dir along;
    ASSERT_TRUE(line->GetDirection(along, true));
    EXPECT_TRUE(Dir::IsParallel(along, Dir::YAxis()));
    for (GeometryBase* node : {plate->GetAxisPlane(m_plate.joint),
                               plate->GetPointPlane(m_plate.joint), line})
      EXPECT_EQ(node->GetSet(), plate->GetSet());
    const auto& made = plate->TestGetConstructionGeoms();
    // Just one node joins this list, the plane that holds the axis. The axis plane, the point
    // plane and the line are reached through their own getters and are not counted here.
    ASSERT_EQ(made.size(), before + 1);
    PlaneOf(made.back(), point, normal);
    EXPECT_TRUE(Dir::IsParallel(normal, Dir::ZAxis())) << "parallel to the layer";
    EXPECT_LT(Vec::DistanceTo(point, origin), 1e-9);

    // Asked again, directly or by configuring the plate once more: nothing new.
    GeometryBase* axisPlane = plate->GetAxisPlane(m_plate.joint);
    // Counting live nodes also catches duplicate bonds, which the list of construction geometry
    // would not show.
    const int64_t live = DimSys::TestGetLiveNodeCount();
    plate->MakeConnectorConstructionGeometry(m_session, connector);
    m_solver->AddPlate(m_plate.flat, m_session, &data);
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), live);
    EXPECT_EQ(m_solver->FindPlate(m_plate.flat), plate);
    EXPECT_EQ(plate->GetAxisPlane(m_plate.joint), axisPlane);
  }
}

TEST_F(PlateTest, APlateAddedAfterItsConnectorStillTiesIt) {
  // The reverse order of the test above: the connector is in the solver before either plate, so
  // AddPlate itself has to pick it up and tie it.
  m_solver->AddConnector(m_plate.joint, m_session, nullptr);
  Connector* connector = m_solver->FindConnector(m_plate.joint);
  ASSERT_NE(connector, nullptr);
  ConfigureFoundData data = Found(true, false, {}, {});
  m_solver->AddPlate(m_plate.upright, m_session, &data);
  Plate* plate = m_solver->FindPlate(m_plate.upright);
  ASSERT_NE(plate, nullptr);
  EXPECT_NE(plate->GetAxisPlane(m_plate.joint), nullptr);
  EXPECT_NE(plate->GetPointPlane(m_plate.joint), nullptr);
  EXPECT_TRUE(connector->IsPlateProcessed(m_plate.upright));
  // The flat plate was not added here, so tying the upright one must not mark it as processed.
  EXPECT_FALSE(connector->IsPlateProcessed(m_plate.flat));
}

}  // namespace
}  // namespace solvertest
