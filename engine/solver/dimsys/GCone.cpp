/*
 * Stores a cone's shape, applies solved changes to it and hands it out whole or in parts. A solved
 * change moves the location, turns the axis and adds to the half angle. The radius changes only
 * through ReplaceGeometryData.
 */
#include "solver/dimsys/GCone.h"

#include <new>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

GCone* GCone::Create(DimSys* dimSys, const Vec& location, const Dir& axis, double radius,
                     double halfAngle, const Xform* transform, void* solverNode) {
  return new (std::nothrow) GCone(dimSys, location, axis, radius, halfAngle, transform, solverNode);
}

void GCone::UpdateFromQSM() {
  Xform change;
  double value1 = 0.0;
  double value2 = 0.0;
  if (!GetSolvedChange(change, value1, value2)) return;
  m_location = Xform::TransformedPoint(change, m_location);
  // A direction is only rotated; the translation in the change matters to the location alone.
  m_axis = Xform::RotateDir(change, m_axis);
  // The solver changes a cone's half angle; its radius stays.
  m_halfAngle += value1;
  (void)value2;
}

void GCone::ReplaceGeometryData(const GeometryData& data) {
  m_location = data.point;
  m_axis = data.direction;
  m_radius = data.radius;
  m_halfAngle = data.halfAngle;
}

bool GCone::GetLocation(Vec& location, bool placed) { return Answer(location, m_location, placed); }

bool GCone::GetAxis(Dir& axis, bool placed) { return Answer(axis, m_axis, placed); }

// The flag affects location and axis only; radius and half angle are the same in either frame.
bool GCone::GetConeData(Vec& location, Dir& axis, double& radius, double& halfAngle, bool placed) {
  GetLocation(location, placed);
  GetAxis(axis, placed);
  radius = m_radius;
  halfAngle = m_halfAngle;
  return true;
}

}  // namespace ZEMUNIT015
