// The options of restoring a body's persistent data: the toolkit's option record alone. Held by the session as an
// option object and filed in snapshots by its type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "edits/RecordOnlyOptions.h"

namespace ZEMUNIT015 {

class RestoreBodyPersistentDataOptions : public RecordOnlyOptions<RestoreBodyPersistentDataOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRestoreBodyPersistentDataOptions;
  static constexpr const char* kElement = "RestoreBodyPersistentDataOptions";

  explicit RestoreBodyPersistentDataOptions(Interaction* session) : RestoreBodyPersistentDataOptions(session, true) {}

 private:
  friend class OptionObject<RestoreBodyPersistentDataOptions>;
  friend class RecordOnlyOptions<RestoreBodyPersistentDataOptions>;
  RestoreBodyPersistentDataOptions(Interaction* session, bool announce) : RecordOnlyOptions(session, announce) {}
};

}  // namespace ZEMUNIT015
