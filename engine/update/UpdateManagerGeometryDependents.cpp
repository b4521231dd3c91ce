// Passing a solved geometry change on to the entities configure tied to that geometry.
#include <deque>
#include <set>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

bool PassesChangeOn(ConfigureConnectionType type) {
  return type == ConfigureConnectionTypeOffsetRelation ||
         type == ConfigureConnectionTypeIdenticalEC ||
         type == ConfigureConnectionTypeMirrorSymmetryPair;
}

}  // namespace

void UpdateManager::VirtualGeometryDependentChanges(GeometryChanges& bodyGeometry,
                                                    std::set<int32_t>& facesToTransform,
                                                    std::set<int32_t>& profileEntities,
                                                    EntityChanges& changes) {
  LXUtils& lx = m_session->GetLXUtils();
  // The walks read the changes as they came in; what they store is the start's change.
  const GeometryChanges atEntry = bodyGeometry;
  std::set<int32_t> visited;
  std::set<const ConfigureConnection*> used;
  for (const auto& [start, change] : atEntry) {
    std::deque<int32_t> work{start};
    while (!work.empty()) {
      const int32_t entity = work.front();
      work.pop_front();
      if (!visited.insert(entity).second) continue;
      ConfigureConnectionArray::ConnectionList dependents;
      m_configureConnections.GetDependentObjects(entity, &dependents);
      for (const ConfigureConnection* connection : dependents) {
        const ConfigureConnectionType type = connection->GetConfigureConnectionType();
        if (!PassesChangeOn(type) || used.count(connection) != 0) continue;
        used.insert(connection);
        if (!connection->IsPure()) continue;
        std::vector<int32_t> entities;
        connection->GetEntities(entities);
        for (int32_t other : entities) {
          if (other == entity || !lx.EntityIsGeom(other)) continue;
          // The mirrored change needs the pair's mirror plane.
          if (type == ConfigureConnectionTypeMirrorSymmetryPair) ZEM_NOT_BUILT();
          bodyGeometry[other] = change;
          work.push_back(other);
        }
      }
    }
  }

  for (const auto& [head, change] : bodyGeometry) {
    (void)change;
    if (!m_session->IsEntityReferenceEquivalenceClassHead(head, nullptr)) continue;
    ConfigureConnectionArray::ConnectionList classes;
    m_configureConnections.GetDependentObjectsOfType(head, ConfigureConnectionTypeIdenticalEC,
                                                     &classes);
    for (const ConfigureConnection* connection : classes) {
      if (!connection->IsPure()) continue;
      // The class members come from the identical-class connection itself.
      ZEM_NOT_BUILT();
    }
  }
  (void)facesToTransform;
  (void)profileEntities;
  (void)changes;
}

}  // namespace ZEMUNIT015
