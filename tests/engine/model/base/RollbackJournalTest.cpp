// The journal on a small persistent object: rows of create / modify / delete crossed with
// marks, rolls and mark deletion, each checked for whether the object is alive, its value,
// and what the journal reports as changed after a mark.
#include <optional>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/base/RollbackManager.h"
#include "model/base/RollbackState.h"
#include <zem/JournalReplay.h>

namespace modeltest {
namespace {

// A table of rows drives one parameterised test, which replays a row's steps on a session and then
// compares the end state. The steps share the tag of the row's object, taken at creation and used
// for later lookups, and a list that turns the table's small mark numbers into the tags the
// session handed out. The separate tests cover what the table leaves out: unknown marks, recording
// after a roll, marks with no change between them and a session with rollback off.
enum class Op { Create, Set, Delete, Mark, RollTo, DeleteMark, RecordingOff, RecordingOn };
// Delete, Mark and the two recording steps leave arg at 0, and the loop doesn't read it for them.
struct Step {
  Op op;
  int arg = 0;  // the value for Create and Set, the mark number for RollTo and DeleteMark
};

// Absent means the journal has no entry for the object after the mark, not that the object is
// gone: CreatedAndDeletedAcrossMarksUndone ends alive and Absent.
enum class Verdict { Absent, Created, Modified, Deleted };

// alive and verdict are independent. In UndoCreation the object is gone, yet the verdict is
// Created, because the undone creation stays in the journal for a redo.
struct Row {
  std::string name;
  std::vector<Step> steps;
  bool alive;
  int value;         // read only when alive
  int changesMark;   // mark number for GetChangesAfterMark
  Verdict verdict;
  int markCount;     // marks of the journal after the row, mark 0 included
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Row.
// Without it a failing row would be shown as raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class Journal : public SessionTest, public ::testing::WithParamInterface<Row> {};

TEST_P(Journal, Row) {
  const Row& row = GetParam();
  // Slots are only appended, even when a step removes a mark from the journal, so numbers don't
  // shift: DeleteMiddleMarkThenRedo deletes mark 2 and still reaches the last one as 3.
  std::vector<int32_t> marks{m_session->CreateMark()};  // mark 0: the session as made
  int32_t tag = 0;
  TestObject* object = nullptr;
  for (const Step& step : row.steps) {
    switch (step.op) {
      case Op::Create:
        object = new TestObject(m_session, ZEM::ObjectTypeCutOptions, step.arg);
        tag = object->GetTag();
        break;
      case Op::Set:
        // The object is looked up by tag again for each change, because a roll can take it away or
        // bring it back. A row that changes a dead object stops here instead of dereferencing
        // null.
        ASSERT_NE(Alive(tag), nullptr);
        Alive(tag)->SetValue(step.arg);
        break;
      case Op::Delete:
        ASSERT_NE(Alive(tag), nullptr);
        Alive(tag)->Destroy();
        break;
      case Op::Mark:
        marks.push_back(m_session->CreateMark());
        // 0 is what CreateMark returns when the session's rollback is off, so it can't serve as a
        // mark to roll to.
        ASSERT_NE(marks.back(), 0);
        break;
      case Op::RollTo:
        m_session->RollToMark(marks.at(step.arg));
        break;
      case Op::DeleteMark:
        m_session->DeleteMark(marks.at(step.arg));
        break;
      case Op::RecordingOff:
        m_session->GetRollbackManager()->DisableRollback();
        break;
      case Op::RecordingOn:
        m_session->GetRollbackManager()->EnableRollback();
        break;
    }
  }
  (void)object;
  TestObject* alive = Alive(tag);
  EXPECT_EQ(alive != nullptr, row.alive);
  // Both sides must agree before the value is read, so a wrong liveness fails once above and
  // doesn't lead to a null dereference.
  if (alive != nullptr && row.alive) {
    EXPECT_EQ(alive->GetValue(), row.value);
  }

  std::map<RollableEntity*, RollbackAction*> changes;
  m_session->GetChangesAfterMark(marks.at(row.changesMark), changes);
  Verdict verdict = Verdict::Absent;
  // The map covers whatever changed in the session, so entries are narrowed to the row's object by
  // type and tag. Deleted objects appear as keys too, which means the cast relies on the journal
  // still holding them in memory.
  for (const auto& [changed, action] : changes) {
    auto* test = dynamic_cast<TestObject*>(changed);
    if (test == nullptr || test->GetTag() != tag) continue;
    // Deleted is the fallback: an action type other than created or modified ends up there.
    verdict = action->GetActionType() == ActionTypeCreated    ? Verdict::Created
              : action->GetActionType() == ActionTypeModified ? Verdict::Modified
                                                              : Verdict::Deleted;
  }
  // The cast makes a mismatch print as numbers, since a scoped enum has no stream output of its
  // own.
  EXPECT_EQ(static_cast<int>(verdict), static_cast<int>(row.verdict));
  EXPECT_EQ(m_session->GetMarkCount(), row.markCount);
  // TearDown destroys the session and checks that every object and snapshot went with it.
}

using O = Op;
using V = Verdict;
// Values follow the field order of Row: name, steps, alive, value, changesMark, verdict,
// markCount. In MarkAfterUndoCutsTheRedoBranch, marks 0 to 3 exist when the roll returns to 1;
// setting 7 and marking again drops 2 and 3 and adds a new one, which leaves 3 marks. A pending
// change that is rolled back leaves no entry, hence Absent, while a change closed by a mark stays
// reported after its undo.
const Row kRows[] = {
    {"CreatedAndDeletedInOneStretch", {{O::Create, 1}, {O::Delete}}, false, 0, 0, V::Absent, 1},
    {"CreatedThenModifiedReportsCreated", {{O::Create, 1}, {O::Set, 2}}, true, 2, 0, V::Created, 1},
    {"ModifyDeleteUndoRestoresFirstState",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Delete}, {O::RollTo, 1}},
     true, 1, 1, V::Absent, 2},
    {"ModifyThenDeleteReportsDeleted",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Delete}},
     false, 0, 1, V::Deleted, 3},
    {"TwoModificationsKeepTheFirstSnapshot",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Set, 3}, {O::RollTo, 1}},
     true, 1, 1, V::Absent, 2},
    {"UndoTwoMarksThenRedo",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Set, 3}, {O::Mark}, {O::RollTo, 1},
      {O::RollTo, 3}},
     true, 3, 1, V::Modified, 4},
    {"UndoOneOfTwo",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Set, 3}, {O::Mark}, {O::RollTo, 2}},
     true, 2, 2, V::Modified, 4},  // the redo branch still counts as after the mark
    {"MarkAfterUndoCutsTheRedoBranch",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Set, 3}, {O::Mark}, {O::RollTo, 1},
      {O::Set, 7}, {O::Mark}},
     true, 7, 1, V::Modified, 3},
    {"UndoCreation", {{O::Mark}, {O::Create, 5}, {O::Mark}, {O::RollTo, 1}}, false, 0, 1,
     V::Created, 3},
    {"RedoCreation", {{O::Mark}, {O::Create, 5}, {O::Mark}, {O::RollTo, 1}, {O::RollTo, 2}}, true,
     5, 1, V::Created, 3},
    {"UndoDeletion", {{O::Create, 4}, {O::Mark}, {O::Delete}, {O::Mark}, {O::RollTo, 1}}, true, 4,
     1, V::Deleted, 3},
    {"RedoDeletion",
     {{O::Create, 4}, {O::Mark}, {O::Delete}, {O::Mark}, {O::RollTo, 1}, {O::RollTo, 2}}, false,
     0, 1, V::Deleted, 3},
    {"RollToCurrentMarkUndoesPendingOnly",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Set, 3}, {O::RollTo, 2}}, true, 2, 1,
     V::Modified, 3},
    {"DeleteCurrentMarkMergesIntoPending",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Set, 3}, {O::DeleteMark, 2}}, true, 3,
     1, V::Modified, 2},
    {"DeleteCurrentMarkThenUndoToTheOneBelow",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Set, 3}, {O::DeleteMark, 2},
      {O::RollTo, 1}},
     true, 1, 1, V::Absent, 2},
    {"DeleteCurrentMarkLosesTheRedoBranch",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Set, 3}, {O::Mark}, {O::RollTo, 2},
      {O::DeleteMark, 2}},
     true, 2, 1, V::Modified, 2},
    {"DeleteMiddleMarkMergesIntoTheNext",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Set, 3}, {O::Mark},
      {O::DeleteMark, 2}, {O::RollTo, 1}},
     true, 1, 1, V::Modified, 3},
    {"DeleteMiddleMarkThenRedo",
     {{O::Create, 1}, {O::Mark}, {O::Set, 2}, {O::Mark}, {O::Set, 3}, {O::Mark},
      {O::DeleteMark, 2}, {O::RollTo, 1}, {O::RollTo, 3}},
     true, 3, 1, V::Modified, 3},
    {"CreatedAfterMarkThenDeletedAfterTheNext",
     {{O::Mark}, {O::Create, 1}, {O::Mark}, {O::Delete}}, false, 0, 1, V::Absent, 3},
    {"CreatedAndDeletedAcrossMarksUndone",
     {{O::Mark}, {O::Create, 1}, {O::Mark}, {O::Delete}, {O::Mark}, {O::RollTo, 2}}, true, 1, 1,
     V::Absent, 4},
    {"DisabledRecordingRecordsNothing",
     {{O::Create, 1}, {O::Mark}, {O::RecordingOff}, {O::Set, 2}, {O::RecordingOn},
      {O::RollTo, 1}},
     true, 2, 1, V::Absent, 2},
};

