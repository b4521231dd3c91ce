// Whether the second face lies behind the first, seen along the first face's normal.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

// (a point of the first face - a point of the second) . the first face's normal is not negative.
bool IsSecondFaceBehindFirst(int32_t first, int32_t second);

}  // namespace ZEMUNIT015
