// The session's configure settings: algorithm, radius and angle locks, ortho- and axis-locking
// with the principal planes, pattern and blend-tipping behaviour and the rule behaviours.
// Changes are journalled through the owning session; a journal copy has no session.
#pragma once

#include <zem/Enums.h>

#include <bitset>
#include <vector>

#include "model/base/JournalledStore.h"
#include "model/base/RollableEntity.h"
#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class Interaction;
class Reference;
class SnapshotXMLIO;

class ConfigureOptions : public RollableEntity {
 public:
  // Reports its creation to the session's journal when there is a session.
  explicit ConfigureOptions(Interaction* session);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;

  ZEM::ConfigureAlgorithm GetConfigureAlgorithm() const { return m_algorithm; }
  bool GetUnsupportedGeometryChecking() const { return m_unsupportedGeometryChecking; }
  // The rule behaviours are bits 0 to 3 of a set.
  static constexpr int kRuleBehaviourCount = 4;
  // Positions 0 to 3; any other throws std::out_of_range.
  bool GetRuleBehaviour(ZEM::ConfigureRuleBehaviourType type) const;
  ZEM::BlendTippingPositionType GetBlendTippingPositionType() const { return m_blendTipping; }
  ZEM::AutoIgnoreSelectedBoundaryBlendsType GetAutoIgnoreSelectedBoundaryBlendsType() const {
    return m_autoIgnore;
  }
  bool GetIdentifyLabelledChamfers() const { return m_identifyLabelledChamfers; }
  ZEM::OrthoLockingMode GetOrthoLockingMode() const { return m_orthoLockingMode; }
  ZEM::AxisLockingMode GetAxisLockingMode() const { return m_axisLockingMode; }
  ZEM::PatternBehaviourType GetPatternBehaviourType() const { return m_patternBehaviour; }
  const std::vector<Reference*>& GetPrinciplePlanes() const { return m_principlePlanes; }
  bool GetLockCylinderRadius() const { return m_lockCylinderRadius; }
  bool GetLockSphereRadius() const { return m_lockSphereRadius; }
  bool GetLockTorusRadius() const { return m_lockTorusRadius; }
  bool GetLockTorusMinorRadius() const { return m_lockTorusMinorRadius; }
  bool GetLockConeHalfAngle() const { return m_lockConeHalfAngle; }
  bool GetLockCircleRadius() const { return m_lockCircleRadius; }
  bool GetLockEllipseRadius() const { return m_lockEllipseRadius; }
  bool GetLockEllipseMinorRadius() const { return m_lockEllipseMinorRadius; }

  // These report a change even when the value is the same.
  void SetConfigureAlgorithm(ZEM::ConfigureAlgorithm algorithm);
  void SetAxisLockingMode(ZEM::AxisLockingMode mode);
  void SetOrthoLockingMode(ZEM::OrthoLockingMode mode);
  void SetPrinciplePlanes(const std::vector<Reference*>& planes);
  void SetLockCylinderRadius(bool value);
  void SetLockSphereRadius(bool value);
  void SetLockTorusRadius(bool value);
  void SetLockTorusMinorRadius(bool value);
  void SetLockConeHalfAngle(bool value);
  void SetLockCircleRadius(bool value);
  void SetLockEllipseRadius(bool value);
  void SetLockEllipseMinorRadius(bool value);
  // These only when the value changes.
  void SetUnsupportedGeometryChecking(bool value);
  void SetBlendTippingPositionType(ZEM::BlendTippingPositionType type);
  void SetPatternBehaviourType(ZEM::PatternBehaviourType type);
  void SetAutoIgnoreSelectedBoundaryBlendsType(ZEM::AutoIgnoreSelectedBoundaryBlendsType type);
  void SetIdentifyLabelledChamfers(bool value);
  void SetRuleBehaviour(ZEM::ConfigureRuleBehaviourType type, bool value);

  bool IsPrinciplePlane(Reference* reference);
  void RemovePrinciplePlane(Reference* reference);
  bool Compare(ConfigureOptions* other, TaggedEntity::CompareMode mode);

  // Snapshot form: the element "ConfigureOptions"; false when it is absent. The parts are used
  // on their own inside the relation finder's element.
  bool Serialize(SnapshotXMLIO& io);
  bool SerializeLockFlags(SnapshotXMLIO& io);
  bool SerializeOrthoLocking(SnapshotXMLIO& io);
  bool SerializeRuleBehaviours(SnapshotXMLIO& io);

 private:
  void ReportModified();
  void CopyOptionsTo(ConfigureOptions& target) const;
  template <class T>
  void SetAlways(T& field, const T& value) { StoreReported(field, value, [this] { ReportModified(); }); }
  template <class T>
  void SetOnChange(T& field, const T& value) { StoreIfChanged(field, value, [this] { ReportModified(); }); }

  Interaction* m_session;
  bool m_lockCylinderRadius = false;
  bool m_lockSphereRadius = false;
  bool m_lockTorusRadius = false;
  bool m_lockTorusMinorRadius = false;
  bool m_lockConeHalfAngle = false;
  bool m_lockCircleRadius = false;
  bool m_lockEllipseRadius = false;
  bool m_lockEllipseMinorRadius = false;
  ZEM::OrthoLockingMode m_orthoLockingMode = ZEM::OrthoLockingModePrinciplePlanes;
  std::vector<Reference*> m_principlePlanes;
  ZEM::AxisLockingMode m_axisLockingMode = ZEM::AxisLockingModeOff;
  ZEM::ConfigureAlgorithm m_algorithm = ZEM::ConfigureAlgorithm1;
  bool m_unsupportedGeometryChecking = true;
  std::bitset<kRuleBehaviourCount> m_ruleBehaviours{1};
  ZEM::BlendTippingPositionType m_blendTipping = ZEM::BlendTippingPositionTypeAutomatic;
  ZEM::PatternBehaviourType m_patternBehaviour = ZEM::PatternBehaviourTypeExplicit;
  ZEM::AutoIgnoreSelectedBoundaryBlendsType m_autoIgnore =
      ZEM::AutoIgnoreSelectedBoundaryBlendsTypeAll;
  bool m_identifyLabelledChamfers = true;
};

}  // namespace ZEMUNIT015
