// The face change of one group of bodies in the post-solve pass: the rigid procedural features
// of the group handed to it, the toolkit call the session's update method chooses, and the
// transforms that replaced entities take from their replacements.
#include <zem/StaticData.h>

#include <vector>

#include "edits/MappingData.h"
#include "edits/Model.h"
#include "edits/ModelStageTimer.h"
#include "foundation/NotBuilt.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"
#include "session/RPFReintegrateData.h"
#include "solver/apply/EntityChanges.h"
#include "model/structure/CoordinateSystem.h"
#include "solver/apply/CutAndPaster.h"
#include "solver/apply/FaceChangeOptions.h"
#include "solver/apply/FaceChanger.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/operations/SolverOperation.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
constexpr int kUpdateRigidFeaturesStage = 283;
constexpr int kFaceChangeWithNoRPFRemovalStage = 284;
constexpr int kFormCutAndPasteLumpsStage = 286;
// One pointer for the whole process, shared by all update managers. While it is null,
// UpdateRPFsByFaceChange skips the call.
void (*g_debugFaceChangerCallback)(FaceChanger*) = nullptr;
}  // namespace

// The keys of m_mappingDataOfFeatures are the features; the set returned is a copy, so a caller
// can erase from it, as UpdateRigidKWMFeats does with its set, without touching the records.
std::set<int32_t> UpdateManager::GetRigidProceduralFeatures() const {
  std::set<int32_t> features;
  for (const auto& entry : m_mappingDataOfFeatures) features.insert(entry.first);
  return features;
}

// Handles only those features of rpfs that lie in the given bodies. They are taken out of the set
// only after success, so what remains is what still has to be updated, and a failed group stays
// listed.
bool UpdateManager::UpdateRigidKWMFeats(const std::set<ZEMBody>& bodies, FaceChanger& fc,
                                        KWM_ENTITY_track_r_s* track, std::set<int32_t>& rpfs,
                                        std::map<int32_t, int32_t>& reintegrateMap,
                                        ZEM::ResultType& result) {
  ModelStageTimer stage(m_session, kUpdateRigidFeaturesStage);
  std::vector<int32_t> features;
  for (int32_t feature : rpfs)
    if (m_session->EntityIsInBodyList(feature, bodies)) features.push_back(feature);
  const bool ok = UpdateRPFsByFaceChange(features, fc, track, reintegrateMap, result);
  if (ok)
    for (int32_t feature : features) rpfs.erase(feature);
  return ok;
}

