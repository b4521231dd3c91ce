// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundData.h"
#include "model/objects/Instance.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/objects/WrapCut.h"

namespace ZEMUNIT015 {

SerializableObject* CircularPattern::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* Mirror::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* RectangularPattern::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* UserDefinedPattern::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* WrapCut::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
