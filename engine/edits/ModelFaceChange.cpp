// The toolkit face change inside the guard, and the clash callback the toolkit calls during it.
#include <zem/Array.h>

#include <algorithm>

#include "edits/MappingData.h"
#include "edits/Model.h"
#include "edits/ModelStageTimer.h"
#include "edits/ReferenceChangeRecord.h"
#include "foundation/NotBuilt.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/ScopedTimer.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "solver/apply/CutAndPaster.h"
#include "solver/apply/WireBodyEdgeChange.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

int RepairToken(int mode, int callers) {
  if (mode == 0) return 50770;
  if (mode == 1) return 50771;
  return callers;
}

}  // namespace

int Model::GrowFaceToken(ZEM::GrowFaceType type, int callers) {
  return type >= 1 && type <= 5 ? 50439 + static_cast<int>(type) : callers;
}

void Model::SetFaceChangeOptions(Interaction* session, int firstFace,
                                 KWM_FACE_change_o_s& options) {
  options.merge_faces = session->GetMergeFaces() ? 1 : 0;
  if (session->GetRepairDistantClashMode() == 1) options.clash_check = 50081;
  options.grow_token = GrowFaceToken(session->GetGrowFaceType(), options.grow_token);
  options.clash_callback = &Model::FaceClashCallback;
  void* data = nullptr;
  const char* name = nullptr;
  session->GetClashCallback(&data, &name);
  options.clash_data = data;
  options.clash_name = name;
  options.repair_token = RepairToken(session->GetRepairDistantClashMode(), options.repair_token);
  if (session->GetAllowSelfIntersectingProfileBodies() &&
      session->IsProfileWireEntity(firstFace, nullptr)) {
    options.clash_check = 50080;
    options.repair_token = 50770;
    options.profile_token = 51141;
  }
}

namespace {

// The toolkit's change records name no face; the face of a record is the first face whose
// index names it, 0 for a record no face uses.
std::vector<int32_t> FirstFaceOfEachChange(const std::vector<int>& faces,
                                           const std::vector<int>& indices,
                                           const std::vector<KWM_FACE_change_s>& changes) {
  std::vector<int32_t> named(changes.size(), 0);
  const size_t n = std::min(faces.size(), indices.size());
  for (size_t i = 0; i < n; ++i) {
    const int index = indices[i];
    if (index >= 0 && static_cast<size_t>(index) < named.size() && named[index] == 0)
      named[index] = faces[i];
  }
  return named;
}

// The toolkit's face change of the request, the session told first what is being changed.
int CallToolkitFaceChange(Interaction* session, std::vector<int>& faces,
                          std::vector<int>& changeIndices, std::vector<KWM_FACE_change_s>& changes,
                          double tolerance, KWM_FACE_change_o_s& options,
                          KWM_ENTITY_track_r_s* tracking) {
  KWMUtils::ReportClear();
  Interaction::ClearFaceChangeParameters(session);
  Interaction::AddFaceChangeParameters(session, faces, changeIndices,
                                       FirstFaceOfEachChange(faces, changeIndices, changes));
  Interaction::ClearFaceChangeOptionEntities(session);
  for (int i = 0; i < options.n_edge_entries && options.edge_entries != nullptr; ++i) {
    const KWM_edge_entry_s& entry = options.edge_entries[i];
    if (entry.n_edges > 0 && entry.edges != nullptr)
      Interaction::AddFaceChangeOptionEntity(session, entry.edges[0]);
  }
  ModelStageTimer call(session, 266);
  return KWMUtils::FaceChange(session->GetVersion(), static_cast<int32_t>(faces.size()),
                              faces.data(), changeIndices.data(),
                              static_cast<int32_t>(changes.size()), changes.data(), tolerance,
                              &options, tracking);
}

}  // namespace

FeatureBodyId::FeatureBodyId(int32_t featureTag, ZEMBody owner, int32_t id)
    : feature(featureTag), body(owner), identifier(id) {
  if (feature == 0) {
    body = ZEMBody();
    identifier = 0;
    return;
  }
  if (!body.IsValid()) body = ZEMBody::FromEntity(feature);
  if (identifier == 0) identifier = KWMUtils::FeatAskIdentifier(feature);
}

