// A session's birth and end on the real kernel: what a new session holds, finding sessions by
// tag, and that a destroyed session leaves no partition, application item or kernel memory.
#include <zem/JournalReplay.h>

#include "../model/base/ModelTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/RollbackManager.h"
#include "session/FilterCornerCPFs.h"
#include "solver/apply/SolutionChangeDataRollable.h"
#include "update/UpdateManager.h"
#include <zem/StaticData.h>

namespace modeltest {
namespace {

// The kernel's return code is the answer: the question about the mark succeeds only for a
// partition that exists, and the two values it fills in are not used.
bool PartitionExists(int32_t partition) {
  LX_TAG_t pmark = 0;
  LX_LOGICAL_t unchanged = 0;
  return LX_PARTITION_ask_pmark(partition, &pmark, &unchanged) == 0;
}

// The kernel's own answer: the engine's item test answers true for a tag the kernel refuses.
bool ItemExists(int32_t tag) {
  // Both parts are needed: the call can fail outright for a dead tag, or succeed and say that the
  // entity is not an application item.
  LX_LOGICAL_t isItem = 0;
  return LX_APPITEM_is(tag, &isItem) == 0 && isItem != 0;
}

TEST_F(SessionTest, NewSessionDefaultsAndItsFiveCreations) {
  EXPECT_EQ(m_session->GetEntityIdCounter(), 0);
  EXPECT_EQ(m_session->GetModellingTolerance(), 1e-6);
  EXPECT_EQ(m_session->GetBlendRadiusChangeAutomaticRadiusRatio(), 8.0);
  EXPECT_EQ(m_session->GetProfileSolverType(), 1);
  EXPECT_TRUE(m_session->IsRollbackEnabled());
  EXPECT_EQ(m_session->GetMarkCount(), 0);
  EXPECT_EQ(m_session->GetEntityId(), 0);
  EXPECT_EQ(m_session->GetObjectType(), static_cast<uint32_t>(ZEM::ObjectTypeInteraction));
  EXPECT_EQ(m_session->GetInteraction(), m_session);
  EXPECT_NE(m_session->GetTag(), 0);
  EXPECT_NE(m_session->GetSessionPartition(), 0);

  std::map<RollableEntity*, RollbackAction*> changes;
  // No mark has been made, so asking from mark 0 gives everything since the session began. A new
  // session records five creations: itself, its tag manager, the solution change data and the two
  // option objects.
  m_session->GetChangesAfterMark(0, changes);
  std::vector<RollableEntity*> expected{m_session, m_session->GetTagManager(),
                                        m_session->GetSolutionChangeData(),
                                        m_session->GetGeometricFindOptions(),
                                        m_session->GetConfigureOptions()};
  ASSERT_EQ(changes.size(), expected.size());
  for (RollableEntity* object : expected) {
    // Checked before the lookup below, because the map's index operator would insert a null action
    // for a missing object and the next line would dereference it.
    ASSERT_EQ(changes.count(object), 1u);
    EXPECT_EQ(changes[object]->GetActionType(), ActionTypeCreated);
  }
}

TEST_F(KernelTest, MakingASessionAndTagsKeepsTheCurrentPartition) {
  LXUtils lx;
  const int32_t other = lx.PartitionCreateEmpty();
  // A partition other than the default is made current, so a constructor that switched partitions
  // without switching back would be noticed.
  lx.PartitionSetCurrent(other);
  auto* session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  EXPECT_EQ(lx.GetCurrentPartition(), other);
  auto* object = new TestObject(session);
  EXPECT_EQ(lx.GetCurrentPartition(), other);
  // The object's tag lies in the session's partition although another one was current when it was
  // made. The two checks together show that the current partition is put back afterwards.
  EXPECT_EQ(lx.EntityAskPartition(object->GetTag()), session->GetSessionPartition());
  EXPECT_NE(session->GetSessionPartition(), other);
  // The session's own partition never rolls with the marks.
  session->RegisterRollingPartition(session->GetSessionPartition());
  EXPECT_FALSE(session->IsRollingPartition(session->GetSessionPartition()));
  session->Destroy();
}

TEST_F(KernelTest, DestroyedSessionLeavesNothingBehind) {
  LXUtils lx;
  const int32_t current = lx.GetCurrentPartition();
  // The baseline is read before the session is made, so everything the session allocates, its
  // journal included, has to be returned for the two numbers to match at the end.
  const long memory = LXT_memory_outstanding();
  auto* session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  const int32_t sessionTag = session->GetTag();
  const int32_t partition = session->GetSessionPartition();
  auto* kept = new TestObject(session, ZEM::ObjectTypeCutOptions, 1);
  const int32_t keptTag = kept->GetTag();
  const int32_t mark = session->CreateMark();
  // Changing the value after the mark leaves an older state of the object in the journal, next to
  // the live one. Destroying the session has to release both.
  kept->SetValue(2);
  auto* gone = new TestObject(session);
  const int32_t goneTag = gone->GetTag();
  gone->Destroy();  // alive only in the journal now
  const int count = TagManager::GetThisUnitInteractionCount();

  session->Destroy();

  EXPECT_EQ(TestObject::s_live, 0);
  EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), count - 1);
  EXPECT_EQ(TagManager::FindInteractionFromTag(sessionTag), nullptr);
  // Only the saved numbers can be used here, as the objects behind them have been deleted. The
  // mark's tag is in the list because a mark is an application item as well.
  for (int32_t item : {sessionTag, keptTag, goneTag, mark}) EXPECT_FALSE(ItemExists(item));
  EXPECT_FALSE(PartitionExists(partition));
  EXPECT_EQ(lx.GetCurrentPartition(), current);
  EXPECT_EQ(LXT_memory_outstanding(), memory);
}

