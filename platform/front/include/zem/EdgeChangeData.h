// The change of one group of edges in a face replacement: the edges, how they change (the
// method, a direction, the replacement entity, a reversal, an offset and a transform), the
// tolerance and how the replacement uses the data.
#pragma once

#include <zem/Array.h>
#include <zem/Direction.h>
#include <zem/Double4x4.h>
#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class EdgeChangeData {
  ZEM_FIELD(Array<int>, Edges);
  ZEM_FIELD(EdgeChangeMethodType, Method);
  ZEM_FIELD(ZEM::Direction, Direction);
  ZEM_FIELD(int, Entity);
  ZEM_FIELD(bool, Reversal);
  ZEM_FIELD(double, Offset);
  ZEM_FIELD(Double4x4, Transform);
  ZEM_FIELD(double, Tolerance);
  ZEM_FIELD(ReplaceEdgesUseType, UseType);
};

}  // namespace ZEM
