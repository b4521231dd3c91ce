// What identifies a rule configure hands to the solver: its kind, the references it binds with
// the geometry subtype used on each, and its numeric parameters. LessThan keys every ordered set
// and map of rules; it reads the references sorted, so reference order does not make a new key.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "model/objects/GeometrySubtype.h"

namespace ZEMUNIT015 {

class Rule;
class SolverSlotdog;

class RuleData {
 public:
  enum InternalRuleType : int32_t {
    InternalRuleTypeOrdinary = 1,
    InternalRuleTypeVertexTipping = 2,
    InternalRuleTypeRigidFeatureToUnder = 3,
    InternalRuleTypeSpecialGeometryPair = 4,
    InternalRuleTypePlate = 5,
    InternalRuleTypeRigidFeatureUnderDoNotMove = 6,
    InternalRuleTypeAxisLockingComposite = 7,
    InternalRuleTypeKeepCurveHeight = 8,
    InternalRuleTypeProfileVertexRigidToEdge = 9,
    InternalRuleTypeDualConditionTippingComposite = 10,
    InternalRuleTypeThicknessFacesRigidToPlate = 11,
    InternalRuleTypeCornerRowConnectorDoNotRotate = 12,
    InternalRuleTypePlanarAngleRelation = 13,
    InternalRuleTypeSlotdogConnectorsParallel = 14,
    InternalRuleTypeThicknessFaceRigidToConnector = 15,
    InternalRuleTypeWrapCutRigidToConnector = 16,
    InternalRuleTypePlateKeepDistance = 17,
    InternalRuleTypeKeepEllipseShape = 18,
    InternalRuleTypeConnectorDoNotMove = 19
  };
  enum CSysRuleType : int32_t {
    CSysRuleTypeNone = 0,
    CSysRuleTypeXAxis = 1,
    CSysRuleTypeYAxis = 2,
    CSysRuleTypeZAxis = 3,
    CSysRuleTypeOrigin = 4,
    CSysRuleTypeRigidProceduralFeatureUnder = 5
  };
  enum PatternRuleType : int32_t {
    PatternRuleTypeNone = 0,
    PatternRuleTypeKeepXSpacing = 1,
    PatternRuleTypeKeepYSpacing = 2,
    PatternRuleTypeKeepAxis = 3,
    PatternRuleTypeDoNotMoveOccurrence = 4
  };

  using RefDefGeometryPair = std::pair<RefDefPair, GeometrySubtype>;

  RuleData() = default;
  // Each reference gets subtype 0.
  RuleData(ZEM::RuleType type, const std::vector<RefDefPair>& refDefs, Vec dirOrAxis,
           CSysRuleType csys, PatternRuleType pattern, SolverSlotdog* slotdog);
  explicit RuleData(Rule& rule);

  ZEM::RuleType GetType() const { return m_type; }
  CSysRuleType GetCSysRuleType() const { return m_csysRuleType; }
  PatternRuleType GetPatternRuleType() const { return m_patternRuleType; }
  Vec GetTranslateDirOrAxis() const { return m_translateDirOrAxis; }
  InternalRuleType GetInternalRuleType() const { return m_internalRuleType; }
  int32_t GetPatternOccurrence() const { return m_patternOccurrence; }
  void SetPatternOccurrence(int32_t occurrence) { m_patternOccurrence = occurrence; }
  // The connector of a wrap-cut rule; 0 on any other rule.
  int32_t GetConnectorEntity() const { return m_connectorEntity; }
  // The wrap cut of a wrap-cut rule; 0 on any other rule.
  int32_t GetWrapCutEntity() const { return m_wrapCutEntity; }
  SolverSlotdog* GetSlotdog() const { return m_slotdog; }
  void SetInternalRuleType(InternalRuleType type) { m_internalRuleType = type; }
  bool GetIsHardRule() const { return m_isHardRule; }
  void SetIsHardRule(bool hard) { m_isHardRule = hard; }
  bool GetIsForAsymmetricBond() const { return m_isForAsymmetricBond; }
  void SetIsForAsymmetricBond(bool asymmetric) { m_isForAsymmetricBond = asymmetric; }
  void SetRelationshipFinderFlag(bool flag) { m_relationshipFinderFlag = flag; }
  const std::vector<int32_t>& GetChordEndEntities() const { return m_chordEndEntities; }
  const std::vector<int32_t>& GetCompositeRuleMemeberPositions() const {
    return m_compositeRuleMemeberPositions;
  }
  bool GetIsVertexTipping() const { return m_internalRuleType == InternalRuleTypeVertexTipping; }
  bool IsDoNotMove() const { return m_type == ZEM::RuleTypeDoNotMove; }
  const std::vector<RefDefGeometryPair>& GetRefDefPairs() const { return m_refDefPairs; }
  // The bounds are tested: a missing reference raises std::out_of_range.
  RefDefPair GetRefDefPair() const { return GetRefDefPair(0); }
  RefDefPair GetRefDefPair(int i) const { return m_refDefPairs.at(i).first; }
  int32_t GetLXEntity() const { return GetLXEntity(0); }
  int32_t GetLXEntity(int i) const { return m_refDefPairs.at(i).first.first; }
  // out = 0; the first entry with the tag and the same Instance pointer gives its subtype.
  bool GetRefDefGeometrySubType(const RefDefPair& pair, GeometrySubtype& out) const;
  bool SetRefDefGeometrySubType(const RefDefPair& pair, GeometrySubtype subtype);

