// One lump of a cut and paste: faces that move rigidly together, cut out of their body into a
// body of their own before the toolkit's face change and pasted back with their transform after
// it. A value record kept by its cut-and-paster; the status history says what happened to it.
#pragma once

#include <kwm/kwm.h>
#include <zem/Callbacks.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class CutAndPaster;
class Interaction;

// What a status pair speaks of, and how it went.
enum LumpStatusStep { LumpStatusStepCut = 0, LumpStatusStepPaste = 1, LumpStatusStepFaceChange = 2 };
enum LumpStatusOutcome {
  LumpStatusOutcomeSuccess = 0,
  LumpStatusOutcomeToolkitFailed = 1,
  LumpStatusOutcomeBlendCheckFailed = 2
};

struct CutAndPasteLump {
  // By the convexity of the boundary edges (a boss's are concave, a pocket's convex); lumps of
  // kind 1 are cut first and pasted last.
  static constexpr int kKindConcaveBoundary = 1;
  static constexpr int kKindConvexBoundary = 2;

  CutAndPasteLump(CutAndPaster* owner, const std::vector<int32_t>& faces, int32_t transform,
                  int kind);
  CutAndPasteLump(const CutAndPasteLump&) = default;
  CutAndPasteLump& operator=(const CutAndPasteLump&) = default;

  // The cut of the lump's faces (the alternate faces when asked); the cut faces join the set.
  bool Cut(int index, bool useAlternateFaces, Interaction* session, std::set<int32_t>& cutFaces,
           KWM_ENTITY_track_r_s* tracking, int* toolkitError);
  // The paste of the cut body back into its source body with the lump's transform.
  bool Paste(int index, Interaction* session, KWM_ENTITY_track_r_s* tracking);
  // True when the former boundary edges now border exactly one face they did not border.
  bool HasSingleNewBoundaryFace() const;
  void ApplyAlternateEntities(ZEM::AlternateEntitiesCallback callback);
  // Deletes the cut body; it is forgotten only when the deletion succeeded.
  bool DeleteCutBody();
  void ForgetCutBody() { cutBody = 0; }
  void ClearPastedFaces() { pastedFaces.clear(); }
  void AddStatus(LumpStatusStep step, LumpStatusOutcome outcome) {
    statusHistory.emplace_back(step, outcome);
  }

  int32_t transform = 0;
  int32_t cutBody = 0;
  int32_t sourceBody = 0;
  std::vector<int32_t> faces;
  std::vector<int32_t> alternateFaces;
  std::vector<int32_t> pastedFaces;
  std::vector<std::pair<int, int>> statusHistory;
  bool toBeCut = true;
  CutAndPaster* owner = nullptr;
  int kind = kKindConcaveBoundary;
  std::set<int32_t> boundaryEdges;
  std::set<int32_t> boundaryEdgeFaces;
};

}  // namespace ZEMUNIT015
