// Per-call tracking on the real journal: which changes of a bracketed call become records, in
// which order, and when the bracket clears, tracks or does nothing.
#include <algorithm>

#include "../model/base/ModelTestSupport.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/RollbackManager.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"

namespace modeltest {
namespace {

// Each test brackets edits of TestObjects between StartCall and StopCall on the session's tracking
// manager, then compares the records left in GetZEMData. StartCall sets the mark that the changes
// are measured from, and the outermost StopCall turns them into records and drops the mark again.
// Records outlive StopCall and stay until an outermost StartCall whose first argument is true, so
// a test with several calls must count what the earlier ones left. EngineRecords flattens the list
// to plain pairs, so that type, tag and order are compared in one step.
class TrackingTest : public SessionTest {
 protected:
  TrackingManager& Tracking() { return *m_session->GetTrackingManager(); }
  // (type, tag) of each engine record, in list order.
  std::vector<std::pair<int, int32_t>> EngineRecords() {
    std::vector<std::pair<int, int32_t>> out;
    for (TrackingData* record : Tracking().GetZEMData()) {
      // A deleted object is named by the record's old tags, a created or modified one by its new
      // tags.
      const auto& tags =
          record->GetType() == ZEM::TrackingDataTypeDeleted ? record->GetOldTags() : record->GetNewTags();
      // A record with no tag or with several gives -1, so it fails the comparison with a real tag
      // and front() is never read from an empty list.
      out.emplace_back(record->GetType(), tags.size() == 1 ? tags.front() : -1);
    }
    return out;
  }
};

TEST_F(TrackingTest, OutermostTrackedCallReportsCreatedModifiedAndDeletedInTagOrder) {
  // Both objects must exist before StartCall; made inside the bracket they would count as
  // creations.
  auto* modified = new TestObject(m_session, ZEM::ObjectTypePlateOptions, 1);
  auto* deleted = new TestObject(m_session, ZEM::ObjectTypePlateOptions, 1);
  // The tag is read while the object still lives, because the expected list needs it after
  // Destroy().
  const int32_t deletedTag = deleted->GetTag();
  const int marks = m_session->GetMarkCount();

  Tracking().StartCall(true, true);
  EXPECT_NE(Tracking().GetMarkTag(), 0);
  EXPECT_EQ(m_session->GetMarkCount(), marks + 1);
  // A creation followed by a change in the same call gives one Created record and no Modified one.
  auto* createdThenModified = new TestObject(m_session, ZEM::ObjectTypePlateOptions);
  createdThenModified->SetValue(7);
  // An object made and destroyed inside one call leaves no record, so the expected list has no
  // entry for it.
  auto* createdThenDeleted = new TestObject(m_session, ZEM::ObjectTypePlateOptions);
  createdThenDeleted->Destroy();
  modified->SetValue(2);
  deleted->Destroy();
  auto* skipped = new TestObject(m_session, ZEM::ObjectTypeCutOptions);
  Tracking().StopCall();

  // Ascending tags, whatever the addresses; the session itself (type 1) and the cut options
  // (type 8) are skipped.
  const std::vector<std::pair<int, int32_t>> expected{
      {ZEM::TrackingDataTypeModified, modified->GetTag()},
      {ZEM::TrackingDataTypeDeleted, deletedTag},
      {ZEM::TrackingDataTypeCreated, createdThenModified->GetTag()}};
  // The list follows the tags and not the order of the edits: the creation came first in the call
  // but is reported last, because the two older objects have lower tags.
  EXPECT_EQ(EngineRecords(), expected);
  TrackingData* modifiedRecord = Tracking().GetZEMData().front();
  // A modified record carries the object's tag on both sides; EngineRecords has read the new one,
  // this line reads the old one.
  EXPECT_EQ(modifiedRecord->GetOldTags(), std::vector<int32_t>{modified->GetTag()});
  EXPECT_EQ(Tracking().GetMarkTag(), 0);
  EXPECT_EQ(m_session->GetMarkCount(), marks);
  EXPECT_EQ(Tracking().GetCallDepth(), 0);
  skipped->Destroy();
  createdThenModified->Destroy();
  modified->Destroy();
}

TEST_F(TrackingTest, ACallThatMakesAReferenceReportsOneCreationReadByReferenceToo) {
  const int32_t body = zem::fixtures::Block();
  Tracking().StartCall(true, true);
  // The creation and the SetBehaviour that follows both fall inside the bracket, yet only the
  // Created record is expected.
  Reference* reference = Reference::TestCreate(m_session, zem::fixtures::Faces(body)[0], nullptr);
  reference->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  Tracking().StopCall();
  const std::vector<std::pair<int, int32_t>> expected{
      {ZEM::TrackingDataTypeCreated, reference->GetTag()}};
  EXPECT_EQ(EngineRecords(), expected);
  // Comparing addresses shows that the session hands out the manager's own list and not a copy;
  // the label and map lists are checked the same way below.
  EXPECT_EQ(&m_session->TrackingGetZEMData(), &Tracking().GetZEMData());
  std::vector<int32_t> tags;
  // This overload fills in the tags of the records themselves, not of the objects they report, and
  // returns 1 for the one record.
  EXPECT_EQ(m_session->TrackingGetZEMData(tags), 1);
  EXPECT_EQ(tags.front(), m_session->TrackingGetZEMData().front()->GetTag());
  EXPECT_TRUE(m_session->TrackingGetZEMUpdateData().empty());
  EXPECT_EQ(&m_session->TrackingGetLithocoreLabelData(), &Tracking().GetLithocoreLabelData());
  EXPECT_EQ(&m_session->TrackingGetLithocoreMapData(), &Tracking().GetLithocoreMapData());
  LXUtils lx;
  lx.EntityDelete(body);
}

TEST_F(TrackingTest, TypeCodesBelowThirtyFollowTheMask) {
  // Codes in this set give no record, the others up to 32 give exactly one: 5 is recorded, 6 is
  // not, and 30 to 32 are all recorded.
  const std::set<uint32_t> skippedCodes{0, 1, 6, 7, 8, 9, 10, 11, 12, 13, 18, 25, 26, 27, 28, 29};
  for (uint32_t type = 0; type <= 32; ++type) {
    // Clearing at each start keeps the count to the current type, although the objects of earlier
    // rounds stay alive.
    Tracking().StartCall(true, true);
    // Left to the session's end: the removal of some kinds comes with their classes.
    new TestObject(m_session, type);
    Tracking().StopCall();
    EXPECT_EQ(Tracking().GetZEMData().size(), skippedCodes.count(type) ? 0u : 1u) << "type " << type;
  }
}

TEST_F(TrackingTest, NestedCallsNeitherClearNorMarkNorConvert) {
  Tracking().StartCall(true, true);
  auto* first = new TestObject(m_session, ZEM::ObjectTypePlateOptions);
  Tracking().StopCall();
  ASSERT_EQ(Tracking().GetZEMData().size(), 1u);

  const int marks = m_session->GetMarkCount();
  // With the first argument false the record of the first object survives, so the final count is 1
  // + 1 = 2.
  Tracking().StartCall(false, true);  // outer, keeping the earlier records
  const int32_t outerMark = Tracking().GetMarkTag();
  Tracking().StartCall(true, true);   // nested: clear and track are ignored
  EXPECT_EQ(Tracking().GetZEMData().size(), 1u);
  EXPECT_EQ(Tracking().GetMarkTag(), outerMark);
  // One mark more than before both starts: the outer call made it and the nested one added none.
  EXPECT_EQ(m_session->GetMarkCount(), marks + 1);
  // The object is made at the inner level, but the outer StopCall is the one that reports it.
  auto* second = new TestObject(m_session, ZEM::ObjectTypePlateOptions);
  Tracking().StopCall();
  EXPECT_EQ(Tracking().GetZEMData().size(), 1u) << "the nested end converts nothing";
  Tracking().StopCall();
  EXPECT_EQ(Tracking().GetZEMData().size(), 2u);
  EXPECT_EQ(m_session->GetMarkCount(), marks);
  first->Destroy();
  second->Destroy();
}

TEST_F(TrackingTest, UntrackedCallsMakeNoMarkButStillClear) {
  Tracking().StartCall(true, true);
  auto* object = new TestObject(m_session, ZEM::ObjectTypePlateOptions);
  Tracking().StopCall();
  // The tag is kept as a number because the record itself is gone after the next clearing call.
  const int32_t recordTag = Tracking().GetZEMData().front()->GetTag();

  // In no case does the untracked call add a record, so recordsAfter is 1 where the baseline
  // record is kept and 0 where it is cleared.
  struct Case {
    const char* what;
    bool trackChanges, rollbackOn, clear, track;
    size_t recordsAfter;
  };
  const Case cases[] = {
      {"keep, track byte off", true, true, false, false, 1},
      {"clear, track byte off", true, true, true, false, 0},
      {"clear, tracking setting off", false, true, true, true, 0},
      {"keep, rollback off", true, false, false, true, 1},
  };
  for (const Case& c : cases) {
    // Each case starts from a cleared, tracked call that leaves exactly one record, whatever the
    // case before it left behind.
    Tracking().StartCall(true, true);
    // Adding one to the current value makes every SetValue a real change, in each round and in
    // both calls.
    object->SetValue(object->GetValue() + 1);
    Tracking().StopCall();
    ASSERT_EQ(Tracking().GetZEMData().size(), 1u);
    Tracking().SetTrackChanges(c.trackChanges);
    // Tracking and rollback are switched off only after the baseline call, which needs both to
    // produce its record.
    if (!c.rollbackOn) m_session->DisableRollback();
    Tracking().StartCall(c.clear, c.track);
    EXPECT_EQ(Tracking().GetMarkTag(), 0) << c.what;
    object->SetValue(object->GetValue() + 1);
    Tracking().StopCall();
    EXPECT_EQ(Tracking().GetZEMData().size(), c.recordsAfter) << c.what;
    // Both settings are restored before the next round, whose baseline call would otherwise record
    // nothing.
    Tracking().SetTrackChanges(true);
    if (!c.rollbackOn) m_session->EnableRollback();
  }
  // Cleared records take their application items with them.
  LX_LOGICAL_t isItem = 1;
  // Either the kernel refuses the dead tag or it answers that the tag is no application item.
  // isItem starts at 1 so that an output left untouched cannot pass as a "no".
  EXPECT_TRUE(LX_APPITEM_is(recordTag, &isItem) != 0 || isItem == 0);
  object->Destroy();
}

TEST_F(TrackingTest, RecordsAreFoundByTheirTagOnly) {
  Tracking().StartCall(true, true);
  auto* object = new TestObject(m_session, ZEM::ObjectTypePlateOptions);
  Tracking().StopCall();
  TrackingData* record = Tracking().GetZEMData().front();
  auto* other = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  // This is a real record, but it belongs to the tracking manager of a second session.
  TrackingData* foreign = TrackingData::CreateZEMData(other->GetTrackingManager(),
                                                      ZEM::TrackingDataTypeCreated);
  const int32_t block = zem::fixtures::Block();

  EXPECT_EQ(Tracking().FindTrackingDataFromTag(record->GetTag()), record);
  EXPECT_EQ(Tracking().GetTrackingDataFromTag(record->GetTag()), record);
  // The refused tags are zero, a tracked object, the session, another session's record and a
  // kernel body; both lookups must answer null for each of them.
  for (int32_t tag : {0, object->GetTag(), m_session->GetTag(), foreign->GetTag(), block}) {
    EXPECT_EQ(Tracking().FindTrackingDataFromTag(tag), nullptr) << tag;
    EXPECT_EQ(Tracking().GetTrackingDataFromTag(tag), nullptr) << tag;
  }
  EXPECT_TRUE(m_session->CheckIsKnownObject(record));
  EXPECT_FALSE(m_session->CheckIsKnownObject(foreign));
  LXUtils().EntityDelete(block);
  other->Destroy();
  object->Destroy();
}

TEST_F(TrackingTest, KernelTrackTypesBecomeRecordTypes) {
  // Neither the kernel (whose face-removing edge deletion needs two faces on one surface) nor
  // the toolkit (whose face deletion is pending) can delete a fixture's face with tracking yet,
  // so the records are the ones they would hand over, on the faces of a real block.
  const LX_TAG_t block = zem::fixtures::Block();
  std::vector<LX_TAG_t> faces = zem::fixtures::Faces(block);
  ASSERT_GE(faces.size(), 3u);
  int originals[2] = {faces[0], faces[1]};
  int classes[2] = {LX_CLASS_face, LX_CLASS_face};
  int products[1] = {faces[2]};
  // The first five codes map in sequence, 21501 to 21500 + 2 for instance giving type 2, while
  // 24230 ends as Reserved. The record starts as Reserved too, so the other five show that adding
  // the kernel record sets the type.
  for (int track : {21500, 21501, 21502, 21503, 21504, 24230}) {
    LX_TOPOL_track_record_r_s kernel{track, 2, originals, classes, 1, products};
    TrackingData* record = TrackingData::CreateLithocoreMapData(&Tracking(),
                                                                ZEM::TrackingDataTypeReserved);
    record->AddLXTrackRecord(kernel);
    const int expected = track == 24230 ? ZEM::TrackingDataTypeReserved : track - 21500 + 1;
    EXPECT_EQ(record->GetType(), expected) << track;
    EXPECT_EQ(record->GetOldTags(), (std::vector<int32_t>{faces[0], faces[1]}));
    EXPECT_EQ(record->GetNewTags(), std::vector<int32_t>{faces[2]});
  }
  // The toolkit codes count from 50000 in the same way, so 50006 gives type 7, and 50020 gives 0.
  // The classes pointer is null here, and the old and new tags are still taken over.
  for (int track : {50000, 50001, 50002, 50003, 50004, 50005, 50006, 50020}) {
    KWM_ENTITY_track_record_r_s toolkit{track, 50021, 2, originals, nullptr, 1, products};
    TrackingData* record = TrackingData::CreateLithocoreLabelData(&Tracking(),
                                                                  ZEM::TrackingDataTypeNone);
    record->AddKWMTrackRecord(toolkit);
    EXPECT_EQ(record->GetType(), track == 50020 ? 0 : track - 50000 + 1) << track;
    EXPECT_EQ(record->GetOldTags(), (std::vector<int32_t>{faces[0], faces[1]}));
    EXPECT_EQ(record->GetNewTags(), std::vector<int32_t>{faces[2]});
  }
  std::set<int32_t> deleted;
  // Only the record of code 21500 has type 1 in the map list; its two old tags, faces[0] and
  // faces[1], make the 2.
  EXPECT_EQ(Tracking().GetMapRecordOldTagsOfType1(deleted), 2);
  std::vector<std::pair<std::set<int32_t>, std::set<int32_t>>> mapped;
  // One map record, that of code 21501, has type 2, so there is one pair of old and new tag sets.
  EXPECT_EQ(Tracking().GetMapRecordTagPairsOfType2(mapped), 1);
  EXPECT_EQ(mapped.front().second, std::set<int32_t>{faces[2]});

  // Matching compares sorted lists and finds records through their old tags.
  EngineTrackRecord same{ZEM::TrackingDataTypeMerged, {faces[1], faces[0]}, {faces[2]}};
  // The old tags are given in reverse order and still match. With faces[3] as the new tag the same
  // old tags no longer do, so both sides count.
  EXPECT_TRUE(Tracking().HasMatchingRecord(same));
  same.newTags = {faces[3]};
  EXPECT_FALSE(Tracking().HasMatchingRecord(same));
  std::vector<int32_t> all;
  Tracking().GetLithocoreMapData().front()->GetAllTags(all);
  std::vector<int32_t> expectedAll{faces[0], faces[1], faces[2]};
  // GetAllTags returns old and new tags together in ascending order, and the faces of a block need
  // not come in tag order.
  std::sort(expectedAll.begin(), expectedAll.end());
  EXPECT_EQ(all, expectedAll);
  LXUtils().EntityDelete(block);
}

}  // namespace
}  // namespace modeltest
