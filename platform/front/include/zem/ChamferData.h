// An identified chamfer: its face, type, the faces under it per side, orientations and sizes.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class ChamferData {
  ZEM_FIELD(int, ChamferFace);
  ZEM_FIELD(ChamferType, ChamferType);
  ZEM_FIELD(Array<Array<int>>, Unders);
  ZEM_FIELD(Array<ChamferOrientationType>, Orientations);
  ZEM_FIELD(Array<double>, Params);
};

}  // namespace ZEM
