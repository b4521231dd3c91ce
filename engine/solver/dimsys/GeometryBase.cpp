#include "solver/dimsys/GeometryBase.h"

#include "foundation/Assertions.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/DimSysUserExtension.h"

namespace ZEMUNIT015 {

GeometryBase::GeometryBase(DimSys* dimSys, const Xform* transform, void* solverNode)
    : GNode(dimSys) {
  SetXform(transform);
  if (solverNode != nullptr) SetQSMNode(solverNode);
}

void GeometryBase::SetXform(const Xform* transform) {
  if (transform == nullptr) {
    m_transform.reset();
  } else if (m_transform != nullptr) {
    *m_transform = *transform;
  } else {
    m_transform = std::make_unique<Xform>(*transform);
  }
}

bool GeometryBase::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    SetQSMNode(GetDimSys()->AddGNode(Owner()));
    if (DoesQSMNodeExist() && GetDimSys()->GetUserExtension() != nullptr)
      GetDimSys()->GetUserExtension()->GNodeAdded(this);
  }
  return DoesQSMNodeExist();
}

void GeometryBase::UpdateFromQSM() {
  Assertions::Check(false, "GeometryBase::UpdateFromQSM: no shape data to follow");
}

bool GeometryBase::AddSupports() {
  DimSysUserExtension* extension = GetDimSys()->GetUserExtension();
  return extension == nullptr || extension->AddSupports(this);
}

bool GeometryBase::AddDirectConditions() {
  DimSysUserExtension* extension = GetDimSys()->GetUserExtension();
  return extension == nullptr || extension->AddDirectConditions(this);
}

bool GeometryBase::GetLocation(Vec&, bool) { return false; }
bool GeometryBase::GetDirection(Dir&, bool) { return false; }
bool GeometryBase::GetRadius(double&) { return false; }
bool GeometryBase::GetMinorRadius(double&) { return false; }
bool GeometryBase::GetAxis(Dir&, bool) { return false; }
bool GeometryBase::GetNormal(Dir&, bool) { return false; }
bool GeometryBase::GetConeData(Vec&, Dir&, double&, double&, bool) { return false; }
bool GeometryBase::GetEllipseData(Vec&, Dir&, Dir&, double&, double&, bool) { return false; }
bool GeometryBase::GetTorusData(Vec&, Dir&, double&, double&, bool) { return false; }
bool GeometryBase::GetBcurveData(DimSysBcurveData&, bool) { return false; }

void GeometryBase::ReplaceGeometryData(const GeometryData&) {
  Assertions::Check(false, "GeometryBase::ReplaceGeometryData: no shape data to replace");
}

void GeometryBase::Place(Vec& point, bool placed) const {
  if (placed && m_transform != nullptr) Xform::TransformPoint(*m_transform, point);
}

void GeometryBase::Place(Dir& direction, bool placed) const {
  if (placed && m_transform != nullptr) direction = Xform::RotateDir(*m_transform, direction);
}

bool GeometryBase::Answer(Vec& out, const Vec& stored, bool placed) const {
  out = stored;
  Place(out, placed);
  return true;
}

bool GeometryBase::Answer(Dir& out, const Dir& stored, bool placed) const {
  out = stored;
  Place(out, placed);
  return true;
}

bool GeometryBase::GetSolvedChange(Xform& change, double& value1, double& value2) {
  if (!DoesQSMNodeExist()) return false;
  double matrix[4][4] = {};
  value1 = 0.0;
  value2 = 0.0;
  if (GetDimSys()->GetTransform(this, matrix, value1, value2) == 0) return false;
  double flat[16];
  for (int i = 0; i < 16; ++i) flat[i] = matrix[i / 4][i % 4];
  change = Xform::FromMatrix4x4(flat);
  return true;
}

bool GeometryBase::PlacedDirection(Dir& direction) {
  return GetDirection(direction, true) || GetNormal(direction, true) || GetAxis(direction, true);
}

bool GeometryBase::IsParallel(GeometryBase* other) {
  Dir mine;
  Dir theirs;
  if (other == nullptr || !PlacedDirection(mine) || !other->PlacedDirection(theirs)) return false;
  return Dir::IsParallel(mine, theirs);
}

bool GeometryBase::IsPerpendicular(GeometryBase* other) {
  Dir mine;
  Dir theirs;
  if (other == nullptr || !PlacedDirection(mine) || !other->PlacedDirection(theirs)) return false;
  return Dir::IsPerpendicular(mine, theirs);
}

}  // namespace ZEMUNIT015
