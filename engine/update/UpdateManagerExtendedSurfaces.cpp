// Surfaces the kernel extended during a face change: read from the face change's report,
// filtered, offered to the host's surface extension callback, and the faces on them moved onto
// the host's surfaces (or the replace operation's input exchanged).
#include <lithocore/lx.h>
#include <zem/StaticData.h>
#include <zem/SurfaceChangeData.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChain.h"
#include "configure/base/ReblendChainArray.h"
#include "edits/ModelStageTimer.h"
#include "finders/identify/ChamferChainArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "solver/apply/FaceChangeOptions.h"
#include "solver/apply/FaceChanger.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverReplace.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// SurfaceExtensionCheckReport reads only the report records whose value equals this status; a
// record with another value is skipped whole, with its groups.
constexpr int32_t kExtendedSurfaceStatus = LX_REPORT_surface_extended_c;
// Two parameter values count as different only when they lie further apart than this. A shift of
// 5e-12 is reported to the host as no change, while a shift of 2e-11 is reported as a change.
constexpr double kParameterTolerance = 1e-11;
constexpr double kEdgeTolerance = 1e-6;
// These numbers label ModelStageTimer scopes. In ReplaceExtendedSurfaces the timer of this stage
// stays open to the end of the method, so the filter, callback and face change stages below run
// nested inside it.
constexpr int kReplaceStage = 291;
constexpr int kCallbackStage = 292;
constexpr int kConstructorStage = 293;
constexpr int kSetupStage = 294;
constexpr int kFaceChangeStage = 295;
constexpr int kFilterStage = 296;

// Linear search, meant for the short face lists handled here. Larger or repeatedly queried
// collections in these methods are kept in a std::set instead.
bool Holds(const std::vector<int32_t>& list, int32_t tag) {
  return std::find(list.begin(), list.end(), tag) != list.end();
}

// The report keeps each real value of a group in a 64-bit word.
double ValueOf(int64_t word) {
  double value = 0.0;
  // The bytes are copied rather than the pointer cast, because reading an int64_t through a double
  // pointer would break the aliasing rules. The word must hold the bit pattern of a double; it is
  // not converted as a number.
  std::memcpy(&value, &word, sizeof value);
  return value;
}

// Takes its argument by value, so the caller's list keeps its order. The sort has to come before
// unique, which only removes neighbours: {9, 4, 9} becomes {4, 9, 9} and then {4, 9}.
std::vector<int32_t> Sorted(std::vector<int32_t> list) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

}  // namespace

// ---- Reading the report ----

std::set<int32_t> UpdateManager::GetEntitiesRemovedByTracking() const {
  // The result holds the old tags that do not appear among the new tags of the same pair. A pair
  // of {3, 5, 8} and {5, 9} adds 3 and 8. A missing session or tracking manager gives an empty
  // set, so nothing is treated as removed.
  std::set<int32_t> removed;
  TrackingManager* tracking = m_session != nullptr ? m_session->GetTrackingManager() : nullptr;
  if (tracking == nullptr) return removed;
  std::vector<std::pair<std::set<int32_t>, std::set<int32_t>>> pairs;
  tracking->GetMapRecordTagPairsOfType2(pairs);
  // Both sides are std::set and therefore sorted, which set_difference requires. The differences
  // of the pairs are united, so a tag lost in one pair counts as removed even if another pair
  // still lists it as new.
  for (const auto& [oldTags, newTags] : pairs)
    std::set_difference(oldTags.begin(), oldTags.end(), newTags.begin(), newTags.end(),
                        std::inserter(removed, removed.end()));
  return removed;
}

