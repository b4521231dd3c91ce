// The coplaxis finder: for a from axis, the planes holding it perpendicular to each reference
// plane of the options; for a to axis, which of them it shares.
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/GeometricFinder.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "model/base/ZEMPart.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

RefDefPair PairOf(const GeometryData& g) { return RefDefPair(g.tag, g.instance); }

// A zero tag matches nothing, so geometry without an entity does not count as already set up.
bool Describes(const GeometryData& g, const RefDefPair& pair) {
  return g.tag != 0 && g.tag == pair.first && g.instance == pair.second;
}

bool IsCandidateKind(ZEM::GeometricFindGeometryType kind) {
  switch (kind) {
    case ZEM::GeometricFindGeometryTypePlane:
    case ZEM::GeometricFindGeometryTypeCylinder:
    case ZEM::GeometricFindGeometryTypeCone:
    case ZEM::GeometricFindGeometryTypeTorus:
    case ZEM::GeometricFindGeometryTypeLine:
    case ZEM::GeometricFindGeometryTypeCircle:
    case ZEM::GeometricFindGeometryTypeEllipse:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Rebuilds the candidate map and the coplaxis planes for one from axis. SetupToGeometry reads
// both, so this must run first. A repeat call for the same pair returns at once and keeps the
// planes, so one from axis can be tried against many to axes at little cost.
void GeometricFinder::CoplaxisFinder::SetupFromGeometry(const RefDefPair& pair,
                                                        const FoundRelationshipData* data) {
  if (Describes(m_fromGeometry, pair)) return;
  if (data == nullptr && m_owner != nullptr)
    data = &m_owner->GetFoundData().GetFoundRelationshipData(pair);
  Clear();
  if (m_candidatePlanes.empty() || data == nullptr) return;
  m_fromGeometry = data->GetGeometry();
  if (!m_fromGeometry.HasAxis()) return;
  for (const GeometryData& candidate : m_candidatePlanes) {
    const RefDefPair candidatePair = PairOf(candidate);
    // A null second argument means the recorded planes are not wanted here, only whether this
    // reference is done.
    if (data->IsRefDefPairCompletedForCoplaxisDir(candidatePair, nullptr)) continue;
    if (m_owner == nullptr || !m_owner->AreRefDefPairsInSameSpace(pair, candidatePair)) continue;
    // An axis along the candidate's normal lies in endless planes perpendicular to the candidate,
    // so no plane can be fixed until the to axis is known. Otherwise the plane is unique: an axis
    // along z through (0, 5, 0) with a candidate normal along x gives the plane y = 5.
    const bool along = Dir::IsParallel(m_fromGeometry.direction, candidate.direction);
    m_candidateMap[candidatePair].axisAlongNormal = along;
    if (!along) {
      const GeometryData plane = GeometryData::CreatePlane(
          m_fromGeometry.point, Dir::UnitNormal(m_fromGeometry.direction, candidate.direction));
      FindOrInsertCoplaxisPlane(FoundRelationshipData::PlaneRecordOf(plane), candidate);
    }
    m_matchingPlanes.push_back(candidate);
  }
}

// Narrows the candidates to those still worth testing for this to axis. It depends on the from
// geometry and on the map that SetupFromGeometry filled; without a usable axis on both sides the
// list stays empty.
void GeometricFinder::CoplaxisFinder::SetupToGeometry(const RefDefPair& pair,
                                                      const FoundRelationshipData* data) {
  if (Describes(m_toGeometry, pair)) return;
  if (data == nullptr && m_owner != nullptr)
    data = &m_owner->GetFoundData().GetFoundRelationshipData(pair);
  m_matchingPlanes.clear();
  if (m_candidatePlanes.empty() || data == nullptr) return;
  m_toGeometry = data->GetGeometry();
  if (m_fromGeometry.tag == 0 || m_fromGeometry.geometryType == ZEM::GeometricFindGeometryTypeMax ||
      !m_toGeometry.HasAxis())
    return;
  for (const GeometryData& candidate : m_candidatePlanes) {
    const RefDefPair candidatePair = PairOf(candidate);
    // A candidate missing from the map was dropped by the from setup, as already completed or in
    // another space.
    if (m_candidateMap.count(candidatePair) == 0) continue;
    const std::vector<FoundRelationshipData::PlaneRecord>* planes = nullptr;
    if (data->IsRefDefPairCompletedForCoplaxisDir(candidatePair, &planes)) continue;
    bool holdsFromAxis = false;
    // A plane already recorded for the to axis that also holds the from axis means this reference
    // has been dealt with for the two. Direction times cosine is a point on the plane: (0, 1, 0)
    // with 5 gives (0, 5, 0).
    if (planes != nullptr)
      for (const FoundRelationshipData::PlaneRecord& record : *planes)
        if (IsLineInPlane(m_fromGeometry.point, m_fromGeometry.direction,
                          record.dir * record.cosine, record.dir)) {
          holdsFromAxis = true;
          break;
        }
    if (!holdsFromAxis) m_matchingPlanes.push_back(candidate);
  }
}

void GeometricFinder::CoplaxisFinder::SetupFromAndToGeometries(
    const RefDefPair& from, const FoundRelationshipData* fromData, const RefDefPair& to,
    const FoundRelationshipData* toData) {
  SetupFromGeometry(from, fromData);
  SetupToGeometry(to, toData);
}

// Tests one reference on its own, without the finder's recorded planes. The output plane may be
// null and is written only on success.
bool GeometricFinder::CoplaxisFinder::CheckCoplaxis(const GeometryData& from,
                                                    const GeometryData& to,
                                                    const GeometryData& candidatePlane,
                                                    GeometryData* plane) const {
  if (!from.HasAxis() || !to.HasAxis() || !IsCandidateKind(candidatePlane.GetEffectiveGeomType()))
    return false;
  const bool fromAlong = Dir::IsParallel(from.direction, candidatePlane.direction);
  const bool toAlong = Dir::IsParallel(to.direction, candidatePlane.direction);
  Vec point;
  Dir normal;
  // The from axis and the candidate normal fix the plane, so all that remains is whether the to
  // axis lies in it.
  if (!fromAlong) {
    point = from.point;
    normal = Dir::UnitNormal(from.direction, candidatePlane.direction);
    if (!IsLineInPlane(to.point, to.direction, point, normal)) return false;
  } else if (toAlong) {
    // One line gives no plane.
    if (IsPointOnLine(from.point, to.point, to.direction)) return false;
    // Both axes stand perpendicular to the candidate, so the plane is the one through both lines.
    // Axes along z through (0, 0, 0) and (4, 0, 0) give the plane y = 0.
    point = from.point;
    normal = Dir::UnitNormal(from.direction, from.point - to.point);
  } else {
    // Only the from axis runs along the candidate normal, so the to axis fixes the plane and the
    // from axis is tested against it.
    point = to.point;
    normal = Dir::UnitNormal(to.direction, candidatePlane.direction);
    if (!IsLineInPlane(from.point, from.direction, point, normal)) return false;
  }
  if (plane != nullptr) *plane = GeometryData::CreatePlane(point, normal);
  return true;
}

// Returns the plane's index and whether the candidate was newly tied to a plane. The link is kept
// both ways, in the plane's candidates and in the candidate's plane indices, and both sides must
// change together. The indices are positions in the plane list, so removing or reordering planes
// would break them.
std::pair<int, bool> GeometricFinder::CoplaxisFinder::FindOrInsertCoplaxisPlane(
    const AlignedDir& plane, const GeometryData& candidatePlane) {
  const RefDefPair candidatePair = PairOf(candidatePlane);
  std::pair<int, bool> result(-1, false);
  for (size_t i = 0; i < m_coplaxisPlanes.size(); ++i) {
    CoplaxisPlane& recorded = m_coplaxisPlanes[i];
    if (!DoubleEqual(recorded.distance, plane.cosine) || !Dir::IsParallel(recorded.normal, plane.dir))
      continue;
    result.first = static_cast<int>(i);
    if (recorded.candidates.insert(candidatePair).second) {
      result.second = true;
      m_candidateMap[candidatePair].planeIndices.insert(result.first);
    }
  }
  if (result.first >= 0) return result;
  m_coplaxisPlanes.push_back(CoplaxisPlane{plane.dir, plane.cosine, {candidatePair}});
  result = {static_cast<int>(m_coplaxisPlanes.size()) - 1, true};
  m_candidateMap[candidatePair].planeIndices.insert(result.first);
  return result;
}

int GeometricFinder::CoplaxisFinder::FindCoplaxis(const GeometryData& a, const GeometryData& b,
                                                  std::vector<FoundRelationshipAuxInfo>& found) {
  SetupFromAndToGeometries(PairOf(a), nullptr, PairOf(b), nullptr);
  const bool parallel = Dir::IsParallel(m_fromGeometry.direction, m_toGeometry.direction);
  // A set, because several references can lead to the same plane, which must be reported once with
  // all its references.
  std::set<int> indices;
  FoundRelationshipAuxInfo::RefDefPairSet references;
  for (const GeometryData& candidate : m_matchingPlanes) {
    const RefDefPair candidatePair = PairOf(candidate);
    const auto entry = m_candidateMap.find(candidatePair);
    if (entry == m_candidateMap.end()) continue;
    if (entry->second.axisAlongNormal) {
      GeometryData plane;
      if (parallel) {
        // Parallel axes that both run along the normal are perpendicular to the reference whatever
        // plane is chosen. Index -1 stands for this case, and its references are gathered into one
        // result.
        indices.insert(-1);
        references.insert(candidatePair);
      } else if (CheckCoplaxis(m_fromGeometry, m_toGeometry, candidate, &plane)) {
        indices.insert(
            FindOrInsertCoplaxisPlane(FoundRelationshipData::PlaneRecordOf(plane), candidate).first);
      }
    } else if (!entry->second.planeIndices.empty()) {
      // An axis not along the normal has one plane per reference, so the first index is enough.
      const int index = *entry->second.planeIndices.begin();
      const CoplaxisPlane& plane = m_coplaxisPlanes[index];
      if (IsLineInPlane(m_toGeometry.point, m_toGeometry.direction, plane.normal * plane.distance,
                        plane.normal))
        indices.insert(index);
    }
  }
  // Results are built after the loop because a later candidate can still add itself to a plane
  // found earlier; copying the candidates sooner would miss it.
  for (int index : indices) {
    if (index >= 0 && index < static_cast<int>(m_coplaxisPlanes.size())) {
      const CoplaxisPlane& plane = m_coplaxisPlanes[index];
      found.emplace_back(ZEM::GeometricFindRelationshipTypeCoplaxis, index,
                         GeometryData::CreatePlane(plane.normal, plane.distance), plane.candidates);
    } else if (index == -1) {
      // With no single plane to report, the from axis itself goes in as the auxiliary geometry.
      // This entry counts in the returned total like any other.
      found.emplace_back(ZEM::GeometricFindRelationshipTypeCoplaxis, -1, m_fromGeometry,
                         references);
    }
  }
  return static_cast<int>(indices.size());
}

}  // namespace ZEMUNIT015
