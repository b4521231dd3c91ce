// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>

#include "model/base/RelationBindableObject.h"

namespace ZEMUNIT015 {

class Relation : public RelationBindableObject {
 public:
  // Clears `out`, then inserts the objects bound by every record of the relation.
  void GetAllBindingObjects(std::set<RelationBindableObject*>& out) const;
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRelation;

  explicit Relation(Interaction* session) : RelationBindableObject(session) {}
  // Every bound-object entry holding the object goes; true when any did.
  bool RemoveBindingObject(RelationBindableObject* object);
};

}  // namespace ZEMUNIT015
