/*
 * Measures the members of a group from one base geometry, sorts them into levels by distance and
 * finds which members on different levels are offset partners. The constructor runs the whole
 * build: base geometry first, then a distance and a boundary for each member, then the pair
 * search, which needs both. The search collects candidates per entity, drops ambiguous and
 * one-sided ones, and writes the rest to the partner data and the pair set, which the queries
 * read. A base that cannot be built leaves the group with its members but no pairs.
 */
#include "finders/support/OffsetEntityGroup.h"

#include <cmath>

#include "finders/support/NormalisedEdgeBoundary.h"
#include "finders/support/NormalisedFaceBoundary.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindGeometryType;

bool IsCurveBase(Kind kind) {
  return kind == ZEM::GeometricFindGeometryTypeLine || kind == ZEM::GeometricFindGeometryTypeCircle;
}

// Of the coordinate axes, the one nearest to the line of n (x before y before z at a tie),
// and n turned to its sense.
Dir CanonicalDirection(const Dir& n) {
  const Dir* axes[3] = {&Dir::XAxis(), &Dir::YAxis(), &Dir::ZAxis()};
  const Dir* nearest = axes[0];
  double smallest = AcuteAngleBetweenDirs(n, *axes[0]);
  for (int i = 1; i < 3; ++i) {
    const double angle = AcuteAngleBetweenDirs(n, *axes[i]);
    if (angle < smallest) {
      smallest = angle;
      nearest = axes[i];
    }
  }
  // For n = (0, 0.6, -0.8) the acute angles to y and z are about 53 and 37 degrees, so z is
  // nearest, and the dot product of -0.8 turns n to (0, -0.6, 0.8). Two planes with opposite
  // normals therefore give the same base direction, whichever of them comes first.
  return Vec::Dot(n, *nearest) < 0.0 ? -n : n;
}

// Takes the candidate only when it is perpendicular to the base direction within the tolerance;
// otherwise the base stays as it was.
void SetReferenceDirection(GeometryData& base, const Dir& candidate) {
  if (std::fabs(Vec::Dot(candidate, base.direction)) >= TightTolerance) return;
  base.referenceDirection = candidate;
  base.hasReferenceDirection = true;
}

Vec ApexOf(const GeometryData& geometry) {
  Vec apex;
  geometry.GetConeApex(apex);
  return apex;
}

}  // namespace

// ---- Construction ----

OffsetEntityGroup::OffsetEntityGroup(Interaction* session, const std::vector<RefDefPair>& members)
    : m_interaction(session) {
  // Clear also empties m_members, so it has to run before the members are stored.
  Clear();
  m_members = members;
  if (Initialise()) FindOffsetPairs();
}

OffsetEntityGroup::~OffsetEntityGroup() { Clear(); }

void OffsetEntityGroup::Clear() {
  m_members.clear();
  m_distanceLevels.clear();
  m_allOffsetPairs.clear();
  m_processedPairs.clear();
  m_partnerData.clear();
  // The group owns its boundaries through raw pointers, so they are deleted before the map drops
  // them. Excluded entities have a null entry, which delete ignores.
  for (auto& entry : m_boundaries) delete entry.second;
  m_boundaries.clear();
}

bool OffsetEntityGroup::Initialise() {
  // Too few members to pair counts as success: no levels exist, and FindOffsetPairs returns at
  // once.
  if (m_members.size() < 2) return true;
  if (!ComputeBaseGeometry()) return false;
  // The base kind picks the boundary class for every member. ComputeEffectiveOverlapOnEntity casts
  // boundaries by the same base kind without a check, so the two choices must stay in step.
  const bool curves = IsCurveBase(m_baseGeometry.GetEffectiveGeomType());
  for (const RefDefPair& member : m_members) {
    const GeometryData geometry(member);
    const double distance = ComputeDistanceFromBase(geometry);
    // An excluded entity still gets its level and distance; only its boundary stays null, and that
    // is what keeps it out of the pair search.
    m_distanceLevels[distance].push_back(member.first);
    m_distances[member.first] = distance;
    NormalisedEntityBoundary* boundary = nullptr;
    if (!IsEntityExcludedFromOverlap(member.first)) {
      if (curves)
        boundary = NormalisedEdgeBoundary::Create(member.first, m_baseGeometry);
      else
        boundary = NormalisedFaceBoundary::Create(member.first, m_baseGeometry);
    }
    // A member seen twice keeps its first boundary.
    const auto [at, inserted] = m_boundaries.emplace(member.first, boundary);
    if (!inserted) delete boundary;
  }
  return true;
}

