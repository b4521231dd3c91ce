/*
 * Stores an ellipse's shape and applies solved changes to it. It has two directions and two radii,
 * so an update rotates both directions and uses both solved values, one for each radius.
 */
#include "solver/dimsys/GEllipse.h"

#include <new>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

GEllipse* GEllipse::Create(DimSys* dimSys, const Vec& centre, double majorRadius,
                           double minorRadius, const Dir& axis, const Dir& majorDirection,
                           const Xform* transform, void* solverNode) {
  return new (std::nothrow) GEllipse(dimSys, centre, majorRadius, minorRadius, axis, majorDirection,
                                     transform, solverNode);
}

void GEllipse::UpdateFromQSM() {
  Xform change;
  double value1 = 0.0;
  double value2 = 0.0;
  if (!GetSolvedChange(change, value1, value2)) return;
  m_centre = Xform::TransformedPoint(change, m_centre);
  m_axis = Xform::RotateDir(change, m_axis);
  // Turned by the same rotation as the axis, which keeps the angle between the two.
  m_majorDirection = Xform::RotateDir(change, m_majorDirection);
  m_majorRadius += value1;
  // The second value belongs to the minor radius: radii 8 and 3 with changes 1 and -0.5 become 9
  // and 2.5.
  m_minorRadius += value2;
}

void GEllipse::ReplaceGeometryData(const GeometryData& data) {
  m_centre = data.point;
  m_majorRadius = data.radius;
  m_minorRadius = data.minorRadius;
  m_axis = data.direction;
  // Data without a reference direction leaves the earlier major direction in place, even though
  // the axis has just been replaced.
  if (data.hasReferenceDirection) m_majorDirection = data.referenceDirection;
}

bool GEllipse::GetLocation(Vec& location, bool placed) {
  return Answer(location, m_centre, placed);
}

// The plain radius of an ellipse is its major one.
bool GEllipse::GetRadius(double& radius) {
  radius = m_majorRadius;
  return true;
}

bool GEllipse::GetMinorRadius(double& radius) {
  radius = m_minorRadius;
  return true;
}

bool GEllipse::GetAxis(Dir& axis, bool placed) { return Answer(axis, m_axis, placed); }

bool GEllipse::GetEllipseData(Vec& centre, Dir& axis, Dir& majorDirection, double& majorRadius,
                              double& minorRadius, bool placed) {
  // Centre and normal always come in the model frame; only the major axis follows the flag.
  if (!GetLocation(centre, true) || !GetAxis(axis, true)) return false;
  // Copied first, so that placing works on the caller's value and the stored direction stays as it
  // is.
  majorDirection = m_majorDirection;
  Place(majorDirection, placed);
  majorRadius = m_majorRadius;
  minorRadius = m_minorRadius;
  return true;
}

}  // namespace ZEMUNIT015
