// One lump's cut and paste through the toolkit, and the checks made on the body after each.
#include "solver/apply/CutAndPasteLump.h"

#include <lithocore/lx.h>
#include <zem/Array.h>

#include <cassert>

#include "edits/ModelStageTimer.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/CutAndPaster.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kCutStage = 267;
constexpr int kPasteStage = 268;
// Option words of the cut and the paste that only the toolkit interprets.
constexpr int kCutOptionsFormat = 5;
constexpr int kPasteOptionsFormat = 6;
constexpr int kPasteWord1 = 50262;
constexpr int kPasteWord2 = 50350;

}  // namespace

CutAndPasteLump::CutAndPasteLump(CutAndPaster* owner, const std::vector<int32_t>& faces,
                                 int32_t transform, int kind)
    : transform(transform), faces(faces), owner(owner), kind(kind) {}

// Cuts the lump's faces, or their alternates, out of their body and keeps the bodies that Paste
// needs. The source body is taken from the first face, so the faces must share one body.
bool CutAndPasteLump::Cut(int, bool useAlternateFaces, Interaction* session,
                          std::set<int32_t>& cutFaces, KWM_ENTITY_track_r_s* tracking,
                          int* toolkitError) {
  std::vector<int32_t> toCut = useAlternateFaces ? alternateFaces : faces;
  assert(!toCut.empty());
  // Starts as an error so that an empty face list takes the failure path where assert is compiled
  // out.
  int code = KWM_ERROR_bad_input;
  int32_t body = 0;
  int32_t source = 0;
  if (!toCut.empty()) {
    // Asked before FaceCut, while the faces still sit in the body they came from.
    source = session->EntityGetParentBody(toCut.front()).GetTag();
    KWM_FACE_cut_o_s options{};
    options.format = kCutOptionsFormat;
    options.tag = 0;
    options.report_token = KWM_report_methods_no_c;
    options.heal_token = KWM_heal_auto_c;
    options.dependent_blends = 1;
    ModelStageTimer timer(session, kCutStage);
    code = KWMUtils::FaceCut(session->GetVersion(), static_cast<int32_t>(toCut.size()),
                             toCut.data(), &options, &body, tracking);
  }
  if (toolkitError != nullptr) *toolkitError = code;
  // The boundary check runs only after a successful cut. It can reject the lump while the reported
  // toolkit code is 0, so callers must look at the return value too.
  if (code != 0 || HasSingleNewBoundaryFace()) {
    AddStatus(LumpStatusStepCut, LumpStatusOutcomeToolkitFailed);
    toBeCut = false;
    return false;
  }
  // Adds to the caller's set without clearing it, so it can collect faces over several lumps.
  cutFaces.insert(toCut.begin(), toCut.end());
  cutBody = body;
  sourceBody = source;
  AddStatus(LumpStatusStepCut, LumpStatusOutcomeSuccess);
  return true;
}

// Gathers the faces now next to the boundary edges that are not in boundaryEdgeFaces. If edges 11
// and 12 both touch new face 40 the set is {40} and the answer is true; with 40 and 41, or none,
// it is false.
bool CutAndPasteLump::HasSingleNewBoundaryFace() const {
  LXUtils& lx = owner->GetInteraction()->GetLXUtils();
  std::set<int32_t> collected;
  for (int32_t edge : boundaryEdges) {
    // A stored edge may no longer exist, so its tag is checked before its class is asked.
    if (!lx.EntityIs(edge) || lx.EntityAskClass(edge) != LX_CLASS_edge) continue;
    std::vector<int32_t> edgeFaces;
    lx.EdgeAskFaces(edge, edgeFaces);
    for (int32_t face : edgeFaces)
      if (boundaryEdgeFaces.count(face) == 0) collected.insert(face);
  }
  return collected.size() == 1;
}

bool CutAndPasteLump::Paste(int, Interaction* session, KWM_ENTITY_track_r_s* tracking) {
  KWM_BODY_paste_o_s options{};
  options.format = kPasteOptionsFormat;
  options.paste_type = KWM_paste_default_c;
  options.flag = 0;
  options.word_1 = kPasteWord1;
  options.reblend = KWM_paste_reblend_c;
  options.word_2 = kPasteWord2;
  int code = 0;
  {
    // The inner block ends the timer with the paste, leaving the checks below out of the stage.
    ModelStageTimer timer(session, kPasteStage);
    code = KWMUtils::BodyPaste(session->GetVersion(), sourceBody, cutBody, transform, &options,
                               tracking);
  }
  if (code != 0) {
    AddStatus(LumpStatusStepPaste, LumpStatusOutcomeToolkitFailed);
    toBeCut = false;
    return false;
  }
  std::map<int32_t, int32_t> oldToNew;
  // Supplies the old-to-new map that both the blend check and the pasted-face list read, so it
  // must run first.
  owner->ProcessReferenceAttributesForPaste(cutBody, sourceBody, oldToNew);
  if (!owner->CheckBlendStatusOfLump(oldToNew)) {
    AddStatus(LumpStatusStepPaste, LumpStatusOutcomeBlendCheckFailed);
    toBeCut = false;
    return false;
  }
  AddStatus(LumpStatusStepPaste, LumpStatusOutcomeSuccess);
  pastedFaces.clear();
  for (int32_t face : faces) {
    const auto found = oldToNew.find(face);
    // Faces with no entry, or mapped to 0, are dropped: faces {5, 6, 7} with 5 to 50 and 7 to 0
    // give {50}. Positions therefore need not line up with faces.
    if (found != oldToNew.end() && found->second != 0) pastedFaces.push_back(found->second);
  }
  return true;
}

void CutAndPasteLump::ApplyAlternateEntities(ZEM::AlternateEntitiesCallback callback) {
  // The callback is not asked about a lump already ruled out by a failed cut or paste.
  if (!toBeCut || callback == nullptr) return;
  ZEM::Array<int> entities;
  entities.Add(static_cast<int>(faces.size()), faces.data());
  ZEM::Array<ZEM::Array<int>> answers;
  callback(entities, LX_CLASS_face, answers);
  // Faces with an empty answer add nothing: answers {21, 22}, {} and {23} for three faces give
  // {21, 23}.
  alternateFaces.clear();
  // One alternate per face, taken once: repeating it would hand the cut the same face twice.
  for (int i = 0; i < answers.GetSize() && i < static_cast<int>(faces.size()); ++i)
    if (answers[i].GetSize() > 0) alternateFaces.push_back(answers[i][0]);
}

bool CutAndPasteLump::DeleteCutBody() {
  // Nothing held counts as success, so a repeated call is harmless.
  if (cutBody == 0) return true;
  if (!owner->GetInteraction()->GetLXUtils().EntityDelete(cutBody)) return false;
  // Cleared only after the delete succeeds, so a failed one keeps the tag and can be tried again.
  cutBody = 0;
  return true;
}

}  // namespace ZEMUNIT015