// The first member decides the kind of the base. The others are consulted only to find a profile
// for curves, or the rearmost apex for cones.
bool OffsetEntityGroup::ComputeBaseGeometry() {
  if (m_members.empty()) return false;
  const GeometryData g(m_members.front());
  const Kind kind = g.GetEffectiveGeomType();
  switch (kind) {
    case ZEM::GeometricFindGeometryTypeLine:
    case ZEM::GeometricFindGeometryTypeCircle: {
      Profile* profile = nullptr;
      for (const RefDefPair& member : m_members) {
        Profile* holder = nullptr;
        if (m_interaction->IsProfileWireEntity(member.first, &holder) && holder != nullptr) {
          profile = holder;
          break;
        }
      }
      // Without a profile there is no plane to measure the curves in.
      if (profile == nullptr) return false;
      const Dir& normal = profile->GetPlaneNormal();
      const Vec& position = profile->GetPlanePosition();
      if (kind == ZEM::GeometricFindGeometryTypeLine) {
        // The base line takes its direction from the first member but its position from the
        // profile plane, so the first line need not measure 0. The plane normal becomes the
        // reference direction that ComputeDistanceFromBase needs to measure across the line.
        Vec foot;
        ProjectPointOntoPlane(foot, Vec(), position, normal);
        m_baseGeometry = GeometryData::CreateLine(foot, g.direction);
        SetReferenceDirection(m_baseGeometry, normal);
      } else {
        Vec centre;
        ProjectPointOntoPlane(centre, g.point, position, normal);
        m_baseGeometry = GeometryData::CreateCircle(centre, normal, g.radius);
        SetReferenceDirection(m_baseGeometry, profile->GetPlaneXDirection());
      }
      return true;
    }
    case ZEM::GeometricFindGeometryTypePlane:
      m_baseGeometry = GeometryData::CreatePlane(g.point, CanonicalDirection(g.direction));
      break;
    case ZEM::GeometricFindGeometryTypeCylinder:
      m_baseGeometry =
          GeometryData::CreateCylinder(g.point, CanonicalDirection(g.direction), g.radius);
      break;
    case ZEM::GeometricFindGeometryTypeSphere:
      m_baseGeometry = GeometryData::CreateSphere(g.point, CanonicalDirection(g.direction), g.radius);
      break;
    case ZEM::GeometricFindGeometryTypeTorus:
      m_baseGeometry = GeometryData::CreateTorus(g.point, CanonicalDirection(g.direction), g.radius,
                                                 g.minorRadius);
      break;
    case ZEM::GeometricFindGeometryTypeCone: {
      // The member whose apex lies furthest back along the axis.
      GeometryData c = g;
      // Starting from the rearmost apex puts the other cones on one side of the base, which lets
      // ComputeDistanceFromBase give their distances a single sign.
      for (const RefDefPair& member : m_members) {
        const GeometryData m(member);
        if (Vec::Dot(ApexOf(m) - ApexOf(c), c.direction) < 0.0) c = m;
      }
      // A cone of radius 0 at its point has no axis point of radius 1.
      if (c.radius == 0.0) return false;
      const Vec apex = ApexOf(c);
      // A cone's radius grows in proportion to the distance from its apex, so dividing by the
      // radius finds the axis point of radius 1. With radius 5 at a point 10 from the apex, the
      // base point moves to 2 from the apex. ComputeReferenceGeometryForOverlap relies on this
      // unit radius.
      m_baseGeometry = GeometryData::CreateCone(apex + (c.point - apex) / c.radius, c.direction,
                                                1.0, c.halfAngle);
      break;
    }
    default:
      return false;
  }
  // Lines and circles have already returned with a reference direction from their profile; the
  // remaining kinds take one derived from their own axis.
  SetReferenceDirection(m_baseGeometry, Dir::PerpendicularAxis(m_baseGeometry.direction));
  return true;
}

