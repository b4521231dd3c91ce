// The host removes and recreates its complex and rigid procedural features around an edit,
// through the callbacks it registered on the session. Each call runs in a guard that tracks
// the references on what the host deletes, splits or remakes; a failed callback is not rolled
// back here (the update pipeline rolls the model back to its own marks).
#include <zem/StaticData.h>

#include <algorithm>

#include "configure/base/FeatureProcedureRecreateCallbackInformation.h"
#include "edits/MappingData.h"
#include "edits/Model.h"
#include "edits/ModelStageTimer.h"
#include "model/base/TagManager.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidFeatureCSys.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/core/Solver.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kRecreateCallbacksStage = 289;
constexpr int kRemoveCallbacksStage = 297;

// The mapping of the tag, when the host has not destroyed it during its callback.
MappingData* FindMapping(Interaction* session, int32_t tag) {
  if (tag == 0) return nullptr;
  // The cast gives null both for a missing entity and for one of another class, so callers need a
  // single null test before they use the mapping.
  return dynamic_cast<MappingData*>(session->GetTagManager()->FindTaggedEntityFromTag(tag));
}

// Only the tag is handed out, never the pointer. The callers keep it across host callbacks and
// resolve it again with FindMapping, because the object may be gone by then.
int32_t MakeMapping(Interaction* session, MappingData::ValidationFunction validation) {
  return (new MappingData(session, validation))->GetTag();
}

// Does nothing for tag 0 or for a mapping the host has already destroyed, so callers can call it
// without checking first.
void DestroyMapping(Interaction* session, int32_t tag) {
  if (MappingData* mapping = FindMapping(session, tag)) mapping->Destroy();
}

// Every entry of the mapping, in key order.
void AppendEntries(const MappingData* mapping, std::multimap<int, int>& out) {
  // A null mapping adds nothing. The output is not cleared here either, so a caller that wants
  // only these entries has to clear it first.
  if (mapping == nullptr) return;
  for (int i = 0; i < mapping->GetCount(); ++i) {
    int key = 0;
    int value = 0;
    mapping->GetEntry(i, &key, &value);
    // The multimap keeps repeated keys: entries (3, 8) and (3, 9) both arrive under key 3.
    out.emplace(key, value);
  }
}

bool AbortAt(ZEM::CodePosition position) {
  // The flag starts false, so a loop goes on unless this code position asks it to stop.
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(position, abort);
  return abort;
}

// Body 0 collects the references of the whole session, because the host may touch any body during
// its callbacks. On failure the attributes are taken off again at once, so the caller can return
// without closing the guard.
bool ArmTracking(Model& guard) {
  if (guard.AttachReferenceTracking(0)) return true;
  guard.RemoveReferenceTrackingAttribs();
  return false;
}

}  // namespace

// The order matters: the references are updated from the recorded callbacks first, then the
// attributes come off, and the model change is announced only when both worked. The removal stands
// left of the && so that it runs even after a failed update.
bool Model::CloseCallbackTracking() {
  bool ok = UpdateReferencesFromArmedCallbacks(nullptr);
  ok = RemoveReferenceTrackingAttribs() && ok;
  if (ok) ok = PostModelChange();
  return ok;
}