// A roll ends with recording on, whatever it was before, also for a tag that names no mark.
TEST_F(SessionTest, RollingSwitchesRecordingOn) {
  auto* object = new TestObject(m_session, ZEM::ObjectTypeCutOptions, 1);
  const int32_t tag = object->GetTag();
  const int32_t mark = m_session->CreateMark();
  object->SetValue(2);
  RollbackManager* journal = m_session->GetRollbackManager();
  // Recording goes off only after the value became 2, so that change is already in the journal and
  // the roll can restore 1.
  journal->DisableRollback();
  m_session->RollToMark(mark);
  EXPECT_EQ(Alive(tag)->GetValue(), 1);
  EXPECT_TRUE(journal->IsRollbackEnabled());
  // If the roll had left recording off, this 3 would survive the next roll.
  Alive(tag)->SetValue(3);  // recorded again
  m_session->RollToMark(mark);
  EXPECT_EQ(Alive(tag)->GetValue(), 1);

  journal->DisableRollback();
  // The offset puts the tag beyond the one mark made here. Recording is turned off first so that
  // the switch coming back on can be seen.
  m_session->RollToMark(mark + 1000);  // no such mark: nothing changes but the switch
  EXPECT_TRUE(journal->IsRollbackEnabled());
  EXPECT_EQ(Alive(tag)->GetValue(), 1);
  Alive(tag)->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Rows, Journal, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return info.param.name; });

