/*
 * Records object changes in a pending state, which CreateMark turns into the next mark. The state
 * at index i therefore holds the changes between mark i-1 and mark i, and rolling undoes or redoes
 * whole states. Kernel partitions are registered as objects that use them are created, and each
 * roll ends by moving them to the target mark. Objects must be reported before they change,
 * because the first report takes the before snapshot.
 */
#include "model/base/RollbackManager.h"

#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/RollbackState.h"
#include "model/base/TagManager.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

const std::map<int32_t, int32_t>& EmptyPartitionMarks() {
  static const std::map<int32_t, int32_t> empty;
  return empty;
}

// Switches recording off for a roll and on again on every way out, whatever it was before: a
// roll ends with the session recording.
class RecordingOff {
 public:
  explicit RecordingOff(RollbackManager& manager) : m_manager(manager) {
    m_manager.DisableRollback();
  }
  ~RecordingOff() { m_manager.EnableRollback(); }
  RecordingOff(const RecordingOff&) = delete;
  RecordingOff& operator=(const RecordingOff&) = delete;

 private:
  RollbackManager& m_manager;
};

}  // namespace

RollbackManager::RollbackManager(int32_t sessionTag) : m_sessionTag(sessionTag) {}

RollbackManager::~RollbackManager() {
  // Recording goes off first, so nothing that deleting the states sets off can start a new pending
  // state.
  m_enabled = false;
  delete m_pending;
  m_pending = nullptr;
  for (RollbackState* mark : m_marks) delete mark;
  m_marks.clear();
  LXUtils lx;
  // Registration marks belong to the manager; the marks captured for a state are deleted by that
  // state.
  for (const auto& [partition, registration] : m_rollingPartitions)
    if (registration != 0) lx.PmarkDelete(registration);
}

RollbackState* RollbackManager::Pending() {
  if (m_pending == nullptr) m_pending = new RollbackState();
  return m_pending;
}

void RollbackManager::Record(ActionType type, RollableEntity* object) {
  if (!m_enabled || object == nullptr) return;
  Pending()->RecordAction(type, object);
}

void RollbackManager::ObjectCreated(RollableEntity* object) {
  if (!m_enabled || object == nullptr) return;
  Record(ActionTypeCreated, object);
  RegisterPartitionsOf(object);
}

void RollbackManager::RegisterPartitionsOf(RollableEntity* object) {
  auto* tagged = dynamic_cast<TaggedEntity*>(object);
  if (tagged == nullptr) return;
  // An instance can bring in several partitions through its part, a reference only the one of its
  // entity.
  if (tagged->GetObjectType() == ZEM::ObjectTypeInstance) {
    if (auto* instance = dynamic_cast<Instance*>(tagged)) {
      std::vector<int32_t> partitions;
      instance->GetZEMPart().GetPartitions(partitions);
      for (int32_t partition : partitions) AddRollingPartition(partition);
    }
  } else if (tagged->GetObjectType() == ZEM::ObjectTypeReference) {
    auto* reference = dynamic_cast<Reference*>(tagged);
    const int32_t entity = reference != nullptr ? reference->GetEntityTag() : 0;
    if (entity == 0) return;
    LXUtils lx;
    const ZEMBody body = ZEMBody::FromEntity(entity);
    // The body is asked where there is one; free geometry is asked itself.
    AddRollingPartition(lx.EntityAskPartition(body.IsValid() ? body.GetTag() : entity));
  }
}

void RollbackManager::ObjectModified(RollableEntity* object) { Record(ActionTypeModified, object); }

void RollbackManager::ObjectDeleted(RollableEntity* object) { Record(ActionTypeDeleted, object); }

void RollbackManager::AddRollingPartition(int32_t partition) {
  if (!m_enabled || partition == 0) return;
  Interaction* session = TagManager::FindInteractionFromTag(m_sessionTag);
  // The session's own partition never moves with the marks.
  if (session != nullptr && session->GetSessionPartition() == partition) return;
  if (m_rollingPartitions.count(partition) != 0) return;
  int32_t registration = 0;
  // Marks that already exist hold nothing for this partition, so a kernel mark of its present
  // state is made for them to fall back on. With no marks yet, 0 is enough, since each later
  // CreateMark captures the partition.
  if (!m_marks.empty())
    registration =
        LXUtils().PartitionMakePmark(partition, nullptr, nullptr, nullptr, false, false, false);
  m_rollingPartitions.emplace(partition, registration);
}

bool RollbackManager::IsRollingPartition(int32_t partition) const {
  return m_rollingPartitions.count(partition) != 0;
}

void RollbackManager::GetRollingPartitions(std::vector<int32_t>& partitions) const {
  for (const auto& [partition, registration] : m_rollingPartitions)
    if (partition != 0) partitions.push_back(partition);
}

int32_t RollbackManager::CreateMark() {
  RollbackState* state = Pending();
  // A new mark cuts the redo branch.
  while (static_cast<int>(m_marks.size()) > m_currentIndex + 1) {
    delete m_marks.back();
    m_marks.pop_back();
  }
  Interaction* session = TagManager::FindInteractionFromTag(m_sessionTag);
  // Without a session the mark gets tag 0, which FindMarkIndex never matches.
  state->SetMarkTag(session != nullptr ? session->DefineObjectTag(state) : 0);
  m_marks.push_back(state);
  state->CapturePartitionMarks(m_rollingPartitions);
  m_pending = nullptr;
  m_currentIndex = static_cast<int>(m_marks.size()) - 1;
  return state->GetMarkTag();
}

