// The plate, connector and coordinate-system handlers of the algorithm-1 manager on an L-shaped
// sheet-metal part: two plates joined through their bend, the potential fixed plate list, plate
// data from a layer face or a thickness face, connectors by the purity of their coordinate system,
// and the plate whose thickness faces a complex feature lets tip.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "ManagerSessionTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "model/base/Part.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

class ConfigureManagerPlatesTest : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.body, 0);
    Part::Create(m_session, {ZEMBody(m_plate.body)});
    ASSERT_TRUE(kwmtest::Valid(m_plate.body));
    ASSERT_NEAR(kwmtest::Volume(m_plate.body), kVolume, 1e-6 * kVolume);
    ASSERT_TRUE(m_session->FaceIsThicknessFace(m_plate.f.end1));
    ASSERT_TRUE(m_session->FaceIsLayerFace(m_plate.f.top));
    NewManager();
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_plate.body));
    EXPECT_NEAR(kwmtest::Volume(m_plate.body), kVolume, 1e-6 * kVolume);
    m_manager.reset();
    m_lx.EntityDelete(m_plate.body);
    ManagerSessionTest::TearDown();
  }
  bool Listed(int plate) { return m_manager->GetPotentialFixedPlateList().FindPlate(plate, nullptr); }
  ZEM::ResultType Reach(int level, int32_t entity) {
    return m_manager->AddPlateData(level, RefDefPair(entity, nullptr), m_work, m_seeds, true);
  }
  static std::vector<int> NonRigid(const ConfigureFoundData* datum) {
    std::vector<int> faces;
    datum->GetPlateData().GetNonRigidPlateThicknessFaces(&faces);
    return faces;
  }

  // Flanges 50 x 2 and 30 x 2, a quarter annulus of radii 3 and 5; all 40 deep.
  const double kVolume = (50.0 * 2 + 30.0 * 2 + M_PI / 4 * (25 - 9)) * 40;
  kwmtest::LabelledPlate m_plate;
};

// A first reach through a layer face lists the plate, takes it again at once as plate data with
// its border face non-rigid, pushes its faces, makes the joint's connector datum and lists the
// joint neighbour; the plate is then wholly dependent and a second reach makes nothing.
TEST_F(ConfigureManagerPlatesTest, LayerFaceTakesThePlateAndListsItsNeighbour) {
  const kwmtest::LabelledPlate& p = m_plate;
  EXPECT_EQ(Reach(1, p.f.top), ZEM::ResultTypeSuccess);
  auto plates = Data(ConfigureFoundDataTypePlate);
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_EQ(plates[0]->GetEntityTag(), p.flat);
  EXPECT_TRUE(plates[0]->GetPlateData().GetWasFoundViaLayerFace());
  EXPECT_EQ(NonRigid(plates[0]), (std::vector<int>{p.f.end1}));
  EXPECT_FALSE(Listed(p.flat)) << "taken off the list again";
  EXPECT_TRUE(Listed(p.upright));
  for (int32_t face : {p.f.end1, p.f.top, p.f.bottom}) EXPECT_TRUE(Pushed(face));
  EXPECT_EQ(m_manager->TestGetPendingThicknessFaces().count(p.f.end1), 1u);
  const auto connectors = Data(ConfigureFoundDataTypeConnector);
  ASSERT_EQ(connectors.size(), 1u);
  EXPECT_EQ(connectors[0]->GetEntityTag(), p.joint);
  EXPECT_EQ(connectors[0]->GetZEMObject(), nullptr) << "the joint has no coordinate system";
  const auto& records = m_manager->TestGetFeatureDependencyRecords();
  ASSERT_EQ(records.count(p.flat), 1u);
  EXPECT_TRUE(records.at(p.flat).wholePlate);
  EXPECT_EQ(records.at(p.flat).level, 1);

  EXPECT_EQ(Reach(2, p.f.bottom), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Data(ConfigureFoundDataTypePlate).size(), 1u);
  EXPECT_FALSE(Listed(p.flat));
}

// A joint the toolkit identifies between the two plates makes no neighbour when such joints are
// skipped, so a layer face lists only its own plate.
TEST_F(ConfigureManagerPlatesTest, IdentifiedJointMakesNoNeighbour) {
  const kwmtest::LabelledPlate& p = m_plate;
  const ZEM::Version version = m_session->GetVersion();
  EXPECT_EQ(KWMUtils::PlatesJointIdentifier(version, p.flat, p.upright, nullptr), 0);
  KWMUtils::JointSetIdentifier(version, p.joint, 7, nullptr);
  EXPECT_EQ(KWMUtils::PlatesJointIdentifier(version, p.flat, p.upright, nullptr), 7);
  std::set<int> neighbours;
  m_manager->GetJointNeighbourPlates(p.flat, neighbours, false);
  EXPECT_EQ(neighbours, (std::set<int>{p.upright}));
  neighbours.clear();
  m_manager->GetJointNeighbourPlates(p.flat, neighbours, true);
  EXPECT_TRUE(neighbours.empty());
  EXPECT_EQ(Reach(1, p.f.top), ZEM::ResultTypeSuccess);
  EXPECT_FALSE(Listed(p.upright));
  EXPECT_EQ(Data(ConfigureFoundDataTypePlate).size(), 1u);
}

