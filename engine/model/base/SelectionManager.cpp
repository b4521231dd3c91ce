/*
 * Holds the session's selected references and a filtered copy that is worked out when first asked
 * for. Changes pass a check of the update state first, then are announced to the session, then
 * applied, so the journal can snapshot the old selection. Adding a reference drops the filtered
 * copy, and the next request builds it again. The references are only pointed to, never deleted
 * here.
 */
#include "model/base/SelectionManager.h"

#include <algorithm>

#include "configure/base/ConfigureOptions.h"
#include "foundation/Stopwatch.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "model/structure/ReferenceAnalyser.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"
#include "xml/DoIOObjectReference.h"

namespace ZEMUNIT015 {

namespace {

// The reference may start the selection of a preview-configured edit: it names the preview's
// first entity, a vertex of it, or a point that a coincident or concentric relation ties.
bool IsPreviewEntity(Interaction& session, const UpdateManager& update,
                     const Reference& reference) {
  std::vector<RefDefPair> pairs;
  if (update.GetPreviewConfiguredEntities(pairs) == 0) return false;
  const RefDefPair& first = pairs.front();
  const int32_t entity = reference.GetEntityTag();
  // The same entity under another instance does not match here.
  if (entity == first.first && reference.GetInstance() == first.second) return true;
  LXUtils& lx = session.GetLXUtils();
  // For a vertex the answer is final: either it bounds the preview's first entity or it is
  // refused, whatever relations it has.
  if (lx.EntityAskClass(entity) == LX_CLASS_vertex) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(first.first, vertices);
    return std::find(vertices.begin(), vertices.end(), entity) != vertices.end();
  }
  if (lx.EntityAskGeometryClass(entity) != LX_CLASS_point) return false;
  std::vector<Object*> bound;
  reference.GetObjects(bound);
  for (Object* object : bound) {
    const auto* relation = dynamic_cast<const Relation*>(object);
    if (relation == nullptr || (relation->GetType() != ZEM::RelationTypeCoincident &&
                                relation->GetType() != ZEM::RelationTypeConcentric))
      continue;
    const std::vector<Reference*>& held = relation->GetReferences();
    // Being bound to the relation is not enough; the relation must list this very reference,
    // compared by address.
    if (std::find(held.begin(), held.end(), &reference) != held.end()) return true;
  }
  return false;
}

}  // namespace

bool SelectionManager::CheckSelectionChange(Reference* reference, ZEM::ResultType* result) const {
  UpdateManager* update = m_interaction != nullptr ? m_interaction->GetUpdateManager() : nullptr;
  // With no session or no update manager there is no edit to disturb, so the change is allowed.
  if (update == nullptr || update->ValidStateForOperationSet()) return true;
  const int32_t state = update->GetState();
  // A null reference stands for removing or clearing, which a configured preview permits. It also
  // guarantees that the reference is not null where it is dereferenced below.
  if (state == UpdateManagerStatePreviewConfigured && reference == nullptr) return true;
  // Only the first pick may come from the preview; once something is selected, a further one is
  // refused as busy.
  if (state == UpdateManagerStatePreviewConfigured && m_selected.empty() &&
      IsPreviewEntity(*m_interaction, *update, *reference))
    return true;
  if (result != nullptr) *result = ZEM::ResultTypeUpdateStateBusy;
  return false;
}

bool SelectionManager::AddSelectedReference(Reference* reference, ZEM::ResultType* result) {
  if (reference == nullptr || !CheckSelectionChange(reference, result)) return false;
  const ReferenceAnalyser analyser(m_interaction, m_selected, reference);
  // Refused only when both flags are false; either one alone is enough to accept the reference.
  if (!analyser.allInOnePart && !analyser.noDirectBodyReference) {
    if (result != nullptr) *result = ZEM::ResultTypeRequestRefused;
    return false;
  }
  // Selecting twice succeeds without a second entry or a journal report. It is tested after the
  // checks above, so a busy session refuses even a reference that is already selected.
  if (IsReferenceSelected(reference)) return true;
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
  m_selected.push_back(reference);
  m_filtered.clear();
  return true;
}

