#include "solver/operations/OperationsManager.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

OperationsManager::~OperationsManager() {
  if (!m_operations.empty()) Clear();
}

void OperationsManager::Clear() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
