// Which construction geometry the solver derives from a referenced geometry: 0 the geometry
// itself, 1 its centre point, 2 its axis line, 3 the plane of a circle; equivalence classes never
// make 2.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

enum GeometrySubtype : int32_t {
  GeometrySubtypeNone = 0,
  GeometrySubtype1 = 1,
  GeometrySubtype2 = 2,
  GeometrySubtype3 = 3,
  // The finder's names of the same four.
  GeometrySubtypeBoundary = 0,
  GeometrySubtypeCentre = 1,
  GeometrySubtypeAxis = 2,
  GeometrySubtypePlane = 3
};

}  // namespace ZEMUNIT015
