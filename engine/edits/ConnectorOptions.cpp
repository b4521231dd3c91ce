#include "edits/ConnectorOptions.h"

namespace ZEMUNIT015 {

RollableEntity* ConnectorOptions::RollbackCreateState() {
  auto* state = new ConnectorOptions(nullptr);
  CopyToState(state);
  return state;
}

void ConnectorOptions::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void ConnectorOptions::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<ConnectorOptions*>(state)) CopyFieldsTo(*copy);
}

void ConnectorOptions::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<ConnectorOptions*>(state)) copy->CopyFieldsTo(*this);
}

void ConnectorOptions::CopyFieldsTo(ConnectorOptions& target) const {
  target.m_axisOffset = m_axisOffset;
  target.m_axisType = m_axisType;
}

void ConnectorOptions::SetAxisOffset(double offset) {
  if (offset == m_axisOffset) return;
  ObjectModified();
  m_axisOffset = offset;
}

int ConnectorOptions::SetAxisType(int type) {
  if (type == m_axisType) return 0;
  if (type < 0 || type > kLastAxisType) return 1;
  ObjectModified();
  m_axisType = type;
  return 0;
}

}  // namespace ZEMUNIT015
