// The body and face operations of the direct edits: each runs one toolkit or kernel call inside
// a guard. The toolkit operations share one calling order (RunToolkitOperation) and differ in
// what they mark, whether they arm reference tracking, and the steps after a successful call.
#include <algorithm>
#include <functional>

#include "edits/Model.h"
#include "kernel/LXUtils.h"
#include "kernel/ScopedKernelRecord.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

struct Model::ToolkitStep {
  // Arm the reference callbacks (operations that split and merge) instead of only collecting.
  bool arm = false;
  int markEntity = 0;
  bool collectVertices = false;
  KWM_ENTITY_track_r_s* tracking = nullptr;
  std::function<int()> call;
  // The operation's own tracking and reference steps, before the post step.
  std::function<bool(Model&)> after;
  // After the post step; may be empty.
  std::function<bool(Model&)> finish;
};

int Model::RunToolkitOperation(Interaction* session, bool ownsMarks, std::vector<int>* marksOut,
                               const ToolkitStep& step) {
  if (session == nullptr) return kNotMarked;
  Model guard(session, ownsMarks, nullptr);
  const bool ready = (step.arm ? guard.AttachReferenceTracking(0) : guard.CollectReferences(0)) &&
                     guard.CreatePMarks(1, &step.markEntity);
  // A call that could not be marked is not made, and not reported as a success either.
  int result = kNotMarked;
  bool removed = false;
  if (ready) {
    result = step.call();
    bool ok = false;
    if (step.collectVertices) {
      if (guard.m_ownsMarks && result != 0) RollPartitions(guard.m_marks);
      ok = result == 0 && guard.RecordPartitionChanges(true, false);
      if (guard.m_ownsMarks) {
        RemovePMarks(guard.m_marks);
        guard.m_partitionMarks.clear();
      }
    } else {
      ok = guard.HandleKWMError(result);
    }
    if (result == 0) {
      ok = ok && step.after(guard);
      if (step.arm) {
        ok = guard.RemoveReferenceTrackingAttribs() && ok;
        removed = true;
      }
      ok = ok && guard.PostModelChange();
      if (ok && step.finish) ok = step.finish(guard);
      if (!ok) {
        if (step.tracking != nullptr) KWM_ENTITY_track_r_f(step.tracking);
        result = kTrackingFailed;
      }
    }
  }
  if (step.arm && !removed) guard.RemoveReferenceTrackingAttribs();
  if (!guard.m_ownsMarks && result != 0 && marksOut != nullptr)
    marksOut->insert(marksOut->end(), guard.m_marks.begin(), guard.m_marks.end());
  return result;
}

bool Model::UpdateReferencesFromArmedCallbacks(const std::set<int>* deletedEdges) {
  if (!UpdateReferencesFromCallbacks(deletedEdges, nullptr)) return false;
  TrackingManager* manager = m_session->GetTrackingManager();
  if (manager != nullptr && manager->GetMergeCallbackData()) return RecordCallbackChains();
  return RecordReferenceUpdates();
}

// ---- Copy, cut, delete, unders, reorder ----

int Model::FaceCopy(Interaction* session, int count, int* faces, KWM_FACE_copy_o_s* options,
                    int* newBody, KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                    std::vector<int>* marksOut) {
  if (count <= 0 || faces == nullptr) return 0;
  ToolkitStep step;
  step.markEntity = faces[0];
  step.tracking = tracking;
  step.call = [&] {
    return KWMUtils::FaceCopy(session->GetVersion(), count, faces, options, newBody, tracking);
  };
  step.after = [&](Model& guard) {
    return guard.RecordToolkitTracking(tracking) && guard.UpdateReferencesFromTracking();
  };
  return RunToolkitOperation(session, ownsMarks, marksOut, step);
}

int Model::FaceCut(Interaction* session, int count, int* faces, KWM_FACE_cut_o_s* options,
                   int* newBody, KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                   std::vector<int>* marksOut) {
  if (count <= 0 || faces == nullptr) return 0;
  ToolkitStep step;
  step.markEntity = faces[0];
  step.collectVertices = true;
  step.tracking = tracking;
  step.call = [&] {
    return KWMUtils::FaceCut(session->GetVersion(), count, faces, options, newBody, tracking);
  };
  step.after = [&](Model& guard) {
    return guard.RecordToolkitTracking(tracking) && guard.UpdateReferencesFromTracking() &&
           guard.UpdateReferencesForVertices();
  };
  return RunToolkitOperation(session, ownsMarks, marksOut, step);
}

