#include "solver/constructions/Plate2.h"

#include <lithocore/lx.h>

#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

Plate2* Plate2::CreatePlate2(int, Solver*) { ZEM_NOT_BUILT(); }

bool Plate2::GetFaceGeometry(int face, GeometryBase*& geometry) {
  geometry = nullptr;
  const int32_t surfaceClass = LXUtils().TopolAskGeometryClass(face);
  if (surfaceClass == LX_CLASS_plane || surfaceClass == LX_CLASS_cyl) {
    geometry = m_solver->FindGeometry(RefDefPair(face, nullptr), false);
  } else if (surfaceClass >= LX_CLASS_cone && surfaceClass <= LX_CLASS_fsurf &&
             surfaceClass != LX_CLASS_offset) {
    auto found = m_generalFaceGeometries.find(face);
    if (found != m_generalFaceGeometries.end()) geometry = found->second;
  }
  return geometry != nullptr;
}

bool Plate2::GetThicknessFaceAndCopy(int face, GeometryBase*& faceGeometry, GeometryBase*& copy) {
  copy = GetThicknessFaceCopy(face);
  GetFaceGeometry(face, faceGeometry);
  return true;
}

GeometryBase* Plate2::GetThicknessFaceCopy(int face) const {
  auto found = m_thicknessFaceCopies.find(face);
  return found != m_thicknessFaceCopies.end() ? found->second : nullptr;
}

}  // namespace ZEMUNIT015
