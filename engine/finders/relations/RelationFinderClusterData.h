// Faces linked by the toolkit's offset and coincidence relations form clusters. The cluster
// data lets through only the first relation of a type between two clusters (or a cluster and
// one other end), refuses relations inside a cluster, and answers the records' cluster
// questions. It owns its clusters and cluster relations.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class FoundRelationData;
class Instance;
class Interaction;
class RelationFinderClusterRelation;

enum ClusterRelationState : int32_t {
  BetweenClusterFaces = 0,
  BetweenTwoClusters = 1,
  BetweenClusterAndReference = 2,
  BetweenOther = 3,
};

class RelationFinderCluster {
 public:
  // The faces in ascending tag order, all with the one instance.
  explicit RelationFinderCluster(std::vector<RefDefPair> faces) : m_faces(std::move(faces)) {}
  const std::vector<RefDefPair>& GetFacesRefDefs() const { return m_faces; }
  const std::vector<RelationFinderClusterRelation*>& GetUsingRelations() const {
    return m_usingRelations;
  }
  void AddUsingRelation(RelationFinderClusterRelation* relation) {
    m_usingRelations.push_back(relation);
  }

 private:
  std::vector<RefDefPair> m_faces;
  std::vector<RelationFinderClusterRelation*> m_usingRelations;
};

class RelationFinderClusterRelation {
 public:
  // Registers itself with both clusters.
  RelationFinderClusterRelation(RelationFinderCluster* from, RelationFinderCluster* to,
                                ZEM::RelationType type);
  // A cluster-to-reference relation; the caller registers it with the cluster.
  RelationFinderClusterRelation(RelationFinderCluster* from, const RefDefPair& reference,
                                ZEM::RelationType type)
      : m_fromCluster(from), m_toCluster(nullptr), m_reference(reference), m_type(type) {}
  RelationFinderCluster* GetFromCluster() const { return m_fromCluster; }
  RelationFinderCluster* GetToCluster() const { return m_toCluster; }
  const RefDefPair& GetReference() const { return m_reference; }
  ZEM::RelationType GetType() const { return m_type; }
  // The same type and the same two clusters in either order.
  bool IsEqual(const RelationFinderCluster* from, const RelationFinderCluster* to,
               ZEM::RelationType type) const;
  bool IsEqual(const RelationFinderCluster* from, const RefDefPair& reference,
               ZEM::RelationType type) const;

 private:
  RelationFinderCluster* m_fromCluster;
  RelationFinderCluster* m_toCluster;
  RefDefPair m_reference{0, nullptr};
  ZEM::RelationType m_type;
};

class RelationFinderClusterData {
 public:
  explicit RelationFinderClusterData(Interaction* session) : m_interaction(session) {}
  ~RelationFinderClusterData();
  RelationFinderClusterData(const RelationFinderClusterData&) = delete;
  RelationFinderClusterData& operator=(const RelationFinderClusterData&) = delete;

  bool IsWantedRelation(FoundRelationData& record, std::string* reason, bool filterShellLike,
                        bool filterClusterFaces, bool filterTwoClusters,
                        bool filterClusterAndReference);
  bool GetClusterFaces(int face, std::vector<int>& out);
  // Whether the record's ends lie in two clusters a relation of its type already joins.
  bool HaveRelationBetweenTwoClusters(const FoundRelationData& record,
                                      RelationFinderCluster*& from, RelationFinderCluster*& to);
  Interaction* GetInteraction() const { return m_interaction; }

 private:
  friend class RelationFinderClusterTester;

  void SetRelationData(const FoundRelationData& record);
  RelationFinderCluster* FindOrCreateCluster(const RefDefPair& pair);
  RelationFinderCluster* CreateClusterObject(Interaction* session, int32_t face,
                                             Instance* instance);
  static int CollectClusterFaces(Interaction* session, int32_t face, std::set<int32_t>& faces);
  bool AttemptToCreateRelationObject();
  bool DoesRelationExistBetweenTwoClusters() const;
  bool DoesRelationExistBetweenClusterAndRefernece() const;
  bool IsShellLike(const FoundRelationData& record) const;
  static bool IsRelationTypeValid(const FoundRelationData& record);

  Interaction* m_interaction;
  std::vector<RelationFinderCluster*> m_clusters;
  std::vector<RelationFinderClusterRelation*> m_relations;
  std::map<RefDefPair, RelationFinderCluster*, RefDefPairLessThan> m_faceMap;
  ClusterRelationState m_state = BetweenOther;
  RelationFinderCluster* m_fromCluster = nullptr;
  RelationFinderCluster* m_toCluster = nullptr;
  RefDefPair m_reference{0, nullptr};
  ZEM::RelationType m_type = static_cast<ZEM::RelationType>(-1);
};

}  // namespace ZEMUNIT015
