#include "model/base/SelectionManager.h"

#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

bool SelectionManager::CheckSelectionChange(Reference* reference, ZEM::ResultType* result) const {
  UpdateManager* update = m_interaction != nullptr ? m_interaction->GetUpdateManager() : nullptr;
  if (update == nullptr || update->ValidStateForOperationSet()) return true;
  const int32_t state = update->GetState();
  if (state == UpdateManagerStatePreviewConfigured && reference == nullptr) return true;
  if (state == UpdateManagerStatePreviewConfigured) {
    // Adding to a preview-configured selection compares with the preview's entities.
    ZEM_NOT_BUILT();
  }
  if (result != nullptr) *result = static_cast<ZEM::ResultType>(158);
  return false;
}

bool SelectionManager::PreviewKeepsFiltered() const {
  UpdateManager* update = m_interaction != nullptr ? m_interaction->GetUpdateManager() : nullptr;
  if (update == nullptr) return false;
  return update->GetState() == UpdateManagerStatePreviewAborted ||
         update->GetState() == UpdateManagerStatePreviewFailed;
}

void SelectionManager::ClearSelections(ZEM::ResultType* result) {
  if (!CheckSelectionChange(nullptr, result)) return;
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
  m_selected.clear();
  ClearFilteredSelectedReferences();
}

void SelectionManager::ClearFilteredSelectedReferences() {
  if (PreviewKeepsFiltered()) return;
  // The session's boundary blend entities come with the boundary-blend filter.
  m_filtered.clear();
  m_notchBlendUnders.clear();
}

}  // namespace ZEMUNIT015
