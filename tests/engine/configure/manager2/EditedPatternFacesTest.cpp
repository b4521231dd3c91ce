// The faces of a hole grid whose spacing an operation edits are known to the model data cache as
// no blends and no chamfers before the second configure identifies anything.
#include <gtest/gtest.h>

#include <memory>

#include "../../solver/operations/PatternEditTestSupport.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/identify/ModelDataCache.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

class EditedPatternFacesTest : public PatternSpacingEditTest {
 protected:
  void TearDown() override {
    m_manager.reset();
    ExpectUnchanged();
    PatternSpacingEditTest::TearDown();
  }
  // The pre-populations the step adds to the session's cache.
  int Added() {
    if (!m_manager) {
      EXPECT_TRUE(m_session->CreateUpdateManager());
      UpdateManager* update = m_session->GetUpdateManager();
      update->EnsureSolverCreated();
      m_manager = std::make_unique<ConfigureManager2>(m_session, update,
                                                      m_session->GetOperationsManager(), nullptr);
    }
    ModelDataCache* cache = m_session->GetModelDataCache(false);
    EXPECT_NE(cache, nullptr);
    if (cache == nullptr) return -1;
    const int before = cache->GetCachePrePopulateCount();
    m_manager->PrePopulateCacheForEditedFacePatterns();
    return cache->GetCachePrePopulateCount() - before;
  }

  std::unique_ptr<ConfigureManager2> m_manager;
};

TEST_F(EditedPatternFacesTest, OnlyAGridWhoseSpacingIsEditedIsMarked) {
  RectangularPattern* grid = Grid();
  EXPECT_EQ(Added(), 0) << "no operation edits the spacing";
  ASSERT_EQ(m_session->OperationSetDragRectangularFacePatternXSpacing(grid),
            ZEM::ResultTypeSuccess);
  // Each hole once as no chamfer and once as no blend.
  EXPECT_EQ(Added(), 2 * kColumns * kRows);
  for (int32_t hole : m_holes) {
    EXPECT_FALSE(m_session->EntityIsBlend(hole));
    EXPECT_FALSE(m_session->EntityIsChamfer(hole, nullptr));
  }
}

TEST_F(EditedPatternFacesTest, TheCacheIsMadeWhenTheSessionHasNone) {
  RectangularPattern* grid = Grid();
  ASSERT_EQ(m_session->OperationSetDragRectangularFacePatternXSpacing(grid),
            ZEM::ResultTypeSuccess);
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();
  update->EnsureSolverCreated();
  m_manager = std::make_unique<ConfigureManager2>(m_session, update,
                                                  m_session->GetOperationsManager(), nullptr);
  m_session->DeleteModelDataCache();
  ASSERT_EQ(m_session->GetModelDataCache(false), nullptr);
  m_manager->PrePopulateCacheForEditedFacePatterns();
  ModelDataCache* cache = m_session->GetModelDataCache(false);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->GetCachePrePopulateCount(), 2 * kColumns * kRows);
  for (int32_t hole : m_holes) EXPECT_FALSE(m_session->EntityIsBlend(hole));
}

}  // namespace
}  // namespace modeltest
