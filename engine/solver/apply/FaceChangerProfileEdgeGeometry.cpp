// The new curve of the profile edge a changed face was swept from, handed to the toolkit with
// the face's change so that the profile follows the face.
#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "kernel/ScopedPartition.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChangeOptions.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
// The factor is compared with 1 through this margin: a scale of 1 + 1e-12 still counts as rigid
// and keeps the edge's curve, while 1 + 1e-10 leads to a new curve.
constexpr double kScaleTolerance = 1e-11;

// 1 when the edge's curve runs with the edge, else 2.
int32_t CurveOrientation(LXUtils& lx, int32_t edge) {
  bool sense = true;
  lx.TopolAskOrientedGeometry(edge, sense);
  return sense ? 1 : 2;
}

}  // namespace

// Adds at most one entry to inUse per call. Without an update manager or operation, for a face not
// swept from a profile edge, and for kinds other than transform and replace, inUse stays as it
// was.
void FaceChanger::AddProfileEdgeGeometry(int32_t face, KWMFaceChangeData* operation,
                                         FaceChangeOptions& inUse) {
  if (updateManager == nullptr || operation == nullptr) return;
  int32_t edge = face;
  if (!updateManager->MapToProfileEdgeIfEntityIsSweptFace(edge)) return;
  LXUtils& lx = interaction->GetLXUtils();
  const KWM_FACE_change_s& change = operation->GetFaceChange();
  if (change.kind == KWMFaceChangeKindTransform) {
    const int32_t transform = change.data.transform.transform;
    double scale = 1.0;
    // A transform that TransfClassify turns down takes the rigid branch below, as does one whose
    // factor lies within the tolerance of 1.
    if (lx.TransfClassify(transform, scale) && std::fabs(scale - 1.0) > kScaleTolerance) {
      AddProfileEdgeGeometryForScalingTransform(edge, transform, scale, inUse);
      return;
    }
    // The present curve goes in together with the transform tag, so no new geometry is made. The
    // circle and scaling paths pass a finished curve with transform 0 and take the orientation
    // from CurveOrientation.
    inUse.AddEdgeCurve(edge, lx.EntityAskGeometry(edge), 0.0, interaction->GetModellingTolerance(),
                       transform, 1);
    Interaction::InsertTestAttribute("Edge_geom_data_transform", true);
    return;
  }
  if (change.kind != KWMFaceChangeKindReplace) return;
  switch (lx.TopolAskGeometryClass(edge)) {
    case LX_CLASS_line:
      return;
    case LX_CLASS_circle:
      AddProfileEdgeCircleForReplace(edge, operation->GetReplacementSurface(), inUse);
      return;
    case LX_CLASS_ellipse:
    case LX_CLASS_bcurve:
      // The replacement curve was already built with the operation, which files it as a control
      // entry (see GenerateReplacementOperation and GenerateEllipseProfileReplacement). With no
      // entry or several, nothing is added.
      if (operation->GetControlEntries().size() == 1) {
        const FaceControlEntry& control = operation->GetControlEntries().front();
        FaceChangeOptions::EdgeData entry;
        entry.edges = control.entities;
        entry.method = control.code;
        entry.curve = control.argument;
        entry.reversal = control.flag != 0;
        entry.offset = control.value;
        for (int row = 0; row < 4; ++row)
          for (int column = 0; column < 4; ++column)
            entry.transform.m[row][column] = control.matrix[row][column];
        entry.tolerance = control.tolerance;
        entry.useType = control.secondCode;
        inUse.AddEdgeSet(entry);
        Interaction::InsertTestAttribute("Edge_geom_data_replace_bcurve", true);
      }
      return;
    default:
      Interaction::InsertTestAttribute("Edge_geom_data_replace_other", true);
      return;
  }
}

// The new circle keeps the old one's axis and reference direction; its radius comes from the
// replacement surface, and its centre is where that surface's axis meets the profile plane. For a
// plane z = 0 and an axis through (3, 4, 10) along z the centre is (3, 4, 0).
void FaceChanger::AddProfileEdgeCircleForReplace(int32_t edge, int32_t surface,
                                                 FaceChangeOptions& inUse) {
  LXUtils& lx = interaction->GetLXUtils();
  Vec axisPoint;
  Dir axis;
  double radius = 0.0;
  lx.GetAnalyticData(surface, nullptr, nullptr, &axisPoint, &axis, &radius, nullptr, nullptr,
                     nullptr, nullptr);
  Vec centre;
  Dir circleAxis;
  Dir reference;
  if (lx.GetAnalyticData(edge, nullptr, nullptr, &centre, &circleAxis, nullptr, nullptr, nullptr,
                         &reference, nullptr) != LX_CLASS_circle)
    return;
  Profile* profile = nullptr;
  if (!interaction->IsProfileWireEntity(edge, &profile) || profile == nullptr) return;
  Vec onPlane;
  if (!IntersectLineWithPlane(axisPoint, axis, profile->GetPlanePosition(),
                              profile->GetPlaneNormal(), &onPlane))
    return;
  int32_t circle = 0;
  {
    const ScopedPartition partition(lx.EntityAskPartition(edge));
    circle = lx.CreateCircle(&onPlane, &circleAxis, radius, &reference, nullptr);
  }
  if (circle == 0) return;
  inUse.AddEdgeCurve(edge, circle, 0.0, interaction->GetModellingTolerance(), 0,
                     CurveOrientation(lx, edge));
  Interaction::InsertTestAttribute("Edge_geom_data_replace_circle", true);
}

void FaceChanger::AddProfileEdgeGeometryForScalingTransform(int32_t edge, int32_t transform,
                                                            double scale,
                                                            FaceChangeOptions& inUse) {
  LXUtils& lx = interaction->GetLXUtils();
  const ScopedPartition partition(lx.EntityAskPartition(edge));
  const int32_t curve = lx.EntityAskGeometry(edge);
  std::vector<int32_t> transformed;
  if (!lx.GeomTransformAll({curve}, transform, transformed) || transformed.empty() ||
      transformed.front() == 0)
    return;
  int32_t result = transformed.front();
  const char* attribute = "Edge_geom_data_scaling_transform";
  Vec centre;
  Dir axis;
  Dir reference;
  double radius = 0.0;
  // A circle is rebuilt from numbers instead of using the transformed copy: the centre is moved by
  // the transform and the radius multiplied. A scale of 2 about the origin takes centre (2, 0, 0)
  // and radius 3 to (4, 0, 0) and 6. Axis and reference are those of the untransformed curve.
  if (lx.GetAnalyticData(curve, nullptr, nullptr, &centre, &axis, &radius, nullptr, nullptr,
                         &reference, nullptr) == LX_CLASS_circle) {
    const LX_VECTOR_t from{{centre.x, centre.y, centre.z}};
    LX_VECTOR_t to{};
    if (LX_VECTOR_transform(&from, transform, &to) == 0) {
      const Vec moved(to.coord[0], to.coord[1], to.coord[2]);
      const int32_t circle = lx.CreateCircle(&moved, &axis, radius * scale, &reference, nullptr);
      if (circle != 0) {
        // The copy goes only once its circle exists; if the point transform or the circle fails,
        // the copy itself stays the result.
        LX_ENTITY_delete(1, &result);
        result = circle;
        attribute = "Edge_geom_data_replace_circle";
      }
    }
  }
  inUse.AddEdgeCurve(edge, result, 0.0, interaction->GetModellingTolerance(), 0,
                     CurveOrientation(lx, edge));
  Interaction::InsertTestAttribute(attribute, true);
}

}  // namespace ZEMUNIT015