// Works in four steps: a tool body copy and a reintegrate operation for each feature, the options
// and mappings, the face change itself, and then the remake callback and the clean-up. The changer
// must have all operations before the change is called. The answer is true only if both set-up and
// change succeeded.
bool UpdateManager::UpdateRPFsByFaceChange(const std::vector<int32_t>& features, FaceChanger& fc,
                                           KWM_ENTITY_track_r_s* track,
                                           std::map<int32_t, int32_t>& reintegrateMap,
                                           ZEM::ResultType& result) {
  LXUtils& lx = m_session->GetLXUtils();
  const ZEM::Version version = m_session->GetVersion();
  const bool onAlternateBodies = ZEM::StaticData::GetGetAlternateBodyCallback() != nullptr;
  bool ok = true;
  std::map<int32_t, ZEMBody> copies;
  for (int32_t feature : features) {
    const auto record = m_mappingDataOfFeatures.find(feature);
    // A feature without a record has nothing to reintegrate and is passed over without counting as
    // a failure.
    if (record == m_mappingDataOfFeatures.end()) continue;
    RPFReintegrateData data;
    data.identifierShells = record->second.targetLabelToToolShell;
    data.identifierTranslation = record->second.targetToToolLabels;
    data.mappingTag = record->second.mappingData;
    ZEMBody copy = GetProceduralFeatureToolBody(feature);
    // The shells of the copy stand for the stored tool body's.
    for (auto& entry : data.identifierShells) {
      // The stored shells belong to the original tool body, so each is found again in the copy by
      // its identifier. Where there is no identifier, or no shell of the copy carries it, the
      // entry keeps the stored shell.
      const int32_t identifier = lx.EntityAskIdentifier(entry.second);
      if (identifier == 0) continue;
      if (const int32_t shell = FindEntityByIdent(copy, LX_CLASS_shell, identifier))
        entry.second = shell;
    }
    // The copy is brought into the feature's partition before it is handed to the set-up, so that
    // both are in the same one when they are combined.
    copy.ChangePartition(version, lx.EntityAskPartition(feature));
    // Stored before the set-up is tried, so that the clean-up at the end also reaches the copy of
    // a feature whose set-up fails.
    copies[feature] = copy;
    Xform transform;
    GetRPFTransform(feature, transform, nullptr);
    const ReplacementLookup* lookup =
        m_solver != nullptr ? m_solver->GetReplacementLookup() : nullptr;
    const bool replacing = lookup != nullptr && lookup->IsReplacingRPF(feature);
    ZEM::ResultType code;
    if (!onAlternateBodies) {
      code = m_session->SetupReintegrateOperations(feature, copy, transform, data, fc, replacing,
                                                   reintegrateMap);
    } else {
      int32_t alternateFeature = 0;
      int32_t alternateMapping = 0;
      code = m_session->SetupReintegrateOperationsForPFOnAlternateBody(
          feature, copy, transform, data, alternateFeature, alternateMapping, fc, replacing,
          reintegrateMap);
      // Kept for later use: the second value selects the mapping passed to the face change, and
      // both are used for what the remake callback is told.
      m_alternateFeatureMappings[feature] = {alternateFeature, alternateMapping};
    }
    if (code != ZEM::ResultTypeSuccess) {
      ok = false;
      break;
    }
  }

  FaceChangeOptions options;
  if (SolverOperation* operation = m_session->GetOperation())
    operation->SetUpKWMFaceChangeOptions(options);
  // The positioned bends' vertices at their new positions (their edges' new curves are given
  // by the face changer's set-up).
  for (const auto& [vertex, position] : m_bendVertexReplacementPositions)
    options.AddVertexPosition(vertex, position, m_session->GetModellingTolerance());
  std::vector<MappingData*> mappings;
  for (const auto& entry : copies) {
    const auto record = m_mappingDataOfFeatures.find(entry.first);
    if (record == m_mappingDataOfFeatures.end()) continue;
    // With alternate bodies the mapping made for the alternate feature is the one the face change
    // has to work with. A tag of 0 means there is none, and the feature then adds nothing to the
    // list.
    const int32_t tag = onAlternateBodies ? m_alternateFeatureMappings[entry.first].second
                                          : record->second.mappingData;
    if (tag == 0) continue;
    if (MappingData* mapping = m_session->GetTagManager()->FindMappingDataFromTag(tag))
      mappings.push_back(mapping);
  }
  if (g_debugFaceChangerCallback != nullptr) g_debugFaceChangerCallback(&fc);

  int code = 0;
  // Without forced features the ordinary change is tried first and the removal of the features is
  // only the fallback. With forced features the fallback is called at once with code 0, as no
  // change has failed yet; it needs both the remove and the recreate callback.
  if (m_forceRemoveRecreateFeatures.empty()) {
    {
      ModelStageTimer stage(m_session, kFaceChangeWithNoRPFRemovalStage);
      code = FaceChangeByUpdateMethod(fc, options, track, &mappings, &m_faceChangeReport,
                                      &reintegrateMap);
    }
    if (code != 0)
      code = RedoFaceChangeWithRPFsRemoved(code, copies, fc, options, track, mappings,
                                           reintegrateMap, result);
  } else if (m_session->GetRigidFeatureProcedureRemoveCallback() != nullptr &&
             m_session->GetRigidFeatureProcedureRecreateCallback() != nullptr) {
    code = RedoFaceChangeWithRPFsRemoved(0, copies, fc, options, track, mappings, reintegrateMap,
                                         result);
  } else {
    ok = false;
  }
  const bool answer = code == 0 && ok;
  // A refused change must not leave the pass looking like one that changed nothing.
  if (code != 0 && result == ZEM::ResultTypeSuccess) result = KWMUtils::ResultFromKWMError(code);

  ZEM::FeatureRemakeCallback remake = m_session->GetFeatureRemakeCallback();
  if (answer && remake != nullptr && !copies.empty()) {
    for (const auto& [feature, record] : m_mappingDataOfFeatures) {
      MappingData* mapping = m_session->GetTagManager()->FindMappingDataFromTag(record.mappingData);
      if (record.mappingData == 0 || mapping == nullptr) continue;
      // The host is told of the alternate feature and its mapping where they exist, and of the
      // feature's own otherwise. If feature 50 has the alternate pair {90, 91} and mapping 91 is
      // found, the callback gets 90 and the tag of that mapping.
      int32_t reported = feature;
      MappingData* alternate = nullptr;
      if (const auto entry = m_alternateFeatureMappings.find(feature);
          entry != m_alternateFeatureMappings.end()) {
        if (entry->second.first != 0) reported = entry->second.first;
        alternate = m_session->GetTagManager()->FindMappingDataFromTag(entry->second.second);
      }
      // The tag is read before the mappings are destroyed below, and the callback runs before that
      // too, since it is given this tag.
      const int32_t reportedMapping =
          alternate != nullptr ? alternate->GetTag() : record.mappingData;
      int32_t remade = reported;
      ZEM::ResultType status = ZEM::ResultTypeSuccess;
      remake(m_session->GetTag(), reported, record.toolBody.GetTag(), reportedMapping, remade,
             status);
      mapping->Destroy();
      // Both pointers can lead to the same mapping; the comparison keeps it from being destroyed
      // twice.
      if (alternate != nullptr && alternate != mapping) alternate->Destroy();
    }
  }
  // The copies are owned by this method. The face change may already have used one up, so only
  // those whose tag still names an entity are deleted, whether the update succeeded or not.
  for (auto& entry : copies)
    if (entry.second.IsValid() && lx.EntityIs(entry.second.GetTag())) entry.second.Delete(version);
  return answer;
}

