// An identified blend: its face, the faces under it per side and its shape.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/detail/Field.h>

namespace ZEM {

class BlendData {
 public:
  // The engine reads the parameter type under this spelling.
  const BlendParameterType& GetBlendPararmeterType() const { return m_BlendParameterType; }

  ZEM_FIELD(int, BlendFace);
  ZEM_FIELD(Array<Array<int>>, BlendUnders);
  ZEM_FIELD(Array<BlendOrientationType>, BlendOrientationTypes);
  ZEM_FIELD(BlendConvexityType, BlendConvexityType);
  ZEM_FIELD(BlendCrossSectionType, BlendCrossSectionType);
  ZEM_FIELD(BlendParameterType, BlendParameterType);
  ZEM_FIELD(Array<double>, BlendParameters);
};

}  // namespace ZEM
