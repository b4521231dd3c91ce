/*
 * Turns a wall thickness into hollowing offsets, checks that existing walls are uniform, and gives
 * a wall a new thickness through a solver operation. The body check runs the face check on its
 * faces; that one takes the opposed faces from the session's offset data and measures them with
 * temporary relations. Two small guard types release the tracking record and the test references
 * however a function leaves. The thickness change validates the faces, then obtains the offset
 * type and the amount of change, and only then builds and runs an update.
 */
#include "edits/ShellDrivers.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <memory>

#include "edits/Model.h"
#include "edits/OffsetFaceDrivers.h"
#include "edits/ShellOptions.h"
#include "finders/identify/ZEMOffsetData.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Serves as the thinnest wall accepted, as the allowed deviation of a measured distance, and as
// the limit below which a change of thickness counts as none.
constexpr double kThicknessTolerance = 1e-8;
constexpr int kShellTypeNotKnown = 28;
// Returned as the status when a check stops the change before any update; the reason is then in
// the result parameter.
constexpr int kNoCheckFailed = 0;

// A toolkit tracking result that is released however the driver leaves.
struct TrackingResult {
  // Zeroed from the start, because the destructor also runs when the driver returns before the
  // toolkit has filled the record, as it does for an unknown shell type.
  KWM_ENTITY_track_r_s record{};
  ~TrackingResult() { KWM_ENTITY_track_r_f(&record); }
};

// A reference made for one test; one that stood before stays, and so does one a relation
// still holds.
struct TestReference {
  Reference* reference = nullptr;
  bool existed = false;
  TestReference(Interaction* session, int32_t entity) {
    reference = Reference::Create(session, entity, nullptr, nullptr, &existed);
  }
  ~TestReference() {
    // Create reports through existed whether the reference was there before. Only one made here
    // and held by no relation is destroyed.
    if (reference != nullptr && !existed && reference->GetRelationCount() == 0)
      reference->Destroy();
  }
  // A copy would have a second destructor act on the same reference.
  TestReference(const TestReference&) = delete;
  TestReference& operator=(const TestReference&) = delete;
};

// The relation of the type between the two references holds on the current geometry; for a
// distance, at the thickness.
bool RelationHolds(Interaction* session, ZEM::RelationType type, Reference* a, Reference* b,
                   const double* distance) {
  std::vector<Reference*> references{a, b};
  Relation* relation = Relation::Create(session, type, references, nullptr);
  if (relation == nullptr) return false;
  bool holds = relation->IsGeometricallySatisfied();
  // With a thickness of 2, a measured 2.000000005 passes and 2.00000002 does not. A null distance
  // asks only whether the relation is satisfied.
  if (holds && distance != nullptr)
    holds = std::fabs(relation->GetValue() - *distance) <= kThicknessTolerance;
  // Destroyed before returning, so that it no longer holds the test references when their own
  // destructors look at the relation count.
  relation->Destroy();
  return holds;
}

bool PairPasses(Interaction* session, int32_t face, int32_t opposite, double thickness) {
  LXUtils& lx = session->GetLXUtils();
  const int32_t surfaceClass = lx.EntityAskGeometryClass(face);
  // Surfaces with a class outside the range from plane to sphere pass unmeasured; the test depends
  // on the order of the kernel's class numbers.
  if (surfaceClass < LX_CLASS_plane || surfaceClass > LX_CLASS_sphere) return true;
  TestReference first(session, face);
  TestReference second(session, opposite);
  if (first.reference == nullptr || second.reference == nullptr) return false;
  if (!RelationHolds(session, ZEM::RelationTypeDistance, first.reference, second.reference,
                     &thickness))
    return false;
  // For planes the distance is enough; the other surfaces in the range must share their centre or
  // axis as well.
  return surfaceClass == LX_CLASS_plane ||
         RelationHolds(session, ZEM::RelationTypeConcentric, first.reference, second.reference,
                       nullptr);
}

// Every face of the side lies on the oriented surface of its first face.
bool OnOneOrientedSurface(LXUtils& lx, const std::vector<int32_t>& side) {
  // A side with one face or none has nothing to disagree with.
  if (side.size() < 2) return true;
  bool firstSense = false;
  const int32_t surface = lx.TopolAskOrientedGeometry(side.front(), firstSense);
  for (size_t i = 1; i < side.size(); ++i) {
    bool sense = false;
    // Both the surface tag and the sense must match, so two faces on one surface that point
    // opposite ways fail.
    if (lx.TopolAskOrientedGeometry(side[i], sense) != surface || sense != firstSense)
      return false;
  }
  return true;
}

}  // namespace