// The solver's movement has priority. Only when it did not move the feature is the recorded change
// of its representative face used. With neither, the transform is left as it stands, so the caller
// should pass in one with a meaningful start value. The moved pointer may be null.
void UpdateManager::GetRPFTransform(int32_t feature, Xform& transform, bool* moved) {
  bool movedBySolver = false;
  if (m_solver != nullptr) m_solver->GetFeatureTransform(feature, transform, &movedBySolver);
  if (movedBySolver) {
    if (moved != nullptr) *moved = true;
    return;
  }
  const auto representative = m_pureConfiguredRPFRepresentativeFace.find(feature);
  const ChangedGeomData* change = representative != m_pureConfiguredRPFRepresentativeFace.end()
                                      ? FindChangedGeomData(representative->second)
                                      : nullptr;
  if (change == nullptr) {
    if (moved != nullptr) *moved = false;
    return;
  }
  double matrix[4][4];
  change->GetTransform(matrix);
  Xform::SetFromMatrix4x4(transform, &matrix[0][0]);
  if (moved != nullptr)
    *moved = !Xform::IsIdentityRotation(transform, false) || !Xform::HasNoTranslation(transform);
}

// More than a lookup: through CreateToolBodyCopy the feature's mapping data is re-pointed at the
// faces of the new copy. The caller receives the copy and has to delete it. A feature without a
// record gives an invalid body.
ZEMBody UpdateManager::GetProceduralFeatureToolBody(int32_t feature) {
  const auto record = m_mappingDataOfFeatures.find(feature);
  if (record == m_mappingDataOfFeatures.end()) return ZEMBody();
  return CreateToolBodyCopy(m_session, record->second.toolBody, record->second.mappingData);
}

// Copies the tool body and makes the mapping's entries refer to the faces of the copy. Without a
// mapping, or when the copy failed, the copy is returned as it is and no entry is touched.
ZEMBody UpdateManager::CreateToolBodyCopy(Interaction* session, ZEMBody toolBody,
                                          int32_t mappingDataTag) {
  const ZEMBody copy = toolBody.Copy(session->GetVersion());
  if (mappingDataTag == 0) return copy;
  MappingData* mapping = session->GetTagManager()->FindMappingDataFromTag(mappingDataTag);
  if (mapping == nullptr || !copy.IsValid()) return copy;
  // The entries as they are before any is re-pointed: a re-added entry moves to its key's place,
  // so walking the live list by index would skip some entries and visit others twice.
  std::vector<std::pair<int, int>> entries;
  for (int i = 0; i < mapping->GetCount(); ++i) {
    int key = 0;
    int value = 0;
    if (mapping->GetEntry(i, &key, &value)) entries.emplace_back(key, value);
  }
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> faces;
  copy.GetFaces(session->GetVersion(), &faces, true);
  std::vector<bool> repointed(entries.size(), false);
  for (int32_t face : faces) {
    const int32_t identifier = lx.EntityAskIdentifier(face);
    for (size_t j = 0; j < entries.size(); ++j) {
      // Old and new faces are paired by identifier. If entry (5, 101) shares its identifier with
      // face 201 of the copy, it becomes (5, 201). Each entry is re-pointed once, so a further
      // face with the same identifier finds it already done, while one face may serve several
      // entries.
      if (repointed[j] || lx.EntityAskIdentifier(entries[j].second) != identifier) continue;
      // The entry is searched for again by its exact key and value, because earlier removals and
      // additions may have moved it to another index than in the snapshot.
      for (int i = 0; i < mapping->GetCount(); ++i) {
        int key = 0;
        int value = 0;
        if (!mapping->GetEntry(i, &key, &value) || key != entries[j].first ||
            value != entries[j].second)
          continue;
        mapping->RemoveEntry(i);
        mapping->AddEntry(entries[j].first, face, true);
        // The list has just been changed under the loop, so the index is no longer reliable and
        // the walk must end here.
        break;
      }
      repointed[j] = true;
    }
  }
  return copy;
}

