// The bends between the rows of a closed contour flange rebuilt after a real solve: the rimmed
// tray's four walls made into a closed flange of four columns and two rows (the walls and their
// returns), with the host's bend construction at the master column's upper bend and its plates'
// heal planes, a return dragged up through the front under the second configure algorithm with
// bend positioning on.
#include <lithocore/lx.h>
#include <zem/APISupport.h>
#include <zem/Slots.h>

#include <cmath>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "ToolkitFixtures.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace {

namespace slots = ZEM::slots;
using fronttest::Groups;
using fronttest::Ints;
using fronttest::Raw;

class TrayBendsThroughFront : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_tray = kwmtest::LabelRimmedTray();
    ASSERT_NE(m_tray.body, 0);
    ASSERT_TRUE(kwmtest::Valid(m_tray.body));
    m_volume = kwmtest::RimmedTrayVolume();
    ASSERT_NEAR(kwmtest::Volume(m_tray.body), m_volume, 1e-6 * m_volume);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_NE(Raw<slots::CreatePart>()(&m_handle, Ints({m_tray.body}), &result), 0);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  void TearDown() override {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, nullptr, result);
    fronttest::RemovedFeatures().clear();
    EXPECT_TRUE(kwmtest::Valid(m_tray.body));
    EXPECT_NEAR(kwmtest::Volume(m_tray.body), m_volume, 1e-6 * m_volume);
    LX_TAG_t body = m_tray.body;
    LX_ENTITY_delete(1, &body);
    fronttest::KernelFront::TearDown();
  }
  int Ref(int entity) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = session->CreateReference(entity, 0, result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return reference;
  }
  // The walls as the columns in their order round the loop, closed.
  int MakeFlange() {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    std::vector<std::vector<int>> columns, tops;
    for (const kwmtest::RimmedTrayWallFaces& w : m_tray.f.wall) {
      columns.push_back({Ref(w.inner), Ref(w.rimInner)});
      tops.push_back({Ref(w.rimEnd)});
    }
    const int flange = Raw<slots::CreateContourFlange>()(
        &m_handle, Groups(columns), Groups(tops), Ints({Ref(m_tray.f.baseTop)}), false, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return flange;
  }
  // The host's constructions at the master column's upper bend: the bend construction with its
  // inner and outer cylinders, and each plate's heal plane at the joint. Outside a configure
  // they are made at the first API level only.
  void MakeMasterBendConstructions() {
    const int level = ZEM::APISupport::GetApiLevel();
    ZEM::APISupport::SetApiLevel(1);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int joint = m_tray.rimJoint[0];
    const int bend = Raw<slots::CreateBendConstruction>()(&m_handle, joint, &result);
    EXPECT_NE(Raw<slots::BendConstructionCreateInnerGeometry>()(&m_handle, bend, &result), 0);
    EXPECT_NE(Raw<slots::BendConstructionCreateOuterGeometry>()(&m_handle, bend, &result), 0);
    for (int plate : {m_tray.wall[0], m_tray.rim[0]}) {
      const int construction = Raw<slots::CreatePlateConstruction>()(&m_handle, plate, &result);
      EXPECT_NE(Raw<slots::PlateConstructionCreateHealPlane>()(&m_handle, construction, joint,
                                                               &result),
                0);
    }
    ZEM::APISupport::SetApiLevel(level);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }

  ZEM::SessionHandle m_handle;
  kwmtest::LabelledRimmedTray m_tray;
  double m_volume = 0.0;
};

// Wall 0's return dragged up by 1: the flange carries the move to every column's return, each
// upper bend is rebuilt by the positioner one up, and each upright grows by 1 (2 by 56 more per
// wall). Disabled: with the corners mitred, the bend's caps meet its heal planes in edges across
// the mitre, not square to the bend axis as the positioner's heal-plane matching takes them, so
// every column's positioning answers false and the face change then refuses (67).
TEST_F(TrayBendsThroughFront, DISABLED_EveryColumnsUpperBendIsRebuiltWhereTheSolveTookIt) {
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  session->OptionSetConfigureAlgorithm(ZEM::ConfigureAlgorithm2, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  session->OptionSetUsePositionContourFlangeBends(true, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(MakeFlange(), 0);
  MakeMasterBendConstructions();
  session->SetComplexProceduralFeatureCallbacks(&fronttest::RemoveFeature,
                                                &fronttest::RecreateFeature, nullptr, nullptr,
                                                result);

  std::vector<LX_VECTOR_t> before;
  for (const kwmtest::RimmedTrayWallFaces& w : m_tray.f.wall)
    for (int face : {w.rimBendInner, w.rimBendOuter}) before.push_back(kwmtest::Centre(face));
  const double at[3] = {30, 10, 28}, along[3] = {0, 0, 1}, to[3] = {30, 10, 29};
  StartDragLinear(m_tray.f.wall[0].rimInner, at, along);
  session->OperationStepDragLinear(to, result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(kwmtest::Valid(m_tray.body));
  EXPECT_NEAR(kwmtest::Volume(m_tray.body) - m_volume, 4 * 2.0 * 56.0, 1e-6 * m_volume);
  ZEMUNIT015::UpdateManager* update = Engine(session)->GetUpdateManager();
  ASSERT_NE(update, nullptr);
  EXPECT_FALSE(update->GetBendEdgeReplacementCurves().empty());
  size_t i = 0;
  for (const kwmtest::RimmedTrayWallFaces& w : m_tray.f.wall)
    for (int face : {w.rimBendInner, w.rimBendOuter}) {
      const LX_VECTOR_t c = kwmtest::Centre(face);
      EXPECT_NEAR(c.coord[2] - before[i].coord[2], 1.0, 1e-6) << "bend face " << i;
      EXPECT_NEAR(std::hypot(c.coord[0] - before[i].coord[0], c.coord[1] - before[i].coord[1]),
                  0.0, 1e-6)
          << "bend face " << i;
      ++i;
    }

  session->OperationAbort(result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  session->OperationClear(result);
}

}  // namespace