int Model::FaceDelete(Interaction* session, int count, int* faces, KWM_FACE_delete_o_s* options,
                      KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                      std::vector<int>* marksOut) {
  if (count <= 0 || faces == nullptr) return 0;
  ToolkitStep step;
  step.arm = true;
  step.markEntity = faces[0];
  step.tracking = tracking;
  step.call = [&] {
    return KWMUtils::FaceDelete(session->GetVersion(), count, faces, options, tracking);
  };
  step.after = [&](Model& guard) {
    return guard.RecordToolkitTracking(tracking) && guard.UpdateReferencesFromArmedCallbacks(nullptr);
  };
  return RunToolkitOperation(session, ownsMarks, marksOut, step);
}

int Model::FaceMakeBlendUnders(Interaction* session, int count, int* faces,
                               KWM_blend_data_s* data, KWM_FACE_make_blend_unders_o_s* options,
                               int* underCount, int** unders, KWM_ENTITY_track_r_s* tracking,
                               bool ownsMarks, std::vector<int>* marksOut) {
  if (count <= 0 || faces == nullptr) return 0;
  ToolkitStep step;
  step.markEntity = faces[0];
  step.tracking = tracking;
  step.call = [&] {
    return KWMUtils::FaceMakeBlendUnders(session->GetVersion(), count, faces, data, options,
                                         underCount, unders, tracking);
  };
  step.after = [&](Model& guard) { return guard.RecordToolkitTracking(tracking); };
  return RunToolkitOperation(session, ownsMarks, marksOut, step);
}

int Model::FaceReorderBlends(Interaction* session, int count, int* faces, int secondCount,
                             int* second, KWM_FACE_reorder_blends_o_s* options,
                             KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                             std::vector<int>* marksOut) {
  if (count <= 0 || faces == nullptr || secondCount <= 0 || second == nullptr) return 0;
  ToolkitStep step;
  step.arm = true;
  step.markEntity = faces[0];
  step.tracking = tracking;
  step.call = [&] {
    return KWMUtils::FaceReorderBlends(session->GetVersion(), count, faces, secondCount, second,
                                       options, tracking);
  };
  step.after = [&](Model& guard) {
    return guard.RecordToolkitTracking(tracking) && guard.UpdateReferencesFromArmedCallbacks(nullptr);
  };
  return RunToolkitOperation(session, ownsMarks, marksOut, step);
}

// ---- Hollow and paste ----

int Model::BodyHollow(Interaction* session, ZEMBody body, double outward, double inward,
                      double tolerance, KWM_BODY_hollow_o_s* options,
                      KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                      std::vector<int>* marksOut) {
  if (session == nullptr) return kNotMarked;
  KWM_BODY_hollow_o_s defaults{};
  defaults.format = 3;
  defaults.grow_token = 50440;
  KWM_BODY_hollow_o_s* record = options != nullptr ? options : &defaults;
  // A clash met while hollowing is answered as in a face change.
  record->grow_token = GrowFaceToken(session->GetGrowFaceType(), record->grow_token);
  KWM_clash_cb_f_t clash = &Model::FaceClashCallback;
  record->clash_callback = reinterpret_cast<void*>(clash);
  void* data = nullptr;
  const char* name = nullptr;
  session->GetClashCallback(&data, &name);
  record->clash_data = data;
  record->clash_name = name;
  ToolkitStep step;
  step.arm = true;
  step.markEntity = body.GetTag();
  step.tracking = tracking;
  step.call = [&] {
    return KWMUtils::BodyHollow(session->GetVersion(), body.GetTag(), outward, inward, tolerance,
                                record, tracking);
  };
  step.after = [&](Model& guard) {
    return guard.RecordToolkitTracking(tracking) && guard.UpdateReferencesFromArmedCallbacks(nullptr);
  };
  return RunToolkitOperation(session, ownsMarks, marksOut, step);
}

int Model::BodyPaste(Interaction* session, ZEMBody target, ZEMBody tool, int transform,
                     KWM_BODY_paste_o_s* options, KWM_ENTITY_track_r_s* tracking, bool ownsMarks,
                     std::vector<int>* marksOut) {
  if (session == nullptr) return kNotMarked;
  ToolkitStep step;
  step.markEntity = target.GetTag();
  step.collectVertices = true;
  step.tracking = tracking;
  step.call = [&] {
    return KWMUtils::BodyPaste(session->GetVersion(), target.GetTag(), tool.GetTag(), transform,
                               options, tracking);
  };
  step.after = [&](Model& guard) {
    return guard.RecordToolkitTracking(tracking) && guard.UpdateReferencesFromTracking() &&
           guard.UpdateReferencesForVertices();
  };
  step.finish = [&](Model&) { return RemovePastedToolReferenceAttribs(session, target, tool); };
  return RunToolkitOperation(session, ownsMarks, marksOut, step);
}

