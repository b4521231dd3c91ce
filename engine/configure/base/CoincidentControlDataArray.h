// The coincident face groups of a configure. Declared ahead of its own subsystem: the lookup by
// face and the adding of a group.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class CoincidentControlData;
class ConfigureConnectionArray;

class CoincidentControlDataArray {
 public:
  // True when a group holds the face; the group goes out when asked for.
  bool ContainsFace(int32_t face, const CoincidentControlData** data) const;
  void AddCoincidentControlData(const CoincidentControlData& data,
                                ConfigureConnectionArray* connections);
};

}  // namespace ZEMUNIT015
