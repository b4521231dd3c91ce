// A construction torus: centre, axis, minor and major radius. The major radius may be
// negative; GetRadius answers it as given, GetTorusData its size.
#pragma once

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

class GTorus : public GeometryBase {
 public:
  // Shape data stored as given (directions are not renormalised); null when memory runs out.
  static GTorus* Create(DimSys* dimSys, const Vec& centre, const Dir& axis, double majorRadius,
                        double minorRadius, const Xform* transform, void* solverNode);
  ~GTorus() override = default;

  void UpdateFromQSM() override;
  std::string ToString() const override { return "GTorus"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypeTorus;
    return true;
  }
  void ReplaceGeometryData(const GeometryData& data) override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetRadius(double& radius) override;
  bool GetMinorRadius(double& radius) override;
  bool GetAxis(Dir& axis, bool placed) override;
  bool GetTorusData(Vec& centre, Dir& axis, double& majorRadius, double& minorRadius,
                    bool placed) override;

 private:
  GTorus(DimSys* dimSys, const Vec& centre, const Dir& axis, double majorRadius, double minorRadius,
         const Xform* transform, void* solverNode)
      : GeometryBase(dimSys, transform, solverNode),
        m_centre(centre),
        m_axis(axis),
        m_minorRadius(minorRadius),
        m_majorRadius(majorRadius) {}

  Vec m_centre;
  Dir m_axis;
  double m_minorRadius;
  double m_majorRadius;
};

}  // namespace ZEMUNIT015
