#include "configure/base/ConfigureOptions.h"

#include <algorithm>

#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

ConfigureOptions::ConfigureOptions(Interaction* session) : m_session(session) {
  if (m_session != nullptr) m_session->ObjectCreated(this);
  AddRef();
}

RollableEntity* ConfigureOptions::RollbackCreateState() {
  auto* state = new ConfigureOptions(nullptr);
  CopyToState(state);
  return state;
}

void ConfigureOptions::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void ConfigureOptions::CopyToState(RollableEntity* state) {
  if (auto* target = dynamic_cast<ConfigureOptions*>(state)) CopyOptionsTo(*target);
}

void ConfigureOptions::RestoreState(RollableEntity* state) {
  if (auto* source = dynamic_cast<ConfigureOptions*>(state)) source->CopyOptionsTo(*this);
}

void ConfigureOptions::CopyOptionsTo(ConfigureOptions& target) const {
  if (&target == this) return;
  target.m_lockCylinderRadius = m_lockCylinderRadius;
  target.m_lockSphereRadius = m_lockSphereRadius;
  target.m_lockTorusRadius = m_lockTorusRadius;
  target.m_lockTorusMinorRadius = m_lockTorusMinorRadius;
  target.m_lockConeHalfAngle = m_lockConeHalfAngle;
  target.m_lockCircleRadius = m_lockCircleRadius;
  target.m_lockEllipseRadius = m_lockEllipseRadius;
  target.m_lockEllipseMinorRadius = m_lockEllipseMinorRadius;
  target.m_orthoLockingMode = m_orthoLockingMode;
  target.m_principlePlanes = m_principlePlanes;
  target.m_axisLockingMode = m_axisLockingMode;
  target.m_algorithm = m_algorithm;
  target.m_unsupportedGeometryChecking = m_unsupportedGeometryChecking;
  target.m_ruleBehaviours = m_ruleBehaviours;
  target.m_blendTipping = m_blendTipping;
  target.m_patternBehaviour = m_patternBehaviour;
  target.m_autoIgnore = m_autoIgnore;
  target.m_identifyLabelledChamfers = m_identifyLabelledChamfers;
}

void ConfigureOptions::ReportModified() {
  if (m_session != nullptr) m_session->ObjectModified(this);
}

bool ConfigureOptions::GetRuleBehaviour(ZEM::ConfigureRuleBehaviourType type) const {
  return m_ruleBehaviours.test(static_cast<size_t>(type));
}

void ConfigureOptions::SetConfigureAlgorithm(ZEM::ConfigureAlgorithm v) { SetAlways(m_algorithm, v); }
void ConfigureOptions::SetAxisLockingMode(ZEM::AxisLockingMode v) { SetAlways(m_axisLockingMode, v); }
void ConfigureOptions::SetOrthoLockingMode(ZEM::OrthoLockingMode v) {
  SetAlways(m_orthoLockingMode, v);
}
void ConfigureOptions::SetPrinciplePlanes(const std::vector<Reference*>& planes) {
  SetAlways(m_principlePlanes, planes);
}
void ConfigureOptions::SetLockCylinderRadius(bool v) { SetAlways(m_lockCylinderRadius, v); }
void ConfigureOptions::SetLockSphereRadius(bool v) { SetAlways(m_lockSphereRadius, v); }
void ConfigureOptions::SetLockTorusRadius(bool v) { SetAlways(m_lockTorusRadius, v); }
void ConfigureOptions::SetLockTorusMinorRadius(bool v) { SetAlways(m_lockTorusMinorRadius, v); }
void ConfigureOptions::SetLockConeHalfAngle(bool v) { SetAlways(m_lockConeHalfAngle, v); }
void ConfigureOptions::SetLockCircleRadius(bool v) { SetAlways(m_lockCircleRadius, v); }
void ConfigureOptions::SetLockEllipseRadius(bool v) { SetAlways(m_lockEllipseRadius, v); }
void ConfigureOptions::SetLockEllipseMinorRadius(bool v) { SetAlways(m_lockEllipseMinorRadius, v); }
void ConfigureOptions::SetUnsupportedGeometryChecking(bool v) {
  SetOnChange(m_unsupportedGeometryChecking, v);
}
void ConfigureOptions::SetBlendTippingPositionType(ZEM::BlendTippingPositionType v) {
  SetOnChange(m_blendTipping, v);
}
void ConfigureOptions::SetPatternBehaviourType(ZEM::PatternBehaviourType v) {
  SetOnChange(m_patternBehaviour, v);
}
void ConfigureOptions::SetAutoIgnoreSelectedBoundaryBlendsType(
    ZEM::AutoIgnoreSelectedBoundaryBlendsType v) {
  SetOnChange(m_autoIgnore, v);
}
void ConfigureOptions::SetIdentifyLabelledChamfers(bool v) {
  SetOnChange(m_identifyLabelledChamfers, v);
}

void ConfigureOptions::SetRuleBehaviour(ZEM::ConfigureRuleBehaviourType type, bool value) {
  const auto position = static_cast<size_t>(type);
  if (m_ruleBehaviours.test(position) == value) return;
  ReportModified();
  m_ruleBehaviours.set(position, value);
}

bool ConfigureOptions::IsPrinciplePlane(Reference* reference) {
  // Membership first: a pointer that is not listed is never dereferenced.
  if (m_session == nullptr ||
      std::find(m_principlePlanes.begin(), m_principlePlanes.end(), reference) ==
          m_principlePlanes.end())
    return false;
  return m_session->GetLXUtils().EntityIsOfClass(reference->GetEntityTag(), 4001);
}

void ConfigureOptions::RemovePrinciplePlane(Reference* reference) {
  auto found = std::find(m_principlePlanes.begin(), m_principlePlanes.end(), reference);
  if (found == m_principlePlanes.end()) return;
  ReportModified();
  m_principlePlanes.erase(found);
}

bool ConfigureOptions::Compare(ConfigureOptions* other, TaggedEntity::CompareMode mode) {
  if (other == nullptr) return false;
  if (m_lockCylinderRadius != other->m_lockCylinderRadius ||
      m_lockSphereRadius != other->m_lockSphereRadius ||
      m_lockTorusRadius != other->m_lockTorusRadius ||
      m_lockTorusMinorRadius != other->m_lockTorusMinorRadius ||
      m_lockConeHalfAngle != other->m_lockConeHalfAngle ||
      m_lockCircleRadius != other->m_lockCircleRadius ||
      m_lockEllipseRadius != other->m_lockEllipseRadius ||
      m_lockEllipseMinorRadius != other->m_lockEllipseMinorRadius ||
      m_orthoLockingMode != other->m_orthoLockingMode)
    return false;
  std::vector<TaggedEntity*> mine;
  std::vector<TaggedEntity*> theirs;
  for (Reference* r : m_principlePlanes)
    if (r != nullptr) mine.push_back(r);
  for (Reference* r : other->m_principlePlanes)
    if (r != nullptr) theirs.push_back(r);
  // Two empty lists cannot differ.
  if ((!mine.empty() || !theirs.empty()) && !CompareObjectLists(mine, theirs, mode)) return false;
  return m_algorithm == other->m_algorithm &&
         m_unsupportedGeometryChecking == other->m_unsupportedGeometryChecking &&
         m_ruleBehaviours == other->m_ruleBehaviours &&
         m_blendTipping == other->m_blendTipping &&
         m_patternBehaviour == other->m_patternBehaviour &&
         m_identifyLabelledChamfers == other->m_identifyLabelledChamfers;
}

}  // namespace ZEMUNIT015