// Finds the face that a replace operation puts on the given surface, matching either the surface
// itself or the old surface it was extended from. The face argument is written only when the
// answer is true.
bool UpdateManager::GetFaceReplacedBySurface(int32_t surface, int32_t& face) const {
  OperationsManager* operations = m_session != nullptr ? m_session->GetOperationsManager() : nullptr;
  if (operations == nullptr) return false;
  std::map<int32_t, int32_t> extendedToOld;
  for (int i = 0; i < operations->Count(); ++i)
    if (auto* replace = dynamic_cast<SolverReplace*>(operations->GetOperation(i)))
      if (replace->GetType() == ZEM::OperationTypeReplaceWithFaces) {
        std::map<int32_t, int32_t> one;
        replace->GetExtendedSurfaceToOldSurfaceMap(one);
        // insert keeps an entry that is already there, so when two operations name the same
        // extended surface, the operation with the lower index decides.
        extendedToOld.insert(one.begin(), one.end());
      }
  std::vector<int32_t> features;
  std::vector<int32_t> faces;
  std::vector<std::pair<int32_t, ZEMBody>> replacements;
  operations->GetReplacementData(features, faces, replacements);
  const auto old = extendedToOld.find(surface);
  // The faces and replacements lists are parallel, and the walk stops at the end of the shorter
  // one. If surface 70 was extended from 40, a replacement by either 70 or 40 matches, and the
  // first match gives the face.
  for (size_t k = 0; k < faces.size() && k < replacements.size(); ++k) {
    const int32_t replacement = replacements[k].first;
    if (replacement == surface || (old != extendedToOld.end() && replacement == old->second)) {
      face = faces[k];
      return true;
    }
  }
  return false;
}

// Turns each usable group of the report into one entry. A group holds the surface first and then
// its faces: {70, 12, 13} gives key 70 with faces 12 and 13. The eight doubles come from the wide
// list at the same index. Entries are added to what the caller passes in; neither output is
// cleared.
bool UpdateManager::SurfaceExtensionCheckReport(std::map<int32_t, SurfaceExtensionData>& extensions,
                                                std::vector<int32_t>& surfaces) {
  const ZEM::TargetEntitiesCallback targetsOf = ZEM::StaticData::GetGetTargetEntitiesCallback();
  const std::set<int32_t> removed = GetEntitiesRemovedByTracking();
  LXUtils& lx = m_session->GetLXUtils();
  bool found = false;
  for (const KernelReportRecord& record : m_faceChangeReport.records) {
    if (record.value != kExtendedSurfaceStatus) continue;
    // The answer says that a matching record had groups at all, not that a group survived the
    // checks below. A caller can therefore get true together with an empty surfaces list.
    found = found || !record.intListsA.empty();
    for (size_t g = 0; g < record.intListsA.size(); ++g) {
      const std::vector<int32_t>& group = record.intListsA[g];
      if (group.empty()) continue;
      int32_t key = group.front();
      std::vector<int32_t> faces(group.begin() + 1, group.end());
      std::vector<int32_t> candidates = faces;
      int32_t replaced = 0;
      // A group without faces is a surface no face lies on yet. Its replaced face is looked up
      // only so that the removal test below has something to check; it goes into candidates, never
      // into the faces stored with the data.
      if (candidates.empty() && GetFaceReplacedBySurface(key, replaced)) candidates.push_back(replaced);
      if (std::any_of(candidates.begin(), candidates.end(),
                      [&](int32_t f) { return removed.count(f) != 0; }))
        continue;
      // Groups without their eight values are passed over.
      if (g >= record.wideLists.size() || record.wideLists[g].size() < 8) continue;
      SurfaceExtensionData data;
      for (int k = 0; k < 8; ++k) data.values[k] = ValueOf(record.wideLists[g][static_cast<size_t>(k)]);
      data.faces = faces;
      // With a target callback set, the reported faces are exchanged for the faces it returns, and
      // the key becomes the geometry of the first of these. Later steps then work on the target
      // surface and not on the one named in the report. A group whose faces have no target is left
      // out.
      if (targetsOf != nullptr && !faces.empty()) {
        ZEM::Array<int> entities;
        for (int32_t f : faces) entities.Add(f);
        ZEM::Array<int> targets;
        targetsOf(entities, LX_CLASS_face, targets);
        if (targets.GetSize() == 0) continue;
        data.faces.clear();
        for (int i = 0; i < targets.GetSize(); ++i) data.faces.push_back(targets[i]);
        int32_t geometry = 0;
        lx.GetAnalyticData(data.faces.front(), &geometry, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr);
        key = geometry;
      }
      surfaces.push_back(key);
      // emplace does not overwrite, so of two groups that end up with the same key the first keeps
      // its data, although the key is pushed to surfaces each time. The data is moved from here
      // and must not be read afterwards.
      extensions.emplace(key, std::move(data));
    }
  }
  return found;
}

bool UpdateManager::TestSurfaceExtensionCheckReport(
    std::map<int32_t, SurfaceExtensionData>& extensions, std::vector<int32_t>& surfaces, bool) {
  if (!SurfaceExtensionCheckReport(extensions, surfaces)) return false;
  KernelReport again;
  return KWMUtils::ReportIdentifyRecords(again);
}

