// Submitting a set-up face changer to the toolkit, and the queries read after the call.
#include <lithocore/lx.h>
#include <zem/Array.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <set>
#include <cstring>

#include "edits/Model.h"
#include "finders/identify/LaminarEdgeControlDataUnit.h"
#include "finders/identify/TemporaryChamferLabelData.h"
#include "solver/apply/CutAndPaster.h"
#include "foundation/Stopwatch.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/SolverTime.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// Completes the options, hands the packet to the alternate route or to Model::FaceChange, and
// times the call. An empty packet without laminar edge controls returns 0 before any time is set.
// With a cutAndPaster the first two steps are left out, so PrepareForCutAndPaste has to have run.
int FaceChanger::CallFaceChange(FaceChangeOptions* callerOptions, KWM_ENTITY_track_r_s* tracking,
                                std::vector<MappingData*>* mappingData, KernelReport* report,
                                CutAndPaster* cutAndPaster) {
  if (cutAndPaster == nullptr) {
    // Must come before the merge and the loop below: it writes edge curves into the stored options
    // and may append unchanged faces to the packet, and both have to be seen by the later steps.
    AddLaminarEdgeControlOptions();
    FilterOperations();
  }
  FaceChangeOptions* inUse = &options;
  if (callerOptions != nullptr) {
    // The stored options are merged into the caller's object, so the caller's options are changed
    // by this call and are the ones used from here on.
    callerOptions->Merge(options);
    inUse = callerOptions;
  }
  OperationPacket& packet = operationPacket;
  for (size_t i = 0; i < packet.faces.size(); ++i) {
    const size_t entry = static_cast<size_t>(packet.entryIndices[i]);
    if (entry < packet.operations.size())
      AddProfileEdgeGeometry(packet.faces[i], packet.operations[entry], *inUse);
  }
  if (packet.faces.empty() && packet.laminarEdgeControlIndices.empty()) return 0;

  // The alternate route needs both callbacks and one parent body with a nonzero alternate; the
  // first such body sends the entire packet that way. Tracking and mappingData are not passed on,
  // so the caller finds them as they were.
  if (ZEM::StaticData::GetGetAlternateEntitiesCallback() != nullptr && !packet.faces.empty()) {
    if (ZEM::AlternateBodyCallback alternate = ZEM::StaticData::GetGetAlternateBodyCallback()) {
      for (const ZEMBody& body : packet.parentBodies) {
        int alternateBody = 0;
        alternate(body.GetTag(), alternateBody);
        if (alternateBody != 0)
          return CallFaceChangeWithAlternateEntities(*inUse, report, cutAndPaster);
      }
    }
  }

  KWM_ENTITY_track_r_s localTracking;
  // The record is freed below even when the toolkit call is skipped, so its contents have to be
  // defined from the start.
  std::memset(&localTracking, 0, sizeof localTracking);
  KWM_ENTITY_track_r_s* used = tracking != nullptr ? tracking : &localTracking;
  SetFaceChangeTime(-1.0);
  Stopwatch stopwatch;
  stopwatch.Start();
  RemoveDeadFaces();
  int result = 0;
  // Without faces, or in preview mode Always, the toolkit is not called: result stays 0 and the
  // elapsed time is still stored.
  if (!packet.faces.empty() && interaction->GetPreviewMode() != ZEM::PreviewModeAlways) {
    std::vector<KWM_FACE_change_s> records;
    records.reserve(packet.operations.size());
    // Records keep the order of the operations, so the entry indices address them directly. They
    // are struct copies whose pointers, such as taper references, still lead to the operations'
    // memory, so the operations must outlive the call.
    for (const KWMFaceChangeData* operation : packet.operations)
      records.push_back(operation->GetFaceChange());
    result = Model::FaceChange(interaction, packet.faces, packet.entryIndices, packet.parentBodies,
                               records, interaction->GetModellingTolerance(),
                               inUse->GetKWMOptions(), used, true, nullptr, mappingData,
                               featureBodyIds, replaceFacesResult, report, cutAndPaster);
  }
  stopwatch.Stop();
  SetFaceChangeTime(stopwatch.GetTotalSeconds());
  // A record supplied by the caller is returned without being freed, on failure too, so releasing
  // it falls to the caller.
  if (tracking != nullptr) return result;
  // The local record goes on every path: a failed change may have filled it too.
  const int freed = KWM_ENTITY_track_r_f(&localTracking);
  // The change's own error takes precedence; an error from freeing shows up just when the change
  // succeeded.
  return result != 0 ? result : freed;
}

