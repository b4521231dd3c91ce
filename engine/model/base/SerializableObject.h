// An object that writes and reads itself in session snapshots through one routine for both
// directions.
#pragma once

#include "model/base/Object.h"

namespace ZEMUNIT015 {

class SnapshotXMLIO;

class SerializableObject : public Object {
 public:
  explicit SerializableObject(Interaction* session) : Object(session) {}

  // Slot 12: entity id and application string; derived classes call it first.
  virtual bool Serialize(SnapshotXMLIO& io);
  bool SerializeEntityId(SnapshotXMLIO& io);
  bool SerializeApplicationString(SnapshotXMLIO& io);

  // The snapshot factories' common read: the object is reported as created and filed only once
  // it has been read; one that cannot be read goes without a deletion notice.
  template <class T>
  static T* ReadNewFromXML(T* object, SnapshotXMLIO& io) {
    if (!object->Serialize(io)) {
      object->ReleaseTag();
      object->Release();
      return nullptr;
    }
    object->ObjectCreated();
    object->RegisterWithInteraction();
    return object;
  }
  // The same read for records whose creation is reported first: one that cannot be read is
  // destroyed again, so the journal ends as it began.
  template <class T>
  static T* ReadReportedNewFromXML(T* object, SnapshotXMLIO& io) {
    object->ObjectCreated();
    if (!object->Serialize(io)) {
      object->Destroy();
      return nullptr;
    }
    object->RegisterWithInteraction();
    return object;
  }
};

}  // namespace ZEMUNIT015