int Model::FaceChange(Interaction* session, std::vector<int>& faces,
                      std::vector<int>& changeIndices, std::set<ZEMBody>& bodies,
                      std::vector<KWM_FACE_change_s>& changes, double tolerance,
                      KWM_FACE_change_o_s* options, KWM_ENTITY_track_r_s* tracking,
                      bool ownsMarks, std::vector<int>* marksOut,
                      std::vector<MappingData*>* mappings, std::vector<FeatureBodyId>* features,
                      bool* changed, KernelReport* report, CutAndPaster* cutAndPaster) {
  if (faces.empty()) return 0;
  // The toolkit reads one index per face.
  if (changeIndices.size() < faces.size()) return kNotMarked;
  Model guard(session, ownsMarks, features);
  int result = 0;
  bool armed = true;
  for (const ZEMBody& body : bodies)
    if (!guard.AttachReferenceTracking(body.GetTag())) {
      armed = false;
      break;
    }
  bool marked = armed && guard.CreatePMarks(1, faces.data());
  bool called = false;
  bool recorded = true;
  if (marked) {
    ScopedTimer named(0, FormatString("KWM_FACE_change(f:%d)", static_cast<int>(faces.size())).c_str());
    ModelStageTimer stage(session, 260);
    KWM_FACE_change_o_s copy{};
    if (options != nullptr) copy = *options;
    SetFaceChangeOptions(session, faces.front(), copy);
    bool cut = true;
    if (cutAndPaster != nullptr) {
      std::set<int32_t> cutFaces;
      int toolkitError = 0;
      cut = cutAndPaster->CutFaces(cutFaces, toolkitError);
      if (cut) {
        CutAndPaster::RemoveCutFacesFromChangeRequest(cutFaces, faces, changeIndices, changes);
      } else {
        cutAndPaster->ResetLumps();
        result = kCutFailed;
      }
    }
    if (cut && !faces.empty()) {
      result = CallToolkitFaceChange(session, faces, changeIndices, changes, tolerance, copy,
                                     tracking);
      called = true;
      if (cutAndPaster != nullptr) {
        if (result != 0) {
          cutAndPaster->MarkLumpsNotCut(LumpStatusOutcomeToolkitFailed);
          if (cutAndPaster->GetNumberOfLumpsToCut() > 0) {
            cutAndPaster->ResetLumps();
            cutAndPaster->ClearCutFlags();
            result = kCutFailed;
          }
        } else {
          cutAndPaster->MarkLumpsNotCut(LumpStatusOutcomeSuccess);
          if (tracking != nullptr) cutAndPaster->SetFaceChangeTracking(*tracking);
        }
      }
      if (report != nullptr) KWMUtils::ReportIdentifyRecords(*report);
    }
    // Every face cut away: nothing is left for the toolkit to change, the lumps go back.
    if (cut && cutAndPaster != nullptr && result == 0) {
      called = true;
      if (!cutAndPaster->PasteFaces()) {
        // The reset releases the face change's tracking record with the lumps' records.
        const bool handedOver = !cutAndPaster->GetFaceChangeTracking().empty();
        cutAndPaster->ResetLumps();
        if (handedOver && tracking != nullptr) *tracking = KWM_ENTITY_track_r_s{};
        result = kPasteFailed;
      }
    }
    stage.Close();
    if (result == 0 && mappings != nullptr && tracking != nullptr)
      for (MappingData* mapping : *mappings)
        if (mapping != nullptr) mapping->UpdateFromTracking(*tracking);
  }
  guard.SetChangedFlag(changed);
  if (marked) {
    if (guard.m_ownsMarks && result != 0) RollPartitions(guard.m_marks);
    if (result == 0) recorded = guard.RecordPartitionChanges(false, false);
    if (guard.m_ownsMarks) {
      RemovePMarks(guard.m_marks);
      guard.m_partitionMarks.clear();
    }
    if (result == 0 && recorded) recorded = guard.RecordFaceChangeTracking(tracking, cutAndPaster);
  }
  const bool removed = guard.RemoveReferenceTrackingAttribs();
  bool posted = true;
  if (removed && recorded && called && result == 0) posted = guard.PostModelChange();
  if (called && result == 0 && (!recorded || !posted)) {
    if (tracking != nullptr) KWM_ENTITY_track_r_f(tracking);
    result = kTrackingFailed;
  }
  // A change that could not even be marked is not a success.
  if (!marked) result = kNotMarked;
  if (!guard.m_ownsMarks && result != 0 && marksOut != nullptr)
    marksOut->insert(marksOut->end(), guard.m_marks.begin(), guard.m_marks.end());
  return result;
}

