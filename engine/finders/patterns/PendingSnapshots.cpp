// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "finders/patterns/FindGeometricFeaturePatternsOptions.h"

namespace ZEMUNIT015 {

SerializableObject* FindGeometricFeaturePatternsOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }


}  // namespace ZEMUNIT015