// Only differences between these distances matter to the pairing, so each kind may measure from
// its own zero: planes and lines from the base point, round shapes by radius.
double OffsetEntityGroup::ComputeDistanceFromBase(const GeometryData& g) const {
  const GeometryData& base = m_baseGeometry;
  switch (base.GetEffectiveGeomType()) {
    case ZEM::GeometricFindGeometryTypePlane:
      return Vec::Dot(g.point - base.point, base.direction);
    case ZEM::GeometricFindGeometryTypeCylinder:
    case ZEM::GeometricFindGeometryTypeSphere:
    case ZEM::GeometricFindGeometryTypeCircle:
      return g.radius;
    case ZEM::GeometricFindGeometryTypeTorus:
      return g.minorRadius;
    case ZEM::GeometricFindGeometryTypeCone:
      // Equal coaxial cones shifted along the axis by L lie L times the sine of the half angle
      // apart, measured square to the surface. A shift of 4 at 30 degrees gives -2, and the base
      // cone itself gives 0.
      return -Vec::Length(ApexOf(g) - ApexOf(base)) * std::sin(base.halfAngle);
    case ZEM::GeometricFindGeometryTypeLine: {
      const Vec reference = base.hasReferenceDirection ? Vec(base.referenceDirection) : Vec();
      // The cross product lies in the profile plane, square to the line. For a base along x
      // through the origin and a normal along z it is -y, so a line at y = 3 measures -3 and one
      // at y = 8 measures -8.
      return Vec::Dot(g.point - base.point, Dir(Vec::Cross(base.direction, reference)));
    }
    default:
      return 0.0;
  }
}

// Edges always take part, and anything that is neither edge nor face never does. A thickness face
// is left out only if one of its dependent features yields bend faces.
bool OffsetEntityGroup::IsEntityExcludedFromOverlap(int entity) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t entityClass = lx.EntityAskClass(entity);
  if (entityClass == NormalisedEntityBoundary::EdgeClass) return false;
  if (entityClass != NormalisedEntityBoundary::FaceClass) return true;
  if (m_interaction->FaceIsLayerFace(entity) || m_interaction->FaceIsInOffset(entity) ||
      lx.FaceHasSingleShell(entity))
    return true;
  if (!m_interaction->FaceIsThicknessFace(entity)) return false;
  std::vector<int32_t> features;
  m_interaction->EntityGetDependentComplexFeatures(entity, features);
  for (int32_t feature : features) {
    FeatureMultipleBodyParameters* parameters =
        m_interaction->GetFeatureMultipleBodyParameters(feature);
    if (parameters == nullptr) continue;
    std::vector<int32_t> bends;
    if (KWMUtils::FeatFindBendFaces(m_interaction->GetVersion(), feature, *parameters, bends,
                                    nullptr, nullptr) > 0)
      return true;
  }
  return false;
}

// The answer decides which faces may pair and the sign of offsets, so it reads the sense of the
// entity itself and not just that of its geometry. A combination that no branch handles counts as
// aligned.
bool OffsetEntityGroup::IsEntityDirectionAlignedWithBase(int entity) {
  const auto cached = m_alignmentCache.find(entity);
  if (cached != m_alignmentCache.end()) return cached->second;
  LXUtils& lx = m_interaction->GetLXUtils();
  const GeometryData g(RefDefPair(entity, nullptr));
  const GeometrySubtype subtype = g.GetSubType();
  const Kind kind = g.geometryType;
  const Dir& base = m_baseGeometry.direction;
  bool aligned = true;
  const bool none = subtype == GeometrySubtypeBoundary;
  if (subtype == GeometrySubtypePlane || (none && kind == ZEM::GeometricFindGeometryTypePlane)) {
    Dir normal;
    lx.FaceAskPlaneNormal(entity, normal, nullptr);
    aligned = Vec::IsCoincident(normal, base);
  } else if (subtype == GeometrySubtypeAxis ||
             (none && kind == ZEM::GeometricFindGeometryTypeLine)) {
    Dir tangent;
    lx.EdgeEvalWithTangent(entity, tangent, nullptr);
    aligned = Vec::IsCoincident(tangent, base);
  } else if (none && (kind == ZEM::GeometricFindGeometryTypeCylinder ||
                      kind == ZEM::GeometricFindGeometryTypeCone ||
                      kind == ZEM::GeometricFindGeometryTypeTorus ||
                      kind == ZEM::GeometricFindGeometryTypeSphere)) {
    // A curved face is aligned when it runs with its surface.
    aligned = !lx.TopolIsReversed(entity);
  } else if (none && kind == ZEM::GeometricFindGeometryTypeCircle) {
    // A circle's axis says nothing of the direction its edge runs in, so a reversed edge has the
    // axis flipped before the comparison.
    const Dir axis = !lx.TopolIsReversed(entity) ? g.direction : -g.direction;
    aligned = Vec::IsCoincident(axis, base);
  }
  m_alignmentCache[entity] = aligned;
  return aligned;
}

