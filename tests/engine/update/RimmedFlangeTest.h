// A session on the labelled rimmed box corner with a contour flange over it: two columns (A, B)
// and two rows (the uprights and the returns) on the shared base plate, and the update manager
// holding configure's sheet-metal maps. The model is checked unchanged at the end.
#pragma once

#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include "../configure/manager1/ManagerSessionTest.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "update/UpdateManager.h"

namespace modeltest {

class RimmedFlangeTest : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_corner = kwmtest::LabelRimmedBoxCorner();
    ASSERT_NE(m_corner.body, 0);
    ASSERT_TRUE(kwmtest::Valid(m_corner.body));
    m_volume = kwmtest::Volume(m_corner.body);
    ASSERT_NEAR(m_volume, kwmtest::RimmedBoxCornerVolume(), 1e-6 * m_volume);
    const kwmtest::RimmedBoxCornerFaces& f = m_corner.f;
    for (int32_t face : {f.aMitre, f.bMitre, f.aRimMitre, f.bRimMitre, f.aRimEnd, f.aRimInner})
      ASSERT_NE(face, 0);
    m_session->EntitySeen(m_corner.body);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_flange = ContourFlange::Create(m_session, {{Ref(f.aInner), Ref(f.aRimInner)},
                                                 {Ref(f.bInner), Ref(f.bRimInner)}},
                                     {{Ref(f.aRimEnd)}, {Ref(f.bRimEnd)}}, {Ref(f.baseTop)}, true,
                                     &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_NE(m_flange, nullptr);
    ASSERT_EQ(m_flange->GetNumRows(), 2);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    CopySheetMetalData();
    m_body = m_flange->GetBody();
  }
  void TearDown() override {
    ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
    EXPECT_TRUE(kwmtest::Valid(m_corner.body));
    EXPECT_NEAR(kwmtest::Volume(m_corner.body), m_volume, 1e-9 * m_volume);
    m_manager.reset();
    LXUtils().EntityDelete(m_corner.body);
    ManagerSessionTest::TearDown();
  }
  Reference* Ref(int32_t face) { return Reference::TestCreate(m_session, face, nullptr); }
  void CopySheetMetalData() {
    NewManager();
    m_update->TestCopySheetMetalData(m_manager.get());
  }
  // The corner between the columns: the uprights' mitres at level 1, the returns' at level 2,
  // each a border face of its plate.
  Corner* MakeCorner() {
    const kwmtest::RimmedBoxCornerFaces& f = m_corner.f;
    const std::pair<int, int32_t> borders[] = {
        {m_corner.a, f.aMitre}, {m_corner.b, f.bMitre},
        {m_corner.aRim, f.aRimMitre}, {m_corner.bRim, f.bRimMitre}};
    for (auto [plate, face] : borders)
      if (KWM_PLATE_add_border_faces(plate, 1, &face, nullptr) != 0) return nullptr;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* base = Ref(f.baseTop);
    return Corner::Create(m_session, {{f.aMitre}, {f.aRimMitre}},
                          {{f.bMitre}, {f.bRimMitre}}, base, base,
                          ZEM::CornerTypeFixedGapSize, &result);
  }

  kwmtest::LabelledRimmedBoxCorner m_corner;
  double m_volume = 0.0;
  ContourFlange* m_flange = nullptr;
  UpdateManager* m_update = nullptr;
  ZEMBody m_body;
};

}  // namespace modeltest
