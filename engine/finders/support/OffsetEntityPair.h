// Two entities at an offset from each other, with the offset value and the overlap between
// them. Equal pairs name the same two tags in either order; the values take no part.
#pragma once

#include <cstdint>
#include <utility>

namespace ZEMUNIT015 {

class OffsetEntityPair {
 public:
  OffsetEntityPair(int32_t first, int32_t second, double offsetValue, double overlap)
      : m_first(first), m_second(second), m_offsetValue(offsetValue), m_overlap(overlap) {}
  OffsetEntityPair(std::pair<int, int> entities, double offsetValue, double overlap)
      : OffsetEntityPair(entities.first, entities.second, offsetValue, overlap) {}

  int32_t GetFirstEntity() const { return m_first; }
  int32_t GetSecondEntity() const { return m_second; }
  double GetOffsetValue() const { return m_offsetValue; }
  double GetOverlap() const { return m_overlap; }
  // 0 when the tag is neither of the pair.
  int32_t GetPartnerEntity(int32_t tag) const {
    return tag == m_first ? m_second : tag == m_second ? m_first : 0;
  }
  void SwapSides() { std::swap(m_first, m_second); }

  bool operator==(const OffsetEntityPair& other) const {
    return (m_first == other.m_first && m_second == other.m_second) ||
           (m_first == other.m_second && m_second == other.m_first);
  }
  bool operator!=(const OffsetEntityPair& other) const { return !(*this == other); }

 private:
  int32_t m_first;
  int32_t m_second;
  double m_offsetValue;
  double m_overlap;
};

}  // namespace ZEMUNIT015
