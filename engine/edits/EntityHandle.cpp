#include "edits/EntityHandle.h"

#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

void EntityHandle::DoDeleteEntityHandle(ZEM::Version version, int32_t handle,
                                        ZEM::ResultType* result) {
  KWMUtils::EntityDelete(version, handle, result);
}

}  // namespace ZEMUNIT015
