// A circle: centre, axis, the reference direction of parameter 0 and the radius.
#pragma once

#include <zem/Direction.h>
#include <zem/Position.h>
#include <zem/detail/Field.h>

namespace ZEM {

class CircleData {
 public:
  CircleData() = default;
  CircleData(const Position& centre, const Direction& axis, const Direction& xAxis, double radius)
      : m_Centre(centre), m_Axis(axis), m_XAxis(xAxis), m_Radius(radius) {}

  ZEM_FIELD(Position, Centre);
  ZEM_FIELD(Direction, Axis);
  ZEM_FIELD(Direction, XAxis);
  ZEM_FIELD(double, Radius);
};

}  // namespace ZEM
