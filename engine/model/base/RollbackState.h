// One stretch of the journal: at most one action per object, and, once it is a mark, the
// kernel partition marks taken for it and the application item that is the mark's tag.
#pragma once

#include <cstdint>
#include <map>

#include "model/base/Entity.h"
#include "model/base/RollbackAction.h"

namespace ZEMUNIT015 {

class RollableEntity;

class RollbackState : public Entity {
 public:
  RollbackState() = default;
  // Destroys the actions, deletes the partition marks and the mark's application item.
  ~RollbackState() override;
  RollbackState(const RollbackState&) = delete;
  RollbackState& operator=(const RollbackState&) = delete;

  void RecordAction(ActionType type, RollableEntity* object);
  void RollbackActions();
  void RollforwardActions();
  // Takes the earlier state's actions into this later one.
  void MergeFrom(RollbackState* earlier);
  // A new kernel partition mark of every rolling partition.
  void CapturePartitionMarks(const std::map<int32_t, int32_t>& rollingPartitions);
  // Moves every rolling partition to this state's mark for it, else to its registration mark.
  void GotoPartitionMarks(const std::map<int32_t, int32_t>& rollingPartitions);

  int32_t GetMarkTag() const { return m_markTag; }
  void SetMarkTag(int32_t tag) { m_markTag = tag; }
  const std::map<RollableEntity*, RollbackAction*>& GetActions() const { return m_actions; }
  const std::map<int32_t, int32_t>& GetPartitionMarks() const { return m_partitionMarks; }

 private:
  std::map<RollableEntity*, RollbackAction*> m_actions;
  std::map<int32_t, int32_t> m_partitionMarks;
  int32_t m_markTag = 0;
};

}  // namespace ZEMUNIT015
