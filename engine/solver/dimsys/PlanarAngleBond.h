// An angle from the first to the second geometry about the direction of the third (a plane
// normal or an axis), with optional companion perpendiculars to that direction.
#pragma once

#include <list>

#include "foundation/Dir.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

class PlanarAngleBond : public TypedBond {
 public:
  // With makePerpendiculars, two companion bonds the caller adds to the system itself.
  static PlanarAngleBond* Create(DimSys* dimSys, DimSysDType type,
                                 const std::vector<GeometryBase*>& geoms, double value,
                                 bool makePerpendiculars, void* solverNode);
  ~PlanarAngleBond() override = default;

  std::string ToString() const override { return "PlanarAngleBond"; }
  GeometryBase* GetPlaneGeom() const;
  const std::list<TypedBond*>& GetPerpendiculars() const { return m_perpendiculars; }

  // The angle from the first to the second direction about the third, in [0, 2 pi).
  static double CalculateAngle(std::vector<GeometryBase*>& geoms);
  static double CalculateAngle(const Dir& a, const Dir& b, const Dir& n);

 private:
  PlanarAngleBond(DimSys* dimSys, DimSysDType type, const std::vector<GeometryBase*>& geoms,
                  double value, void* solverNode)
      : TypedBond(dimSys, type, geoms, value, solverNode) {}

  std::list<TypedBond*> m_perpendiculars;
};

}  // namespace ZEMUNIT015