// A mark is made even when there is nothing to close: it gets its own tag and an empty action
// list.
TEST_F(SessionTest, TwoMarksWithoutChangeMakeAnEmptySecondState) {
  const int32_t first = m_session->CreateMark();
  const int32_t second = m_session->CreateMark();
  ASSERT_NE(first, second);
  ASSERT_NE(m_session->GetMarkByTag(second), nullptr);
  EXPECT_TRUE(m_session->GetMarkByTag(second)->GetActions().empty());
  // Tag 0 names no mark, and with two marks the positions end at 1, so both lookups give null.
  EXPECT_EQ(m_session->GetMarkByTag(0), nullptr);
  EXPECT_EQ(m_session->GetMark(2), nullptr);
  bool upToDate = false;
  EXPECT_EQ(m_session->GetCurrentMark(upToDate), second);
  EXPECT_TRUE(upToDate);
  auto* object = new TestObject(m_session);
  // A pending change doesn't move the current mark; it only clears the flag. The creation alone is
  // enough for that.
  EXPECT_EQ(m_session->GetCurrentMark(upToDate), second);
  EXPECT_FALSE(upToDate);
  object->Destroy();
}

// The object is created after the mark and left pending. It must outlive both calls with the
// unknown tag, and the final roll to the real mark must still remove it, which shows that its
// creation stayed recorded.
TEST_F(SessionTest, UnknownMarkChangesNothingAndRecordingComesBack) {
  const int32_t mark = m_session->CreateMark();
  auto* object = new TestObject(m_session, ZEM::ObjectTypeCutOptions, 1);
  const int32_t tag = object->GetTag();
  m_session->RollToMark(mark + 1000);
  m_session->DeleteMark(mark + 1000);
  ASSERT_NE(Alive(tag), nullptr);
  EXPECT_TRUE(m_session->GetRollbackManager()->IsRollbackEnabled());
  EXPECT_EQ(m_session->GetMarkCount(), 1);
  m_session->RollToMark(mark);
  EXPECT_EQ(Alive(tag), nullptr);
}

TEST_F(SessionTest, RollbackOffMakesNoMarksButTellsTheFront) {
  m_session->DisableRollback();
  EXPECT_FALSE(m_session->IsRollbackEnabled());
  // The count is taken first and compared as a difference, so marks reported earlier don't matter.
  const size_t told = ZEM::JournalReplay::GetCreatedMarks().size();
  EXPECT_EQ(m_session->CreateMark(), 0);
  ASSERT_EQ(ZEM::JournalReplay::GetCreatedMarks().size(), told + 1);
  EXPECT_EQ(ZEM::JournalReplay::GetCreatedMarks().back(), 0);
  auto* object = new TestObject(m_session);
  object->SetValue(3);
  std::map<RollableEntity*, RollbackAction*> changes;
  // Creation and change both happened with rollback off, so there is nothing to report.
  m_session->GetChangesAfterMark(0, changes);
  EXPECT_TRUE(changes.empty());
  m_session->EnableRollback();
  EXPECT_TRUE(m_session->IsRollbackEnabled());
  object->Destroy();
}

}  // namespace
}  // namespace modeltest
