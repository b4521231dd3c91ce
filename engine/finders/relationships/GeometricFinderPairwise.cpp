// The pairwise tests of the finder: which requested kinds hold between two geometry records,
// with the lies-on-edge and tangent checks they rest on.
#include <lithocore/lx.h>

#include <cassert>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "finders/relations/RelationQuery.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/support/OffsetEntityGroup.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using Kind = ZEM::GeometricFindGeometryType;
using Relationship = ZEM::GeometricFindRelationshipType;

// Bit test on a mask that holds one bit per kind. With requested 5 (binary 101), kind 2 gives 5 >>
// 2 = 1 and so true, while kind 1 gives 2, whose low bit is 0. The kind has to lie in 0..31, since
// a wider or negative shift of a 32-bit value is undefined.
bool Has(uint32_t requested, Relationship kind) { return (requested >> kind) & 1u; }

bool IsLineOrCircle(Kind kind) {
  return kind == ZEM::GeometricFindGeometryTypeLine || kind == ZEM::GeometricFindGeometryTypeCircle;
}

// The tag alone does not identify an entity: the same tag under two instances counts as two
// different entities.
bool SameEntity(const GeometryData& a, const GeometryData& b) {
  return a.tag == b.tag && a.instance == b.instance;
}

}  // namespace

