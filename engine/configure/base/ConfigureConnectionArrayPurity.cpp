// Two questions of the purity bookkeeping over the connection array: whether a found datum is
// left pure by the connection that represents it, and which blend connections move rigidly.
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/OffsetData.h"
#include "configure/behaviour/RigidCollections.h"
#include "model/base/ObjectAs.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// Looks up the connection that stands for a found datum and passes on its state, and marks blend
// connections that move as one with their neighbours. The first goes through the array's lookups
// by relation, equivalence class or offset, and only reads. The second walks the registered
// connections and writes the rigid flag on them, which a const method can do because the flag is
// set through pointers to const connections. Neither needs the other to have run.
void ConfigureConnectionArray::GetFoundDataConnectionState(const ConfigureFoundData& foundData,
                                                           bool& pure,
                                                           bool& connectedToConfigured) const {
  const ConfigureConnection* connection = nullptr;
  switch (foundData.GetType()) {
    case ConfigureFoundDataTypeRelation:
      // A relation datum carries its relation: its offset-relation connection stands for it.
      connection = GetConfigureConnectionRepresentingOffsetRelation(
          ObjectAs<Relation>(foundData.GetZEMObject()));
      break;
    case ConfigureFoundDataTypeEquivalenceClass:
      connection = GetConfigureConnectionRepresentingIdenticalEquivalentClass(
          ObjectAs<EquivalenceClass>(foundData.GetZEMObject()));
      break;
    case ConfigureFoundDataTypeOffset: {
      const OffsetData& offset = foundData.GetOffsetData();
      std::vector<int32_t> faces;
      offset.GetAllFaces(faces);
      // An offset is found through its first face and its alignment, not by identity. Without
      // faces the connection stays null.
      if (!faces.empty())
        connection = GetOffsetDataOfEntityWithAlignment(faces.front(), offset.GetAlignment());
      break;
    }
    default:
      break;
  }
  // The caller must set both flags beforehand, since this return and the next leave them
  // untouched.
  if (connection == nullptr) return;
  const ConfigureConnectionPurityStatus purity = connection->GetPurity();
  // An undetermined connection is treated like a pure one: if it is not connected to a configured
  // entity, both flags end up false.
  if (purity != ConfigureConnectionPurityStatusPure &&
      purity != ConfigureConnectionPurityStatusUndetermined)
    return;
  pure = false;
  connectedToConfigured = connection->IsConnectedToAConfiguredEntity();
}

void ConfigureConnectionArray::MarkRigidBlendConnections(const RigidCollections& collections,
                                                         Interaction* interaction) const {
  if (interaction == nullptr) return;
  for (const ConfigureConnection* connection : m_connections) {
    if (connection == nullptr) continue;
    const ConfigureConnectionType type = connection->GetConfigureConnectionType();
    if (type != ConfigureConnectionTypeBlendChain && type != ConfigureConnectionTypeDependentBlend)
      continue;
    std::vector<int32_t> faces;
    connection->GetEntities(faces);
    for (int32_t face : faces) {
      std::vector<int32_t> entities;
      interaction->EntityGetBlendUnders(face, entities);
      // The face joins its own unders, so for face 12 with unders 10 and 11 the question is
      // whether 10, 11 and 12 share one collection.
      entities.push_back(face);
      // Faces are judged one at a time, and a single match marks the whole connection, even if its
      // other faces do not match.
      if (collections.AreEntitiesInSameRigidCollection(entities, nullptr))
        connection->SetIsRigid(true);
    }
  }
}

}  // namespace ZEMUNIT015
