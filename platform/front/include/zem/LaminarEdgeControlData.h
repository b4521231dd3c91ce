// A laminar edge with the entities that steer it, an offset and a sense.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class LaminarEdgeControlData {
 public:
  LaminarEdgeControlData() = default;
  LaminarEdgeControlData(int edge, const Array<int>& entities, double offset, EdgeSenseType sense)
      : m_Edge(edge), m_Entities(entities), m_OffsetValue(offset), m_Sense(sense) {}

  ZEM_FIELD(int, Edge);
  ZEM_FIELD(Array<int>, Entities);
  ZEM_FIELD(double, OffsetValue);
  ZEM_FIELD(EdgeSenseType, Sense);
};

}  // namespace ZEM
