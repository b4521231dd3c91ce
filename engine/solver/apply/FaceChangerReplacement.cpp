// The deferred route from a changed face to its operation: a transform, or a replacement of
// its surface where the solve asks for one.
#include <lithocore/lx.h>

#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "kernel/LXUtils.h"
#include "kernel/ScopedPartition.h"
#include "model/base/Profile.h"
#include "model/base/SelectionManager.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
// Upper end of the open range allowed for the half-angle of a cone that is also moved.
constexpr double kHalfPi = 1.5707963267948966;

// The deferred route's lists take the face and its operation in step.
bool Emit(int32_t face, KWMFaceChangeData* operation, std::vector<int32_t>& faces,
          std::vector<KWMFaceChangeData*>& made) {
  faces.push_back(face);
  made.push_back(operation);
  return true;
}

}  // namespace

// The setting for operated faces overrides the general one for selected faces only. StepFaceOff in
// it means no override, so it cannot switch steps off for the selected faces alone.
ZEM::StepFaceType FaceChanger::StepFaceTypeOfFace(int32_t face) const {
  if (stepFaceTypeForOperatedFaces != ZEM::StepFaceOff &&
      interaction->GetSelectionManager().IsEntitySelected(face))
    return stepFaceTypeForOperatedFaces;
  return stepFaceType;
}

// The kinds are compared whole, not bit by bit: only a change that is exactly kTransform or
// kBcurve takes its own path, and kTransform with kRadius goes on to the ellipse or face-class
// path. A result of true can also mean that no operation was needed and nothing was added to the
// lists.
bool FaceChanger::GenerateReplacementOperation(int32_t entity, ChangedGeomData& change,
                                               std::vector<int32_t>& faces,
                                               std::vector<KWMFaceChangeData*>& made) {
  if (change.GetChange() == ChangedGeomData::kTransform)
    return GenerateTransformOrReplacementOperation(entity, change, faces, made);
  if (change.GetChange() == ChangedGeomData::kBcurve) {
    // A reshaped b-curve profile: the face becomes the sweep of the new profile curve, which
    // the toolkit also gets as the profile edge's geometry.
    bool sense = true;
    int32_t curve = 0;
    const int32_t surface = CreateSweptSurfaceForChangedBcurveProfile(entity, change, sense, curve);
    if (surface == 0) return false;
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    FillReplaceOperation(operation, surface, sense, 50160, 50701);
    if (recordSolutionData) operation->GetEntityChange().SetTransform(change.GetTransform().matrix);
    // Starts as the face and is rewritten in place to its profile edge. The control entry pairs
    // that edge with the new curve, and AddProfileEdgeGeometry reads it back for a b-curve or
    // ellipse edge.
    int32_t profileEdge = entity;
    if (updateManager != nullptr) updateManager->MapToProfileEdgeIfEntityIsSweptFace(profileEdge);
    operation->GetControlEntries().emplace_back(profileEdge, curve,
                                                interaction->GetModellingTolerance());
    return Emit(entity, operation, faces, made);
  }
  // A face swept from an ellipse is rebuilt from its changed profile curve, so this test must come
  // before the dispatch on the face's own surface class.
  int32_t profileEdge = 0;
  if (updateManager != nullptr && updateManager->EntityIsProfileSweptFace(entity, &profileEdge) &&
      interaction->GetLXUtils().TopolAskGeometryClass(profileEdge) == LX_CLASS_ellipse)
    return GenerateEllipseProfileReplacement(entity, profileEdge, change, faces, made);
  return GenerateReplacementOperationByFaceClass(entity, change, faces, made);
}

