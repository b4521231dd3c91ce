#include "finders/identify/ZEMOffsetData.h"

#include <algorithm>
#include <utility>

namespace ZEMUNIT015 {

ZEMOffsetData::ZEMOffsetData(std::vector<int32_t> side1, std::vector<int32_t> side2,
                             double thickness, ZEM::AlignmentType alignment, int32_t relationType)
    : m_side1(std::move(side1)),
      m_side2(std::move(side2)),
      m_thickness(thickness),
      m_alignment(alignment),
      m_relationType(relationType) {}

void ZEMOffsetData::GetFaces(int32_t face, std::vector<int32_t>& a, std::vector<int32_t>& b) const {
  const bool first = std::find(m_side1.begin(), m_side1.end(), face) != m_side1.end();
  a = first ? m_side1 : m_side2;
  b = first ? m_side2 : m_side1;
}

}  // namespace ZEMUNIT015
