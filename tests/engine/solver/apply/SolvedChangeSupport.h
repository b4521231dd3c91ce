// Solved changes as a solve hands them to the face changer, for the tests of its set-up.
#pragma once

#include <lithocore/lx.h>

#include "solver/apply/ChangedGeomData.h"

namespace applytest {

// A translation by (x, y, z).
inline ZEMUNIT015::ChangedGeomData Moved(double x, double y, double z) {
  ZEMUNIT015::ChangedGeomData change;
  LX_TRANSF_sf_t matrix{};
  for (int i = 0; i < 4; ++i) matrix.matrix[i][i] = 1.0;
  matrix.matrix[0][3] = x;
  matrix.matrix[1][3] = y;
  matrix.matrix[2][3] = z;
  change.SetChange(ZEMUNIT015::ChangedGeomData::kTransform);
  change.SetTransform(matrix);
  return change;
}

}  // namespace applytest