bool FaceChanger::GenerateTransformOrReplacementOperation(int32_t face, ChangedGeomData& change,
                                                          std::vector<int32_t>& faces,
                                                          std::vector<KWMFaceChangeData*>& made) {
  LXUtils& lx = interaction->GetLXUtils();
  // A change can ask for a replacement although its kind is a plain transform; this flag decides,
  // and the transform tag is made only on the first path.
  if (!change.UseReplacementForTransform()) {
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    FillTransformOperation(operation, change.GetLXTransformTag(updateManager),
                           StepFaceTypeOfFace(face));
    if (recordSolutionData) operation->GetEntityChange().SetTransform(change.GetTransform().matrix);
    // An ellipse edge gets the data of its present curve here, whereas
    // GenerateEllipseProfileReplacement copies the data of a newly made ellipse.
    int32_t profileEdge = face;
    if (updateManager != nullptr &&
        updateManager->MapToProfileEdgeIfEntityIsSweptFace(profileEdge) &&
        lx.TopolAskGeometryClass(profileEdge) == LX_CLASS_ellipse)
      lx.EntityCopyEllipseData(lx.EntityAskGeometry(profileEdge), profileEdge, false);
    return Emit(face, operation, faces, made);
  }
  const int32_t mergeToken = change.GetAlternateReplaceToken() ? 50161 : 50160;
  // Kind 1 makes a plane from the new position and normal, kind 2 uses a surface the change
  // already carries, and kind 3 sets a blend radius and needs no surface.
  switch (change.GetReplacementKind()) {
    case 1: {
      const Vec position = change.GetNewPos();
      const Dir normal = change.GetNewDir();
      // The normal alone leaves the direction within the plane open, so a perpendicular to it is
      // picked.
      const Dir reference = Dir::PerpendicularAxis(normal);
      int32_t plane = 0;
      {
        ScopedPartition partition(lx.EntityAskPartition(face));
        plane = lx.CreatePlane(&position, &normal, &reference, nullptr);
      }
      KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
      FillReplaceOperation(operation, plane, true, mergeToken, 50700);
      return Emit(face, operation, faces, made);
    }
    case 2: {
      KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
      FillReplaceOperation(operation, change.GetReplacementSurface(), change.GetReplacementSense(),
                           mergeToken, 50700);
      return Emit(face, operation, faces, made);
    }
    case 3: {
      KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
      KWMFaceChangeData::GenerateBlendDataOperation(operation, nullptr, change.GetRadius(),
                                                    change.GetRadius(), false);
      return Emit(face, operation, faces, made);
    }
    default:
      // Nothing is emitted for an unknown kind, yet the result is true, so the face is passed over
      // and not reported as failed.
      Assertions::Check(false, "unknown replacement kind");
      return true;
  }
}

// The dispatch goes by the face's present surface. A class without a case of its own returns true
// and gets no operation.
bool FaceChanger::GenerateReplacementOperationByFaceClass(int32_t face, ChangedGeomData& change,
                                                          std::vector<int32_t>& faces,
                                                          std::vector<KWMFaceChangeData*>& made) {
  switch (interaction->GetLXUtils().TopolAskGeometryClass(face)) {
    case LX_CLASS_plane:
      // A plane changes only by a transform.
      Assertions::Check(false, "a radius change of a plane");
      return false;
    case LX_CLASS_cyl:
      return IsLaminarCylinder(face) ? GenerateLaminarCylinderReplacement(face, change, faces, made)
                                     : GenerateCylinderReplacement(face, change, faces, made);
    case LX_CLASS_sphere:
      return GenerateSphereReplacement(face, change, faces, made);
    case LX_CLASS_cone:
      return GenerateConeReplacement(face, change, faces, made);
    case LX_CLASS_torus:
      return GenerateTorusReplacement(face, change, faces, made);
    default:
      return true;
  }
}

// One edge with fewer than two faces is enough, since such an edge bounds a sheet. A cylinder with
// a neighbour at each of its edges is not laminar, nor is one without edges.
bool FaceChanger::IsLaminarCylinder(int32_t face) {
  LXUtils& lx = interaction->GetLXUtils();
  if (lx.TopolAskGeometryClass(face) != LX_CLASS_cyl) return false;
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face, edges);
  for (int32_t edge : edges) {
    std::vector<int32_t> edgeFaces;
    lx.EdgeAskFaces(edge, edgeFaces);
    if (edgeFaces.size() < 2) return true;
  }
  return false;
}

