// The host's view of a found relationship's member, as the found-relationship callback hands
// it over and the facade reports it: an entity with its instance, or a nested relationship's
// identifier with the instance it is seen through.
#pragma once

#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/FoundRelationshipMember.h"

namespace ZEMUNIT015 {

class RelationshipMemberDataConversion {
 public:
  RelationshipMemberDataConversion() = delete;

  static RelationshipMemberDataUnit ToUnit(const FoundRelationshipMember& member);
};

}  // namespace ZEMUNIT015