// Rebuilds the packet on the alternate faces in local lists and submits those, leaving the
// changer's packet as it was. If no alternate face results, it returns 0 without touching the
// stored time.
int FaceChanger::CallFaceChangeWithAlternateEntities(FaceChangeOptions& inUse,
                                                     KernelReport* report,
                                                     CutAndPaster* cutAndPaster) {
  const ZEM::AlternateEntitiesCallback callback = ZEM::StaticData::GetGetAlternateEntitiesCallback();
  if (callback == nullptr) return 0;
  if (cutAndPaster != nullptr) cutAndPaster->UseAlternateEntities();

  OperationPacket& packet = operationPacket;
  ZEM::Array<int> faces;
  for (int32_t face : packet.faces) faces.Add(face);
  ZEM::Array<ZEM::Array<int>> alternates;
  callback(faces, LX_CLASS_face, alternates);

  std::vector<int32_t> newFaces, newEntries;
  std::vector<KWMFaceChangeData*> newOperations;
  std::set<ZEMBody> bodies;
  std::set<int32_t> seen;
  std::vector<KWM_FACE_change_taper_o_s*> copiedTapers;
  int counter = 0;
  // List i holds the alternates of face i, and faces beyond the returned lists are dropped.
  // Suppose face 10 gives 101 and 102, and face 11 gives 102 and 103. With offsets on both, 102
  // takes face 10's change and the entries are 0, 1, 2; if face 11 carries a patch, 102 is listed
  // twice and there are four entries.
  for (size_t i = 0; i < packet.faces.size() && static_cast<int>(i) < alternates.GetSize(); ++i) {
    const size_t entry = static_cast<size_t>(packet.entryIndices[i]);
    if (entry >= packet.operations.size() || packet.operations[entry] == nullptr) continue;
    const KWMFaceChangeData& source = *packet.operations[entry];
    const ZEM::Array<int>& list = alternates[static_cast<int>(i)];
    for (int k = 0; k < list.GetSize(); ++k) {
      const int32_t alternate = list[k];
      // A shared alternate takes the first face's change; a patch goes to every face.
      if (seen.count(alternate) != 0 && source.GetKind() != KWMFaceChangeKindPatch) continue;
      seen.insert(alternate);
      newOperations.push_back(
          KWMFaceChangeData::CreateAlternateOperation(*this, source, copiedTapers));
      newFaces.push_back(alternate);
      newEntries.push_back(counter++);
      bodies.insert(interaction->EntityGetParentBody(alternate));
    }
  }

  int result = 0;
  if (!newFaces.empty()) {
    SetFaceChangeTime(-1.0);
    Stopwatch stopwatch;
    stopwatch.Start();
    if (interaction->GetPreviewMode() != ZEM::PreviewModeAlways) {
      std::vector<KWM_FACE_change_s> records;
      records.reserve(newOperations.size());
      for (const KWMFaceChangeData* operation : newOperations)
        records.push_back(operation->GetFaceChange());
      KWM_ENTITY_track_r_s localTracking;
      std::memset(&localTracking, 0, sizeof localTracking);
      result = Model::FaceChange(interaction, newFaces, newEntries, bodies, records,
                                 interaction->GetModellingTolerance(), inUse.GetKWMOptions(),
                                 &localTracking, true, nullptr, nullptr, featureBodyIds,
                                 replaceFacesResult, report, cutAndPaster);
      const int freed = KWM_ENTITY_track_r_f(&localTracking);
      if (result == 0) result = freed;
    }
    stopwatch.Stop();
    SetFaceChangeTime(stopwatch.GetTotalSeconds());
  }
  // The copied taper options are collected while the operations are made and are still needed by
  // the records, so they are released after the toolkit call, and on the path without new faces
  // too.
  KWMFaceChangeData::FreeAlternateTaperLists(copiedTapers);
  return result;
}

