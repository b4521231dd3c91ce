/*
 * Collects the changes of one stretch and owns both the actions and the kernel marks captured for
 * it. A first report makes the action with its snapshot, and later reports can only change its
 * type or cancel it. Merging folds an older stretch into this one, keeping the older before
 * snapshots.
 */
#include "model/base/RollbackState.h"

#include <vector>

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

RollbackState::~RollbackState() {
  for (auto& [object, action] : m_actions) RollbackAction::Destroy(action);
  m_actions.clear();
  LXUtils lx;
  for (const auto& [partition, pmark] : m_partitionMarks)
    if (pmark != 0) lx.PmarkDelete(pmark);
  if (m_markTag != 0) lx.AppitemDelete(m_markTag);
}

void RollbackState::RecordAction(ActionType type, RollableEntity* object) {
  if (object == nullptr) return;
  auto found = m_actions.find(object);
  if (type == ActionTypeCreated || found == m_actions.end()) {
    if (found == m_actions.end()) m_actions.emplace(object, new RollbackAction(type, object));
    return;
  }
  RollbackAction* action = found->second;
  if (action->GetActionType() == ActionTypeCreated && type == ActionTypeDeleted) {
    // Created and deleted in one stretch: no trace.
    m_actions.erase(found);
    // Taken out of the map first, because destroying the action releases the object and may delete
    // it.
    RollbackAction::Destroy(action);
    return;
  }
  action->AddActionType(type);
}

void RollbackState::RollbackActions() {
  // The map is ordered by object address, not by time, so no action may rely on another having run
  // before it.
  for (auto& [object, action] : m_actions) action->Rollback();
}

void RollbackState::RollforwardActions() {
  for (auto& [object, action] : m_actions) action->Rollforward();
}

void RollbackState::MergeFrom(RollbackState* earlier) {
  if (earlier == nullptr) return;
  for (auto it = earlier->m_actions.begin(); it != earlier->m_actions.end();) {
    RollbackAction* early = it->second;
    auto later = m_actions.find(it->first);
    // An object unknown to this state hands its action over whole. Erasing it from the earlier
    // state passes on the ownership, so it is not destroyed twice.
    if (later == m_actions.end()) {
      m_actions.emplace(it->first, early);
      it = earlier->m_actions.erase(it);
      continue;
    }
    // Created earlier and deleted here cancels out. The early action stays with the earlier state
    // and is destroyed with it.
    if (later->second->GetActionType() == ActionTypeDeleted &&
        early->GetActionType() == ActionTypeCreated) {
      RollbackAction::Destroy(later->second);
      m_actions.erase(later);
    } else {
      later->second->MergePreviousAction(early);
    }
    ++it;
  }
}

void RollbackState::CapturePartitionMarks(const std::map<int32_t, int32_t>& rollingPartitions) {
  LXUtils lx;
  for (const auto& [partition, registration] : rollingPartitions) {
    (void)registration;
    const int32_t pmark = lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, false,
                                                false, false);
    auto held = m_partitionMarks.find(partition);
    // Capturing again replaces the held kernel mark, which would otherwise stay in the kernel with
    // nobody to delete it.
    if (held != m_partitionMarks.end() && held->second != 0) lx.PmarkDelete(held->second);
    m_partitionMarks[partition] = pmark;
  }
}

void RollbackState::GotoPartitionMarks(const std::map<int32_t, int32_t>& rollingPartitions) {
  LXUtils lx;
  for (const auto& [partition, registration] : rollingPartitions) {
    auto own = m_partitionMarks.find(partition);
    const int32_t pmark = own != m_partitionMarks.end() ? own->second : registration;
    lx.PmarkGoto(pmark, nullptr, nullptr, nullptr);
  }
}

}  // namespace ZEMUNIT015