// Gives both boundaries of a pair one common size to be compared at, the smaller of the two: radii
// of 10 and 12 are compared at 10. Planes and lines use the base unchanged.
GeometryData OffsetEntityGroup::ComputeReferenceGeometryForOverlap(const GeometryData& g1,
                                                                   const GeometryData& g2) const {
  GeometryData reference = m_baseGeometry;
  switch (m_baseGeometry.GetEffectiveGeomType()) {
    case ZEM::GeometricFindGeometryTypeCylinder:
    case ZEM::GeometricFindGeometryTypeSphere:
    case ZEM::GeometricFindGeometryTypeCircle:
      reference.radius = std::min(g1.radius, g2.radius);
      break;
    case ZEM::GeometricFindGeometryTypeTorus:
      reference.minorRadius = std::min(g1.minorRadius, g2.minorRadius);
      break;
    case ZEM::GeometricFindGeometryTypeCone: {
      const Vec a1 = ApexOf(g1);
      const Vec a2 = ApexOf(g2);
      // Of the two apexes, q is the one further along the axis, which belongs to the cone that is
      // narrower at any given axis point.
      const Vec q = Vec::Dot(a1 - a2, g1.direction) < 0.0 ? a2 : a1;
      const Vec d1 = q - m_baseGeometry.point;
      const Vec d2 = ApexOf(m_baseGeometry) - m_baseGeometry.point;
      // The base has radius 1 at its point, so the ratio of apex distances is the radius there of
      // the cone with apex q. With the base apex 2 behind the point and q 1 behind it, the radius
      // is 0.5; an apex beyond the point makes it negative.
      const double ratio = Vec::Length(d1) / Vec::Length(d2);
      reference.radius = Vec::Dot(d1, m_baseGeometry.direction) < 0.0 ? ratio : -ratio;
      break;
    }
    default:
      break;
  }
  return reference;
}

// ---- Pair finding ----