// Fills found with one record per relationship that holds and returns their number; earlier
// contents are dropped. The kinds are tested from strong to weak, so that what the identity, axis
// and plane tests learn can spare later tests. A record of type Tangent, LiesOnEdge or Symmetric
// may state a purely geometric match: its refDefPairs are filled here just when the stronger
// condition holds too, and HasRelationshipWithExternalRefDefPairs relies on that difference.
int GeometricFinder::FindBestMatchingRelationshipsBetween(
    const GeometryData& a, const GeometryData& b, const uint32_t& requested,
    std::vector<FoundRelationshipAuxInfo>& found) {
  found.clear();
  found.reserve(15);
  auto record = [&found](Relationship kind) { found.emplace_back(kind, 0); };
  // These flags are by-products of the identity comparison. When Identical is not requested they
  // stay false, and the kinds below run their own tests.
  bool identical = false, sameAxis = false, samePlane = false, sameCentre = false,
       parallel = false, sameShape = false;
  if (Has(requested, ZEM::GeometricFindRelationshipTypeIdentical)) {
    identical = CompareGeometryData(a, b, &sameAxis, &samePlane, &sameCentre, &parallel, &sameShape);
    if (identical) record(ZEM::GeometricFindRelationshipTypeIdentical);
  }

  bool axisFound = false;
  // For identical geometry the implied kinds are recorded without asking the mask. A request for
  // Identical alone, with sameAxis and parallel set, yields Identical, SameAxis and SameDirection,
  // so callers must expect kinds they did not request.
  if (identical && sameAxis) {
    axisFound = true;
  } else if (Has(requested, ZEM::GeometricFindRelationshipTypeSameAxis)) {
    bool axisParallel = false;
    axisFound = sameAxis || GeometryDataAxesCoincident(a, b, &axisParallel);
    // When sameAxis is already true the axis test is short-circuited and axisParallel keeps its
    // initial false. Copying it then would wipe out the parallel flag that the identity comparison
    // delivered.
    if (!sameAxis) parallel = axisParallel;
  }
  if (axisFound) record(ZEM::GeometricFindRelationshipTypeSameAxis);

  bool planeFound = false;
  if (identical && samePlane) {
    planeFound = true;
  } else if (Has(requested, ZEM::GeometricFindRelationshipTypeSamePlane)) {
    bool planeParallel = false;
    planeFound = samePlane || GeometryDataPlanesCoincident(a, b, &planeParallel);
    // Same guard as for the axis: planeParallel means something just when the plane test has
    // really run.
    if (!samePlane) parallel = planeParallel;
  }
  if (planeFound) record(ZEM::GeometricFindRelationshipTypeSamePlane);

  if (identical && sameCentre)
    record(ZEM::GeometricFindRelationshipTypeSameCentre);
  else if (Has(requested, ZEM::GeometricFindRelationshipTypeSameCentre) &&
           (sameCentre || GeometryDataCentresCoincident(a, b)))
    record(ZEM::GeometricFindRelationshipTypeSameCentre);

  bool directionFound = false;
  // A shared axis or plane together with the parallel flag settles the direction, even if
  // SameDirection was not requested. Otherwise the kind is tested on request, and the parallel
  // flag again saves the separate comparison.
  if ((identical || axisFound || planeFound) && parallel)
    directionFound = true;
  else if (Has(requested, ZEM::GeometricFindRelationshipTypeSameDirection))
    directionFound = parallel || GeometryDataDirectionsParallel(a, b);
  if (directionFound) record(ZEM::GeometricFindRelationshipTypeSameDirection);

  if (identical && sameShape) {
    record(ZEM::GeometricFindRelationshipTypeSameShape);
  } else if (Has(requested, ZEM::GeometricFindRelationshipTypeSameShape)) {
    // The shape test has to check the axes itself just when the options ask for matching axes and
    // nothing above has shown the directions to be parallel.
    const bool requireParallel = m_options != nullptr && m_options->GetSimilarMatchAxes() &&
                                 !directionFound && !parallel;
    if (sameShape || GeometryDataSameShape(a, b, requireParallel))
      record(ZEM::GeometricFindRelationshipTypeSameShape);
  }

  // The finder works on state set up beforehand: both callers in this document that request this
  // kind call SetupFromAndToGeometries for the pair first. The call stands outside the block
  // below, so an entity may also be tested against itself.
  if (Has(requested, ZEM::GeometricFindRelationshipTypeCoplaxis))
    m_coplaxisFinder.FindCoplaxis(a, b, found);

  // The kinds in this block need two distinct entities; an entity compared with itself skips them
  // all.
  if (!SameEntity(a, b)) {
    if (Has(requested, ZEM::GeometricFindRelationshipTypePerpendicular) &&
        GeometryDataDirectionsPerpendicular(a, b))
      record(ZEM::GeometricFindRelationshipTypePerpendicular);
    std::vector<int> senses;
    if (Has(requested, ZEM::GeometricFindRelationshipTypeLiesOnPlane)) {
      GeometryDataLiesOnPlaneSenses(a, b, senses);
      // One record per sense, so a single pair can contribute several records of this kind, or
      // none when the list is empty.
      for (int sense : senses) found.emplace_back(ZEM::GeometricFindRelationshipTypeLiesOnPlane, sense);
    }
    if (Has(requested, ZEM::GeometricFindRelationshipTypeLiesOnAxis)) {
      GeometryDataLiesOnAxisSenses(a, b, senses);
      for (int sense : senses) found.emplace_back(ZEM::GeometricFindRelationshipTypeLiesOnAxis, sense);
    }
    if (Has(requested, ZEM::GeometricFindRelationshipTypeSymmetric)) {
      std::vector<std::pair<RefDefPair, bool>> planes;
      m_symmetryFinder.FindSymmetryInSameSpace(a, b, planes);
      // Each symmetry plane gives its own record. Entity b is added to it just for a full match,
      // which is how the pre-filter tells a real partner from a mere candidate plane.
      for (const auto& [plane, fullMatch] : planes) {
        found.emplace_back(ZEM::GeometricFindRelationshipTypeSymmetric, plane, 0);
        if (fullMatch) found.back().refDefPairs.insert(RefDefPair(b.tag, b.instance));
      }
    }
    const Kind kindA = a.GetEffectiveGeomType(), kindB = b.GetEffectiveGeomType();
    // Identical geometry is not reported as tangent, but that can be known only if Identical was
    // requested as well; without that request identical is false and the tangent test goes ahead.
    if (Has(requested, ZEM::GeometricFindRelationshipTypeTangent) &&
        !(Has(requested, ZEM::GeometricFindRelationshipTypeIdentical) && identical)) {
      // Nothing is computed for two geometries that are neither line nor circle. The record merely
      // marks the pair as a candidate, with empty refDefPairs, and the pre-filter puts the
      // question to the relation query. A line or circle paired with some other kind gives no
      // record at all.
      if (!IsLineOrCircle(kindA) && !IsLineOrCircle(kindB)) {
        record(ZEM::GeometricFindRelationshipTypeTangent);
      } else if (IsLineOrCircle(kindA) && IsLineOrCircle(kindB)) {
        Vec point;
        if (FindTangentPointBetweenCurveGeometries(a, b, point)) {
          found.emplace_back(ZEM::GeometricFindRelationshipTypeTangent,
                             GeometryData::CreatePoint(point));
          // The tangent point so far belongs to the unbounded line or full circle. Entity b is
          // added once the point is accepted for the entities themselves; passing it along saves
          // computing it again.
          if (IsTangentPointOnEntities(a, b, &point))
            found.back().refDefPairs.insert(RefDefPair(b.tag, b.instance));
        }
      }
    }
    // Recorded for each requested pair of distinct entities without a test. A caller that takes a
    // record as proof must clear this bit first, as HasRelationshipWithExternalRefDefPairs does.
    if (Has(requested, ZEM::GeometricFindRelationshipTypeTangentAtEdge))
      record(ZEM::GeometricFindRelationshipTypeTangentAtEdge);
    bool onEdge = false;
    if (Has(requested, ZEM::GeometricFindRelationshipTypeLiesOnEdge) &&
        CheckLiesOnEdge(a, b, onEdge)) {
      record(ZEM::GeometricFindRelationshipTypeLiesOnEdge);
      // A point on the curve is enough for the record; both entities are added when the point also
      // lies on the bounded edge.
      if (onEdge) {
        found.back().refDefPairs.insert(RefDefPair(a.tag, a.instance));
        found.back().refDefPairs.insert(RefDefPair(b.tag, b.instance));
      }
    }
  }

  if (Has(requested, ZEM::GeometricFindRelationshipTypeOffset) &&
      OffsetFinder::CheckGeometricOffset(a, b))
    record(ZEM::GeometricFindRelationshipTypeOffset);
  return static_cast<int>(found.size());
}

