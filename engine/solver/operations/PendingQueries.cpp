#include "foundation/NotBuilt.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

bool OperationsManager::IsFacePatternSpacingBeingEdited(const Pattern*) const { ZEM_NOT_BUILT(); }
void OperationsManager::GetOperationEntities(std::vector<Object*>&) const { ZEM_NOT_BUILT(); }
void OperationsManager::GetConnectorNeutralFactors(std::vector<std::pair<int32_t, double>>&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
