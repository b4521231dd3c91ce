// Plate and bend constructions of the labelled bent plate. The heal plane of each plate where
// its layer touches the bend's outer cylinder, made once per connector, refused for joints it
// cannot use, rolled back with the session, written and read back, and taken away with the
// construction; the static plate check on the plate's faces. The bend's inner and outer
// construction cylinders made on demand, kept through snapshots and deleted with the object;
// and the check of the bend feature.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <string>
#include <utility>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "foundation/Predicates.h"
#include "model/base/Reference.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

class SheetMetalConstructions : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    m_session->BodySeen(ZEMBody(m_plate.body));
    m_volume = kwmtest::Volume(m_plate.body);
  }
  void TearDown() override {
    LX_TAG_t body = m_plate.body;
    LX_ENTITY_delete(1, &body);
    ReferenceSessionTest::TearDown();
  }
  void ExpectBodyAsItWas() {
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), m_volume, 1e-9 * m_volume);
  }
  std::string Written(SerializableObject* object) {
    SnapshotXMLIO out("ZEMXML", false, false);
    Map(out);
    EXPECT_TRUE(out.BeginElement("Objects", -1));
    EXPECT_TRUE(object->Serialize(out));
    out.EndElement(true, true);
    std::string text;
    out.GetXMLString(text);
    return text;
  }
  void Map(SnapshotXMLIO& io) {
    ASSERT_TRUE(XMLObjectAddMappedBody(io, m_session->GetVersion(), m_plate.body, 1, 0, false));
  }
  // The reader positioned in the objects of the text.
  void ReadFrom(SnapshotXMLIO& in, const std::string& text) {
    Map(in);
    ASSERT_TRUE(in.LoadNodeFromString(text.c_str(), "ZEMXML"));
    ASSERT_TRUE(in.BeginElement("ZEMXML", -1));
    ASSERT_TRUE(in.BeginElement("Objects", -1));
  }
  // The plane of the reference: a point of it and its normal.
  void PlaneOf(const Reference* reference, Vec& point, Dir& normal) {
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(m_lx.GetAnalyticData(reference->GetEntityTag(), nullptr, nullptr, &point, &normal,
                                   nullptr, nullptr, nullptr, nullptr, nullptr),
              LX_CLASS_plane);
  }

  kwmtest::LabelledPlate m_plate;
  double m_volume = 0.0;
};

// The bend's cylinders share the axis x = 0, z = 5 along y; the flat plate's bottom (z = 0) and
// the upright's outer face (x = -5) touch the outer cylinder of radius 5.
TEST_F(SheetMetalConstructions, EachPlatesHealPlaneStandsWhereItsLayerTouchesTheOuterBend) {
  PlateConstruction* flat = PlateConstruction::Create(m_session, m_plate.flat);
  ASSERT_NE(flat, nullptr);
  EXPECT_EQ(PlateConstruction::Create(m_session, m_plate.flat), flat) << "one per plate";
  EXPECT_EQ(m_session->FindPlateConstruction(m_plate.flat), flat);
  EXPECT_EQ(flat->GetPlate(), m_plate.flat);

  ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
  Reference* plane = flat->GetOrCreateHealPlane(m_plate.joint, &result);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  Vec point;
  Dir normal;
  PlaneOf(plane, point, normal);
  EXPECT_TRUE(Dir::IsParallel(normal, Dir::XAxis())) << "normal to the layer and the bend axis";
  EXPECT_NEAR(point.x, 0.0, 1e-9);
  EXPECT_NEAR(point.z, 0.0, 1e-9);

  // A second request gives the same plane without a new kernel entity.
  const int32_t entity = plane->GetEntityTag();
  EXPECT_EQ(flat->GetOrCreateHealPlane(m_plate.joint, &result), plane);
  EXPECT_EQ(plane->GetEntityTag(), entity);
  EXPECT_EQ(flat->GetHealPlane(m_plate.joint), plane);
  EXPECT_EQ(flat->GetHealPlaneConnectors(), std::vector<int32_t>{m_plate.joint});
  EXPECT_EQ(flat->GetConnectorForHealPlaneRDP(plane->GetRefDefPair()), m_plate.joint);
  EXPECT_EQ(flat->GetConnectorForHealPlaneRDP(RefDefPair(m_plate.f.top, nullptr)), 0);

  PlateConstruction* upright = PlateConstruction::Create(m_session, m_plate.upright);
  Reference* other = upright->GetOrCreateHealPlane(m_plate.joint, &result);
  ASSERT_NE(other, nullptr);
  PlaneOf(other, point, normal);
  EXPECT_TRUE(Dir::IsParallel(normal, Dir::ZAxis()));
  EXPECT_NEAR(point.x, -5.0, 1e-9);
  EXPECT_NEAR(point.z, 5.0, 1e-9);

  // Both planes belong to the bend's complex feature.
  std::map<int32_t, std::vector<Reference*>> features;
  flat->DetermineCPFs(features);
  upright->DetermineCPFs(features);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features.begin()->first, m_plate.bend);
  EXPECT_EQ(features.begin()->second, (std::vector<Reference*>{plane, other}));

  // The construction takes its planes with it.
  flat->Destroy();
  EXPECT_FALSE(m_lx.EntityIs(entity));
  EXPECT_EQ(m_session->FindPlateConstruction(m_plate.flat), nullptr);
  ExpectBodyAsItWas();
}

