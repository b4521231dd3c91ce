// Moving the session onto the host's alternate bodies, with the front's callback and its
// load-order map, on real bodies.
#include <zem/JournalReplay.h>
#include <zem/StaticData.h>

#include <map>

#include "../model/base/ModelTestSupport.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// The callback is a plain function without a context argument, so the answers it gives have to sit
// at file level. Keys and values are body tags.
std::map<int, int> s_alternates;

// Writes the result on both paths, so a body without an entry answers 0 and not whatever the
// caller's variable held.
void AlternateFromMap(int body, int& alternate) {
  auto found = s_alternates.find(body);
  alternate = found != s_alternates.end() ? found->second : 0;
}

class AlternateBodiesTest : public SessionTest {
 protected:
  // The callback and the journal's alternates are static state that outlives the session, so they
  // are put back here or the next test would start with them.
  void TearDown() override {
    ZEM::StaticData::SetGetAlternateBodyCallback(nullptr);
    ZEM::JournalReplay::ResetToDefaults();
    s_alternates.clear();
    SessionTest::TearDown();
  }
  static bool Live(LX_TAG_t body) {
    LXUtils lx;
    return lx.EntityIsBody(body);
  }
};

TEST_F(AlternateBodiesTest, OfThreeAlternatesOnlyTheLastStays) {
  const LX_TAG_t source = fx::Block();
  const LX_TAG_t first = fx::Block(1, 1, 1);
  const LX_TAG_t second = fx::Block(2, 2, 2);
  const LX_TAG_t third = fx::Block(3, 3, 3);
  const LX_TAG_t untouched = fx::SolidCylinder();
  ZEM::JournalReplay::SetAlternateBodies(source, {first, second, third});
  s_alternates = {{source, third}};

  // Without a callback nothing changes, whatever the map holds.
  m_session->SwapToAlternate();
  for (LX_TAG_t body : {source, first, second, third, untouched}) EXPECT_TRUE(Live(body));

  ZEM::StaticData::SetGetAlternateBodyCallback(&AlternateFromMap);
  m_session->SwapToAlternate();
  // The map names only third, yet first and second go as well, because the journal lists them as
  // alternates of the same source.
  EXPECT_FALSE(Live(source));
  EXPECT_FALSE(Live(first));
  EXPECT_FALSE(Live(second));
  EXPECT_TRUE(Live(third));
  EXPECT_TRUE(Live(untouched)) << "a body without alternates in the map stays";
}

// The operation set at the start is what holds the swap back: Update answers 1, keeps the
// operation and leaves its update manager in the cleared state.
TEST_F(AlternateBodiesTest, UpdateWithAnOperationSetAnswersOne) {
  double point[3] = {0, 0, 0};
  double direction[3] = {1, 0, 0};
  double drag[3] = {1, 0, 0};
  ASSERT_EQ(m_session->OperationSetDragLinear(point, direction, drag), 0);
  const LX_TAG_t source = fx::Block();
  const LX_TAG_t alternate = fx::Block(1, 1, 1);
  ZEM::JournalReplay::SetAlternateBodies(source, {alternate});
  ZEM::StaticData::SetGetAlternateBodyCallback(&AlternateFromMap);
  EXPECT_EQ(m_session->Update(nullptr), 1);
  EXPECT_TRUE(m_session->IsOperationSet());
  EXPECT_TRUE(Live(source)) << "nothing is swapped";
  ASSERT_NE(m_session->GetUpdateManager(), nullptr);
  EXPECT_EQ(m_session->GetUpdateManager()->GetState(), UpdateManagerStateCleared);
}

// The map stays empty here, so the callback could only answer 0. The swap still happens, from the
// journal's list alone.
TEST_F(AlternateBodiesTest, OperationEndSwapsToo) {
  const LX_TAG_t source = fx::Block();
  const LX_TAG_t alternate = fx::Block(1, 1, 1);
  ZEM::JournalReplay::SetAlternateBodies(source, {alternate});
  ZEM::StaticData::SetGetAlternateBodyCallback(&AlternateFromMap);
  EXPECT_EQ(m_session->OperationEnd(), 0);
  EXPECT_FALSE(Live(source));
  EXPECT_TRUE(Live(alternate));
}

}  // namespace
}  // namespace modeltest
