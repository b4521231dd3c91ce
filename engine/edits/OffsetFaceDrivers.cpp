/*
 * Checks and runs edits on faces and bodies that callers request by tag. An offset first passes
 * the face checks, which reject repeated faces and those whose relations already fix them, and
 * then goes through a solver operation and a session update. Paste and blend reordering fill an
 * option record, call the model directly and turn its error code into a result. A separate query
 * tells whether an offset of wall faces moves one side or both. The drivers keep no state between
 * calls.
 */
#include "edits/OffsetFaceDrivers.h"

#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "edits/Model.h"
#include "edits/OffsetFacesOptions.h"
#include "edits/PasteOptions.h"
#include "edits/ReorderBlendsOptions.h"
#include "finders/identify/ZEMOffsetData.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// An absolute difference, used for offsets and thicknesses alike: 1.0 and 1.000000005 count as
// equal, 1.0 and 1.00000002 do not.
constexpr double kEqualTolerance = 1e-8;
constexpr int kFaceListedTwice = 49;
constexpr int kFaceFixed = 16;
constexpr int kFaceRadiusDriven = 17;
constexpr int kOffsetTypeOneSide = 1;
constexpr int kOffsetTypeBothSides = 2;

// A toolkit tracking result that is released however the driver leaves.
struct TrackingResult {
  // Cleared at the start, so the destructor has a defined record to release even if the model call
  // never filled it. Don't copy this struct, as both copies would release the same contents.
  KWM_ENTITY_track_r_s record{};
  ~TrackingResult() { KWM_ENTITY_track_r_f(&record); }
};

// The relation types referencing each face of the list, from one walk of the session's
// relations.
std::map<int32_t, std::set<int>> RelationTypesOfFaces(Interaction* session,
                                                      const std::vector<int32_t>& faces) {
  // Faces without any relation get no entry, so callers must look them up with find and compare
  // with the end.
  std::map<int32_t, std::set<int>> types;
  const std::set<int32_t> wanted(faces.begin(), faces.end());
  for (const Relation* relation : session->GetRelations()) {
    if (relation == nullptr) continue;
    for (const Reference* reference : relation->GetReferences())
      if (reference != nullptr && wanted.count(reference->GetEntityTag()) != 0)
        types[reference->GetEntityTag()].insert(static_cast<int>(relation->GetType()));
  }
  return types;
}

std::vector<int32_t> SortedIntersection(std::vector<int32_t> side,
                                        const std::vector<int32_t>& sortedInput) {
  // The intersection needs both lists sorted. The side is sorted here in its own copy; the input
  // must come sorted from the caller.
  std::sort(side.begin(), side.end());
  std::vector<int32_t> common;
  std::set_intersection(side.begin(), side.end(), sortedInput.begin(), sortedInput.end(),
                        std::back_inserter(common));
  // Tag 0 is no face, so it must not count as a match: {7, 0, 5} against {0, 5, 9} leaves only 5.
  common.erase(std::remove(common.begin(), common.end(), 0), common.end());
  return common;
}

}  // namespace

bool FaceHasRelationOfType(Interaction* session, int32_t face, int relationType) {
  if (session == nullptr) return false;
  const auto types = RelationTypesOfFaces(session, {face});
  const auto found = types.find(face);
  return found != types.end() && found->second.count(relationType) != 0;
}

// The first face that fails decides the result. Relations are tested before the face type, so a
// fixed tag that is not a face is reported as fixed.
int CheckOffsetFaces(Interaction* session, const std::vector<int32_t>& faces) {
  if (session == nullptr || faces.empty()) return ZEM::ResultTypeObjectNotFound;
  const auto types = RelationTypesOfFaces(session, faces);
  LXUtils& lx = session->GetLXUtils();
  std::set<int32_t> seen;
  for (int32_t face : faces) {
    if (!seen.insert(face).second) return kFaceListedTwice;
    const auto found = types.find(face);
    if (found != types.end()) {
      const std::set<int>& of = found->second;
      // Fixed comes first, so a face that is both fixed and driven by a radius is reported as
      // fixed.
      if (of.count(ZEM::RelationTypeFixed) != 0) return kFaceFixed;
      if (of.count(ZEM::RelationTypeRadius) != 0 || of.count(ZEM::RelationTypeMinorRadius) != 0)
        return kFaceRadiusDriven;
    }
    if (!lx.EntityIsFace(face)) return ZEM::ResultTypeObjectNotFound;
  }
  return ZEM::ResultTypeSuccess;
}

