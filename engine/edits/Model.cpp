#include "edits/Model.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

// The shared containers arrive with the model operations; until then there is nothing held.
void Model::ClearStaticData() {}

int Model::CreateReferenceTrackingAttdef() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
