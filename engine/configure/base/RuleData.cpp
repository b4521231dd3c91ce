/*
 * Builds a rule's identity from explicit arguments or from a model Rule, and compares such
 * identities in two ways. Both constructors fill one list of references, each paired with a
 * geometry subtype, which the lookups and comparisons below walk. operator== takes that list
 * position by position, while LessThan walks the cached sorted copy from SortedRefDefPairs. The
 * planar-angle accessors work only once the internal rule type has been set to planar angle
 * relation, since neither constructor sets it. Neither comparison reads the internal rule type or
 * the planar-angle data.
 */
#include "configure/base/RuleData.h"

#include <algorithm>
#include <cmath>

#include "foundation/Assertions.h"
#include "foundation/Tolerances.h"
#include "model/base/Reference.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/Rule.h"
#include "solver/constructions/SolverSlotdog.h"

namespace ZEMUNIT015 {

namespace {

// The switch has no default: a value outside the three cases reaches the check below it, and gives
// GeometrySubtypeNone if that check returns.
GeometrySubtype SubtypeOfReference(ZEM::ReferenceSubtype subtype) {
  switch (subtype) {
    case ZEM::ReferenceSubtypeBoundary:
      return GeometrySubtypeNone;
    case ZEM::ReferenceSubtypeCentre:
      return GeometrySubtype1;
    case ZEM::ReferenceSubtypeAxis:
      return GeometrySubtype2;
  }
  Assertions::Check(false, "a rule reference with an unknown subtype");
  return GeometrySubtypeNone;
}

bool SameEntry(const RuleData::RefDefGeometryPair& a, const RuleData::RefDefGeometryPair& b) {
  return a.first.first == b.first.first && a.first.second == b.first.second &&
         a.second == b.second;
}

// LessThan must compare entries with the same order the cache was sorted by, so both the sort and
// the walk go through here.
bool EntryLess(const RuleData::RefDefGeometryPair& a, const RuleData::RefDefGeometryPair& b) {
  return RefDefGeomSubtypePairLessThan()({a.first, a.second}, {b.first, b.second});
}

}  // namespace

// A slot-dog is known by its index among the slot-dogs found: the solver keys its construction
// and the behaviour graph its object by it.
int32_t RuleData::SlotdogTag(const SolverSlotdog* slotdog) {
  // A null slot-dog gives 0, so 0 alone does not tell a null from an index of 0.
  return slotdog != nullptr ? slotdog->GetSlotdogIndex() : 0;
}

Dir RuleData::ZeroDirection() {
  Dir d;
  // Only z is written; x and y keep what Dir's default constructor gives them.
  d.z = 0.0;
  return d;
}

RuleData::RuleData(ZEM::RuleType type, const std::vector<RefDefPair>& refDefs, Vec dirOrAxis,
                   CSysRuleType csys, PatternRuleType pattern, SolverSlotdog* slotdog)
    : m_type(type),
      m_csysRuleType(csys),
      m_patternRuleType(pattern),
      m_translateDirOrAxis(dirOrAxis),
      m_slotdog(slotdog) {
  m_refDefPairs.reserve(refDefs.size());
  for (const RefDefPair& pair : refDefs) m_refDefPairs.emplace_back(pair, GeometrySubtypeNone);
}

RuleData::RuleData(Rule& rule) : m_type(rule.GetType()), m_translateDirOrAxis(rule.GetDirection()) {
  for (Reference* reference : rule.GetReferences()) {
    // Starting from boundary means a reference whose subtype the call leaves unwritten is stored
    // with GeometrySubtypeNone.
    ZEM::ReferenceSubtype subtype = ZEM::ReferenceSubtypeBoundary;
    rule.GetReferenceSubtype(reference, subtype);
    m_refDefPairs.emplace_back(reference->GetRefDefPair(), SubtypeOfReference(subtype));
  }
}

// A false return and a stored GeometrySubtypeNone both leave out at none, so only the return value
// tells a missing reference from one without a subtype.
bool RuleData::GetRefDefGeometrySubType(const RefDefPair& pair, GeometrySubtype& out) const {
  out = GeometrySubtypeNone;
  for (const RefDefGeometryPair& entry : m_refDefPairs) {
    if (entry.first.first == pair.first && entry.first.second == pair.second) {
      out = entry.second;
      return true;
    }
  }
  return false;
}

// With duplicate references only the first match changes, the same entry the getter reads; an
// unknown reference is not added.
bool RuleData::SetRefDefGeometrySubType(const RefDefPair& pair, GeometrySubtype subtype) {
  for (RefDefGeometryPair& entry : m_refDefPairs) {
    if (entry.first.first == pair.first && entry.first.second == pair.second) {
      entry.second = subtype;
      return true;
    }
  }
  return false;
}

// On false the outputs stay as the caller passed them.
bool RuleData::GetPlanarAngleAxis(Vec& point, Dir& direction, int& relation,
                                  std::vector<RefDefGeometryPair>& references) const {
  if (m_internalRuleType != InternalRuleTypePlanarAngleRelation) return false;
  point = m_planarAngleAxisPoint;
  direction = m_planarAngleAxisDirection;
  relation = m_planarAngleRelation;
  references = m_refDefPairs;
  return true;
}

bool RuleData::SetPlanarAngleAxis(Vec point, Dir direction, int relation) {
  if (m_internalRuleType != InternalRuleTypePlanarAngleRelation) return false;
  m_planarAngleAxisPoint = point;
  m_planarAngleAxisDirection = direction;
  // The relation is one field shared with the rotation points: whichever setter ran last decides
  // what both getters report.
  m_planarAngleRelation = relation;
  return true;
}

bool RuleData::GetPlanarAngleRotationPoints(std::vector<Vec>& points, int& relation,
                                            std::vector<RefDefGeometryPair>& references) const {
  if (m_internalRuleType != InternalRuleTypePlanarAngleRelation) return false;
  points = m_planarAngleRotationPoints;
  relation = m_planarAngleRelation;
  references = m_refDefPairs;
  return true;
}

bool RuleData::SetPlanarAngleRotationPoints(const std::vector<Vec>& points, int relation) {
  if (m_internalRuleType != InternalRuleTypePlanarAngleRelation) return false;
  m_planarAngleRotationPoints = points;
  m_planarAngleRelation = relation;
  return true;
}

bool RuleData::operator==(const RuleData& other) const {
  if (this == &other) return true;
  if (m_type != other.m_type || m_csysRuleType != other.m_csysRuleType ||
      m_patternRuleType != other.m_patternRuleType)
    return false;
  const Vec& a = m_translateDirOrAxis;
  const Vec& b = other.m_translateDirOrAxis;
  // Negating the whole within-tolerance test makes a NaN component count as a difference.
  if (!(std::fabs(a.x - b.x) < LooseTolerance && std::fabs(a.y - b.y) < LooseTolerance &&
        std::fabs(a.z - b.z) < LooseTolerance))
    return false;
  if (m_isForAsymmetricBond != other.m_isForAsymmetricBond) return false;
  if (m_refDefPairs.size() != other.m_refDefPairs.size()) return false;
  // Order matters here: for a type other than keep planar angle, references {A, B} and {B, A} are
  // unequal, yet LessThan puts neither before the other on their account.
  for (size_t i = 0; i < m_refDefPairs.size(); ++i)
    if (!SameEntry(m_refDefPairs[i], other.m_refDefPairs[i])) return false;
  return m_isHardRule == other.m_isHardRule && m_patternOccurrence == other.m_patternOccurrence &&
         m_slotdog == other.m_slotdog && m_connectorEntity == other.m_connectorEntity &&
         m_wrapCutEntity == other.m_wrapCutEntity;
}

const std::vector<RuleData::RefDefGeometryPair>& RuleData::SortedRefDefPairs() const {
  std::vector<RefDefGeometryPair>& sorted = m_sortedRefDefPairs.entries;
  // An empty cache means not built yet. Testing the references too ensures there is a last entry
  // for the decrement below to step back to.
  if (sorted.empty() && !m_refDefPairs.empty()) {
    sorted = m_refDefPairs;
    auto end = sorted.end();
    // The planar angle is measured against its last reference, so that one keeps its place.
    if (m_type == ZEM::RuleTypeKeepPlanarAngle) --end;
    // For a keep-planar-angle rule with references {C, A, B}, where A sorts before C, this yields
    // {A, C, B}; another type would yield {A, B, C}.
    std::sort(sorted.begin(), end, EntryLess);
  }
  return sorted;
}

// Fields are tried in turn and the first that differs decides; the cheap scalar ones come before
// the reference lists, which may need sorting.
bool RuleData::LessThan(const RuleData& other) const {
  if (m_type != other.m_type) return m_type < other.m_type;
  if (m_csysRuleType != other.m_csysRuleType) return m_csysRuleType < other.m_csysRuleType;
  if (m_patternRuleType != other.m_patternRuleType)
    return m_patternRuleType < other.m_patternRuleType;
  // The two differ at this point, so returning this rule's own flag puts the flagged rule first;
  // the hard flag works the same way.
  if (m_isForAsymmetricBond != other.m_isForAsymmetricBond) return m_isForAsymmetricBond;
  if (m_isHardRule != other.m_isHardRule) return m_isHardRule;
  if (m_patternOccurrence != other.m_patternOccurrence)
    return m_patternOccurrence < other.m_patternOccurrence;
  if (m_slotdog != other.m_slotdog) {
    // A rule with a slot-dog sorts before one without. Past these two tests both pointers are set,
    // and two different slot-dogs with equal tags fall through to the later fields.
    if (m_slotdog == nullptr) return false;
    if (other.m_slotdog == nullptr) return true;
    const int32_t mine = SlotdogTag(m_slotdog);
    const int32_t theirs = SlotdogTag(other.m_slotdog);
    if (mine != theirs) return mine < theirs;
  }
  if (m_connectorEntity != other.m_connectorEntity)
    return m_connectorEntity < other.m_connectorEntity;
  if (m_wrapCutEntity != other.m_wrapCutEntity) return m_wrapCutEntity < other.m_wrapCutEntity;

  const std::vector<RefDefGeometryPair>& mine = SortedRefDefPairs();
  const std::vector<RefDefGeometryPair>& theirs = other.SortedRefDefPairs();
  const size_t common = std::min(mine.size(), theirs.size());
  for (size_t i = 0; i < common; ++i)
    if (!SameEntry(mine[i], theirs[i])) return EntryLess(mine[i], theirs[i]);
  // When one list is a prefix of the other the shorter goes first: {A} before {A, B}.
  if (mine.size() != theirs.size()) return mine.size() < theirs.size();

  const Vec& a = m_translateDirOrAxis;
  const Vec& b = other.m_translateDirOrAxis;
  if (std::fabs(a.x - b.x) < TightTolerance && std::fabs(a.y - b.y) < TightTolerance &&
      std::fabs(a.z - b.z) < TightTolerance)
    return false;
  // The first component differing by more than the loose tolerance decides. With that tolerance
  // below 1, (0, 0, 1) against (0, 1, 0) ties on x and gives -1 on y, so this rule is less and z
  // is not looked at.
  for (double difference : {a.x - b.x, a.y - b.y, a.z - b.z})
    if (difference < -LooseTolerance || difference > LooseTolerance) return difference < 0.0;
  return false;
}

}  // namespace ZEMUNIT015
