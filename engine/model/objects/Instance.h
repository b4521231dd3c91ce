// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"
#include "model/base/ZEMPart.h"

namespace ZEMUNIT015 {

class Xform;

class Instance : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeInstance;

  explicit Instance(Interaction* session) : SerializableObject(session) {}
  // Reports the modification, then appends (no duplicate test).
  void AddReference(Reference* reference);
  // The first entry of the reference goes, reported first; nothing when absent.
  void RemoveReference(Reference* reference) override;
  const ZEMPart& GetZEMPart() const;
  const Xform& GetXform() const;
  void SetZEMPart(const ZEMPart& part);
};

}  // namespace ZEMUNIT015
