// A toolkit entity handle (a customer reference to kernel entities) as the facade deletes it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

namespace ZEMUNIT015 {

class EntityHandle {
 public:
  EntityHandle() = delete;

  // The handle goes through the toolkit; 5 in the result when the toolkit refuses.
  static void DoDeleteEntityHandle(ZEM::Version version, int32_t handle, ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
