// TaggedEntity: a persistent object with a tag, its session, an entity id and an object type.
// Only what the foundations read of it is declared here so far.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Interaction;

class TaggedEntity {
 public:
  enum CompareMode : int32_t { CompareModeDefault = 0 };

  virtual ~TaggedEntity();

  int32_t GetTag() const;
  Interaction* GetInteraction() const;
  // Three-way; 0 when the two count as equal, 1 for a null other.
  virtual int32_t Compare(const TaggedEntity* other, CompareMode mode) const;
};

}  // namespace ZEMUNIT015