// Accepts the point and the curve in either order and returns whether the point lies on the
// curve's geometry. The out flag says more: that the point is on the edge itself. It is written
// just when the result is true, so callers must set it to false beforehand.
bool GeometricFinder::CheckLiesOnEdge(const GeometryData& a, const GeometryData& b,
                                      bool& onEdgeTopology) {
  const bool aIsPoint = a.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypePoint;
  const GeometryData& point = aIsPoint ? a : b;
  const GeometryData& curve = aIsPoint ? b : a;
  // Reached with a false test when at least one side is a point. Two points pass this line, but
  // then the second one stands as the curve and falls into the default case, which returns false.
  if (point.GetEffectiveGeomType() != ZEM::GeometricFindGeometryTypePoint) return false;
  LXUtils lx;
  bool onCurve = false;
  switch (curve.GetEffectiveGeomType()) {
    case ZEM::GeometricFindGeometryTypeLine:
      onCurve = IsPointOnLine(point.point, curve.point, curve.direction);
      break;
    case ZEM::GeometricFindGeometryTypeCircle:
      onCurve = DoubleEqual(Vec::Length(point.point - curve.point), curve.radius);
      break;
    case ZEM::GeometricFindGeometryTypeBCurve:
    case ZEM::GeometricFindGeometryTypeEllipse: {
      // A distance of 1.0 stands for "not on the curve", so a failed range call ends in false
      // instead of reading a distance that was not delivered.
      double distance = 1.0;
      if (!lx.CurveRangeLocalVector(lx.EntityAskGeometry(curve.tag), point.point, distance))
        distance = 1.0;
      onCurve = DoubleEqual(distance, 0.0);
      break;
    }
    default:
      return false;
  }
  if (!onCurve) return false;
  onEdgeTopology = false;
  int32_t topol = 0;
  // The geometry of an edge extends beyond its ends, so containment is asked of the edge too. The
  // hit may be reported as the edge itself or as a vertex that bounds an edge; both count. A curve
  // that is not an edge leaves the flag false.
  if (lx.EntityIsEdge(curve.tag) && lx.EdgeContainsVector(curve.tag, point.point, &topol))
    onEdgeTopology = topol == curve.tag || lx.VertexAskEdgeOfType(topol, nullptr);
  return true;
}

