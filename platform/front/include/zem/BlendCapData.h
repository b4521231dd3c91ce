// A blend with the entity that caps it and what becomes of the cap when the blend goes.
#pragma once

#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class BlendCapData {
  ZEM_FIELD(int, BlendTag);
  ZEM_FIELD(int, CappingEntityTag);
  ZEM_FIELD(BlendCapDeleteType, DeleteType);
};

}  // namespace ZEM
