// Plate constructions of the labelled bent plate: the heal plane of each plate where its layer
// touches the bend's outer cylinder, made once per connector, refused for joints it cannot use,
// rolled back with the session, written and read back, and taken away with the construction;
// and the static plate check on the plate's faces.
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "foundation/Predicates.h"
#include "model/base/Reference.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

class PlateConstructions : public ReferenceSessionTest {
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
TEST_F(PlateConstructions, EachPlatesHealPlaneStandsWhereItsLayerTouchesTheOuterBend) {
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

TEST_F(PlateConstructions, JointsItCannotUseAndPlanesThatCannotBeComputedAreRefused) {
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

TEST_F(PlateConstructions, RollbackTakesANewPlaneAwayAndTheSnapshotReadsItBackBound) {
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
  auto mapped = [&](SnapshotXMLIO& io) {
    ASSERT_TRUE(XMLObjectAddMappedBody(io, m_session->GetVersion(), m_plate.body, 1, 0, false));
  };
  SnapshotXMLIO out("ZEMXML", false, false);
  mapped(out);
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  ASSERT_TRUE(flat->Serialize(out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  EXPECT_NE(text.find("<HealPlaneMapEntry"), std::string::npos) << text;
  EXPECT_NE(text.find("<Plate "), std::string::npos) << text;

  SnapshotXMLIO in("ZEMXML", true, false);
  mapped(in);
  ASSERT_TRUE(in.LoadNodeFromString(text.c_str(), "ZEMXML"));
  ASSERT_TRUE(in.BeginElement("ZEMXML", -1));
  ASSERT_TRUE(in.BeginElement("Objects", -1));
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

TEST_F(PlateConstructions, ThePlateCheckFindsNothingOnTheBentPlatesPlates) {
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

}  // namespace
}  // namespace modeltest
