// An edge of an offset group as sorted intervals of the group's reference parameter: a
// length along a reference line, an angle in [0, 2 pi] around a reference circle. A circular
// edge that passes the zero angle holds (0, a) and (b, 2 pi).
#pragma once

#include <cstdint>
#include <vector>

#include "finders/support/NormalisedEntityBoundary.h"

namespace ZEMUNIT015 {

class NormalisedEdgeBoundary : public NormalisedEntityBoundary {
 public:
  NormalisedEdgeBoundary() = default;
  explicit NormalisedEdgeBoundary(const DoublePair& interval) : m_intervals{interval} {}
  explicit NormalisedEdgeBoundary(std::vector<DoublePair> intervals)
      : m_intervals(std::move(intervals)) {}

  // Owned by the caller; null unless the reference is a line or a circle, or when the edge
  // cannot be read.
  static NormalisedEdgeBoundary* Create(int32_t edge, const GeometryData& reference);

  // Summed over all pairs of intervals; a circle turns the angle into arc length.
  double ComputeOverlap(const NormalisedEntityBoundary& other,
                        const GeometryData& reference) const override;
  bool IsEmpty() const override { return m_intervals.empty(); }
  const std::vector<DoublePair>& GetDoublePairs() const { return m_intervals; }

  // The pairwise overlaps, first-major and not united; out is reset first.
  static bool FindOverlapBetweenEntityBoundaries(const NormalisedEdgeBoundary& first,
                                                 const NormalisedEdgeBoundary& second,
                                                 NormalisedEdgeBoundary& out);

 private:
  std::vector<DoublePair> m_intervals;
};

}  // namespace ZEMUNIT015
