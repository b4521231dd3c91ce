/*
 * Judges found relations by how their two ends lie in face clusters, and refuses those that an
 * earlier cluster relation already covers. IsWantedRelation checks the type, then SetRelationData
 * resolves both ends through FindOrCreateCluster and leaves the outcome in the member fields. The
 * existence tests, AttemptToCreateRelationObject and IsShellLike read those fields, so a record
 * has to be classified before they run. Clusters are built on first request and kept in the face
 * map, so later records on the same faces meet the same pointer, which the comparisons rely on.
 * Accepted relations stay listed on their clusters and so change the verdict for later records.
 */
#include "finders/relations/RelationFinderClusterData.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

RelationFinderClusterRelation::RelationFinderClusterRelation(RelationFinderCluster* from,
                                                             RelationFinderCluster* to,
                                                             ZEM::RelationType type)
    : m_fromCluster(from), m_toCluster(to), m_type(type) {
  if (from != nullptr) from->AddUsingRelation(this);
  if (to != nullptr) to->AddUsingRelation(this);
}

bool RelationFinderClusterRelation::IsEqual(const RelationFinderCluster* from,
                                            const RelationFinderCluster* to,
                                            ZEM::RelationType type) const {
  if (type != m_type) return false;
  return (m_fromCluster == from && m_toCluster == to) ||
         (m_fromCluster == to && m_toCluster == from);
}

bool RelationFinderClusterRelation::IsEqual(const RelationFinderCluster* from,
                                            const RefDefPair& reference,
                                            ZEM::RelationType type) const {
  // One order is enough here: SetRelationData stores the cluster as the from side, whichever end
  // of the record it came from.
  return type == m_type && from == m_fromCluster && reference == m_reference;
}

RelationFinderClusterData::~RelationFinderClusterData() {
  // Neither destructor follows the pointers between clusters and relations, so the two loops could
  // run in either order. The face map holds several entries for one cluster and must not be used
  // for deleting.
  for (RelationFinderCluster* cluster : m_clusters) delete cluster;
  for (RelationFinderClusterRelation* relation : m_relations) delete relation;
}

// Walks outward from the face, one ring of links at a time. The start face is not added by itself;
// it enters the set only when a link leads back to it. If 10 and 11 link to each other the result
// is {10, 11} and 2; if 10 links to 11 alone and 11 to nothing, it is {11} and 1.
int RelationFinderClusterData::CollectClusterFaces(Interaction* session, int32_t face,
                                                   std::set<int32_t>& faces) {
  const ZEM::Version version = session->GetInterfaceVersion();
  std::set<int32_t> visited;
  std::vector<int32_t> frontier{face};
  while (!frontier.empty()) {
    std::vector<int32_t> next;
    for (int32_t current : frontier) {
      // Mutual links put a face back into the next ring; without this test the walk would never
      // end.
      if (!visited.insert(current).second) continue;
      // An offset face of a thickness change moves on its own: it links nothing here.
      const bool withOffset = !session->IsFaceBeingOffset(current);
      std::vector<int32_t> linked;
      KWMUtils::FaceFindCoincidentFaces(version, current, linked, withOffset, true);
      for (int32_t other : linked) {
        faces.insert(other);
        next.push_back(other);
      }
    }
    frontier.swap(next);
  }
  return static_cast<int>(faces.size());
}

RelationFinderCluster* RelationFinderClusterData::CreateClusterObject(Interaction* session,
                                                                      int32_t face,
                                                                      Instance* instance) {
  std::set<int32_t> faces;
  // Fewer than two collected faces make no cluster, so null means the face stands alone.
  if (CollectClusterFaces(session, face, faces) < 2) return nullptr;
  std::vector<RefDefPair> pairs;
  pairs.reserve(faces.size());
  // The walk knows faces only; the instance is stamped on afterwards. The same face under another
  // instance therefore gets a cluster of its own.
  for (int32_t member : faces) pairs.emplace_back(member, instance);
  return new RelationFinderCluster(std::move(pairs));
}

