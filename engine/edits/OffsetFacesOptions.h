// The options of offsetting faces, held by the session as an option object and filed in snapshots
// by its type code.
#pragma once

#include <zem/Enums.h>

#include <array>
#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class OffsetDirectionDataUnit;

class OffsetFacesOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeOffsetFacesOptions;

  explicit OffsetFacesOptions(Interaction* session) : SerializableObject(session) {}
  const std::vector<OffsetDirectionDataUnit>& GetOffsetDirectionData() const;
  // The toolkit offset options record: four ints, {3, 0, 51080, 51120} at construction.
  std::array<int32_t, 4> GetKWMOffsetOptions() const;

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
};

}  // namespace ZEMUNIT015
