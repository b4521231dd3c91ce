#include "edits/RPFInformation.h"

#include <vector>

#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

RPFInformation::RPFInformation(Interaction* session, bool allowDifferingCanonicalCounts)
    : Object(session), m_allowDiffering(allowDifferingCanonicalCounts) {
  SetObjectType(kObjectType);
  if (session != nullptr) ObjectCreated();
}

RollableEntity* RPFInformation::RollbackCreateState() {
  auto* state = new RPFInformation(nullptr, false);
  CopyToState(state);
  return state;
}

void RPFInformation::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void RPFInformation::CopyFields(RPFInformation& to) const {
  to.m_target = m_target;
  to.m_allowDiffering = m_allowDiffering;
  to.m_tool = m_tool;
  to.m_labelRelationships = m_labelRelationships;
  to.m_labelShells = m_labelShells;
  to.m_targetLabels = m_targetLabels;
  to.m_toolLabels = m_toolLabels;
  to.m_force = m_force;
}

void RPFInformation::CopyToState(RollableEntity* state) {
  Object::CopyToState(state);
  if (auto* copy = dynamic_cast<RPFInformation*>(state)) CopyFields(*copy);
}

void RPFInformation::RestoreState(RollableEntity* state) {
  Object::RestoreState(state);
  if (auto* copy = dynamic_cast<RPFInformation*>(state)) copy->CopyFields(*this);
}

void RPFInformation::SetTargetFeature(int32_t feature) {
  if (feature == m_target) return;
  ObjectModified();
  m_target = feature;
  if (feature != 0) CollectFeatureLabels(feature, m_targetLabels);
}

void RPFInformation::CollectFeatureLabels(int32_t feature, std::set<int>& labels) {
  if (feature == 0) return;
  labels.clear();
  Interaction* session = GetInteraction();
  FeatureMultipleBodyParameters* params =
      session != nullptr ? session->GetFeatureMultipleBodyParameters(feature) : nullptr;
  if (params == nullptr) return;
  std::vector<int32_t> topols;
  std::vector<int32_t> values;
  if (!KWMUtils::FeatAskTopols(feature, *params, topols, values)) return;
  labels.insert(values.begin(), values.end());
}

void RPFInformation::SetToolBody(ZEMBody body, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  Interaction* session = GetInteraction();
  if (session == nullptr) {
    result = ZEM::ResultTypeEntityNotAllowed;
    return;
  }
  const ZEM::Version version = session->GetVersion();
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(body);
  std::vector<int32_t> features;
  if (params != nullptr) body.FindFeatures(version, *params, features, 0);
  if (!body.IsValid() || GetEntityPartition(body.GetTag()) != session->GetZEMPartition(true) ||
      !body.IsOfType5602() || params == nullptr) {
    result = ZEM::ResultTypeEntityNotAllowed;
    return;
  }
  if (features.size() != 1 || m_target == 0 ||
      KWMUtils::FeatAskIdentifier(features.front()) != KWMUtils::FeatAskIdentifier(m_target)) {
    result = ZEM::ResultTypeFeatureNotMatched;
    return;
  }
  const int32_t tool = features.front();
  int32_t targetFirst = 0;
  int32_t targetSecond = 0;
  int32_t toolFirst = 0;
  int32_t toolSecond = 0;
  if (FeatureMultipleBodyParameters* own = session->GetFeatureMultipleBodyParameters(m_target))
    KWMUtils::FeatAskCanonical(version, m_target, *own, targetFirst, targetSecond, nullptr);
  KWMUtils::FeatAskCanonical(version, tool, *params, toolFirst, toolSecond, nullptr);
  if (!m_allowDiffering && targetFirst != toolFirst) {
    result = ZEM::ResultTypeCountsDiffer;
    return;
  }
  if (targetSecond != toolSecond) {
    result = ZEM::ResultTypeFacesNotValid;
    return;
  }
  if (!body.IsOfType5602WithOneRegion(version) && body.GetFaces(version, nullptr) != toolFirst) {
    result = ZEM::ResultTypeEntityNotAllowed;
    return;
  }
  CollectFeatureLabels(tool, m_toolLabels);
  std::vector<int32_t> topols;
  const int32_t count = KWMUtils::FeatAskAllTopols(version, tool, *params, &topols, nullptr, nullptr);
  if (static_cast<int32_t>(m_toolLabels.size()) != count) {
    m_toolLabels.clear();
    result = ZEM::ResultTypeLabelUnknown;
    return;
  }
  ObjectModified();
  m_tool = body;
  session->BodySeen(body);
}

void RPFInformation::SetTargetLabelToolShell(int targetLabel, int toolShell,
                                             ZEM::ResultType& result) {
  if (m_targetLabels.count(targetLabel) == 0) {
    result = ZEM::ResultTypeLabelUnknown;
    return;
  }
  if (m_labelShells.count(targetLabel) != 0) {
    result = ZEM::ResultTypeAlreadyMapped;
    return;
  }
  ObjectModified();
  m_labelShells.emplace(targetLabel, toolShell);
  result = ZEM::ResultTypeSuccess;
}

int RPFInformation::GetTargetLabelToolShell(int targetLabel, ZEM::ResultType& result) const {
  const auto found = m_labelShells.find(targetLabel);
  result = found != m_labelShells.end() ? ZEM::ResultTypeSuccess : ZEM::ResultTypeObjectNotFound;
  return found != m_labelShells.end() ? found->second : 0;
}

void RPFInformation::SetTargetToToolLabelRelationship(int targetLabel, int toolLabel,
                                                      ZEM::RPFLabelRelationshipType type,
                                                      ZEM::ResultType& result) {
  if (m_targetLabels.count(targetLabel) == 0 || m_toolLabels.count(toolLabel) == 0) {
    result = ZEM::ResultTypeLabelUnknown;
    return;
  }
  if (type != ZEM::RPFLabelRelationshipTypeDefault) {
    result = ZEM::ResultTypeNotApplicable;
    return;
  }
  if (m_labelRelationships.count(targetLabel) != 0) {
    result = ZEM::ResultTypeAlreadyMapped;
    return;
  }
  ObjectModified();
  m_labelRelationships.emplace(targetLabel, toolLabel);
  result = ZEM::ResultTypeSuccess;
}

void RPFInformation::GetTargetToToolLabelRelationship(int targetLabel, int& toolLabel,
                                                      ZEM::RPFLabelRelationshipType& type,
                                                      ZEM::ResultType& result) const {
  result = ZEM::ResultTypeSuccess;
  const auto found = m_labelRelationships.find(targetLabel);
  if (found == m_labelRelationships.end()) {
    toolLabel = 0;
    result = ZEM::ResultTypeObjectNotFound;
    return;
  }
  toolLabel = found->second;
  type = ZEM::RPFLabelRelationshipTypeDefault;
}

void RPFInformation::SetForceRemoveRecreate(bool force) {
  // Journalled like the other setters, so that an undo takes the flag back too.
  if (force == m_force) return;
  ObjectModified();
  m_force = force;
}

void RPFInformation::Clear() {
  ObjectModified();
  m_labelRelationships.clear();
  m_labelShells.clear();
  m_targetLabels.clear();
  m_toolLabels.clear();
  m_tool = ZEMBody();
  m_target = 0;
  m_force = false;
}

void RPFInformation::ClearRelationshipData() {
  ObjectModified();
  m_labelRelationships.clear();
}

void RPFInformation::ClearShellData() {
  ObjectModified();
  m_labelShells.clear();
}

}  // namespace ZEMUNIT015
