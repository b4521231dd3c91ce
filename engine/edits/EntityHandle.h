// A toolkit entity handle (a customer reference to kernel entities) as the facade makes, finds
// and deletes it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class EntityHandle {
 public:
  EntityHandle() = delete;

  // The handle goes through the toolkit; 5 in the result when the toolkit refuses.
  static void DoDeleteEntityHandle(ZEM::Version version, int32_t handle, ZEM::ResultType* result);
  // One customer reference over the entities in order; none, and 0, for an empty list (the
  // result untouched); 5 in the result when the toolkit refuses.
  static int32_t DoMakeEntityHandle(ZEM::Version version, const std::vector<int32_t>& entities,
                                    int32_t type, int32_t identifier, ZEM::ResultType* result);
  // The body's customer references of the identifier whose type is at least 1001 and whose
  // identifier is at least 1, appended to the vector when one is given; the count. The third
  // argument is not consulted.
  static int32_t DoBodyGetEntityHandles(ZEM::Version version, int32_t body, int32_t type,
                                        int32_t identifier, std::vector<int32_t>* handles,
                                        ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
