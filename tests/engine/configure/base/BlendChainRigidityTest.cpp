// Blend chains made rigid after configure: on the block whose four top edges are filleted R5, a
// chain is rigid once one of its faces moves in one rigid collection with its blend unders.
#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ReblendChain.h"
#include "configure/behaviour/RigidCollections.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using List = ConfigureConnectionArray::ConnectionList;

class BlendChainRigidity : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = fx::FilletedTopBlock(100, 60, 40, 5);
    ASSERT_NE(m_body, 0);
    const int32_t top = kwmtest::FaceNear(m_body, 50, 30, 40, 4001);
    ASSERT_TRUE(m_session->EntityGetDependentBlends(top, m_fillets));
    ASSERT_EQ(m_fillets.size(), 4u);
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    m_session->GetLXUtils().EntityDelete(m_body);
    SessionTest::TearDown();
  }
  // The fillet's blend unders followed by the fillet.
  std::vector<RefDefPair> WithUnders(int32_t fillet) {
    std::vector<int32_t> unders;
    EXPECT_TRUE(m_session->EntityGetBlendUnders(fillet, unders));
    EXPECT_EQ(unders.size(), 2u);
    std::vector<RefDefPair> pairs;
    for (int32_t under : unders) pairs.emplace_back(under, nullptr);
    pairs.emplace_back(fillet, nullptr);
    return pairs;
  }
  bool AllRigid(const ConfigureConnectionArray& array, int32_t face) {
    List list;
    EXPECT_GT(array.GetDependentObjects(face, &list), 0);
    for (const ConfigureConnection* connection : list)
      if (!connection->IsRigid()) return false;
    return !list.empty();
  }
  bool AnyRigid(const ConfigureConnectionArray& array, int32_t face) {
    List list;
    array.GetDependentObjects(face, &list);
    for (const ConfigureConnection* connection : list)
      if (connection->IsRigid()) return true;
    return false;
  }

  int32_t m_body = 0;
  std::vector<int32_t> m_fillets;
};

TEST_F(BlendChainRigidity, AChainMovingWithItsUndersIsMarkedRigid) {
  ConfigureConnectionArray array;
  std::vector<int32_t> added;
  // Only the first fillet of this chain passes; that is enough.
  ASSERT_TRUE(array.AddReblendChain(ReblendChain({m_fillets[0], m_fillets[3]}, 5.0), added));
  ASSERT_TRUE(array.AddReblendChain(ReblendChain({m_fillets[1]}, 5.0), added));
  ASSERT_TRUE(array.AddReblendChain(ReblendChain({m_fillets[2]}, 5.0), added));

  RigidCollections collections;
  collections.AddCollection(WithUnders(m_fillets[0]));
  // The second fillet's collection lacks one of its unders.
  std::vector<RefDefPair> partial = WithUnders(m_fillets[1]);
  partial.erase(partial.begin());
  collections.AddCollection(partial);
  // The third's unders and itself in two collections.
  std::vector<RefDefPair> split = WithUnders(m_fillets[2]);
  collections.AddCollection({split[0], split[1]});
  collections.AddCollection({RefDefPair(m_fillets[3], nullptr), split[2]});
  ASSERT_FALSE(collections.AreRefDefPairsInSameRigidCollection(split));

  array.MarkRigidBlendConnections(collections, m_session);
  EXPECT_TRUE(AllRigid(array, m_fillets[0]));
  EXPECT_TRUE(AllRigid(array, m_fillets[3]));
  EXPECT_FALSE(AnyRigid(array, m_fillets[1]));
  EXPECT_FALSE(AnyRigid(array, m_fillets[2]));

  // Never set back: a later call with no collections leaves the first chain rigid.
  array.MarkRigidBlendConnections(RigidCollections(), m_session);
  EXPECT_TRUE(AllRigid(array, m_fillets[0]));
}

}  // namespace
}  // namespace modeltest