// Passing null turns the hook off again. The setting applies to every update manager, not to a
// single session.
void UpdateManager::SetDebugFaceChangerCallback(void (*callback)(FaceChanger*)) {
  g_debugFaceChangerCallback = callback;
}

// Chooses between the plain face change, the plain one with cut and paste as recovery, and cut and
// paste from the start. Whichever ran, the session is then given the changed faces and the lump
// count, and a refusal is recorded for the host.
int UpdateManager::FaceChangeByUpdateMethod(FaceChanger& fc, FaceChangeOptions& options,
                                            KWM_ENTITY_track_r_s* track,
                                            std::vector<MappingData*>* mappings,
                                            KernelReport* report,
                                            std::map<int32_t, int32_t>* reintegrateMap) {
  // Step faces, or a fixed grow face type, take precedence over the session's method: even with
  // the automatic method the plain face change is called, and its failure is final because cut
  // stays false.
  const bool forced = m_session->GetStepFaceTypeDragging() != ZEM::StepFaceOff ||
                      m_session->GetStepFaceType() != ZEM::StepFaceOff ||
                      m_session->GetGrowFaceType() == ZEM::GrowFaceTypeFixed;
  const int32_t method = m_session->GetUpdateMethod();
  int code = 0;
  bool cut = false;
  if (method == ZEM::UpdateMethodFaceChange || forced) {
    code = fc.CallFaceChange(&options, track, mappings, report, nullptr);
  } else if (method == ZEM::UpdateMethodAutomaticRecovery) {
    code = fc.CallFaceChange(&options, track, mappings, report, nullptr);
    cut = code != 0;
  } else if (method == ZEM::UpdateMethodAutomatic) {
    // In this case no plain change is tried first. The options and the operations have to be made
    // ready before CutAndPasteFaceChange asks the changer for its faces.
    fc.PrepareForCutAndPaste(options);
    fc.FilterOperations();
    cut = true;
  } else {
    // Several methods in turn have no face change of their own: the plain one with the
    // recovery, so that the update does not answer success for a model it never changed.
    code = fc.CallFaceChange(&options, track, mappings, report, nullptr);
    cut = code != 0;
  }
  int firstCount = 0;
  int lastCount = 0;
  if (cut) code = CutAndPasteFaceChange(fc, options, track, mappings, report, reintegrateMap,
                                        firstCount, lastCount);
  std::set<int32_t> changed;
  fc.GetFacesToChange(changed);
  m_session->SetFaceChangedFaces(changed);
  // The number added is how far the retries lowered the count of faces to cut: 12 at first and 4
  // at the end adds 8. Without cut and paste both are 0 and nothing is added.
  m_session->AddCutAndPasteLumpCount(firstCount - lastCount);
  if (code != 0) RecordRefusedFaceChange(report, changed);
  return code;
}