bool Model::RemovePastedToolReferenceAttribs(Interaction* session, ZEMBody target, ZEMBody tool) {
  std::vector<Reference*> references;
  Reference::FindInteractionReferencesForBody(session, tool, references);
  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> owners;
  for (Reference* reference : references) {
    std::vector<int32_t> attributes;
    Reference::FindReferenceAttributesOnBody(reference, target, attributes);
    for (int32_t attribute : attributes) {
      const int32_t owner = lx.AttribAskOwner(attribute);
      if (owner != 0) owners.push_back(owner);
    }
  }
  std::sort(owners.begin(), owners.end());
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
  if (!owners.empty()) lx.EntityDeleteAll(owners);
  return true;
}

// ---- Body transform ----

bool Model::BodyTransform(Interaction* session, ZEMBody body, int transform, double tolerance,
                          LX_BODY_transform_o_s* options, bool ownsMarks,
                          std::vector<int>* marksOut) {
  if (session == nullptr) return false;
  Model guard(session, ownsMarks, nullptr);
  const int tag = body.GetTag();
  if (!guard.AttachReferenceTracking(0) || !guard.CreatePMarks(1, &tag)) {
    guard.RemoveReferenceTrackingAttribs();
    return false;
  }
  ScopedKernelRecord<LX_TOPOL_track_r_s> track(LX_TOPOL_track_r_f);
  ScopedKernelRecord<LX_TOPOL_local_r_s> local(LX_TOPOL_local_r_f);
  bool ok = body.Transform(transform, tolerance, options, &track.Get(), &local.Get());
  // A body the transform left failing its local check is not a transformed body.
  if (ok && local->status != LX_TOPOL_local_valid_c && local->status != LX_TOPOL_local_unchecked_c)
    ok = false;
  if (guard.m_ownsMarks && !ok) RollPartitions(guard.m_marks);
  if (ok) ok = guard.RecordPartitionChanges(false, false);
  if (guard.m_ownsMarks) {
    RemovePMarks(guard.m_marks);
    guard.m_partitionMarks.clear();
  }
  if (ok) ok = guard.RecordKernelTracking(&track.Get());
  if (ok) ok = guard.UpdateReferencesFromArmedCallbacks(nullptr);
  ok = guard.RemoveReferenceTrackingAttribs() && ok;
  if (ok) ok = guard.PostModelChange();
  if (!guard.m_ownsMarks && !ok && marksOut != nullptr)
    marksOut->insert(marksOut->end(), guard.m_marks.begin(), guard.m_marks.end());
  return ok;
}

// ---- Sections ----

template <class Call>
int Model::RunSection(Interaction* session, bool ownsMarks, std::vector<int>* marksOut,
                      const std::vector<int>& marked, Call call) {
  if (session == nullptr) return kKernelFailed;
  Model guard(session, ownsMarks, nullptr);
  if (!guard.CreatePMarks(static_cast<int>(marked.size()), marked.data())) return kKernelFailed;
  const int error = call();
  const bool ok = guard.HandleLXError(error);
  if (!guard.m_ownsMarks && !ok && marksOut != nullptr)
    marksOut->insert(marksOut->end(), guard.m_marks.begin(), guard.m_marks.end());
  return ok ? 0 : kKernelFailed;
}

namespace {

// The caller's track record receives what the kernel filled; without one it is released here.
void HandOver(ScopedKernelRecord<LX_TOPOL_track_r_s>& held, LX_TOPOL_track_r_s* out) {
  if (out != nullptr) *out = held.Detach();
}

}  // namespace

int Model::BodyMakeSection(Interaction* session, const std::vector<ZEMBody>& bodies,
                           const std::vector<int>& surfaces, std::vector<ZEMBody>& sections,
                           LX_TOPOL_track_r_s* tracking, bool ownsMarks,
                           std::vector<int>* marksOut) {
  std::vector<int> marked;
  for (const ZEMBody& body : bodies) marked.push_back(body.GetTag());
  marked.insert(marked.end(), surfaces.begin(), surfaces.end());
  return RunSection(session, ownsMarks, marksOut, marked, [&] {
    ScopedKernelRecord<LX_TOPOL_track_r_s> held(LX_TOPOL_track_r_f);
    const int error =
        session->GetLXUtils().BodyMakeSectionWithSurfs(bodies, surfaces, sections, &held);
    HandOver(held, tracking);
    return error;
  });
}

