// One offset between faces as the session reports it: the faces of both sides, the offset
// distance, the alignment and the toolkit's relation type.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class ZEMOffsetData {
 public:
  ZEMOffsetData(std::vector<int32_t> side1, std::vector<int32_t> side2, double thickness,
                ZEM::AlignmentType alignment, int32_t relationType);

  const std::vector<int32_t>& GetSide1Faces() const { return m_side1; }
  const std::vector<int32_t>& GetSide2Faces() const { return m_side2; }
  double GetThickness() const { return m_thickness; }
  ZEM::AlignmentType GetAllignmentType() const { return m_alignment; }
  int32_t GetRelationType() const { return m_relationType; }
  // The side holding the face into a, the other into b.
  void GetFaces(int32_t face, std::vector<int32_t>& a, std::vector<int32_t>& b) const;

 private:
  std::vector<int32_t> m_side1;
  std::vector<int32_t> m_side2;
  double m_thickness;
  ZEM::AlignmentType m_alignment;
  int32_t m_relationType;
};

}  // namespace ZEMUNIT015
