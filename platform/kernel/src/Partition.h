// A partition: bodies and free geometry live in one. The state half keeps its
// marks and journals in the partition's state.
#pragma once

#include <memory>

#include "Entity.h"

namespace lxk {

struct PartitionState;  // defined by the state half

class Partition final : public EntityOf<Partition> {
 public:
  std::shared_ptr<PartitionState> state;
};

}  // namespace lxk
