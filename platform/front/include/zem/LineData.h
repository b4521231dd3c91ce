// An unbounded line: a point on it and its direction.
#pragma once

#include <zem/Direction.h>
#include <zem/Position.h>
#include <zem/detail/Field.h>

namespace ZEM {

class LineData {
 public:
  LineData() = default;
  LineData(const Position& position, const Direction& direction)
      : m_Position(position), m_Direction(direction) {}

  ZEM_FIELD(Position, Position);
  ZEM_FIELD(Direction, Direction);
};

}  // namespace ZEM
