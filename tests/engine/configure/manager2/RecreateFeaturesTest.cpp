// The features the second configure hands the update pipeline to recreate: all of them without
// positioned contour-flange bends, else all but the bends that can be positioned.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../../update/BoxCornerFlangeTest.h"
#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

class RecreateFeatures : public ManagerTwoTest {
 protected:
  void TearDown() override {
    m_session->SetPositionContourFlangeBends(false);
    m_session->SetAllowCallbackBendConstructions(false);
    ManagerTwoTest::TearDown();
  }
  const std::vector<int>& Recreated() const { return m_manager->GetRecreateFeatures(); }
};

TEST_F(RecreateFeatures, WithoutContourFlangesEveryFeatureInOrder) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Start(plate.body, kwmtest::BentPlateVolume());
  m_session->SetPositionContourFlangeBends(true);
  m_session->SetAllowCallbackBendConstructions(true);
  m_manager->TestSetRecreateFeatures({plate.bend, 7, 3});
  EXPECT_EQ(Recreated(), (std::vector<int>{3, 7, plate.bend}));
  // The list is replaced, not added to.
  m_manager->TestSetRecreateFeatures({plate.bend});
  EXPECT_EQ(Recreated(), std::vector<int>{plate.bend});
}

TEST_F(RecreateFeatures, BendsAtTheEndsOfAnOpenFlangeAreRecreated) {
  const kwmtest::LabelledBoxCorner box = kwmtest::LabelBoxCorner();
  Hold(box.body, kwmtest::BoxCornerVolume());
  const kwmtest::BoxCornerFaces& f = box.f;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ContourFlange* flange = ContourFlange::Create(m_session, {{Ref(f.aInner)}, {Ref(f.bInner)}},
                                                {{Ref(f.aTop)}, {Ref(f.bTop)}}, {Ref(f.baseTop)},
                                                true, &result);
  ASSERT_NE(flange, nullptr) << result;
  ASSERT_NE(MakeMitreCorner(m_session, box), nullptr);
  MakeManager();
  ASSERT_EQ(m_manager->GetContourFlangeBendPositionMap().count(box.bendA), 1u);
  ASSERT_TRUE(flange->GetIsOpen());
  ASSERT_EQ(flange->GetNumColumns(), 2);

  // Without the session's two settings every feature is recreated.
  m_manager->TestSetRecreateFeatures({box.bendA, box.bendB});
  EXPECT_EQ(Recreated().size(), 2u);
  // With them the list is added to; each bend sits in the first or last column.
  m_session->SetPositionContourFlangeBends(true);
  m_session->SetAllowCallbackBendConstructions(true);
  m_manager->TestSetRecreateFeatures({box.bendA});
  EXPECT_EQ(Recreated().size(), 3u);
  EXPECT_EQ(Recreated().back(), box.bendA);
}

}  // namespace
}  // namespace modeltest
