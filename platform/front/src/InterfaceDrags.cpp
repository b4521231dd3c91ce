// The host's short drags, forwarded to their slots; the linear and the planar step share one
// entry point.
#include <zem/Interface.h>
#include <zem/Slots.h>

#include "SlotCall.h"

namespace ZEM {

using detail::CallSlot;

void Interface::DragByTransformBegin(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragByTransformBegin>(&result, &m_handle, &result);
}

void Interface::DragByTransformBegin_D29(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragByTransformBegin_D29>(&result, &m_handle, &result);
}

void Interface::DragByTransformBeginWithReference(int reference, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragByTransformBeginWithReference>(&result, &m_handle, reference, &result);
}

void Interface::DragByTransformEnd(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragByTransformEnd>(&result, &m_handle, &result);
}

UpdateStatus Interface::DragByTransformStep(const double transform[4][4], ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::DragByTransformStep>(&result, &m_handle, transform, &result);
}

void Interface::DragLinearEnd(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragLinearEnd>(&result, &m_handle, &result);
}

void Interface::DragLinearStart(const double* point, const double* direction,
                                const double* dragPoint, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragLinearStart>(&result, &m_handle, point, direction, dragPoint, &result);
}

UpdateStatus Interface::DragLinearStep(const double* position, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::DragLinearStep>(&result, &m_handle, position, &result);
}

UpdateStatus Interface::DragPlanarStep(const double* position, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::DragPlanarStep>(&result, &m_handle, position, &result);
}

void Interface::DragPlanarEnd(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragPlanarEnd>(&result, &m_handle, &result);
}

void Interface::DragPlanarStart(const double* point, const double* normal,
                                const double* dragPoint, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragPlanarStart>(&result, &m_handle, point, normal, dragPoint, &result);
}

UpdateStatus Interface::DragRelationValue(double value, ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::DragRelationValue>(&result, &m_handle, value, &result);
}

void Interface::DragRelationValueEnd(ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragRelationValueEnd>(&result, &m_handle, &result);
}

void Interface::DragRelationValueStart(int relation, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::DragRelationValueStart>(&result, &m_handle, relation, &result);
}

}  // namespace ZEM
