// Passing a solved geometry change on to the entities configure tied to that geometry.
#include <deque>
#include <set>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionMirrorSymmetryPair.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The first two kinds hand the change over as it is, while a mirror pair hands over its
// reflection. Other kinds of connection stop the walk.
bool PassesChangeOn(ConfigureConnectionType type) {
  return type == ConfigureConnectionTypeOffsetRelation ||
         type == ConfigureConnectionTypeIdenticalEC ||
         type == ConfigureConnectionTypeMirrorSymmetryPair;
}

}  // namespace

// Works in two passes: a breadth-first walk over the connections from each changed entity, then a
// spread from class heads to their members. The visited and used sets are shared by all starts, so
// the first start to reach an entity or connection claims it, and a start already visited by an
// earlier walk does not walk again.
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
        // Marked before the purity test, so a connection that is not pure is also looked at just
        // once.
        used.insert(connection);
        if (!connection->IsPure()) continue;
        std::vector<int32_t> entities;
        connection->GetEntities(entities);
        for (int32_t other : entities) {
          // The entity the walk came from keeps its own change, and entities that are not geometry
          // are neither given one nor followed.
          if (other == entity || !lx.EntityIsGeom(other)) continue;
          if (type == ConfigureConnectionTypeMirrorSymmetryPair) {
            // The start's change seen in the pair's mirror plane; none when it cannot be formed.
            const auto* pair =
                dynamic_cast<const ConfigureConnectionMirrorSymmetryPair*>(connection);
            Vec location;
            Dir normal;
            LX_TRANSF_sf_t mirrored{};
            if (pair != nullptr && pair->GetMirrorPlane(location, normal) &&
                lx.TransfCompose(change.GetTransform(), location, normal, mirrored)) {
              // The copy keeps the other data of the start's change and replaces the transform
              // alone.
              ChangedGeomData copy = change;
              copy.SetTransform(mirrored);
              bodyGeometry[other] = copy;
            }
          } else {
            bodyGeometry[other] = change;
          }
          // The walk goes on through this entity even when no mirrored change could be stored for
          // it.
          work.push_back(other);
        }
      }
    }
  }

  // A class head's change reaches the faces and edges of its class that have none yet.
  for (const auto& [head, change] : bodyGeometry) {
    // This pass runs after the walks, so heads that got their change there pass it on as well as
    // those that came in with one.
    if (!m_session->IsEntityReferenceEquivalenceClassHead(head, nullptr)) continue;
    const ZEMBody body = m_session->EntityGetParentBody(head);
    ConfigureConnectionArray::ConnectionList classes;
    m_configureConnections.GetDependentObjectsOfType(head, ConfigureConnectionTypeIdenticalEC,
                                                     &classes);
    for (const ConfigureConnection* connection : classes) {
      if (!connection->IsPure()) continue;
      const auto* identical = dynamic_cast<const ConfigureConnectionIdenticalEC*>(connection);
      EquivalenceClass* cls = identical != nullptr ? identical->GetEquivalentClass() : nullptr;
      if (cls == nullptr) continue;
      for (Object* member : cls->GetMembers()) {
        if (member == nullptr || member->GetObjectType() != ZEM::ObjectTypeReference) continue;
        const int32_t entity = static_cast<Reference*>(member)->GetEntityTag();
        // The insert doubles as the test for a member already handled: if the tag was in the set,
        // its existing change is kept and not overwritten by the head's.
        if (!facesToTransform.insert(entity).second) continue;
        if (!lx.EntityIsFace(entity) && !lx.EntityIsEdge(entity)) continue;
        profileEntities.insert(entity);
        changes.AddOrUpdateEntityChange(body, entity, change);
      }
    }
  }
}

}  // namespace ZEMUNIT015
