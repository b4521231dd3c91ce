// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {


SerializableObject* Corner::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