// The new cylinder keeps the face's axis and reference and takes the given radius; a transform of
// 0 means no motion. sense is asked for before the class check, so it does not depend on whether a
// cylinder is made. The result is 0 for a face that is not a cylinder.
int32_t FaceChanger::CreateReplacementCylinder(int32_t face, double radius, int32_t transform,
                                               bool& sense) {
  LXUtils& lx = interaction->GetLXUtils();
  lx.TopolAskOrientedGeometry(face, sense);
  Vec position;
  Dir axis;
  Dir reference;
  const int32_t geometryClass = lx.GetAnalyticData(face, nullptr, nullptr, &position, &axis,
                                                   nullptr, nullptr, nullptr, &reference, nullptr);
  if (geometryClass != LX_CLASS_cyl) return 0;
  int32_t cylinder = 0;
  {
    ScopedPartition partition(lx.EntityAskPartition(face));
    cylinder = lx.CreateCylinder(&position, &axis, radius, &reference, nullptr);
  }
  // A transform the kernel refuses leaves the cylinder where the radius change put it.
  if (cylinder != 0 && transform != 0) lx.GeomTransformOne(cylinder, transform);
  return cylinder;
}

namespace {

// The surface class is not checked and the result starts at 0, so callers must already know what
// kind of face they have. minor and halfAngle are optional outputs.
double FaceRadius(LXUtils& lx, int32_t face, double* minor = nullptr, double* halfAngle = nullptr) {
  double radius = 0.0;
  lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, &radius, halfAngle, minor, nullptr,
                     nullptr);
  return radius;
}

// All the bits must be set: kRadius alone does not pass a test for kTransform | kRadius.
bool Has(int32_t kind, int32_t bits) { return (kind & bits) == bits; }

}  // namespace

// Handles a radius change alone or together with a transform. Another kind returns true with
// nothing emitted.
bool FaceChanger::GenerateCylinderReplacement(int32_t face, ChangedGeomData& change,
                                              std::vector<int32_t>& faces,
                                              std::vector<KWMFaceChangeData*>& made) {
  const int32_t kind = change.GetChange();
  const bool moved = Has(kind, ChangedGeomData::kTransform | ChangedGeomData::kRadius);
  if (kind != ChangedGeomData::kRadius && !moved) return true;
  LXUtils& lx = interaction->GetLXUtils();
  const double d1 = change.GetRadius();
  // The change is a difference, not the new radius: a face of radius 5 with a change of -3 becomes
  // 2, and with -7 it gives -2 and fails. Exactly 0 passes this test and is left to the kernel.
  const double radius = FaceRadius(lx, face) + d1;
  if (radius < 0.0) return false;
  // The transform tag is asked for only when the change has a transform part; 0 tells
  // CreateReplacementCylinder to leave the cylinder in place.
  const int32_t transform = moved ? change.GetLXTransformTag(updateManager) : 0;
  bool sense = true;
  const int32_t cylinder = CreateReplacementCylinder(face, radius, transform, sense);
  if (cylinder == 0) return false;
  KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
  FillReplaceOperation(operation, cylinder, sense, 50160, 50700);
  if (recordSolutionData) {
    if (moved) operation->GetEntityChange().SetTransform(change.GetTransform().matrix);
    operation->GetEntityChange().SetMajorRadiusChange(d1);
  }
  return Emit(face, operation, faces, made);
}

