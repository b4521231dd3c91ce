// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "finders/clones/FindGeometricCloneFeaturesOptions.h"

namespace ZEMUNIT015 {

SerializableObject* FindGeometricCloneFeaturesOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