void FaceChanger::PrepareForCutAndPaste(FaceChangeOptions& given) {
  // A cut-and-paste call skips the options' own preparation: it is done here, once.
  AddLaminarEdgeControlOptions();
  // Merging comes second because the step above adds the edge curves to the stored options; the
  // other way round, the given options would lack them.
  given.Merge(options);
}

// Turns the recorded control indices into edge curves in the stored options and holds the faces
// beside those edges still. Indices out of range are skipped. Adjacent faces that already have a
// change keep it, as AddUnchangedFaceOperation passes over them.
void FaceChanger::AddLaminarEdgeControlOptions() {
  if (laminarEdgeControls.GetSize() == 0) return;
  const std::set<int32_t> packetFaces(operationPacket.faces.begin(), operationPacket.faces.end());
  // A copy: the unchanged operations below may add indices.
  const std::set<int32_t> indices = operationPacket.laminarEdgeControlIndices;
  for (int index : indices) {
    if (index < 0 || index >= laminarEdgeControls.GetSize()) continue;
    const LaminarEdgeControlDataUnit& unit = laminarEdgeControls[index];
    const std::vector<int32_t>& unitFaces = unit.GetFaces();
    // A unit without faces gives the toolkit nothing to hold the edge to.
    if (unitFaces.empty()) continue;
    // Prefers a face that is being changed: with unit faces 4 and 9 and a packet holding 9, the
    // edge is tied to 9. If none of them is in the packet, the first one is used.
    int32_t face = unitFaces.front();
    if (unitFaces.size() > 1 && !packetFaces.empty()) {
      auto found = std::find_if(unitFaces.begin(), unitFaces.end(),
                                [&](int32_t f) { return packetFaces.count(f) != 0; });
      if (found != unitFaces.end()) face = *found;
    }
    options.AddEdgeCurve(unit.GetEdge(), face, unit.GetOffset(), 0.0, 0,
                         static_cast<int32_t>(unit.GetSense()));
    for (int32_t adjacent : unit.GetAdjacentFaces()) AddUnchangedFaceOperation(adjacent);
  }
}

// Drops entries whose face no longer exists while keeping the indices valid. With faces 5, 6, 7 at
// entries 0, 1, 2 and face 6 gone, entries 0 and 2 remain, operation 2 moves up to position 1, and
// the entries become 0 and 1. Lists of unequal length are left alone.
void FaceChanger::RemoveDeadFaces() {
  OperationPacket& packet = operationPacket;
  if (packet.faces.empty() || packet.faces.size() != packet.entryIndices.size()) return;
  LXUtils& lx = interaction->GetLXUtils();
  std::vector<int32_t> faces;
  std::vector<int32_t> entries;
  for (size_t i = 0; i < packet.faces.size(); ++i) {
    if (!lx.EntityIs(packet.faces[i])) continue;
    faces.push_back(packet.faces[i]);
    entries.push_back(packet.entryIndices[i]);
  }
  if (faces.size() == packet.faces.size()) return;
  // Records no remaining entry refers to go; the others move up and are renumbered.
  std::vector<int32_t> newPosition(packet.operations.size(), -1);
  // Zero is just a mark for "still in use" at this point; the next loop replaces it with the real
  // new position, and -1 stays on operations to be dropped.
  for (int32_t entry : entries)
    if (entry >= 0 && static_cast<size_t>(entry) < newPosition.size()) newPosition[entry] = 0;
  std::vector<KWMFaceChangeData*> operations;
  for (size_t i = 0; i < packet.operations.size(); ++i) {
    if (newPosition[i] < 0) continue;
    newPosition[i] = static_cast<int32_t>(operations.size());
    operations.push_back(packet.operations[i]);
  }
  for (int32_t& entry : entries)
    if (entry >= 0 && static_cast<size_t>(entry) < newPosition.size()) entry = newPosition[entry];
  packet.faces = std::move(faces);
  packet.entryIndices = std::move(entries);
  packet.operations = std::move(operations);
}