// A radius change alone becomes an offset of the face, with no new surface. Together with a
// transform it becomes a replacement cylinder, as in GenerateCylinderReplacement but with 50701 in
// place of 50700.
bool FaceChanger::GenerateLaminarCylinderReplacement(int32_t face, ChangedGeomData& change,
                                                     std::vector<int32_t>& faces,
                                                     std::vector<KWMFaceChangeData*>& made) {
  const int32_t kind = change.GetChange();
  const bool moved = Has(kind, ChangedGeomData::kTransform | ChangedGeomData::kRadius);
  if (kind != ChangedGeomData::kRadius && !moved) return true;
  LXUtils& lx = interaction->GetLXUtils();
  const double d1 = change.GetRadius();
  KWMFaceChangeData* operation = nullptr;
  // The sign of the offset follows the face's sense: a change of 2 gives a distance of -2 when
  // TopolHasSameSense holds and 2 otherwise.
  if (!moved) {
    // At a sheet boundary the radius changes as an offset of the face.
    const double distance = lx.TopolHasSameSense(face) ? -d1 : d1;
    // Only the third entry varies. It follows the general step face setting and does not consult
    // the selection as StepFaceTypeOfFace does.
    const int32_t offsetOptions[4] = {
        3, 0, stepFaceType == ZEM::StepFaceOnSmoothNonSiteEdges ? 51081 : 51080, 51120};
    operation = KWMFaceChangeData::Create(*this);
    FillOffsetOperation(operation, distance, 51120, offsetOptions);
  } else {
    const double radius = FaceRadius(lx, face) + d1;
    // Unlike GenerateCylinderReplacement, a negative radius here skips the face and counts as
    // success; AddOperationForChangedFace draws the same distinction.
    if (radius < 0.0) return true;
    bool sense = true;
    const int32_t cylinder =
        CreateReplacementCylinder(face, radius, change.GetLXTransformTag(updateManager), sense);
    if (cylinder == 0) return false;
    operation = KWMFaceChangeData::Create(*this);
    FillReplaceOperation(operation, cylinder, sense, 50160, 50701);
    if (recordSolutionData) operation->GetEntityChange().SetTransform(change.GetTransform().matrix);
  }
  if (recordSolutionData) operation->GetEntityChange().SetMajorRadiusChange(d1);
  return Emit(face, operation, faces, made);
}

// A sphere is resized by a scaling transform and not by a new surface. The result is kNone for a
// kind that does not fit and kBuilt otherwise; there is no kFailed.
FaceChanger::Replacement FaceChanger::BuildSphereScale(int32_t face, ChangedGeomData& change,
                                                       int32_t& transform) {
  const int32_t kind = change.GetChange();
  const bool moved = Has(kind, ChangedGeomData::kTransform | ChangedGeomData::kRadius);
  if (kind != ChangedGeomData::kRadius && !moved) return Replacement::kNone;
  LXUtils& lx = interaction->GetLXUtils();
  // No scale below the smallest radius: the operation then carries the tag 0.
  transform = lx.TransfCreateEqualScale(face, change.GetRadius());
  // Scale and motion are joined into one transform, with the scale as the first operand. The
  // separate scale is then deleted, because the caller receives the joined tag alone.
  if (moved && transform != 0) {
    const int32_t scale = transform;
    transform = lx.TransfTransformTags(scale, change.GetLXTransformTag(updateManager));
    lx.EntityDelete(scale);
  }
  return Replacement::kBuilt;
}

// The difference in half-angle travels in the change's radius field. kNone means that there is
// nothing to do, kFailed that the change cannot be made; cone is a usable tag only with kBuilt.
FaceChanger::Replacement FaceChanger::BuildReplacementCone(int32_t face, ChangedGeomData& change,
                                                           bool deferred, int32_t& cone,
                                                           bool& sense) {
  const int32_t kind = change.GetChange();
  const bool moved = Has(kind, ChangedGeomData::kTransform | ChangedGeomData::kHalfAngle);
  if (kind != ChangedGeomData::kHalfAngle && !moved) return Replacement::kNone;
  LXUtils& lx = interaction->GetLXUtils();
  double halfAngle = 0.0;
  FaceRadius(lx, face, nullptr, &halfAngle);
  const double angle = halfAngle + change.GetRadius();
  // For an angle change alone the route decides what a negative sum means: a half-angle of 0.3
  // with a change of -0.5 gives -0.2, which is a failure when deferred and a skipped face when
  // not.
  if (!moved && angle < 0.0) return deferred ? Replacement::kFailed : Replacement::kNone;
  // With a motion the limits are tighter and the same on both routes: 0 and a right angle are
  // refused as well.
  if (moved && (angle <= 0.0 || angle >= kHalfPi)) return Replacement::kFailed;
  const int32_t transform = moved ? change.GetLXTransformTag(updateManager) : 0;
  cone = lx.CreateCone(face, angle, transform, sense, nullptr);
  return cone != 0 ? Replacement::kBuilt : Replacement::kFailed;
}

