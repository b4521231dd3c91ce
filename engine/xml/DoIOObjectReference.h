// References from one persistent object to others of a given class, written as their entity
// ids and found again by id in the session being read.
#pragma once

#include <vector>

#include "model/base/TaggedEntity.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

class Interaction;

// One reference as attribute `name`. Reading an id that names no object of class T gives false
// and a null object; "null" leaves the object as it was.
template <typename T>
bool DoIOObjectReferenceById(Interaction* interaction, SnapshotXMLIO& io, const char* name,
                             T*& object) {
  if (!io.IsReading()) {
    int id = object != nullptr ? object->GetEntityId() : 0;
    return io.DoIOIDReference(name, id);
  }
  int id = 0;
  if (!io.DoIOIDReference(name, id)) return false;
  if (id == 0) return true;
  object = dynamic_cast<T*>(SnapshotXMLIO::FindEntityById(interaction, id));
  return object != nullptr;
}

// A list of references as repeated child elements `itemName`; null pointers travel as "null".
// Reading stops at the first id that names no object of class T and records code 19 under it.
template <typename T>
bool DoIOObjectReferenceVector(Interaction* interaction, SnapshotXMLIO& io, const char* itemName,
                               const char* attributeName, std::vector<T*>& objects) {
  std::vector<int> ids;
  if (!io.IsReading()) {
    ids.reserve(objects.size());
    for (const T* object : objects) ids.push_back(object != nullptr ? object->GetEntityId() : 0);
    return io.DoIOObjectReferences(itemName, attributeName, ids);
  }
  const bool ok = io.DoIOObjectReferences(itemName, attributeName, ids);
  objects.clear();
  for (int id : ids) {
    if (id == 0) {
      objects.push_back(nullptr);
      continue;
    }
    T* object = dynamic_cast<T*>(SnapshotXMLIO::FindEntityById(interaction, id));
    if (object == nullptr) {
      io.SetIdMapEntry(id, SnapshotXMLErrorBadId);
      return false;
    }
    objects.push_back(object);
  }
  return ok;
}

}  // namespace ZEMUNIT015
