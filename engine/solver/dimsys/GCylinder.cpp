/*
 * Stores a cylinder's shape and keeps it in step with the solver, whose result is applied as a
 * change to the stored location, axis and radius.
 */
#include "solver/dimsys/GCylinder.h"

#include <new>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

GCylinder* GCylinder::Create(DimSys* dimSys, const Vec& location, const Dir& axis, double radius,
                             const Xform* transform, void* solverNode) {
  return new (std::nothrow) GCylinder(dimSys, location, axis, radius, transform, solverNode);
}

void GCylinder::UpdateFromQSM() {
  Xform change;
  double value1 = 0.0;
  double value2 = 0.0;
  // Leaves before anything is touched, so the three fields change together or not at all.
  if (!GetSolvedChange(change, value1, value2)) return;
  m_location = Xform::TransformedPoint(change, m_location);
  m_axis = Xform::RotateDir(change, m_axis);
  // The first value is added to the radius: 10 with a change of 2 becomes 12.
  m_radius += value1;
  (void)value2;
}

void GCylinder::ReplaceGeometryData(const GeometryData& data) {
  m_location = data.point;
  m_radius = data.radius;
  m_axis = data.direction;
}

bool GCylinder::GetLocation(Vec& location, bool placed) {
  return Answer(location, m_location, placed);
}

// There is no placed flag, as the stored radius is given unchanged in either frame.
bool GCylinder::GetRadius(double& radius) {
  radius = m_radius;
  return true;
}

bool GCylinder::GetAxis(Dir& axis, bool placed) { return Answer(axis, m_axis, placed); }

}  // namespace ZEMUNIT015
