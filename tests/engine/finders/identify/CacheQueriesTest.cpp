// The cache's cheap model questions behind their gates, with and without an installed cache, on
// a plain block and a labelled bent plate; and the connector and corner feature looked up once
// each way.
#include <kwm/kwm.h>

#include "../../model/base/ModelTestSupport.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/ZEMOffsetData.h"
#include "finders/patterns/Slotdog.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class CacheQueriesTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_block = fx::Block();
    m_plate = kwmtest::LabelBentPlate();
    ASSERT_NE(m_plate.joint, 0);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_block);
    m_lx.EntityDelete(m_plate.body);
    SessionTest::TearDown();
  }

  LXUtils m_lx;
  int32_t m_block = 0;
  kwmtest::LabelledPlate m_plate;
};

TEST_F(CacheQueriesTest, BodyGatesHoldOnlyWhileACacheIsInstalled) {
  const int32_t face = fx::Faces(m_block)[0];
  const int32_t edge = fx::Edges(m_block)[0];
  // Every question of a kind the block's body cannot answer, each with its default.
  auto askAll = [&](ModelDataCache& cache) {
    std::vector<int32_t> faces = {7}, other = {7};
    std::vector<ZEMOffsetData> offsets(1);
    ZEMOffsetData one;
    EXPECT_EQ(cache.FaceGetPlate(face), 0);
    EXPECT_FALSE(cache.FaceIsLayerFace(face));
    EXPECT_FALSE(cache.FaceIsThicknessFace(face));
    EXPECT_FALSE(cache.FaceIsInOffset(face));
    EXPECT_FALSE(cache.FaceGetOffsetData(face, offsets));
    EXPECT_FALSE(cache.FaceGetOffsetFaces(face, faces, other));
    EXPECT_FALSE(cache.FaceGetAllignedOffsetData(face, one));
    EXPECT_FALSE(cache.FaceGetOpposedOffsetData(face, one));
    EXPECT_FALSE(cache.FaceGetCoiControlFaces(face, faces));
    EXPECT_EQ(cache.TopolGetFeature(edge), 0);
    EXPECT_EQ(cache.FaceGetRPFFaceType(edge), RPFFaceTypeNone);
    EXPECT_FALSE(cache.EntityHasDependentFeature(face));
  };

  // No installed cache: the questions reach the data objects, which make entries.
  ModelDataCache temporary(m_session);
  askAll(temporary);
  EXPECT_EQ(temporary.GetCacheSize(), 2u) << "the face and the edge were asked";

  // An installed cache gates every asked cache on the body's kinds: no entry, no question.
  ModelDataCache* installed = m_session->MakeModelDataCache(false, true);
  for (ModelDataCache* cache : {installed, &temporary}) {
    const size_t entries = cache->GetCacheSize();
    askAll(*cache);
    EXPECT_EQ(cache->GetCacheSize(), entries);
  }
  ModelDataCache gated(m_session);
  askAll(gated);
  EXPECT_EQ(gated.GetCacheSize(), 0u);
  // A plate face passes the sheet-metal gate.
  EXPECT_EQ(gated.FaceGetPlate(m_plate.f.top), m_plate.flat);
  EXPECT_TRUE(gated.FaceIsLayerFace(m_plate.f.outer));
  EXPECT_TRUE(gated.FaceIsThicknessFace(m_plate.f.end2));
  EXPECT_EQ(gated.GetCacheSize(), 3u);

  // Entities that are no topology make no entry with or without the body gates.
  const int32_t loop = fx::Loops(face)[0];
  for (int32_t entity : {m_block, loop, 987654}) {
    SCOPED_TRACE(entity);
    EXPECT_EQ(gated.TopolGetFeature(entity), 0);
    EXPECT_EQ(temporary.TopolGetFeature(entity), 0);
    EXPECT_EQ(temporary.FaceGetPlate(entity), 0);
  }
  EXPECT_EQ(gated.GetCacheSize(), 3u);
  EXPECT_EQ(temporary.GetCacheSize(), 2u);
  m_session->DeleteModelDataCache(installed);
}

TEST_F(CacheQueriesTest, ConnectorAndCornerFeatureAreLookedUpOnceEachWay) {
  ModelDataCache cache(m_session);
  EXPECT_EQ(cache.DetermineCPFForConnector(m_plate.joint), m_plate.bend);
  // With the bend's feature gone the toolkit would answer none; the cache answers what it learnt.
  ASSERT_EQ(KWM_FEAT_delete(m_plate.bend), 0);
  FeatureMultipleBodyParameters params(ZEMBody(m_plate.body), m_session->GetInterfaceVersion(), 0,
                                       false, true);
  ASSERT_EQ(KWMUtils::JointFindCornerFeature(m_plate.joint, params), 0);
  EXPECT_EQ(cache.DetermineCPFForConnector(m_plate.joint), m_plate.bend);
  EXPECT_EQ(cache.DetermineConnectorForCPF(m_plate.bend), m_plate.joint)
      << "the other way round from the same answer";
  cache.Reset();
  EXPECT_EQ(cache.DetermineCPFForConnector(m_plate.joint), 0) << "asked again after a reset";
}

TEST_F(CacheQueriesTest, SlotdogsAreLookedForOnlyUnderTheSecondAlgorithm) {
  ASSERT_EQ(m_session->GetConfigureOptions()->GetConfigureAlgorithm(), ZEM::ConfigureAlgorithm1);
  ModelDataCache cache(m_session);
  std::vector<Slotdog> slotdogs;
  EXPECT_EQ(cache.FaceFindSlotdogs(m_session, fx::Faces(m_block)[0], slotdogs), 0);
  EXPECT_TRUE(slotdogs.empty());
  EXPECT_EQ(cache.FaceFindSlotdogs(nullptr, fx::Faces(m_block)[0], slotdogs), 0);
}

}  // namespace
}  // namespace modeltest