namespace {

// The unders of the rigid features that the cut lost, from what was recorded before it.
void RestoreFeatureUnders(Interaction* session, ZEMBody& body,
                          const std::map<int32_t, std::vector<int32_t>>& unders,
                          const std::map<int32_t, std::vector<int32_t>>& underData) {
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(body);
  if (params == nullptr) return;
  LXUtils& lx = session->GetLXUtils();
  for (const auto& [identifier, old] : unders) {
    std::vector<int32_t> features;
    body.FindFeatures(session->GetVersion(), *params, features, identifier);
    if (features.empty()) continue;
    const int32_t feature = features.front();
    std::vector<int32_t> now;
    KWMUtils::FeatAskUnders(feature, *params, now, nullptr);
    if (!now.empty()) continue;
    const auto data = underData.find(identifier);
    std::vector<int32_t> restored;
    std::vector<int32_t> restoredData;
    for (size_t i = 0; i < old.size(); ++i) {
      // An under without its datum cannot be given back.
      if (data == underData.end() || i >= data->second.size() || !lx.EntityIs(old[i])) continue;
      restored.push_back(old[i]);
      restoredData.push_back(data->second[i]);
    }
    if (restored.empty()) continue;
    KWM_FEAT_set_unders_o_s record{};
    record.format = 1;
    record.n_new = static_cast<int>(restored.size());
    // The record only points into the two vectors, so they must stay alive and unchanged until
    // FeatSetUnders has returned.
    record.new_unders = restored.data();
    record.new_labels = restoredData.data();
    KWMUtils::FeatSetUnders(session->GetVersion(), feature, record.n_new, *params, &record,
                            nullptr);
  }
}

// The coordinate systems that pointed at the cut features point at them again.
void RestoreCoordinateSystems(Interaction* session, ZEMBody& body,
                              const std::map<int32_t, CoordinateSystem*>& systems) {
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(body);
  if (params == nullptr) return;
  LXUtils& lx = session->GetLXUtils();
  for (const auto& [identifier, system] : systems) {
    std::vector<int32_t> features;
    body.FindFeatures(session->GetVersion(), *params, features, identifier);
    if (features.empty() || system == nullptr) continue;
    const int32_t feature = features.front();
    system->SetCoordinateSystemEntity(feature);
    // An attribute that still exists is kept. Otherwise it is taken from the feature, but only if
    // there is exactly one of the right kind; with two, the choice would be arbitrary.
    if (lx.EntityIs(system->GetAttrib())) continue;
    std::vector<int32_t> attributes;
    if (lx.EntityAskAttribs(feature, session->GetCoordinateSystemAttDefTag(), attributes) &&
        attributes.size() == 1)
      system->SetAttrib(attributes.front());
  }
}

// A lump's history as the host reads it: cuts and pastes are the cut and paste, a change made
// without the lump the plain face change.
LumpUpdateRecord LumpRecordOf(const CutAndPasteLump& lump) {
  LumpUpdateRecord record;
  record.originalFaces = lump.faces;
  record.newFaces = lump.pastedFaces;
  // The history is carried over step by step in its order, so a lump that failed first and
  // succeeded later shows both results to the host.
  for (const auto& [step, outcome] : lump.statusHistory)
    record.methods.emplace_back(step == LumpStatusStepFaceChange
                                    ? ZEM::AppliedUpdateMethodFaceChange
                                    : ZEM::AppliedUpdateMethodCutAndPaste,
                                outcome == LumpStatusOutcomeSuccess
                                    ? ZEM::AppliedUpdateMethodResultSucceeded
                                    : ZEM::AppliedUpdateMethodResultFailed);
  return record;
}

}  // namespace

