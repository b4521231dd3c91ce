/*
 * Stores a circle's shape and moves it by what the solver reports. The solved result is a change,
 * not a new shape, so each update builds on the stored values.
 */
#include "solver/dimsys/GCircle.h"

#include <new>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

GCircle* GCircle::Create(DimSys* dimSys, const Vec& centre, double radius, const Dir& axis,
                         const Xform* transform, void* solverNode) {
  return new (std::nothrow) GCircle(dimSys, centre, radius, axis, transform, solverNode);
}

void GCircle::UpdateFromQSM() {
  Xform change;
  double value1 = 0.0;
  double value2 = 0.0;
  // Without a solved change the circle stays as it was.
  if (!GetSolvedChange(change, value1, value2)) return;
  m_centre = Xform::TransformedPoint(change, m_centre);
  m_axis = Xform::RotateDir(change, m_axis);
  // An increment: radius 5 with a change of -0.5 becomes 4.5.
  m_radius += value1;
  (void)value2;
}

void GCircle::ReplaceGeometryData(const GeometryData& data) {
  m_centre = data.point;
  m_radius = data.radius;
  m_axis = data.direction;
}

bool GCircle::GetLocation(Vec& location, bool placed) { return Answer(location, m_centre, placed); }

bool GCircle::GetRadius(double& radius) {
  radius = m_radius;
  return true;
}

bool GCircle::GetAxis(Dir& axis, bool placed) { return Answer(axis, m_axis, placed); }

}  // namespace ZEMUNIT015
