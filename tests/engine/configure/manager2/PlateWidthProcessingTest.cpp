// Plate-width processing through the manager on the labelled bent plate, its bend made again on
// the inner layers so that the bend finds its joint: which thickness faces keep the plate width,
// and the walk from the bend to its end caps.
#include <cmath>
#include <numbers>

#include "../../model/base/ModelTestSupport.h"
#include "../../toolkit/PlateSupport.h"
#include "FaceChangeSupportTest.h"
#include "ManagerTwoTest.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/PlateWidthConfiguration.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "solver/constructions/PlateConstruction.h"

namespace modeltest {
namespace {

using namespace ZEMUNIT015;

class PlateWidthProcessingTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    m_plate = toolkittest::LabelBentPlate();
    ASSERT_EQ(KWM_FEAT_delete(m_plate.bend), 0);
    int bends[] = {m_plate.f.bendInner, m_plate.f.bendOuter};
    int unders[] = {m_plate.f.top, m_plate.f.inner};
    KWM_TOPOL_make_feat_o_s fo{4, KWM_VERSION, 2, unders, nullptr, 2, KWM_feat_complex_c, 0,
                               nullptr, nullptr};
    ASSERT_EQ(KWM_TOPOL_make_feat(2, bends, nullptr, 0, 0, &fo, &m_plate.bend), 0);
    Start(m_plate.body, 40 * (160 + 4 * std::numbers::pi));
    for (int32_t face : zem::fixtures::Faces(m_plate.body)) {
      Dir normal;
      Vec origin;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &origin, &normal, nullptr, nullptr,
                               nullptr, nullptr, nullptr) == LX_CLASS_plane &&
          std::fabs(normal.y) > 0.5 && origin.y > 20)
        m_side40 = face;
    }
    ASSERT_NE(m_side40, 0);
    // A side of the flat plate, parallel to the bend axis, made a thickness face of the plate.
    ASSERT_EQ(KWM_PLATE_add_border_faces(m_plate.flat, 1, &m_side40, nullptr), 0);
    ASSERT_TRUE(m_session->FaceIsThicknessFace(m_side40));
  }

  LXUtils m_lx;
  toolkittest::LabelledPlate m_plate;
  int32_t m_side40 = 0;
};

TEST_F(PlateWidthProcessingTest, ThicknessFaceAnswersAreCachedAndFalseWithoutAMatchingEndCap) {
  const std::map<int, bool>& answers = m_manager->TestGetPlateWidthThicknessFaces();
  // Without callback bend constructions every face answers false, and the answer stays.
  m_session->SetAllowCallbackBendConstructions(false);
  EXPECT_FALSE(m_manager->IsPlateWidthThicknessFace(m_side40));
  EXPECT_EQ(answers.count(m_side40), 1u);
  m_session->SetAllowCallbackBendConstructions(true);
  EXPECT_FALSE(m_manager->IsPlateWidthThicknessFace(m_side40)) << "cached";
  EXPECT_TRUE(m_manager->TestGetBendEndCapsMap().empty()) << "no joint was asked";

  m_manager->TestClearPlateWidthCaches();
  EXPECT_TRUE(answers.empty());
  // A curved face and a layer face are no plate-width thickness faces.
  EXPECT_FALSE(m_manager->IsPlateWidthThicknessFace(m_plate.f.bendOuter));
  EXPECT_FALSE(m_manager->IsPlateWidthThicknessFace(m_plate.f.top));
  EXPECT_EQ(answers.size(), 2u);
  // A corner face is passed over before its plate's joints are asked.
  m_manager->GetFaceCornerLabels()[m_plate.f.end1] = {nullptr, 1};
  EXPECT_FALSE(m_manager->IsPlateWidthThicknessFace(m_plate.f.end1));
  EXPECT_TRUE(m_manager->TestGetBendEndCapsMap().empty());

  // The side is parallel to the bend axis, but the bend's end cap is a cylinder whose normal is
  // square to it: the joint's bend is asked and contributes nothing.
  EXPECT_FALSE(m_manager->IsPlateWidthThicknessFace(m_side40));
  ASSERT_EQ(answers.count(m_side40), 1u);
  EXPECT_FALSE(answers.at(m_side40));
  EXPECT_EQ(m_manager->TestGetBendEndCapsMap().count(m_plate.bend), 1u);
}

