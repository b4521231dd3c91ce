// The queries that walk and measure an offset group's pairs once it is built.
#include <cmath>
#include <set>

#include "finders/relationships/FoundRelationship.h"
#include "finders/support/NormalisedEdgeBoundary.h"
#include "finders/support/NormalisedFaceBoundary.h"
#include "finders/support/OffsetEntityGroup.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// A single pair already carries its overlap. Several pairs cannot simply be summed, because
// partners may cover the same part of the entity, so their regions are combined first.
double OffsetEntityGroup::ComputeEffectiveOverlapOnEntity(
    int entity, const std::vector<OffsetEntityPair>& pairs) const {
  if (pairs.empty()) return 0.0;
  if (pairs.size() == 1) return pairs.front().GetOverlap();
  std::vector<int32_t> partners;
  for (const OffsetEntityPair& pair : pairs)
    partners.push_back(pair.GetFirstEntity() == entity ? pair.GetSecondEntity()
                                                       : pair.GetFirstEntity());
  const NormalisedEntityBoundary* own = BoundaryOf(entity);
  if (own == nullptr) return 0.0;
  const ZEM::GeometricFindGeometryType kind = m_baseGeometry.GetEffectiveGeomType();
  if (kind == ZEM::GeometricFindGeometryTypeLine || kind == ZEM::GeometricFindGeometryTypeCircle) {
    const auto& ownEdge = static_cast<const NormalisedEdgeBoundary&>(*own);
    std::vector<DoublePair> intervals;
    for (int32_t partner : partners) {
      const NormalisedEntityBoundary* other = BoundaryOf(partner);
      if (other == nullptr) continue;
      NormalisedEdgeBoundary overlap;
      if (!NormalisedEdgeBoundary::FindOverlapBetweenEntityBoundaries(
              static_cast<const NormalisedEdgeBoundary&>(*other), ownEdge, overlap))
        continue;
      const auto& found = overlap.GetDoublePairs();
      intervals.insert(intervals.end(), found.begin(), found.end());
    }
    // Each stretch that some partner overlaps counts once.
    std::vector<DoublePair> united;
    // Intervals 0 to 1 and 0.5 to 1.5 unite to 0 to 1.5, a total of 1.5 where plain addition would
    // give 2.
    NormalisedEntityBoundary::UnionDoublePairs(intervals, united);
    double total = 0.0;
    for (const DoublePair& interval : united) total += interval.second - interval.first;
    // On circles the intervals are angles and the distances are radii, so the mean radius turns
    // the total into an arc length: 1.5 between radii 10 and 12 gives 16.5. The first partner can
    // stand for all when the pairs share one offset value, as they do in the walk below.
    if (kind == ZEM::GeometricFindGeometryTypeCircle)
      total *= (DistanceOf(entity) + DistanceOf(partners.front())) / 2.0;
    return total;
  }
  const auto& ownFace = static_cast<const NormalisedFaceBoundary&>(*own);
  std::vector<DoublePair> u;
  std::vector<DoublePair> v;
  for (int32_t partner : partners) {
    const NormalisedEntityBoundary* other = BoundaryOf(partner);
    if (other == nullptr) continue;
    ownFace.FindOverlappingRegionIntervals(static_cast<const NormalisedFaceBoundary&>(*other), u,
                                           v);
  }
  // No partner with a boundary overlaps this face.
  if (u.empty() || v.empty()) return 0.0;
  return ownFace.ComputeOverlapFromIntervals(u, v, m_baseGeometry);
}

