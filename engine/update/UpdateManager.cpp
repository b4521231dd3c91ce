#include "update/UpdateManager.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

UpdateManager::UpdateManager(Interaction* session) : m_session(session) {}

UpdateManager::~UpdateManager() = default;

void UpdateManager::Clear() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
