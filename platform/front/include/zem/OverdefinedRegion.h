// A region of a solve that holds more conditions than the geometry can meet: its groups of
// found data, each with the iteration in which it was found.
#pragma once

#include <zem/Array.h>
#include <zem/detail/Field.h>

namespace ZEM {

class OverdefinedGroup {
  ZEM_FIELD(Array<int>, FoundDataArray);
  ZEM_FIELD(int, IterationNumber);
};

class OverdefinedRegion {
 public:
  OverdefinedRegion() = default;
  explicit OverdefinedRegion(const Array<OverdefinedGroup>& groups) : m_Groups(groups) {}

  ZEM_FIELD(Array<OverdefinedGroup>, Groups);
};

}  // namespace ZEM