TEST_F(SheetMetalConstructions, JointsItCannotUseAndPlanesThatCannotBeComputedAreRefused) {
  PlateConstruction* flat = PlateConstruction::Create(m_session, m_plate.flat);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (int32_t connector : {0, 999999, m_plate.f.top, m_plate.flat}) {
    SCOPED_TRACE(connector);
    EXPECT_EQ(flat->GetOrCreateHealPlane(connector, &result), nullptr);
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  }
  // A construction of a plate the joint does not join.
  PlateConstruction* stranger = PlateConstruction::Create(m_session, 999999);
  EXPECT_EQ(stranger->GetOrCreateHealPlane(m_plate.joint, &result), nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  EXPECT_TRUE(flat->GetHealPlaneConnectors().empty());
  EXPECT_TRUE(stranger->GetHealPlaneConnectors().empty());

  // The computations on their own: the top face does not touch the outer cylinder, and equal
  // radii never give a plane.
  Vec point;
  Dir normal;
  EXPECT_FALSE(PlateConstruction::ComputeHealPlaneForPlanarPlate({m_plate.f.top},
                                                                  m_plate.f.bendOuter, point,
                                                                  normal));
  EXPECT_TRUE(PlateConstruction::ComputeHealPlaneForPlanarPlate(
      {m_plate.f.top, m_plate.f.bottom}, m_plate.f.bendOuter, point, normal));
  EXPECT_FALSE(PlateConstruction::ComputeHealPlaneForCylindricalPlate(
      {m_plate.f.bendOuter}, m_plate.f.bendOuter, point, normal));
  stranger->Destroy();
  flat->Destroy();
  ExpectBodyAsItWas();
}

TEST_F(SheetMetalConstructions, RollbackTakesANewPlaneAwayAndTheSnapshotReadsItBackBound) {
  PlateConstruction* flat = PlateConstruction::Create(m_session, m_plate.flat);
  const int32_t mark = m_session->CreateMark();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Reference* plane = flat->GetOrCreateHealPlane(m_plate.joint, &result);
  ASSERT_NE(plane, nullptr);
  m_session->RollToMark(mark);
  EXPECT_EQ(flat->GetHealPlane(m_plate.joint), nullptr);
  m_session->DeleteMark(mark);

  plane = flat->GetOrCreateHealPlane(m_plate.joint, &result);
  ASSERT_NE(plane, nullptr);
  const std::string text = Written(flat);
  EXPECT_NE(text.find("<HealPlaneMapEntry"), std::string::npos) << text;
  EXPECT_NE(text.find("<Plate "), std::string::npos) << text;

  SnapshotXMLIO in("ZEMXML", true, false);
  ReadFrom(in, text);
  auto* copy = static_cast<PlateConstruction*>(PlateConstruction::CreateFromXML(m_session, in));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetPlate(), m_plate.flat);
  EXPECT_EQ(copy->GetHealPlane(m_plate.joint), plane);
  EXPECT_EQ(copy->Compare(flat, TaggedEntity::CompareModeByContent), 0);
  // Two constructions on one plane: the copy lets go of it without deleting it.
  plane->RemoveObject(copy);
  copy->RemoveReference(plane);
  copy->Destroy();
  EXPECT_TRUE(m_lx.EntityIs(plane->GetEntityTag()));
  flat->Destroy();
  ExpectBodyAsItWas();
}

TEST_F(SheetMetalConstructions, ThePlateCheckFindsNothingOnTheBentPlatesPlates) {
  for (int32_t plate : {m_plate.flat, m_plate.upright}) {
    SCOPED_TRACE(plate);
    int count = 0;
    std::vector<int32_t> tags;
    std::vector<ZEM::InvalidityType> codes;
    EXPECT_TRUE(PlateConstruction::CheckPlateConstructionInvalidities(m_session, plate, &count,
                                                                      &tags, &codes));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(tags.empty());
  }
  // A plate the toolkit does not know: one finding on the plate.
  int count = 0;
  std::vector<int32_t> tags;
  EXPECT_FALSE(PlateConstruction::CheckPlateConstructionInvalidities(m_session, 999999, &count,
                                                                     &tags, nullptr));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(tags, std::vector<int32_t>{999999});
}

// ---- Bend constructions ----