FaceChanger::Replacement FaceChanger::BuildReplacementTorus(int32_t face, ChangedGeomData& change,
                                                            bool deferred, int32_t& torus,
                                                            bool& sense) {
  const int32_t kind = change.GetChange();
  const int32_t bits =
      ChangedGeomData::kTransform | ChangedGeomData::kRadius | ChangedGeomData::kMinorRadius;
  // One of the three bits is enough here, whereas a cylinder or cone change must match one of two
  // combinations. A part that is absent leaves its radius or the position as it is.
  if ((kind & bits) == 0) return Replacement::kNone;
  LXUtils& lx = interaction->GetLXUtils();
  double minor = 0.0;
  double major = FaceRadius(lx, face, &minor);
  if ((kind & ChangedGeomData::kRadius) != 0) {
    // On the deferred route a major radius of 0 or less has the difference subtracted when the
    // change has another part as well: -2 with 0.5 gives -2.5. For a major radius change without
    // other parts, or on the direct route, the same numbers give -1.5.
    const bool combined =
        (kind & (ChangedGeomData::kTransform | ChangedGeomData::kMinorRadius)) != 0;
    major += deferred && combined && major <= 0.0 ? -change.GetRadius() : change.GetRadius();
  }
  if ((kind & ChangedGeomData::kMinorRadius) != 0) minor += change.GetRadiusMinor();
  const int32_t transform =
      (kind & ChangedGeomData::kTransform) != 0 ? change.GetLXTransformTag(updateManager) : 0;
  torus = lx.CreateTorus(face, major, minor, transform, sense, nullptr);
  return torus != 0 ? Replacement::kBuilt : Replacement::kFailed;
}

bool FaceChanger::GenerateSphereReplacement(int32_t face, ChangedGeomData& change,
                                            std::vector<int32_t>& faces,
                                            std::vector<KWMFaceChangeData*>& made) {
  int32_t transform = 0;
  // Testing for kNone is sufficient, since BuildSphereScale has no failed outcome.
  if (BuildSphereScale(face, change, transform) == Replacement::kNone) return true;
  KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
  FillTransformOperation(operation, transform, ZEM::StepFaceOff);
  if (recordSolutionData) {
    operation->GetEntityChange().SetMajorRadiusChange(change.GetRadius());
    if ((change.GetChange() & ChangedGeomData::kTransform) != 0)
      operation->GetEntityChange().SetTransform(change.GetTransform().matrix);
  }
  return Emit(face, operation, faces, made);
}

bool FaceChanger::GenerateConeReplacement(int32_t face, ChangedGeomData& change,
                                          std::vector<int32_t>& faces,
                                          std::vector<KWMFaceChangeData*>& made) {
  int32_t cone = 0;
  bool sense = true;
  const Replacement built = BuildReplacementCone(face, change, true, cone, sense);
  // kNone and kFailed both end here without an operation, and only kFailed is reported as false.
  if (built != Replacement::kBuilt) return built == Replacement::kNone;
  KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
  FillReplaceOperation(operation, cone, sense, 50160, 50700);
  if (recordSolutionData) {
    // Recorded as an angle, although it is read from the radius field as in BuildReplacementCone.
    operation->GetEntityChange().SetHalfAngleChange(change.GetRadius());
    if ((change.GetChange() & ChangedGeomData::kTransform) != 0)
      operation->GetEntityChange().SetTransform(change.GetTransform().matrix);
  }
  return Emit(face, operation, faces, made);
}

