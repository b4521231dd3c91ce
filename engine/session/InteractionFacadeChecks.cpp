// What the facade's relation checks ask of the session's current operation.
#include <algorithm>
#include <vector>

#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

bool Interaction::IsOperationEntity(const Object* object) const {
  if (m_operationsManager == nullptr || object == nullptr) return false;
  std::vector<Object*> entities;
  m_operationsManager->GetOperationEntities(entities);
  return std::find(entities.begin(), entities.end(), object) != entities.end();
}

bool Interaction::IsSupportedProfileRelationType(ZEM::RelationType type) {
  switch (type) {
    case ZEM::RelationTypePlanarAngle:
    case ZEM::RelationTypeHalfAngle:
    case ZEM::RelationTypeMinorRadius:
    case ZEM::RelationTypeCoPlaxis:
    case ZEM::RelationTypeFixed:
    case ZEM::RelationTypeRigid:
      return false;
    default:
      return true;
  }
}

void Interaction::OperationGetSelectionEntities(std::vector<int32_t>&, std::vector<int32_t>&,
                                                ZEM::ResultType&) const {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
