// The seeds of a configure, what the selection and scaling pulled in, and the small seed-side
// steps of the pre-configure.
#include <algorithm>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/OffsetDataArray.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

// Adds to the seeds already held and drops the instances: entity 7 in two instances is one seed.
// Starting afresh needs the clear in TestSetInitialSeedEntities.
void ConfigureManagerBase::SetInitialSeedEntities(const std::vector<RefDefPair>& seeds) {
  for (const RefDefPair& seed : seeds) m_initialSeeds.insert(seed.first);
}

void ConfigureManagerBase::TestSetInitialSeedEntities(const std::vector<RefDefPair>& seeds) {
  m_initialSeeds.clear();
  SetInitialSeedEntities(seeds);
}

// True for a seed itself, whatever the flags. The flags choose where offset faces are looked up,
// the manager's records or the session, and matter only for faces. The rule decisions ask through
// the records alone.
bool ConfigureManagerBase::IsInitialSeedConnectedEntity(int32_t entity, bool viaOffsetRecords,
                                                        bool viaSession) {
  if (IsInitialSeedEntity(entity)) return true;
  LXUtils& lx = m_interaction->GetLXUtils();
  const bool face = lx.EntityIsFace(entity);
  if (viaOffsetRecords && face) {
    std::vector<int32_t> faces;
    GetOffsetDataArray().GetOffsetsFaces(entity, faces);
    for (int32_t other : faces)
      if (IsInitialSeedEntity(other)) return true;
  }
  if (viaSession && face) {
    std::vector<int32_t> first, second;
    m_interaction->FaceGetOffsetFaces(entity, first, second);
    for (const std::vector<int32_t>* list : {&first, &second})
      for (int32_t other : *list)
        if (IsInitialSeedEntity(other)) return true;
  }
  return false;
}

// The instance is part of the key, so a selected entity is not found under another instance. The
// scaling tests below work the same way.
bool ConfigureManagerBase::IsEntitySelectedEffectively(const RefDefPair& pair) const {
  return m_effectivelySelected.count(pair) != 0;
}

bool ConfigureManagerBase::IsEntityEffectivelyScaled(const RefDefPair& pair) const {
  return m_effectivelyScaled.count(pair) != 0;
}

bool ConfigureManagerBase::IsEntitySelectedOrScaledEffectively(const RefDefPair& pair) const {
  return IsEntityEffectivelyScaled(pair) || IsEntitySelectedEffectively(pair);
}

bool ConfigureManagerBase::IsEntityInScaleAlternativeSet(const RefDefPair& pair) const {
  return m_scaleAlternatives.count(pair) != 0;
}

// A linear search through a sequence, unlike the set lookups around it, so its cost grows with the
// list.
bool ConfigureManagerBase::IsEntityPairInList(const RefDefPair& pair) const {
  return std::find(m_listedPairs.begin(), m_listedPairs.end(), pair) != m_listedPairs.end();
}

bool ConfigureManagerBase::IsEntityPairListedOrScaleAlternative(const RefDefPair& pair) const {
  return IsEntityPairInList(pair) || IsEntityInScaleAlternativeSet(pair);
}

// Adds to what is there; earlier entries stay.
void ConfigureManagerBase::AddEffectivelySelectedEntities(const std::vector<RefDefPair>& pairs) {
  m_effectivelySelected.insert(pairs.begin(), pairs.end());
}

// Keeps order and duplicates, as nothing checks whether a pair is already listed.
void ConfigureManagerBase::AppendListedEntityPairs(const std::vector<RefDefPair>& pairs) {
  m_listedPairs.insert(m_listedPairs.end(), pairs.begin(), pairs.end());
}

void ConfigureManagerBase::AddScaleAlternativeEntity(const RefDefPair& pair) {
  m_scaleAlternatives.insert(pair);
}

