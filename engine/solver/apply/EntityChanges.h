// The solved changes of one update, per body and per entity, with the splits the post-solve
// steps make of them: wire bodies apart from faces, and bodies in groups that one toolkit face
// change can take together. A plain value; a body is listed exactly when it has records.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/ZEMBody.h"
#include "solver/apply/ChangedGeomData.h"

namespace ZEMUNIT015 {

class OperationsManager;
class UpdateManager;

class EntityChanges {
 public:
  using ChangeMap = std::map<int32_t, ChangedGeomData>;

  const std::set<ZEMBody>& GetBodies() const { return bodies; }
  // The body's records; null when it has none.
  const ChangeMap* GetBodyChanges(const ZEMBody& body) const;

  void AddOrUpdateEntityChange(const ZEMBody& body, int32_t entity, const ChangedGeomData& change);
  uint64_t BodyNumChanges(const ZEMBody& body) const;
  bool BodyHasChanges(const ZEMBody& body) const { return BodyNumChanges(body) != 0; }
  // The record is copied out when out is given.
  bool EntityHasAChange(const ZEMBody& body, int32_t entity, ChangedGeomData* out) const;
  bool RemoveEntityChange(const ZEMBody& body, int32_t entity);
  void ReplaceAllChangesForBody(EntityChanges& other, ZEMBody& body);

  // Re-keys the records of profile edges and vertices onto their swept faces and edges; true
  // when any was mapped.
  bool ReplaceProfileEntitiesWithSweptEntities(UpdateManager* updateManager);
  // Bodies of a 3D sketch go to the wire changes, every other body to the face changes.
  void SplitWirebodyEntityChangesAndFaceChanges(UpdateManager* updateManager,
                                                EntityChanges& wireChanges,
                                                EntityChanges& faceChanges) const;
  // Appends, per kernel partition, the profile bodies, the sketch bodies and the other bodies as
  // groups, and beside each group the records of all its bodies.
  void SplitBodyEntityChangesInCompatibleGroups(OperationsManager* operations,
                                                UpdateManager* updateManager,
                                                std::vector<std::set<ZEMBody>>& groups,
                                                std::vector<ChangeMap>& groupChanges);

 private:
  std::map<ZEMBody, ChangeMap> changes;
  std::set<ZEMBody> bodies;
};

}  // namespace ZEMUNIT015