void OffsetEntityGroup::FindOffsetPairs() {
  // Levels are walked in ascending order and each entity looks only at higher ones, so a pair of
  // entities is tested from its lower side and recorded for both.
  if (m_distanceLevels.size() < 2) return;
  const bool curves = IsCurveBase(m_baseGeometry.GetEffectiveGeomType());
  std::map<int32_t, OffsetCandidates> records;
  const auto recordOf = [&](int32_t entity) -> OffsetCandidates& {
    OffsetCandidates& record = records[entity];
    record.entity = entity;
    return record;
  };
  const DoubleLessThan less;
  for (auto level = m_distanceLevels.begin(); level != m_distanceLevels.end(); ++level) {
    for (int32_t e1 : level->second) {
      const NormalisedEntityBoundary* b1 = BoundaryOf(e1);
      if (b1 == nullptr) continue;
      const GeometryData g1(RefDefPair(e1, nullptr));
      for (auto other = std::next(level); other != m_distanceLevels.end(); ++other) {
        const double delta = std::fabs(other->first - level->first);
        bool found = false;
        for (int32_t e2 : other->second) {
          const NormalisedEntityBoundary* b2 = BoundaryOf(e2);
          if (b2 == nullptr) continue;
          // For curves the value is the partner's distance minus the entity's own, so the two ends
          // get opposite signs. Curves at 0 and 5 record 5 and -5.
          double v1 = delta;
          double v2 = -delta;
          if (!curves) {
            const bool aligned1 = IsEntityDirectionAlignedWithBase(e1);
            // Faces facing the same way are no offset pair.
            if (aligned1 == IsEntityDirectionAlignedWithBase(e2)) continue;
            // Both faces of a pair share one value: positive when the aligned face is on the
            // higher level, negative when it is on the lower. GetConnectedSameValueOffsetPairs
            // derives its key by the same rule.
            v1 = v2 = aligned1 ? -delta : delta;
          }
          const GeometryData g2(RefDefPair(e2, nullptr));
          const GeometryData reference = ComputeReferenceGeometryForOverlap(g1, g2);
          const double overlap = b1->ComputeOverlap(*b2, reference);
          if (!less(0.0, overlap)) continue;
          found = true;
          ConsiderOffsetCandidate(recordOf(e1), e2, v1, overlap, !curves);
          ConsiderOffsetCandidate(recordOf(e2), e1, v2, overlap, !curves);
        }
        // The break waits until the whole level is searched, so all overlapping partners at the
        // nearest distance are kept and higher levels are ignored.
        if (found) break;
      }
    }
  }
  // An entity with partners at two values is ambiguous and takes part in no pair.
  for (auto& [entity, record] : records) {
    // This happens to a curve at 5 with partners at 0 and 10, which holds -5 and 5. All records
    // must be emptied here before the next loop, which drops these entities from their partners'
    // lists.
    if (record.candidates.size() <= 1) continue;
    record.candidates.clear();
    record.overlaps.clear();
  }
  for (auto& [entity, record] : records) {
    KeepMutualCandidates(record, records);
    if (record.overlaps.empty()) continue;
    OffsetPartnerData& data = m_partnerData[entity];
    if (!BuildPartnerData(data, record)) continue;
    // Each pair arrives from both ends, but the set ignores order and keeps the first arrival.
    // Records run in ascending tag order, so the stored pair has the smaller tag first.
    for (const auto& pairs : data.pairsByOffset)
      for (const OffsetEntityPair& pair : pairs) m_allOffsetPairs.insert(pair);
  }
}

// Keeps only the partners at the smallest offset size seen so far. If a face at 10 first meets a
// partner at 0 and later one at 7, the size 3 replaces 10, and the partner at 0 is left with a
// one-sided entry.
void OffsetEntityGroup::ConsiderOffsetCandidate(OffsetCandidates& record, int partner,
                                                double value, double overlap, bool signedMode) {
  const auto add = [&]() {
    record.candidates[value].push_back(partner);
    record.overlaps[partner] = overlap;
  };
  const auto replace = [&]() {
    record.candidates.clear();
    record.overlaps.clear();
    add();
  };
  if (record.candidates.empty()) return add();
  const double f = record.candidates.begin()->first;
  // Curves compare sizes alone, so 5 and -5 are both kept under separate keys and the entity is
  // later found ambiguous. Faces must match in sign as well.
  if ((!signedMode && DoubleEqual(std::fabs(value), std::fabs(f))) ||
      (signedMode && DoubleEqual(value, f)))
    return add();
  if (std::fabs(f) > std::fabs(value)) return replace();
  // A positive offset wins over a negative one of the same size.
  if (signedMode && value > 0.0 && f < 0.0 && DoubleEqual(value, -f)) return replace();
}

// Drops each partner that does not list this entity in return. Pruning the records one after
// another is independent of order, because a dropped entry was one-sided and no other record
// relied on it.
void OffsetEntityGroup::KeepMutualCandidates(OffsetCandidates& record,
                                             const std::map<int32_t, OffsetCandidates>& records) {
  std::set<int32_t> dropped;
  for (const auto& entry : record.overlaps) {
    const auto partner = records.find(entry.first);
    if (partner == records.end() || partner->second.overlaps.count(record.entity) == 0)
      dropped.insert(entry.first);
  }
  if (dropped.empty()) return;
  for (int32_t partner : dropped) record.overlaps.erase(partner);
  for (auto value = record.candidates.begin(); value != record.candidates.end();) {
    std::vector<int32_t>& partners = value->second;
    std::erase_if(partners, [&](int32_t p) { return dropped.count(p) != 0; });
    value = partners.empty() ? record.candidates.erase(value) : std::next(value);
  }
}