// Finds the inner faces separately for each instance, so faces of different instances do not
// enclose one another. Entities that are not faces are skipped and appear nowhere in out.
void ConfigureManagerBase::IdentifyEntitiesNotOnBoundary(const std::vector<RefDefPair>& in,
                                                         std::vector<RefDefPair>& out) {
  out.clear();
  LXUtils& lx = m_interaction->GetLXUtils();
  // Groups walk in instance order as pairs sort (no instance first, then by tag), not by address.
  std::map<RefDefPair, std::vector<int32_t>, RefDefPairLessThan> groups;
  for (const RefDefPair& pair : in) {
    // One entity whose two body lookups disagree ends the whole call. Since out is filled only
    // after this loop, it is then empty, never partly filled.
    if (m_interaction->EntityGetParentBody(pair.first) != ZEMBody::FromEntity(pair.first)) return;
    if (!lx.EntityIsFace(pair.first)) continue;
    // The tag in the key is 0, so only the instance separates groups. Faces 11 and 12 in instance
    // A and 13 in B give the groups {11, 12} and {13}.
    groups[RefDefPair(0, pair.second)].push_back(pair.first);
  }
  for (const auto& [key, faces] : groups) {
    std::vector<int32_t> inner;
    lx.FacesAskInnerFaces(faces, inner);
    for (int32_t face : inner) out.emplace_back(face, key.second);
  }
}

// Compares as sets, so order and duplicates do not matter. Whatever is not inner counts as
// boundary, including entities that are not faces.
bool ConfigureManagerBase::TestIdentifyEntitiesNotOnBoundary(
    const std::vector<RefDefPair>& in, const std::vector<RefDefPair>& interior,
    const std::vector<RefDefPair>& boundary) {
  std::vector<RefDefPair> inner;
  IdentifyEntitiesNotOnBoundary(in, inner);
  const RefDefPairSet innerSet(inner.begin(), inner.end());
  RefDefPairSet rest;
  for (const RefDefPair& pair : in)
    if (innerSet.count(pair) == 0) rest.insert(pair);
  return innerSet == RefDefPairSet(interior.begin(), interior.end()) &&
         rest == RefDefPairSet(boundary.begin(), boundary.end());
}

// Takes the face out of the list together with the other faces of its rigid feature. With face 5
// in feature 9 and faces {5, 6, 7, 30}, where 6 is also in 9 and 7 depends on 9, the list becomes
// {7, 30} and the pair (7, 9) is recorded. For an entity that is not a face nothing changes.
void ConfigureManagerBase::RemoveRPFFaces(int32_t face, std::vector<int32_t>& faces,
                                          std::vector<std::pair<int32_t, int32_t>>& dependentPairs,
                                          std::vector<int32_t>& rigidFeatures) {
  LXUtils& lx = m_interaction->GetLXUtils();
  if (!lx.EntityIsFace(face)) return;
  faces.erase(std::remove(faces.begin(), faces.end(), face), faces.end());
  const int32_t feature = m_interaction->TopolGetRigidFeature(face);
  // A face without a rigid feature is still removed itself; the rest of the list stays.
  if (feature == 0) return;
  rigidFeatures.push_back(feature);
  std::vector<int32_t> kept;
  for (int32_t other : faces) {
    if (lx.EntityIsFace(other)) {
      if (m_interaction->TopolGetRigidFeature(other) == feature) continue;
      std::vector<int32_t> dependent;
      m_interaction->EntityGetDependentRigidFeatures(other, dependent);
      // A dependent face is noted but not removed: it still reaches the push below. Both output
      // lists are appended to, not cleared.
      if (std::find(dependent.begin(), dependent.end(), feature) != dependent.end())
        dependentPairs.emplace_back(other, feature);
    }
    kept.push_back(other);
  }
  faces.swap(kept);
}

// Without an operations manager out keeps what the caller put in it.
void ConfigureManagerBase::GetSelection(RefDefPairSet& out) {
  if (m_operationsManager != nullptr) out = GetCachedSelection();
}

// Out ends up with the whole selection when the pair is in it and empty otherwise. It is cleared
// before the lookup, so pair must not refer to an element of out.
bool ConfigureManagerBase::IsInSelection(const RefDefPair& pair, RefDefPairSet* out) {
  if (out != nullptr) out->clear();
  if (m_operationsManager == nullptr) return false;
  const RefDefPairSet& selection = GetCachedSelection();
  if (selection.count(pair) == 0) return false;
  if (out != nullptr) *out = selection;
  return true;
}

