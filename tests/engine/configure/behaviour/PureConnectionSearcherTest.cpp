// The pure-connection searcher of the purity manager on a plate of two counterbored holes, mirror
// images in the plane x = 10: the hole pair and the counterbore pair of the mirror, and the
// offsets from each hole to its own counterbore. What the search decides without asking the
// purity test of a reached entity, and the redundancy pass of the two pairs.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include "../manager2/ManagerTwoTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionMirrorSymmetryPair.h"
#include "configure/base/OffsetData.h"
#include "configure/behaviour/PureConnectionSearcher.h"
#include "configure/behaviour/PurityManager.h"
#include "fixtures/Fixtures.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Pair = ConfigureConnectionMirrorSymmetryPair;

constexpr int kRedundanciesStepStage = 55;

class PureConnectionSearcherTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::PlateWithMixedHoles("tt"), fx::PlateWithMixedHolesVolume("tt"));
    m_hole1 = kwmtest::FaceNear(m_body, 7, 10, 3, LX_CLASS_cyl);
    m_bore1 = kwmtest::FaceNear(m_body, 9, 10, 8.5, LX_CLASS_cyl);
    m_hole2 = kwmtest::FaceNear(m_body, 17, 10, 3, LX_CLASS_cyl);
    m_bore2 = kwmtest::FaceNear(m_body, 19, 10, 8.5, LX_CLASS_cyl);
    for (int32_t face : {m_hole1, m_bore1, m_hole2, m_bore2}) ASSERT_NE(face, 0);
    ASSERT_EQ(std::set<int32_t>({m_hole1, m_bore1, m_hole2, m_bore2}).size(), 4u);
    const Vec at(10, 0, 0);
    const Dir along(1, 0, 0);
    m_plane = m_lx.CreatePlane(&at, &along, nullptr, nullptr);
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* plane = Reference::Create(m_session, m_plane, nullptr, &result, nullptr);
    ASSERT_NE(plane, nullptr) << result;
    for (int32_t face : {m_hole1, m_bore1, m_hole2, m_bore2}) m_refs[face] = Ref(face);
    std::vector<Object*> side1{m_refs[m_hole1], m_refs[m_bore1]};
    std::vector<Object*> side2{m_refs[m_hole2], m_refs[m_bore2]};
    m_mirror = Mirror::Create(m_session, plane, side1, side2, &result);
    ASSERT_NE(m_mirror, nullptr) << result;
    m_searcher = Purity().TestGetPureConnectionSearcher();
    ASSERT_NE(m_searcher, nullptr);
  }
  void TearDown() override {
    m_lx.EntityDelete(m_plane);
    ManagerTwoTest::TearDown();
  }
  PurityManager& Purity() { return m_manager->TestGetPurityManager(); }
  ConfigureConnectionArray& Connections() {
    return *Purity().TestGetConfigureConnectionArray();
  }
  const ConfigureConnection* AddPair(int32_t first, int32_t second) {
    const Pair::Key key{m_mirror, {m_refs[first], m_refs[second]}};
    Connections().AddConfigureConnectionMirrorSymmetryPair(new Pair(key), key);
    return Connections().GetConfigureConnectionRepresentingSymmetryPair(key);
  }
  const ConfigureConnection* AddOffset(int32_t side1, std::vector<int> side2) {
    Connections().AddOffsetData(OffsetData({side1}, side2, 2.0, KWM_alignment_opposed_c));
    ConfigureConnectionArray::ConnectionList offsets;
    Connections().GetDependentObjectsOfType(side1, ConfigureConnectionTypeOffset, &offsets);
    return offsets.empty() ? nullptr : offsets.back();
  }
  int RedundancyWalks() {
    double seconds = 0.0;
    int calls = 0;
    Info().GetGenericTimer(kRedundanciesStepStage, seconds, calls);
    return calls;
  }

  int32_t m_hole1 = 0;
  int32_t m_bore1 = 0;
  int32_t m_hole2 = 0;
  int32_t m_bore2 = 0;
  int32_t m_plane = 0;
  std::map<int32_t, Reference*> m_refs;
  Mirror* m_mirror = nullptr;
  PureConnectionSearcher* m_searcher = nullptr;
};