// Checks each feature, asks the host to remove it and gathers what the host wrote into the two
// mappings. A failure ends the loop but not the function: labels and the removed set are still
// filled with what was done until then, so a caller can read them after any result from the loop.
ZEM::ResultType Model::RemoveComplexProceduralFeatures(
    Interaction* session, const std::set<int>& keep, const std::vector<FeatureBodyId>& features,
    bool withMappings, std::multimap<int, int>* lateBindingLabels,
    std::multimap<int, int>* changedTagLabels, std::vector<int>* candidates,
    std::vector<FeatureBodyId>* added, std::set<int>* removed,
    std::map<int, std::vector<int>>* mappedEntities) {
  // This return, like the failures before the loop, leaves all the outputs as the caller passed
  // them.
  if (features.empty()) return ZEM::ResultTypeSuccess;
  Model guard(session, false, nullptr);
  if (!ArmTracking(guard)) return ZEM::ResultTypeFailure;
  const ZEM::ComplexFeatureProcedureRemoveCallback callback =
      session->GetComplexFeatureProcedureRemoveCallback();
  // The guard is armed by now, so it has to be closed before leaving or its tracking attributes
  // would stay on the model.
  if (callback == nullptr) {
    guard.CloseCallbackTracking();
    return ZEM::ResultTypeHostCallbackMissing;
  }

  // Tag 0 means no mapping. The callback then receives 0 twice, and the lookups further down find
  // null and skip their work.
  int32_t lateBinding = 0;
  int32_t changedTags = 0;
  if (withMappings) {
    lateBinding = MakeMapping(session, &MappingData::ValidateLateBinding);
    changedTags = MakeMapping(session, &MappingData::ValidateChangedTags);
  }
  // The features of this call by tag alone, so that a related feature which is going to be removed
  // anyway is not taken for a conflict.
  std::set<int> toRemove;
  for (const FeatureBodyId& id : features) toRemove.insert(id.feature);

  const ZEM::Version version = session->GetInterfaceVersion();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::set<int> done;
  std::set<int> noted;
  // Runs from the end of the list: with features 10, 11, 12 the host removes 12 first.
  // RecreateComplexProceduralFeatures runs forwards, so the same list serves both.
  for (auto it = features.rbegin(); it != features.rend(); ++it) {
    const FeatureBodyId& id = *it;
    if (AbortAt(ZEM::CodePositionRigidFeatureRemoveLoop)) {
      result = ZEM::ResultTypeAborted;
      break;
    }
    // The same feature can be listed with several bodies; the host is asked once, with the entry
    // nearest the end.
    if (done.count(id.feature) != 0) continue;
    FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(id.body);
    // Tested before the host is called, so a feature that fails stays in place. Those removed in
    // earlier rounds stay removed and are still reported.
    if (parameters == nullptr ||
        !KWMUtils::FeatIsPristine(id.feature, *parameters, nullptr, nullptr)) {
      result = ZEM::ResultTypeFeatureNotPristine;
      break;
    }

    // Features tied to the candidates must go first, or be kept.
    if (candidates != nullptr) {
      // Candidates the host has already removed are left out, so related features are searched
      // only from those still present.
      std::vector<int32_t> open;
      for (int candidate : *candidates)
        if (done.count(candidate) == 0) open.push_back(candidate);
      if (!open.empty()) {
        std::vector<int32_t> related;
        KWMUtils::FeatsOfTypesCollect(version, open, *parameters, related);
        for (int32_t feature : related) {
          // A related feature the caller wants to keep outranks a conflict found earlier in this
          // loop. The break leaves only the inner loop; the test of the result behind it ends the
          // outer one.
          if (keep.count(feature) != 0) {
            result = ZEM::ResultTypeHostCallbackFailed;
            break;
          }
          if (toRemove.count(feature) != 0) continue;
          // The search goes on after the first conflict so that the caller learns about the others
          // too. With 20 in the removal set and 20, 21, 22, 21 related, 21 and 22 are added once
          // each and nothing is removed in this round.
          if (noted.insert(feature).second) {
            result = ZEM::ResultTypeFeatureRecreateConflict;
            if (added != nullptr) added->emplace_back(feature);
          }
        }
        if (result != ZEM::ResultTypeSuccess) break;
      }
    }

    const bool collect = withMappings && mappedEntities != nullptr;
    // Emptied before the callback, so the entries read afterwards belong to this feature alone.
    if (collect)
      if (MappingData* mapping = FindMapping(session, lateBinding)) mapping->ClearAddedEntries();
    ZEM::FeatureProcedureCallbackStatus status = ZEM::FeatureProcedureCallbackStatusSuccess;
    {
      ModelStageTimer timer(session, kRemoveCallbacksStage);
      status = callback(session->GetTag(), id.feature, id.body.GetTag(), id.identifier,
                        lateBinding, changedTags);
    }
    // The host may have destroyed a mapping through the front: look it up again.
    if (collect) {
      if (MappingData* mapping = FindMapping(session, lateBinding)) {
        // The feature gets a key here even when the host added no entries for it.
        std::vector<int>& entities = (*mappedEntities)[id.feature];
        for (const auto& entry : mapping->GetAddedEntries()) entities.push_back(entry.second);
        mapping->ClearAddedEntries();
      }
    }
    // Only an explicit refusal stops the loop; any other status counts as removed. The rigid
    // callbacks are stricter and accept success alone.
    if (status == ZEM::FeatureProcedureCallbackStatusRefused) {
      result = ZEM::ResultTypeHostCallbackFailed;
      break;
    }
    done.insert(id.feature);
  }

  // The late binding labels are appended to what the caller holds, while the changed tags replace
  // it. Both must be read before the mappings are destroyed below.
  if (lateBindingLabels != nullptr) AppendEntries(FindMapping(session, lateBinding), *lateBindingLabels);
  if (changedTagLabels != nullptr) {
    changedTagLabels->clear();
    AppendEntries(FindMapping(session, changedTags), *changedTagLabels);
  }
  DestroyMapping(session, lateBinding);
  DestroyMapping(session, changedTags);
  // Also filled after an abort or a refusal, so the caller knows which features are already gone.
  if (removed != nullptr) *removed = done;
  // Its outcome is not part of the answer: the result returned is the one from the loop.
  guard.CloseCallbackTracking();
  return result;
}