RelationFinderCluster* RelationFinderClusterData::FindOrCreateCluster(const RefDefPair& pair) {
  if (m_interaction == nullptr || !m_interaction->GetLXUtils().EntityIsFace(pair.first))
    return nullptr;
  const auto found = m_faceMap.find(pair);
  // A stored null is an answer too: the face was tried before and has no cluster.
  if (found != m_faceMap.end()) return found->second;
  RelationFinderCluster* cluster = CreateClusterObject(m_interaction, pair.first, pair.second);
  if (cluster == nullptr) {
    // Remembers the failure, so the next record on this face does not repeat the walk.
    m_faceMap.emplace(pair, nullptr);
    return nullptr;
  }
  m_clusters.push_back(cluster);
  // Assignment replaces an entry left by an earlier request, such as the null of a member that
  // found no cluster when it was asked for itself.
  for (const RefDefPair& member : cluster->GetFacesRefDefs()) m_faceMap[member] = cluster;
  // The face asked for is mapped even when no link leads back to it.
  m_faceMap.emplace(pair, cluster);
  return cluster;
}

void RelationFinderClusterData::SetRelationData(const FoundRelationData& record) {
  // Everything is reset before the lookups, because the branches below fill only the fields their
  // state uses; a cluster or reference from the previous record would otherwise survive.
  m_state = BetweenOther;
  m_fromCluster = nullptr;
  m_toCluster = nullptr;
  m_reference = RefDefPair(0, nullptr);
  m_type = record.GetType();
  RelationFinderCluster* from =
      FindOrCreateCluster(RefDefPair(record.GetFromEntity(), record.GetFromInstance()));
  RelationFinderCluster* to =
      FindOrCreateCluster(RefDefPair(record.GetToEntity(), record.GetToInstance()));
  if (from != nullptr && to != nullptr) {
    // With faces 10 and 11 in one cluster and 20 in another, a record 10 to 11 is
    // BetweenClusterFaces, 10 to 20 is BetweenTwoClusters, and 10 to an edge is
    // BetweenClusterAndReference.
    m_state = from != to ? BetweenTwoClusters : BetweenClusterFaces;
    m_fromCluster = from;
    m_toCluster = to;
  } else if (from != nullptr) {
    m_state = BetweenClusterAndReference;
    m_fromCluster = from;
    m_reference = RefDefPair(record.GetToEntity(), record.GetToInstance());
  } else if (to != nullptr) {
    m_state = BetweenClusterAndReference;
    m_fromCluster = to;
    m_reference = RefDefPair(record.GetFromEntity(), record.GetFromInstance());
  }
}

bool RelationFinderClusterData::DoesRelationExistBetweenTwoClusters() const {
  if (m_fromCluster == nullptr) return false;
  // Searching one side is sufficient, since a two-cluster relation registers itself with both
  // clusters.
  const std::vector<RelationFinderClusterRelation*>& using_ = m_fromCluster->GetUsingRelations();
  return std::any_of(using_.begin(), using_.end(), [this](RelationFinderClusterRelation* r) {
    return r->IsEqual(m_fromCluster, m_toCluster, m_type);
  });
}

bool RelationFinderClusterData::DoesRelationExistBetweenClusterAndRefernece() const {
  if (m_fromCluster == nullptr) return false;
  const std::vector<RelationFinderClusterRelation*>& using_ = m_fromCluster->GetUsingRelations();
  return std::any_of(using_.begin(), using_.end(), [this](RelationFinderClusterRelation* r) {
    return r->IsEqual(m_fromCluster, m_reference, m_type);
  });
}

// True means the relation is the first of its type for these ends and has now been recorded, so
// asking twice about the same record gives true, then false. States without a cluster relation
// give false and record nothing.
bool RelationFinderClusterData::AttemptToCreateRelationObject() {
  if (m_state == BetweenTwoClusters) {
    if (DoesRelationExistBetweenTwoClusters()) return false;
    m_relations.push_back(new RelationFinderClusterRelation(m_fromCluster, m_toCluster, m_type));
    return true;
  }
  if (m_state == BetweenClusterAndReference) {
    if (DoesRelationExistBetweenClusterAndRefernece()) return false;
    auto* relation = new RelationFinderClusterRelation(m_fromCluster, m_reference, m_type);
    // This constructor does not register the relation. Without the call the existence test would
    // miss it and let each repeat through.
    m_fromCluster->AddUsingRelation(relation);
    m_relations.push_back(relation);
    return true;
  }
  return false;
}

