// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "finders/relationships/MissedRelationshipsOptions.h"

namespace ZEMUNIT015 {

SerializableObject* MissedRelationshipsOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
