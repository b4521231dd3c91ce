// Declared ahead of its own subsystem: the base chain and abstract, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Object;
class Reference;

class StructureObject : public SerializableObject {
 public:
  explicit StructureObject(Interaction* session) : SerializableObject(session) {}

  // What the member lists hold: 0 references, 1 structure objects, 2 a mirror's arrangement.
  using MemberObjectType = int;

  virtual void GetAllLeafReferences(std::vector<Reference*>& out, bool flag) const;
  // One list per occurrence; an entry may be null.
  const std::vector<std::vector<Object*>>& GetStructureMembers() const;
  MemberObjectType GetMemberObjectType() const;
  // The structure objects whose member lists hold this one; a parent may be listed twice.
  const std::vector<StructureObject*>& GetStructureObjectParents() const;
};

}  // namespace ZEMUNIT015
