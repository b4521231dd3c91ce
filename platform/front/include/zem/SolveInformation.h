// What the last solve of an edit did to an entity.
#pragma once

#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class SolveInformation {
  ZEM_FIELD(SolveStatus, SolveStatus);
};

}  // namespace ZEM