// All the faces must agree with the first one on thickness, dominance and whether their opposite
// faces were given too. An answer is returned even when they don't, so it counts only if the error
// output is 0.
int GetOffsetTypeForShellFaces(Interaction* session, const std::vector<int32_t>& faces,
                               bool bothSides, double wantedThickness, double* thicknessChange,
                               int* error) {
  int failed = 0;
  std::vector<int32_t> sorted = faces;
  std::sort(sorted.begin(), sorted.end());
  int answer = bothSides ? kOffsetTypeBothSides : kOffsetTypeOneSide;
  bool firstEmpty = false;
  ZEM::OffsetDominanceType dominance = ZEM::OffsetDominanceTypeNone;
  double thickness = 0.0;
  for (size_t i = 0; i < faces.size() && failed == 0; ++i) {
    std::vector<ZEMOffsetData> data;
    if (session == nullptr || !session->FaceGetOpposedOffsetData(faces[i], data) ||
        data.empty()) {
      failed = 1;
      break;
    }
    const ZEMOffsetData& offset = data.front();
    // Both sides move when the faces across the wall are among the faces given.
    std::vector<int32_t> own;
    std::vector<int32_t> across;
    offset.GetFaces(faces[i], own, across);
    const bool empty = SortedIntersection(across, sorted).empty();
    // The first face sets the values that the others are compared with.
    if (i == 0) {
      firstEmpty = empty;
      dominance = offset.GetDominanceType();
      thickness = offset.GetThickness();
    } else if (empty != firstEmpty || offset.GetDominanceType() != dominance ||
               std::fabs(offset.GetThickness() - thickness) > kEqualTolerance) {
      failed = 1;
      break;
    }
    // Overrides a caller who asked for one side only, since the opposite faces are in the list as
    // well.
    if (!empty) answer = kOffsetTypeBothSides;
  }
  if (failed == 0) {
    // Written only when the thickness really differs, so the caller must set it beforehand. The
    // change has no sign: a wall of 3 gives 2 for a wanted 5 and for a wanted 1.
    if (thicknessChange != nullptr && std::fabs(wantedThickness - thickness) > kEqualTolerance)
      *thicknessChange = std::fabs(wantedThickness - thickness);
    if (dominance == ZEM::OffsetDominanceTypeSymmetric) answer = kOffsetTypeBothSides;
  }
  if (error != nullptr) *error = failed;
  return answer;
}

// Returns the update status and puts the outcome in the result; a request refused before the
// update returns 0.
int DoOffsetFaces(Interaction* session, const std::vector<int32_t>& faces,
                  const std::vector<double>& offsets, OffsetFacesOptions* options, int& result) {
  result = CheckOffsetFaces(session, faces);
  if (result != ZEM::ResultTypeSuccess) return 0;
  // The operation takes a single value, so all offsets must match the first: {2, 2} passes, {2,
  // 2.5} and an empty list are refused.
  const bool equal =
      !offsets.empty() && std::all_of(offsets.begin(), offsets.end(), [&](double offset) {
        return std::fabs(offset - offsets.front()) <= kEqualTolerance;
      });
  if (!equal) {
    result = ZEM::ResultTypeObjectNotFound;
    return 0;
  }
  auto operations = std::make_unique<OperationsManager>();
  operations->CreateSolverOffsetFacesOperation(session, faces, options, 0, true);
  result = operations->SetCurrentOperationValue(offsets.front());
  const ZEM::UpdateStatus status = session->Update(operations.get());
  // Any status other than a changed model replaces the earlier result with a failure.
  if (status != ZEM::UpdateStatusModelChanged) result = ZEM::ResultTypeFailure;
  return static_cast<int>(status);
}

// The tool comes before the target here, but Model::BodyPaste takes the target first; swapping
// them would paste the wrong way round.
int DoBodyPaste(Interaction* session, ZEMBody tool, ZEMBody target, int transform,
                PasteOptions* options) {
  if (session == nullptr || options == nullptr) return ZEM::ResultTypeObjectNotFound;
  KWM_BODY_paste_o_s record = options->GetOptions();
  TrackingResult tracking;
  const int code = Model::BodyPaste(session, target, tool, transform, &record, &tracking.record,
                                    true, nullptr);
  return KWMUtils::ResultFromKWMError(code);
}

int DoReorderBlends(Interaction* session, const std::vector<int32_t>& firstFaces,
                    const std::vector<int32_t>& secondFaces, ReorderBlendsOptions*) {
  if (session == nullptr) return ZEM::ResultTypeObjectNotFound;
  KWM_FACE_reorder_blends_o_s record{};
  record.format = ReorderBlendsOptions::kRecordVersion;
  record.tolerance = session->GetModellingTolerance();
  // Copied because the model call is handed writable pointers, while the caller's lists are const.
  std::vector<int32_t> first = firstFaces;
  std::vector<int32_t> second = secondFaces;
  TrackingResult tracking;
  const int code = Model::FaceReorderBlends(
      session, static_cast<int>(first.size()), first.data(), static_cast<int>(second.size()),
      second.data(), &record, &tracking.record, true, nullptr);
  return KWMUtils::ResultFromKWMError(code);
}

}  // namespace ZEMUNIT015
