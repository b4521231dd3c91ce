/*
 * Builds an angle bond measured about a third geometry, and computes such angles from directions
 * alone. Create can add two perpendicular bonds, pairing the first and second geometry with the
 * third; they are kept in the bond's list for the caller to fetch.
 */
#include "solver/dimsys/PlanarAngleBond.h"

#include <cmath>
#include <new>
#include <numbers>

#include "foundation/Assertions.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

PlanarAngleBond* PlanarAngleBond::Create(DimSys* dimSys, DimSysDType type,
                                         const std::vector<GeometryBase*>& geoms, double value,
                                         bool makePerpendiculars, void* solverNode) {
  auto* bond = new (std::nothrow) PlanarAngleBond(dimSys, type, geoms, value, solverNode);
  if (bond == nullptr || !makePerpendiculars || geoms.size() < 3) return bond;
  for (size_t i : {size_t{0}, size_t{1}}) {
    TypedBond* perpendicular = TypedBond::Create(dimSys, DimSysDTypePerpendicular,
                                                 {geoms[i], geoms[2]}, 0.0, nullptr, nullptr);
    if (perpendicular != nullptr) bond->m_perpendiculars.push_back(perpendicular);
  }
  return bond;
}

GeometryBase* PlanarAngleBond::GetPlaneGeom() const {
  if (GetNumGeoms() != 3) {
    Assertions::Check(false, "a planar angle without its plane");
    return nullptr;
  }
  return Geometries()[2];
}

double PlanarAngleBond::CalculateAngle(std::vector<GeometryBase*>& geoms) {
  if (geoms.size() != 3) return 0.0;
  Dir d[3];
  for (size_t i = 0; i < 3; ++i) {
    GeometryBase* g = geoms[i];
    // The first source that answers gives the direction: normal, then direction, then axis. One
    // geometry without any of them makes the whole result 0.
    if (g == nullptr ||
        !(g->GetNormal(d[i], true) || g->GetDirection(d[i], true) || g->GetAxis(d[i], true)))
      return 0.0;
  }
  return CalculateAngle(d[0], d[1], d[2]);
}

double PlanarAngleBond::CalculateAngle(const Dir& a, const Dir& b, const Dir& n) {
  const double dot = Vec::Dot(a, b);
  if (Dir::IsParallel(a, b)) return dot > 0.0 ? 0.0 : std::numbers::pi;
  // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
  const double theta = std::acos(std::fmax(-1.0, std::fmin(1.0, dot)));
  // For a = x, b = y and n = z the cross product agrees with n and the angle is pi/2; with n = -z
  // it is 3 pi/2.
  return Vec::Dot(Vec::Cross(a, b), n) <= 0.0 ? 2.0 * std::numbers::pi - theta : theta;
}

}  // namespace ZEMUNIT015
