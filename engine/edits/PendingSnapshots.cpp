// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "edits/BodyIsPasteToolOptions.h"
#include "edits/ExtractBodyPersistentDataOptions.h"
#include "edits/FeatureRemoveTopolsOptions.h"
#include "edits/FeatureRestoreTopolsOptions.h"
#include "edits/FeatureSetUndersOptions.h"
#include "edits/MakeFeatureOptions.h"
#include "edits/RemoveFaceShellPersistentDataOptions.h"
#include "edits/RestoreBodyPersistentDataOptions.h"

namespace ZEMUNIT015 {


SerializableObject* BodyIsPasteToolOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* ExtractBodyPersistentDataOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* FeatureRemoveTopolsOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* FeatureRestoreTopolsOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* FeatureSetUndersOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* MakeFeatureOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* RemoveFaceShellPersistentDataOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* RestoreBodyPersistentDataOptions::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
