// Pure blends on a real block whose four top edges are rounded by 5: the front and back blends
// share a direction and a radius, so each is a pure blend; under a configure the configure's own
// blend query answers, and the two must agree on being held by it.
#include <memory>

#include "FinderOptionsSessionTest.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/RelationshipFinder.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

double kPoint[3] = {50, 30, 40};
double kUp[3] = {0, 0, 1};

class RelationshipFinderPureBlendTest : public FinderOptionsSessionTest {
 protected:
  void SetUp() override {
    FinderOptionsSessionTest::SetUp();
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    m_options->SetFindLevel(ZEM::GeometricFindRelationshipTypeSameDirection,
                            ZEM::GeometricFindGeometryTypeCylinder, ZEM::GeometricFindLevelAll);
    const int32_t body = Body(fx::FilletedTopBlock(100, 60, 40, 5)).GetTag();
    // The blends along x: their axes lie at y = 5 (front) and y = 55 (back).
    for (int32_t face : fx::Faces(body)) {
      if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_cyl) continue;
      Vec point;
      Dir axis;
      m_lx.GetAnalyticData(face, nullptr, nullptr, &point, &axis, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      if (std::abs(axis.x) > 0.5) (point.y < 30 ? m_front : m_back) = face;
    }
    ASSERT_NE(m_front, 0);
    ASSERT_NE(m_back, 0);
    m_finder = &m_session->GetRelationshipFinder();
    m_finder->Initialise(m_options);
  }
  void TearDown() override {
    if (m_manager != nullptr) m_session->GetUpdateManager()->SetConfigureManager(nullptr);
    m_manager.reset();
    FinderOptionsSessionTest::TearDown();
  }
  // A configure of a drag of the top, running as far as the finder can tell.
  ConfigureManager& Configure() {
    EXPECT_EQ(m_session->OperationSetDragLinear(kPoint, kUp, kPoint), 0);
    EXPECT_TRUE(m_session->CreateUpdateManager());
    UpdateManager* update = m_session->GetUpdateManager();
    m_manager = std::make_unique<ConfigureManager>(m_session, update,
                                                   m_session->GetOperationsManager(), nullptr);
    update->SetConfigureManager(m_manager.get());
    return *m_manager;
  }
  bool PureBlend(int32_t face) {
    m_finder->TestSetFindState({}, {}, 0);
    return m_finder->IsEntityPureBlend(face);
  }

  int32_t m_front = 0, m_back = 0;
  RelationshipFinder* m_finder = nullptr;
  std::unique_ptr<ConfigureManager> m_manager;
};

TEST_F(RelationshipFinderPureBlendTest, UnderAConfigureTheConfigureJudgesAndMarksMustAgree) {
  EXPECT_TRUE(PureBlend(m_front)) << "outside a configure";
  ConfigureManager& manager = Configure();
  ASSERT_EQ(m_finder->GetConfigureManager(), &manager);
  double radius = 0;
  EXPECT_TRUE(manager.IsPureReblend(m_front, &radius));
  EXPECT_NEAR(radius, 5.0, 1e-9);
  EXPECT_TRUE(PureBlend(m_front)) << "nothing marked";
  manager.TestSetInitialSeedEntities({{m_back, nullptr}});
  EXPECT_TRUE(manager.IsMarkedEntity(m_back));
  EXPECT_FALSE(manager.IsMarkedEntity(m_front));
  ASSERT_TRUE(manager.IsPureReblend(m_back, nullptr)) << "the partner itself stays pure";
  EXPECT_FALSE(PureBlend(m_front)) << "the partner is held by the configure, the blend is not";
  manager.TestSetInitialSeedEntities({{m_front, nullptr}, {m_back, nullptr}});
  EXPECT_TRUE(PureBlend(m_front)) << "both held: they agree";
}

}  // namespace
}  // namespace modeltest
