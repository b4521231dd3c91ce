#include "finders/relations/RelationFinderClusterData.h"

namespace ZEMUNIT015 {

RelationFinderClusterRelation::RelationFinderClusterRelation(RelationFinderCluster* from,
                                                             RelationFinderCluster* to,
                                                             ZEM::RelationType type)
    : m_fromCluster(from), m_toCluster(to), m_type(type) {
  if (from != nullptr) from->AddUsingRelation(this);
  if (to != nullptr) to->AddUsingRelation(this);
}

RelationFinderClusterData::~RelationFinderClusterData() {
  for (RelationFinderCluster* cluster : m_clusters) delete cluster;
  for (RelationFinderClusterRelation* relation : m_relations) delete relation;
}

}  // namespace ZEMUNIT015