bool Model::EdgeChange(Interaction* session, const std::vector<int>& edges,
                       const std::vector<int>& changeIndices, const std::set<ZEMBody>& bodies,
                       const std::vector<KWM_FACE_change_s>& changes,
                       const std::map<int, Xform>& transforms, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (edges.empty()) return true;
  Model guard(session, true, nullptr);
  bool armed = true;
  for (const ZEMBody& body : bodies)
    if (!guard.AttachReferenceTracking(body.GetTag())) {
      armed = false;
      break;
    }
  // Unmarked partitions are a failure, not a change that went through.
  if (!armed || !guard.CreatePMarks(1, edges.data())) {
    result = ZEM::ResultTypeFailure;
    return false;
  }
  int internalError = 0;
  if (!ChangeWireEdges(session->GetVersion(), edges, changeIndices, bodies, changes, transforms))
    internalError = 5197;
  bool ok = internalError == 0;
  if (!ok)
    RollPartitions(guard.m_marks);
  else
    ok = guard.RecordPartitionChanges(true, false);
  RemovePMarks(guard.m_marks);
  guard.m_partitionMarks.clear();
  if (!ok) return false;
  KWM_ENTITY_track_r_s none{};
  if (!guard.RecordToolkitTracking(&none) || !guard.UpdateReferencesFromCallbacks(nullptr, nullptr))
    return false;
  TrackingManager* manager = session->GetTrackingManager();
  const bool recorded = manager != nullptr && manager->GetMergeCallbackData()
                            ? guard.RecordCallbackChains()
                            : guard.RecordReferenceUpdates();
  return recorded && guard.PostModelChange();
}

bool Model::RecordFaceChangeTracking(KWM_ENTITY_track_r_s* tracking, CutAndPaster* cutAndPaster) {
  bool ok = true;
  if (cutAndPaster == nullptr) {
    ok = RecordToolkitTracking(tracking);
  } else {
    // The cuts, the change and the pastes in the order they happened, then the kernel's
    // removals of redundant topology.
    for (const auto* list : {&cutAndPaster->GetCutTracking(), &cutAndPaster->GetFaceChangeTracking(),
                             &cutAndPaster->GetPasteTracking()})
      for (const KWM_ENTITY_track_r_s& record : *list) {
        KWM_ENTITY_track_r_s copy = record;
        if (ok) ok = RecordToolkitTracking(&copy);
      }
    for (LX_TOPOL_track_r_s& record : cutAndPaster->GetTopologyTracking())
      if (ok) ok = RecordKernelTracking(&record);
  }
  if (ok) ok = UpdateReferencesFromCallbacks(nullptr, cutAndPaster);
  if (ok) {
    TrackingManager* manager = m_session->GetTrackingManager();
    ok = manager != nullptr && manager->GetMergeCallbackData() ? RecordCallbackChains()
                                                                : RecordReferenceUpdates();
  }
  if (cutAndPaster != nullptr) cutAndPaster->ClearKWMData(false);
  return ok;
}

void Model::CollectClashFeatures(int count, const int* faces, std::set<int>& found) const {
  if (count <= 0 || faces == nullptr) return;
  for (int i = 0; i < count; ++i) {
    const int feature = m_session->TopolGetComplexFeature(faces[i]);
    if (feature != 0 && !m_session->TopolIsRemainVariational(faces[i])) found.insert(feature);
  }
}

void Model::FaceClashCallback(int clashType, int n1, const int* group1, int n2,
                              const int* group2, int n3, const int* group3, void*, int* answer) {
  if (answer == nullptr) return;
  *answer = 50726;
  Model* guard = Innermost();
  if (guard == nullptr || guard->m_session == nullptr) return;
  Interaction* session = guard->m_session;
  ModelStageTimer timer(session, 261);
  // A negative count or a missing array counts as an empty group.
  auto count = [](int n, const int* group) { return n > 0 && group != nullptr ? n : 0; };
  n1 = count(n1, group1);
  n2 = count(n2, group2);
  n3 = count(n3, group3);
  if (std::vector<FeatureBodyId>* list = guard->m_features) {
    std::set<int> found;
    guard->CollectClashFeatures(n1, group1, found);
    guard->CollectClashFeatures(n2, group2, found);
    if (!found.empty()) {
      std::set<int> all = found;
      for (const FeatureBodyId& entry : *list) all.insert(entry.feature);
      if (all.size() > list->size()) {
        list->clear();
        for (int feature : all) list->push_back(FeatureBodyId(feature));
        if (session->GetDiscoveredCPFUpdateBehaviour() ==
            ZEM::DiscoveredCPFUpdateBehaviourTypeFail)
          *answer = 50725;
      }
      return;
    }
    if (!list->empty()) return;
  }
  void* data = nullptr;
  ZEM::ClashCallback host = session->GetClashCallback(&data, nullptr);
  if (host == nullptr) return;
  ZEM::Array<int> first, second, third;
  first.Add(n1, group1);
  second.Add(n2, group2);
  third.Add(n3, group3);
  const ZEM::ClashType type = clashType == 50741 ? ZEM::ClashType(2) : ZEM::ClashType(1);
  ZEM::ClashCallbackBehaviour behaviour = ZEM::ClashCallbackBehaviour(6);
  host(session->GetTag(), type, first, second, third, data, &behaviour);
  const int value = static_cast<int>(behaviour);
  if (value >= 1 && value <= 6) *answer = 50720 + value;
}

}  // namespace ZEMUNIT015