// ---- Filtering and the host's answer ----

std::vector<int32_t> UpdateManager::SurfaceExtensionDiscardDeclinedSurfaces(
    std::vector<int32_t> surfaces) {
  std::vector<int32_t> kept;
  // The order of the input is kept, which matters because the host's answers are later matched to
  // the offered surfaces by index.
  for (int32_t s : surfaces)
    if (m_declinedExtendedSurfaces.count(s) == 0) kept.push_back(s);
  return kept;
}

// Besides returning the surfaces that may be offered, this records each dropped one in
// m_declinedExtendedSurfaces, so a surface dropped once is also discarded by later calls of
// SurfaceExtensionDiscardDeclinedSurfaces. Calling it is not free of effects, even when the result
// is ignored.
std::vector<int32_t> UpdateManager::SurfaceExtensionFilterSurfacesReported(
    std::vector<int32_t> surfaces, std::set<int32_t> replaceSurfaceInputs) {
  ModelStageTimer timer(m_session, kFilterStage);
  LXUtils& lx = m_session->GetLXUtils();
  std::vector<int32_t> result;
  std::set<int32_t> offsetFaces;
  for (int32_t s : surfaces) {
    std::vector<int32_t> faces;
    lx.SurfAskFaces(s, &faces);
    bool drop = false;
    if (faces.empty()) {
      // A surface that carries no face is of use only as the input of a replace operation, where
      // it is exchanged without touching faces. Otherwise there would be nothing to move onto the
      // host's surface.
      drop = replaceSurfaceInputs.count(s) == 0;
    } else {
      std::vector<int32_t> mutual;
      if (m_session->EntityIsBlendWithMutuallyDependent(faces, mutual) && !mutual.empty())
        drop = true;
      for (int32_t f : faces) {
        std::vector<int32_t> first;
        std::vector<int32_t> second;
        if (!m_session->FaceGetOffsetFaces(f, first, second)) continue;
        // The face's own side first, its partners across the offset second.
        if (Holds(second, f)) std::swap(first, second);
        // Of two surfaces joined by an offset only the first one met is kept. If face 12 on the
        // first surface is offset from face 30 on the second, 12 is remembered here, and when 30
        // is reached its partner 12 is found and the second surface is dropped. The result thus
        // depends on the order of the input.
        if (std::any_of(second.begin(), second.end(),
                        [&](int32_t g) { return offsetFaces.count(g) != 0; }))
          drop = true;
        else
          offsetFaces.insert(first.begin(), first.end());
      }
      // The first face decides for the whole surface; faces is known to be non-empty in this
      // branch.
      if (ZEMBody::FromEntity(faces.front()).IsConstruction(m_session->GetVersion())) drop = true;
    }
    if (drop)
      m_declinedExtendedSurfaces.insert(s);
    else
      result.push_back(s);
  }
  return result;
}

// Accepts either no answer at all or exactly one entry per offered surface. A zero entry means the
// host declines that surface. Every other entry must be a live surface in the same partition as
// the one it replaces. With count 3, {81, 0, 83} can pass with zeroCount 1, while {81, 83} is
// refused.
bool UpdateManager::SurfaceExtensionCheckCallbackOutput(const std::vector<int32_t>& surfaces,
                                                        ZEM::Array<int>& newSurfaces, int count,
                                                        int& returnedCount, int& zeroCount) {
  returnedCount = newSurfaces.GetSize();
  zeroCount = 0;
  if (returnedCount == 0) return true;
  if (returnedCount != count) return false;
  LXUtils& lx = m_session->GetLXUtils();
  bool ok = true;
  for (int i = 0; i < returnedCount; ++i) {
    const int32_t t = newSurfaces[i];
    if (t == 0) {
      ++zeroCount;
      continue;
    }
    const bool fits = static_cast<size_t>(i) < surfaces.size() && lx.EntityIs(t) &&
                      lx.EntityIsSurf(t) &&
                      lx.EntityAskPartition(t) == lx.EntityAskPartition(surfaces[i]);
    ok = ok && fits;
  }
  return ok;
}

// ---- Replacing ----

