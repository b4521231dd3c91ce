// Members other work builds; declared here so that the snapshot and diagnostics code can call
// them.
#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {


bool Interaction::GetSnapshotRepresentation(ZEM::SnapshotRepresentation&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
