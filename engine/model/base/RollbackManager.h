// The session's undo and redo journal: marks in creation order (those above the current index
// are the redo branch), the pending stretch since the current mark, and the kernel partitions
// that move with the marks.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "model/base/Entity.h"
#include "model/base/RollbackAction.h"

namespace ZEMUNIT015 {

class RollableEntity;
class RollbackState;

class RollbackManager : public Entity {
 public:
  explicit RollbackManager(int32_t sessionTag);
  ~RollbackManager() override;
  RollbackManager(const RollbackManager&) = delete;
  RollbackManager& operator=(const RollbackManager&) = delete;

  void ObjectCreated(RollableEntity* object);
  void ObjectModified(RollableEntity* object);
  void ObjectDeleted(RollableEntity* object);

  void AddRollingPartition(int32_t partition);
  bool IsRollingPartition(int32_t partition) const;
  // Ascending, without 0.
  void GetRollingPartitions(std::vector<int32_t>& partitions) const;

  int32_t CreateMark();
  void DeleteMark(int32_t markTag);
  void RollToMark(int32_t markTag);
  int32_t GetCurrentMark(bool& upToDate);
  RollbackState* GetMark(int index) const;
  RollbackState* GetMarkByTag(int32_t markTag) const;
  int GetMarkCount() const { return static_cast<int>(m_marks.size()); }
  int GetCurrentIndex() const { return m_currentIndex; }
  // Empty for a tag that names no mark.
  const std::map<int32_t, int32_t>& GetMarkPartitionMarks(int32_t markTag) const;
  // The net change of each object since the mark; the actions stay owned by their states.
  void GetChangesAfterMark(int32_t markTag, std::map<RollableEntity*, RollbackAction*>& changes);

  void EnableRollback() { m_enabled = true; }
  void DisableRollback() { m_enabled = false; }
  bool IsRollbackEnabled() const { return m_enabled; }
  // Compares addresses only.
  bool ContainsMark(const void* state) const;
  // The pending stretch, null when none has been made.
  RollbackState* GetPendingState() const { return m_pending; }

 private:
  void Record(ActionType type, RollableEntity* object);
  RollbackState* Pending();
  int FindMarkIndex(int32_t markTag) const;
  bool IsCurrentMarkUpToDate();
  void RegisterPartitionsOf(RollableEntity* object);

  std::vector<RollbackState*> m_marks;
  RollbackState* m_pending = nullptr;
  bool m_enabled = true;
  int m_currentIndex = -1;
  int32_t m_sessionTag;
  std::map<int32_t, int32_t> m_rollingPartitions;
};

}  // namespace ZEMUNIT015
