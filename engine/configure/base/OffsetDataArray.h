// The offsets of a configure. Declared ahead of its own subsystem: the lookup by face and the
// adding of an offset.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class ConfigureConnectionArray;
class OffsetData;

class OffsetDataArray {
 public:
  // True when an offset holds the face; the offset goes out when asked for.
  bool GetOffsetDataConst(int32_t face, const OffsetData** data) const;
  void AddOffsetData(const OffsetData& data, ConfigureConnectionArray* connections);
};

}  // namespace ZEMUNIT015
