// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "finders/identify/EditChamfersOptions.h"
#include "finders/identify/IdentifyBlendsOptions.h"
#include "finders/identify/IdentifyChamfersOptions.h"

namespace ZEMUNIT015 {

SerializableObject* EditChamfersOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* IdentifyBlendsOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* IdentifyChamfersOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
