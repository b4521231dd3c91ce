/*
 * Gives tests a way into the private steps of the cluster data, which names this class as a
 * friend. Hooks whose answer depends on the cluster state run SetRelationData first, directly or
 * through StateOf, and so replace the classification left by the previous call. GetRelationData
 * then reads back the fields of whichever record was classified last.
 */
#include "finders/relations/RelationFinderClusterTester.h"

#include "finders/relations/RelationFinderClusterData.h"

namespace ZEMUNIT015 {

int RelationFinderClusterTester::StateOf(const FoundRelationData& record) {
  m_data->SetRelationData(record);
  return m_data->m_state;
}

bool RelationFinderClusterTester::AttemptToCreateRelationObject(const FoundRelationData& record) {
  m_data->SetRelationData(record);
  // Skips the type check and the filters of IsWantedRelation. A recorded relation stays in the
  // data and affects later calls.
  return m_data->AttemptToCreateRelationObject();
}

RelationFinderCluster* RelationFinderClusterTester::CreateClusterObject(Interaction* session,
                                                                        int32_t face,
                                                                        Instance* instance) {
  // The new cluster enters neither the face map nor the cluster list, so lookups do not find it
  // and the data does not delete it.
  return m_data->CreateClusterObject(session, face, instance);
}

RelationFinderClusterRelation* RelationFinderClusterTester::CreateRelationObject(
    RelationFinderCluster* from, RelationFinderCluster* to, ZEM::RelationType type) {
  // The relation is missing from m_relations, yet both clusters keep a pointer to it, so it has to
  // stay alive as long as their relation lists are searched.
  return new RelationFinderClusterRelation(from, to, type);
}

bool RelationFinderClusterTester::DoesRelationExistBetweenClusterAndRefernece(
    const FoundRelationData& record) {
  // StateOf must come first: it fills the cluster and reference that the existence test compares.
  return StateOf(record) == BetweenClusterAndReference &&
         m_data->DoesRelationExistBetweenClusterAndRefernece();
}

bool RelationFinderClusterTester::DoesRelationExistBetweenTwoClusters(
    const FoundRelationData& record) {
  return StateOf(record) == BetweenTwoClusters && m_data->DoesRelationExistBetweenTwoClusters();
}

const std::vector<RelationFinderClusterRelation*>& RelationFinderClusterTester::GetRelationArray()
    const {
  return m_data->m_relations;
}

int RelationFinderClusterTester::GetRelationArraySize() const {
  return static_cast<int>(m_data->m_relations.size());
}

void RelationFinderClusterTester::GetRelationData(RelationFinderCluster*& from,
                                                  RelationFinderCluster*& to, RefDefPair& reference,
                                                  ZEM::RelationType& type) const {
  from = m_data->m_fromCluster;
  to = m_data->m_toCluster;
  reference = m_data->m_reference;
  type = m_data->m_type;
}

bool RelationFinderClusterTester::IsBetweenClusterFaces(const FoundRelationData& record) {
  return StateOf(record) == BetweenClusterFaces;
}

bool RelationFinderClusterTester::IsBetweenTwoClusters(const FoundRelationData& record) {
  return StateOf(record) == BetweenTwoClusters;
}

bool RelationFinderClusterTester::IsBetweenOneClusterAndReference(const FoundRelationData& record) {
  return StateOf(record) == BetweenClusterAndReference;
}

bool RelationFinderClusterTester::IsBetweenOther(const FoundRelationData& record) {
  return StateOf(record) == BetweenOther;
}

bool RelationFinderClusterTester::IsRelationTypeValid(const FoundRelationData& record) const {
  return RelationFinderClusterData::IsRelationTypeValid(record);
}

bool RelationFinderClusterTester::IsShellLike(const FoundRelationData& record) {
  m_data->SetRelationData(record);
  return m_data->IsShellLike(record);
}

}  // namespace ZEMUNIT015
