/*
 * Gives the face pattern spacing query a body of just ZEM_NOT_BUILT.
 */
#include "foundation/NotBuilt.h"
#include "model/objects/Pattern.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

bool OperationsManager::IsFacePatternSpacingBeingEdited(const Pattern*) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
