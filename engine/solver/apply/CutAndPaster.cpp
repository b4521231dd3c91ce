// Cutting the lumps out before the face change and pasting them back after it: the order of
// the kinds, the re-binding of references to the pasted entities, the blend check around each
// pasted lump, and the tracking records every step leaves until they are released.
#include "solver/apply/CutAndPaster.h"

#include <zem/StaticData.h>

#include <algorithm>
#include <cassert>

#include "edits/ModelStageTimer.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kProcessReferenceAttributesStage = 269;

// A failed release does not stop the rest, and the list is emptied either way, so no record can be
// released twice through it. The result is false as soon as one release returned nonzero.
bool ReleaseAll(std::vector<KWM_ENTITY_track_r_s>& records) {
  bool ok = true;
  for (KWM_ENTITY_track_r_s& record : records)
    if (KWM_ENTITY_track_r_f(&record) != 0) ok = false;
  records.clear();
  return ok;
}

}  // namespace

// The interaction is used throughout, so it must outlive this object. Each transform is asked for
// first, because a recorded tag alone does not show that the entity still exists.
CutAndPaster::~CutAndPaster() {
  ClearKWMData(false);
  LXUtils& lx = interaction->GetLXUtils();
  for (int32_t transform : createdTransforms)
    if (lx.EntityIs(transform)) lx.EntityDelete(transform);
}

int32_t CutAndPaster::CreateTransform(const Xform& transform) {
  LX_TRANSF_sf_t matrix{};
  Xform::ToMatrix4x4(transform, &matrix.matrix[0][0]);
  const int32_t tag = interaction->GetLXUtils().TransfCreate(matrix);
  // Tag 0 stands for no transform. It is not recorded for deletion, but it is returned, and
  // callers have to test for it before they form a group with it.
  if (tag != 0) createdTransforms.push_back(tag);
  return tag;
}

int CutAndPaster::GetFacesToCut(std::set<int32_t>& faces) {
  faces.clear();
  // The result is a set, so a face listed by two lumps is counted once and the returned number can
  // be smaller than the sum of the lump sizes.
  for (const CutAndPasteLump& lump : lumps)
    if (lump.toBeCut) faces.insert(lump.faces.begin(), lump.faces.end());
  return static_cast<int>(faces.size());
}

int CutAndPaster::GetNumberOfLumpsToCut() const {
  return static_cast<int>(std::count_if(lumps.begin(), lumps.end(),
                                        [](const CutAndPasteLump& lump) { return lump.toBeCut; }));
}

void CutAndPaster::TestSetChamfersAndBlends(std::set<int32_t>& chamfers, std::set<int32_t>& blends) {
  chamfersAndBlends.insert(chamfers.begin(), chamfers.end());
  chamfersAndBlends.insert(blends.begin(), blends.end());
}

bool CutAndPaster::CutFaces(std::set<int32_t>& cutFaces, int& toolkitError) {
  cutFaces.clear();
  // Within a kind the lumps go by ascending index, here and in PasteFaces; only the order of the
  // kinds is reversed there. Lumps 0, 1, 2 of kinds 2, 1, 2 are cut as 1, 0, 2 and pasted as 0, 2,
  // 1.
  for (int kind : {CutAndPasteLump::kKindConcaveBoundary, CutAndPasteLump::kKindConvexBoundary})
    for (size_t i = 0; i < lumps.size(); ++i) {
      CutAndPasteLump& lump = lumps[i];
      if (!lump.toBeCut || lump.kind != kind) continue;
      KWM_ENTITY_track_r_s tracking{};
      if (!lump.Cut(static_cast<int>(i), alternateEntitiesApplied, interaction, cutFaces,
                    &tracking, &toolkitError)) {
        // The record of the failing lump never reaches cutTracking, so it has to be released here.
        // Lumps cut before it stay cut, with their records still in cutTracking for ClearKWMData.
        KWM_ENTITY_track_r_f(&tracking);
        return false;
      }
      cutTracking.push_back(tracking);
    }
  return true;
}