bool RelationFinderClusterData::IsRelationTypeValid(const FoundRelationData& record) {
  if (record.IsTangentBetweenAdjacentFaces()) return true;
  switch (record.GetType()) {
    case ZEM::RelationTypeSimilar:
    case ZEM::RelationTypeParallel:
    case ZEM::RelationTypePerpendicular:
    case ZEM::RelationTypeConcentric:
    case ZEM::RelationTypeSymmetric:
    case ZEM::RelationTypeCoPlanar:
    case ZEM::RelationTypeCoPlaxis:
      return true;
    default:
      return false;
  }
}

bool RelationFinderClusterData::IsShellLike(const FoundRelationData& record) const {
  // Relies on m_state and m_type from SetRelationData for this same record. A pair with either end
  // in a cluster is never treated as shell-like here.
  if (m_state != BetweenOther || m_type != ZEM::RelationTypeConcentric) return false;
  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  if (options == nullptr ||
      options->GetShellLikeMode() != ZEM::ShellLikeModeIgnoreShellLikeConcentricCylinders)
    return false;
  if (record.GetFromInstance() != record.GetToInstance()) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t from = record.GetFromEntity();
  const int32_t to = record.GetToEntity();
  if (!lx.EntityIsFace(from) || !lx.EntityIsFace(to)) return false;
  if (lx.TopolAskGeometryClass(from) != LX_CLASS_cyl ||
      lx.TopolAskGeometryClass(to) != LX_CLASS_cyl)
    return false;
  if (!(m_interaction->EntityGetParentBody(from) == m_interaction->EntityGetParentBody(to)))
    return false;
  std::vector<std::vector<int32_t>> groups;
  return m_interaction->AreFacesShellLike(from, to, false, groups);
}

// Changes the data as well as answering. With filterTwoClusters set, the first parallel record
// between two clusters is wanted and recorded, a second one from other faces of the same clusters
// is refused, and a perpendicular one is still wanted. With a filter off, its state is accepted
// without being recorded.
bool RelationFinderClusterData::IsWantedRelation(FoundRelationData& record, std::string* reason,
                                                 bool filterShellLike, bool filterClusterFaces,
                                                 bool filterTwoClusters,
                                                 bool filterClusterAndReference) {
  bool wanted = true;
  std::string why;
  // A type outside the list is not refused: it skips the cluster tests and stays wanted, and the
  // fields keep the previous record's classification.
  if (!IsRelationTypeValid(record)) {
    why = "Not filtering for Relation type";
  } else {
    SetRelationData(record);
    switch (m_state) {
      case BetweenClusterFaces:
        if (filterClusterFaces) {
          why = "Between Cluster Faces";
          wanted = false;
        }
        break;
      case BetweenTwoClusters:
        if (filterTwoClusters) {
          why = "Between Two Clusters";
          wanted = AttemptToCreateRelationObject();
        }
        break;
      case BetweenClusterAndReference:
        if (filterClusterAndReference) {
          why = "Between Cluster and Reference";
          wanted = AttemptToCreateRelationObject();
        }
        break;
      case BetweenOther:
        why = "No Clusters";
        if (filterShellLike && IsShellLike(record)) {
          why = "Shell Like Concentric";
          wanted = false;
        }
        break;
    }
  }
  // The text names the case that was examined, so it can be filled in for a wanted record too; it
  // is empty when the filter for the state is off.
  if (reason != nullptr) *reason = why;
  return wanted;
}

bool RelationFinderClusterData::GetClusterFaces(int face, std::vector<int>& out) {
  // Looks only at the cluster under the null instance, building it if needed. Members are appended
  // to what out already holds.
  RelationFinderCluster* cluster = FindOrCreateCluster(RefDefPair(face, nullptr));
  if (cluster == nullptr) return false;
  for (const RefDefPair& member : cluster->GetFacesRefDefs()) out.push_back(member.first);
  return true;
}

bool RelationFinderClusterData::HaveRelationBetweenTwoClusters(const FoundRelationData& record,
                                                               RelationFinderCluster*& from,
                                                               RelationFinderCluster*& to) {
  // Records no relation, but replaces the current classification and may build clusters. Both
  // outputs are set even when the answer is false; they can then be null.
  SetRelationData(record);
  from = m_fromCluster;
  to = m_toCluster;
  return m_state == BetweenTwoClusters && DoesRelationExistBetweenTwoClusters();
}

}  // namespace ZEMUNIT015
