// Declared ahead of its own subsystem: the record the virtual-vertex construction fills with
// the pivot point of a set of references.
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

 private:
  bool m_newPointNeeded = false;
  Vec m_position;
  std::vector<int32_t> m_entities;
};

}  // namespace ZEMUNIT015
