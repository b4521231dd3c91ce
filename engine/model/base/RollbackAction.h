// One recorded change of one object within a stretch of the journal, with the snapshots that
// undo and redo it. The action holds a reference on its object and on each snapshot.
#pragma once

#include <cstdint>

#include "model/base/Entity.h"

namespace ZEMUNIT015 {

class RollableEntity;

enum ActionType : int32_t { ActionTypeCreated = 0, ActionTypeModified = 1, ActionTypeDeleted = 2 };

class RollbackAction : public Entity {
 public:
  // Modified and deleted actions take the before snapshot at once.
  RollbackAction(ActionType type, RollableEntity* object);
  ~RollbackAction() override;
  RollbackAction(const RollbackAction&) = delete;
  RollbackAction& operator=(const RollbackAction&) = delete;

  // Modified told of a deletion becomes deleted; every other combination stays.
  void AddActionType(ActionType type);
  void MergePreviousAction(RollbackAction* earlier);
  void Rollback();
  void Rollforward();
  ActionType GetActionType() const { return m_type; }
  RollableEntity* GetRollbackObject() const { return m_object; }
  bool IsRolledBack() const { return m_rolledBack; }
  static void Destroy(RollbackAction* action) { delete action; }

 private:
  // Drops the held snapshot (if any) and takes over the given one with its reference.
  static void ReplaceState(RollableEntity*& held, RollableEntity* replacement);

  ActionType m_type;
  RollableEntity* m_object;
  RollableEntity* m_beforeState = nullptr;
  RollableEntity* m_afterState = nullptr;
  bool m_rolledBack = false;
};

}  // namespace ZEMUNIT015
