#include "edits/Model.h"

namespace ZEMUNIT015 {

// The shared containers arrive with the model operations; until then there is nothing held.
void Model::ClearStaticData() {}

}  // namespace ZEMUNIT015