// Calls the host once per feature in list order, with one mapping shared by all the calls, and
// copies that mapping to the labels at the end. Features remade before an abort or a refusal stay,
// and their labels are still returned.
ZEM::ResultType Model::RecreateComplexProceduralFeatures(Interaction* session,
                                                         const std::vector<FeatureBodyId>& features,
                                                         std::multimap<int, int>* labels) {
  if (features.empty()) return ZEM::ResultTypeSuccess;
  Model guard(session, false, nullptr);
  if (!ArmTracking(guard)) return ZEM::ResultTypeFailure;
  const ZEM::ComplexFeatureProcedureRecreateCallback callback =
      session->GetComplexFeatureProcedureRecreateCallback();
  if (callback == nullptr) {
    guard.CloseCallbackTracking();
    return ZEM::ResultTypeHostCallbackMissing;
  }
  const int32_t mapping = MakeMapping(session, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (const FeatureBodyId& id : features) {
    if (AbortAt(ZEM::CodePositionBeforeRecreateCallback)) {
      result = ZEM::ResultTypeAborted;
      break;
    }
    ZEM::FeatureProcedureCallbackStatus status = ZEM::FeatureProcedureCallbackStatusSuccess;
    {
      ModelStageTimer timer(session, kRecreateCallbacksStage);
      status = callback(session->GetTag(), id.feature, id.body.GetTag(), id.identifier, mapping);
    }
    if (status == ZEM::FeatureProcedureCallbackStatusRefused) {
      result = ZEM::ResultTypeHostCallbackFailed;
      break;
    }
  }
  if (labels != nullptr) {
    labels->clear();
    AppendEntries(FindMapping(session, mapping), *labels);
  }
  DestroyMapping(session, mapping);
  guard.CloseCallbackTracking();
  return result;
}

// Unlike the complex features, these go to the host in a single callback that gets all the groups.
// The definitions built here are what RecreateRigidFeatures takes later.
ZEM::ResultType Model::RemoveRigidFeatures(
    Interaction* session, const std::vector<std::vector<int>>& groups,
    const std::map<int, SolverRigidFeature*>& solverFeatures,
    ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>& definitions) {
  // Emptied before any return, so the caller never keeps definitions from an earlier call.
  definitions.RemoveAll();
  const ZEM::RigidFeatureProcedureRemoveCallback callback =
      session->GetRigidFeatureProcedureRemoveCallback();
  // No callback means that there is nothing to remove, which counts as success here, whereas the
  // complex variant reports it as missing.
  if (callback == nullptr) return ZEM::ResultTypeSuccess;
  Model guard(session, false, nullptr);
  if (!ArmTracking(guard)) return ZEM::ResultTypeFailure;

  const ZEM::Version version = session->GetVersion();
  for (const std::vector<int>& group : groups) {
    ZEM::Array<ZEM::FeatureDefinitionData> inner;
    // Each group is reversed while the groups keep their order: {1, 2, 3} and {4} become {3, 2, 1}
    // and {4}.
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
      const int feature = *it;
      // Body and identifier are read now, while the feature still exists; after the callback they
      // could no longer be asked from its tag.
      const ZEMBody body =
          ZEMBody::FromEntityResolvingConstructions(version, feature, nullptr, nullptr);
      inner.Add(ZEM::FeatureDefinitionData(feature, body.GetTag(),
                                           KWMUtils::FeatAskIdentifier(feature)));
      // The coordinate system's attribute would outlive the feature the host removes.
      const auto found = solverFeatures.find(feature);
      if (found == solverFeatures.end() || found->second == nullptr) continue;
      if (RigidFeatureCSys* frame = found->second->GetRigidFeatureFCS())
        if (CoordinateSystem* system = frame->GetCoordinateSystem()) system->RemoveAttrib();
    }
    // Added even when empty, so the definitions stay in step with the groups by index.
    definitions.Add(inner);
  }
  // After a failure the attributes are removed without applying the recorded changes to the
  // references.
  if (callback(session->GetTag(), definitions, 0) != ZEM::FeatureProcedureCallbackStatusSuccess) {
    guard.RemoveReferenceTrackingAttribs();
    return ZEM::ResultTypeHostCallbackFailed;
  }
  return guard.CloseCallbackTracking() ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
}