TEST_F(SheetMetalConstructions, ABendsConstructionCylindersAreMadeOnceAndGoWithTheObject) {
  BendConstruction* bend = BendConstruction::Create(m_session, m_plate.joint);
  ASSERT_NE(bend, nullptr);
  EXPECT_EQ(BendConstruction::Create(m_session, m_plate.joint), bend) << "one per connector";
  EXPECT_EQ(m_session->FindBendConstruction(m_plate.joint), bend);
  EXPECT_EQ(bend->DetermineCPF(), 0) << "no geometry yet";

  Reference* inner = bend->GetOrCreateInnerGeometry();
  Reference* outer = bend->GetOrCreateOuterGeometry();
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(bend->GetOrCreateInnerGeometry(), inner);
  EXPECT_EQ(bend->GetInnerGeometry(), inner);
  EXPECT_EQ(bend->GetOuterGeometry(), outer);
  for (auto [reference, expected] : {std::pair{inner, 3.0}, std::pair{outer, 5.0}}) {
    Vec point;
    Dir axis;
    double radius = 0.0;
    EXPECT_EQ(m_lx.GetAnalyticData(reference->GetEntityTag(), nullptr, nullptr, &point, &axis,
                                   &radius, nullptr, nullptr, nullptr, nullptr),
              LX_CLASS_cyl);
    EXPECT_NEAR(radius, expected, 1e-9);
    EXPECT_TRUE(Dir::IsParallel(axis, Dir::YAxis()));
    EXPECT_NEAR(point.x, 0.0, 1e-9);
    EXPECT_NEAR(point.z, 5.0, 1e-9);
  }
  EXPECT_EQ(bend->DetermineCPF(), m_plate.bend);

  // Rollback takes a new cylinder away; the object's own snapshot reads back bound.
  const std::string text = Written(bend);
  EXPECT_NE(text.find("InnerGeometryRef"), std::string::npos) << text;
  SnapshotXMLIO in("ZEMXML", true, false);
  ReadFrom(in, text);
  auto* copy = static_cast<BendConstruction*>(BendConstruction::CreateFromXML(m_session, in));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetConnector(), m_plate.joint);
  EXPECT_EQ(copy->GetInnerGeometry(), inner);
  EXPECT_EQ(copy->Compare(bend, TaggedEntity::CompareModeByContent), 0);
  for (Reference* reference : {inner, outer}) {
    reference->RemoveObject(copy);
    copy->RemoveReference(reference);
  }
  EXPECT_EQ(copy->GetOuterGeometry(), nullptr);
  copy->Destroy();

  const int32_t innerEntity = inner->GetEntityTag(), outerEntity = outer->GetEntityTag();
  bend->Destroy();
  EXPECT_FALSE(m_lx.EntityIs(innerEntity));
  EXPECT_FALSE(m_lx.EntityIs(outerEntity));
  EXPECT_EQ(m_session->FindBendConstruction(m_plate.joint), nullptr);
  ExpectBodyAsItWas();
}

TEST_F(SheetMetalConstructions, ABendOfADeadConnectorMakesNothingAndReadsWithoutGeometry) {
  BendConstruction* dead = BendConstruction::Create(m_session, 999999);
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(dead->GetOrCreateInnerGeometry(), nullptr);
  EXPECT_EQ(dead->GetOrCreateOuterGeometry(), nullptr);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> kinds;
  EXPECT_FALSE(dead->CheckValidity(objects, kinds));
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(kinds[0], static_cast<ZEM::InvalidityType>(5));

  // An element without a connector and with "null" references reads as empty.
  BendConstruction* empty = BendConstruction::Create(m_session, 0);
  ASSERT_NE(empty, nullptr);
  const std::string text = Written(empty);
  EXPECT_EQ(text.find("<Connector"), std::string::npos) << text;
  EXPECT_NE(text.find("InnerGeometryRef=\"null\""), std::string::npos) << text;
  empty->Destroy();
  SnapshotXMLIO in("ZEMXML", true, false);
  ReadFrom(in, text);
  auto* read = static_cast<BendConstruction*>(BendConstruction::CreateFromXML(m_session, in));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetConnector(), 0);
  EXPECT_EQ(read->GetInnerGeometry(), nullptr);
  EXPECT_EQ(read->GetOuterGeometry(), nullptr);
  read->Destroy();
  dead->Destroy();
  ExpectBodyAsItWas();
}

TEST_F(SheetMetalConstructions, TheBendFeatureCheck) {
  FeatureMultipleBodyParameters* params =
      m_session->GetFeatureMultipleBodyParameters(ZEMBody(m_plate.body));
  ASSERT_NE(params, nullptr);
  int count = 0;
  std::vector<int32_t> tags;
  ZEM::ResultType result = static_cast<ZEM::ResultType>(77);
  const bool valid = CheckBendConstructionInvalidities(m_session, m_plate.bend, params, &count,
                                                       &tags, nullptr, &result);
  EXPECT_TRUE(valid);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
}

}  // namespace
}  // namespace modeltest
