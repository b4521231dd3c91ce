#include "solver/constructions/Plate2.h"

#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kPlaneClass = 4001;
constexpr int32_t kCylinderClass = 4002;
constexpr int32_t kConeClass = 4003;
constexpr int32_t kLastGeneralClass = 4011;
// Not a surface a general face node stands for.
constexpr int32_t kExcludedClass = 4008;

}  // namespace

Plate2* Plate2::CreatePlate2(int, Solver*) { ZEM_NOT_BUILT(); }

bool Plate2::GetFaceGeometry(int face, GeometryBase*& geometry) {
  geometry = nullptr;
  const int32_t surfaceClass = LXUtils().TopolAskGeometryClass(face);
  if (surfaceClass == kPlaneClass || surfaceClass == kCylinderClass) {
    geometry = m_solver->FindGeometry(RefDefPair(face, nullptr), false);
  } else if (surfaceClass >= kConeClass && surfaceClass <= kLastGeneralClass &&
             surfaceClass != kExcludedClass) {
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
