// An edge with a position and a direction that say which way an offset goes.
#pragma once

#include <zem/Direction.h>
#include <zem/Position.h>
#include <zem/detail/Field.h>

namespace ZEM {

class OffsetDirectionData {
 public:
  OffsetDirectionData() = default;
  OffsetDirectionData(int entity, const Position& position, const Direction& direction)
      : m_EntityTag(entity), m_Position(position), m_Direction(direction) {}
  OffsetDirectionData(int entity, const double position[3], const double direction[3])
      : m_EntityTag(entity), m_Position(position), m_Direction(direction) {}

  // Three doubles into the caller's buffer.
  void GetPosition(double xyz[3]) const { m_Position.Get(xyz); }
  void GetDirection(double xyz[3]) const { m_Direction.Get(xyz); }

  ZEM_FIELD(int, EntityTag);
  ZEM_FIELD(Position, Position);
  ZEM_FIELD(Direction, Direction);
};

}  // namespace ZEM
