// The solver construction of a sheet-metal plate: held, filed and destroyed by the session
// through its base chain and type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Reference;

class PlateConstruction : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // The construction of a plate; null when none can be made.
  static PlateConstruction* Create(Interaction* session, int32_t plate);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypePlateConstruction;

  explicit PlateConstruction(Interaction* session) : SerializableObject(session) {}
  int32_t GetPlate() const;
  // The complex procedural features the construction belongs to.
  void DetermineCPFs(std::set<int32_t>& out) const;
  void DestroyHealPlanesForStaleConnectors();
  // The connector of the heal plane the pair stands for; 0 when none.
  int32_t GetConnectorForHealPlaneRDP(const RefDefPair& pair) const;
  // Null when the construction has no heal plane for the connector.
  Reference* GetHealPlane(int32_t connector) const;
  // The connector's heal plane, made when missing; null, with the code stored, when it cannot be.
  Reference* GetOrCreateHealPlane(int32_t connector, ZEM::ResultType* result);
  void GetHealPlanes(std::vector<Reference*>& out) const;
};

// Appends the invalidities of the plate's construction; counts when count is given.
void CheckPlateConstructionInvalidities(Interaction* session, int32_t plate, int* count,
                                        std::vector<int32_t>* tags,
                                        std::vector<ZEM::InvalidityType>* codes);

}  // namespace ZEMUNIT015
