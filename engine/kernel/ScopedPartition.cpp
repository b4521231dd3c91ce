#include "kernel/ScopedPartition.h"

#include <lithocore/lx.h>

namespace ZEMUNIT015 {

ScopedPartition::ScopedPartition(int32_t partition) {
  LX_TAG_t current = 0;
  if (LX_SESSION_ask_curr_partition(&current) != 0) current = 0;
  m_previous = current;
  if (partition != 0 && partition != current)
    m_changed = LX_PARTITION_set_current(partition) == 0;
}

ScopedPartition::~ScopedPartition() {
  if (m_changed) LX_PARTITION_set_current(m_previous);
}

}  // namespace ZEMUNIT015