// A position out of range returns 0 and leaves record alone. The record is also left alone when
// the entry index lies outside the operations, although the face is still returned.
int32_t FaceChanger::GetFaceToChange(int position, KWM_FACE_change_s* record) const {
  const OperationPacket& packet = operationPacket;
  if (position < 0 || static_cast<size_t>(position) >= packet.faces.size()) return 0;
  if (record != nullptr) {
    const size_t entry = static_cast<size_t>(packet.entryIndices[position]);
    if (entry < packet.operations.size()) *record = packet.operations[entry]->GetFaceChange();
  }
  return packet.faces[position];
}

// Adds to whatever the set already holds; it is not cleared first.
void FaceChanger::GetFacesToChange(std::set<int32_t>& faces) const {
  faces.insert(operationPacket.faces.begin(), operationPacket.faces.end());
}

// Picks faces with a transform or blend change, less those that are excluded: faces on bodies with
// plates, patch faces and faces an offset refers to. The result replaces the contents of faces and
// comes out in ascending order without duplicates.
void FaceChanger::GetFacesToCutAndPaste(std::vector<int32_t>& faces) {
  const ZEM::Version version = interaction->GetVersion();
  std::set<int32_t> withPlates;
  for (const ZEMBody& body : operationPacket.parentBodies)
    if (body.FindPlatesById(version, 0, nullptr) != 0) withPlates.insert(body.GetTag());
  std::set<int32_t> keep;
  std::set<int32_t> excluded;
  const OperationPacket& packet = operationPacket;
  for (size_t i = 0; i < packet.faces.size(); ++i) {
    const int32_t face = packet.faces[i];
    const size_t entry = static_cast<size_t>(packet.entryIndices[i]);
    if (entry >= packet.operations.size()) continue;
    const KWMFaceChangeData* operation = packet.operations[entry];
    if (withPlates.count(GetOwningBodyTag(face)) != 0) {
      excluded.insert(face);
      continue;
    }
    switch (operation->GetKind()) {
      case KWMFaceChangeKindTransform:
      case KWMFaceChangeKindBlend:
        keep.insert(face);
        break;
      case KWMFaceChangeKindOffset:
        if (operation->GetOffsetReferenceFace() != 0)
          excluded.insert(operation->GetOffsetReferenceFace());
        break;
      case KWMFaceChangeKindPatch:
        excluded.insert(face);
        break;
      default:
        break;
    }
  }
  faces.clear();
  // Filtering waits until both sets are complete, so packet order does not matter: a transformed
  // face 8 is dropped even if the offset that refers to it comes later.
  for (int32_t face : keep)
    if (excluded.count(face) == 0) faces.push_back(face);
}

// True when each control the interaction reports for the packet's faces equals one whose index is
// recorded. The indices must therefore be collected first, or a face with controls makes this
// false. An empty packet gives true.
bool FaceChanger::TestFaceToChangeWithLaminarEdgeControls() {
  for (int32_t face : operationPacket.faces) {
    std::vector<LaminarEdgeControlDataUnit> controls;
    if (!interaction->EntityGetLaminarEdgeControls(face, controls)) continue;
    for (const LaminarEdgeControlDataUnit& control : controls) {
      bool listed = false;
      for (int index : operationPacket.laminarEdgeControlIndices)
        if (index >= 0 && index < laminarEdgeControls.GetSize() &&
            laminarEdgeControls[index] == control)
          listed = true;
      if (!listed) return false;
    }
  }
  return true;
}

// Labels are taken off the model before their objects are deleted, since the object does the
// removal. The list ends up empty, so a second call does nothing.
void FaceChanger::DeleteTemporaryChamferLabels() {
  for (TemporaryChamferLabelData*& label : temporaryChamferLabels) {
    // A failed removal is ignored: the labels go with the face change either way.
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    label->UnsetChamferLabels(result);
    delete label;
    label = nullptr;
  }
  temporaryChamferLabels.clear();
}

}  // namespace ZEMUNIT015
