// Reaches the cluster data's private operations for tests. Each hook that takes a record
// classifies it first.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

// Forward declarations suffice, as these types appear below only behind pointers and references.
class FoundRelationData;
class Instance;
class Interaction;
class RelationFinderCluster;
class RelationFinderClusterData;
class RelationFinderClusterRelation;

// Keeps no results of its own: the classification and the recorded relations live in the cluster
// data, so testers on the same data see each other's effects.
class RelationFinderClusterTester {
 public:
  explicit RelationFinderClusterTester(RelationFinderClusterData* data) : m_data(data) {}

  // True only for the first record of its kind; the relation is then stored and a repeat gives
  // false.
  bool AttemptToCreateRelationObject(const FoundRelationData& record);
  // Owned by the caller.
  RelationFinderCluster* CreateClusterObject(Interaction* session, int32_t face,
                                             Instance* instance);
  // Registered with both clusters; owned by the caller.
  RelationFinderClusterRelation* CreateRelationObject(RelationFinderCluster* from,
                                                      RelationFinderCluster* to,
                                                      ZEM::RelationType type);
  bool DoesRelationExistBetweenClusterAndRefernece(const FoundRelationData& record);
  bool DoesRelationExistBetweenTwoClusters(const FoundRelationData& record);
  // Refers to the live array, which grows as further relations are accepted.
  const std::vector<RelationFinderClusterRelation*>& GetRelationArray() const;
  int GetRelationArraySize() const;
  void GetRelationData(RelationFinderCluster*& from, RelationFinderCluster*& to,
                       RefDefPair& reference, ZEM::RelationType& type) const;
  bool IsBetweenClusterFaces(const FoundRelationData& record);
  bool IsBetweenTwoClusters(const FoundRelationData& record);
  bool IsBetweenOneClusterAndReference(const FoundRelationData& record);
  bool IsBetweenOther(const FoundRelationData& record);
  // Judges the record alone and leaves the current classification untouched.
  bool IsRelationTypeValid(const FoundRelationData& record) const;
  bool IsShellLike(const FoundRelationData& record);

 private:
  int StateOf(const FoundRelationData& record);

  // Not owned; has to be non-null and outlive the tester.
  RelationFinderClusterData* m_data;
};

}  // namespace ZEMUNIT015