// Works on unbounded lines and full circles, so the point may lie outside the actual edges;
// IsTangentPointOnEntities checks that. Any pairing other than line with circle or circle with
// circle returns false. The point may have been written even when the result is false, so read it
// after true only.
bool GeometricFinder::FindTangentPointBetweenCurveGeometries(const GeometryData& a,
                                                             const GeometryData& b,
                                                             Vec& point) const {
  const Kind kindA = a.GetEffectiveGeomType(), kindB = b.GetEffectiveGeomType();
  const bool lineA = kindA == ZEM::GeometricFindGeometryTypeLine;
  const bool lineB = kindB == ZEM::GeometricFindGeometryTypeLine;
  const bool circleA = kindA == ZEM::GeometricFindGeometryTypeCircle;
  const bool circleB = kindB == ZEM::GeometricFindGeometryTypeCircle;
  if ((lineA && circleB) || (circleA && lineB)) {
    const GeometryData& line = lineA ? a : b;
    const GeometryData& circle = lineA ? b : a;
    // Tangency needs the line in the plane of the circle. Its contact is then the foot of the
    // perpendicular from the centre, which must be exactly one radius away: with radius 5 a foot
    // at distance 5 matches, and one at 3 means the line cuts the circle.
    if (!IsLineInPlane(line.point, line.direction, circle.point, circle.direction)) return false;
    ProjectPointOntoLine(point, circle.point, line.point, line.direction);
    return DoubleEqual(Vec::Length(point - circle.point), circle.radius);
  }
  if (!circleA || !circleB) return false;
  if (!ArePlanesCoincident(b.point, b.direction, a.point, a.direction)) return false;
  const Vec between = b.point - a.point;
  const double d = Vec::Length(between);
  // Concentric circles have no single contact, and the divisions by d below need it to be
  // non-zero.
  if (DoubleEqual(d, 0.0)) return false;
  // Circles touching from outside: radii 2 and 3 with centres 5 apart give a point 2/5 of the way
  // from a to b, which is 2 from a and 3 from b.
  if (DoubleEqual(d, a.radius + b.radius)) {
    point = a.point + between * (a.radius / d);
    return true;
  }
  // One circle inside the other: the contact lies on the line of centres, beyond the centre of the
  // smaller one. With radii 5 and 2 and d = 3 the factor is 5/3, so the point is 5 from a and 2
  // from b. Starting from the larger circle keeps the direction right in both cases.
  if (DoubleEqual(d, std::abs(a.radius - b.radius))) {
    point = a.radius > b.radius ? a.point + between * (a.radius / d)
                                : b.point - between * (b.radius / d);
    return true;
  }
  return false;
}

// Decides whether a tangency counts for the entities and not just for their geometry. Entities of
// different instances are accepted once both kinds pass the find level. Within one instance the
// answer depends on the entity classes, and where an edge is involved the contact must lie on it.
// A null point makes the method compute the contact itself.
bool GeometricFinder::IsTangentPointOnEntities(const GeometryData& a, const GeometryData& b,
                                               const Vec* point) {
  if (SameEntity(a, b)) return false;
  const int kindA = a.GetEffectiveGeomType(), kindB = b.GetEffectiveGeomType();
  const int tangent = ZEM::GeometricFindRelationshipTypeTangent;
  // The range checks come first because the kind is passed on to GetFindLevel. A level of 0 is
  // refused here, although PassesTangentFilter lets it through.
  if (kindA < 0 || kindA >= kGeometryKindCount || kindB < 0 || kindB >= kGeometryKindCount ||
      GetFindLevel(tangent, kindA) < 1 || GetFindLevel(tangent, kindB) < 1)
    return false;
  if (a.instance != b.instance) return true;
  LXUtils lx;
  const int classA = lx.EntityAskClass(a.tag), classB = lx.EntityAskClass(b.tag);
  // With no edge there is no extent to check the contact against. Two entities that are vertices
  // or faces then need different parent bodies; if either is of another class the pair is
  // accepted.
  if (classA != LX_CLASS_edge && classB != LX_CLASS_edge) {
    auto vertexOrFace = [](int cls) { return cls == LX_CLASS_vertex || cls == LX_CLASS_face; };
    if (!vertexOrFace(classA) || !vertexOrFace(classB)) return true;
    // Without a session the bodies are unknown, and no contact is claimed.
    return m_interaction != nullptr &&
           m_interaction->EntityGetParentBody(a.tag) != m_interaction->EntityGetParentBody(b.tag);
  }
  Vec contact;
  if (point != nullptr)
    contact = *point;
  else if (!FindTangentPointBetweenCurveGeometries(a, b, contact))
    return false;
  const GeometryData at = GeometryData::CreatePoint(contact);
  // Each side that is an edge must hold the contact within its bounds; a side that is no edge is
  // skipped. Lying on the curve's extension is not enough, hence the test of onEdge as well.
  for (const GeometryData* x : {&a, &b}) {
    if ((x == &a ? classA : classB) != LX_CLASS_edge) continue;
    bool onEdge = false;
    if (!CheckLiesOnEdge(at, *x, onEdge) || !onEdge) return false;
  }
  return true;
}