int Model::BodyMakeSectionOnFaceset(Interaction* session, const std::vector<int>& faces,
                                    const std::vector<int>& surfaces,
                                    std::vector<ZEMBody>& sections, LX_TOPOL_track_r_s* tracking,
                                    bool ownsMarks, std::vector<int>* marksOut) {
  std::vector<int> marked = faces;
  marked.insert(marked.end(), surfaces.begin(), surfaces.end());
  return RunSection(session, ownsMarks, marksOut, marked, [&] {
    ScopedKernelRecord<LX_TOPOL_track_r_s> held(LX_TOPOL_track_r_f);
    const int error = session->GetLXUtils().FaceMakeSectWithSurfs(faces, surfaces, sections, &held);
    HandOver(held, tracking);
    return error;
  });
}

// ---- Edge deletion ----

int Model::EdgeDelete(Interaction* session, const std::vector<int>& edges, int mode) {
  if (edges.empty()) return 0;
  if (session == nullptr) return ZEM::ResultTypeFailure;
  Model guard(session, true, nullptr);
  if (!guard.AttachReferenceTracking(0) || !guard.CreatePMarks(1, edges.data())) {
    guard.RemoveReferenceTrackingAttribs();
    return ZEM::ResultTypeFailure;
  }
  LXUtils& lx = session->GetLXUtils();
  ScopedKernelRecord<LX_TOPOL_track_r_s> topology(LX_TOPOL_track_r_f);
  ScopedKernelRecord<LX_ENTITY_track_r_s> entities(LX_ENTITY_track_r_f);
  int error = 0;
  if (mode == 1)
    error = lx.EdgeDeleteWireframe(edges);
  else if (mode == 0)
    error = lx.EdgeDeleteVersioned(session->GetVersion(), edges, topology);
  else if (mode == 2)
    error = lx.EdgeDeleteMerging(edges, &entities.Get());
  if (error != 0) RollPartitions(guard.m_marks);
  bool ok = error == 0 && guard.RecordPartitionChanges(false, true);
  RemovePMarks(guard.m_marks);
  guard.m_partitionMarks.clear();
  if (ok) ok = guard.RecordKernelTracking(&topology.Get());
  // Merges among the deleted edges are deletions of the references on them.
  const std::set<int> deleted(edges.begin(), edges.end());
  if (ok) ok = guard.UpdateReferencesFromCallbacks(&deleted, nullptr) &&
               guard.UpdateReferencesForVertices();
  if (ok) {
    TrackingManager* manager = session->GetTrackingManager();
    ok = manager != nullptr && manager->GetMergeCallbackData() ? guard.RecordCallbackChains()
                                                               : guard.RecordReferenceUpdates();
  }
  ok = guard.RemoveReferenceTrackingAttribs() && ok;
  if (ok) ok = guard.PostModelChange();
  if (error == 525) return ZEM::ResultTypeEdgeNotDeleted;
  if (error != 0) return ZEM::ResultTypeTopologyChangeNeeded;
  return ok ? 0 : ZEM::ResultTypeFailure;
}

// Free geometry moved by a kernel transform under marks on the geometries' partitions: rolled
// back on failure; the owned marks deleted either way. The kernel's own option record is used.
int Model::GeomTransform(Interaction* session, const std::vector<int>& geometries, int transform,
                         LX_GEOM_transform_o_s*, bool ownsMarks, std::vector<int>* marksOut) {
  if (session == nullptr) return kKernelFailed;
  Model guard(session, ownsMarks, nullptr);
  if (!guard.CreatePMarks(static_cast<int>(geometries.size()), geometries.data()))
    return kKernelFailed;
  const bool moved = session->GetLXUtils().GeomTransformForModel(geometries, transform);
  if (guard.m_ownsMarks) {
    if (!moved) RollPartitions(guard.m_marks);
    RemovePMarks(guard.m_marks);
    guard.m_partitionMarks.clear();
  } else if (!moved && marksOut != nullptr) {
    marksOut->insert(marksOut->end(), guard.m_marks.begin(), guard.m_marks.end());
  }
  return moved ? 0 : kKernelFailed;
}

}  // namespace ZEMUNIT015
