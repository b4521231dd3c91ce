// One recognised blend: its face, radius and under groups. Declared ahead of its own subsystem
// as a copyable value.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEM {
class BlendData;
}

namespace ZEMUNIT015 {

class BlendDataUnit {
 public:
  BlendDataUnit() = default;

  int32_t GetBlendFace() const { return m_face; }
  const std::vector<std::vector<int32_t>>& GetUnders() const { return m_unders; }
  // Fills the front's blend record from the unit.
  static void PopulateBlendData(const BlendDataUnit& unit, ZEM::BlendData& out);

 private:
  int32_t m_face = 0;
  double m_radius = 0.0;
  std::vector<std::vector<int32_t>> m_unders;
};

}  // namespace ZEMUNIT015
