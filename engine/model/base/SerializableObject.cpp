#include "model/base/SerializableObject.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool SerializableObject::Serialize(SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

bool SerializableObject::SerializeEntityId(SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

bool SerializableObject::SerializeApplicationString(SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
