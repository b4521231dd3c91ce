// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind, and the entry operations the session's feature
// mappings use. The class's other operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/Object.h"

namespace ZEMUNIT015 {

class MappingData : public Object {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeMappingData;
  // Decides whether a new pair is taken; non-zero refuses it.
  using ValidationFunction = ZEM::ResultType (*)(MappingData* mapping, int key, int value);

  explicit MappingData(Interaction* session) : Object(session) {}
  MappingData(Interaction* session, ValidationFunction validation);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;

  int GetCount() const;
  // False outside 0 to count - 1; writes through whichever pointer is given.
  bool GetEntry(int index, int* key, int* value) const;
  ZEM::ResultType AddEntry(int key, int value, bool validate);
};

}  // namespace ZEMUNIT015
