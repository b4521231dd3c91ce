// A construction sphere: centre and radius.
#pragma once

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

class GSphere : public GeometryBase {
 public:
  // Shape data stored as given (directions are not renormalised); null when memory runs out.
  static GSphere* Create(DimSys* dimSys, const Vec& centre, double radius, const Xform* transform,
                         void* solverNode);
  ~GSphere() override = default;

  void UpdateFromQSM() override;
  std::string ToString() const override { return "GSphere"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypeSphere;
    return true;
  }
  void ReplaceGeometryData(const GeometryData& data) override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetRadius(double& radius) override;
  virtual void SetLocation(const Vec& centre) { m_centre = centre; }

 private:
  GSphere(DimSys* dimSys, const Vec& centre, double radius, const Xform* transform,
          void* solverNode)
      : GeometryBase(dimSys, transform, solverNode), m_centre(centre), m_radius(radius) {}

  Vec m_centre;
  double m_radius;
};

}  // namespace ZEMUNIT015
