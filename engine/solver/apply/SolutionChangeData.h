// The record of what the last solution changed. Declared ahead of its own subsystem as a
// copyable value; only the set of transformed objects is there so far.
#pragma once

#include <set>

namespace ZEMUNIT015 {

class TaggedEntity;

class SolutionChangeData {
 public:
  // Only membership is asked of the set, so it is kept by address.
  void AddTransformedObject(TaggedEntity* object) { m_transformedObjects.insert(object); }
  // True when the object was there.
  bool RemoveTransformedObject(TaggedEntity* object) {
    return m_transformedObjects.erase(object) != 0;
  }
  bool HasTransformedObject(TaggedEntity* object) const {
    return m_transformedObjects.count(object) != 0;
  }

 private:
  std::set<TaggedEntity*> m_transformedObjects;
};

}  // namespace ZEMUNIT015
