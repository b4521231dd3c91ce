// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/VirtualVertex.h"

namespace ZEMUNIT015 {

// The stream parameter is unnamed, so nothing is read or written here, and with no return
// statement control must not come back from the macro.
bool SelectionManager::Serialize(SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* Part::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

// Profile.cpp has a full body for this same function, so a program can link only one of the two.
Profile* Profile::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* Reference::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

ThreeDSketch* ThreeDSketch::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

VirtualVertex* VirtualVertex::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
