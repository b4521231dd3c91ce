// A session on the labelled box corner with a contour flange over it: column 0 on flange A,
// column 1 on flange B, one row each, on the shared base plate, and the update manager holding
// configure's sheet-metal maps. The model is checked unchanged at the end.
#pragma once

#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include "../configure/manager1/ManagerSessionTest.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "update/UpdateManager.h"

namespace modeltest {

// The corner between the box corner's flanges: their mitres, made border faces of plates A and
// B, as its level-1 thickness faces, both sides on the base plate. Null when it cannot be made.
inline Corner* MakeMitreCorner(Interaction* session, const kwmtest::LabelledBoxCorner& box) {
  int32_t mitres[2] = {box.f.aMitre, box.f.bMitre};
  if (KWM_PLATE_add_border_faces(box.a, 1, &mitres[0], nullptr) != 0 ||
      KWM_PLATE_add_border_faces(box.b, 1, &mitres[1], nullptr) != 0)
    return nullptr;
  Reference* base = Reference::TestCreate(session, box.f.baseTop, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  return Corner::Create(session, {{mitres[0]}}, {{mitres[1]}}, base, base,
                        ZEM::CornerTypeFixedGapSize, &result);
}

// The contour flange over the box corner's two flanges: column 0 on flange A, column 1 on B, one
// row on the shared base plate. Null when it cannot be made.
inline ContourFlange* MakeBoxCornerFlange(Interaction* session,
                                          const kwmtest::LabelledBoxCorner& box) {
  const kwmtest::BoxCornerFaces& f = box.f;
  auto ref = [&](int32_t face) { return Reference::TestCreate(session, face, nullptr); };
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  return ContourFlange::Create(session, {{ref(f.aInner)}, {ref(f.bInner)}},
                               {{ref(f.aTop)}, {ref(f.bTop)}}, {ref(f.baseTop)}, true, &result);
}

class BoxCornerFlangeTest : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_corner = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_corner.body, 0);
    m_session->EntitySeen(m_corner.body);
    m_volume = kwmtest::Volume(m_corner.body);
    m_flange = MakeBoxCornerFlange(m_session, m_corner);
    ASSERT_NE(m_flange, nullptr);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
    NewManager();
    m_update->TestCopySheetMetalData(m_manager.get());
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_corner.body));
    EXPECT_NEAR(kwmtest::Volume(m_corner.body), m_volume, 1e-9 * m_volume);
    m_manager.reset();
    LXUtils().EntityDelete(m_corner.body);
    ManagerSessionTest::TearDown();
  }

  kwmtest::LabelledBoxCorner m_corner;
  double m_volume = 0.0;
  ContourFlange* m_flange = nullptr;
  UpdateManager* m_update = nullptr;
};

}  // namespace modeltest