bool OffsetEntityGroup::BuildPartnerData(OffsetPartnerData& data, const OffsetCandidates& record) {
  data.entity = record.entity;
  data.overlaps = record.overlaps;
  data.pairsByOffset.clear();
  data.offsetIndex.clear();
  const bool edge = m_interaction->GetLXUtils().EntityIsEdge(record.entity);
  for (const auto& [value, partners] : record.candidates) {
    // An edge's pairs carry the size of the offset, so both ends agree on the value, while the
    // index below keeps the signed value. Lookups for edges therefore need the sign.
    const double stored = edge ? std::fabs(value) : value;
    std::vector<OffsetEntityPair> pairs;
    for (int32_t partner : partners) {
      const auto overlap = record.overlaps.find(partner);
      pairs.emplace_back(record.entity, partner, stored,
                         overlap == record.overlaps.end() ? 0.0 : overlap->second);
    }
    data.offsetIndex[value] = static_cast<int32_t>(data.pairsByOffset.size());
    data.pairsByOffset.push_back(std::move(pairs));
  }
  return !data.pairsByOffset.empty();
}

// ---- Simple queries ----

bool OffsetEntityGroup::IsFoundOffsetEntityPair(int first, int second,
                                                OffsetEntityPair* pair) const {
  // The zero value and overlap are placeholders, since the set's ordering looks only at the tags.
  const auto found = m_allOffsetPairs.find(OffsetEntityPair(first, second, 0.0, 0.0));
  if (found == m_allOffsetPairs.end()) return false;
  if (pair != nullptr) *pair = *found;
  return true;
}

bool OffsetEntityGroup::IsOffsetPairProcessed(const OffsetEntityPair& pair) const {
  return m_processedPairs.count(pair) != 0;
}

void OffsetEntityGroup::SetOffsetPairAsProcessed(const OffsetEntityPair& pair) {
  m_processedPairs.insert(pair);
}

// The pointer leads into the partner data, which does not change after construction, so it holds
// as long as the group does.
const std::vector<OffsetEntityPair>* OffsetEntityGroup::PairsAtKey(int entity, double key) const {
  const auto data = m_partnerData.find(entity);
  if (data == m_partnerData.end()) return nullptr;
  const auto index = data->second.offsetIndex.find(key);
  if (index == data->second.offsetIndex.end()) return nullptr;
  return &data->second.pairsByOffset[static_cast<size_t>(index->second)];
}

int OffsetEntityGroup::GetOffsetPairsAtDistance(int entity, double value,
                                                std::vector<OffsetEntityPair>& out) {
  out.clear();
  if (m_partnerData.count(entity) == 0) return 0;
  // For an edge the value is taken relative to the edge's own direction, whereas the keys follow
  // the base. If the edge runs against the base and its partner lies 5 higher, the caller asks for
  // -5 and the key becomes 5.
  double key = value;
  if (m_interaction->GetLXUtils().EntityIsEdge(entity) && !IsEntityDirectionAlignedWithBase(entity))
    key = -value;
  if (const std::vector<OffsetEntityPair>* pairs = PairsAtKey(entity, key)) out = *pairs;
  return static_cast<int>(out.size());
}

int OffsetEntityGroup::GetOffsetPairsOfEntity(
    int entity, std::vector<std::vector<OffsetEntityPair>>& out) const {
  out.clear();
  const auto data = m_partnerData.find(entity);
  if (data != m_partnerData.end()) out = data->second.pairsByOffset;
  return static_cast<int>(out.size());
}

const NormalisedEntityBoundary* OffsetEntityGroup::TestGetNormalisedEntityBoundary(
    int entity) const {
  return BoundaryOf(entity);
}

GeometryData OffsetEntityGroup::TestComputeReferenceGeometryForOverlap(int first,
                                                                       int second) const {
  return ComputeReferenceGeometryForOverlap(GeometryData(RefDefPair(first, nullptr)),
                                            GeometryData(RefDefPair(second, nullptr)));
}

// An unknown entity gives 0.0, which cannot be told from a member that lies on the base.
double OffsetEntityGroup::DistanceOf(int entity) const {
  const auto found = m_distances.find(entity);
  return found == m_distances.end() ? 0.0 : found->second;
}

// Null means either that the entity is no member or that it was excluded from overlap.
const NormalisedEntityBoundary* OffsetEntityGroup::BoundaryOf(int entity) const {
  const auto found = m_boundaries.find(entity);
  return found == m_boundaries.end() ? nullptr : found->second;
}

}  // namespace ZEMUNIT015
