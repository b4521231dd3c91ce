// The record the virtual-vertex construction fills with the pivot point of a set of references.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class PivotVertexData {
 public:
  bool IsNewPointNeeded() const { return m_newPointNeeded; }
  const Vec& GetPosition() const { return m_position; }
  const std::vector<int32_t>& GetEntities() const { return m_entities; }
  // The vertex tag, 0 for a point with no vertex.
  int32_t GetVertex() const { return m_vertex; }

 private:
  bool m_newPointNeeded = false;
  Vec m_position;
  std::vector<int32_t> m_entities;
  int32_t m_vertex = 0;
};

}  // namespace ZEMUNIT015
