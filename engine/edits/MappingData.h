// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/Object.h"

namespace ZEMUNIT015 {

class MappingData : public Object {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeMappingData;

  // Asked before an entry is added with validation; a non-zero code refuses the entry.
  using ValidationFunction = ZEM::ResultType (*)(MappingData* mapping, int32_t key, int32_t value);

  explicit MappingData(Interaction* session) : Object(session) {}
  MappingData(Interaction* session, ValidationFunction validation);
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  int GetCount() const;
  // False outside 0 to count - 1; writes through the pointers that are given.
  bool GetEntry(int index, int32_t* key, int32_t* value) const;
  ZEM::ResultType AddEntry(int32_t key, int32_t value, bool validate);
};

}  // namespace ZEMUNIT015
