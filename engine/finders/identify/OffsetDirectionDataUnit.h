// A direction given for a face at a point, as the offset-faces options carry it.
#pragma once

#include <cstdint>

#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class OffsetDirectionDataUnit {
 public:
  OffsetDirectionDataUnit() = default;
  OffsetDirectionDataUnit(int32_t entity, const Vec& position, const Dir& direction)
      : m_entity(entity), m_position(position), m_direction(direction) {}
  OffsetDirectionDataUnit(const OffsetDirectionDataUnit& other) = default;
  OffsetDirectionDataUnit& operator=(const OffsetDirectionDataUnit& other) = default;

  int32_t GetEntityTag() const { return m_entity; }
  const Vec& GetPosition() const { return m_position; }
  const Dir& GetDirection() const { return m_direction; }

 private:
  int32_t m_entity = 0;
  Vec m_position;
  Dir m_direction;
};

}  // namespace ZEMUNIT015
