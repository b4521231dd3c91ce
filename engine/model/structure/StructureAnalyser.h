// Declared ahead of its own subsystem: the analysis of the structures an object belongs to, as
// far as the session's rigid object groups ask of it. The class's own operations come with it.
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
