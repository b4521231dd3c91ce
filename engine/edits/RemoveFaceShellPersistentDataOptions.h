// The options of removing the face-shell relations of a face: the toolkit's option record alone. Held by the session as an
// option object and filed in snapshots by its type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "edits/RecordOnlyOptions.h"

namespace ZEMUNIT015 {

class RemoveFaceShellPersistentDataOptions : public RecordOnlyOptions<RemoveFaceShellPersistentDataOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRemoveFaceShellPersistentDataOptions;
  static constexpr const char* kElement = "RemoveFaceShellPersistentDataOptions";

  explicit RemoveFaceShellPersistentDataOptions(Interaction* session) : RemoveFaceShellPersistentDataOptions(session, true) {}

 private:
  friend class OptionObject<RemoveFaceShellPersistentDataOptions>;
  friend class RecordOnlyOptions<RemoveFaceShellPersistentDataOptions>;
  RemoveFaceShellPersistentDataOptions(Interaction* session, bool announce) : RecordOnlyOptions(session, announce) {}
};

}  // namespace ZEMUNIT015
