// The rigid and pattern face-set queries on faces the session holds nothing on: each ends before
// any pattern is asked, and leaves what the caller gave untouched.
#include "../../model/base/ModelTestSupport.h"
#include "finders/patterns/Slotdog.h"
#include "model/objects/UserDefinedPattern.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// The tests here keep no state of their own; blocks and patterns are made inside each test on the
// base fixture's session.
class PatternFaceSetsTest : public SessionTest {};

// A pattern that can live on the stack: the base gets a null argument, the constructor sets the
// object type itself, and the rollback overrides keep no state.
class UnfiledUserPattern : public UserDefinedPattern {
 public:
  UnfiledUserPattern() : UserDefinedPattern(nullptr) { SetObjectType(kObjectType); }
  RollableEntity* RollbackCreateState() override { return nullptr; }
  void RollbackRestoreState(RollableEntity*) override {}
  void CopyToState(RollableEntity*) override {}
  void RestoreState(RollableEntity*) override {}
};

TEST_F(PatternFaceSetsTest, FacesWithoutReferencesBelongToNoPatternOrRigidSet) {
  Interaction& s = *m_session;
  const int block = fx::Block(10, 20, 30, fx::Vec(0, 0, 0));
  const std::vector<int32_t> faces = fx::Faces(block);
  // The pair below reads faces[0] and faces[1], so a shorter list must stop the test here.
  ASSERT_GE(faces.size(), 2u);

  EXPECT_FALSE(s.AreFacesRigid({}));
  EXPECT_FALSE(s.AreFacesInOneRigidPatternOccurrence({}));

  Pattern* pattern = nullptr;
  // Start value for detecting a write. Both calls share these two variables, so the checks after
  // them cover the empty list and the pair together.
  int occurrence = -7;
  EXPECT_FALSE(s.AreFacesInPatternOccurrence({}, &pattern, &occurrence));
  EXPECT_FALSE(s.AreFacesInPatternOccurrence({faces[0], faces[1]}, &pattern, &occurrence));
  EXPECT_EQ(pattern, nullptr);
  EXPECT_EQ(occurrence, -7);

  // Starting with 42 shows up a cleared vector as well as an appended face.
  std::vector<int32_t> rigid{42};
  s.FaceFindRigidFaces(faces[0], rigid);
  EXPECT_EQ(rigid, std::vector<int32_t>{42});
}

TEST_F(PatternFaceSetsTest, AUserDefinedPatternNeverRepeatsASlotOrDog) {
  const int block = fx::Block(10, 20, 30, fx::Vec(0, 0, 0));
  UnfiledUserPattern pattern;
  Slotdog out;
  EXPECT_FALSE(m_session->GetReplicatedSlotdog(nullptr, fx::Faces(block), &pattern, out));
  EXPECT_FALSE(m_session->GetReplicatedSlotdog(nullptr, fx::Faces(block), nullptr, out));
}

}  // namespace
}  // namespace modeltest
