#include "solver/dimsys/GPoint.h"

#include <new>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

GPoint* GPoint::Create(DimSys* dimSys, const Vec& point, const Xform* transform, void* solverNode) {
  return new (std::nothrow) GPoint(dimSys, point, transform, solverNode);
}

void GPoint::UpdateFromQSM() {
  Xform change;
  double value1 = 0.0;
  double value2 = 0.0;
  if (!GetSolvedChange(change, value1, value2)) return;
  m_point = Xform::TransformedPoint(change, m_point);
  (void)value2;
  (void)value1;
}

void GPoint::ReplaceGeometryData(const GeometryData& data) { m_point = data.point; }

bool GPoint::GetLocation(Vec& location, bool placed) { return Answer(location, m_point, placed); }

}  // namespace ZEMUNIT015
