// Which construction geometry the solver derives from a referenced geometry; 2 is not made by
// equivalence classes.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

enum GeometrySubtype : int32_t {
  GeometrySubtypeNone = 0,
  GeometrySubtype1 = 1,
  GeometrySubtype2 = 2,
  GeometrySubtype3 = 3
};

}  // namespace ZEMUNIT015
