// The analysis of the structures (patterns, mirrors, features) an object belongs to, as the
// session's rigid object groups ask of it.
#pragma once

namespace ZEMUNIT015 {

class Object;
class StructureObject;

class StructureAnalyser {
 public:
  explicit StructureAnalyser(Object* object);
  StructureObject* GetTopLevelParentOfStructureWithLowestID() const;
};

}  // namespace ZEMUNIT015
