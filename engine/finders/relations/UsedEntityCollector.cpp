/*
 * Sorts accepted relation records into one list per type, hands those lists to the run's
 * used-entity sets, and tests further records against those sets. Record widens each end to its
 * face cluster where it has one, so faces that no record named become used too. IsAlreadyUsed
 * reads the run and not m_lists, so what Record gathers has no effect on it until CommitTo is
 * called.
 */
#include "finders/relations/UsedEntityCollector.h"

#include <lithocore/lx.h>

#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationFinderInfo.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The entity's cluster faces with the end's instance, or the end itself.
void AppendEnd(std::vector<RefDefPair>& list, int32_t entity, Instance* instance,
               RelationFinderInfo& run) {
  std::vector<int> faces;
  // Each face of a cluster is listed with the end's own instance, and the end itself is added only
  // when no cluster is found.
  if (run.GetClusterData().GetClusterFaces(entity, faces)) {
    for (int face : faces) list.emplace_back(face, instance);
    return;
  }
  list.emplace_back(entity, instance);
}

}  // namespace

void UsedEntityCollector::Record(const FoundRelationData& record, RelationFinderInfo& run) {
  std::vector<RefDefPair>* list = nullptr;
  switch (record.GetType()) {
    case ZEM::RelationTypeSimilar:
      list = &m_lists[Similar];
      break;
    case ZEM::RelationTypeParallel:
      list = &m_lists[Parallel];
      break;
    case ZEM::RelationTypeConcentric:
      list = &m_lists[Concentric];
      break;
    case ZEM::RelationTypeCoPlanar: {
      LXUtils& lx = run.GetInteraction()->GetLXUtils();
      // Coplanar records count only between two planes; one with any other geometry at an end
      // leaves list null and is not recorded.
      if (lx.EntityAskGeometryClass(record.GetFromEntity()) == LX_CLASS_plane &&
          lx.EntityAskGeometryClass(record.GetToEntity()) == LX_CLASS_plane)
        list = &m_lists[Coplanar];
      break;
    }
    case ZEM::RelationTypeCoPlaxis:
      list = &m_lists[Coplaxis];
      break;
    default:
      break;
  }
  if (list == nullptr) return;
  AppendEnd(*list, record.GetFromEntity(), record.GetFromInstance(), run);
  AppendEnd(*list, record.GetToEntity(), record.GetToInstance(), run);
}

// The lists are not emptied, so a second call would add the same pairs again.
void UsedEntityCollector::CommitTo(RelationFinderInfo& run) const {
  for (const RefDefPair& pair : m_lists[Coplanar])
    run.AddUsedCoplanarEntity(pair.first, pair.second);
  for (const RefDefPair& pair : m_lists[Concentric])
    run.AddUsedConcentricEntity(pair.first, pair.second);
  for (const RefDefPair& pair : m_lists[Parallel])
    run.AddUsedParallelEntity(pair.first, pair.second);
  for (const RefDefPair& pair : m_lists[Similar]) run.AddUsedSimilarEntity(pair.first, pair.second);
  for (const RefDefPair& pair : m_lists[Coplaxis])
    run.AddUsedCoplaxisEntity(pair.first, pair.second);
}

// The "to" end must be used for a refusal, and with bothEnds the "from" end as well.
bool UsedEntityCollector::IsAlreadyUsed(const FoundRelationData& record,
                                        const RelationFinderInfo& run, bool bothEnds) const {
  const int32_t f = record.GetFromEntity();
  const int32_t t = record.GetToEntity();
  Instance* fi = record.GetFromInstance();
  Instance* ti = record.GetToInstance();
  bool (RelationFinderInfo::*used)(int32_t, Instance*) const = nullptr;
  switch (record.GetType()) {
    case ZEM::RelationTypeSimilar:
      used = &RelationFinderInfo::IsUsedSimilarEntity;
      break;
    case ZEM::RelationTypeParallel:
      used = &RelationFinderInfo::IsUsedParallelEntity;
      break;
    case ZEM::RelationTypeConcentric:
      used = &RelationFinderInfo::IsUsedConcentricEntity;
      break;
    case ZEM::RelationTypeCoPlanar:
      used = &RelationFinderInfo::IsUsedCoplanarEntity;
      break;
    case ZEM::RelationTypeCoPlaxis:
      // Coplaxis looks at the "from" end instead, and with bothEnds it never refuses.
      return !bothEnds && run.IsUsedCoplaxisEntity(f, fi);
    default:
      return false;
  }
  return (run.*used)(t, ti) && (!bothEnds || (run.*used)(f, fi));
}

}  // namespace ZEMUNIT015
