// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"

namespace ZEMUNIT015 {

SerializableObject* BendConstruction::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

SerializableObject* PlateConstruction::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }
int32_t PlateConstruction::GetConnectorForHealPlaneRDP(const RefDefPair&) const { ZEM_NOT_BUILT(); }
Reference* PlateConstruction::GetHealPlane(int32_t) const { ZEM_NOT_BUILT(); }
void PlateConstruction::GetHealPlanes(std::vector<Reference*>&) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
