// The working record of one framework creation: the found relationships it absorbs (all get its
// objects at the end), the objects standing for their members and what it made on the way. It
// lives for one call of the relationship finder and owns nothing.
#pragma once

#include <set>
#include <vector>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class Object;

struct FrameworkObjectRequest {
  int type = 0;
  bool redundant = false;
  std::vector<FoundRelationship*> foundRelationships;
  std::vector<Object*> memberObjects;
  std::set<Object*> memberObjectSet;
  std::set<RefDefPair, RefDefPairLessThan> coveredRefDefPairs;
  std::vector<Object*> createdReferences;
  std::vector<Object*> createdObjects;
  std::vector<Object*> coplaxisObjects;
  std::vector<FoundRelationshipMember> members;
  std::set<FoundRelationshipMember> memberSet;

  // Takes a relationship found while extending the group: it gets the request's objects, and
  // its members not seen before are queued (and appended to fresh when given).
  void Absorb(FoundRelationship* relationship, std::vector<FoundRelationshipMember>* fresh) {
    foundRelationships.push_back(relationship);
    for (const FoundRelationshipMember& member : relationship->GetMembers()) {
      if (!memberSet.insert(member).second) continue;
      members.push_back(member);
      if (fresh != nullptr) fresh->push_back(member);
    }
  }
};

}  // namespace ZEMUNIT015
