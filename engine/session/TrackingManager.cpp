#include "session/TrackingManager.h"

#include "session/TrackingData.h"

namespace ZEMUNIT015 {

TrackingManager* TrackingManager::Create(Interaction* session) {
  return new TrackingManager(session);
}

void TrackingManager::Destroy() {
  ClearData();
  delete this;
}

void TrackingManager::ClearData() {
  for (TrackingData* record : m_registry) delete record;
  m_registry.clear();
}

bool TrackingManager::ContainsRecord(const void* record) const {
  for (TrackingData* held : m_registry)
    if (static_cast<const void*>(held) == record) return true;
  return false;
}

}  // namespace ZEMUNIT015
