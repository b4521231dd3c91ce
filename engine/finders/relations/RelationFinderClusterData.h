// Faces linked by the toolkit's offset and coincidence relations form clusters. The cluster
// data lets through only the first relation of a type between two clusters (or a cluster and
// one other end), refuses relations inside a cluster, and answers the records' cluster
// questions. It owns its clusters and cluster relations.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class FoundRelationData;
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
  RelationFinderClusterRelation(RelationFinderCluster* from, RelationFinderCluster* to,
                                ZEM::RelationType type);
  RelationFinderCluster* GetFromCluster() const { return m_fromCluster; }
  RelationFinderCluster* GetToCluster() const { return m_toCluster; }
  ZEM::RelationType GetType() const { return m_type; }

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
