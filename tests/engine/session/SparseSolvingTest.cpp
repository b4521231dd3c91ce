// The session's sparse-solving test of a pattern's structures, on the paths that end before the
// structure objects' own reads are asked: no pattern, and the two member lists of an edit that
// works on no pattern.
#include "../model/base/ModelTestSupport.h"
#include "model/objects/RectangularPattern.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

using SparseSolvingSession = SessionTest;

TEST_F(SparseSolvingSession, WithoutAPatternTheAnswerIsYesOnceTheUpdateManagerIsMade) {
  ASSERT_EQ(m_session->GetUpdateManager(), nullptr);
  EXPECT_TRUE(m_session->IsStructureSupportedForSparseSolving(nullptr));
  UpdateManager* update = m_session->GetUpdateManager();
  ASSERT_NE(update, nullptr);
  // An existing update manager is kept, not made again.
  EXPECT_TRUE(m_session->IsStructureSupportedForSparseSolving(nullptr));
  EXPECT_EQ(m_session->GetUpdateManager(), update);
}

TEST_F(SparseSolvingSession, MemberListsAreEmptiedWhenNoPatternIsEdited) {
  double point[3] = {0, 0, 0};
  double direction[3] = {1, 0, 0};
  double dragPoint[3] = {1, 2, 0};
  auto* stale = new Filed<RectangularPattern>(m_session);
  for (bool dragSet : {false, true}) {
    SCOPED_TRACE(dragSet ? "a drag along a line set" : "no operation set");
    if (dragSet) {
      ASSERT_EQ(m_session->OperationSetDragLinear(point, direction, dragPoint), 0);
    }
    std::vector<StructureObject*> edited{stale};
    std::vector<StructureObject*> rigid{stale, stale};
    m_session->GetEditPatternMemberObjects(edited);
    m_session->GetRigidPatternMemberObjects(rigid);
    EXPECT_TRUE(edited.empty());
    EXPECT_TRUE(rigid.empty());
  }
}

}  // namespace
}  // namespace modeltest