// A thickness face of a listed plate is one non-rigid plate datum, met once; it looks at the
// complex features of that face only, so the neighbour is not listed.
TEST_F(ConfigureManagerPlatesTest, ThicknessFaceOfListedPlateIsNonRigidOnce) {
  const kwmtest::LabelledPlate& p = m_plate;
  m_manager->AddToPotentialFixList(p.flat, 0, "test");
  EXPECT_EQ(Reach(1, p.f.end1), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Reach(2, p.f.end1), ZEM::ResultTypeSuccess);
  const auto plates = Data(ConfigureFoundDataTypePlate);
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_EQ(plates[0]->GetEntityTag(), p.flat);
  EXPECT_FALSE(plates[0]->GetPlateData().GetWasFoundViaLayerFace());
  EXPECT_EQ(NonRigid(plates[0]), (std::vector<int>{p.f.end1}));
  EXPECT_EQ(m_manager->TestGetPendingThicknessFaces().at(p.f.end1), 1);
  EXPECT_TRUE(Listed(p.flat));
  EXPECT_FALSE(Listed(p.upright));
  EXPECT_TRUE(m_work.empty());
}

// Fixed and deferred plates never enter the list, whichever handler offers them.
TEST_F(ConfigureManagerPlatesTest, FixedAndDeferredPlatesAreNeverListed) {
  const kwmtest::LabelledPlate& p = m_plate;
  m_manager->TestAddFixedPlate(p.flat);
  m_manager->TestAddDeferredFeaturePlate(p.upright);
  m_manager->AddToPotentialFixList(p.flat, 0, "test");
  EXPECT_EQ(Reach(1, p.f.top), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Reach(1, p.f.end2), ZEM::ResultTypeSuccess);
  EXPECT_TRUE(m_manager->GetPotentialFixedPlateList().IsEmpty());
  EXPECT_EQ(Data(ConfigureFoundDataTypePlate).size(), 2u)
      << "the fixed plate moves through its layer face, the deferred one through its border";
}

// A plate whose first layer face is not planar is refused with 4 and sets nothing aside; an entity
// on no plate is passed over.
TEST_F(ConfigureManagerPlatesTest, CurvedPlateIsRefused) {
  const int32_t body = kwmtest::BentPlate();
  Part::Create(m_session, {ZEMBody(body)});
  const kwmtest::BentPlateFaces f = kwmtest::FacesOfBentPlate(body);
  int bend = 0;
  ASSERT_EQ(KWM_FACE_make_plate(1, &f.bendInner, 1, &f.bendOuter, 0, nullptr, &bend), 0);
  EXPECT_EQ(Reach(1, f.bendOuter), ZEM::ResultTypeNotApplicable);
  EXPECT_EQ(Reach(1, f.top), ZEM::ResultTypeSuccess) << "not on a plate";
  EXPECT_EQ(Reach(1, body), ZEM::ResultTypeSuccess) << "neither a face nor a plate";
  EXPECT_TRUE(m_manager->GetPotentialFixedPlateList().IsEmpty());
  EXPECT_TRUE(m_manager->TestGetFoundDataArray().GetDataVector().empty());
  EXPECT_TRUE(kwmtest::Valid(body));
  m_lx.EntityDelete(body);
}

// A connector whose coordinate system is pure lists both plates and reaches none of their faces;
// an impure one reaches all their layer faces and lists none; a second call answers false.
TEST_F(ConfigureManagerPlatesTest, ConnectorByPurityOfItsCoordinateSystem) {
  const kwmtest::LabelledPlate& p = m_plate;
  CoordinateSystem* system = CoordinateSystem::Create(m_session, p.joint);
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->GetOrigin(), nullptr);
  ASSERT_NE(system->GetXAxis(), nullptr);
  EXPECT_TRUE(m_manager->AddConnectorData(1, p.joint, m_work, m_seeds, true, 0, system));
  EXPECT_FALSE(m_manager->AddConnectorData(2, p.joint, m_work, m_seeds, true, 0, system));
  auto connectors = Data(ConfigureFoundDataTypeConnector);
  ASSERT_EQ(connectors.size(), 1u);
  EXPECT_EQ(connectors[0]->GetZEMObject(), system);
  EXPECT_TRUE(Listed(p.flat));
  EXPECT_TRUE(Listed(p.upright));
  EXPECT_TRUE(Pushed(system->GetOrigin()->GetEntityTag()));
  EXPECT_TRUE(Pushed(system->GetXAxis()->GetEntityTag()));
  for (int32_t face : {p.f.top, p.f.bottom, p.f.inner, p.f.outer}) EXPECT_FALSE(Pushed(face));

  NewManager();
  Relation::CreateBinary(m_session, ZEM::RelationTypeCoincident, system->GetOrigin(),
                         Reference::TestCreate(m_session, p.f.end1, nullptr));
  EXPECT_TRUE(m_manager->AddConnectorData(1, p.joint, m_work, m_seeds, true, p.upright, nullptr));
  connectors = Data(ConfigureFoundDataTypeConnector);
  ASSERT_EQ(connectors.size(), 1u);
  EXPECT_EQ(connectors[0]->GetZEMObject(), system) << "found as the joint's own";
  EXPECT_TRUE(m_manager->GetPotentialFixedPlateList().IsEmpty());
  for (int32_t face : {p.f.top, p.f.bottom}) EXPECT_TRUE(Pushed(face));
  for (int32_t face : {p.f.inner, p.f.outer}) EXPECT_FALSE(Pushed(face)) << "the plate left out";
}

