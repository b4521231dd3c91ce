// A construction cone: location, axis, radius at the location and half angle.
#pragma once

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

class GCone : public GeometryBase {
 public:
  // Shape data stored as given (directions are not renormalised); null when memory runs out.
  static GCone* Create(DimSys* dimSys, const Vec& location, const Dir& axis, double radius,
                       double halfAngle, const Xform* transform, void* solverNode);
  ~GCone() override = default;

  void UpdateFromQSM() override;
  std::string ToString() const override { return "GCone"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypeCone;
    return true;
  }
  void ReplaceGeometryData(const GeometryData& data) override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetAxis(Dir& axis, bool placed) override;
  bool GetConeData(Vec& location, Dir& axis, double& radius, double& halfAngle,
                   bool placed) override;
  virtual bool GetHalfAngle(double& halfAngle) {
    halfAngle = m_halfAngle;
    return true;
  }

 private:
  GCone(DimSys* dimSys, const Vec& location, const Dir& axis, double radius, double halfAngle,
        const Xform* transform, void* solverNode)
      : GeometryBase(dimSys, transform, solverNode),
        m_location(location),
        m_axis(axis),
        m_radius(radius),
        m_halfAngle(halfAngle) {}

  Vec m_location;
  Dir m_axis;
  double m_radius;
  double m_halfAngle;
};

}  // namespace ZEMUNIT015