void UpdateManager::ReplaceExtendedSurfaces(std::map<int32_t, SurfaceExtensionData>& extensions,
                                            std::vector<int32_t> surfaces,
                                            OperationsManager* operations,
                                            ZEM::ResultType& result) {
  ModelStageTimer timer(m_session, kReplaceStage);
  if (!m_session->SurfaceExtensionCallbackIsSet() || surfaces.empty()) return;
  std::set<int32_t> all;
  std::set<int32_t> inputs;
  if (operations != nullptr) operations->GetReplaceSurfaceParameters(all, inputs);
  // Filtering runs first and adds to the declined set, then the discard removes surfaces declined
  // earlier, whether by the filter or by the host.
  const std::vector<int32_t> offered = SurfaceExtensionDiscardDeclinedSurfaces(
      SurfaceExtensionFilterSurfacesReported(surfaces, inputs));
  const int n = static_cast<int>(offered.size());
  if (n == 0) return;

  ZEM::Array<ZEM::SurfaceChangeData> changes;
  for (int32_t s : offered) {
    const SurfaceExtensionData& data = extensions[s];
    const double* v = data.values;
    // The eight values are two sets of four, and value k is compared with value k + 4. With v[0] =
    // 0.0 and v[4] = 0.002 the first flag is raised; with equal values it stays 0.
    auto changeOf = [&](int k) {
      return static_cast<ZEM::ParameterChangeType>(std::fabs(v[k] - v[k + 4]) > kParameterTolerance);
    };
    changes.Add(ZEM::SurfaceChangeData(s, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                          changeOf(0), changeOf(1), changeOf(2), changeOf(3)));
  }
  ZEM::Array<int> newSurfaces;
  {
    ModelStageTimer callback(m_session, kCallbackStage);
    const ZEM::SurfaceExtensionCallback host = m_session->GetSurfaceExtensionCallback();
    if (host == nullptr ||
        host(m_session->GetTag(), changes, 0, newSurfaces) != ZEM::SurfaceExtensionCallbackStatus(0)) {
      result = ZEM::ResultTypeHostRefused;
      return;
    }
  }
  int m = 0;
  int zeros = 0;
  if (!SurfaceExtensionCheckCallbackOutput(offered, newSurfaces, n, m, zeros)) {
    result = ZEM::ResultTypeNotSettled;
    return;
  }
  // Surfaces the host left without a replacement are remembered, so they are not offered again. An
  // empty answer gives m = 0 and declines all of them. This has to precede the early return below,
  // or those refusals would be forgotten.
  for (int i = 0; i < n; ++i)
    if (i >= m || newSurfaces[i] == 0) m_declinedExtendedSurfaces.insert(offered[i]);
  if (m == 0 || zeros == n) return;

  LXUtils& lx = m_session->GetLXUtils();
  std::vector<int32_t> faceList;
  std::vector<int32_t> surfaceList;
  std::vector<int32_t> senseList;
  for (int i = 0; i < n && result == ZEM::ResultTypeSuccess; ++i) {
    const int32_t s = offered[i];
    if (i >= m || newSurfaces[i] == 0) continue;
    const int32_t t = newSurfaces[i];
    // Surfaces belonging to a replace operation take no part in the face replacement. An input
    // surface is exchanged inside the operation; one that is known to the operations but is not an
    // input cannot be exchanged and ends the loop with an error.
    if (all.count(s) != 0) {
      if (inputs.count(s) == 0) {
        result = ZEM::ResultTypeNotApplicable;
      } else if (operations == nullptr ||
                 !operations->HasOperationsOfType(ZEM::OperationTypeReplaceWithFaces) ||
                 !operations->SetExtendedReplacementSurfaceData(s, t)) {
        result = ZEM::ResultTypeInputNotExchanged;
      }
      continue;
    }
    std::vector<int32_t> faces = extensions[s].faces;
    std::vector<int32_t> onSurface;
    lx.SurfAskFaces(s, &onSurface);
    // If at least one reported face still lies on the surface, the other faces on it are moved
    // along, so that they are not left behind on the old surface. With reported {12} and {12, 15,
    // 14} on the surface, the list becomes {12, 14, 15}. Without a common face only the reported
    // ones are used.
    if (!faces.empty() && std::any_of(onSurface.begin(), onSurface.end(),
                                      [&](int32_t f) { return Holds(faces, f); }))
      for (int32_t f : Sorted(onSurface))
        if (!Holds(faces, f)) faces.push_back(f);
    for (int32_t f : faces) {
      if (!lx.EntityIs(f)) {
        result = ZEM::ResultTypeFaceGone;
        break;
      }
      bool sense = true;
      lx.TopolAskOrientedGeometry(f, sense);
      // The three lists are parallel: entry i of each gives a face, its new surface and the face's
      // present orientation, passed as 1 or 0.
      faceList.push_back(f);
      surfaceList.push_back(t);
      senseList.push_back(sense ? 1 : 0);
    }
  }
  if (result != ZEM::ResultTypeSuccess || faceList.empty()) return;
  bool changed = false;
  const ZEM::ResultType replaced =
      SurfaceExtensionDoReplaceFaces(faceList, surfaceList, senseList, true, changed);
  if (changed) {
    result = ZEM::ResultTypeChangeFlagRaised;
  } else if (replaced == ZEM::ResultTypeAborted) {
    // An abort is the caller's to answer.
  } else if (replaced != ZEM::ResultTypeSuccess) {
    result = ZEM::ResultTypeReplaceFailed;
  } else {
    std::map<int32_t, SurfaceExtensionData> again;
    std::vector<int32_t> more;
    // The face change has been given m_faceChangeReport to fill, so this second reading looks at
    // the outcome of the replacement. Any surface left after filtering and discarding means
    // another round is needed, which the result tells the caller.
    SurfaceExtensionCheckReport(again, more);
    if (!SurfaceExtensionDiscardDeclinedSurfaces(SurfaceExtensionFilterSurfacesReported(more, inputs))
             .empty())
      result = ZEM::ResultTypeStillExtended;
  }
}

