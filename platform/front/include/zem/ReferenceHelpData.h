// The help data of one reference of a relation: its kind and the values that go with it (a
// position's three coordinates, or a curve parameter).
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class ReferenceHelpData {
  ZEM_FIELD(ReferenceHelpDataType, ReferenceHelpDataType);
  ZEM_FIELD(Array<double>, Value);
};

}  // namespace ZEM