void SelectionManager::RemoveSelectedReference(Reference* reference, ZEM::ResultType* result) {
  // A null reference gets past the state check but counts as not selected, so it ends here.
  if (!CheckSelectionChange(nullptr, result) || !IsReferenceSelected(reference)) return;
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
  m_selected.erase(std::find(m_selected.begin(), m_selected.end(), reference));
}

// After an aborted or failed preview the filtered list outlives the selection: ClearSelections
// empties m_selected, yet the filtered queries still answer from the old list.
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

bool SelectionManager::IsReferenceSelected(Reference* reference) const {
  return reference != nullptr &&
         std::find(m_selected.begin(), m_selected.end(), reference) != m_selected.end();
}

bool SelectionManager::IsEntitySelected(int32_t entity) const {
  for (Reference* reference : m_selected)
    if (reference != nullptr && reference->GetEntityTag() == entity) return true;
  return false;
}

bool SelectionManager::IsEntityInFilteredSelection(int32_t entity) {
  for (Reference* reference : GetFilteredSelectedReferences())
    if (reference != nullptr && reference->GetEntityTag() == entity) return true;
  return false;
}

const std::vector<Reference*>& SelectionManager::GetFilteredSelectedReferences() {
  // An empty filtered list means not yet filtered, so a filter that leaves nothing over runs again
  // on each call.
  if (!m_selected.empty() && m_filtered.empty()) FilterSelectedReferences();
  return m_filtered;
}

void SelectionManager::GetFilteredSelectedReferences(std::vector<Reference*>& out) {
  out = GetFilteredSelectedReferences();
}

void SelectionManager::FilterSelectedReferences() {
  ConfigureOptions* options =
      m_interaction != nullptr ? m_interaction->GetConfigureOptions() : nullptr;
  // Both settings must hold for the boundary-blend filter to run; otherwise the filtered list is a
  // plain copy. The session needs no null test inside, as the options came from it.
  if (options != nullptr && options->GetAutoIgnoreSelectedBoundaryBlendsType() == 1 &&
      options->GetConfigureAlgorithm() == 2) {
    InfoCollector& info = m_interaction->GetInfoCollector();
    // Stage 2: the boundary-blend filter under the configure pre-processing.
    info.IncrementNestedCallCount(2);
    Stopwatch watch;
    watch.Start();
    FilterBoundaryBlends();
    watch.Stop();
    info.AddOrUpdateGenericTimer(2, watch.GetTotalSeconds(), 1);
    return;
  }
  m_filtered = m_selected;
}

// Answers 1 for the same and 0 for different or for no other manager, unlike the Compare methods,
// where 0 means equal.
int SelectionManager::IsSameSelection(const SelectionManager* other,
                                      TaggedEntity::CompareMode mode) const {
  if (other == nullptr) return 0;
  if (m_selected.empty() && other->m_selected.empty()) return 1;
  std::vector<TaggedEntity*> mine(m_selected.begin(), m_selected.end());
  std::vector<TaggedEntity*> theirs(other->m_selected.begin(), other->m_selected.end());
  return CompareObjectLists(mine, theirs, mode) ? 1 : 0;
}

bool SelectionManager::Serialize(SnapshotXMLIO& io) {
  if (!io.IsReading()) {
    if (m_selected.empty()) return true;
  } else if (io.GetChildElementCount("SelectedReferences") == 0) {
    m_selected.clear();
    return true;
  }
  if (!io.BeginElement("SelectedReferences")) return false;
  // The list is filled directly, without the state check, the analyser or the journal report that
  // AddSelectedReference applies.
  const bool ok =
      DoIOObjectReferenceVector(m_interaction, io, "SelRef", "referenceRef", m_selected);
  io.EndElement();
  return ok;
}

}  // namespace ZEMUNIT015