// Tells whether an entity may still take part in the tangent search. The answer depends on the
// cache: once tangent is among the completed types of the pair, it is turned away from then on, so
// the order in which entities are completed matters.
bool GeometricFinder::PassesTangentFilter(const RefDefPair& pair) {
  const int tangent = ZEM::GeometricFindRelationshipTypeTangent;
  if (!Has(m_enabledTypes, ZEM::GeometricFindRelationshipTypeTangent)) return false;
  const FoundRelationshipData& data = m_cache.GetFoundRelationshipData(pair);
  if ((data.GetCompletedRelationshipTypes() >> tangent) & 1u) return false;
  const Kind kind = data.GetGeometry().GetEffectiveGeomType();
  if (kind < 0 || kind >= kGeometryKindCount || GetFindLevel(tangent, kind) == -1) return false;
  // Lines and points that belong to a sketch are left out. Without a session this cannot be asked,
  // and they pass.
  if ((kind == ZEM::GeometricFindGeometryTypeLine || kind == ZEM::GeometricFindGeometryTypePoint) &&
      m_interaction != nullptr && m_interaction->IsSketchEntity(pair.first, nullptr))
    return false;
  return true;
}

// Adds to info the entities of others that touch some member of the group, together with the pairs
// that prove it. What info already lists is credited to the seed. For the rest the other members
// are tried, and one entity can gain several pairs, since the inner loop does not stop at the
// first match.
void GeometricFinder::FindTangentSatisfyingPairsForCurves(const RefDefPair& seed,
                                                          const std::vector<RefDefPair>& members,
                                                          const std::vector<RefDefPair>& others,
                                                          FoundRelationshipAuxInfo& info) {
  for (const RefDefPair& p : others) {
    if (info.refDefPairs.count(p) != 0) {
      info.satisfyingPairs.emplace_back(seed, p);
      continue;
    }
    if (!PassesTangentFilter(p)) continue;
    for (const RefDefPair& q : members) {
      // The seed is passed over here: only entities already in refDefPairs are paired with it.
      if (q == seed || !PassesTangentFilter(q)) continue;
      const GeometryData& qGeometry = m_cache.GetFoundRelationshipData(q).GetGeometry();
      const GeometryData& pGeometry = m_cache.GetFoundRelationshipData(p).GetGeometry();
      if (!IsTangentPointOnEntities(qGeometry, pGeometry, nullptr)) continue;
      info.refDefPairs.insert(p);
      info.satisfyingPairs.emplace_back(q, p);
    }
  }
}

