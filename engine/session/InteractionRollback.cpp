// The session as a rollable object (its journal copies and their restore), the journal
// wrappers, marks, and the body-to-parent-body cache that follows every roll.
#include <zem/JournalReplay.h>

#include <algorithm>
#include <vector>

#include "foundation/NotBuilt.h"
#include "model/base/Object.h"
#include "model/base/RollbackManager.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

RollableEntity* Interaction::RollbackCreateState() {
  auto* state = new Interaction(m_version, CreateTypeRollbackCopy);
  CopyToState(state);
  // Cleared after CopyToState, which has just copied both pointers. With no rollback manager, the
  // copy's ObjectCreated, ObjectModified and ObjectDeleted return at once, so changes to a copy
  // are not journalled.
  state->m_rollbackManager = nullptr;
  state->m_trackingManager = nullptr;
  return state;
}

// True when operations are waiting or the update manager's state is 4 to 6: with no operations, 4
// and 6 give true, 3 and 7 give false. Both restore methods use the answer to decide whether the
// update manager stays.
bool Interaction::IsEditActive() const {
  if (m_operationsManager != nullptr && m_operationsManager->Count() > 0) return true;
  if (m_updateManager == nullptr) return false;
  const int32_t state = m_updateManager->GetState();
  return state >= 4 && state <= 6;
}

void Interaction::RollbackRestoreState(RollableEntity* state) {
  auto* copy = dynamic_cast<Interaction*>(state);
  if (copy == nullptr) return;
  // Outside an edit the update manager is set aside, not deleted, and RollToMark frees it once the
  // roll is done. This has to come before RestoreState, which nulls the pointer and would leave
  // the manager out of reach.
  if (!IsEditActive() && m_updateManager != nullptr) {
    m_retiredUpdateManagers.push_back(m_updateManager);
    m_updateManager = nullptr;
  }
  RestoreState(copy);
}

void Interaction::CopyToState(RollableEntity* state) {
  TaggedEntity::CopyToState(state);
  auto* copy = dynamic_cast<Interaction*>(state);
  if (copy == nullptr) return;
  copy->CopySessionStateFrom(*this);
  copy->m_rollbackManager = m_rollbackManager;
  copy->m_trackingManager = m_trackingManager;
  copy->m_testData.ResetForRollbackCopy();
}

void Interaction::RestoreState(RollableEntity* state) {
  TaggedEntity::RestoreState(state);
  auto* copy = dynamic_cast<Interaction*>(state);
  if (copy == nullptr) return;
  CopySessionStateFrom(*copy);
  // IsEditActive looks only at the operations and update managers, which the copying above leaves
  // alone, so the restored state does not sway the answer.
  if (!IsEditActive()) m_updateManager = nullptr;
}

// What a journal copy holds and a restore puts back. The managers, the option objects (which
// roll on their own), the caches, the entity-id counter, the session partition and the deferred
// tags stay with the live session.
void Interaction::CopySessionStateFrom(const Interaction& state) {
  // The lists are copied as pointers, so the copy refers to the same objects as the live session.
  // A new member that should follow a roll has to be added to this function, which serves both
  // saving and restoring.
  m_instances = state.m_instances;
  m_relations = state.m_relations;
  m_patterns = state.m_patterns;
  m_referenceMap = state.m_referenceMap;
  m_sections = state.m_sections;
  m_virtualVertices = state.m_virtualVertices;
  m_rules = state.m_rules;
  m_lateRules = state.m_lateRules;
  m_foundData = state.m_foundData;
  m_foundDataMembers = state.m_foundDataMembers;
  m_coordinateSystems = state.m_coordinateSystems;
  m_callbackCreatedObjects = state.m_callbackCreatedObjects;
  m_equivalenceClasses = state.m_equivalenceClasses;
  m_coplaxisPlanes = state.m_coplaxisPlanes;
  m_parts = state.m_parts;
  m_bendConstructions = state.m_bendConstructions;
  m_plateConstructions = state.m_plateConstructions;
  m_profiles = state.m_profiles;
  m_sketches = state.m_sketches;
  m_contourFlanges = state.m_contourFlanges;
  m_corners = state.m_corners;
  m_wrapCuts = state.m_wrapCuts;
  m_mirrors = state.m_mirrors;
  m_registeredOptions = state.m_registeredOptions;
  m_featureObjects = state.m_featureObjects;
  m_equivalenceClassReferenceMap = state.m_equivalenceClassReferenceMap;
  m_rigidObjectGroups = state.m_rigidObjectGroups;
  m_text = state.m_text;
  m_relationFinder = state.m_relationFinder;
  // This manager and the selection manager below do roll with the session, unlike the rollback,
  // tracking, operations and update managers.
  m_nonPersistentObjectManager = state.m_nonPersistentObjectManager;
  m_relationshipFinder = state.m_relationshipFinder;
  m_seenBodies = state.m_seenBodies;
  m_previewMode = state.m_previewMode;
  m_solutionDataMode = state.m_solutionDataMode;
  m_repairDistantClashMode = state.m_repairDistantClashMode;
  m_modellingTolerance = state.m_modellingTolerance;
  m_radiusRatio = state.m_radiusRatio;
  m_applicationValue = state.m_applicationValue;
  m_updateMethod = state.m_updateMethod;
  m_profileSolverType = state.m_profileSolverType;
  m_updateSteppingMode = state.m_updateSteppingMode;
  m_tippingRulesOnDirectedDistanceEnds = state.m_tippingRulesOnDirectedDistanceEnds;
  m_smallChangeReporting = state.m_smallChangeReporting;
  m_settings = state.m_settings;
  m_foundRelationshipInformation = state.m_foundRelationshipInformation;
  m_version = state.m_version;
  m_interfaceVersion = state.m_interfaceVersion;
  m_unreferenceableEntities = state.m_unreferenceableEntities;
  m_selectionManager = state.m_selectionManager;
  m_createdGeometries = state.m_createdGeometries;
  m_geometryHolderBody = state.m_geometryHolderBody;
}

