// The copies of connections naming profile edges that the face change of swept profiles needs.
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/DependentChamferConnection.h"
#include "foundation/NotBuilt.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// Each copy maps the entities of a connection of its kind; none is made while the kind holds no
// connection or nothing is swept.
void ConfigureConnectionArray::DuplicateSweptDependentChamferConnections(
    UpdateManager* updateManager) {
  if (updateManager->GetProfileMappingData().IsEmpty() || m_dependentChamferConnections.empty())
    return;
  // Keys are walked in order and looked up afresh, so the copies added meanwhile under later
  // keys are visited too.
  auto entry = m_dependentChamferConnections.begin();
  while (entry != m_dependentChamferConnections.end()) {
    const int32_t key = entry->first;
    const auto* source = static_cast<const DependentChamferConnection*>(entry->second);
    if (source != nullptr) {
      auto* copy = new DependentChamferConnection(source->GetChamferData());
      if (copy->MapSweptDependentChamferConnections(*updateManager))
        AddDependentChamferConnection(copy);
      else
        delete copy;
    }
    entry = m_dependentChamferConnections.upper_bound(key);
  }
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
