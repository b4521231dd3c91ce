// One laminar-edge control: a laminar edge of a sheet body, the faces the kernel lists on it,
// the faces whose change keeps the edge at the offset, the offset and the front's edge sense.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEM {
class LaminarEdgeControlData;
}

namespace ZEMUNIT015 {

class LaminarEdgeControlDataUnit {
 public:
  LaminarEdgeControlDataUnit() = default;
  LaminarEdgeControlDataUnit(int32_t edge, const std::vector<int32_t>& adjacentFaces,
                             const std::vector<int32_t>& faces, double offset,
                             ZEM::EdgeSenseType sense);
  // The front record does not carry the edge's faces: they are asked of the kernel.
  explicit LaminarEdgeControlDataUnit(const ZEM::LaminarEdgeControlData& data);
  LaminarEdgeControlDataUnit(const LaminarEdgeControlDataUnit&) = default;
  LaminarEdgeControlDataUnit& operator=(const LaminarEdgeControlDataUnit&) = default;

  int32_t GetEdge() const { return m_edge; }
  const std::vector<int32_t>& GetAdjacentFaces() const { return m_adjacentFaces; }
  const std::vector<int32_t>& GetFaces() const { return m_faces; }
  double GetOffset() const { return m_offset; }
  ZEM::EdgeSenseType GetSense() const { return m_sense; }
  bool IsAdjacentFace(int32_t face) const;

  // Edge, controlled faces, exact offset (a NaN never equal) and sense; the adjacent faces
  // take no part.
  friend bool operator==(const LaminarEdgeControlDataUnit& a, const LaminarEdgeControlDataUnit& b);

 private:
  int32_t m_edge = 0;
  std::vector<int32_t> m_adjacentFaces;
  std::vector<int32_t> m_faces;
  double m_offset = 0.0;
  ZEM::EdgeSenseType m_sense{};
};

bool operator==(const LaminarEdgeControlDataUnit& a, const LaminarEdgeControlDataUnit& b);

}  // namespace ZEMUNIT015
