/*
 * Keeps pairs of tags and moves the value side along when the toolkit reports that entities were
 * replaced. New pairs go through AddEntry, where the validation function may refuse them before
 * the object is touched; UpdateFromTracking adds moved pairs by the same route. Each edit calls
 * ObjectModified ahead of the change, and the rollback methods copy the pairs and the function to
 * and from a spare object. The static validators at the end have the signature that function
 * needs.
 */
#include "edits/MappingData.h"

#include <zem/StaticData.h>

#include <iterator>

#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

MappingData::MappingData(Interaction* session, ValidationFunction validation)
    : Object(session), m_validation(validation) {
  SetObjectType(kObjectType);
  // A null session makes a bare state holder, as in RollbackCreateState, and it is not announced
  // as created.
  if (session != nullptr) ObjectCreated();
}

RollableEntity* MappingData::RollbackCreateState() {
  auto* state = new MappingData(nullptr, nullptr);
  CopyToState(state);
  return state;
}

void MappingData::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void MappingData::CopyToState(RollableEntity* state) {
  Object::CopyToState(state);
  // A state of another class gives null here, so just the base part is copied.
  if (auto* copy = dynamic_cast<MappingData*>(state)) {
    copy->m_entries = m_entries;
    copy->m_validation = m_validation;
  }
}

void MappingData::RestoreState(RollableEntity* state) {
  Object::RestoreState(state);
  if (auto* copy = dynamic_cast<MappingData*>(state)) {
    m_entries = copy->m_entries;
    m_validation = copy->m_validation;
  }
}

int MappingData::GetCount() const { return static_cast<int>(m_entries.size()); }

// The index counts in key order, not in order of adding: after (5,1), (3,2) and (5,3), index 0 is
// (3,2) and index 2 is (5,3). The entry is reached by stepping from the start, and adding or
// removing a pair can shift the indices behind it.
bool MappingData::GetEntry(int index, int32_t* key, int32_t* value) const {
  if (index < 0 || index >= GetCount()) return false;
  auto entry = std::next(m_entries.begin(), index);
  if (key != nullptr) *key = entry->first;
  if (value != nullptr) *value = entry->second;
  return true;
}

ZEM::ResultType MappingData::AddEntry(int32_t key, int32_t value, bool validate) {
  if (validate && m_validation != nullptr) {
    const ZEM::ResultType refused = m_validation(this, key, value);
    if (refused != 0) return refused;
  }
  // Comes after validation, so a refused pair leaves the object unmarked, and before the insert,
  // so a state copied at this point still has the old pairs.
  ObjectModified();
  m_entries.emplace(key, value);  // after any entries with the same key
  m_added.emplace_back(key, value);
  return ZEM::ResultTypeSuccess;
}

bool MappingData::RemoveEntry(int index) {
  if (index < 0 || index >= GetCount()) return false;
  ObjectModified();
  m_entries.erase(std::next(m_entries.begin(), index));
  return true;
}

// Pairs already held are not checked again; null turns the checking off.
void MappingData::SetValidationFunction(ValidationFunction validation) {
  if (validation == m_validation) return;
  ObjectModified();
  m_validation = validation;
}

// With source 30 and product 45, the pair (7,30) is erased and (7,45) is offered to AddEntry,
// which puts it behind other pairs of key 7.
void MappingData::UpdateFromTracking(const KWM_ENTITY_track_r_s& tracking) {
  if (tracking.track_records == nullptr) return;
  for (int r = 0; r < tracking.n_track_records; ++r) {
    const KWM_ENTITY_track_record_r_s& record = tracking.track_records[r];
    if (record.sources == nullptr || record.products == nullptr) continue;
    // The two lists are parallel; never read past the shorter.
    const int n = std::min(record.n_sources, record.n_products);
    for (int j = 0; j < n; ++j) {
      for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->second != record.sources[j]) continue;
        // Copied out first because the erase invalidates the iterator.
        const int key = entry->first;
        ObjectModified();
        m_entries.erase(entry);
        AddEntry(key, record.products[j], true);
        // The loop cannot go on from an erased iterator, so one source moves at most one pair.
        break;
      }
    }
  }
}

// ---- Validation functions ----

namespace {

bool HasKey(const MappingData* mapping, int key) {
  for (int i = 0; i < mapping->GetCount(); ++i) {
    int found = 0;
    if (mapping->GetEntry(i, &found, nullptr) && found == key) return true;
  }
  return false;
}

}  // namespace

// A null mapping passes here, whereas ValidateLateBinding refuses it.
ZEM::ResultType MappingData::ValidateUniqueKey(MappingData* mapping, int key, int) {
  return mapping != nullptr && HasKey(mapping, key) ? ZEM::ResultTypeFailure
                                                     : ZEM::ResultTypeSuccess;
}

ZEM::ResultType MappingData::ValidateChangedTags(MappingData* mapping, int key, int value) {
  return ValidateUniqueKey(mapping, key, value);
}

ZEM::ResultType MappingData::ValidateLateBinding(MappingData* mapping, int key, int value) {
  if (mapping == nullptr) return ZEM::ResultTypeFailure;
  auto first = mapping->m_entries.find(key);
  if (first != mapping->m_entries.end() && first->second == value)
    return ZEM::ResultTypeAlreadyMapped;
  LXUtils lx;
  // Key 0 skips the tests that need a plane, here and below; the value is tested either way.
  if ((key != 0 && !lx.EntityIsSimpleGeom(key, true)) || !lx.EntityIsVertexEdgeOrFace(value))
    return ZEM::ResultTypeObjectNotFound;
  if (key != 0 && !lx.EntityIsOfClass(key, LX_CLASS_plane)) return ZEM::ResultTypeNotApplicable;
  int32_t surface = 0;
  // The face test comes first, so analytic data is asked of faces alone. The same call fills
  // surface, which the coincidence test at the end needs.
  if (!lx.EntityIsFace(value) ||
      lx.GetAnalyticData(value, &surface, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_plane)
    return ZEM::ResultTypeNotApplicable;
  // Bodies are compared only while no alternate body callback is set.
  if (ZEM::StaticData::GetGetAlternateBodyCallback() == nullptr && key != 0 &&
      ZEMBody::FromEntity(value) != ZEMBody::FromEntity(key))
    return ZEM::ResultTypeEntityOfOtherBody;
  if (Interaction* session = mapping->GetInteraction()) {
    if (session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
    UpdateManager* update = session->GetUpdateManager();
    if (update != nullptr && update->IsAConfiguredEntity(value)) return ZEM::ResultTypeEntityNotAllowed;
  }
  if (key != 0 && !lx.GeomIsCoincident(key, surface)) return ZEM::ResultTypeWrongEntityClass;
  return ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
