// The options of asking whether a body is a paste tool: the toolkit's option record alone. Held by the session as an
// option object and filed in snapshots by its type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "edits/RecordOnlyOptions.h"

namespace ZEMUNIT015 {

class BodyIsPasteToolOptions : public RecordOnlyOptions<BodyIsPasteToolOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeBodyIsPasteToolOptions;
  static constexpr const char* kElement = "BodyIsPasteToolOptions";

  explicit BodyIsPasteToolOptions(Interaction* session) : BodyIsPasteToolOptions(session, true) {}

 private:
  friend class OptionObject<BodyIsPasteToolOptions>;
  friend class RecordOnlyOptions<BodyIsPasteToolOptions>;
  BodyIsPasteToolOptions(Interaction* session, bool announce) : RecordOnlyOptions(session, announce) {}
};

}  // namespace ZEMUNIT015
