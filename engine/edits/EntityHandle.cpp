/*
 * Makes, finds, queries and deletes customer references through KWMUtils, keeping no state of its
 * own. The two searches fetch the references first and then filter them with the header's range
 * tests for type and identifier. Reporting differs between the calls: the searches write the
 * result on success as well as on failure, while the single-handle queries write it only on
 * failure, so their callers should set it to success beforehand. In both groups the result pointer
 * may be null.
 */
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
  // Only the search itself decides the result. The type and identifier queries below are given a
  // null error pointer, so a failure there is not reported.
  if (result != nullptr) *result = error;
  if (error != ZEM::ResultTypeSuccess) return 0;
  int32_t kept = 0;
  for (int32_t cref : found) {
    // Both ranges must hold: type 1001 with identifier 1 is kept, type 1000 with identifier 4 is
    // dropped.
    if (!IsValidCustomerType(KWMUtils::CrefAskType(version, cref, nullptr)) ||
        !IsValidCustomerIdentifier(KWMUtils::CrefAskIdentifier(version, cref, nullptr)))
      continue;
    ++kept;
    // Appends without clearing, so the returned count is what this call added and not the size of
    // the vector.
    if (handles != nullptr) handles->push_back(cref);
  }
  return kept;
}

int32_t EntityHandle::DoEntityGetEntityHandles(ZEM::Version version, int32_t entity, int32_t,
                                               std::vector<int32_t>* handles,
                                               ZEM::ResultType* result) {
  ZEM::ResultType error = ZEM::ResultTypeSuccess;
  std::vector<int32_t> found;
  KWMUtils::EntityAskCrefs(version, entity, nullptr, &found, &error);
  int32_t kept = 0;
  for (int32_t cref : found) {
    // Catches a failed EntityAskCrefs before the queries below reuse the same error variable.
    if (error != ZEM::ResultTypeSuccess) break;
    const int32_t type = KWMUtils::CrefAskType(version, cref, &error);
    if (error != ZEM::ResultTypeSuccess) break;
    const int32_t identifier = KWMUtils::CrefAskIdentifier(version, cref, &error);
    if (error != ZEM::ResultTypeSuccess) break;
    if (!IsValidCustomerType(type) || !IsValidCustomerIdentifier(identifier)) continue;
    ++kept;
    if (handles != nullptr) handles->push_back(cref);
  }
  // Written after the walk, so it carries the error that ended it. Handles kept before that stay
  // in the vector and in the count: a failure on the third reference after two were kept returns
  // 2.
  if (result != nullptr) *result = error;
  return kept;
}

int32_t EntityHandle::DoEntityHandleGetEntities(ZEM::Version version, int32_t handle,
                                                std::vector<int32_t>* entities,
                                                ZEM::ResultType* result) {
  ZEM::ResultType error = ZEM::ResultTypeSuccess;
  std::vector<int32_t> found;
  KWMUtils::CrefAskEntities(version, handle, &found, &error);
  if (error != ZEM::ResultTypeSuccess) {
    // Whatever error the toolkit gave, the caller sees the one failure value, and the entities
    // vector keeps its old content.
    if (result != nullptr) *result = ZEM::ResultTypeFailure;
    return 0;
  }
  if (entities != nullptr) *entities = found;
  return static_cast<int32_t>(found.size());
}

namespace {

// Runs one query against a local error, which lets the caller pass a null result. On failure the
// value the query returned is dropped in favour of 0.
template <class Ask>
int32_t AskHandle(ZEM::ResultType* result, Ask ask) {
  ZEM::ResultType error = ZEM::ResultTypeSuccess;
  const int32_t value = ask(&error);
  if (error == ZEM::ResultTypeSuccess) return value;
  if (result != nullptr) *result = ZEM::ResultTypeFailure;
  return 0;
}

}  // namespace

int32_t EntityHandle::DoEntityHandleGetType(ZEM::Version version, int32_t handle,
                                            ZEM::ResultType* result) {
  return AskHandle(result,
                   [&](ZEM::ResultType* e) { return KWMUtils::CrefAskType(version, handle, e); });
}

int32_t EntityHandle::DoEntityHandleGetIdentifier(ZEM::Version version, int32_t handle,
                                                  ZEM::ResultType* result) {
  return AskHandle(result, [&](ZEM::ResultType* e) {
    return KWMUtils::CrefAskIdentifier(version, handle, e);
  });
}

}  // namespace ZEMUNIT015
