#include "configure/base/FeatureProcedureRecreateCallbackInformation.h"

namespace ZEMUNIT015 {

FeatureProcedureRecreateCallbackInformation* FeatureProcedureRecreateCallbackInformation::Create(
    Interaction* session) {
  return session != nullptr ? new FeatureProcedureRecreateCallbackInformation(session) : nullptr;
}

FeatureProcedureRecreateCallbackInformation::FeatureProcedureRecreateCallbackInformation(
    Interaction* session)
    : Object(session) {
  SetObjectType(kObjectType);
  if (session != nullptr) ObjectCreated();
}

RollableEntity* FeatureProcedureRecreateCallbackInformation::RollbackCreateState() {
  auto* state = new FeatureProcedureRecreateCallbackInformation(nullptr);
  CopyToState(state);
  return state;
}

void FeatureProcedureRecreateCallbackInformation::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<FeatureProcedureRecreateCallbackInformation*>(state) != nullptr)
    RestoreState(state);
}

void FeatureProcedureRecreateCallbackInformation::CopyToState(RollableEntity* state) {
  Object::CopyToState(state);
  if (auto* copy = dynamic_cast<FeatureProcedureRecreateCallbackInformation*>(state))
    copy->m_transforms = m_transforms;
}

void FeatureProcedureRecreateCallbackInformation::RestoreState(RollableEntity* state) {
  Object::RestoreState(state);
  if (auto* copy = dynamic_cast<FeatureProcedureRecreateCallbackInformation*>(state))
    m_transforms = copy->m_transforms;
}

void FeatureProcedureRecreateCallbackInformation::SetFeatureTagToXformMap(
    const std::map<int, Xform>& transforms) {
  ObjectModified();
  m_transforms = transforms;
}

bool FeatureProcedureRecreateCallbackInformation::GetFeatureXform(int feature, Xform& out) const {
  const auto found = m_transforms.find(feature);
  if (found == m_transforms.end()) return false;
  out = found->second;
  return true;
}

}  // namespace ZEMUNIT015