bool FaceChanger::GenerateTorusReplacement(int32_t face, ChangedGeomData& change,
                                           std::vector<int32_t>& faces,
                                           std::vector<KWMFaceChangeData*>& made) {
  int32_t torus = 0;
  bool sense = true;
  const Replacement built = BuildReplacementTorus(face, change, true, torus, sense);
  if (built != Replacement::kBuilt) return built == Replacement::kNone;
  KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
  FillReplaceOperation(operation, torus, sense, 50160, 50700);
  if (recordSolutionData) {
    const int32_t kind = change.GetChange();
    // The parts of a torus change are independent, so each is recorded only if its own bit is set.
    EntityChangeData& record = operation->GetEntityChange();
    if ((kind & ChangedGeomData::kTransform) != 0)
      record.SetTransform(change.GetTransform().matrix);
    if ((kind & ChangedGeomData::kRadius) != 0) record.SetMajorRadiusChange(change.GetRadius());
    if ((kind & ChangedGeomData::kMinorRadius) != 0)
      record.SetMinorRadiusChange(change.GetRadiusMinor());
  }
  return Emit(face, operation, faces, made);
}

// The direct counterpart of the Generate methods: it calls the Add methods instead of filling
// lists. ok is only ever cleared, so the caller must set it beforehand, and one flag can gather
// the failures of several faces. A face already in the packet's KindSetAll is left alone.
void FaceChanger::AddOperationForChangedFace(int32_t face, const ChangedGeomData& given, bool& ok) {
  if (operationPacket.kindFaces[KindSetAll].count(face) != 0) return;
  // The kernel transform is made on first use, on a copy of the caller's record.
  ChangedGeomData change = given;
  const int32_t kind = change.GetChange();
  if (kind == ChangedGeomData::kTransform) {
    AddTransformOperation(face, change.GetLXTransformTag(updateManager), StepFaceTypeOfFace(face));
    return;
  }
  LXUtils& lx = interaction->GetLXUtils();
  const double d1 = change.GetRadius();
  // The kernel transform is made only when this is called, which happens on the cylinder
  // replacement path; the offset and the early returns make none.
  const auto rigid = [&] {
    return (kind & ChangedGeomData::kTransform) != 0 ? change.GetLXTransformTag(updateManager) : 0;
  };
  bool sense = true;
  switch (lx.TopolAskGeometryClass(face)) {
    case LX_CLASS_cyl: {
      const bool moved = Has(kind, ChangedGeomData::kTransform | ChangedGeomData::kRadius);
      if (kind != ChangedGeomData::kRadius && !moved) return;
      const double radius = FaceRadius(lx, face) + d1;
      const bool laminar = IsLaminarCylinder(face);
      if (laminar && !moved) {
        AddOffsetOperation(face, lx.TopolHasSameSense(face) ? -d1 : d1, 51120, nullptr);
        return;
      }
      if (radius < 0.0) {
        if (!laminar) ok = false;
        return;
      }
      const int32_t cylinder = CreateReplacementCylinder(face, radius, rigid(), sense);
      if (cylinder == 0) {
        ok = false;
        return;
      }
      // A laminar face is given its own options; for other faces nullptr leaves them to
      // AddReplaceOperation.
      const int32_t laminarOptions[3] = {2, 50160, 50701};
      AddReplaceOperation(face, cylinder, sense, laminar ? laminarOptions : nullptr);
      return;
    }
    case LX_CLASS_sphere: {
      int32_t transform = 0;
      if (BuildSphereScale(face, change, transform) == Replacement::kBuilt)
        AddTransformOperation(face, transform, ZEM::StepFaceOff);
      return;
    }
    case LX_CLASS_cone:
    case LX_CLASS_torus: {
      int32_t surface = 0;
      // The false passed for deferred makes a negative half-angle without motion a skipped face,
      // which leaves ok unchanged, and adds a torus's major radius change with its own sign.
      const Replacement built = lx.TopolAskGeometryClass(face) == LX_CLASS_cone
                                    ? BuildReplacementCone(face, change, false, surface, sense)
                                    : BuildReplacementTorus(face, change, false, surface, sense);
      if (built == Replacement::kFailed) ok = false;
      if (built == Replacement::kBuilt) AddReplaceOperation(face, surface, sense, nullptr);
      return;
    }
    default:
      return;
  }
}

