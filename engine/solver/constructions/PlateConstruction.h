// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class PlateConstruction : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypePlateConstruction;

  explicit PlateConstruction(Interaction* session) : SerializableObject(session) {}
  int32_t GetPlate() const;
  // The complex procedural features the construction belongs to.
  void DetermineCPFs(std::set<int32_t>& out) const;
  void DestroyHealPlanesForStaleConnectors();
};

// Appends the invalidities of the plate's construction; counts when count is given.
void CheckPlateConstructionInvalidities(Interaction* session, int32_t plate, int* count,
                                        std::vector<int32_t>* tags,
                                        std::vector<ZEM::InvalidityType>* codes);

}  // namespace ZEMUNIT015
