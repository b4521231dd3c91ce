// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include "foundation/Orderings.h"

#include "model/base/ReferenceBase.h"

namespace ZEMUNIT015 {

class EquivalenceClass;

class EquivalenceClassReference : public ReferenceBase {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeEquivalenceClassReference;

  explicit EquivalenceClassReference(Interaction* session) : ReferenceBase(session) {}
  EquivalenceClass* GetEquivalenceClass() const;
  // The one class holding this reference as a member; null for none or several.
  EquivalenceClass* GetParentEquivalenceClass() const;
  // (the class's own entity, instance): its key in the session's map.
  RefDefPair GetRefDefPair() const;
};

}  // namespace ZEMUNIT015
