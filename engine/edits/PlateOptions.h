// The options of making a plate, held by the session as an option object and filed in snapshots by
// its type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class PlateOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypePlateOptions;

  explicit PlateOptions(Interaction* session) : SerializableObject(session) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // A plate made on the face; its tag.
  static int32_t DoMakePlate(Interaction* session, int32_t face, std::vector<int32_t>& first,
                             std::vector<int32_t>& second, int64_t value,
                             std::vector<int32_t>& third, PlateOptions* options,
                             ZEM::ResultType& result);
};

}  // namespace ZEMUNIT015
