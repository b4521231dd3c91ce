// The purity manager's lookups of the connections indexed under an entity in the array in use.
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/behaviour/PurityManager.h"

namespace ZEMUNIT015 {

void PurityManager::GetDependentObjects(int entity, ConfigureConnectionArray::ConnectionList& out) {
  m_connections->GetDependentObjects(entity, &out);
}

int PurityManager::GetDependentObjectsOfType(int entity, ConfigureConnectionType type,
                                             ConfigureConnectionArray::ConnectionList& out) {
  return m_connections->GetDependentObjectsOfType(entity, type, &out);
}

}  // namespace ZEMUNIT015
