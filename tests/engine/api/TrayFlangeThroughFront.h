// The rimmed tray through the front as a closed contour flange: its four walls the columns in
// their order round the loop (two rows each, the upright and its return), a corner between each
// wall and the next, and the host's bend construction at the master column's upper bend with
// its plates' heal planes. Each test leaves the tray valid with its volume.
#pragma once

#include <lithocore/lx.h>
#include <zem/APISupport.h>
#include <zem/Slots.h>

#include <cmath>
#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "ToolkitFixtures.h"

namespace fronttest {

class TrayFlangeThroughFront : public KernelFront {
 protected:
  // How far the upper bends turn from the upright.
  virtual double RimTurn() const { return kwmtest::kQuarterTurn; }
  void SetUp() override {
    KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_tray = kwmtest::LabelRimmedTray(RimTurn());
    ASSERT_NE(m_tray.body, 0);
    ASSERT_TRUE(kwmtest::Valid(m_tray.body));
    m_volume = kwmtest::RimmedTrayVolume(RimTurn());
    ASSERT_NEAR(kwmtest::Volume(m_tray.body), m_volume, 1e-6 * m_volume);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    EXPECT_NE(Raw<ZEM::slots::CreatePart>()(&m_handle, Ints({m_tray.body}), &result), 0);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  void TearDown() override {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    session->SetComplexProceduralFeatureCallbacks(nullptr, nullptr, nullptr, nullptr, result);
    RemovedFeatures().clear();
    EXPECT_TRUE(kwmtest::Valid(m_tray.body));
    EXPECT_NEAR(kwmtest::Volume(m_tray.body), m_volume, 1e-6 * m_volume);
    LX_TAG_t body = m_tray.body;
    LX_ENTITY_delete(1, &body);
    KernelFront::TearDown();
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
    const int flange = Raw<ZEM::slots::CreateContourFlange>()(
        &m_handle, Groups(columns), Groups(tops), Ints({Ref(m_tray.f.baseTop)}), false, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return flange;
  }
  // A corner between each wall and the next, its uprights' and returns' ends on either side,
  // its gap the distance of each side's mitre from the diagonal between them.
  void MakeCorners() {
    const int base = Ref(m_tray.f.baseTop);
    for (int k = 0; k < 4; ++k) {
      const kwmtest::RimmedTrayWallFaces& w = m_tray.f.wall[k];
      const kwmtest::RimmedTrayWallFaces& next = m_tray.f.wall[(k + 1) % 4];
      ZEM::ResultType result = ZEM::ResultTypeFailure;
      const int corner = Raw<ZEM::slots::CreateCorner>()(
          &m_handle, Groups({{w.mitre[1]}, {w.rimMitre[1]}}),
          Groups({{next.mitre[0]}, {next.rimMitre[0]}}), base, base,
          ZEM::CornerTypeFixedGapSize, &result);
      ASSERT_EQ(result, ZEM::ResultTypeSuccess) << k;
      ASSERT_NE(corner, 0) << k;
      Raw<ZEM::slots::CornerSetGapSize>()(&m_handle, corner, 1.0 / std::sqrt(2.0), &result);
      ASSERT_EQ(result, ZEM::ResultTypeSuccess) << k;
    }
  }
  // The host's constructions at the master column's upper bend: the bend construction with its
  // inner and outer cylinders, and each plate's heal plane at the joint. Outside a configure
  // they are made at the first API level only.
  void MakeMasterBendConstructions() {
    const int level = ZEM::APISupport::GetApiLevel();
    ZEM::APISupport::SetApiLevel(1);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int joint = m_tray.rimJoint[0];
    const int bend = Raw<ZEM::slots::CreateBendConstruction>()(&m_handle, joint, &result);
    EXPECT_NE(Raw<ZEM::slots::BendConstructionCreateInnerGeometry>()(&m_handle, bend, &result), 0);
    EXPECT_NE(Raw<ZEM::slots::BendConstructionCreateOuterGeometry>()(&m_handle, bend, &result), 0);
    for (int plate : {m_tray.wall[0], m_tray.rim[0]}) {
      const int construction = Raw<ZEM::slots::CreatePlateConstruction>()(&m_handle, plate, &result);
      EXPECT_NE(Raw<ZEM::slots::PlateConstructionCreateHealPlane>()(&m_handle, construction, joint,
                                                                    &result),
                0);
    }
    ZEM::APISupport::SetApiLevel(level);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  }
  // The flange, its corners and the master bend's constructions, under the second configure
  // algorithm with bend positioning on and the host's feature callbacks set.
  void MakeFlangeWithBendPositioning() {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    session->OptionSetConfigureAlgorithm(ZEM::ConfigureAlgorithm2, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    session->OptionSetUsePositionContourFlangeBends(true, result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_NE(MakeFlange(), 0);
    MakeCorners();
    MakeMasterBendConstructions();
    session->SetComplexProceduralFeatureCallbacks(&RemoveFeature, &RecreateFeature, nullptr,
                                                  nullptr, result);
  }

  ZEM::SessionHandle m_handle;
  kwmtest::LabelledRimmedTray m_tray;
  double m_volume = 0.0;
};

}  // namespace fronttest
