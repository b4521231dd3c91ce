// A point: its position.
#pragma once

#include <zem/Position.h>
#include <zem/detail/Field.h>

namespace ZEM {

class PointData {
 public:
  PointData() = default;
  explicit PointData(const Position& position) : m_Position(position) {}

  ZEM_FIELD(Position, Position);
};

}  // namespace ZEM
