/*
 * Turns an edge into intervals along a reference line or around a reference circle, and measures
 * how much two such edges share. Create reads the edge's vertices, and for an arc its mid point,
 * through the kernel and stores one or two intervals; the overlap functions then work on those
 * numbers alone. Two boundaries can be compared only if they were created from the same reference,
 * since its direction, centre and zero angle define the parameter.
 */
#include "finders/support/NormalisedEdgeBoundary.h"

#include <algorithm>
#include <numbers>

#include "finders/relationships/GeometryData.h"
#include "foundation/Orderings.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

}  // namespace

NormalisedEdgeBoundary* NormalisedEdgeBoundary::Create(int32_t edge,
                                                       const GeometryData& reference) {
  const ZEM::GeometricFindGeometryType kind = reference.GetEffectiveGeomType();
  if (kind != ZEM::GeometricFindGeometryTypeLine && kind != ZEM::GeometricFindGeometryTypeCircle)
    return nullptr;
  LXUtils lx;
  // A dead tag or another entity has no vertices either, which must not read as a full circle.
  if (!lx.EntityIsEdge(edge)) return nullptr;
  std::vector<Vec> positions;
  lx.EdgeAskVertexPositions(edge, positions);
  if (kind == ZEM::GeometricFindGeometryTypeLine) {
    // A straight edge has two ends; anything else has no extent along the line.
    if (positions.size() < 2) return nullptr;
    // Lengths are measured from the model origin, not from the reference point; the offset is the
    // same for each edge of the group and cancels in an overlap. Ends at 7 and 3 give (3, 7).
    const double t0 = Vec::Dot(reference.direction, positions[0]);
    const double t1 = Vec::Dot(reference.direction, positions[1]);
    return new NormalisedEdgeBoundary(DoublePair(std::min(t0, t1), std::max(t0, t1)));
  }
  // A closed edge without vertices covers the whole turn.
  if (positions.empty()) return new NormalisedEdgeBoundary(DoublePair(0.0, TwoPi));
  // With one vertex both ends get the same angle and the mid point falls outside that empty range,
  // so the split below gives the full turn. A vertex at 1 gives (0, 1) and (1, 2 pi).
  if (positions.size() == 1) positions.push_back(positions[0]);
  const Dir& axis = reference.direction;
  const Dir x = reference.hasReferenceDirection ? reference.referenceDirection
                                                : Dir::PerpendicularAxis(axis);
  const auto angle = [&](const Vec& p) {
    return SignedAngleBetweenDirs(Dir(p - reference.point), x, axis);
  };
  const double a0 = angle(positions[0]);
  const double a1 = angle(positions[1]);
  const double low = std::min(a0, a1);
  const double high = std::max(a0, a1);
  // Without the mid point the side of the zero angle is unknown: no boundary rather than a
  // guess from the origin.
  Vec middle;
  if (lx.EdgeEvalMidPoint(edge, &middle) == 0) return nullptr;
  const double mid = angle(middle);
  // Two ends bound two arcs, and the mid point tells which one the edge is. For ends at 1 and 5, a
  // mid point at 3 gives (1, 5), while one at 6.14 gives (0, 1) and (5, 2 pi).
  if (low <= mid && mid <= high) return new NormalisedEdgeBoundary(DoublePair(low, high));
  return new NormalisedEdgeBoundary(
      std::vector<DoublePair>{DoublePair(0.0, low), DoublePair(high, TwoPi)});
}

double NormalisedEdgeBoundary::ComputeOverlap(const NormalisedEntityBoundary& other,
                                              const GeometryData& reference) const {
  // The cast below is valid only after this class check.
  if (other.GetEntityClass() != EdgeClass) return 0.0;
  const auto& others = static_cast<const NormalisedEdgeBoundary&>(other).m_intervals;
  const DoubleLessThan less;
  double total = 0.0;
  for (const DoublePair& a : m_intervals) {
    for (const DoublePair& b : others) {
      const double low = std::max(a.first, b.first);
      const double high = std::min(a.second, b.second);
      if (less(low, high)) total += high - low;
    }
  }
  if (reference.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeCircle)
    total *= reference.radius;
  return total;
}

bool NormalisedEdgeBoundary::FindOverlapBetweenEntityBoundaries(
    const NormalisedEdgeBoundary& first, const NormalisedEdgeBoundary& second,
    NormalisedEdgeBoundary& out) {
  // The reset comes before the inputs are read, so out must not be one of them.
  out = NormalisedEdgeBoundary();
  if (first.IsEmpty()) return false;
  for (const DoublePair& a : first.m_intervals) {
    for (const DoublePair& b : second.m_intervals) {
      DoublePair overlap;
      if (FindOverlapBetweenDoublePairs(a, b, &overlap)) out.m_intervals.push_back(overlap);
    }
  }
  return !out.IsEmpty();
}

}  // namespace ZEMUNIT015