bool CutAndPaster::PasteFaces() {
  // These results describe one whole paste. They are emptied once, before the first lump and not
  // per lump, because a pair taken for one tool body must still block the same pair for the next.
  reboundEntities.clear();
  reboundReferences.clear();
  reboundRefDefPairs.clear();
  reboundTags.clear();
  for (int kind : {CutAndPasteLump::kKindConvexBoundary, CutAndPasteLump::kKindConcaveBoundary})
    for (size_t i = 0; i < lumps.size(); ++i) {
      CutAndPasteLump& lump = lumps[i];
      if (!lump.toBeCut || lump.kind != kind) continue;
      KWM_ENTITY_track_r_s tracking{};
      if (!lump.Paste(static_cast<int>(i), interaction, &tracking)) {
        KWM_ENTITY_track_r_f(&tracking);
        return false;
      }
      pasteTracking.push_back(tracking);
    }
  LXUtils& lx = interaction->GetLXUtils();
  // A later paste or topology deletion can remove an entity that was bound earlier, so the tags
  // are tested only after the last lump is in. A dead tag becomes 0, which means the reference was
  // lost.
  for (auto& [reference, tag] : reboundReferences)
    if (tag != 0 && !lx.EntityIs(tag)) tag = 0;
  // The key is the tag the reference still holds, so the map leads from old to new: a reference on
  // 40 that was re-bound to 95 gives the entry 40 to 95. Lost references get no entry.
  for (const auto& [reference, tag] : reboundReferences)
    if (tag != 0 && reference->GetEntityTag() != 0) reboundTags[reference->GetEntityTag()] = tag;
  return true;
}

bool CutAndPaster::ClearKWMData(bool includeFaceChangeTracking) {
  bool ok = true;
  if (includeFaceChangeTracking) {
    ok = ReleaseAll(faceChangeTracking);
    for (CutAndPasteLump& lump : lumps) lump.ForgetCutBody();
  } else {
    for (CutAndPasteLump& lump : lumps)
      if (lump.cutBody != 0) lump.DeleteCutBody();
  }
  // Every list is released whatever came before, and ok only gathers the failures. Joining the
  // calls with a logical and would skip the remaining releases after the first failure.
  if (!ReleaseAll(cutTracking)) ok = false;
  if (!ReleaseAll(pasteTracking)) ok = false;
  LXUtils& lx = interaction->GetLXUtils();
  for (LX_TOPOL_track_r_s& record : topologyTracking)
    if (!lx.ReportTrackingIsEmpty(&record)) ok = false;
  topologyTracking.clear();
  faceChangeTracking.clear();
  return ok;
}

void CutAndPaster::ResetLumps() {
  ClearKWMData(true);
  for (CutAndPasteLump& lump : lumps) lump.ClearPastedFaces();
}

void CutAndPaster::ClearCutFlags() {
  for (CutAndPasteLump& lump : lumps) lump.toBeCut = false;
}

// Lumps that were not cut were left in their body during the face change, so its outcome is theirs
// too. The outcome is cast unchecked and must be a value of LumpStatusOutcome.
void CutAndPaster::MarkLumpsNotCut(int outcome) {
  for (CutAndPasteLump& lump : lumps)
    if (!lump.toBeCut)
      lump.AddStatus(LumpStatusStepFaceChange, static_cast<LumpStatusOutcome>(outcome));
}

void CutAndPaster::SetFaceChangeTracking(const KWM_ENTITY_track_r_s& tracking) {
  faceChangeTracking.assign(1, tracking);
}