// Read from the operations manager once and then reused; a later change of selection is not seen
// while the flag is set. The flag, not emptiness, marks it as filled, so an empty selection is
// kept too. Without a manager the flag stays false and a manager set later is still asked.
const ConfigureManagerBase::RefDefPairSet& ConfigureManagerBase::GetCachedSelection() {
  if (!m_cachedSelectionFilled && m_operationsManager != nullptr) {
    m_cachedSelection = m_operationsManager->GetSelection();
    m_cachedSelectionFilled = true;
  }
  return m_cachedSelection;
}

void ConfigureManagerBase::PrePopulateCacheForInteriorSeedFaces(
    const std::vector<RefDefPair>& seeds) {
  // A blend radius operation changes blends among the seeds: they stay blends.
  if (m_operationsManager != nullptr) {
    // Only the first operation decides; a blend radius operation further on does not stop the
    // step.
    const SolverOperation* first = m_operationsManager->GetOperation(0);
    if (first != nullptr && first->GetType() == ZEM::OperationTypeBlendRadius) return;
  }
  std::vector<RefDefPair> interior;
  IdentifyEntitiesNotOnBoundary(seeds, interior);
  m_interaction->PrePopulateModelDataCacheWithFalse(interior);
}

// The excluder gets the seeds spread over instances. The instance a seed came with is dropped
// first, so the expansion starts from the entity alone.
void ConfigureManagerBase::SetOrtholockExcluderSeeds(const std::vector<RefDefPair>& seeds) {
  std::vector<RefDefPair> bare;
  bare.reserve(seeds.size());
  for (const RefDefPair& seed : seeds) bare.emplace_back(seed.first, nullptr);
  m_ortholockFaceExcluder.SetInitialSeeds(m_interaction->ExpandRefDefPairsOverInstances(bare));
}

// Visits each face at most once and clears the pure flag on the found data that its offset and
// coincident records lead to. The positions in both indexes must match the current order of the
// found data vector.
void ConfigureManagerBase::MarkOffsetAndCoincidentFoundDataImpure(
    const std::vector<int32_t>& faces) {
  std::deque<ConfigureFoundData>& data = m_foundData.GetDataVector();
  const auto& offsetIndex = m_foundData.GetOffsetFaceIndex();
  const auto& coincidentIndex = m_foundData.GetCoincidentControlIndex();
  OffsetDataArray& offsets = GetOffsetDataArray();
  CoincidentControlDataArray& coincident = GetCoincidentControlDataArray();
  std::set<int32_t> visited;
  for (int32_t face : faces) {
    // Faces already covered as partners of an earlier one are skipped. If 4 and 5 share an offset
    // record and both are listed, 4 does the marking and 5 is passed over.
    if (!visited.insert(face).second) continue;
    std::vector<int32_t> offsetFaces;
    if (offsets.GetOffsetsFaces(face, offsetFaces)) {
      auto entry = offsetIndex.find(face);
      if (entry != offsetIndex.end())
        for (int position : entry->second) data[static_cast<size_t>(position)].SetIsPure(false);
      visited.insert(offsetFaces.begin(), offsetFaces.end());
    }
    const CoincidentControlData* record = nullptr;
    if (coincident.ContainsFace(face, &record)) {
      auto entry = coincidentIndex.find(face);
      if (entry != coincidentIndex.end())
        data[static_cast<size_t>(entry->second)].SetIsPure(false);
      if (record != nullptr)
        visited.insert(record->GetCoincidentFaces().begin(), record->GetCoincidentFaces().end());
    }
  }
}

// Without a solver, or without a lookup in it, nothing counts as being replaced and the answer is
// false.
bool ConfigureManagerBase::IsDependentOffsetOfReplacedEntity(int32_t entity) {
  ReplacementLookup* lookup = m_solver != nullptr ? m_solver->GetReplacementLookup() : nullptr;
  return lookup != nullptr && lookup->IsDependentOffsetOfEntityBeingReplaced(entity, nullptr);
}

}  // namespace ZEMUNIT015
