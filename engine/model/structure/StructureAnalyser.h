// The analysis of the structures (patterns, mirrors, features) an object belongs to, as the
// session's rigid object groups ask of it.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class Object;
class StructureObject;

class StructureAnalyser {
 public:
  explicit StructureAnalyser(Object* object);
  StructureObject* GetTopLevelParentOfStructureWithLowestID() const;
  // The outermost structure objects above the object (a reference or a structure object); none
  // for an object without parents.
  static void GetTopLevelParentsOfObject(Object& object, std::vector<StructureObject*>& out);
  // The outermost structure objects of the whole structure the analyser's object is part of.
  const std::vector<StructureObject*>& GetTopLevelParentsOfStructure() const;
};

}  // namespace ZEMUNIT015
