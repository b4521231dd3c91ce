#include "edits/EntityHandle.h"

#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

void EntityHandle::DoDeleteEntityHandle(ZEM::Version version, int32_t handle,
                                        ZEM::ResultType* result) {
  KWMUtils::EntityDelete(version, handle, result);
}

int32_t EntityHandle::DoMakeEntityHandle(ZEM::Version version,
                                         const std::vector<int32_t>& entities, int32_t type,
                                         int32_t identifier, ZEM::ResultType* result) {
  if (entities.empty()) return 0;
  return KWMUtils::EntityMakeCref(version, entities, type, identifier, result);
}

int32_t EntityHandle::DoBodyGetEntityHandles(ZEM::Version version, int32_t body, int32_t,
                                             int32_t identifier, std::vector<int32_t>* handles,
                                             ZEM::ResultType* result) {
  ZEM::ResultType error = ZEM::ResultTypeSuccess;
  std::vector<int32_t> found;
  KWMUtils::BodyFindCrefsById(version, body, identifier, nullptr, &found, &error);
  if (result != nullptr) *result = error;
  if (error != ZEM::ResultTypeSuccess) return 0;
  int32_t kept = 0;
  for (int32_t cref : found) {
    if (KWMUtils::CrefAskType(version, cref, nullptr) < 1001 ||
        KWMUtils::CrefAskIdentifier(version, cref, nullptr) < 1)
      continue;
    ++kept;
    if (handles != nullptr) handles->push_back(cref);
  }
  return kept;
}

}  // namespace ZEMUNIT015
