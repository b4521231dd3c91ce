// A scoped guard held by facade functions: for one call it sets which corner attribute
// definition the front filters by, and puts the front's earlier filter back at its end.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Interaction;

class FilterCornerCPFs {
 public:
  // A session without corners leaves the front's filter as it is.
  FilterCornerCPFs(Interaction* session, bool filter);
  ~FilterCornerCPFs();
  FilterCornerCPFs(const FilterCornerCPFs&) = delete;
  FilterCornerCPFs& operator=(const FilterCornerCPFs&) = delete;

 private:
  int32_t m_savedFilter;
};

}  // namespace ZEMUNIT015
