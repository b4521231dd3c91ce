#include "foundation/NotBuilt.h"
#include "model/objects/Pattern.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEditPatternSpacing.h"

namespace ZEMUNIT015 {

bool OperationsManager::IsFacePatternSpacingBeingEdited(const Pattern*) const { ZEM_NOT_BUILT(); }
void OperationsManager::GetOperationEntities(std::vector<Object*>& objects) const {
  // The evaluate operations' relations and classes come with their class.
  if (HasOperationsOfType(ZEM::OperationTypeEvaluate)) ZEM_NOT_BUILT();
  if (auto* spacing = dynamic_cast<SolverEditPatternSpacing*>(GetFirstOperation()))
    objects.push_back(spacing->GetPattern());
}
void OperationsManager::GetConnectorNeutralFactors(std::vector<std::pair<int32_t, double>>&) const {
  if (HasOperationsOfType(ZEM::OperationTypeConnectorNeutralFactor)) ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
