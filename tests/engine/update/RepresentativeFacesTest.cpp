// The representative faces of rigid procedural features in a sparsely solved rigid pattern, on a
// 2 x 1 grid of holes of radius 2, pitch 10, through a 20 x 10 x 30 block: each hole alone a
// pattern of one occurrence, the two patterns the two occurrences of a parent that spaces whole
// children (its occurrences rigid), and each hole a rigid feature. A feature the solver holds needs none; one outside it is represented by its
// face in the occurrence.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <map>
#include <vector>

#include "../configure/manager2/ManagerTwoTest.h"
#include "../toolkit/FeatureSupport.h"
#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"
#include "model/base/Reference.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/RectangularPattern.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

constexpr double kPitch = 10, kRadius = 2, kDepth = 30;

class RepresentativeFacesTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::BlockWithHoleGrid(2, 1, kPitch, kRadius, kDepth),
          2 * kPitch * kPitch * kDepth - 2 * M_PI * kRadius * kRadius * kDepth);
    m_yEnd = kwmtest::FaceNear(m_body, 5, kPitch, 15, LX_CLASS_plane);
    ASSERT_NE(m_yEnd, 0);
    for (int x = 0; x < 2; ++x) {
      m_holes.push_back(kwmtest::FaceNear(m_body, (x + 0.5) * kPitch + kRadius, 0.5 * kPitch, 15,
                                          LX_CLASS_cyl));
      ASSERT_NE(m_holes.back(), 0);
      m_features.push_back(
          toolkittest::MakeFeature({m_holes.back()}, {1}, 1, 11 + x, KWM_feat_rigid_c));
      ASSERT_NE(m_features.back(), 0);
    }
    std::vector<Object*> none;
    std::vector<RectangularPattern*> children;
    for (int x = 0; x < 2; ++x) {
      RectangularPattern* child =
          RectangularPattern::Create(m_session, none, 1, 1, kPitch, kPitch, Ref(m_yEnd), nullptr);
      ASSERT_NE(child, nullptr);
      std::vector<Object*> members{Ref(m_holes[x])};
      ASSERT_TRUE(child->SetOccurrence(members, 0, 0));
      children.push_back(child);
    }
    m_parent = RectangularPattern::Create(m_session, none, 2, 1, kPitch, kPitch, Ref(m_yEnd), nullptr);
    ASSERT_NE(m_parent, nullptr);
    for (int x = 0; x < 2; ++x) {
      std::vector<Object*> members{children[x]};
      ASSERT_TRUE(m_parent->SetOccurrence(members, x, 0));
    }
    m_parent->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 2);
    ASSERT_TRUE(m_session->IsStructureSupportedForSparseSolving(m_parent));
    ASSERT_TRUE(m_parent->GetRigidOccurrences());
  }
  Solver* TheSolver() { return m_update->GetSolver(); }

  int32_t m_yEnd = 0;
  std::vector<int32_t> m_holes;
  std::vector<int> m_features;
  RectangularPattern* m_parent = nullptr;
};

TEST_F(RepresentativeFacesTest, AFeatureOutsideTheSolverIsRepresentedByItsFaceInTheOccurrence) {
  // The first hole's feature stands in the solver; the second's does not.
  TheSolver()->AddRPFUnder(m_features[0], m_session, false, false, false);
  ASSERT_NE(TheSolver()->FindSolverRigidFeature(m_features[0]), nullptr);
  ASSERT_EQ(TheSolver()->FindSolverRigidFeature(m_features[1]), nullptr);
  m_manager->TestAddPatternRigidFeature(m_parent, m_features[0], 0);
  m_manager->TestAddPatternRigidFeature(m_parent, m_features[1], 1);

  // Without the pattern's star nothing is solved sparsely, so nothing is represented.
  ASSERT_EQ(TheSolver()->GetEntityPatternStar(m_parent), nullptr);
  m_update->TestEvaluateProceduralFeatures(*m_manager);
  EXPECT_TRUE(m_update->GetPureConfiguredRPFRepresentativeFaces().empty());

  TheSolver()->AddPatternPosition(PatternPosition(m_parent, 1, -1));
  ASSERT_NE(TheSolver()->GetEntityPatternStar(m_parent), nullptr);
  m_update->TestEvaluateProceduralFeatures(*m_manager);
  EXPECT_EQ(m_update->GetPureConfiguredRPFRepresentativeFaces(),
            (std::map<int32_t, int32_t>{{m_features[1], m_holes[1]}}));
}

// A feature filed at an occurrence that does not hold its faces finds no face there.
TEST_F(RepresentativeFacesTest, AnOccurrenceWithoutTheFeaturesFacesGivesNone) {
  TheSolver()->AddRPFUnder(m_features[0], m_session, false, false, false);
  TheSolver()->AddPatternPosition(PatternPosition(m_parent, 1, -1));
  ASSERT_NE(TheSolver()->GetEntityPatternStar(m_parent), nullptr);
  m_manager->TestAddPatternRigidFeature(m_parent, m_features[1], 0);
  m_update->TestEvaluateProceduralFeatures(*m_manager);
  EXPECT_TRUE(m_update->GetPureConfiguredRPFRepresentativeFaces().empty());
}

}  // namespace
}  // namespace modeltest
