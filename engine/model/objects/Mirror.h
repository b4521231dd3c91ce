// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

class Mirror : public StructureObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeMirror;

  explicit Mirror(Interaction* session) : StructureObject(session) {}

  void GetAllLeafReferences(std::vector<Reference*>& out, bool withDefining) const override;
  using StructureObject::GetAllLeafReferencesRecursive;
  void GetAllLeafReferencesRecursive(std::vector<Reference*>& out, bool withDefining,
                                     VisitedSet& visited) const override;
  void GetAllChildObjects(std::vector<Object*>& out, bool withDefining) const override;
  // The object's position in side 1, else in side 2; -1 when absent or null.
  int GetMirrorSideArrayIndexFromObject(const Object* object) const;
  // The entry when it is a reference, else null.
  Reference* GetSide1ReferenceAt(int index) const;
  Reference* GetSide2ReferenceAt(int index) const;
};

}  // namespace ZEMUNIT015
