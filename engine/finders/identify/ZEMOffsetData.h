// One offset between faces as the engine keeps it: the faces of both sides, the thickness,
// which side dominates and whether the sides face away from each other or the same way.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

class KWMOffsetData;

namespace ZEMUNIT015 {

class ZEMOffsetData {
 public:
  ZEMOffsetData() = default;
  ZEMOffsetData(const ZEMOffsetData& other) = default;
  ZEMOffsetData& operator=(const ZEMOffsetData& other) = default;
  // The toolkit's dominance code (50500 to 50503) and offset type code (51120, 51121).
  ZEMOffsetData(std::vector<int32_t> side1, std::vector<int32_t> side2, double thickness,
                int32_t dominanceCode, int32_t offsetTypeCode);
  ZEMOffsetData(std::vector<int32_t> side1, std::vector<int32_t> side2, double thickness,
                ZEM::OffsetDominanceType dominance, ZEM::AlignmentType alignment);
  explicit ZEMOffsetData(const KWMOffsetData& record);

  bool operator==(const ZEMOffsetData& other) const;

  const std::vector<int32_t>& GetSide1Faces() const { return m_side1; }
  const std::vector<int32_t>& GetSide2Faces() const { return m_side2; }
  double GetThickness() const { return m_thickness; }
  ZEM::OffsetDominanceType GetDominanceType() const { return m_dominance; }
  ZEM::AlignmentType GetAllignmentType() const { return m_alignment; }
  // The side holding the face into faceSide, the other into otherSide; a face on neither side
  // counts as on side 2.
  void GetFaces(int32_t face, std::vector<int32_t>& faceSide,
                std::vector<int32_t>& otherSide) const;

 private:
  std::vector<int32_t> m_side1;
  std::vector<int32_t> m_side2;
  double m_thickness = 0.0;
  ZEM::OffsetDominanceType m_dominance = ZEM::OffsetDominanceTypeNone;
  ZEM::AlignmentType m_alignment = ZEM::AlignmentTypeOpposed;
};

}  // namespace ZEMUNIT015
