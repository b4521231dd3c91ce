// The options of asking whether a body is a paste tool, held by the session as an option object and
// filed in snapshots by its type code.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class BodyIsPasteToolOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeBodyIsPasteToolOptions;

  explicit BodyIsPasteToolOptions(Interaction* session) : SerializableObject(session) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // A copy of the toolkit's option record (version word 2 preset).
  KWM_options_s GetOptions() const;
};

}  // namespace ZEMUNIT015
