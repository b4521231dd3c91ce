/*
 * Builds the engine's offset value from loose faces and codes or from a toolkit record, compares
 * two such values and tells the sides apart for a given face. The constructors all end in the one
 * taking engine enums, so toolkit codes are translated once and the members hold only engine
 * values.
 */
#include "finders/identify/ZEMOffsetData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/KWMOffsetData.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

ZEMOffsetData::ZEMOffsetData(std::vector<int32_t> side1, std::vector<int32_t> side2,
                             double thickness, int32_t dominanceCode, int32_t offsetTypeCode)
    : ZEMOffsetData(std::move(side1), std::move(side2), thickness,
                    KWMUtils::OffsetRelationTypeFromKWM(dominanceCode),
                    KWMUtils::OffsetTypeFromKWM(offsetTypeCode)) {}

ZEMOffsetData::ZEMOffsetData(std::vector<int32_t> side1, std::vector<int32_t> side2,
                             double thickness, ZEM::OffsetDominanceType dominance,
                             ZEM::AlignmentType alignment)
    : m_side1(std::move(side1)),
      m_side2(std::move(side2)),
      m_thickness(thickness),
      m_dominance(dominance),
      m_alignment(alignment) {}

ZEMOffsetData::ZEMOffsetData(const KWMOffsetData& record)
    : ZEMOffsetData(record.m_firstFaces, record.m_secondFaces, record.m_offset,
                    record.m_relationType, record.m_offsetKind) {}

// Face order and side order both count: sides {1,2} and {3} differ from {2,1} and {3}, and from
// {3} and {1,2}. Only the thickness has a tolerance.
bool ZEMOffsetData::operator==(const ZEMOffsetData& other) const {
  return m_alignment == other.m_alignment && m_dominance == other.m_dominance &&
         std::fabs(m_thickness - other.m_thickness) <= 1e-8 && m_side1 == other.m_side1 &&
         m_side2 == other.m_side2;
}

void ZEMOffsetData::GetFaces(int32_t face, std::vector<int32_t>& faceSide,
                             std::vector<int32_t>& otherSide) const {
  // Side 1 is searched first, so a face listed on both sides counts as on side 1.
  const bool first = std::find(m_side1.begin(), m_side1.end(), face) != m_side1.end();
  faceSide = first ? m_side1 : m_side2;
  otherSide = first ? m_side2 : m_side1;
}

}  // namespace ZEMUNIT015
