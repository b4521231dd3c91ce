#include "solver/dimsys/GSphere.h"

#include <new>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

GSphere* GSphere::Create(DimSys* dimSys, const Vec& centre, double radius, const Xform* transform,
                         void* solverNode) {
  return new (std::nothrow) GSphere(dimSys, centre, radius, transform, solverNode);
}

void GSphere::UpdateFromQSM() {
  Xform change;
  double value1 = 0.0;
  double value2 = 0.0;
  if (!GetSolvedChange(change, value1, value2)) return;
  m_centre = Xform::TransformedPoint(change, m_centre);
  m_radius += value1;
  (void)value2;
}

void GSphere::ReplaceGeometryData(const GeometryData& data) {
  m_centre = data.point;
  m_radius = data.radius;
}

bool GSphere::GetLocation(Vec& location, bool placed) { return Answer(location, m_centre, placed); }

bool GSphere::GetRadius(double& radius) {
  radius = m_radius;
  return true;
}

}  // namespace ZEMUNIT015
