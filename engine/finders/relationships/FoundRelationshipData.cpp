/*
 * Keeps, for one geometry, the relationships it takes part in and a record of which searches are
 * already done. Relationships are filed by kind and handed out as lists of pointers. Completion is
 * a bit per kind in m_completedTypes, but for some geometries a kind is gathered subtype by
 * subtype before its bit is set. Coplaxis and symmetry also have finer records, per reference and
 * per plane, and the queries on these give way to HasType once it reports the whole kind.
 */
#include "finders/relationships/FoundRelationshipData.h"

#include <cmath>
#include <utility>

#include "finders/relationships/FoundRelationship.h"
#include "foundation/Assertions.h"
#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kSameDirection = ZEM::GeometricFindRelationshipTypeSameDirection;
constexpr int kLiesOnPlane = ZEM::GeometricFindRelationshipTypeLiesOnPlane;
constexpr int kLiesOnAxis = ZEM::GeometricFindRelationshipTypeLiesOnAxis;
constexpr int kCoplaxis = ZEM::GeometricFindRelationshipTypeCoplaxis;
constexpr int kSymmetric = ZEM::GeometricFindRelationshipTypeSymmetric;

}  // namespace

// Gives one record for a plane whichever way its normal points. For direction (0, 0, -1) and point
// (0, 0, 5), c is -5, so the direction is flipped to (0, 0, 1) and 5 is stored; the opposite
// normal gives c = 5 and the same record. Despite its name, cosine here holds the size of that dot
// product, which is the distance from the origin for a unit normal.
FoundRelationshipData::PlaneRecord FoundRelationshipData::PlaneRecordOf(const GeometryData& plane) {
  const double c = Vec::Dot(plane.direction, plane.point);
  // Near zero the sign of c is only rounding noise and cannot choose a side, hence the separate
  // rule.
  if (DoubleIsZero(c)) {
    // Through the origin: the sense comes from the normal's first clear coordinate.
    FoundRelationshipData::PlaneRecord record =
        Dir::AlignWith(Dir::AnyPerpendicular(plane.direction), plane.direction);
    record.cosine = 0.0;
    return record;
  }
  FoundRelationshipData::PlaneRecord record;
  record.dir = c < 0 ? -plane.direction : plane.direction;
  record.cosine = std::fabs(c);
  return record;
}

FoundRelationshipData::FoundRelationshipData(Interaction*, const RefDefPair& pair) {
  m_geometry.SetGeometryData(pair, GeometrySubtypeBoundary);
}

// Appends without looking for duplicates, so a relationship added twice is listed twice.
void FoundRelationshipData::AddFoundRelationship(FoundRelationship* relationship) {
  m_relationshipsByType[relationship->GetType()].push_back(relationship);
}

// The output is replaced, not extended; within a kind the relationships keep the order in which
// they were added.
int FoundRelationshipData::GetFoundRelationships(std::vector<FoundRelationship*>& out) const {
  out.clear();
  for (const auto& [kind, list] : m_relationshipsByType)
    out.insert(out.end(), list.begin(), list.end());
  return static_cast<int>(out.size());
}

int FoundRelationshipData::GetFoundRelationships(int kind,
                                                 std::vector<FoundRelationship*>& out) const {
  const auto found = m_relationshipsByType.find(kind);
  if (found == m_relationshipsByType.end())
    out.clear();
  else
    out = found->second;
  return static_cast<int>(out.size());
}

int FoundRelationshipData::GetRejectedRelationships(std::vector<FoundRelationship*>& out) const {
  out = m_rejectedRelationships;
  return static_cast<int>(out.size());
}

// A torus or circle has a centre, an axis and a plane that can each be searched separately, so for
// these three kinds one finished search does not finish the kind.
bool FoundRelationshipData::CompletesPerSubtype(int kind) const {
  const ZEM::GeometricFindGeometryType geometry = m_geometry.GetEffectiveGeomType();
  return (geometry == ZEM::GeometricFindGeometryTypeTorus ||
          geometry == ZEM::GeometricFindGeometryTypeCircle) &&
         (kind == kLiesOnPlane || kind == kLiesOnAxis || kind == kSameDirection);
}

const std::set<int>* FoundRelationshipData::SubtypeSet(int kind) const {
  if (kind == kLiesOnPlane) return &m_liesOnPlaneSubtypes;
  if (kind == kLiesOnAxis) return &m_liesOnAxisSubtypes;
  if (kind == kSameDirection) return &m_sameDirectionSubtypes;
  return nullptr;
}

