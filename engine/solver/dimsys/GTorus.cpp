#include "solver/dimsys/GTorus.h"

#include <cmath>
#include <new>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

GTorus* GTorus::Create(DimSys* dimSys, const Vec& centre, const Dir& axis, double majorRadius,
                       double minorRadius, const Xform* transform, void* solverNode) {
  return new (std::nothrow)
      GTorus(dimSys, centre, axis, majorRadius, minorRadius, transform, solverNode);
}

void GTorus::UpdateFromQSM() {
  Xform change;
  double value1 = 0.0;
  double value2 = 0.0;
  if (!GetSolvedChange(change, value1, value2)) return;
  m_centre = Xform::TransformedPoint(change, m_centre);
  m_axis = Xform::RotateDir(change, m_axis);
  m_majorRadius += value1;
  m_minorRadius += value2;
}

void GTorus::ReplaceGeometryData(const GeometryData& data) {
  m_centre = data.point;
  m_axis = data.direction;
  m_majorRadius = data.radius;
  m_minorRadius = data.minorRadius;
}

bool GTorus::GetLocation(Vec& location, bool placed) { return Answer(location, m_centre, placed); }

bool GTorus::GetRadius(double& radius) {
  radius = m_majorRadius;
  return true;
}

bool GTorus::GetMinorRadius(double& radius) {
  radius = m_minorRadius;
  return true;
}

bool GTorus::GetAxis(Dir& axis, bool placed) { return Answer(axis, m_axis, placed); }

bool GTorus::GetTorusData(Vec& centre, Dir& axis, double& majorRadius, double& minorRadius,
                          bool placed) {
  GetLocation(centre, placed);
  GetAxis(axis, placed);
  majorRadius = std::fabs(m_majorRadius);
  minorRadius = m_minorRadius;
  return true;
}

}  // namespace ZEMUNIT015
