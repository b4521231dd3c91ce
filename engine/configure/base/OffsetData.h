// One offset between two sides of faces: the faces of each side, the thickness and the toolkit
// offset type.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class OffsetData {
 public:
  OffsetData(std::vector<int32_t> side1, std::vector<int32_t> side2, double thickness,
             int32_t alignment)
      : m_side1(std::move(side1)),
        m_side2(std::move(side2)),
        m_thickness(thickness),
        m_alignment(alignment) {}

  const std::vector<int32_t>& GetSide1Faces() const { return m_side1; }
  const std::vector<int32_t>& GetSide2Faces() const { return m_side2; }
  double GetThickness() const { return m_thickness; }
  int32_t GetAlignment() const { return m_alignment; }

 private:
  std::vector<int32_t> m_side1;
  std::vector<int32_t> m_side2;
  double m_thickness;
  int32_t m_alignment;
};

}  // namespace ZEMUNIT015