// Face i uses the record that recordIndices[i] names, and several faces may share one. With faces
// 10, 11, 12, indices 2, 0, 2 and face 11 cut, only record 2 stays in use; it becomes record 0,
// leaving faces 10, 12 with indices 0, 0.
void CutAndPaster::RemoveCutFacesFromChangeRequest(const std::set<int32_t>& cutFaces,
                                                   std::vector<int>& faces,
                                                   std::vector<int>& recordIndices,
                                                   std::vector<KWM_FACE_change_s>& records) {
  // The faces that stay, with the records they use.
  std::vector<int> keptFaces;
  std::vector<int> keptIndices;
  std::vector<bool> used(records.size(), false);
  const size_t n = std::min(faces.size(), recordIndices.size());
  for (size_t i = 0; i < n; ++i) {
    const int index = recordIndices[i];
    // A face whose index names no record has nothing to change.
    if (cutFaces.count(faces[i]) != 0 || index < 0 || static_cast<size_t>(index) >= records.size())
      continue;
    keptFaces.push_back(faces[i]);
    keptIndices.push_back(index);
    used[index] = true;
  }
  // Used records keep their order and are numbered anew.
  std::vector<int> newIndex(records.size(), -1);
  std::vector<KWM_FACE_change_s> keptRecords;
  for (size_t old = 0; old < records.size(); ++old) {
    if (!used[old]) continue;
    newIndex[old] = static_cast<int>(keptRecords.size());
    keptRecords.push_back(records[old]);
  }
  // Each kept index was marked as used above, so its new number is a valid position and not the -1
  // of a dropped record.
  for (int& index : keptIndices) index = newIndex[index];
  faces = std::move(keptFaces);
  recordIndices = std::move(keptIndices);
  records = std::move(keptRecords);
}

void CutAndPaster::UseAlternateEntities() {
  // The flag lets the lumps be switched once only, and CutFaces hands it to each cut to choose the
  // face list. Without a callback it stays false, so a later call tries again.
  if (alternateEntitiesApplied) return;
  const ZEM::AlternateEntitiesCallback callback = ZEM::StaticData::GetGetAlternateEntitiesCallback();
  if (callback == nullptr) return;
  for (CutAndPasteLump& lump : lumps) lump.ApplyAlternateEntities(callback);
  alternateEntitiesApplied = true;
}

void CutAndPaster::GetReboundEntities(std::set<int32_t>& out) const {
  // A set must not be given a range of its own elements to insert, hence the test. Otherwise the
  // entities are added to what the caller's set already holds.
  if (&out == &reboundEntities) return;
  out.insert(reboundEntities.begin(), reboundEntities.end());
}

bool CutAndPaster::CheckBlendStatusOfLump(std::map<int32_t, int32_t>& oldToNew) {
  LXUtils& lx = interaction->GetLXUtils();
  // Yields 0 both for a face the map does not know and for one mapped to 0 because its reference
  // was lost; the callers below treat the two alike.
  const auto newTagOf = [&](int32_t face) {
    const auto found = oldToNew.find(face);
    return found != oldToNew.end() ? found->second : 0;
  };
  const auto neighboursOf = [&](int32_t face) {
    std::set<int32_t> faces;
    lx.FaceAskAdjacentFaceSet(face, faces);
    return faces;
  };
  // The pasted faces that bordered blends, and every pasted face.
  std::set<int32_t> bordering;
  for (const auto& [face, count] : blendNeighbourCounts)
    if (const int32_t pasted = newTagOf(face); pasted != 0) bordering.insert(pasted);
  std::set<int32_t> pasted;
  for (const auto& [face, tag] : oldToNew)
    if (tag != 0) pasted.insert(tag);
  // The blends and chamfers around them that reach outside the pasted faces.
  std::set<int32_t> around;
  for (int32_t face : bordering) {
    const std::set<int32_t> neighbours = neighboursOf(face);
    around.insert(neighbours.begin(), neighbours.end());
  }
  std::vector<int32_t> blends;
  for (int32_t face : around)
    if (interaction->EntityIsBlendWithMutuallyDependent(face)) blends.push_back(face);
  for (int32_t face : around)
    if (interaction->FaceIsChamfer(face, nullptr)) blends.push_back(face);
  // A blend whose neighbours are all pasted lies wholly inside the pasted faces and tells nothing
  // about the joint, so only those with an outside neighbour are counted. The set also merges a
  // face that was listed both as blend and as chamfer.
  std::set<int32_t> reaching;
  for (int32_t blend : blends) {
    const std::set<int32_t> neighbours = neighboursOf(blend);
    if (std::any_of(neighbours.begin(), neighbours.end(),
                    [&](int32_t face) { return pasted.count(face) == 0; }))
      reaching.insert(blend);
  }
  for (const auto& [face, expected] : blendNeighbourCounts) {
    const int32_t now = newTagOf(face);
    // The expected counts cover the faces of all lumps, so a face without a new tag in this map is
    // passed over and does not fail the check.
    if (now == 0) continue;
    const std::set<int32_t> neighbours = neighboursOf(now);
    int count = static_cast<int>(std::count_if(neighbours.begin(), neighbours.end(),
                                               [&](int32_t f) { return reaching.count(f) != 0; }));
    const bool allReaching = std::all_of(neighbours.begin(), neighbours.end(),
                                         [&](int32_t f) { return reaching.count(f) != 0; });
    const bool allPasted = std::all_of(neighbours.begin(), neighbours.end(),
                                       [&](int32_t f) { return pasted.count(f) != 0; });
    // The -1 matches the mark AnalyseBoundaryFacesOfLump sets on a face with no boundary edge of
    // its own. Otherwise the numbers must agree exactly: a face that bordered 2 such blends and
    // now borders 1 makes the check fail.
    if (neighbours.empty() || allReaching || allPasted) count = -1;
    if (count != expected) return false;
  }
  return true;
}

