// Geometry that takes part in a solve before its model entity exists: a cylinder stands in for
// it until the solver core binds the entity, and the same solver node then describes that.
#pragma once

#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

class LateGeometry : public Geometry {
 public:
  // Null when the node cannot be allocated.
  static LateGeometry* CreateLateCylinder(DimSys* dimSys, const Vec& location, const Dir& axis,
                                          double radius);
  ~LateGeometry() override = default;

  bool AddToQSM() override;
  void UpdateFromQSM() override {}
  std::string ToString() const override;
  bool GetGType(DimSysGType& type) const override;
  bool AddSupports() override;
  bool AddDirectConditions() override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetDirection(Dir& direction, bool placed) override;
  bool GetRadius(double& radius) override;
  bool GetAxis(Dir& axis, bool placed) override;
  bool GetNormal(Dir& normal, bool placed) override;
  bool GetConeData(Vec& location, Dir& axis, double& radius, double& halfAngle,
                   bool placed) override;
  bool GetEllipseData(Vec& centre, Dir& axis, Dir& majorDirection, double& majorRadius,
                      double& minorRadius, bool placed) override;
  bool GetTorusData(Vec& centre, Dir& axis, double& majorRadius, double& minorRadius,
                    bool placed) override;
  int GetGeomTag() const override;
  void AddUser(DimSysGNodeUser* user) override;

  // Binds a late node to its entity, which must have the proxy's geometry kind.
  bool SetEntityTag(int tag);
  // Moves a bound node to another entity of the same geometry kind.
  bool SwapEntityTag(int tag);
  bool IsLate() const { return m_proxy != nullptr; }

 private:
  explicit LateGeometry(DimSys* dimSys) : Geometry(dimSys) {}
  // The kernel class of the tag as a geometry kind; false for no entity or no kind.
  static bool KernelGType(int tag, DimSysGType& type);

  GeometryBase* m_proxy = nullptr;
};

}  // namespace ZEMUNIT015
