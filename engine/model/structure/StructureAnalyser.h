// The analysis of the structures (patterns, mirrors, features) an object belongs to, as the
// session's rigid object groups ask of it.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class Interaction;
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
  // Every member of the structure, nested structure objects and references alike.
  const std::vector<Object*>& GetAllMembersOfStructure() const;
  // One analyser per distinct structure among the objects, in their order; out cleared first.
  static void AnalyseStructuresOfObjects(const std::vector<Object*>& objects,
                                         std::vector<StructureAnalyser>& out);
  // The groups the given ones imply over the whole structure; out cleared first. False for no
  // group or an empty first group.
  bool GetImpliedRigidObjectGroups(const std::vector<std::vector<Object*>>& groups,
                                   std::vector<std::vector<Object*>>& out,
                                   bool keepAllMembers) const;
  // Brings the structure into its standard shape; the structure objects it modified and
  // created.
  bool StandardiseStructure(Interaction* session, std::vector<StructureObject*>& modified,
                            std::vector<StructureObject*>& created);
};

}  // namespace ZEMUNIT015