// The thickness is split into an outward and an inward offset. A thickness of 3 gives 0 and 3
// inwards, 3 and 0 outwards, and 1.5 each way for a symmetric shell.
int DoBodyHollow(Interaction* session, ZEMBody body, double thickness, ShellOptions* options) {
  if (session == nullptr || options == nullptr) return ZEM::ResultTypeObjectNotFound;
  TrackingResult tracking;
  double outward = 0.0;
  double inward = 0.0;
  switch (options->GetShellType()) {
    case ZEM::ShellTypeInwards:
      inward = thickness;
      break;
    case ZEM::ShellTypeOutwards:
      outward = thickness;
      break;
    case ZEM::ShellTypeSymmetric:
      inward = outward = 0.5 * thickness;
      break;
    default:
      return kShellTypeNotKnown;
  }
  KWM_BODY_hollow_o_s record = options->RefreshKWMHollowOptions();
  const int code = Model::BodyHollow(session, body, outward, inward,
                                     session->GetModellingTolerance(), &record, &tracking.record,
                                     true, nullptr);
  return KWMUtils::ResultFromKWMError(code);
}

bool IsFaceOfConstantThicknessShell(Interaction* session, int32_t face) {
  if (session == nullptr) return false;
  std::vector<ZEMOffsetData> data;
  // Only the first offset record is judged, even if the session returns more.
  if (!session->FaceGetOpposedOffsetData(face, data) || data.empty()) return true;
  const ZEMOffsetData& offset = data.front();
  const double thickness = offset.GetThickness();
  if (thickness < kThicknessTolerance) return false;
  std::vector<int32_t> own;
  std::vector<int32_t> across;
  // Sorts the faces of the offset into those on this face's side and those across the wall; each
  // of the latter is measured against this face.
  offset.GetFaces(face, own, across);
  for (int32_t opposite : across)
    if (!PairPasses(session, face, opposite, thickness)) return false;
  LXUtils& lx = session->GetLXUtils();
  return OnOneOrientedSurface(lx, across) && OnOneOrientedSurface(lx, own);
}

bool IsBodyConstantThicknessShell(Interaction* session, ZEMBody body) {
  if (session == nullptr) return false;
  std::vector<int32_t> faces;
  body.GetFaces(session->GetVersion(), &faces);
  for (int32_t face : faces)
    if (!IsFaceOfConstantThicknessShell(session, face)) return false;
  return true;
}

// Two answers go back: the return value is the update status and result says why. They must be
// read together, since a failed check and a failed update give different statuses.
int DoChangeShellThickness(Interaction* session, const std::vector<int32_t>& faces,
                           double thickness, bool bothSides, int& result) {
  result = CheckOffsetFaces(session, faces);
  if (result != ZEM::ResultTypeSuccess) return kNoCheckFailed;
  // Starts at the tolerance, so if the call below leaves it alone the wall counts as already
  // having the thickness.
  double change = kThicknessTolerance;
  int error = 0;
  const int offsetType =
      GetOffsetTypeForShellFaces(session, faces, bothSides, thickness, &change, &error);
  result = error;
  if (result != ZEM::ResultTypeSuccess) return kNoCheckFailed;
  // No operation is built for a change this small, yet the status is the same as after a
  // successful update, so callers need no special case.
  if (change <= kThicknessTolerance) return ZEM::UpdateStatusModelChanged;
  // Owned here and only lent to the session, so it lives until the update has returned. The
  // operation is created before its value is set, because the value goes to the current operation.
  auto operations = std::make_unique<OperationsManager>();
  operations->CreateSolverOffsetFacesOperation(session, faces, nullptr, offsetType, true);
  operations->SetCurrentOperationValue(thickness);
  const ZEM::UpdateStatus status = session->Update(operations.get());
  if (status != ZEM::UpdateStatusModelChanged) result = ZEM::ResultTypeFailure;
  return static_cast<int>(status);
}

}  // namespace ZEMUNIT015