TEST_F(KernelTest, SessionLookupAnswersOnlyLiveSessions) {
  auto* session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  auto* detached = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  auto* destroyed = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  auto* object = new TestObject(session);
  const LX_TAG_t block = zem::fixtures::Block();
  const LX_TAG_t face = zem::fixtures::Faces(block).front();
  const int32_t destroyedTag = destroyed->GetTag();
  destroyed->Destroy();
  // Takes the session out of the manager's list without destroying it. The second call answers
  // false because the session is no longer listed.
  EXPECT_TRUE(TagManager::RemoveInteraction(detached));
  EXPECT_FALSE(TagManager::RemoveInteraction(detached));
  // An item holding an address no session has: never dereferenced.
  LX_TAG_t forged = 0;
  // The kernel stores whatever address it is given, so an item alone does not prove that a session
  // stands behind it. The lookup has to compare the address with the sessions it knows before
  // using it.
  ASSERT_EQ(LX_APPITEM_create(reinterpret_cast<void*>(uintptr_t{0x10}), &forged), 0);

  struct Case {
    const char* what;
    int32_t tag;
    Interaction* expected;
  };
  // Two different reasons lead to null here: tags that are not a session's at all, such as a face,
  // an object or a mark, and tags of sessions that are no longer listed.
  const Case cases[] = {
      {"live session", session->GetTag(), session},
      {"no tag", 0, nullptr},
      {"a face", face, nullptr},
      {"an object's tag", object->GetTag(), nullptr},
      {"a detached session", detached->GetTag(), nullptr},
      {"a destroyed session", destroyedTag, nullptr},
      {"a forged item", forged, nullptr},
      {"a mark", session->CreateMark(), nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TagManager::FindInteractionFromTag(c.tag), c.expected) << c.what;
  EXPECT_TRUE(ItemExists(detached->GetTag()));  // detached, yet still alive

  std::vector<Interaction*> sessions;
  TagManager::GetThisUnitInteractions(sessions);
  // Neither the detached nor the destroyed session is listed, which leaves one of the three made
  // above.
  EXPECT_EQ(sessions, std::vector<Interaction*>{session});
  LXUtils().AppitemDelete(forged);
  LXUtils().EntityDelete(block);
  // The object goes before the session it belongs to. The detached session has to be destroyed by
  // hand, since the manager no longer knows it.
  object->Destroy();
  session->Destroy();
  detached->Destroy();
  EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), 0);
}

TEST_F(KernelTest, DeleteThisUnitInteractionsDestroysEverySessionInTagOrder) {
  new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  auto* second = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  // The test keeps no pointer to this object; it has to go together with its session.
  new TestObject(second);
  EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), 2);
  TagManager::DeleteThisUnitInteractions();
  EXPECT_EQ(TagManager::GetThisUnitInteractionCount(), 0);
}

TEST_F(SessionTest, MarksAreToldToTheFront) {
  // The replay's lists are shared by the whole process and may already hold marks from earlier
  // tests, so growth is measured against these sizes.
  const size_t created = ZEM::JournalReplay::GetCreatedMarks().size();
  const size_t rolled = ZEM::JournalReplay::GetRolledToMarks().size();
  const int32_t mark = m_session->CreateMark();
  m_session->RollToMark(mark);
  ASSERT_EQ(ZEM::JournalReplay::GetCreatedMarks().size(), created + 1);
  EXPECT_EQ(ZEM::JournalReplay::GetCreatedMarks().back(), mark);
  ASSERT_EQ(ZEM::JournalReplay::GetRolledToMarks().size(), rolled + 1);
  EXPECT_EQ(ZEM::JournalReplay::GetRolledToMarks().back(), mark);
  m_session->DeleteMark(mark);  // the front is not told
  EXPECT_EQ(ZEM::JournalReplay::GetRolledToMarks().size(), rolled + 1);
  EXPECT_EQ(m_session->GetMarkCount(), 0);
}

