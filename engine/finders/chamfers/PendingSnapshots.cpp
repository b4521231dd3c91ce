// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "finders/chamfers/FindGeometricChamfersOptions.h"

namespace ZEMUNIT015 {

SerializableObject* FindGeometricChamfersOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
