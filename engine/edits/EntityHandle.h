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

  // A customer type of 1001 and above, a customer identifier of 1 and above.
  static bool IsValidCustomerType(int32_t type) { return type >= 1001; }
  static bool IsValidCustomerIdentifier(int32_t identifier) { return identifier >= 1; }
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
  // The entity's customer references kept as for a body; the type and identifier queries
  // report into the result and the first that fails ends the walk. The third argument is not
  // consulted.
  static int32_t DoEntityGetEntityHandles(ZEM::Version version, int32_t entity, int32_t identifier,
                                          std::vector<int32_t>* handles, ZEM::ResultType* result);
  // The handle's kernel entities, replacing the vector's content when one is given; the count,
  // or 0 with 5 stored when the toolkit refuses.
  static int32_t DoEntityHandleGetEntities(ZEM::Version version, int32_t handle,
                                           std::vector<int32_t>* entities,
                                           ZEM::ResultType* result);
  // The handle's type and identifier; 0 with 5 stored when the toolkit refuses.
  static int32_t DoEntityHandleGetType(ZEM::Version version, int32_t handle,
                                       ZEM::ResultType* result);
  static int32_t DoEntityHandleGetIdentifier(ZEM::Version version, int32_t handle,
                                             ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
