// Root of every engine object that the session keeps or journals: a virtual table with the
// destructor and the validity check.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

class TaggedEntity;

class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = default;
  Entity& operator=(const Entity&) = default;
  virtual ~Entity() = default;

  // Appends (object, kind) pairs for what is wrong; true when the object vector is empty.
  virtual bool CheckValidity(std::vector<TaggedEntity*>& objects,
                             std::vector<ZEM::InvalidityType>& kinds);
};

}  // namespace ZEMUNIT015
