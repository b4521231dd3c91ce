// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "solver/constructions/BendConstruction.h"

namespace ZEMUNIT015 {

SerializableObject* BendConstruction::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }


}  // namespace ZEMUNIT015