// Walks breadth first from a, alternating between the two sides. The seed's b supplies only its
// distance and alignment; it is visited only if a's pairs lead to it. Entries already in overlaps
// are kept unless the walk reaches the same entity.
int OffsetEntityGroup::GetConnectedSameValueOffsetPairs(const std::pair<int, int>& seed,
                                                        std::vector<OffsetEntityPair>& out,
                                                        std::map<int, double>& overlaps) {
  const auto [a, b] = seed;
  const double da = DistanceOf(a);
  const double db = DistanceOf(b);
  bool signedMode = false;
  double signedValue = 0.0;
  if (m_interaction->GetLXUtils().EntityIsFace(a)) {
    const bool alignedA = IsEntityDirectionAlignedWithBase(a);
    const bool alignedB = IsEntityDirectionAlignedWithBase(b);
    if (alignedA != alignedB) {
      signedMode = true;
      const double size = std::fabs(da - db);
      // Follows the sign rule of FindOffsetPairs: with a at 0 and b at 5, the value is 5 if b is
      // the aligned face and -5 if a is.
      signedValue = (da > db && alignedA) || (db > da && alignedB) ? size : -size;
    }
  }
  const double valueOnA = db - da;
  const double valueOnB = da - db;
  out.clear();
  std::set<int32_t> visited;
  std::set<OffsetEntityPair, OffsetEntityPairLessThan> seen;
  std::vector<int32_t> level{a};
  bool onA = true;
  while (!level.empty()) {
    std::vector<int32_t> next;
    for (int32_t x : level) {
      // An entity can be queued by several partners, and by those it was reached from; this check
      // is what ends the walk.
      if (!visited.insert(x).second) continue;
      // Faces use one key on both sides, while edges negate it at each step: from 0 to 5 the key
      // is 5 on a's side and -5 on b's.
      const double key = signedMode ? signedValue : onA ? valueOnA : valueOnB;
      const std::vector<OffsetEntityPair>* found = PairsAtKey(x, key);
      static const std::vector<OffsetEntityPair> none;
      const std::vector<OffsetEntityPair>& pairs = found != nullptr ? *found : none;
      overlaps[x] = ComputeEffectiveOverlapOnEntity(x, pairs);
      for (const OffsetEntityPair& pair : pairs) {
        // Every pair turns up again from its other end, so the order-free set lets it through
        // once. Lists name their own entity first, hence the swap on b's side.
        if (seen.insert(pair).second) {
          OffsetEntityPair written = pair;
          if (!onA) written.SwapSides();
          out.push_back(written);
        }
        next.push_back(pair.GetPartnerEntity(x));
      }
    }
    level = std::move(next);
    onA = !onA;
  }
  return static_cast<int>(out.size());
}

int OffsetEntityGroup::GetOffsetPairsBetweenIdenticalClasses(
    const FoundRelationship* first, const FoundRelationship* second,
    std::vector<OffsetEntityPair>& out) const {
  out.clear();
  if (first == nullptr || second == nullptr) return 0;
  std::vector<RefDefPair> m1;
  std::vector<RefDefPair> m2;
  first->GetMembers(m1);
  second->GetMembers(m2);
  if (m1.empty() || m2.empty()) return 0;
  // The first member's distance stands for its whole relationship, so the value is right only if
  // all members of each lie at one distance. Distances 2 and 7 give 5, without a sign.
  const double value = std::fabs(DistanceOf(m1.front().first) - DistanceOf(m2.front().first));
  for (const RefDefPair& a : m1) {
    const auto data = m_partnerData.find(a.first);
    if (data == m_partnerData.end()) continue;
    for (const RefDefPair& b : m2) {
      const auto overlap = data->second.overlaps.find(b.first);
      const double ov = overlap == data->second.overlaps.end() ? 0.0 : overlap->second;
      // Partners that were never paired have an overlap of 0.0 here and are skipped.
      if (ov > 0.0) out.emplace_back(a.first, b.first, value, ov);
    }
  }
  return static_cast<int>(out.size());
}

int OffsetEntityGroup::FindSideOfOffsetPartner(int entity, int partner) {
  if (!m_interaction->GetLXUtils().EntityIsEdge(entity)) return 1;
  // A partner at 5 seen from an edge at 0 is on side 1, or -1 if the edge runs against the base.
  // The offset size times this side is the value GetOffsetPairsAtDistance expects.
  const int side = DistanceOf(partner) > DistanceOf(entity) ? 1 : -1;
  return IsEntityDirectionAlignedWithBase(entity) ? side : -side;
}

}  // namespace ZEMUNIT015