TEST_F(SessionTest, UndoKeepsTheEntityIdCounterCounting) {
  const int32_t mark = m_session->CreateMark();
  auto* first = new TestObject(m_session);
  EXPECT_EQ(first->GetEntityId(), 1);
  // The roll removes the first object, but the counter is not set back: the next object gets 2,
  // not 1 again. An entity id is thus not given out twice, even after an undo.
  m_session->RollToMark(mark);
  auto* second = new TestObject(m_session);
  EXPECT_EQ(second->GetEntityId(), 2);
  EXPECT_EQ(m_session->GetEntityIdCounter(), 2);
  second->Destroy();
}

TEST_F(SessionTest, CornerFilterGuardWithoutCornersLeavesTheFrontsFilter) {
  // The filter value is global and outlives the test, so it is kept here and put back at the end.
  const int saved = ZEM::StaticData::GetCornerCPFAttDefForFiltering();
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(77);
  {
    FilterCornerCPFs guard(m_session, true);
    EXPECT_EQ(ZEM::StaticData::GetCornerCPFAttDefForFiltering(), 77);
    // Changed while the guard is alive. When the guard's scope ends the value is 77 again, so the
    // guard puts back what it found even though it had set nothing itself.
    ZEM::StaticData::SetCornerCPFAttDefForFiltering(5);
  }
  EXPECT_EQ(ZEM::StaticData::GetCornerCPFAttDefForFiltering(), 77);
  ZEM::StaticData::SetCornerCPFAttDefForFiltering(saved);
}

TEST_F(SessionTest, UndoWithoutAnEditDropsTheUpdateManager) {
  const int32_t mark = m_session->CreateMark();
  // The manager is made after the mark and is never started, so it holds no start mark when the
  // roll comes.
  ASSERT_TRUE(m_session->CreateUpdateManager());
  // Counting its id reports the session modified.
  const int32_t tag = (new TestObject(m_session))->GetTag();
  m_session->RollToMark(mark);
  EXPECT_EQ(m_session->GetUpdateManager(), nullptr);
  // Undone pending changes have no redo: the object is gone for good.
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), nullptr);
  EXPECT_EQ(TestObject::s_live, 0);
  // Dropping the manager must leave the session able to make a new one.
  EXPECT_TRUE(m_session->CreateUpdateManager());
  EXPECT_NE(m_session->GetUpdateManager(), nullptr);
}

// The manager's clean-up deletes its start mark, whose journal states the roll is still reading:
// the manager must outlive the roll (a use after free under the sanitizers otherwise).
TEST_F(SessionTest, UndoWithoutAnEditDropsAManagerHoldingItsStartMarkAfterTheRoll) {
  const int32_t mark = m_session->CreateMark();
  // Made before the start mark, so the session's own change is in the start mark's state.
  const int32_t tag = (new TestObject(m_session))->GetTag();
  ASSERT_TRUE(m_session->CreateUpdateManager());
  UpdateManager* manager = m_session->GetUpdateManager();
  // Start sets a mark of the manager's own, later than the one the test rolls to. Dropping the
  // manager deletes it, which is why the number of marks falls below the count taken next.
  ASSERT_EQ(manager->Start(), ZEM::ResultTypeSuccess);
  ASSERT_NE(manager->GetStartMark(), 0);
  const int marks = m_session->GetMarkCount();
  m_session->RollToMark(mark);
  EXPECT_EQ(m_session->GetUpdateManager(), nullptr);
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), nullptr);
  EXPECT_LT(m_session->GetMarkCount(), marks);
  // The mark rolled to has to survive the manager's clean-up, which may delete only its own.
  EXPECT_NE(m_session->GetMarkByTag(mark), nullptr);
  // The session rolls and marks as before.
  const int32_t next = m_session->CreateMark();
  new TestObject(m_session);
  m_session->RollToMark(next);
  EXPECT_EQ(TestObject::s_live, 0);
}

TEST_F(SessionTest, RollWithoutRollbackStillTellsTheFront) {
  m_session->DisableRollback();
  // No mark has this tag. With rollback off the number is not looked up but passed on to the front
  // as it is.
  m_session->RollToMark(12345);
  ASSERT_FALSE(ZEM::JournalReplay::GetRolledToMarks().empty());
  EXPECT_EQ(ZEM::JournalReplay::GetRolledToMarks().back(), 12345);
  // Set to true beforehand: GetCurrentMark returns 0 without a mark and does not write to its
  // output, so the caller's value has to come back unchanged.
  bool upToDate = true;
  EXPECT_EQ(m_session->GetCurrentMark(upToDate), 0);
  EXPECT_TRUE(upToDate);  // left as the caller set it
  EXPECT_EQ(m_session->GetMarkCount(), 0);
}

}  // namespace
}  // namespace modeltest
