// One laminar edge control: the edge, its adjacent faces, the faces it controls, the offset and
// the edge sense. Declared ahead of its own subsystem as a copyable value.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class LaminarEdgeControlDataUnit {
 public:
  LaminarEdgeControlDataUnit() = default;

  int32_t GetEdge() const { return m_edge; }
  const std::vector<int32_t>& GetAdjacentFaces() const { return m_adjacentFaces; }
  const std::vector<int32_t>& GetFaces() const { return m_faces; }
  double GetOffset() const { return m_offset; }

 private:
  int32_t m_edge = 0;
  std::vector<int32_t> m_adjacentFaces;
  std::vector<int32_t> m_faces;
  double m_offset = 0.0;
  bool m_sense = true;
};

}  // namespace ZEMUNIT015