void Interaction::ObjectCreated(RollableEntity* object) {
  if (m_rollbackManager == nullptr) return;
  m_objectActionReceived = true;
  m_rollbackManager->ObjectCreated(object);
}

// Without a rollback manager the report is dropped and m_objectActionReceived stays as it was.
void Interaction::ObjectModified(RollableEntity* object) {
  if (m_rollbackManager == nullptr) return;
  m_objectActionReceived = true;
  m_rollbackManager->ObjectModified(object);
}

void Interaction::ObjectDeleted(RollableEntity* object) {
  if (m_rollbackManager == nullptr) return;
  m_objectActionReceived = true;
  m_rollbackManager->ObjectDeleted(object);
}

// The mark is 0 when there is no rollback manager, and the replay journal is given that value too.
int32_t Interaction::CreateMark() {
  const int32_t mark = m_rollbackManager != nullptr ? m_rollbackManager->CreateMark() : 0;
  ZEM::JournalReplay::CreateMark(mark);
  return mark;
}

// The order matters. The roll may retire update managers through RollbackRestoreState, so they are
// deleted after it; their clean-up may roll again, so the cache is refreshed only when that is
// over.
void Interaction::RollToMark(int32_t markTag) {
  if (m_rollbackManager != nullptr) m_rollbackManager->RollToMark(markTag);
  DeleteRetiredUpdateManagers();
  UpdateBodyToParentBodyCache();
  ZEM::JournalReplay::RollToMark(markTag);
}

void Interaction::DeleteRetiredUpdateManagers() {
  // A manager's clean-up may roll again and retire more.
  while (!m_retiredUpdateManagers.empty()) {
    // Taken off the list before the delete, since a nested call working through the same list
    // would otherwise meet this manager and delete it twice.
    UpdateManager* manager = m_retiredUpdateManagers.back();
    m_retiredUpdateManagers.pop_back();
    delete manager;
  }
}

void Interaction::DeleteMark(int32_t markTag) {
  if (m_rollbackManager != nullptr) m_rollbackManager->DeleteMark(markTag);
}

// An object is held back if the non-persistent manager has a record of it or if a current
// operation uses it. With no operations manager only the first test counts.
bool Interaction::EntityCanBeDeleted(const TaggedEntity* object) {
  if (GetNonPersistentObjectManager().GetObjectRecord(object) != nullptr) return false;
  if (m_operationsManager == nullptr) return true;
  std::vector<Object*> used;
  m_operationsManager->GetOperationEntities(used);
  return std::none_of(used.begin(), used.end(), [object](const Object* entity) {
    return static_cast<const TaggedEntity*>(entity) == object;
  });
}

// Without a rollback manager upToDate is not written, so its value is then whatever the caller put
// there.
int32_t Interaction::GetCurrentMark(bool& upToDate) {
  return m_rollbackManager != nullptr ? m_rollbackManager->GetCurrentMark(upToDate) : 0;
}

RollbackState* Interaction::GetMark(int index) const {
  return m_rollbackManager != nullptr ? m_rollbackManager->GetMark(index) : nullptr;
}

RollbackState* Interaction::GetMarkByTag(int32_t markTag) const {
  return m_rollbackManager != nullptr ? m_rollbackManager->GetMarkByTag(markTag) : nullptr;
}

int Interaction::GetMarkCount() const {
  return m_rollbackManager != nullptr ? m_rollbackManager->GetMarkCount() : 0;
}

void Interaction::GetChangesAfterMark(int32_t markTag,
                                      std::map<RollableEntity*, RollbackAction*>& changes) {
  if (m_rollbackManager != nullptr) m_rollbackManager->GetChangesAfterMark(markTag, changes);
}

bool Interaction::IsRollingPartition(int32_t partition) const {
  return m_rollbackManager != nullptr && m_rollbackManager->IsRollingPartition(partition);
}

void Interaction::RegisterRollingPartition(int32_t partition) {
  if (m_rollbackManager != nullptr) m_rollbackManager->AddRollingPartition(partition);
}

// A roll can remove bodies or change their parents. With bodies 10, 11 and 12 cached and 11 gone,
// the entry for 11 is erased and the parents of 10 and 12 are resolved anew.
void Interaction::UpdateBodyToParentBodyCache() {
  // The header has no increment because erase already returns the next entry; stepping again would
  // skip one.
  for (auto entry = m_bodyToParentBodyCache.begin(); entry != m_bodyToParentBodyCache.end();) {
    if (!m_lxUtils.EntityIs(entry->first)) {
      entry = m_bodyToParentBodyCache.erase(entry);
      continue;
    }
    // Looked up again through the toolkit's constructions, not through the cache.
    entry->second =
        ResolveConstructionBody(ZEMBody(entry->first), m_version, nullptr, nullptr).GetTag();
    ++entry;
  }
}

}  // namespace ZEMUNIT015
