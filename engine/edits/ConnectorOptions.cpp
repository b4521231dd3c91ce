#include "edits/ConnectorOptions.h"

#include <kwm/kwm.h>

#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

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

int32_t ConnectorOptions::DoMakeConnector(Interaction* session, int32_t firstPlate,
                                          int32_t secondPlate, int32_t entity,
                                          ConnectorOptions& options, ZEM::ResultType& result) {
  KWM_PLATE_make_joint_o_s record{
      2,
      0,
      1,
      options.GetAxisOffset(),
      50481,
      KWMUtils::JointAxisTypeToKWM(static_cast<ZEM::ConnectorAxisType>(options.GetAxisType()))};
  return KWMUtils::PlateMakeJoint(session->GetVersion(), firstPlate, secondPlate, entity, record,
                                  &result);
}

}  // namespace ZEMUNIT015
