// The boundary of one member of an offset group drawn in the parameter space of the group's
// reference geometry, so that two members can be asked how far they lie across from each
// other. Interval ends compare within the linear tolerance throughout.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "finders/clones/AlignedBox.h"

namespace ZEMUNIT015 {

class GeometryData;

using DoublePair = std::pair<double, double>;

class NormalisedEntityBoundary {
 public:
  // The kernel's class codes of an edge and a face.
  static constexpr int32_t EdgeClass = 5002;
  static constexpr int32_t FaceClass = 5004;

  NormalisedEntityBoundary() : NormalisedEntityBoundary(EdgeClass) {}
  explicit NormalisedEntityBoundary(int32_t entityClass) : m_entityClass(entityClass) {}
  virtual ~NormalisedEntityBoundary() = default;

  // Overlap in model units; the other boundary is of the same kind.
  virtual double ComputeOverlap(const NormalisedEntityBoundary& other,
                                const GeometryData& reference) const = 0;
  virtual bool IsEmpty() const = 0;

  int32_t GetEntityClass() const { return m_entityClass; }
  const AlignedBox& GetBoundingBox() const { return m_box; }

  // Writes the overlap only when it is longer than the linear tolerance.
  static bool FindOverlapBetweenDoublePairs(const DoublePair& a, const DoublePair& b,
                                            DoublePair* overlap);
  // Sorted and merged; intervals that touch within the tolerance join.
  static void UnionDoublePairs(const std::vector<DoublePair>& intervals,
                               std::vector<DoublePair>& out);

 protected:
  NormalisedEntityBoundary(const NormalisedEntityBoundary&) = default;
  NormalisedEntityBoundary& operator=(const NormalisedEntityBoundary&) = default;

  int32_t m_entityClass;
  AlignedBox m_box;
};

}  // namespace ZEMUNIT015