TEST_F(PlateWidthProcessingTest, BendIsWalkedOncePerRunAndAgainAfterTheCachesClear) {
  const std::set<int>& features = m_manager->TestGetProcessedCPFsForPlateWidth();
  const std::set<int>& endCaps = m_manager->TestGetProcessedEndCapsForPlateWidth();
  std::set<int> caps;
  Dir axis;
  ASSERT_TRUE(m_manager->TestGetBendEndCapsForCPF(m_plate.bend, caps, axis));

  // No other bend meets the end caps, so nothing is handed on to the full-width rules.
  m_manager->TestProcessCPFForPlateWidth(m_plate.bend);
  EXPECT_EQ(features, std::set<int>{m_plate.bend});
  EXPECT_EQ(endCaps, caps);
  m_manager->TestProcessCPFForPlateWidth(m_plate.bend);
  EXPECT_EQ(endCaps, caps);

  // A complex feature no connector stands on is marked and its faces are not walked.
  int end = m_plate.f.end2;
  int lone = 0;
  KWM_TOPOL_make_feat_o_s fo{4,       KWM_VERSION, 0, nullptr, nullptr, 0, KWM_feat_complex_c, 0,
                             nullptr, nullptr};
  ASSERT_EQ(KWM_TOPOL_make_feat(1, &end, nullptr, 0, 0, &fo, &lone), 0);
  m_manager->TestProcessCPFForPlateWidth(lone);
  EXPECT_EQ(features, (std::set<int>{m_plate.bend, lone}));
  EXPECT_EQ(endCaps, caps);

  m_manager->TestClearPlateWidthCaches();
  EXPECT_TRUE(features.empty());
  EXPECT_TRUE(endCaps.empty());
  m_manager->TestProcessCPFForPlateWidth(m_plate.bend);
  EXPECT_EQ(endCaps, caps);
}

TEST_F(PlateWidthProcessingTest, FullWidthRulesNeedAHealPlanePerEndCap) {
  // The top meets the inner bend face along an edge of the flat plate; the side along the
  // bend stays the bend face's candidate.
  int endCaps[2] = {m_plate.f.top, m_plate.f.bendInner};
  int candidates[2] = {m_side40, m_side40};
  const PlateWidthConfiguration configuration(m_manager.get(), endCaps, candidates);
  configuration.GetThicknessFaceCandidates(candidates);
  ASSERT_EQ(candidates[0], 0);
  ASSERT_EQ(candidates[1], m_side40);
  ASSERT_EQ(configuration.GetBasePlate(), m_plate.flat);
  ASSERT_NE(configuration.GetIntersectionEdge(), 0);
  ASSERT_TRUE(m_manager->GetPurityManager()->IsEntityPureForPlate(m_side40, m_plate.flat));

  // The flat plate's construction holds a heal plane for the bend's joint only: the top
  // belongs to no bend, so there is one heal plane and no rule.
  PlateConstruction* construction = PlateConstruction::Create(m_session, m_plate.flat);
  ASSERT_NE(construction, nullptr);
  ASSERT_EQ(m_session->DetermineConnectorForCPF(m_plate.bend), m_plate.joint);
  construction->TestSetHealPlane(m_plate.joint,
                                 Reference::TestCreate(m_session, m_plate.f.top, nullptr));
  const size_t rules = m_manager->GetRules().GetRuleVector().size();
  m_manager->CreateFullWidthPlateRules(configuration);
  // The pure candidate is recorded and the bend processed all the same.
  const std::map<int, bool>& answers = m_manager->TestGetPlateWidthThicknessFaces();
  ASSERT_EQ(answers.count(m_side40), 1u);
  EXPECT_TRUE(answers.at(m_side40));
  EXPECT_EQ(m_manager->TestGetProcessedCPFs().count(m_plate.bend), 1u);
  EXPECT_EQ(m_manager->GetRules().GetRuleVector().size(), rules);
  for (const ConfigureFoundData& datum : m_manager->GetFoundData().GetDataVector())
    EXPECT_NE(datum.GetType(), ConfigureFoundDataTypeBendEndCapIntersectionEdge);
  EXPECT_TRUE(m_manager->GetBehaviourGraph()->GetDefinedRuleClusters().empty());
}

}  // namespace
}  // namespace modeltest
