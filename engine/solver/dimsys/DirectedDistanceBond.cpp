/*
 * Builds a distance bond and reads its direction from the third geometry; both readers check for
 * exactly three geometries, since Create takes the list without counting it.
 */
#include "solver/dimsys/DirectedDistanceBond.h"

#include <new>

#include "foundation/Assertions.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

DirectedDistanceBond* DirectedDistanceBond::Create(DimSys* dimSys, DimSysDType type,
                                                   const std::vector<GeometryBase*>& geoms,
                                                   double value) {
  return new (std::nothrow) DirectedDistanceBond(dimSys, type, geoms, value);
}

std::string DirectedDistanceBond::ToStringWithGeoms() const {
  std::string text = TypedBond::ToStringWithGeoms();
  if (GetNumGeoms() != 3) {
    Assertions::Check(false, "a directed distance without its direction");
    return text;
  }
  // Drops the base text's last character and puts ")" back after the third geometry, so a text
  // ending "p)" ends "p and q)".
  text.pop_back();
  return text + " and " + Geometries()[2]->ToString() + ")";
}

GeometryBase* DirectedDistanceBond::GetDirectionGeom() const {
  if (GetNumGeoms() != 3) {
    Assertions::Check(false, "a directed distance without its direction");
    return nullptr;
  }
  return Geometries()[2];
}

}  // namespace ZEMUNIT015
