// One recognised chamfer: its face or edge first, then its under groups. Declared ahead of its
// own subsystem: a copyable value with the reads the session's searches use.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class ChamferDataUnit {
 public:
  ChamferDataUnit() = default;

  int32_t GetChamferEntity() const { return m_chamferEntity; }
  const std::vector<std::vector<int32_t>>& GetUnders() const { return m_unders; }

 private:
  int32_t m_chamferEntity = 0;
  std::vector<std::vector<int32_t>> m_unders;
};

}  // namespace ZEMUNIT015
