// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "edits/BodyIsPasteToolOptions.h"
#include "edits/ExtractBodyPersistentDataOptions.h"
#include "edits/RemoveFaceShellPersistentDataOptions.h"
#include "edits/RestoreBodyPersistentDataOptions.h"

namespace ZEMUNIT015 {

SerializableObject* BodyIsPasteToolOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* ExtractBodyPersistentDataOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* RemoveFaceShellPersistentDataOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* RestoreBodyPersistentDataOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
