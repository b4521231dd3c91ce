// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "model/base/SerializableObject.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Instance;

class CoordinateSystem : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCoordinateSystem;

  explicit CoordinateSystem(Interaction* session) : SerializableObject(session) {}
  int32_t GetCoordinateSystemEntity() const;
  ZEMBody GetBody() const;
  ZEMBody GetAuxiliaryBody() const;
  void SetAuxiliaryBody(const ZEMBody& body);
  // Loads the attribute data; the constraining kind (3 a body system) and its second value.
  bool GetConstrainingData(int& type, int* second = nullptr);
  // True when the system must be destroyed.
  bool IsStale();
  void Unset();
  // The instance goes: both body instances are dropped and the other one forgets this system.
  void RemoveAuxiliaryBodyInstance(Instance* instance);
};

}  // namespace ZEMUNIT015