// ---- The replace-faces change ----

ZEM::ResultType UpdateManager::SurfaceExtensionDoReplaceFaces(const std::vector<int32_t>& faces,
                                                              const std::vector<int32_t>& surfaces,
                                                              const std::vector<int32_t>& senses,
                                                              bool, bool& changed) {
  ReblendChainArray chains;
  OffsetDataArray offsets;
  ChamferChainArray chamfers;
  LaminarEdgeControlDataUnitArray laminarEdges;
  CoincidentControlDataArray coincident;
  const std::set<int32_t> faceSet(faces.begin(), faces.end());
  // A failure found here or in the coincidence check is held back until the changer has been built
  // and set up. A failing SetupReplaceFaces therefore answers first, and the pending code is
  // returned only after it.
  ZEM::ResultType pending = m_session->FindAllDependentDataRecursivelyFromFaces(
      m_session->GetVersion(), m_session->GetModellingTolerance(),
      m_session->GetIncludeMutuallyDependentBlends(), faceSet, chains, offsets, chamfers,
      laminarEdges, coincident);
  for (CoincidentControlData* control : coincident.GetAllCoincidentControlData())
    if (control != nullptr && !control->AreFacesValidForConfigure(m_session)) {
      pending = ZEM::ResultTypeFacesNotValid;
      break;
    }

  // Labelled-only blends on anything but analytic unders are not rebuilt.
  std::vector<int32_t> blends;
  chains.GetAllBlendFaces(&blends);
  std::vector<int32_t> dependentBlends;
  chains.GetAllDependentBlendFaces(&dependentBlends);
  blends.insert(blends.end(), dependentBlends.begin(), dependentBlends.end());
  LXUtils& lx = m_session->GetLXUtils();
  std::set<int32_t> excluded;
  for (int32_t blend : blends) {
    if (excluded.count(blend) != 0 || !m_session->EntityIsBlendLabelledOnly(blend)) continue;
    std::vector<int32_t> unders;
    m_session->EntityGetBlendUnders(blend, unders);
    // One under outside the classes 4001 to 4005 is enough to exclude the blend: 4005 is accepted
    // and 4006 is not. A blend without unders is kept, since any_of over an empty list is false.
    if (std::any_of(unders.begin(), unders.end(), [&](int32_t u) {
          const int32_t c = lx.EntityAskGeometryClass(u);
          return c < 4001 || c > 4005;
        }))
      excluded.insert(blend);
  }
  if (!excluded.empty()) {
    ReblendChainArray rebuilt;
    for (const ReblendChain* chain : chains.GetChains()) {
      std::vector<int32_t> own;
      chain->GetBlendFaces(&own);
      for (int32_t x : excluded) {
        if (Holds(own, x)) continue;
        std::vector<int32_t> added;
        rebuilt.AddChain(*chain, added, nullptr);
      }
    }
    for (const auto& [under, indices] : chains.GetDependentChainsByUnder())
      for (int index : indices) {
        if (index < 0 || static_cast<size_t>(index) >= chains.GetDependentChains().size()) continue;
        std::vector<int32_t> own;
        chains.GetDependentChains()[static_cast<size_t>(index)]->GetBlendFaces(&own);
        std::vector<int32_t> kept;
        // A dependent chain is trimmed rather than dropped: blends {9, 7} with 9 excluded leave
        // {7}. It disappears only when no blend remains.
        for (int32_t f : Sorted(own))
          if (excluded.count(f) == 0) kept.push_back(f);
        if (!kept.empty()) rebuilt.AddDependentChain(under, ReblendChain(kept, 0.0));
      }
    chains = rebuilt;
  }

  ModelStageTimer construct(m_session, kConstructorStage);
  FaceChanger changer(m_session, false, nullptr, chains, offsets, chamfers, laminarEdges,
                      coincident, ZEM::StepFaceOff, ZEM::StepFaceOff, false);
  // Closed by hand because the changer must outlive this stage; otherwise the constructor's timer
  // would also cover the set-up and the face change.
  construct.Close();
  {
    ModelStageTimer setup(m_session, kSetupStage);
    if (!changer.SetupReplaceFaces(faces, surfaces, senses,
                                   std::vector<bool>(faces.size(), true)))
      return ZEM::ResultTypeFailure;
  }
  if (pending != ZEM::ResultTypeSuccess) return pending;
  // The changer gets the address of the caller's flag, so this has to be set before
  // CallFaceChange, and the caller may read the flag only afterwards.
  changer.SetReplaceFacesResult(&changed);
  FaceChangeOptions options;
  SurfaceExtensionSetFaceChangeOptions(options, faces, chains, chamfers);
  ModelStageTimer change(m_session, kFaceChangeStage);
  KWM_ENTITY_track_r_s tracking{};
  const int code = changer.CallFaceChange(&options, &tracking, nullptr, &m_faceChangeReport, nullptr);
  // The tracking record is freed whatever the code was. It was zeroed at its declaration, so
  // freeing is also defined when the call filled nothing in.
  KWM_ENTITY_track_r_f(&tracking);
  return code != 0 ? ZEM::ResultTypeFaceChangeFailed : ZEM::ResultTypeSuccess;
}

