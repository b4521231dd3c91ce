// Pairing the bodies of two sessions for their comparison: the mapping rules and the lines the
// comparison report receives when the bodies cannot be mapped.
#include "../model/base/ModelTestSupport.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class BodyMapping : public TwoSessionTest {
 protected:
  static void See(Interaction* session, int count) {
    for (int i = 0; i < count; ++i) session->BodySeen(ZEMBody(fx::Block()));
  }
  bool Map(bool singleBodyRule, bool equalCounts) {
    std::vector<Interaction::OwnerBodyPair> mine, theirs;
    std::map<ZEMBody, bool> taken;
    m_session->FindBodyOwnersToCompare(mine, taken);
    m_other->FindBodyOwnersToCompare(theirs, taken);
    std::vector<Reference*> freeMine, freeTheirs;
    m_session->FindReferencesToCompare(freeMine, mine, taken);
    m_other->FindReferencesToCompare(freeTheirs, theirs, taken);
    return m_session->FindBodyMap(m_other, mine, theirs, m_map, false, singleBodyRule,
                                  equalCounts);
  }
  std::map<ZEMBody, ZEMBody> m_map;
};

TEST_F(BodyMapping, UnheldBodiesArePairedInTagOrder) {
  See(m_session, 2);
  See(m_other, 2);
  ASSERT_TRUE(Map(false, true));
  const std::set<ZEMBody>& mine = m_session->TestGetSeenBodies();
  const std::set<ZEMBody>& theirs = m_other->TestGetSeenBodies();
  ASSERT_EQ(m_map.size(), 2u);
  EXPECT_EQ(m_map.at(*mine.begin()), *theirs.begin());
  EXPECT_EQ(m_map.at(*mine.rbegin()), *theirs.rbegin());
  EXPECT_EQ(Report(), "");
}

TEST_F(BodyMapping, DifferentNumbersOfBodiesCannotBeMapped) {
  See(m_session, 3);
  See(m_other, 2);
  EXPECT_FALSE(Map(false, true));
  EXPECT_EQ(Report(), "'Different number of bodies in interactions.'\n");
  EXPECT_TRUE(m_map.empty());
}

TEST_F(BodyMapping, TheSingleBodyRuleMapsOneBodyEachAndNeedsABody) {
  EXPECT_FALSE(Map(true, false));
  EXPECT_EQ(Report(), "'No bodies to compare'\n");
  See(m_session, 1);
  See(m_other, 1);
  ASSERT_TRUE(Map(true, false));
  EXPECT_EQ(m_map.size(), 1u);
}

}  // namespace
}  // namespace modeltest
