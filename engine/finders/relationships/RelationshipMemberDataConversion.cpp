/*
 * Flattens a member into tags and a kind marker, choosing by whether it is an entity pair; an
 * absent instance is reported as tag 0.
 */
#include "finders/relationships/RelationshipMemberDataConversion.h"

#include "finders/relationships/FoundRelationship.h"
#include "model/objects/Instance.h"

namespace ZEMUNIT015 {

namespace {

int32_t TagOf(const Instance* instance) { return instance != nullptr ? instance->GetTag() : 0; }

}  // namespace

RelationshipMemberDataUnit RelationshipMemberDataConversion::ToUnit(
    const FoundRelationshipMember& member) {
  if (member.IsRefDefPairMember())
    return RelationshipMemberDataUnit(member.tag, TagOf(member.instance),
                                      ZEM::RelationshipMemberTypeEntity);
  const FoundRelationship* nested = member.GetMemberRelationship();
  // A member without a nested relationship is still reported as a found relationship, with
  // identifier 0.
  return RelationshipMemberDataUnit(nested != nullptr ? nested->GetIdentifier() : 0,
                                    TagOf(member.relationshipInstance),
                                    ZEM::RelationshipMemberTypeFoundRelationship);
}

}  // namespace ZEMUNIT015