// Lists the edges of the replaced faces for which the face change gets an edge entry. An edge
// shared by two replaced faces is met twice but added once, and edges that do not have exactly two
// sides are passed over.
void UpdateManager::SurfaceExtensionSetFaceChangeOptions(FaceChangeOptions& options,
                                                         const std::vector<int32_t>& faces,
                                                         ReblendChainArray& chains,
                                                         ChamferChainArray& chamfers) {
  std::vector<int32_t> dependent;
  chains.GetAllDependentBlendFaces(&dependent);
  const std::set<int32_t> dependentBlends(dependent.begin(), dependent.end());
  const std::set<int32_t> replaced(faces.begin(), faces.end());
  LXUtils& lx = m_session->GetLXUtils();
  std::set<int32_t> added;
  std::vector<int32_t> listed;
  for (int32_t face : faces) {
    std::vector<int32_t> edges;
    lx.FaceAskEdges(face, edges);
    for (int32_t e : edges) {
      if (added.count(e) != 0) continue;
      std::vector<int32_t> sides;
      lx.EdgeAskFaces(e, sides);
      if (sides.size() != 2) continue;
      const bool first = replaced.count(sides[0]) != 0;
      const bool second = replaced.count(sides[1]) != 0;
      // Exactly one side is being replaced here. If the neighbour is a dependent blend or belongs
      // to a chamfer, the edge is left out: with face 12 replaced and 30 a dependent blend, their
      // common edge gets no entry. When both sides are replaced this test does not apply.
      if (first != second) {
        const int32_t other = first ? sides[1] : sides[0];
        if (other != 0 && (dependentBlends.count(other) != 0 || chamfers.ContainsChamferEntity(other)))
          continue;
      }
      added.insert(e);
      listed.push_back(e);
    }
  }
  // The vector is walked instead of the set, so the options receive the edges in the order in
  // which the faces were visited.
  for (int32_t e : listed) options.AddEdgeCurve(e, 0, 0.0, kEdgeTolerance, 0, 1);
}

}  // namespace ZEMUNIT015