// The face is rebuilt from its profile: the edge's ellipse is changed, swept along the normal of
// the profile plane, and the sweep replaces the face's surface. Each failure returns before the
// operation is created, so the lists are not touched.
bool FaceChanger::GenerateEllipseProfileReplacement(int32_t face, int32_t profileEdge,
                                                    ChangedGeomData& change,
                                                    std::vector<int32_t>& faces,
                                                    std::vector<KWMFaceChangeData*>& made) {
  LXUtils& lx = interaction->GetLXUtils();
  const int32_t kind = change.GetChange();
  Dir axis;
  Dir major;
  Vec centre;
  double minorRadius = 0.0;
  double majorRadius = 0.0;
  // EllipseAsk hands back the minor radius before the major, while CreateEllipse below takes the
  // major first.
  lx.EllipseAsk(lx.EntityAskGeometry(profileEdge), axis, major, centre, minorRadius, majorRadius);
  // Each radius takes its own difference: radii 10 and 4 with changes of 2 and -1 give 12 and 3.
  if (Has(kind, ChangedGeomData::kRadius)) majorRadius += change.GetRadius();
  if (Has(kind, ChangedGeomData::kMinorRadius)) minorRadius += change.GetRadiusMinor();
  int32_t ellipse = 0;
  {
    ScopedPartition partition(lx.EntityAskPartition(profileEdge));
    const ZEMBody body(GetOwningBodyTag(face));
    ellipse = lx.CreateEllipse(&centre, &axis, &major, majorRadius, minorRadius, &body);
    if (ellipse == 0) return false;
    // A transform the kernel refuses fails the whole change here, unlike
    // CreateReplacementCylinder, which goes on with the unmoved surface.
    if (Has(kind, ChangedGeomData::kTransform) &&
        !lx.GeomTransformOne(ellipse, change.GetLXTransformTag(updateManager)))
      return false;
  }
  // The profile is needed for its plane normal, which gives the sweep direction; without a profile
  // the change fails.
  Profile* profile = interaction->GetProfile(interaction->EntityGetParentBody(profileEdge), true);
  if (profile == nullptr) return false;
  const Dir normal = profile->GetPlaneNormal();
  const int32_t surface = lx.SweptCreate(ellipse, Vec(normal.x, normal.y, normal.z));
  if (surface == 0) return false;
  bool sense = true;
  // The replacement takes over the orientation that the face has towards its present surface.
  lx.TopolAskOrientedGeometry(face, sense);
  KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
  FillReplaceOperation(operation, surface, sense, 50160, 50701);
  if (recordSolutionData) {
    if (Has(kind, ChangedGeomData::kRadius))
      operation->GetEntityChange().SetMajorRadiusChange(change.GetRadius());
    if (Has(kind, ChangedGeomData::kMinorRadius))
      operation->GetEntityChange().SetMinorRadiusChange(change.GetRadiusMinor());
    if (Has(kind, ChangedGeomData::kTransform))
      operation->GetEntityChange().SetTransform(change.GetTransform().matrix);
  }
  // The edge receives the new ellipse's data only now that the sweep exists, so the early returns
  // above leave that data untouched.
  lx.EntityCopyEllipseData(ellipse, profileEdge, false);
  // This entry is what AddProfileEdgeGeometry looks for on an ellipse edge. It expects exactly
  // one, so a second entry would make it pass over the curve.
  operation->GetControlEntries().emplace_back(profileEdge, ellipse,
                                              interaction->GetModellingTolerance());
  return Emit(face, operation, faces, made);
}

}  // namespace ZEMUNIT015