void CutAndPaster::ProcessReferenceAttributesForPaste(int32_t toolBody, int32_t targetBody,
                                                      std::map<int32_t, int32_t>& oldToNew) {
  ModelStageTimer timer(interaction, kProcessReferenceAttributesStage);
  LXUtils& lx = interaction->GetLXUtils();
  std::vector<Reference*> references;
  Reference::FindInteractionReferencesForBody(interaction, ZEMBody(toolBody), references);
  for (Reference* reference : references) {
    std::vector<int32_t> attributes;
    Reference::FindReferenceAttributesOnBody(reference, ZEMBody(targetBody), attributes);
    assert(!attributes.empty());
    if (attributes.empty()) continue;
    // The reference's own attribute came along with the paste; the copy is the other one.
    int32_t chosen = attributes.front();
    const Reference* first = Reference::GetReferenceFromAttribute(interaction, chosen);
    assert(first != nullptr);
    if (first != nullptr && first->GetAttTag() == chosen) {
      // Only the reference's own attribute is there, so there is no copy to read. The reference
      // then gets no entry in either result map.
      if (attributes.size() < 2) continue;
      chosen = attributes[1];
    }
    const int32_t group = lx.AttribAskOwner(chosen);
    std::vector<int32_t> entities;
    lx.GroupAskEntities(group, entities);
    // Several entities in the group leave the target ambiguous. Deleting redundant topology may
    // reduce them to one, and since it can remove entities the group is read again afterwards.
    if (entities.size() > 1) {
      LX_TOPOL_track_r_s tracking{};
      if (lx.TopolDeleteRedundant(entities, &tracking) == 0)
        topologyTracking.push_back(tracking);
      else
        lx.ReportTrackingIsEmpty(&tracking);
      entities.clear();
      lx.GroupAskEntities(group, entities);
    }
    int32_t rebound = 0;
    // Only a single remaining entity is re-bound. With none or several left, rebound stays 0 and
    // the reference counts as lost.
    if (entities.size() == 1) {
      const RefDefPair pair(entities.front(), reference->GetInstance());
      if (reboundRefDefPairs.count(pair) == 0) {
        // A pair held by a different reference is not taken over, since two references would then
        // claim the same entity and instance. Finding this reference itself as the holder is no
        // conflict.
        const Reference* holder = interaction->FindInReferenceMap(pair.first, pair.second);
        if (holder == nullptr || holder == reference) {
          rebound = pair.first;
          reboundEntities.insert(rebound);
          reboundRefDefPairs.insert(pair);
        }
      }
    }
    // The copy goes whether or not a new entity was found, and only after its group has been read
    // through it. A 0 written to oldToNew is what CheckBlendStatusOfLump reads as no pasted face.
    lx.EntityDelete(chosen);
    reboundReferences[reference] = rebound;
    oldToNew[reference->GetEntityTag()] = rebound;
  }
}

}  // namespace ZEMUNIT015
