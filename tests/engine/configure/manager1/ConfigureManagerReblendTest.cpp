// The reblend handlers of the algorithm-1 manager on the block 100 x 60 x 40 whose four top edges
// are filleted R5: the fillets as dependent blends of the top (registered, not pushed), and the
// reblend chain of a fillet reached itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ReblendChain.h"
#include "configure/base/ReblendFace.h"
#include "configure/manager1/ConfigureManager.h"
#include "model/base/Part.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class ConfigureManagerReblendTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::FilletedTopBlock(100, 60, 40, 5);
    ASSERT_NE(m_body, 0);
    Part::Create(m_session, {ZEMBody(m_body)});
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40, 4001);
    m_front = kwmtest::FaceNear(m_body, 50, 0, 20, 4001);
    ASSERT_TRUE(m_session->EntityGetDependentBlends(m_top, m_fillets));
    ASSERT_EQ(m_fillets.size(), 4u);
    m_frontFillet = kwmtest::FaceNear(m_body, 50, 1.5, 38.5, 4002);
    ASSERT_NE(std::find(m_fillets.begin(), m_fillets.end(), m_frontFillet), m_fillets.end());
    m_manager = std::make_unique<ConfigureManager>(m_session, nullptr,
                                                   m_session->GetOperationsManager(), nullptr);
  }
  void TearDown() override {
    m_manager.reset();
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  ConfigureConnectionArray& Connections() { return *m_manager->TestGetConfigureConnectionArray(); }
  std::vector<const ConfigureFoundData*> Reblends() {
    std::vector<const ConfigureFoundData*> out;
    for (const ConfigureFoundData& datum : m_manager->TestGetFoundDataArray().GetDataVector())
      if (datum.GetType() == ConfigureFoundDataTypeReblend) out.push_back(&datum);
    return out;
  }
  static std::set<int32_t> Tags(const std::vector<RefDefPair>& pairs) {
    std::set<int32_t> out;
    for (const RefDefPair& pair : pairs) out.insert(pair.first);
    return out;
  }

  int32_t m_body = 0;
  int32_t m_top = 0;
  int32_t m_front = 0;
  int32_t m_frontFillet = 0;
  std::vector<int32_t> m_fillets;
  std::unique_ptr<ConfigureManager> m_manager;
  std::vector<RefDefPair> m_work, m_seeds;
};

// The four fillets are pure and isolated: none is pushed, all four form the top's dependent
// chain, whose face connections are indexed under the top, and their laminar edges are asked.
// Reached again, the top adds nothing.
TEST_F(ConfigureManagerReblendTest, FilletsOfTheTopAreOneDependentChainAndNotPushed) {
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    EXPECT_EQ(m_manager->AddDependentBlendData(RefDefPair(m_top, nullptr), m_work, true), 0);
    EXPECT_TRUE(m_work.empty());
    const ReblendChainArray& chains = Connections().GetReblendChainArray();
    ASSERT_EQ(chains.GetDependentChains().size(), 1u);
    std::vector<int32_t> faces;
    chains.GetAllDependentBlendFaces(&faces);
    EXPECT_EQ(faces, m_fillets);
    EXPECT_EQ(chains.GetDependentChains()[0]->GetRadius(), 0.0);
    EXPECT_TRUE(Connections().ContainsTagAsBlendUnder(m_top));
    EXPECT_EQ(chains.GetTotalFaceCount(), 1);
    ConfigureConnectionArray::ConnectionList indexed;
    EXPECT_EQ(Connections().GetDependentObjectsOfType(m_top, ConfigureConnectionTypeDependentBlend,
                                                      &indexed),
              4);
    std::vector<int32_t> reached;
    for (const ConfigureConnection* connection : indexed) connection->GetEntities(reached);
    EXPECT_EQ(reached, m_fillets);
    EXPECT_EQ(m_manager->TestGetProcessedDependentBlendFaces(), std::set<int>{m_top});
    for (int32_t fillet : m_fillets)
      EXPECT_EQ(m_manager->TestGetProcessedLaminarEdgeFaces().count(fillet), 1u);
  }
  // The walk through the connections from the top reaches the fillets and stops there.
  std::set<const ConfigureConnection*> used;
  std::set<int32_t> expected(m_fillets.begin(), m_fillets.end());
  expected.insert(m_top);
  EXPECT_EQ(Connections().GetAllConnectedEntities({m_top}, m_session, &used), expected);
  EXPECT_EQ(used.size(), 4u);
}

// A fillet reached itself registers its chain once; pure and neither seed nor edited, it makes no
// reblend datum and reaches nothing. As an initial seed it follows: one datum with its two unders,
// both pushed, the fillet a relation seed, never pushed by the handler itself.
TEST_F(ConfigureManagerReblendTest, AReachedFilletFollowsOnlyWhenItMustMove) {
  std::vector<int32_t> chain;
  ASSERT_TRUE(m_session->EntityGetBlendExcChainWithMutuallyDependent(m_frontFillet, chain));
  const RefDefPair fillet(m_frontFillet, nullptr);
  m_manager->AddBlendChainData(0, fillet, m_work, m_seeds, true, false);
  const ReblendChainArray& chains = Connections().GetReblendChainArray();
  ASSERT_EQ(chains.GetChains().size(), 1u);
  std::vector<int32_t> faces;
  chains.GetAllBlendFaces(&faces);
  EXPECT_EQ(faces, chain);
  EXPECT_DOUBLE_EQ(chains.GetChains()[0]->GetRadius(), 5.0);
  for (int32_t face : chain) EXPECT_EQ(m_manager->TestGetProcessedReblendFaces().count(face), 1u);
  EXPECT_TRUE(Reblends().empty());
  EXPECT_TRUE(m_work.empty());
  EXPECT_TRUE(m_seeds.empty());
  EXPECT_TRUE(m_manager->TestGetHandledReblendChainFaces().empty());

  // Reaching another face of the chain, or the same face again, does nothing.
  for (int32_t face : chain) m_manager->AddBlendChainData(0, RefDefPair(face, nullptr), m_work,
                                                          m_seeds, true, false);
  EXPECT_EQ(chains.GetChains().size(), 1u);
  EXPECT_TRUE(m_work.empty());

  m_manager->TestSetInitialSeedEntities({fillet});
  m_manager->AddBlendChainData(2, fillet, m_work, m_seeds, true, true);
  EXPECT_EQ(chains.GetChains().size(), 1u) << "forced again, the chain is absorbed";
  const std::vector<const ConfigureFoundData*> data = Reblends();
  ASSERT_EQ(data.size(), 1u);
  const ReblendData& reblend = data[0]->GetReblendData();
  EXPECT_EQ(reblend.GetBlendFace(), m_frontFillet);
  const std::set<int32_t> unders(reblend.GetTangentFaces().begin(),
                                 reblend.GetTangentFaces().end());
  EXPECT_EQ(unders, (std::set<int32_t>{m_top, m_front}));
  EXPECT_DOUBLE_EQ(reblend.GetRadius(), 5.0);
  EXPECT_EQ(Tags(m_work), unders) << "the unders pushed, the reached fillet not";
  EXPECT_EQ(Tags(m_seeds), std::set<int32_t>{m_frontFillet});
  EXPECT_EQ(m_manager->TestGetHandledReblendChainFaces(), std::set<int>{m_frontFillet});
}

}  // namespace
}  // namespace modeltest
