// An ellipse: centre, axis, the major-axis direction and the two radii.
#pragma once

#include <zem/Direction.h>
#include <zem/Position.h>
#include <zem/detail/Field.h>

namespace ZEM {

class EllipseData {
 public:
  EllipseData() = default;
  EllipseData(const Position& centre, const Direction& axis, const Direction& xAxis,
              double majorRadius, double minorRadius)
      : m_Centre(centre),
        m_Axis(axis),
        m_XAxis(xAxis),
        m_MajorRadius(majorRadius),
        m_MinorRadius(minorRadius) {}

  ZEM_FIELD(Position, Centre);
  ZEM_FIELD(Direction, Axis);
  ZEM_FIELD(Direction, XAxis);
  ZEM_FIELD(double, MajorRadius);
  ZEM_FIELD(double, MinorRadius);
};

}  // namespace ZEM