TEST_F(PureConnectionSearcherTest, SearchesThatReachNoEntity) {
  // No connection at all.
  bool impure = true;
  EXPECT_TRUE(m_searcher->Search(m_hole1, impure));
  EXPECT_FALSE(impure);

  // A limit of 0 connections: nothing is looked at, not even an impure connection.
  const ConfigureConnection* offset = AddOffset(m_hole1, {m_bore1});
  ASSERT_NE(offset, nullptr);
  offset->SetPurity(false);
  m_searcher->TestSetMaxSearchDepth(0);
  EXPECT_TRUE(m_searcher->Search(m_hole1, impure));
  EXPECT_FALSE(impure);
  m_searcher->TestSetMaxSearchDepth(20);

  // An impure connection of the seed makes its path impure and is not walked through; the
  // seed's next connection is still looked at: leading nowhere, it becomes pure.
  const ConfigureConnection* after = AddOffset(m_hole1, {});
  ASSERT_NE(after, nullptr);
  ASSERT_NE(after, offset);
  EXPECT_TRUE(m_searcher->Search(m_hole1, impure));
  EXPECT_TRUE(impure);
  EXPECT_EQ(offset->GetPurity(), ConfigureConnectionPurityStatusImpure);
  EXPECT_EQ(after->GetPurity(), ConfigureConnectionPurityStatusPure);

  // A redundant connection is never entered, whatever its purity.
  offset->SetRedundancy(true);
  EXPECT_TRUE(m_searcher->Search(m_hole1, impure));
  EXPECT_FALSE(impure) << "the impure flag of a search starts cleared";
  EXPECT_EQ(offset->GetPurity(), ConfigureConnectionPurityStatusImpure);

  // A pure symmetry pair is not walked through.
  const ConfigureConnection* pair = AddPair(m_hole1, m_hole2);
  ASSERT_NE(pair, nullptr);
  pair->SetPurity(true);
  EXPECT_TRUE(m_searcher->Search(m_hole1, impure));
  EXPECT_FALSE(impure);
  EXPECT_EQ(pair->GetPurity(), ConfigureConnectionPurityStatusPure);
}

// The hole pair, the counterbore pair and the two offsets: from either pair the other follows.
TEST_F(PureConnectionSearcherTest, ASymmetryPairTiedToAnotherByOffsetsIsRedundant) {
  struct Case {
    const char* what;
    bool reversedBores;      // the counterbore pair's references given side 2 first
    bool secondOffset;       // the offset of the second hole to its counterbore exists
    int holePairPurity;      // ConfigureConnectionPurityStatus of the hole pair
    uint64_t depth;          // the searcher's limit
    bool boresRedundant;
    int walks;               // calls of the redundancy walk
  };
  const Case cases[] = {
      {"tied side by side", false, true, ConfigureConnectionPurityStatusUndetermined, 20, true, 2},
      {"the pair's order does not matter", true, true, ConfigureConnectionPurityStatusUndetermined,
       20, true, 2},
      {"one side not tied: no walk", false, false, ConfigureConnectionPurityStatusUndetermined, 20,
       false, 0},
      {"one undetermined pair of the mirror: no walk", false, true,
       ConfigureConnectionPurityStatusPure, 20, false, 0},
      {"the limit stops the walk at once", false, true,
       ConfigureConnectionPurityStatusUndetermined, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Connections().Clear();
    Info().Reset();
    const ConfigureConnection* holes = AddPair(m_hole1, m_hole2);
    const ConfigureConnection* bores =
        c.reversedBores ? AddPair(m_bore2, m_bore1) : AddPair(m_bore1, m_bore2);
    ASSERT_NE(holes, nullptr);
    ASSERT_NE(bores, nullptr);
    AddOffset(m_hole1, {m_bore1});
    if (c.secondOffset) AddOffset(m_hole2, {m_bore2});
    if (c.holePairPurity == ConfigureConnectionPurityStatusPure) holes->SetPurity(true);
    m_searcher->TestSetMaxSearchDepth(c.depth);
    m_searcher->SetConnectionRedundancies(m_hole1);
    m_searcher->TestSetMaxSearchDepth(20);
    EXPECT_EQ(bores->IsRedundant(), c.boresRedundant);
    EXPECT_FALSE(holes->IsRedundant()) << "the pair that starts the marking stays";
    EXPECT_EQ(RedundancyWalks(), c.walks);
    for (const ConfigureConnection* pair : {holes, bores})
      EXPECT_NE(pair->GetPurity(), ConfigureConnectionPurityStatusImpure);
  }
}

}  // namespace
}  // namespace modeltest
