// One offset relation of a face as the engine keeps it: the faces of both sides, the offset,
// the toolkit's relation code (50500 to 50503) and offset kind (51120 or 51121).
#pragma once

#include <cstdint>
#include <vector>

class KWMOffsetData {
 public:
  KWMOffsetData() = default;
  KWMOffsetData(const KWMOffsetData& other) = default;
  KWMOffsetData& operator=(const KWMOffsetData& other) = default;
  virtual ~KWMOffsetData();

  std::vector<int32_t> m_firstFaces;
  std::vector<int32_t> m_secondFaces;
  double m_offset = 0.0;
  int32_t m_relationType = 0;
  int32_t m_offsetKind = 0;
};
