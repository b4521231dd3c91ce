// The flattened member lists of one structure object of an analysed structure: nested structure
// objects expanded in place and the lists aligned position by position, so that the image of an
// entry on another list is the entry at the same position there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class Object;
class Reference;
class StructureObject;

class StructureObjectData {
 public:
  StructureObject* object = nullptr;
  // One list per member list of object; gaps are nulls.
  std::vector<std::vector<Object*>> expandedMembers;
  // expandedMembers with every entry that is not a reference as null.
  std::vector<std::vector<Reference*>> expandedReferences;
  // The non-null entries of expandedMembers, then the object's own mirror plane.
  std::vector<Object*> allMembers;
  uint64_t leafReferenceCount = 0;

  // Whether the object is among allMembers.
  bool HoldsMember(const Object* member) const { return m_members.count(member) != 0; }
  // The first list holding the object and its first position there; (-1, -1) when none.
  std::pair<int, int> FirstPosition(const Object* member) const;
  // Whether list i of expandedMembers holds the object.
  bool ListHolds(size_t list, const Object* member) const;
  // Rebuilds the lookups after the lists changed.
  void Reindex();

 private:
  std::unordered_set<const Object*> m_members;
  std::unordered_map<const Object*, std::pair<int, int>> m_firstPosition;
  std::vector<std::unordered_set<const Object*>> m_lists;
};

// By leaf reference count, then by the entity id of the object: inner objects before the
// objects that hold them.
struct StructureObjectDataLessThan {
  bool operator()(const StructureObjectData* a, const StructureObjectData* b) const;
};

}  // namespace ZEMUNIT015
