#include "solver/dimsys/GLine.h"

#include <new>

#include "finders/relationships/GeometryData.h"

namespace ZEMUNIT015 {

GLine* GLine::Create(DimSys* dimSys, const Vec& point, const Dir& direction, const Xform* transform,
                     void* solverNode) {
  return new (std::nothrow) GLine(dimSys, point, direction, transform, solverNode);
}

void GLine::UpdateFromQSM() {
  Xform change;
  double value1 = 0.0;
  double value2 = 0.0;
  if (!GetSolvedChange(change, value1, value2)) return;
  m_point = Xform::TransformedPoint(change, m_point);
  m_direction = Xform::RotateDir(change, m_direction);
  (void)value2;
  (void)value1;
}

void GLine::ReplaceGeometryData(const GeometryData& data) {
  m_point = data.point;
  m_direction = data.direction;
}

bool GLine::GetLocation(Vec& location, bool placed) { return Answer(location, m_point, placed); }

bool GLine::GetDirection(Dir& direction, bool placed) {
  return Answer(direction, m_direction, placed);
}

}  // namespace ZEMUNIT015
