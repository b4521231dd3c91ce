// The copies of connections naming profile edges that the face change of swept profiles needs.
#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// Each copy maps the entities of a connection of its kind; none is made while the kind holds no
// connection or nothing is swept.
void ConfigureConnectionArray::DuplicateSweptDependentChamferConnections(
    UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_dependentChamferConnections.empty())
    return;
  ZEM_NOT_BUILT();
}

void ConfigureConnectionArray::DuplicateSweptIdenticalECConnections(UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_identicalECConnections.empty()) return;
  ZEM_NOT_BUILT();
}

void ConfigureConnectionArray::DuplicateSweptOffsetRelationConnections(
    UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_offsetRelationConnections.empty())
    return;
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
