// One member of a found relationship: a reference-definition pair or a nested relationship.
// Declared ahead of its own work: the finder cache keys per-member data by it.
#pragma once

namespace ZEMUNIT015 {

class FoundRelationshipMember {
 public:
  bool operator<(const FoundRelationshipMember& other) const;
};

}  // namespace ZEMUNIT015