// Runs the face change with a cutter and repeats it while failures reduce the number of faces to
// cut. The two counts are written only if there are faces to cut, so the caller has to set them to
// 0 beforehand.
int UpdateManager::CutAndPasteFaceChange(FaceChanger& fc, FaceChangeOptions& options,
                                         KWM_ENTITY_track_r_s* track,
                                         std::vector<MappingData*>* mappings, KernelReport* report,
                                         std::map<int32_t, int32_t>* reintegrateMap,
                                         int& firstCount, int& lastCount) {
  std::vector<int32_t> faces;
  fc.GetFacesToCutAndPaste(faces);
  CutAndPaster cutAndPaster(m_session);
  int code = 0;
  if (faces.empty()) {
    code = fc.CallFaceChange(&options, track, mappings, report, nullptr);
  } else {
    // The owner of the first face stands for all of them: what is prepared here and restored
    // afterwards concerns this one body.
    ZEMBody body(GetOwningBodyTag(faces.front()));
    std::map<int32_t, std::vector<int32_t>> unders;
    std::map<int32_t, std::vector<int32_t>> underData;
    std::map<int32_t, CoordinateSystem*> systems;
    // The unders and coordinate systems have to be recorded before anything is cut, because they
    // are put back from these maps once the change has succeeded.
    cutAndPaster.PrepareCutAndPasteFaces(body, faces, unders, underData, systems);
    {
      ModelStageTimer stage(m_session, kFormCutAndPasteLumpsStage);
      Solver::RigidGroupMap none;
      cutAndPaster.FormCutAndPasteLumps(faces, m_solver != nullptr ? m_solver->GetRigidGroups()
                                                                   : none);
    }
    std::set<int32_t> toCut;
    firstCount = cutAndPaster.GetFacesToCut(toCut);
    lastCount = firstCount;
    for (;;) {
      // The packet is saved before every attempt and put back after a failed cut or paste, so that
      // a retry starts from the same operations. Any other code, including success, leaves the
      // loop with the packet as the call left it.
      fc.BackupOperationPacket();
      code = fc.CallFaceChange(&options, track, mappings, report, &cutAndPaster);
      if (code != Model::kCutFailed && code != Model::kPasteFailed) break;
      fc.RestoreOperationPacket();
      const int left = cutAndPaster.GetFacesToCut(toCut);
      // A retry that would cut as much again would answer the same.
      const bool shrank = left < lastCount;
      lastCount = left;
      if (!shrank) break;
    }
    // Counted once more because the successful attempt may also have changed what is left to cut;
    // the caller works out its difference from this value.
    lastCount = cutAndPaster.GetFacesToCut(toCut);
    if (code == 0) {
      RestoreFeatureUnders(m_session, body, unders, underData);
      RestoreCoordinateSystems(m_session, body, systems);
    }
    // Written for failed runs too, so the host can see what became of each lump.
    for (const CutAndPasteLump& lump : cutAndPaster.GetLumps())
      m_lumpUpdateRecords.push_back(LumpRecordOf(lump));
  }
  if (reintegrateMap != nullptr)
    for (const auto& entry : cutAndPaster.GetReboundTags()) reintegrateMap->insert(entry);
  return code;
}

// The host learns why the face change was refused through the update information: one lump
// record per cause the toolkit reported, its faces the changed faces behind the refusal, its new
// faces the entities the refusal speaks of; a refusal without a report gives one plain failure.
void UpdateManager::RecordRefusedFaceChange(const KernelReport* report,
                                            const std::set<int32_t>& changed) {
  bool any = false;
  if (report != nullptr)
    for (const KernelReportRecord& record : report->records) {
      // A record with cause 0 does not explain a refusal. If the report holds only such records,
      // the plain failure below is written, as it is without a report.
      if (record.cause == 0) continue;
      LumpUpdateRecord lump;
      lump.originalFaces = record.intsB;
      lump.newFaces = record.intsA;
      lump.methods.emplace_back(ZEM::AppliedUpdateMethodFaceChange,
                                KWMUtils::UpdateResultFromKWMCause(record.cause));
      m_lumpUpdateRecords.push_back(std::move(lump));
      any = true;
    }
  if (any) return;
  LumpUpdateRecord lump;
  lump.originalFaces.assign(changed.begin(), changed.end());
  lump.methods.emplace_back(ZEM::AppliedUpdateMethodFaceChange,
                            ZEM::AppliedUpdateMethodResultFailed);
  m_lumpUpdateRecords.push_back(std::move(lump));
}

// For every replaced entity, looks for a pure transform on its replacement or on an entity related
// to it, and stores it in out under the replaced entity's tag. Entities without such a change get
// no entry.
void UpdateManager::GetTransformsOfReplacedEntities(
    EntityChanges& changes, const std::map<int32_t, int32_t>& replacements,
    const std::map<int32_t, std::set<int32_t>>& related, std::map<int32_t, ChangedGeomData>& out) {
  for (const auto& [replaced, replacement] : replacements) {
    int32_t key = replacement;
    // Changes key in place: a profile edge is exchanged for its swept face, so the related
    // entities are looked up under that face and not under the edge.
    MapToSweptFaceIfEntityIsProfileEdge(key);
    std::set<int32_t> candidates;
    if (auto found = related.find(key); found != related.end()) candidates = found->second;
    candidates.insert(key);
    for (int32_t entity : candidates) {
      const ZEMBody body = m_session->EntityGetParentBody(entity);
      if (!body.IsValid() || !changes.BodyHasChanges(body)) continue;
      ChangedGeomData change;
      // Candidates are visited in ascending order and a later match overwrites an earlier one: if
      // 8 and 15 both have a pure transform, that of 15 stays. A change that is more than a
      // transform is not taken over.
      if (changes.EntityHasAChange(body, entity, &change) && change.IsTransformOnly())
        out[replaced] = change;
    }
  }
}

}  // namespace ZEMUNIT015
