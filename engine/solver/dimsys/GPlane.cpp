#include "solver/dimsys/GPlane.h"

#include <new>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

GPlane* GPlane::Create(DimSys* dimSys, const Vec& point, const Dir& normal, const Xform* transform,
                       void* solverNode) {
  return new (std::nothrow) GPlane(dimSys, point, normal, transform, solverNode);
}

void GPlane::UpdateFromQSM() {
  Xform change;
  double value1 = 0.0;
  double value2 = 0.0;
  if (!GetSolvedChange(change, value1, value2)) return;
  m_point = Xform::TransformedPoint(change, m_point);
  m_normal = Xform::RotateDir(change, m_normal);
  (void)value2;
  (void)value1;
}

void GPlane::ReplaceGeometryData(const GeometryData& data) {
  m_point = data.point;
  m_normal = data.direction;
}

bool GPlane::GetLocation(Vec& location, bool placed) { return Answer(location, m_point, placed); }

bool GPlane::GetNormal(Dir& normal, bool placed) { return Answer(normal, m_normal, placed); }

}  // namespace ZEMUNIT015
