// A construction cylinder: location, axis and radius.
#pragma once

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

// Unlike its location and axis, a cylinder's radius has no setter here; it changes through a
// solved update or ReplaceGeometryData.
class GCylinder : public GeometryBase {
 public:
  // Shape data stored as given (directions are not renormalised); null when memory runs out.
  static GCylinder* Create(DimSys* dimSys, const Vec& location, const Dir& axis, double radius,
                           const Xform* transform, void* solverNode);
  ~GCylinder() override = default;

  void UpdateFromQSM() override;
  std::string ToString() const override { return "GCylinder"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypeCylinder;
    return true;
  }
  // Overwrites location, axis and radius together, where UpdateFromQSM adds to what is stored.
  void ReplaceGeometryData(const GeometryData& data) override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetRadius(double& radius) override;
  bool GetAxis(Dir& axis, bool placed) override;
  // Writes the stored location directly, without applying any transform; the next solved change
  // starts from it.
  virtual void SetLocation(const Vec& location) { m_location = location; }
  // The direction is taken as given, so a caller wanting a unit axis must pass one.
  virtual void SetAxis(const Dir& axis) { m_axis = axis; }

 private:
  GCylinder(DimSys* dimSys, const Vec& location, const Dir& axis, double radius,
            const Xform* transform, void* solverNode)
      : GeometryBase(dimSys, transform, solverNode),
        m_location(location),
        m_axis(axis),
        m_radius(radius) {}

  Vec m_location;
  Dir m_axis;
  // Not checked for sign or zero on any path in this class.
  double m_radius;
};

}  // namespace ZEMUNIT015