  // The planar-angle data exist only on internal rule type 13; elsewhere these answer false.
  bool GetPlanarAngleAxis(Vec& point, Dir& direction, int& relation,
                          std::vector<RefDefGeometryPair>& references) const;
  bool SetPlanarAngleAxis(Vec point, Dir direction, int relation);
  bool GetPlanarAngleRotationPoints(std::vector<Vec>& points, int& relation,
                                    std::vector<RefDefGeometryPair>& references) const;
  bool SetPlanarAngleRotationPoints(const std::vector<Vec>& points, int relation);
  bool GetDefinesRotationAxis() const { return m_definesRotationAxis; }
  void SetDefinesRotationAxis(bool axis) { m_definesRotationAxis = axis; }

  bool operator==(const RuleData& other) const;
  // A strict weak order; may fill either rule's sorted reference cache.
  bool LessThan(const RuleData& other) const;

 protected:
  // (0, 0, 0): no axis direction yet.
  static Dir ZeroDirection();
  // The entity tag of a solver slot-dog construction.
  static int32_t SlotdogTag(const SolverSlotdog* slotdog);
  // The entries LessThan walks: sorted, a keep-planar-angle rule's last reference kept last.
  const std::vector<RefDefGeometryPair>& SortedRefDefPairs() const;

  bool m_isHardRule = false;
  ZEM::RuleType m_type = ZEM::RuleTypeDoNotMove;
  InternalRuleType m_internalRuleType = InternalRuleTypeOrdinary;
  std::vector<RefDefGeometryPair> m_refDefPairs;
  // Copies start without it: it belongs to the references of the rule it was built for.
  struct SortedCache {
    std::vector<RefDefGeometryPair> entries;
    SortedCache() = default;
    SortedCache(const SortedCache&) {}
    SortedCache& operator=(const SortedCache&) {
      entries.clear();
      return *this;
    }
  };
  mutable SortedCache m_sortedRefDefPairs;
  CSysRuleType m_csysRuleType = CSysRuleTypeNone;
  PatternRuleType m_patternRuleType = PatternRuleTypeNone;
  Vec m_translateDirOrAxis;
  bool m_isForAsymmetricBond = false;
  bool m_relationshipFinderFlag = false;
  int32_t m_patternOccurrence = 0;
  std::vector<int32_t> m_chordEndEntities;
  std::vector<int32_t> m_compositeRuleMemeberPositions;
  int32_t m_planarAngleRelation = 0;
  bool m_definesRotationAxis = false;
  std::vector<Vec> m_planarAngleRotationPoints;
  Vec m_planarAngleAxisPoint;
  Dir m_planarAngleAxisDirection = ZeroDirection();
  SolverSlotdog* m_slotdog = nullptr;
  int32_t m_connectorEntity = 0;
  int32_t m_wrapCutEntity = 0;
};

}  // namespace ZEMUNIT015