int RollbackManager::FindMarkIndex(int32_t markTag) const {
  if (markTag == 0) return -1;
  for (size_t i = 0; i < m_marks.size(); ++i)
    if (m_marks[i]->GetMarkTag() == markTag) return static_cast<int>(i);
  return -1;
}

void RollbackManager::RollToMark(int32_t markTag) {
  // Restores may report modifications; none is recorded.
  RecordingOff off(*this);
  const int target = FindMarkIndex(markTag);
  if (target < 0) return;
  // Changes since the current mark are undone in every roll, also when the target is the current
  // mark, and cannot be redone afterwards.
  if (m_pending != nullptr) {
    m_pending->RollbackActions();
    delete m_pending;
    m_pending = nullptr;
  }
  if (target > m_currentIndex) {
    // From index 1 to 3 the states 2 and 3 are redone, in that order; from 3 to 1 the states 3 and
    // 2 are undone. The target's own state is redone going forward and left alone going back.
    for (int i = m_currentIndex + 1; i <= target; ++i) m_marks[i]->RollforwardActions();
  } else if (target < m_currentIndex) {
    for (int i = m_currentIndex; i > target; --i) m_marks[i]->RollbackActions();
  }
  m_currentIndex = target;
  m_marks[target]->GotoPartitionMarks(m_rollingPartitions);
}

void RollbackManager::DeleteMark(int32_t markTag) {
  const int i = FindMarkIndex(markTag);
  if (i < 0) return;
  // The next state takes over the actions, so a roll across the gap still restores everything.
  // Both states lie on the same side of the current mark, hence are both applied or both undone.
  // With marks 0 to 3, current 3, deleting 1 merges it into 2 and the current index becomes 2.
  if (i != m_currentIndex) {
    if (i + 1 < static_cast<int>(m_marks.size())) m_marks[i + 1]->MergeFrom(m_marks[i]);
    delete m_marks[i];
    m_marks.erase(m_marks.begin() + i);
    if (i < m_currentIndex) --m_currentIndex;
    return;
  }
  // Deleting the current mark turns its changes back into pending ones and drops the redo branch
  // as well. With marks 0 to 4, current 2, the states 4, 3 and 2 go and the current index becomes
  // 1, or -1 if mark 0 was deleted.
  Pending()->MergeFrom(m_marks[i]);
  while (static_cast<int>(m_marks.size()) > i) {
    delete m_marks.back();
    m_marks.pop_back();
  }
  m_currentIndex = i - 1;
}

RollbackState* RollbackManager::GetMark(int index) const {
  if (index < 0 || index >= static_cast<int>(m_marks.size())) return nullptr;
  return m_marks[index];
}

RollbackState* RollbackManager::GetMarkByTag(int32_t markTag) const {
  const int index = FindMarkIndex(markTag);
  return index >= 0 ? m_marks[index] : nullptr;
}

const std::map<int32_t, int32_t>& RollbackManager::GetMarkPartitionMarks(int32_t markTag) const {
  RollbackState* mark = GetMarkByTag(markTag);
  return mark != nullptr ? mark->GetPartitionMarks() : EmptyPartitionMarks();
}

int32_t RollbackManager::GetCurrentMark(bool& upToDate) {
  if (m_currentIndex < 0) {
    upToDate = false;
    return 0;
  }
  upToDate = IsCurrentMarkUpToDate();
  return m_marks[m_currentIndex]->GetMarkTag();
}

bool RollbackManager::IsCurrentMarkUpToDate() {
  // Pending object changes settle it without asking the kernel.
  if (!Pending()->GetActions().empty()) return false;
  if (m_currentIndex < 0) return false;
  const auto& recorded = m_marks[m_currentIndex]->GetPartitionMarks();
  LXUtils lx;
  for (const auto& [partition, registration] : m_rollingPartitions) {
    bool unchanged = false;
    const int32_t pmark = lx.PartitionAskPmark(partition, &unchanged);
    if (pmark == 0) return false;
    auto own = recorded.find(partition);
    // The same choice as in GotoPartitionMarks: the mark's own entry, else the registration mark.
    // A partition now at a different kernel mark has moved on.
    const int32_t expected = own != recorded.end() ? own->second : registration;
    if (pmark != expected) return false;
  }
  return true;
}

// Folds the states after the mark, then the pending one, into one action per object. A tag that
// names no mark leaves only the pending state. Entries already in the map take part in the
// folding, so callers normally pass it empty.
void RollbackManager::GetChangesAfterMark(int32_t markTag,
                                          std::map<RollableEntity*, RollbackAction*>& changes) {
  std::vector<RollbackState*> states;
  const int index = FindMarkIndex(markTag);
  if (index >= 0)
    for (size_t i = index + 1; i < m_marks.size(); ++i) states.push_back(m_marks[i]);
  states.push_back(Pending());
  for (RollbackState* state : states) {
    for (const auto& [object, action] : state->GetActions()) {
      auto entry = changes.find(object);
      if (entry == changes.end()) {
        changes.emplace(object, action);
        continue;
      }
      const ActionType e = entry->second->GetActionType();
      const ActionType a = action->GetActionType();
      // A later modification adds nothing to a creation or an earlier modification, so the first
      // action stays.
      if ((e == ActionTypeCreated || e == ActionTypeModified) && a == ActionTypeModified) continue;
      if (e == ActionTypeModified && a == ActionTypeDeleted) {
        entry->second = action;
        continue;
      }
      // Among the pairs that reach this is created then deleted: the object did not exist at the
      // mark and does not now, so it is no change.
      changes.erase(entry);
    }
  }
}

bool RollbackManager::ContainsMark(const void* state) const {
  for (RollbackState* mark : m_marks)
    if (static_cast<const void*>(mark) == state) return true;
  return false;
}

}  // namespace ZEMUNIT015
