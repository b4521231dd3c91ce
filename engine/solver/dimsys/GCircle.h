// A construction circle: centre, radius and axis.
#pragma once

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

class GCircle : public GeometryBase {
 public:
  // Shape data stored as given (directions are not renormalised); null when memory runs out.
  static GCircle* Create(DimSys* dimSys, const Vec& centre, double radius, const Dir& axis,
                         const Xform* transform, void* solverNode);
  ~GCircle() override = default;

  void UpdateFromQSM() override;
  std::string ToString() const override { return "GCircle"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypeCircle;
    return true;
  }
  void ReplaceGeometryData(const GeometryData& data) override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetRadius(double& radius) override;
  bool GetAxis(Dir& axis, bool placed) override;

 private:
  GCircle(DimSys* dimSys, const Vec& centre, double radius, const Dir& axis, const Xform* transform,
          void* solverNode)
      : GeometryBase(dimSys, transform, solverNode),
        m_centre(centre),
        m_radius(radius),
        m_axis(axis) {}

  Vec m_centre;
  double m_radius;
  Dir m_axis;
};

}  // namespace ZEMUNIT015
