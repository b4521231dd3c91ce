// The solver construction of a sheet-metal bend: held, filed and destroyed by the session through
// its base chain and type code.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

class FeatureMultipleBodyParameters;

namespace ZEMUNIT015 {

class Reference;

class BendConstruction : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // The construction of a joint; null when none can be made.
  static BendConstruction* Create(Interaction* session, int32_t joint);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeBendConstruction;

  explicit BendConstruction(Interaction* session) : SerializableObject(session) {}
  int32_t GetConnector() const;
  // The bend's inner and outer geometry references; null when absent.
  Reference* GetInnerGeometry() const;
  Reference* GetOuterGeometry() const;
  // The same references, made first from the joint's inner or outer face when missing; null
  // when the connector is dead, the toolkit gives no face or the kernel makes no geometry.
  Reference* GetOrCreateInnerGeometry();
  Reference* GetOrCreateOuterGeometry();
  // The complex procedural feature of the construction; 0 for none.
  int32_t DetermineCPF() const;
};

// Appends the invalidities of the bend construction of a complex feature.
void CheckBendConstructionInvalidities(Interaction* session, int32_t feature,
                                       FeatureMultipleBodyParameters& params, int* count,
                                       std::vector<int32_t>* tags,
                                       std::vector<ZEM::InvalidityType>* codes, void* reserved);

}  // namespace ZEMUNIT015
