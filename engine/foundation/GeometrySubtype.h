// Which construction geometry the solver derives from a referenced geometry: 0 the geometry
// itself, 1 its centre point, 2 its axis line, 3 the plane of a circle.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

using GeometrySubtype = int32_t;

}  // namespace ZEMUNIT015