// Surface counterpart of the curve search: the contact is not computed here but asked of the
// relation query, for pairs taken from different body groups.
void GeometricFinder::FindTangentSatisfyingPairsForSurfaces(const RefDefPair& seed,
                                                            const std::vector<RefDefPair>& members,
                                                            const std::vector<RefDefPair>& others,
                                                            FoundRelationshipAuxInfo& info) {
  // Groups by parent body in order of first appearance; entities other than faces share the
  // null body's group.
  using Group = std::pair<ZEMBody, std::vector<RefDefPair>>;
  LXUtils lx;
  auto group = [&](const std::vector<RefDefPair>& pairs) {
    std::vector<Group> groups;
    std::map<ZEMBody, size_t> where;
    for (const RefDefPair& pair : pairs) {
      const ZEMBody body = lx.EntityIsFace(pair.first) ? EntityGetParentBody(pair.first) : ZEMBody();
      // The size is read before the group is added, so it is the new group's index; for a known
      // body the emplace changes nothing and returns the old index. Faces of bodies X, Y, X thus
      // land in groups 0, 1, 0.
      const auto [it, added] = where.emplace(body, groups.size());
      if (added) groups.emplace_back(body, std::vector<RefDefPair>());
      groups[it->second].second.push_back(pair);
    }
    return groups;
  };
  const std::vector<Group> memberGroups = group(members);
  const std::vector<Group> otherGroups = group(others);
  for (const Group& mine : memberGroups) {
    for (const Group& theirs : otherGroups) {
      // Faces of one body are not tested against each other. The validity check keeps the null
      // body's groups from being skipped, since their entities need not belong together.
      if (mine.first.IsValid() && mine.first == theirs.first) continue;
      for (const RefDefPair& p : mine.second) {
        if (!PassesTangentFilter(p)) continue;
        for (const RefDefPair& q : theirs.second) {
          if (info.refDefPairs.count(q) != 0) {
            info.satisfyingPairs.emplace_back(seed, q);
            continue;
          }
          if (!PassesTangentFilter(q)) continue;
          bool satisfied = false;
          // A missing or failed query trips the assert in debug builds; with asserts disabled the
          // pair is passed over as not satisfied.
          const bool ran =
              m_relationQuery != nullptr &&
              m_relationQuery->DoTangentIsSatisfiedQuery(
                  m_cache.GetFoundRelationshipData(p).GetGeometry(),
                  m_cache.GetFoundRelationshipData(q).GetGeometry(), satisfied, nullptr);
          assert(ran);
          if (!ran || !satisfied) continue;
          info.refDefPairs.insert(q);
          info.satisfyingPairs.emplace_back(p, q);
        }
      }
    }
  }
}

// Tests the pairs of the two lists for one kind. The outputs run in parallel, outA[i] belonging to
// outB[i], and the return value is their common length. Both are emptied first, so an early return
// or an unsupported kind leaves them empty. The plane matters for Symmetric only and the distance
// for Offset only.
int GeometricFinder::FindPairsSatisfyingRelationshipType(int kind,
                                                         const std::vector<RefDefPair>& listA,
                                                         const std::vector<RefDefPair>& listB,
                                                         std::vector<RefDefPair>& outA,
                                                         std::vector<RefDefPair>& outB,
                                                         RefDefPair symmetryPlane,
                                                         double offsetDistance) {
  outA.clear();
  outB.clear();
  switch (kind) {
    case ZEM::GeometricFindRelationshipTypeSymmetric:
    case ZEM::GeometricFindRelationshipTypeTangentAtEdge: {
      if (m_interaction == nullptr) {
        assert(false && "a relation query needs a session");
        return 0;
      }
      RelationQuery* query = GetOrCreateRelationQuery();
      GeometryData plane(symmetryPlane);
      LXUtils lx;
      // Symmetry is matched one to one: if the first entry of listB mirrors both entries of listA,
      // the first of those takes it and the second must look further. For TangentAtEdge nothing is
      // marked, so one entity may appear in several pairs.
      std::vector<bool> used(listB.size(), false);
      for (const RefDefPair& a : listA) {
        GeometryData first(a);
        for (size_t j = 0; j < listB.size(); ++j) {
          if (used[j]) continue;
          GeometryData second(listB[j]);
          bool satisfied = false;
          if (kind == ZEM::GeometricFindRelationshipTypeTangentAtEdge) {
            query->DoTangentAtEdgeIsSatisfiedQuery(first, second, satisfied, nullptr);
          } else {
            query->DoSymmetricIsSatisfiedQuery(first, second, plane, *this, false, satisfied,
                                               nullptr);
            // Two vertices that both belong to a profile or sketch need a second test after the
            // general query; it has to run successfully and also report symmetry.
            const bool vertices = lx.EntityIsVertex(a.first) && lx.EntityIsVertex(listB[j].first) &&
                                  m_interaction->IsProfileOrSketchEntity(a.first) &&
                                  m_interaction->IsProfileOrSketchEntity(listB[j].first);
            if (satisfied && vertices) {
              bool symmetric = false;
              satisfied = query->DoSymmetricVertexTests(first, second, plane, false, *this,
                                                        symmetric) &&
                          symmetric;
            }
          }
          if (!satisfied) continue;
          outA.push_back(a);
          outB.push_back(listB[j]);
          if (kind == ZEM::GeometricFindRelationshipTypeSymmetric) {
            used[j] = true;
            break;
          }
        }
      }
      break;
    }
    case ZEM::GeometricFindRelationshipTypeOffset: {
      std::vector<RefDefPair> entities(listA);
      entities.insert(entities.end(), listB.begin(), listB.end());
      OffsetEntityGroup group(m_interaction, entities);
      for (const RefDefPair& a : listA) {
        for (const RefDefPair& b : listB) {
          OffsetEntityPair found(0, 0, 0.0, 0.0);
          // The sign of the found offset is dropped: a value of -5.0 matches an offsetDistance of
          // 5.0. The distance itself must therefore be given as a positive value, or at least not
          // below zero by more than the tolerance.
          if (group.IsFoundOffsetEntityPair(a.first, b.first, &found) &&
              std::fabs(std::fabs(found.GetOffsetValue()) - offsetDistance) <= 1e-8) {
            outA.push_back(a);
            outB.push_back(b);
          }
        }
      }
      break;
    }
    case ZEM::GeometricFindRelationshipTypeLiesOnEdge:
      for (const RefDefPair& a : listA) {
        const GeometryData first(a);
        for (const RefDefPair& b : listB) {
          bool onEdge = false;
          // The return value is ignored on purpose of the stricter condition: onEdge stays false
          // when the check fails, and is true just when the point is on the edge itself.
          CheckLiesOnEdge(first, GeometryData(b), onEdge);
          if (!onEdge) continue;
          outA.push_back(a);
          outB.push_back(b);
        }
      }
      break;
    default:
      assert(false && "no pair test for this kind");
      break;
  }
  return static_cast<int>(outA.size());
}

