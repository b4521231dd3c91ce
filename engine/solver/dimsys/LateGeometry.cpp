#include "solver/dimsys/LateGeometry.h"

#include <new>

#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysUserExtension.h"
#include "solver/dimsys/GCylinder.h"

namespace ZEMUNIT015 {

LateGeometry* LateGeometry::CreateLateCylinder(DimSys* dimSys, const Vec& location, const Dir& axis,
                                               double radius) {
  // The proxy belongs to the dimension system like every node; it is never added itself.
  GCylinder* proxy = GCylinder::Create(dimSys, location, axis, radius, nullptr, nullptr);
  if (proxy == nullptr) return nullptr;
  LateGeometry* node = new (std::nothrow) LateGeometry(dimSys);
  if (node != nullptr) node->m_proxy = proxy;
  return node;
}

bool LateGeometry::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    SetQSMNode(GetDimSys()->AddGNode(Owner()));
    if (DoesQSMNodeExist() && GetDimSys()->GetUserExtension() != nullptr)
      GetDimSys()->GetUserExtension()->GNodeAdded(this);
  }
  return DoesQSMNodeExist();
}

std::string LateGeometry::ToString() const {
  return "Late: " + (m_proxy != nullptr ? m_proxy->ToString() : Geometry::ToString());
}

bool LateGeometry::GetGType(DimSysGType& type) const {
  return m_proxy != nullptr ? m_proxy->GetGType(type) : Geometry::GetGType(type);
}

bool LateGeometry::AddSupports() {
  return m_proxy != nullptr ? GeometryBase::AddSupports() : Geometry::AddSupports();
}

bool LateGeometry::AddDirectConditions() {
  return m_proxy != nullptr ? GeometryBase::AddDirectConditions() : Geometry::AddDirectConditions();
}

bool LateGeometry::GetLocation(Vec& location, bool placed) {
  return m_proxy != nullptr ? m_proxy->GetLocation(location, placed)
                            : Geometry::GetLocation(location, placed);
}

bool LateGeometry::GetDirection(Dir& direction, bool placed) {
  return m_proxy != nullptr ? m_proxy->GetDirection(direction, placed)
                            : Geometry::GetDirection(direction, placed);
}

bool LateGeometry::GetRadius(double& radius) {
  return m_proxy != nullptr ? m_proxy->GetRadius(radius) : Geometry::GetRadius(radius);
}

bool LateGeometry::GetAxis(Dir& axis, bool placed) {
  return m_proxy != nullptr ? m_proxy->GetAxis(axis, placed) : Geometry::GetAxis(axis, placed);
}

bool LateGeometry::GetNormal(Dir& normal, bool placed) {
  return m_proxy != nullptr ? m_proxy->GetNormal(normal, placed)
                            : Geometry::GetNormal(normal, placed);
}

bool LateGeometry::GetConeData(Vec& location, Dir& axis, double& radius, double& halfAngle,
                               bool placed) {
  return m_proxy != nullptr ? m_proxy->GetConeData(location, axis, radius, halfAngle, placed)
                            : Geometry::GetConeData(location, axis, radius, halfAngle, placed);
}

bool LateGeometry::GetEllipseData(Vec& centre, Dir& axis, Dir& majorDirection, double& majorRadius,
                                  double& minorRadius, bool placed) {
  return m_proxy != nullptr ? m_proxy->GetEllipseData(centre, axis, majorDirection, majorRadius,
                                                      minorRadius, placed)
                            : Geometry::GetEllipseData(centre, axis, majorDirection, majorRadius,
                                                       minorRadius, placed);
}

bool LateGeometry::GetTorusData(Vec& centre, Dir& axis, double& majorRadius, double& minorRadius,
                                bool placed) {
  return m_proxy != nullptr
             ? m_proxy->GetTorusData(centre, axis, majorRadius, minorRadius, placed)
             : Geometry::GetTorusData(centre, axis, majorRadius, minorRadius, placed);
}

int LateGeometry::GetGeomTag() const {
  if (m_proxy != nullptr) {
    Assertions::Check(false, "LateGeometry::GetGeomTag: no entity yet");
    return 0;
  }
  return Geometry::GetGeomTag();
}

void LateGeometry::AddUser(DimSysGNodeUser* user) {
  if (m_proxy != nullptr)
    GNode::AddUser(user);
  else
    Geometry::AddUser(user);
}

bool LateGeometry::KernelGType(int tag, DimSysGType& type) {
  LXUtils lx;
  const int32_t classCode = lx.GetAnalyticData(tag, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, nullptr, nullptr, nullptr);
  if (classCode == 500 || classCode == 0) return false;
  return MapClassToGType(classCode, type);
}

bool LateGeometry::SetEntityTag(int tag) {
  if (!Assertions::Check(m_proxy != nullptr && DoesQSMNodeExist() && GetEntityTag() == 0,
                         "LateGeometry::SetEntityTag: not a late node in the solver"))
    return false;
  DimSysGType proxyType = DimSysGTypePoint;
  DimSysGType entityType = DimSysGTypePoint;
  if (!m_proxy->GetGType(proxyType) || !KernelGType(tag, entityType) || entityType != proxyType)
    return false;
  m_proxy = nullptr;
  SetEntityTagOnly(tag);
  return true;
}

bool LateGeometry::SwapEntityTag(int tag) {
  if (!Assertions::Check(
          m_proxy == nullptr && DoesQSMNodeExist() && GetEntityTag() != 0 && GetEntityTag() != tag,
          "LateGeometry::SwapEntityTag: not a bound node in the solver"))
    return false;
  DimSysGType ownType = DimSysGTypePoint;
  DimSysGType entityType = DimSysGTypePoint;
  if (!Geometry::GetGType(ownType) || !KernelGType(tag, entityType) || entityType != ownType)
    return false;
  SetEntityTagOnly(tag);
  return true;
}

}  // namespace ZEMUNIT015
