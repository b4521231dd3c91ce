// Sheet-metal structure in the solver on the labelled bent plate: symmetric plates, the plane and
// equal radii of a general corner's row connectors, the construction line where two end-cap faces
// meet, and a contour flange's rigid columns and master links; the support requests that reach the configure handler.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "SolverBlockTest.h"
#include "FaceChangeSupportTest.h"
#include "PassiveCallbackHandler.h"
#include "../../model/structure/KeyFlange.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/manager1/ConfigureManager.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/ContourFlangeStar.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/Plate2.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/dimsys/GPlane.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/LateGeometry.h"
#include "solver/dimsys/Set.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace solvertest {
namespace {

// The labelled bent plate turned a quarter about the z axis: its bend axis runs along x.
kwmtest::LabelledPlate TurnedBentPlate() {
  // The labels are taken before the turn and handed back after it, so callers rely on the joint,
  // plate and face tags staying valid while the body is moved in place.
  kwmtest::LabelledPlate l = kwmtest::LabelBentPlate();
  // The matrix exchanges the x and y directions up to sign and keeps z, so a bend axis along y
  // ends up along x. There is no translation, so heights above z = 0 stay as they were.
  LX_TRANSF_sf_t turn{{{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  LX_TAG_t transform = 0;
  EXPECT_EQ(LX_TRANSF_create(&turn, &transform), 0);
  LX_BODY_transform_o_t options;
  EXPECT_EQ(LX_BODY_transform_2(l.body, transform, 1e-8, &options, nullptr, nullptr), 0);
  // The transform is an entity of its own in the kernel, so it is deleted here once it has been
  // applied.
  LX_ENTITY_delete(1, &transform);
  return l;
}

// The bonds of the type in the dimension system.
std::vector<TypedBond*> BondsOfType(DimSys* dimSys, DimSysDType type) {
  // The result keeps the order of ListDNodes. Tests that take a count first and then read entries
  // from that index on, such as onPlane[coincident + i], depend on new bonds being listed after
  // the older ones.
  std::vector<Node*> nodes;
  dimSys->ListDNodes(&nodes);
  std::vector<TypedBond*> bonds;
  for (Node* node : nodes) {
    auto* bond = dynamic_cast<TypedBond*>(node);
    // This starting value is compared only when GetDType succeeds, so a bond that reports no type
    // is not counted as a distance bond.
    DimSysDType found = DimSysDTypeDistance;
    if (bond != nullptr && bond->GetDType(found) && found == type) bonds.push_back(bond);
  }
  return bonds;
}

// The order inside the bond is kept. The tests compare whole vectors, so they check which geometry
// comes first as well as which ones take part.
std::vector<GeometryBase*> Geoms(const Bond* bond) {
  std::vector<GeometryBase*> geometries;
  bond->GetGeoms(&geometries);
  return geometries;
}

// Fixture for tests on one labelled bent plate. Tests may add what they like to the solver, but
// the plate must come out valid and with its volume unchanged to one part in 10^9, because
// TearDown checks both after every test.
class SolverSheetMetalTest : public SolverOnBlockTest {
 protected:
  void SetUp() override {
    SolverOnBlockTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    Seen(m_plate.body);
    m_volume = kwmtest::Volume(m_plate.body);
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume);
    // The order matters: the solver holds the manager by raw pointer, so it goes first. Maps in
    // the solver and the manager are keyed by raw flange pointers, so the flanges go after both,
    // and before the base class tears down.
    m_solver.reset();
    m_manager.reset();
    m_flanges.clear();
    SolverOnBlockTest::TearDown();
  }
  void AddPlates(std::vector<int> plates) {
    for (int plate : plates) {
      // The found data marks the plate as reached through a layer face. It lives for one pass of
      // the loop and is handed over by address.
      ConfigureFoundData data(ConfigureFoundDataTypePlate, plate, true, 0);
      data.GetPlateData().SetWasFoundViaLayerFace(true);
      m_solver->AddPlate(plate, m_session, &data);
      // A failed ASSERT in a void helper ends the helper and not the calling test, so a test may
      // still run on after this message.
      ASSERT_NE(m_solver->FindPlate(plate), nullptr);
    }
  }
  std::vector<TypedBond*> Bonds(DimSysDType type) { return BondsOfType(Sys(), type); }
  // With nullptr the list is not filled and just the count comes back. It covers dimension nodes
  // of every type, so an unchanged count shows that no bond of any kind was added.
  int BondCount() { return Sys()->ListDNodes(nullptr); }
  Reference* ReferenceTo(LX_TAG_t entity) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Reference* reference = Reference::Create(m_session, entity, nullptr, &result, nullptr);
    EXPECT_NE(reference, nullptr) << result;
    return reference;
  }
  ContourFlange* Flange() {
    // The fixture owns the flange and the test gets a plain pointer. Since the vector holds
    // unique_ptrs, that pointer stays good when a second flange makes the vector grow.
    m_flanges.push_back(std::make_unique<KeyFlange>(m_session));
    return m_flanges.back().get();
  }
  void UseManager() {
    // Needed by tests that set flange edit types, since those live in a map of the manager. It
    // must run before the solver calls that depend on them.
    m_manager = std::make_unique<ConfigureManager>(m_session, nullptr, &m_operations, nullptr);
    m_solver->SetConfigureManager(m_manager.get());
  }
  // Takes away the part of the offset that runs along the line and measures the rest, which is the
  // distance from the line if the direction has unit length. For a line through (50, 7, 2) along y
  // and the point (50, 0, 2), the offset (0, -7, 0) lies wholly along y, the rest is 0 and the
  // answer is true. A line that cannot give its location or direction counts as a miss.
  static bool OnLine(GeometryBase* line, const Vec& point) {
    Vec location;
    Dir direction;
    if (!line->GetLocation(location, true) || !line->GetDirection(direction, true)) return false;
    const Vec offset = point - location;
    return Vec::Length(offset - direction * Vec::Dot(offset, direction)) < 1e-9;
  }

  kwmtest::LabelledPlate m_plate;
  // Volume of the plate at SetUp, the value TearDown compares with.
  double m_volume = 0.0;
  // Declared before m_manager, which is given its address. Members are destroyed in reverse order,
  // so the operations manager outlives the manager.
  OperationsManager m_operations;
  std::unique_ptr<ConfigureManager> m_manager;
  std::vector<std::unique_ptr<KeyFlange>> m_flanges;
};

// Records which request came with what, and answers as told.
class RecordingHandler : public PassiveCallbackHandler {
 public:
  // This override and the next five keep no record. A request that arrives here instead of at one
  // of the recording methods shows up as a missing entry in the lists below.
  bool AddSupportsFromRefDefPair(const RefDefPair&) override { return true; }
  bool AddSupportsFromInstance(Instance*) override { return true; }
  bool AddDirectConditionsFromRefDefPair(const RefDefPair&) override { return true; }
  void RuleAssessmentBegin() override {}
  void RuleAssessmentEnd() override {}
  RuleNode* NextRule() override { return nullptr; }
  bool AddSupportsFromConnector(Connector* asked) override {
    // Recorded before answering, so a refused request leaves the same trace as a granted one.
    connectors.push_back(asked);
    return answer;
  }
  bool AddSupportsFromPlateDirectionGeometry(Plate2* asked) override {
    directionPlates.push_back(asked);
    return answer;
  }
  bool AddSupportsFromPlateConnector(Plate2* asked, int32_t connector) override {
    // Plate and connector tag are stored together, so a test can tell that the tag sent belongs to
    // the axis plane it asked about.
    plateConnectors.emplace_back(asked, connector);
    return answer;
  }
  bool AddSupportsFromCFConstructionGeometry(Plate2*, ContourFlange*) override {
    // The arguments are not kept; the test needs just the number of requests, which it expects to
    // stay 0.
    ++flangeRequests;
    return answer;
  }
  std::vector<Connector*> connectors;
  std::vector<Plate2*> directionPlates;
  std::vector<std::pair<Plate2*, int32_t>> plateConnectors;
  int flangeRequests = 0;
  // The default is to grant, so a refusal seen with a freshly reset handler comes from the solver
  // and not from here.
  bool answer = true;
};

TEST_F(SolverSheetMetalTest, SupportRequestsReachTheConfigureHandlerWithTheirObject) {
  // Chosen before the plate and connector are added, as the test needs FindPlate to give a Plate2
  // that has a direction geometry and an axis plane for the joint.
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  m_solver->AddPlate(m_plate.flat, m_session, nullptr);
  m_solver->AddConnector(m_plate.joint, m_session, nullptr);
  auto* plate = dynamic_cast<Plate2*>(m_solver->FindPlate(m_plate.flat));
  Connector* connector = m_solver->FindConnector(m_plate.joint);
  ASSERT_NE(plate, nullptr);
  ASSERT_NE(connector, nullptr);
  ASSERT_NE(plate->GetPlateDirectionGeometry(), nullptr);
  ASSERT_NE(plate->GetAxisPlane(m_plate.joint), nullptr);

  RecordingHandler handler;
  // The solver gets the address of a local object, so it must be taken out again before the test
  // returns, which the last line does.
  m_solver->TestSetConfigureCallbackHandler(&handler);
  // Running with both answers shows that the handler's reply is passed back through the solver to
  // the caller, and not replaced by a fixed value.
  for (bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    // Assigning a new handler clears the lists but keeps the object at the same address, so the
    // pointer registered with the solver stays good.
    handler = RecordingHandler();
    handler.answer = answer;
    EXPECT_EQ(connector->AddSupports(nullptr), answer);
    // The plate picks the request from the geometry it is given: its direction geometry must land
    // in directionPlates, its axis plane for the joint in plateConnectors. One entry in each list
    // shows that neither call took the other's route.
    EXPECT_EQ(plate->AddSupports(plate->GetPlateDirectionGeometry()), answer);
    EXPECT_EQ(plate->AddSupports(plate->GetAxisPlane(m_plate.joint)), answer);
    EXPECT_EQ(handler.connectors, std::vector<Connector*>{connector});
    EXPECT_EQ(handler.directionPlates, std::vector<Plate2*>{plate});
    ASSERT_EQ(handler.plateConnectors.size(), 1u);
    EXPECT_EQ(handler.plateConnectors[0].first, plate);
    EXPECT_EQ(handler.plateConnectors[0].second, m_plate.joint) << "the connector's tag";
  }

  // Requests about nothing, or about a flange the session does not hold, are refused here.
  handler = RecordingHandler();
  // The reset handler would answer true. A false together with empty lists therefore shows that
  // the solver stopped the request before it reached the handler.
  EXPECT_FALSE(m_solver->AddSupportsFromConnector(nullptr, false));
  EXPECT_FALSE(m_solver->AddSupportsFromPlateDirectionGeometry(nullptr, false));
  EXPECT_FALSE(m_solver->AddSupportsFromPlateAxisPlane(nullptr, m_plate.joint));
  // The plate is real here; the tag passed as the flange belongs to a joint, so it is the flange
  // lookup that fails.
  EXPECT_FALSE(m_solver->AddSupportsFromCFConstructionGeometry(plate, m_plate.joint, false));
  EXPECT_FALSE(m_solver->AddSupportsFromStarElement(nullptr, 0, false));
  EXPECT_TRUE(handler.connectors.empty() && handler.directionPlates.empty() &&
              handler.plateConnectors.empty());
  EXPECT_EQ(handler.flangeRequests, 0);
  m_solver->TestSetConfigureCallbackHandler(nullptr);
}


// Symmetric plates get one bond of value 0 between the two plates' direction geometries and the
// relation's free plane. Anything else passed in must leave the dimension system as it was.
TEST_F(SolverSheetMetalTest, SymmetricPlatesAreBoundAboutTheRelationsLastFreePlane) {
  AddPlates({m_plate.flat, m_plate.upright});
  // A free plane halfway between the flanges, named last after a face.
  LX_PLANE_sf_t sf{fx::Axes(fx::Vec(-2, 0, 0), fx::Vec(1, 0, 0), fx::Vec(0, 1, 0))};
  LX_TAG_t plane = 0;
  ASSERT_EQ(LX_PLANE_create(&sf, &plane), 0);
  m_bodies.push_back(plane);
  // The face comes first and the free plane last. The bond must skip the face and use the plane.
  std::vector<Reference*> references{ReferenceTo(m_plate.f.top),
                                     Reference::TestCreate(m_session, plane, nullptr)};
  auto* relation = new Relation(m_session, ZEM::RelationTypeSymmetric, references);
  relation->RegisterWithInteraction();
  // The node is fetched up front so that the expected list can name it by pointer as the third
  // geometry of the bond.
  Geometry* planeNode = m_solver->GetOrMakeGeometry({plane, nullptr}, true, false);
  ASSERT_NE(planeNode, nullptr);

  // Wrong counts, a plate the solver lacks, or a relation without free geometry bind nothing.
  std::vector<Reference*> faces{ReferenceTo(m_plate.f.top), ReferenceTo(m_plate.f.inner)};
  auto* facesOnly = new Relation(m_session, ZEM::RelationTypeSymmetric, faces);
  facesOnly->RegisterWithInteraction();
  struct Case {
    std::vector<int> plates;
    Relation* relation;
  };
  // Each row has one thing wrong. The second repeats a good plate, so its count of three is the
  // fault, while the third has the right count but names a joint. In the fourth both references
  // are faces of the plate, which leaves no free plane.
  const Case none[] = {{{m_plate.flat}, relation},
                       {{m_plate.flat, m_plate.upright, m_plate.flat}, relation},
                       {{m_plate.flat, m_plate.joint}, relation},
                       {{m_plate.flat, m_plate.upright}, facesOnly},
                       {{m_plate.flat, m_plate.upright}, nullptr}};
  // Counted after both relations are registered and the plane's node exists, so that nothing made
  // by the preparation is mistaken for the result of a rejected call.
  const int before = BondCount();
  for (const Case& c : none) {
    m_solver->AddSymmetricPlates(c.plates, c.relation, m_session);
    EXPECT_EQ(BondCount(), before) << c.plates.size();
  }

  m_solver->AddSymmetricPlates({m_plate.flat, m_plate.upright}, relation, m_session);
  const std::vector<TypedBond*> symmetric = Bonds(DimSysDTypeSymmetric);
  ASSERT_EQ(symmetric.size(), 1u);
  // The order is part of the check: the plates' direction geometries as the plates were passed,
  // then the plane of symmetry.
  const std::vector<GeometryBase*> expected{
      m_solver->FindPlate(m_plate.flat)->GetPlateDirectionGeometry(),
      m_solver->FindPlate(m_plate.upright)->GetPlateDirectionGeometry(), planeNode};
  EXPECT_EQ(Geoms(symmetric[0]), expected);
  // Starts away from the expected 0, so a GetValue that left it untouched would make the test
  // fail.
  double value = 1;
  ASSERT_TRUE(symmetric[0]->GetValue(value));
  EXPECT_EQ(value, 0.0);
}

// Two connectors in a row are tied by equal outer radii and, when a side is given, by a
// construction plane that holds both axes. The calls build on one another in a single solver, so
// the counts below add up over the whole test.
TEST_F(SolverSheetMetalTest, RowConnectorsShareAPlaneThroughBothAxesUnlessNoSideIsGiven) {
  // The first bend runs along y and this one along x. Turning about z keeps heights, so both axes
  // lie at the same z and span a plane whose normal is z, which the test checks further down.
  kwmtest::LabelledPlate turned = TurnedBentPlate();
  ASSERT_NE(turned.joint, 0);
  Seen(turned.body);
  // TearDown watches the fixture's own plate, so the second body needs its own volume check at the
  // end of the test.
  const double turnedVolume = kwmtest::Volume(turned.body);
  // The second kind of configure gives connectors whose axis follows the radius their cylinders.
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  m_session->SetAllowCallbackBendConstructions(true);
  for (int joint : {m_plate.joint, turned.joint}) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // Both joints get the same axis type before any connector is made from them.
    KWMUtils::JointSetAxisType(m_session->GetVersion(), joint, KWM_axis_inside_plus_offset_c,
                               &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  AddPlates({m_plate.flat, m_plate.upright, turned.flat, turned.upright});
  m_solver->AddConnector(m_plate.joint, m_session, nullptr);
  m_solver->AddConnector(turned.joint, m_session, nullptr);
  Connector* first = m_solver->FindConnector(m_plate.joint);
  Connector* second = m_solver->FindConnector(turned.joint);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::pair<int, int> joints{m_plate.joint, turned.joint};
  // Solved once before the row bonds exist. The last solve is compared with this status instead of
  // a fixed number, so the test shows that the added bonds change nothing in the outcome.
  const int32_t status = m_solver->SolveSystem(nullptr);

  // A joint without a connector, or no side: no plane.
  const int before = BondCount();
  // The side is valid here and one joint has no connector. The total count is compared, so not
  // even an equal-radius bond may be left behind for the joint that does have one.
  m_solver->AddGeneralCornerRowConnectors(nullptr, 0, {m_plate.joint, 999});
  EXPECT_EQ(BondCount(), before);
  const size_t radii = Bonds(DimSysDTypeEqualRadius).size();
  const size_t coincident = Bonds(DimSysDTypeCoincident).size();
  // Side -1 leaves out the plane but still ties the radii: one more equal-radius bond, no more
  // coincident ones.
  m_solver->AddGeneralCornerRowConnectors(nullptr, -1, joints);
  EXPECT_TRUE(m_solver->TestGetGeneralCornerRowConnectorPlanes().empty());
  EXPECT_EQ(Bonds(DimSysDTypeEqualRadius).size(), radii + 1);
  EXPECT_EQ(Bonds(DimSysDTypeCoincident).size(), coincident);
  // One connector twice: its axis spans no plane.
  m_solver->AddGeneralCornerRowConnectors(nullptr, 0, {m_plate.joint, m_plate.joint});
  EXPECT_TRUE(m_solver->TestGetGeneralCornerRowConnectorPlanes().empty());

  m_solver->AddGeneralCornerRowConnectors(nullptr, 0, joints);
  // The plane is looked up by the pair of joints, in the same order in which they were passed in.
  GeometryBase* plane = m_solver->FindPlaneForGeneralCornerRowConnectors(joints);
  ASSERT_NE(plane, nullptr);
  Vec point;
  Dir normal;
  ASSERT_TRUE(plane->GetLocation(point, true));
  // Parallel is enough, since the normal may point up or down.
  ASSERT_TRUE(plane->GetNormal(normal, true));
  EXPECT_TRUE(Dir::IsParallel(normal, Dir::ZAxis())) << "across the two axes";
  for (Connector* connector : {first, second}) {
    Vec location;
    ASSERT_TRUE(connector->GetDefinedGeometry()->GetLocation(location, true));
    // The offset from a point of the plane, projected on the normal, is the distance from the
    // plane. Near 0 means the axis location lies in it.
    EXPECT_NEAR(Vec::Dot(location - point, normal), 0.0, 1e-9) << "the axis lies in the plane";
  }
  const std::vector<TypedBond*> onPlane = Bonds(DimSysDTypeCoincident);
  // One coincident bond for each connector, the first connector's before the second's, and each
  // with the axis first and the plane second.
  ASSERT_EQ(onPlane.size(), coincident + 2);
  for (size_t i = 0; i < 2; ++i) {
    const std::vector<GeometryBase*> expected{
        (i == 0 ? first : second)->GetDefinedGeometry(), plane};
    EXPECT_EQ(Geoms(onPlane[coincident + i]), expected);
  }
  const std::vector<TypedBond*> equal = Bonds(DimSysDTypeEqualRadius);
  // The three are counted from the baseline over the calls with side -1, with one joint given
  // twice and with both joints. The last one listed must join the outer cylinders of the two
  // different connectors.
  ASSERT_EQ(equal.size(), radii + 3);
  const std::vector<GeometryBase*> cylinders{first->GetOuterCylinderGeometry(),
                                             second->GetOuterCylinderGeometry()};
  EXPECT_EQ(Geoms(equal.back()), cylinders);
  EXPECT_EQ(m_solver->SolveSystem(nullptr), status) << "the bent plates already keep the bonds";
  EXPECT_TRUE(kwmtest::Valid(turned.body));
  EXPECT_NEAR(kwmtest::Volume(turned.body), turnedVolume, 1e-9 * turnedVolume);
}

TEST_F(SolverSheetMetalTest, TwoEndCapFacesGetOneLineWhereTheyMeet) {
  Reference* top = ReferenceTo(m_plate.f.top);
  Reference* end = ReferenceTo(m_plate.f.end1);
  Reference* bottom = ReferenceTo(m_plate.f.bottom);
  // The number is the key under which the line is stored and looked up. The expected position of
  // the line comes from the two faces.
  const int edge = 4711;
  // Too few faces, or parallel ones: no line.
  m_solver->AddIntersectionEdgeConstructionLine({top}, edge);
  m_solver->AddIntersectionEdgeConstructionLine({top, bottom}, edge);
  EXPECT_EQ(m_solver->FindConstructionLineForBendEndCapIntersectionEdge(edge), nullptr);

  const size_t coincident = Bonds(DimSysDTypeCoincident).size();
  // The same key as in the two refused calls, so a refusal must not leave a record that would
  // block a later valid pair.
  m_solver->AddIntersectionEdgeConstructionLine({top, end}, edge);
  GeometryBase* line = m_solver->FindConstructionLineForBendEndCapIntersectionEdge(edge);
  ASSERT_NE(line, nullptr);
  Dir direction;
  ASSERT_TRUE(line->GetDirection(direction, true));
  EXPECT_TRUE(Dir::IsParallel(direction, Dir::YAxis()));
  // The point (50, 0, 2) belongs to both faces' planes. Together with the direction along y it
  // fixes the whole line.
  EXPECT_TRUE(OnLine(line, Vec(50, 0, 2))) << "the edge between the top and the end";
  const std::vector<TypedBond*> bonds = Bonds(DimSysDTypeCoincident);
  // One coincident bond for each face, in the order the faces were given, with the face first and
  // the line second.
  ASSERT_EQ(bonds.size(), coincident + 2);
  for (size_t i = 0; i < 2; ++i) {
    const std::vector<GeometryBase*> expected{
        m_solver->FindGeometry((i == 0 ? top : end)->GetRefDefPair(), false), line};
    EXPECT_EQ(Geoms(bonds[coincident + i]), expected);
  }
  // A second record for the edge adds nothing.
  const int before = BondCount();
  m_solver->AddIntersectionEdgeConstructionLine({top, end}, edge);
  EXPECT_EQ(BondCount(), before);
  // The first line stays in place; a second one under the same key would also leave the bonds of
  // the first hanging on a line that can no longer be looked up.
  EXPECT_EQ(m_solver->FindConstructionLineForBendEndCapIntersectionEdge(edge), line);
  EXPECT_EQ(m_solver->SolveSystem(nullptr), 1);
}

TEST_F(SolverSheetMetalTest, AFlangesRigidPlatesFormOneGroupAndAColumnToFixIsFixed) {
  ContourFlange* flange = Flange();
  // The groups are kept by entity and instance, here with no instance. nullptr stands for both a
  // face without an entry and a face whose list of groups is empty.
  auto groupOf = [this](int face) -> RigidGroup* {
    auto found = m_solver->GetRigidGroups().find({face, nullptr});
    return found != m_solver->GetRigidGroups().end() && !found->second.empty()
               ? found->second.front()
               : nullptr;
  };
  // Column -1: the group and nothing else.
  const int bonds = BondCount();
  // The plates are given by tag, and the solver puts their layer faces in the group: the top and
  // bottom of the flat plate, the inner and outer face of the upright one.
  m_solver->AddContourFlangeRigidPlates(flange, {m_plate.flat, m_plate.upright}, -1);
  RigidGroup* group = groupOf(m_plate.f.top);
  ASSERT_NE(group, nullptr);
  for (int face : {m_plate.f.bottom, m_plate.f.inner, m_plate.f.outer})
    EXPECT_EQ(groupOf(face), group);
  ASSERT_NE(group->GetBodyLevelSet(nullptr), nullptr);
  EXPECT_FALSE(group->GetBodyLevelSet(nullptr)->IsFixed());
  EXPECT_EQ(BondCount(), bonds);

  // A column listed to fix: its set is fixed and no plane is made.
  m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  // The columns to fix must be known before the column's plates are added, since the choice
  // between fixing the set and making a plane is made in that call.
  m_solver->SetContourFlangeColumnsToFix(flange, {2});
  m_solver->AddContourFlangeRigidPlates(flange, {m_plate.upright}, 2);
  group = groupOf(m_plate.f.inner);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(groupOf(m_plate.f.top), nullptr) << "only the plates given";
  Set* set = group->GetBodyLevelSet(nullptr);
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->IsFixed());
  // A listed column is held by its fixed set alone. AFlangesColumnKeepsToItsFixedProfilePlane
  // shows the other case, a column not listed, which gets a fixed plane in its set.
  for (GeometryBase* member : set->GetGeometry())
    EXPECT_EQ(dynamic_cast<GPlane*>(member), nullptr) << "no construction plane";
}

TEST_F(SolverSheetMetalTest, MasterLinksOfAnEqualRadiusEditBindCylindersOnce) {
  UseManager();
  ContourFlange* flange = Flange();
  // The edit type decides whether a link is bound or just recorded, so it is set before any
  // dependency is added.
  m_manager->GetContourFlangeEditTypes()[flange] = ZEM::ContourFlangeEditType3;
  // A reference into the solver, so later links show up in it. Reading with operator[] makes an
  // empty entry for a flange not there yet, which is why the check below asks for an empty entry
  // and not a missing one.
  auto& linked = m_solver->GetContourFlangeMasterToNonMasterLinkedEntitiesMap();
  // Too few entities: nothing, not even recorded.
  m_solver->AddContourFlangeMasterDependency(flange, {m_plate.f.bendInner}, 1);
  EXPECT_TRUE(linked[flange].empty());
  // A planar face is recorded and bound to nothing.
  const size_t radii = Bonds(DimSysDTypeEqualRadius).size();
  // One cylinder and one planar face: a plane has no radius to make equal, so the pair ends up in
  // the map without a bond.
  m_solver->AddContourFlangeMasterDependency(flange, {m_plate.f.bendInner, m_plate.f.top}, 1);
  EXPECT_EQ(linked[flange].count({m_plate.f.bendInner, m_plate.f.top}), 1u);
  EXPECT_EQ(Bonds(DimSysDTypeEqualRadius).size(), radii);

  m_solver->AddContourFlangeMasterDependency(flange, {m_plate.f.bendInner, m_plate.f.bendOuter}, 1);
  m_solver->AddContourFlangeMasterDependency(flange, {m_plate.f.bendInner, m_plate.f.bendOuter}, 1);
  const std::vector<TypedBond*> equal = Bonds(DimSysDTypeEqualRadius);
  ASSERT_EQ(equal.size(), radii + 1) << "a pair that arrives twice is bound once";
  // The bond keeps the order of the link, the master's cylinder first and the linked one second.
  const std::vector<GeometryBase*> expected{
      m_solver->FindGeometry(RefDefPair(m_plate.f.bendInner, nullptr), false),
      m_solver->FindGeometry(RefDefPair(m_plate.f.bendOuter, nullptr), false)};
  EXPECT_EQ(Geoms(equal.back()), expected);

  // Edit types other than 0 and 3 only record the pair.
  ContourFlange* other = Flange();
  m_manager->GetContourFlangeEditTypes()[other] = ZEM::ContourFlangeEditType1;
  m_solver->AddContourFlangeMasterDependency(other, {m_plate.f.bendInner, m_plate.f.bendOuter}, 1);
  // The pairs are kept for each flange separately, so a pair already known for the first flange is
  // recorded again for this one.
  EXPECT_EQ(linked[other].size(), 1u);
  EXPECT_EQ(Bonds(DimSysDTypeEqualRadius).size(), radii + 1);
}

// A late bend cylinder takes the entity its bend construction makes, once; a connector lies on
// a thin wall when one of its joint faces does.
TEST_F(SolverSheetMetalTest, ALateBendCylinderIsBoundToTheEntityItsBendMakes) {
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  m_session->SetAllowCallbackBendConstructions(true);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::JointSetAxisType(m_session->GetVersion(), m_plate.joint, KWM_axis_inside_plus_offset_c,
                             &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  // The connector is added before the bend construction exists. Its inner cylinder is therefore
  // still a late geometry with no frustum, which the notifications below are about.
  m_solver->AddConnector(m_plate.joint, m_session, nullptr);
  Connector* connector = m_solver->FindConnector(m_plate.joint);
  ASSERT_NE(connector, nullptr);
  auto* late = dynamic_cast<LateGeometry*>(connector->GetInnerCylinderGeometry());
  ASSERT_NE(late, nullptr);
  ASSERT_EQ(late->GetFrustumGeomTag(), 0);
  BendConstruction* bend = BendConstruction::Create(m_session, m_plate.joint);
  ASSERT_NE(bend, nullptr);
  Reference* inner = bend->GetOrCreateInnerGeometry();
  ASSERT_NE(inner, nullptr);
  {
    // A solver without the connector binds nothing.
    Solver other(m_session, nullptr, false, 510301);
    other.NotifyCallbackBendConstructionEntityCreated(inner->GetEntityTag(), bend);
    EXPECT_EQ(other.FindGeometry(inner->GetRefDefPair(), false), nullptr);
  }
  // An entity the bend does not describe changes nothing.
  m_solver->NotifyCallbackBendConstructionEntityCreated(m_plate.f.top, bend);
  EXPECT_EQ(late->GetFrustumGeomTag(), 0);
  // From here on the late cylinder stands for the new entity. Lookup and creation must both give
  // back that same node, since a second node for the entity would not carry the bonds made to the
  // first.
  m_solver->NotifyCallbackBendConstructionEntityCreated(inner->GetEntityTag(), bend);
  EXPECT_EQ(late->GetEntityTag(), inner->GetEntityTag());
  EXPECT_NE(late->GetFrustumGeomTag(), 0);
  EXPECT_EQ(m_solver->FindGeometry(inner->GetRefDefPair(), false), late);
  EXPECT_EQ(m_solver->GetOrMakeGeometry(inner), late);

  // Thin walls.
  EXPECT_FALSE(m_solver->IsConnectorOnThinWall(nullptr));
  ASSERT_FALSE(connector->GetJointFaces().empty());
  EXPECT_FALSE(m_solver->IsConnectorOnThinWall(connector));
  // An end face of the plate is put among the thin wall faces first, to show that a face elsewhere
  // on the same body does not count.
  m_solver->TestGetThinWallFaces().insert(m_plate.f.end1);
  EXPECT_FALSE(m_solver->IsConnectorOnThinWall(connector)) << "not a joint face";
  // The last joint face is used, so a check that looked just at the first would fail where the
  // joint has more than one.
  m_solver->TestGetThinWallFaces().insert(connector->GetJointFaces().back());
  EXPECT_TRUE(m_solver->IsConnectorOnThinWall(connector));
}

// The box corner: a base plate with flanges A and B bent up along two adjacent edges, their
// mitre faces (x - y = 1 on A, y - x = 1 on B) made thickness faces of their flanges.
class SolverBoxCornerTest : public SolverOnBlockTest {
 protected:
  void SetUp() override {
    SolverOnBlockTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_box.jointA, 0);
    ASSERT_NE(m_box.jointB, 0);
    Seen(m_box.body);
    m_volume = kwmtest::Volume(m_box.body);
    // The mitre faces are joined to the kernel's plates before the solver's plates are made from
    // them below.
    ASSERT_EQ(KWM_PLATE_add_border_faces(m_box.a, 1, &m_box.f.aMitre, nullptr), 0);
    ASSERT_EQ(KWM_PLATE_add_border_faces(m_box.b, 1, &m_box.f.bMitre, nullptr), 0);
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
    for (int plate : {m_box.base, m_box.a, m_box.b}) {
      ConfigureFoundData data(ConfigureFoundDataTypePlate, plate, true, 0);
      data.GetPlateData().SetWasFoundViaLayerFace(true);
      m_solver->AddPlate(plate, m_session, &data);
      ASSERT_NE(m_solver->FindPlate(plate), nullptr);
    }
    // The tests in this class reach the corner's row representatives through the manager, so it is
    // set up here for all of them.
    m_manager = std::make_unique<ConfigureManager>(m_session, nullptr, &m_operations, nullptr);
    m_solver->SetConfigureManager(m_manager.get());
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_box.body));
    EXPECT_NEAR(kwmtest::Volume(m_box.body), m_volume, 1e-9 * m_volume);
    // The solver goes before the manager it points to.
    m_solver.reset();
    m_manager.reset();
    SolverOnBlockTest::TearDown();
  }
  Reference* Ref(LX_TAG_t face) { return Reference::TestCreate(m_session, face, nullptr); }
  Corner* MakeCorner(ZEM::CornerType type) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // The outer braces list rows and the inner ones the faces of a row. Both sides have a single
    // row, which is why the tests store the representatives under row 0. The base top serves as
    // the reference face for both sides.
    Corner* corner = Corner::Create(m_session, {{m_box.f.aMitre}}, {{m_box.f.bMitre}},
                                    Ref(m_box.f.baseTop), Ref(m_box.f.baseTop), type, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return corner;
  }
  std::vector<TypedBond*> Bonds(DimSysDType type) { return BondsOfType(Sys(), type); }
  // The box corner as an open flange of two columns and one row on the base face.
  ContourFlange* MakeFlange() {
    // Flange A comes first in both lists, so column 0 is A and column 1 is B. Tests that pass a
    // plate together with a column number rely on this.
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ContourFlange* flange =
        ContourFlange::Create(m_session, {{Ref(m_box.f.aInner)}, {Ref(m_box.f.bInner)}},
                              {{Ref(m_box.f.aTop)}, {Ref(m_box.f.bTop)}}, {Ref(m_box.f.baseTop)},
                              true, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return flange;
  }
  GeometryBase* NodeOf(LX_TAG_t face) { return m_solver->FindGeometry({face, nullptr}, false); }

  kwmtest::LabelledBoxCorner m_box;
  double m_volume = 0.0;
  OperationsManager m_operations;
  std::unique_ptr<ConfigureManager> m_manager;
};

// The corner's faces keep the gap from the line where the flanges' inner layers meet; each face
// is held perpendicular to its plate and the corner is constrained once.
TEST_F(SolverBoxCornerTest, ACornersFacesKeepTheirGapFromTheLineOfItsRepresentatives) {
  Corner* corner = MakeCorner(ZEM::CornerTypeFixedGapSize);
  ASSERT_NE(corner, nullptr);
  // The gap is the distance expected below between the line and either mitre face.
  corner->SetGapSize(0.5);
  // Without the row's representatives nothing is made, and the corner counts as processed.
  const size_t distances = Bonds(DimSysDTypeDistance).size();
  m_solver->AddCornerConstraints(corner, {{m_box.f.aMitre, 1}, {m_box.f.bMitre, -1}});
  EXPECT_EQ(Bonds(DimSysDTypeDistance).size(), distances);
  // The corner is marked even though nothing could be made, so this solver would pass over it in a
  // later call. That is why the test goes on with a new one.
  EXPECT_EQ(m_solver->TestGetProcessedCorners().count(corner), 1u);

  m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  // The new solver starts without plates or manager, and both must be given again. The base is
  // left out, as the corner's constraints need the two flanges.
  for (int plate : {m_box.a, m_box.b}) m_solver->AddPlate2(plate, m_session, nullptr);
  m_solver->SetConfigureManager(m_manager.get());
  // Stored before the constraints are asked for: the line is made where these two inner layers
  // meet.
  m_manager->GetGeneralCornerRowRepresentatives()[{corner, 0}] = {m_box.f.aInner, m_box.f.bInner};
  const size_t perpendicular = Bonds(DimSysDTypePerpendicular).size();
  const size_t coincident = Bonds(DimSysDTypeCoincident).size();
  m_solver->AddCornerConstraints(corner, {{m_box.f.aMitre, 1}, {m_box.f.bMitre, -1}});
  EXPECT_EQ(Bonds(DimSysDTypePerpendicular).size(), perpendicular + 2) << "each face to its plate";
  const std::vector<TypedBond*> onLine = Bonds(DimSysDTypeCoincident);
  ASSERT_EQ(onLine.size(), coincident + 2);
  const std::vector<GeometryBase*> first = Geoms(onLine[coincident]);
  // Checked before the second entry is read, which is how the test gets at the line: from the bond
  // that holds it on the first inner layer.
  ASSERT_EQ(first.size(), 2u);
  GeometryBase* line = first[1];
  EXPECT_EQ(first[0], NodeOf(m_box.f.aInner));
  EXPECT_EQ(Geoms(onLine[coincident + 1]), (std::vector<GeometryBase*>{NodeOf(m_box.f.bInner), line}));
  Dir direction;
  ASSERT_TRUE(line->GetDirection(direction, true));
  // The inner layers of A and B stand upright on the base, so they meet in a vertical line.
  EXPECT_TRUE(Dir::IsParallel(direction, Dir::ZAxis())) << "where the inner layers meet";
  const std::vector<TypedBond*> gaps = Bonds(DimSysDTypeDistance);
  ASSERT_EQ(gaps.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The line comes first and the mitre face second, so index 1 in the half-space query below
    // means the face.
    EXPECT_EQ(Geoms(gaps[i]),
              (std::vector<GeometryBase*>{line, NodeOf(i == 0 ? m_box.f.aMitre : m_box.f.bMitre)}));
    double value = 0.0;
    ASSERT_TRUE(gaps[i]->GetValue(value));
    // The counts 1 and -1 passed with the faces make no difference for a fixed gap: both faces get
    // the same distance and the same side.
    EXPECT_DOUBLE_EQ(value, 0.5);
    DimSysHalfSpace side = DimSysHalfSpaceNone;
    ASSERT_TRUE(gaps[i]->GetHalfSpaceForGeom(1, side));
    EXPECT_EQ(side, static_cast<DimSysHalfSpace>(1));
  }
  // Reached again: nothing more.
  const int bonds = Sys()->ListDNodes(nullptr);
  m_solver->AddCornerConstraints(corner, {{m_box.f.aMitre, 1}, {m_box.f.bMitre, -1}});
  EXPECT_EQ(Sys()->ListDNodes(nullptr), bonds);
}

// With overlap, a face of positive count reaches past the line by the overlap ratio of the
// sheet's thickness: the distance is that much, on the other side.
TEST_F(SolverBoxCornerTest, AnOverlappingFaceReachesPastTheLineByItsShareOfTheThickness) {
  // Here the sign of the face's count matters, and the face is passed with 1. For a sheet 2 thick,
  // a ratio of 0.25 would give a distance of 0.5.
  Corner* corner = MakeCorner(ZEM::CornerTypeFixedGapSizeWithOverlap);
  ASSERT_NE(corner, nullptr);
  corner->SetOverlapRatio(0.25);
  m_manager->GetGeneralCornerRowRepresentatives()[{corner, 0}] = {m_box.f.aInner, m_box.f.bInner};
  // Asked from plate A, the plate whose mitre face is constrained, so the expected value follows
  // the fixture's sheet and is not written in by hand.
  const double thickness =
      KWMUtils::PlateAskThickness(m_session->GetVersion(), m_box.a, nullptr);
  ASSERT_GT(thickness, 0.0);
  m_solver->AddCornerConstraints(corner, {{m_box.f.aMitre, 1}});
  const std::vector<TypedBond*> gaps = Bonds(DimSysDTypeDistance);
  // One face was passed, so there is one distance.
  ASSERT_EQ(gaps.size(), 1u);
  double value = 0.0;
  ASSERT_TRUE(gaps[0]->GetValue(value));
  EXPECT_NEAR(value, 0.25 * thickness, 1e-12);
  DimSysHalfSpace side = DimSysHalfSpaceNone;
  ASSERT_TRUE(gaps[0]->GetHalfSpaceForGeom(1, side));
  // The opposite half-space to the 1 that a plain gap gives, which tells an overlap from a gap of
  // the same size.
  EXPECT_EQ(side, static_cast<DimSysHalfSpace>(2));
}

// A column of a flange never applied keeps to the flange's profile plane, fixed, in its set.
TEST_F(SolverBoxCornerTest, AFlangesColumnKeepsToItsFixedProfilePlane) {
  ContourFlange* flange = MakeFlange();
  ASSERT_NE(flange, nullptr);
  Vec point;
  Dir normal;
  // Worked out from the flange itself before the solver is involved, to compare the solver's plane
  // with.
  ASSERT_TRUE(flange->CalculateContourFlangePlane(point, normal));
  // The test finds the construction plane by comparing the geometry nodes before and after the
  // call, since planes of other geometry may already be there.
  std::vector<Node*> before;
  Sys()->ListGNodes(&before);
  // Column 0 is flange A. It was not listed among the columns to fix, so it is held by a plane and
  // not by fixing its set.
  m_solver->AddContourFlangeRigidPlates(flange, {m_box.a}, 0);
  auto groups = m_solver->GetRigidGroups().find({m_box.f.aOuter, nullptr});
  ASSERT_NE(groups, m_solver->GetRigidGroups().end());
  // The last group listed for the outer face is taken as the one this call made.
  Set* set = groups->second.back()->GetBodyLevelSet(nullptr);
  ASSERT_NE(set, nullptr);
  std::vector<Node*> after;
  Sys()->ListGNodes(&after);
  std::vector<GPlane*> planes;
  for (Node* node : after)
    if (auto* plane = dynamic_cast<GPlane*>(node))
      if (std::find(before.begin(), before.end(), node) == before.end()) planes.push_back(plane);
  ASSERT_EQ(planes.size(), 1u);
  // The plane belongs to the column's own set and is itself fixed, so it is the plane that ties
  // the column's rigid plates down.
  EXPECT_EQ(planes[0]->GetSet(), set);
  EXPECT_TRUE(planes[0]->IsFixed());
  Vec location;
  Dir along;
  ASSERT_TRUE(planes[0]->GetLocation(location, true));
  ASSERT_TRUE(planes[0]->GetNormal(along, true));
  EXPECT_TRUE(Dir::IsParallel(along, normal));
  // A parallel normal and a location at distance 0 together mean the same plane. The normal's sign
  // is left open.
  EXPECT_NEAR(Vec::Dot(location - point, normal), 0.0, 1e-9);
}

// A flange's positions and the master links of its default edit all go to one star of the solver.
TEST_F(SolverBoxCornerTest, AFlangesPositionsAndMasterLinksShareOneStar) {
  ContourFlange* flange = MakeFlange();
  ASSERT_NE(flange, nullptr);
  // No star exists until something is added for the flange.
  EXPECT_EQ(m_solver->GetContourFlangeStar(flange), nullptr);
  m_solver->AddContourFlangePosition(flange, 0, 1);
  ContourFlangeStar* star = m_solver->GetContourFlangeStar(flange);
  ASSERT_NE(star, nullptr);
  m_solver->AddContourFlangePosition(flange, 1, 1);
  // The second position must extend the first star; a new one would lose the position already
  // added.
  EXPECT_EQ(m_solver->GetContourFlangeStar(flange), star);
  EXPECT_EQ(star->GetAddedPositions(),
            (std::set<ContourFlangeStar::Position>{{0, 1}, {1, 1}}));
  // A master link alone makes the flange's star, its column's element holding the link.
  ContourFlange* other = MakeFlange();
  ASSERT_NE(other, nullptr);
  // No edit type was set for this flange, so the link is handled under the default one, which puts
  // it in a star besides recording it.
  m_solver->AddContourFlangeMasterDependency(other, {m_box.f.aOuter, m_box.f.bOuter}, 1);
  ContourFlangeStar* linked = m_solver->GetContourFlangeStar(other);
  ASSERT_NE(linked, nullptr);
  EXPECT_NE(linked, star);
  // The element is found under the number 1 passed with the link.
  EXPECT_NE(linked->GetStarElement(1), nullptr);
  // A link is not a position, so the star exists with an empty set of positions.
  EXPECT_TRUE(linked->GetAddedPositions().empty());
  EXPECT_EQ(m_solver->GetContourFlangeMasterToNonMasterLinkedEntitiesMap()[other].size(), 1u);
}

}  // namespace
}  // namespace solvertest