// Runs the pairwise test on two entities outside the normal search, which means that the state the
// coplaxis finder needs has to be prepared here.
int GeometricFinder::TestFindBestMatchingRelationshipsBetween(
    const RefDefPair& a, const RefDefPair& b,
    const std::set<ZEM::GeometricFindRelationshipType>& kinds,
    std::vector<std::pair<ZEM::GeometricFindRelationshipType, FoundRelationshipAuxInfo>>& out) {
  GeometryData first, second;
  first.SetGeometryData(a, GeometrySubtypeBoundary);
  second.SetGeometryData(b, GeometrySubtypeBoundary);
  uint32_t mask = 0;
  for (ZEM::GeometricFindRelationshipType kind : kinds)
    if (kind >= 0 && kind < 32) mask |= 1u << kind;
  if (Has(mask, ZEM::GeometricFindRelationshipTypeCoplaxis)) {
    m_coplaxisFinder.Initialise(this, m_options);
    m_coplaxisFinder.SetupFromAndToGeometries(a, nullptr, b, nullptr);
  }
  std::vector<FoundRelationshipAuxInfo> found;
  FindBestMatchingRelationshipsBetween(first, second, mask, found);
  out.clear();
  for (const FoundRelationshipAuxInfo& info : found) out.emplace_back(info.type, info);
  return static_cast<int>(out.size());
}

// A failed check leaves onEdge false, so an expected result of false goes together with an
// expectedOnEdge of false.
bool GeometricFinder::TestCheckLiesOnEdge(const GeometryData& a, const GeometryData& b,
                                          bool expectedResult, bool expectedOnEdge) {
  bool onEdge = false;
  const bool result = CheckLiesOnEdge(a, b, onEdge);
  return result == expectedResult && onEdge == expectedOnEdge;
}

// Refuses kinds other than line and circle up front, leaving point untouched in that case.
bool GeometricFinder::TestFindTangentPointBetweenCurveGeometries(const RefDefPair& a,
                                                                 const RefDefPair& b,
                                                                 Vec& point) const {
  const GeometryData first(a), second(b);
  if (!IsLineOrCircle(first.GetEffectiveGeomType()) || !IsLineOrCircle(second.GetEffectiveGeomType()))
    return false;
  return FindTangentPointBetweenCurveGeometries(first, second, point);
}

}  // namespace ZEMUNIT015
