// The short form of an interactive drag: a start call sets up one solver operation, each step
// moves it and updates the model, the end call clears it. The one-shot pattern spacing edits
// build, run and discard an operation of their own.
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {
namespace {

constexpr ZEM::ResultType Code(int code) { return static_cast<ZEM::ResultType>(code); }

}  // namespace

ZEM::ResultType Interaction::StartDrag(bool selectionRequired) {
  if (selectionRequired && m_selectionManager.IsSelectionEmpty()) return Code(15);
  if (IsOperationSet()) return ZEM::ResultTypeOperationSet;
  EnsureClearedUpdateManager();
  return m_operationsManager != nullptr ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
}

ZEM::ResultType Interaction::DragByTransformStart() {
  const ZEM::ResultType result = StartDrag(false);
  if (result == ZEM::ResultTypeSuccess) m_operationsManager->CreateSolverDragByTransform(this, 0, nullptr);
  return result;
}

ZEM::ResultType Interaction::DragByTransformAboutReferenceStart(Reference* reference) {
  const ZEM::ResultType result = StartDrag(false);
  if (result == ZEM::ResultTypeSuccess)
    m_operationsManager->CreateSolverDragByTransform(this, 2, reference);
  return result;
}

ZEM::ResultType Interaction::DragLinearStart(double* point, double* direction, double* dragPoint) {
  const ZEM::ResultType result = StartDrag(false);
  if (result == ZEM::ResultTypeSuccess)
    m_operationsManager->CreateSolverDragLinear(this, point, direction, dragPoint);
  return result;
}

ZEM::ResultType Interaction::DragPlanarStart(double* point, double* normal, double* dragPoint) {
  const ZEM::ResultType result = StartDrag(true);
  if (result == ZEM::ResultTypeSuccess)
    m_operationsManager->CreateSolverDragPlanar(this, point, normal, dragPoint);
  return result;
}

ZEM::ResultType Interaction::DragRelationValueStart(Relation* relation) {
  const ZEM::ResultType result = StartDrag(false);
  if (result == ZEM::ResultTypeSuccess) m_operationsManager->CreateSolverDragRelation(this, relation);
  return result;
}

// 7 and false without an operation or without an update manager; the result is preset to 0.
bool Interaction::BeginDragStep(ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (!IsOperationSet() || m_updateManager == nullptr) {
    result = Code(7);
    return false;
  }
  return true;
}

// The operations manager takes the value only with exactly one operation (5 otherwise) and
// updates the model only when the value was taken, so a refused step leaves the model as it was.
ZEM::UpdateStatus Interaction::DragByTransform(double (*transform)[4], ZEM::ResultType& result) {
  if (!BeginDragStep(result)) return static_cast<ZEM::UpdateStatus>(0);
  return m_operationsManager->DragByTransform(transform, m_updateManager, result);
}

ZEM::UpdateStatus Interaction::DragToPosition(double* position, ZEM::ResultType& result) {
  if (!BeginDragStep(result)) return static_cast<ZEM::UpdateStatus>(0);
  return m_operationsManager->DragToPosition(position, m_updateManager, result);
}

// The relation takes the dragged value only when the update succeeded; a failed update keeps
// its code.
ZEM::UpdateStatus Interaction::DragRelationValue(double value, ZEM::ResultType& result) {
  if (!BeginDragStep(result)) return static_cast<ZEM::UpdateStatus>(0);
  return m_operationsManager->DragRelationValue(value, m_updateManager, result);
}

ZEM::ResultType Interaction::EndDrag(int32_t operationType) {
  if (!IsOperationSet()) return Code(7);
  if (m_operationsManager->Count() != 1 ||
      !m_operationsManager->HasOperationsOfType(static_cast<ZEM::OperationType>(operationType)))
    return ZEM::ResultTypeFailure;
  m_operationsManager->Clear();
  if (m_updateManager != nullptr) m_updateManager->Clear();
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::DragByTransformEnd() { return EndDrag(2); }
ZEM::ResultType Interaction::DragLinearEnd() { return EndDrag(1); }
ZEM::ResultType Interaction::DragPlanarEnd() { return EndDrag(3); }
ZEM::ResultType Interaction::DragRelationValueEnd() { return EndDrag(5); }

ZEM::UpdateStatus Interaction::RunOneShotOperations(OperationsManager& operations,
                                                   ZEM::ResultType& result) {
  if (m_updateManager == nullptr)
    CreateUpdateManager();
  else
    m_updateManager->Clear();
  result = ZEM::ResultTypeFailure;
  const ZEM::UpdateStatus status =
      m_updateManager != nullptr ? operations.UpdatePatternSpacingEdit(m_updateManager, result)
                                 : static_cast<ZEM::UpdateStatus>(0);
  if (m_updateManager != nullptr) m_updateManager->Clear();
  operations.Clear();
  return status;
}

namespace {

// Each edit runs on an operations manager of its own, never the session's.
template <class Make>
ZEM::ResultType RunSpacingEdit(Interaction& session, ZEM::UpdateStatus* status, Make make) {
  OperationsManager operations;
  make(operations);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const ZEM::UpdateStatus done = session.RunOneShotOperations(operations, result);
  if (status != nullptr) *status = done;
  return result;
}

}  // namespace

ZEM::ResultType Interaction::EditCircularPatternSpacing(CircularPattern* pattern, double value,
                                                        ZEM::UpdateStatus* status) {
  return RunSpacingEdit(*this, status, [&](OperationsManager& operations) {
    operations.CreateSolverEditCircularPatternSpacing(this, pattern, &value);
  });
}

ZEM::ResultType Interaction::EditRectangularPatternXSpacing(RectangularPattern* pattern,
                                                            double value,
                                                            ZEM::UpdateStatus* status) {
  return RunSpacingEdit(*this, status, [&](OperationsManager& operations) {
    operations.CreateSolverEditRectangularPatternXSpacing(this, pattern, &value);
  });
}

ZEM::ResultType Interaction::EditRectangularPatternYSpacing(RectangularPattern* pattern,
                                                            double value,
                                                            ZEM::UpdateStatus* status) {
  return RunSpacingEdit(*this, status, [&](OperationsManager& operations) {
    operations.CreateSolverEditRectangularPatternYSpacing(this, pattern, &value);
  });
}

}  // namespace ZEMUNIT015
