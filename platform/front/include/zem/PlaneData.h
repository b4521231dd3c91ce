// An unbounded plane: a point on it and its normal.
#pragma once

#include <zem/Direction.h>
#include <zem/Position.h>
#include <zem/detail/Field.h>

namespace ZEM {

class PlaneData {
 public:
  PlaneData() = default;
  PlaneData(const Position& position, const Direction& normal)
      : m_Position(position), m_Normal(normal) {}

  ZEM_FIELD(Position, Position);
  ZEM_FIELD(Direction, Normal);
};

}  // namespace ZEM