// Reuses the const lookup; the cast only gives back the write access this non-const object already
// has.
std::set<int>* FoundRelationshipData::SubtypeSet(int kind) {
  return const_cast<std::set<int>*>(std::as_const(*this).SubtypeSet(kind));
}

// For a circle and the lies-on-axis kind, a call with the centre stores one subtype and leaves the
// bit clear; a second call with the axis brings the set to the needed two and sets it. Repeating
// the centre changes nothing, because the set ignores duplicates.
void FoundRelationshipData::SetRelationshipTypeCompleted(int kind, const GeometrySubtype* subtype) {
  // The kind is used as a shift count on a 32-bit mask, where 32 or more would be undefined
  // behaviour.
  if (kind < 0 || kind >= 32) return;
  if (!CompletesPerSubtype(kind)) {
    m_completedTypes |= 1u << kind;
    return;
  }
  // Same direction may be finished in one step by giving no subtype; the other two kinds must name
  // one.
  if (kind == kSameDirection && subtype == nullptr) {
    m_completedTypes |= 1u << kind;
    return;
  }
  if (subtype == nullptr) {
    Assertions::Check(false, "FoundRelationshipData: a subtype is needed");
    return;
  }
  const int s = *subtype;
  bool accepted = false;
  size_t needed = 0;
  if (kind == kLiesOnPlane) {
    accepted = s == GeometrySubtypeCentre || s == GeometrySubtypeAxis || s == GeometrySubtypePlane;
    needed = 3;
  } else if (kind == kLiesOnAxis) {
    accepted = s == GeometrySubtypeCentre || s == GeometrySubtypeAxis;
    needed = 2;
  } else {
    accepted = s == GeometrySubtypeAxis || s == GeometrySubtypePlane;
    needed = 2;
  }
  // A foreign subtype must stay out of the set, since completion is judged by the set's size
  // alone.
  if (!accepted) {
    Assertions::Check(false, "FoundRelationshipData: a subtype the kind does not take");
    return;
  }
  std::set<int>& subtypes = *SubtypeSet(kind);
  subtypes.insert(s);
  if (subtypes.size() == needed) m_completedTypes |= 1u << kind;
}

bool FoundRelationshipData::IsGeometrySubtypeCompletedForRelationshipType(
    int kind, GeometrySubtype subtype) const {
  if (HasType(kind)) return true;
  if (!CompletesPerSubtype(kind)) return false;
  // SubtypeSet cannot return null here, because CompletesPerSubtype lets through just the three
  // kinds that have a set.
  return SubtypeSet(kind)->count(subtype) != 0;
}

// Records the plane under each reference. The flag stored with an entry says whether the
// reference's direction is parallel to this geometry's own. A parallel reference goes on
// collecting planes, while one that is not parallel keeps the single plane it was created with and
// is skipped from then on.
void FoundRelationshipData::AddCoplaxisDirections(const GeometryData& plane,
                                                  const std::vector<RefDefPair>& references) {
  for (const RefDefPair& reference : references) {
    auto found = m_coplaxisDirections.find(reference);
    if (found != m_coplaxisDirections.end() && !found->second.second) continue;
    if (HasType(kCoplaxis)) continue;
    if (found == m_coplaxisDirections.end()) {
      const GeometryData own(reference);
      const bool parallel = Dir::IsParallel(own.direction, m_geometry.direction);
      m_coplaxisDirections.emplace(reference, CoplaxisEntry({PlaneRecordOf(plane)}, parallel));
    } else {
      found->second.first.push_back(PlaneRecordOf(plane));
    }
  }
}

// A reference counts as completed once it has an entry that is not parallel, or once HasType
// reports coplaxis as a whole. The planes pointer is set only when an entry exists, even if the
// answer is true, so the caller should initialise it. It points at the stored list, not a copy.
bool FoundRelationshipData::IsRefDefPairCompletedForCoplaxisDir(
    const RefDefPair& reference, const std::vector<PlaneRecord>** planes) const {
  const auto found = m_coplaxisDirections.find(reference);
  if (found == m_coplaxisDirections.end()) return HasType(kCoplaxis);
  if (planes != nullptr) *planes = &found->second.first;
  return !found->second.second || HasType(kCoplaxis);
}

bool FoundRelationshipData::IsSymmetryPlaneCompleted(const RefDefPair& plane) const {
  return HasType(kSymmetric) || m_completedSymmetryPlanes.count(plane) != 0;
}

}  // namespace ZEMUNIT015
