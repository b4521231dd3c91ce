#include "kernel/ScopedLXEntity.h"

#include <lithocore/lx.h>

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

ScopedLXEntity::ScopedLXEntity(int32_t classCode, const Vec* position, const Dir* direction,
                               const double* radius, const double* halfAngle,
                               const double* minorRadius) {
  LXUtils lx;
  m_tag = lx.CreateGeometry(classCode, 0, nullptr, position, direction, radius, halfAngle,
                            minorRadius, nullptr);
}

ScopedLXEntity::~ScopedLXEntity() {
  LX_LOGICAL_t live = 0;
  if (m_tag == 0 || LX_ENTITY_is(m_tag, &live) != 0 || !live) return;
  LXUtils lx;
  lx.EntityDelete(m_tag);
}

}  // namespace ZEMUNIT015