// A reached frame entity of the joint's coordinate system routes to the connector; a body's
// coordinate system, not a joint's, makes connector data but touches no plate.
TEST_F(ConfigureManagerPlatesTest, CoordinateSystemRoutesToItsConnector) {
  const kwmtest::LabelledPlate& p = m_plate;
  CoordinateSystem* system = CoordinateSystem::Create(m_session, p.joint);
  ASSERT_NE(system, nullptr);
  m_manager->AddCoordinateSystemData(1, system->GetOrigin()->GetRefDefPair(), m_work, m_seeds,
                                     true);
  auto connectors = Data(ConfigureFoundDataTypeConnector);
  ASSERT_EQ(connectors.size(), 1u);
  EXPECT_EQ(connectors[0]->GetEntityTag(), p.joint);
  EXPECT_TRUE(Listed(p.flat));

  NewManager();
  m_manager->TestGetFixedReferenceCache().AddFixedByConfigure(system->GetOrigin()->GetRefDefPair());
  m_manager->AddCoordinateSystemData(1, system->GetOrigin()->GetRefDefPair(), m_work, m_seeds,
                                     true);
  EXPECT_TRUE(m_manager->TestGetFoundDataArray().GetDataVector().empty()) << "a fixed frame";

  CoordinateSystem* bodySystem = CoordinateSystem::Create(m_session, m_plate.body);
  ASSERT_NE(bodySystem, nullptr);
  EXPECT_TRUE(
      m_manager->AddConnectorData(1, m_plate.body, m_work, m_seeds, true, 0, bodySystem));
  ASSERT_EQ(Data(ConfigureFoundDataTypeConnector).size(), 1u);
  EXPECT_TRUE(m_manager->GetPotentialFixedPlateList().IsEmpty());
  for (int32_t face : {p.f.top, p.f.inner}) EXPECT_FALSE(Pushed(face));
}

// The thickness faces a complex feature reached on two joined plates tip on one plate: the one
// with a fixed layer face, else the one met later; equal keys choose none.
TEST_F(ConfigureManagerPlatesTest, ThicknessFacesTipOnOnePlate) {
  const kwmtest::LabelledPlate& p = m_plate;
  const int topols[] = {p.f.bendOuter};
  const int unders[] = {p.f.end1, p.f.end2};
  KWM_TOPOL_make_feat_o_s options{4, 0, 2, unders, nullptr, 0, KWM_feat_complex_c, 0, nullptr,
                                  nullptr};
  int feature = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(1, topols, nullptr, 0, 0, &options, &feature), 0);
  const std::vector<RefDefPair> reached{{p.f.end1, nullptr}, {p.f.end2, nullptr}, {p.f.top, nullptr}};
  struct Row {
    const char* name;
    int fixedLayer;
    int recorded;
    int recordLevel;
    int tipping;
  };
  const Row rows[] = {
      {"equal keys", 0, 0, 0, 0},
      {"a fixed layer face", p.f.top, 0, 0, p.f.end1},
      {"a record at a level not above the current one", 0, p.flat, -1, p.f.end2},
      {"a record met later", 0, p.flat, 3, p.f.end1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewManager();
    if (row.fixedLayer != 0)
      m_manager->TestGetFixedReferenceCache().AddFixedByConfigure(RefDefPair(row.fixedLayer, nullptr));
    if (row.recorded != 0) m_manager->RecordPlateFaceDependency(row.recorded, 0, row.recordLevel);
    std::vector<TippingData> tipping;
    m_manager->AddThicknessFaceTippingData(feature, reached, tipping);
    if (row.tipping == 0) {
      EXPECT_TRUE(tipping.empty());
    } else {
      ASSERT_EQ(tipping.size(), 1u);
      EXPECT_EQ(tipping[0].entity, row.tipping);
    }
  }
}

}  // namespace
}  // namespace modeltest
