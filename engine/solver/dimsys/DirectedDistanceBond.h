// A distance between the first two geometries measured along the direction of the third.
#pragma once

#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

class DirectedDistanceBond : public TypedBond {
 public:
  static DirectedDistanceBond* Create(DimSys* dimSys, DimSysDType type,
                                      const std::vector<GeometryBase*>& geoms, double value);
  ~DirectedDistanceBond() override = default;

  std::string ToString() const override { return "DirectedDistanceBond"; }
  // The directing geometry is listed once more at the end.
  std::string ToStringWithGeoms() const override;
  GeometryBase* GetDirectionGeom() const;

 private:
  DirectedDistanceBond(DimSys* dimSys, DimSysDType type, const std::vector<GeometryBase*>& geoms,
                       double value)
      : TypedBond(dimSys, type, geoms, value, nullptr) {}
};

}  // namespace ZEMUNIT015
