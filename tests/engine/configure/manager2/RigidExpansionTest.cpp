// The rigid walk of algorithm 2 on a block with a boss, with stages that record their calls: the
// stage order for a face, a pair reached for the second pass, a seed already expanded, an entity
// on no body or seen through an instance, and a failing stage that ends the walk.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "HeldBodyTest.h"
#include "ToolkitFixtures.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Pairs = std::vector<RefDefPair>;

// Runs the rigid walk with recording stages in place of working ones and compares the order of the
// logged calls with the expected one. SetUp holds a block with a boss and picks two faces of it;
// Recording builds a stage set whose relation stage leads from the first face to the second. The
// walk fills the collected, processed and instance sets of the fixture. These carry over from one
// call to the next within a test, so a test either relies on that or clears them.
class RigidExpansion : public HeldBodyTest {
 protected:
  void SetUp() override {
    HeldBodyTest::SetUp();
    // The expected volume is the block plus the boss: M_PI * 100 * 10 is pi times the radius 10
    // squared times the height 10, which also puts the boss top at z = 40 + 10 = 50.
    Hold(fx::BlockWithBoss(100, 60, 40, 10, 10), 100.0 * 60 * 40 + M_PI * 100 * 10);
    m_top = kwmtest::FaceNear(m_body, 10, 10, 40, LX_CLASS_plane);
    m_bossTop = kwmtest::FaceNear(m_body, 50, 30, 50, LX_CLASS_plane);
    ASSERT_NE(m_top, 0);
    ASSERT_NE(m_bossTop, 0);
    ASSERT_NE(m_top, m_bossTop);
    m_manager = std::make_unique<ConfigureManager2>(m_session, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    m_manager.reset();
    HeldBodyTest::TearDown();
  }
  // Stages that log "stage:tag"; the relation stage ties the block's top to the boss top, and
  // the stage named in failing fails.
  ConfigureManager2::RigidExpansionStages Recording(const std::string& failing = "") {
    ConfigureManager2::RigidExpansionStages stages;
    // Captures failing by value because the stages are called after Recording has returned; each
    // stage keeps its own copy of this lambda. The result is false just for the stage whose logged
    // name equals failing.
    auto log = [this, failing](const char* stage, int tag) {
      m_log.push_back(std::string(stage) + ":" + std::to_string(tag));
      return failing != stage;
    };
    stages.geometricFind = [=](const RefDefPair& p) { return log("find", p.first); };
    stages.relations = [=, this](const RefDefPair& p, Pairs& next) {
      // The find is pushed before the outcome is returned, so a failing relation stage has also
      // handed over the boss top. For the boss top itself nothing is pushed, which lets the walk
      // run dry after two passes.
      if (p.first == m_top) next.push_back(RefDefPair(m_bossTop, nullptr));
      return log("relations", p.first);
    };
    stages.mirrors = [=](const RefDefPair& p, Pairs&) { return log("mirrors", p.first); };
    stages.layerFaces = [=](int tag, Pairs&) { return log("layer", tag); };
    // This stage and the next ones up to patterns return nothing, so the outcome of log is dropped
    // and they cannot stop the walk; the failure table therefore names none of them.
    stages.rpfFromTopology = [=](int tag, Pairs&) { log("rpfTopology", tag); };
    stages.rpfFromConnectedCSys = [=](const RefDefPair& p, Pairs&) { log("rpfCSys", p.first); };
    stages.coincidentUnders = [=](int tag, Pairs&) { log("unders", tag); };
    stages.patterns = [=](int tag, Pairs&) { log("patterns", tag); };
    stages.sectionClusters = [=](const RefDefPair& p, Pairs&) { return log("sections", p.first); };
    stages.bodyCoordinateSystem = [=](const RefDefPair& p, Pairs&) {
      return log("bodyCSys", p.first);
    };
    return stages;
  }
  std::vector<std::string> Stages(std::initializer_list<const char*> names, int tag) {
    std::vector<std::string> out;
    for (const char* name : names) out.push_back(std::string(name) + ":" + std::to_string(tag));
    return out;
  }
  static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  std::unique_ptr<ConfigureManager2> m_manager;
  int32_t m_top = 0, m_bossTop = 0;
  std::vector<std::string> m_log;
  Pairs m_collected;
  ConfigureManagerBase::RefDefPairSet m_processed;
  ConfigureManager2::InstanceSet m_instances;
  bool m_inRigidGroup = false;
};

const std::initializer_list<const char*> kFaceStages = {
    "relations", "mirrors", "rpfTopology", "rpfCSys", "unders", "patterns", "sections", "bodyCSys"};

TEST_F(RigidExpansion, AFaceRunsEveryStageAndTheNextPassTakesWhatTheyFound) {
  const RefDefPair seed(m_top, nullptr);
  EXPECT_TRUE(m_manager->TestFindRigidlyConnectedEntities(Recording(), seed, m_collected,
                                                          m_processed, m_instances, m_inRigidGroup));
  // The stages of the seed all come before the first of the boss top, although the relation stage,
  // the first to run, found it: a found pair waits for the next pass.
  EXPECT_EQ(m_log, Join(Stages(kFaceStages, m_top), Stages(kFaceStages, m_bossTop)))
      << "no geometric find and no layer-face stage for a face of a plain block";
  EXPECT_EQ(m_collected, (Pairs{seed, RefDefPair(m_bossTop, nullptr)}));
  EXPECT_EQ(m_processed.size(), 2u);
  EXPECT_TRUE(m_instances.empty());
  EXPECT_FALSE(m_inRigidGroup);

  // The same processed set: the seed yields nothing more.
  m_log.clear();
  // The answer is still true: a seed already processed is no failure. The two pairs of the first
  // walk stay in m_collected because just the log was cleared.
  EXPECT_TRUE(m_manager->TestFindRigidlyConnectedEntities(Recording(), seed, m_collected,
                                                          m_processed, m_instances, m_inRigidGroup));
  EXPECT_TRUE(m_log.empty());
  EXPECT_EQ(m_collected.size(), 2u);
}

TEST_F(RigidExpansion, AnEntityOnNoBodyGetsOnlyTheRelationAndMirrorStages) {
  const int32_t dead = 987654;
  EXPECT_TRUE(m_manager->TestFindRigidlyConnectedEntities(Recording(), RefDefPair(dead, nullptr),
                                                          m_collected, m_processed, m_instances,
                                                          m_inRigidGroup));
  EXPECT_EQ(m_log, Stages({"relations", "mirrors"}, dead));
  EXPECT_EQ(m_collected, (Pairs{RefDefPair(dead, nullptr)}));
}

// A pair seen through an instance gets the relation and mirror stages only; its instance is
// recorded.
TEST_F(RigidExpansion, AnInstancedPairGetsOnlyTheRelationAndMirrorStages) {
  Instance* instance = Instance::Create(m_session, ZEMBody(m_body), nullptr);
  ASSERT_NE(instance, nullptr);
  const RefDefPair seed(m_bossTop, instance);
  EXPECT_TRUE(m_manager->TestFindRigidlyConnectedEntities(Recording(), seed, m_collected,
                                                          m_processed, m_instances, m_inRigidGroup));
  EXPECT_EQ(m_log, Stages({"relations", "mirrors"}, m_bossTop));
  EXPECT_EQ(m_collected, Pairs{seed});
  EXPECT_EQ(m_instances, ConfigureManager2::InstanceSet{instance});
}

TEST_F(RigidExpansion, AFailingStageEndsTheWalk) {
  struct Row {
    const char* failing;
    // A failing relation stage is acted on after the mirror stage has run, hence two names in its
    // row, while a failing section stage keeps the body coordinate system stage from running.
    std::vector<const char*> ran;  // the stages that ran for the seed
  } rows[] = {
      {"sections",
       {"relations", "mirrors", "rpfTopology", "rpfCSys", "unders", "patterns", "sections"}},
      {"bodyCSys", kFaceStages},
      {"relations", {"relations", "mirrors"}},
      {"mirrors", {"relations", "mirrors"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.failing);
    m_log.clear();
    m_collected.clear();
    // The processed set must be emptied for each row: with the seed still in it the walk would run
    // no stage and answer true.
    m_processed.clear();
    EXPECT_FALSE(m_manager->TestFindRigidlyConnectedEntities(
        Recording(row.failing), RefDefPair(m_top, nullptr), m_collected, m_processed,
        m_instances, m_inRigidGroup));
    std::vector<std::string> expected;
    for (const char* stage : row.ran) expected.push_back(std::string(stage) + ":" + std::to_string(m_top));
    EXPECT_EQ(m_log, expected) << "the boss top found by the relation stage is not expanded";
    EXPECT_EQ(m_collected, (Pairs{RefDefPair(m_top, nullptr)}));
  }
}

}  // namespace
}  // namespace modeltest
