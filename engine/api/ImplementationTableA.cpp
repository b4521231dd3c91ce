// Table A's frame and its shared checks. A table-A entry point takes the front's interface
// object, finds the session of its tag (none: 1 and nothing else) and stores a verdict; it
// opens no bracket, reports no code position, makes no mark and changes nothing.
#include <zem/Interface.h>
#include <zem/InterfaceManager.h>

#include <set>

#include "api/Implementation.h"
#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "model/base/TaggedEntity.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {

namespace {

// The session of the interface object; null, with 1 stored, when no session has its tag.
Interaction* TableASession(ZEM::Interface* iface, ZEM::ResultType* result) {
  Interaction* session =
      iface != nullptr ? TagManager::FindInteractionFromTag(iface->GetTag()) : nullptr;
  if (session == nullptr && result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
  return session;
}

// The partition-usage check over the entities in order, while the result holds 0: an entity
// without a partition stores 5; a partition not asked about yet is asked once.
void CheckPartitionUsage(Interaction& session, const ZEM::Array<int>& entities,
                         std::set<int32_t>& asked, ZEM::ResultType& result) {
  for (int i = 0; i < entities.GetSize() && result == ZEM::ResultTypeSuccess; ++i) {
    const int32_t partition = session.GetLXUtils().EntityAskPartition(entities[i]);
    if (partition == 0) {
      result = ZEM::ResultTypeFailure;
      return;
    }
    if (asked.insert(partition).second)
      result = ZEM::InterfaceManager::CheckPartitionForInteractionUsage(session.GetTag(), partition);
  }
}

}  // namespace

void ImplementationSessionQueries::ValidateAnyTag(ZEM::Interface* iface, int tag,
                                                  ZEM::ResultType* result) {
  Guarded<int>("ValidateAnyTag", result, 0, [&] {
    Interaction* session = TableASession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeObjectNotFound;
    const TagManager* tags = session->GetTagManager();
    const TrackingManager* tracking = session->GetTrackingManager();
    if (tag == session->GetTag() || (tags != nullptr && tags->FindTaggedEntityFromTag(tag)) ||
        session->GetMarkByTag(tag) != nullptr ||
        (tracking != nullptr && tracking->FindTrackingDataFromTag(tag) != nullptr))
      *result = ZEM::ResultTypeSuccess;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateTypedTag(ZEM::Interface* iface, ZEM::ObjectType kind,
                                                    int tag, ZEM::ResultType* result) {
  Guarded<int>("ValidateTypedTag", result, 0, [&] {
    Interaction* session = TableASession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeObjectNotFound;
    // A session's own tag is no entity of its tag map: kind 1 asks for any live session.
    if (kind == ZEM::ObjectTypeInteraction) {
      if (TagManager::FindInteractionFromTag(tag) != nullptr) *result = ZEM::ResultTypeSuccess;
      return 0;
    }
    const TagManager* tags = session->GetTagManager();
    const TaggedEntity* entity = tags != nullptr ? tags->FindTaggedEntityFromTag(tag) : nullptr;
    if (entity != nullptr && entity->GetObjectType() == static_cast<uint32_t>(kind))
      *result = ZEM::ResultTypeSuccess;
    return 0;
  });
}

void ImplementationSessionQueries::ValidateTypedTags(ZEM::Interface* iface, ZEM::ObjectType kind,
                                                     const ZEM::Array<int>& tags,
                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidateTypedTags", result, 0, [&] {
    if (TableASession(iface, result) == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    for (int i = 0; i < tags.GetSize() && *result == ZEM::ResultTypeSuccess; ++i)
      ValidateTypedTag(iface, kind, tags[i], result);
    return 0;
  });
}

void ImplementationSessionQueries::ValidateEntityForInteraction(ZEM::Interface* iface, int entity,
                                                                ZEM::ResultType* result) {
  Guarded<int>("ValidateEntityForInteraction", result, 0, [&] {
    Interaction* session = TableASession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::InterfaceManager::CheckEntityForInteractionUsage(session->GetTag(), entity);
    return 0;
  });
}

void ImplementationSessionQueries::ValidateEntityArrayPartitionUsage(
    ZEM::Interface* iface, const ZEM::Array<int>& entities, ZEM::ResultType* result) {
  Guarded<int>("ValidateEntityArrayPartitionUsage", result, 0, [&] {
    Interaction* session = TableASession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    std::set<int32_t> asked;
    CheckPartitionUsage(*session, entities, asked, *result);
    return 0;
  });
}

void ImplementationSessionQueries::ValidateEntityArrayArrayPartitionUsage(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& entities, ZEM::ResultType* result) {
  Guarded<int>("ValidateEntityArrayArrayPartitionUsage", result, 0, [&] {
    Interaction* session = TableASession(iface, result);
    if (session == nullptr) return 0;
    *result = ZEM::ResultTypeSuccess;
    std::set<int32_t> asked;
    for (int i = 0; i < entities.GetSize() && *result == ZEM::ResultTypeSuccess; ++i)
      CheckPartitionUsage(*session, entities[i], asked, *result);
    return 0;
  });
}

}  // namespace ZEMUNIT015
