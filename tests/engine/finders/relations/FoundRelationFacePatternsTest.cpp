// A found relation between two faces of one pattern is wanted only within one occurrence of a
// pattern whose occurrences do not move rigidly.
#include "../../model/objects/PatternTestSupport.h"
#include "finders/relations/FoundRelationDataArray.h"

namespace modeltest {
namespace {

class FoundRelationFacePatterns : public PatternSessionTest {
 protected:
  bool Wanted(int32_t from, int32_t to) {
    return FoundRelationData(m_session, 1, static_cast<ZEM::RelationType>(0), nullptr, from,
                             nullptr, to, nullptr, 0)
        .IsWantedForFacePatterns();
  }
};

TEST_F(FoundRelationFacePatterns, OnlyWithinOneOccurrenceOfAPatternThatIsNotRigid) {
  auto* pattern = new TestPattern(m_session);
  pattern->Place({{R(0), R(1)}, {R(2), R(3)}});
  pattern->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
  ASSERT_FALSE(pattern->GetRigidOccurrences());
  EXPECT_TRUE(Wanted(Tag(0), Tag(1)));
  EXPECT_FALSE(Wanted(Tag(0), Tag(2)));
  EXPECT_FALSE(Wanted(Tag(3), Tag(1)));
  EXPECT_TRUE(Wanted(Tag(0), Tag(4))) << "no pattern holds both";
  EXPECT_TRUE(Wanted(Tag(4), Tag(5)));

  pattern->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeAllRigid, -1);
  ASSERT_TRUE(pattern->GetRigidOccurrences());
  EXPECT_FALSE(Wanted(Tag(0), Tag(1)));
  EXPECT_TRUE(Wanted(Tag(0), Tag(4)));
  pattern->Destroy();
}

}  // namespace
}  // namespace modeltest
