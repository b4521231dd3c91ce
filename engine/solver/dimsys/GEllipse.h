// A construction ellipse: centre, major and minor radius, axis and major direction.
#pragma once

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

// Keeps a full frame, not just an axis, because an ellipse is not the same all round: the major
// direction tells where the larger radius points. Neither the order of the radii nor the right
// angle between the two directions is checked here.
class GEllipse : public GeometryBase {
 public:
  // Shape data stored as given (directions are not renormalised); null when memory runs out.
  static GEllipse* Create(DimSys* dimSys, const Vec& centre, double majorRadius, double minorRadius,
                          const Dir& axis, const Dir& majorDirection, const Xform* transform,
                          void* solverNode);
  ~GEllipse() override = default;

  void UpdateFromQSM() override;
  std::string ToString() const override { return "GEllipse"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypeEllipse;
    return true;
  }
  // Replaces the whole shape except the major direction, which is kept when the data brings none.
  void ReplaceGeometryData(const GeometryData& data) override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetRadius(double& radius) override;
  bool GetMinorRadius(double& radius) override;
  bool GetAxis(Dir& axis, bool placed) override;
  // The flag governs the major direction alone; on false, that direction and both radii have not
  // been written.
  bool GetEllipseData(Vec& centre, Dir& axis, Dir& majorDirection, double& majorRadius,
                      double& minorRadius, bool placed) override;

 private:
  GEllipse(DimSys* dimSys, const Vec& centre, double majorRadius, double minorRadius,
           const Dir& axis, const Dir& majorDirection, const Xform* transform, void* solverNode)
      : GeometryBase(dimSys, transform, solverNode),
        m_centre(centre),
        m_majorRadius(majorRadius),
        m_minorRadius(minorRadius),
        m_axis(axis),
        m_majorDirection(majorDirection) {}

  Vec m_centre;
  double m_majorRadius;
  double m_minorRadius;
  Dir m_axis;
  // Follows each solved rotation along with the axis, so the two must be updated together.
  Dir m_majorDirection;
};

}  // namespace ZEMUNIT015
