/*
 * Undoes and redoes one object's change by swapping snapshots and by adding or dropping the
 * reference that stands for the object being alive. The action's own reference keeps the object in
 * memory while it is undone or deleted. A flag makes a repeated roll in the same direction do
 * nothing.
 */
#include "model/base/RollbackAction.h"

#include "model/base/RollableEntity.h"

namespace ZEMUNIT015 {

RollbackAction::RollbackAction(ActionType type, RollableEntity* object)
    : m_type(type), m_object(object) {
  // The snapshot is kept without an AddRef, yet the destructor releases it, so RollbackCreateState
  // must return it with a reference already counted.
  if (m_type != ActionTypeCreated) m_beforeState = m_object->RollbackCreateState();
  m_object->AddRef();
}

RollbackAction::~RollbackAction() {
  if (m_beforeState != nullptr) m_beforeState->Release();
  if (m_afterState != nullptr) m_afterState->Release();
  m_object->Release();
}

void RollbackAction::ReplaceState(RollableEntity*& held, RollableEntity* replacement) {
  // Added before the old one is released, so replacing a snapshot by itself cannot delete it.
  if (replacement != nullptr) replacement->AddRef();
  if (held != nullptr) held->Release();
  held = replacement;
}

void RollbackAction::AddActionType(ActionType type) {
  if (m_type == ActionTypeModified && type == ActionTypeDeleted) m_type = ActionTypeDeleted;
}

void RollbackAction::MergePreviousAction(RollbackAction* earlier) {
  if (earlier == nullptr) return;
  // Created then modified is still a creation, which needs no before snapshot; in the other cases
  // the older snapshot wins.
  if (m_type == ActionTypeModified && earlier->m_type == ActionTypeCreated) {
    m_type = ActionTypeCreated;
    ReplaceState(m_beforeState, nullptr);
  } else if (m_type == ActionTypeModified && earlier->m_type == ActionTypeModified) {
    ReplaceState(m_beforeState, earlier->m_beforeState);
  } else if (m_type == ActionTypeDeleted) {
    ReplaceState(m_beforeState, earlier->m_beforeState);
  }
}

void RollbackAction::Rollback() {
  if (m_rolledBack) return;
  m_rolledBack = true;
  switch (m_type) {
    case ActionTypeCreated:
      if (m_afterState == nullptr) m_afterState = m_object->RollbackCreateState();
      m_object->Release();
      break;
    case ActionTypeModified:
      if (m_afterState == nullptr) m_afterState = m_object->RollbackCreateState();
      m_object->RollbackRestoreState(m_beforeState);
      break;
    case ActionTypeDeleted:
      m_object->RollbackRestoreState(m_beforeState);
      m_object->AddRef();
      break;
  }
}

void RollbackAction::Rollforward() {
  if (!m_rolledBack) return;
  m_rolledBack = false;
  switch (m_type) {
    case ActionTypeCreated:
      m_object->RollbackRestoreState(m_afterState);
      m_object->AddRef();
      break;
    case ActionTypeModified:
      m_object->RollbackRestoreState(m_afterState);
      break;
    case ActionTypeDeleted:
      m_object->Release();
      break;
  }
}

}  // namespace ZEMUNIT015