// Passes the solved transforms to the host, lets it remake all the groups in one callback, then
// matches old tags to new ones by identifier. The definitions must still carry the tags from
// before the removal, since those become the keys of the result.
ZEM::ResultType Model::RecreateRigidFeatures(
    Interaction* session, Solver* solver,
    ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>& definitions,
    std::map<int, int>& oldToNew) {
  FeatureProcedureRecreateCallbackInformation* information =
      FeatureProcedureRecreateCallbackInformation::Create(session);
  const ZEM::RigidFeatureProcedureRecreateCallback callback =
      session->GetRigidFeatureProcedureRecreateCallback();
  // The guard is not armed yet, so only the information object needs cleaning up. The caller's tag
  // map is left untouched.
  if (callback == nullptr || information == nullptr) {
    if (information != nullptr) information->Destroy();
    return ZEM::ResultTypeSuccess;
  }
  Model guard(session, false, nullptr);
  if (!ArmTracking(guard)) {
    information->Destroy();
    return ZEM::ResultTypeFailure;
  }

  // The solved transform of every feature that moved, by its tag on the original body.
  const bool alternates = ZEM::StaticData::GetGetAlternateBodyCallback() != nullptr;
  std::map<int, Xform> transforms;
  for (int g = 0; g < definitions.GetSize(); ++g) {
    const ZEM::Array<ZEM::FeatureDefinitionData>& group = definitions[g];
    for (int i = 0; i < group.GetSize(); ++i) {
      const ZEM::FeatureDefinitionData& definition = group[i];
      int feature = definition.GetFeatureTag();
      if (alternates)
        feature = ZEM::StaticData::GetRigidFeatureTagOnOriginalBody(definition.GetFeatureId(),
                                                                    definition.GetBody());
      Xform transform;
      if (solver != nullptr) solver->GetFeatureTransform(definition.GetFeatureTag(), transform,
                                                         nullptr);
      if (Xform::IsIdentity(transform)) continue;
      // Several definitions can lead to the same tag on the original body; emplace keeps the first
      // transform and ignores later ones.
      transforms.emplace(feature, transform);
    }
  }
  information->SetFeatureTagToXformMap(transforms);

  // Taken before the callback, because the host may destroy the object and leave the pointer
  // dangling.
  const int32_t informationTag = information->GetTag();
  // A failure is only remembered here, so the tag map is still built and the information object
  // still released.
  const bool failed = callback(session->GetTag(), definitions, informationTag) !=
                      ZEM::FeatureProcedureCallbackStatusSuccess;

  // The host remade the features: a single feature with the old identifier and a new tag is
  // the old one's successor.
  oldToNew.clear();
  const ZEM::Version version = session->GetInterfaceVersion();
  for (int g = 0; g < definitions.GetSize(); ++g) {
    const ZEM::Array<ZEM::FeatureDefinitionData>& group = definitions[g];
    for (int i = 0; i < group.GetSize(); ++i) {
      const ZEM::FeatureDefinitionData& definition = group[i];
      const ZEMBody body(definition.GetBody());
      FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(body);
      if (parameters == nullptr) continue;
      std::vector<int32_t> found;
      body.FindFeatures(version, *parameters, found, definition.GetFeatureId());
      // For old tag 40, finding just 52 gives 40 to 52. Finding 40 itself, nothing, or both 52 and
      // 53 gives no entry, so a missing key means unchanged, gone or ambiguous.
      if (found.size() == 1 && found.front() != definition.GetFeatureTag())
        oldToNew[definition.GetFeatureTag()] = found.front();
    }
  }

  ZEM::ResultType result = ZEM::ResultTypeHostCallbackFailed;
  if (failed) {
    guard.RemoveReferenceTrackingAttribs();
  } else {
    result = guard.CloseCallbackTracking() ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
  }
  // The host may have destroyed it through the front.
  if (auto* still = dynamic_cast<FeatureProcedureRecreateCallbackInformation*>(
          session->GetTagManager()->FindTaggedEntityFromTag(informationTag)))
    still->Destroy();
  return result;
}

}  // namespace ZEMUNIT015
