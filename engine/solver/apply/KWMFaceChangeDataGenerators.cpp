// The creators and fillers of face-change records for chamfers, blends, dependent offsets,
// drag-scale values and mirror-symmetry pairs, and the two companion functions.
#include <kwm/kwm.h>

#include <cmath>

#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/relationships/GeometryData.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

namespace {

LXUtils& KernelOf(KWMFaceChangeData* operation) {
  return operation->GetFaceChanger().GetInteraction()->GetLXUtils();
}

// A transform change at the default options; the entity record takes the kernel's matrix.
void MakeTransformChange(LXUtils& lx, KWMFaceChangeData* operation, KWMFaceChangeType type,
                         int32_t transform) {
  operation->ResetToNoChange();
  operation->SetType(type);
  operation->GetFaceChange().kind = KWMFaceChangeKindTransform;
  operation->GetFaceChange().options = KWMFaceChangeData::NewTransformOptions();
  operation->GetFaceChange().data.transform.transform = transform;
  LX_TRANSF_sf_t matrix;
  LXUtils::XformSetIdentity(matrix);
  lx.TransfAsk(transform, matrix);
  operation->GetEntityChange().SetTransform(matrix.matrix);
}

}  // namespace

KWMFaceChangeData* KWMFaceChangeData::CreateChamferOperation(FaceChanger& faceChanger,
                                                             KWMFaceChangeType type,
                                                             bool useChamferOptions,
                                                             const ChamferDataUnit* chamfer) {
  KWMFaceChangeData* operation = Create(faceChanger);
  operation->type = type;
  operation->faceChange.kind = KWMFaceChangeKindBlend;
  operation->faceChange.data.blend = nullptr;
  KWM_FACE_change_blend_o_s* options = NewBlendOptions();
  options->cross_section = KWM_xsection_chamfer_c;
  operation->faceChange.options = options;
  if (useChamferOptions && chamfer != nullptr) chamfer->GetKWMBlendOptions(*options);
  // A chamfer record here stands alone: no chain follows it to hand on.
  return operation;
}

KWMFaceChangeData* KWMFaceChangeData::CreateChamferEditOperation(FaceChanger& faceChanger,
                                                                 bool useChamferOptions,
                                                                 const ChamferDataUnit* chamfer) {
  return CreateChamferOperation(faceChanger, KWMFaceChangeTypeChamferEdit, useChamferOptions,
                                chamfer);
}

KWMFaceChangeData* KWMFaceChangeData::CreateDependentChamferOperation(
    FaceChanger& faceChanger, bool useChamferOptions, const ChamferDataUnit* chamfer) {
  return CreateChamferOperation(faceChanger, KWMFaceChangeTypeDependentChamfer, useChamferOptions,
                                chamfer);
}

void KWMFaceChangeData::CreateDependentOffsetChamferOperation(
    FaceChanger& faceChanger, int32_t, const ChamferDataUnit* chamfer, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& operations,
    std::map<int32_t, std::set<int32_t>>& dependentFaces) {
  if (chamfer == nullptr) return;
  const int32_t chamferFace = chamfer->GetChamferEntity();
  ChamferDataUnit::OffsetChamferConfigurationType code =
      ChamferDataUnit::OffsetChamferConfigurationNone;
  int32_t farFace = 0;
  ChamferDataUnit* partner = nullptr;
  chamfer->GetOffsetChamferConfigurationData(code, farFace, &partner);
  if (code != ChamferDataUnit::OffsetChamferConfigurationSecond || farFace == 0 ||
      partner == nullptr)
    return;

  KWMFaceChangeData* operation = Create(faceChanger);
  LXUtils& lx = faceChanger.GetInteraction()->GetLXUtils();
  const Vec p1 = lx.PlaneAskLocationOfFace(chamferFace);
  const Dir n1 = lx.PlaneAskOrientedNormal(chamferFace);
  const Vec p2 = lx.PlaneAskLocationOfFace(farFace);
  const Dir n2 = lx.PlaneAskOrientedNormal(farFace);
  double distance = Vec::Dot(p1 - p2, n1);
  int32_t side = KWM_alignment_aligned_c;
  if (!Vec::IsCoincident(n1, n2)) {
    side = KWM_alignment_opposed_c;
    distance = -distance;
  }
  GenerateDependentOffsetDataOperation(operation, distance, side, chamferFace,
                                       KWMFaceChangeTypeDependentOffset);
  operations.push_back(operation);
  faces.push_back(farFace);
  dependentFaces[chamferFace].insert(farFace);
}

void KWMFaceChangeData::GenerateBlendDataOperation(KWMFaceChangeData* operation,
                                                   BlendDataUnit* blend, double oldRadius,
                                                   double newRadius, bool flag) {
  if (operation == nullptr) return;
  operation->ResetToNoChange();
  operation->type = flag ? KWMFaceChangeTypeBlendFlagged : KWMFaceChangeTypeBlend;
  operation->faceChange.kind = KWMFaceChangeKindBlend;
  operation->faceChange.data.blend = nullptr;
  KWM_FACE_change_blend_o_s* options = NewBlendOptions();
  if (blend != nullptr)
    blend->PopulateKWMBlendStruct(*options);
  else
    options->radius = newRadius;
  operation->faceChange.options = options;
  operation->entityChange.SetReblend(oldRadius,
                                     DoubleIsZero(newRadius) ? 0.0 : newRadius - oldRadius);
}

void KWMFaceChangeData::GenerateDependentOffsetDataOperation(KWMFaceChangeData* operation,
                                                             double distance, int32_t side,
                                                             int32_t referenceFace,
                                                             KWMFaceChangeType type) {
  if (operation == nullptr) return;
  operation->ResetToNoChange();
  KWM_FACE_change_offset_o_s* options = NewOffsetOptions();
  options->reference_face = referenceFace;
  options->side = side;
  operation->type = type;
  operation->faceChange.data.offset.distance =
      side == KWM_alignment_opposed_c ? -distance : distance;
  operation->faceChange.kind = KWMFaceChangeKindOffset;
  operation->faceChange.options = options;
  operation->entityChange.SetOffsetChanged();
}

bool KWMFaceChangeData::GenerateDragScaleValueOperation(KWMFaceChangeData* operation, double scale,
                                                        const Vec& point) {
  if (operation == nullptr) return false;
  LXUtils& lx = KernelOf(operation);
  const int32_t transform = lx.TransfCreateEqualScaleAt(scale, point);
  if (transform == 0) return false;
  MakeTransformChange(lx, operation, KWMFaceChangeTypeDragScaleValue, transform);
  return true;
}

bool KWMFaceChangeData::GenerateMirrorSymmetryReplaceOperation(KWMFaceChangeData* operation,
                                                               int32_t surface, unsigned char flag,
                                                               const Vec& planePoint,
                                                               const Dir& planeNormal) {
  if (operation == nullptr) return false;
  LXUtils& lx = KernelOf(operation);
  Xform reflection;
  if (!Xform::MakeReflection(reflection, planePoint, planeNormal)) return false;
  int32_t mirrored = 0;
  if (!lx.GeomTransform(surface, reflection, mirrored) || !lx.EntityIsGeom(mirrored)) return false;
  operation->ResetToNoChange();
  operation->type = KWMFaceChangeTypeReplace;
  operation->faceChange.kind = KWMFaceChangeKindReplace;
  operation->faceChange.options = NewReplaceOptions();
  operation->faceChange.data.replace.surface = mirrored;
  operation->faceChange.data.replace.sense = flag;
  operation->faceChanger.RecordCreatedSurface(mirrored);
  return true;
}

bool KWMFaceChangeData::GenerateMirrorSymmetryTransformOperation(KWMFaceChangeData* operation,
                                                                 int32_t transform,
                                                                 const Vec& planePoint,
                                                                 const Dir& planeNormal) {
  if (operation == nullptr) return false;
  LXUtils& lx = KernelOf(operation);
  int32_t mirrored = 0;
  lx.TransfTransform(transform, planePoint, planeNormal, mirrored);
  if (mirrored == 0) return false;
  MakeTransformChange(lx, operation, KWMFaceChangeTypeTransform, mirrored);
  return true;
}

// ---- Companions ----

void AddEquivalentFaceGroup(std::map<int32_t, std::set<int32_t>>& equivalentFaces,
                            const std::vector<int32_t>& group) {
  for (int32_t face : group) equivalentFaces[face].insert(group.begin(), group.end());
}

namespace {

// Tangency of a neighbour to the cylinder and the contact point it touches it at.
bool ContactPoint(const GeometryData& cylinder, const GeometryData& neighbour, Vec& contact) {
  const Vec& p = cylinder.point;
  const Dir& axis = cylinder.direction;
  const double r = cylinder.radius;
  switch (neighbour.GetEffectiveGeomType()) {
    case ZEM::GeometricFindGeometryTypePlane: {
      const Dir& n = neighbour.direction;
      const double along = Vec::Dot(p - neighbour.point, n);
      if (!DoubleEqual(std::fabs(along), r) || !Dir::IsPerpendicular(n, axis)) return false;
      contact = p - n * along;
      return true;
    }
    case ZEM::GeometricFindGeometryTypeCylinder: {
      if (!Dir::IsParallel(axis, neighbour.direction)) return false;
      Vec foot;
      ProjectPointOntoLine(foot, p, neighbour.point, neighbour.direction);
      const double between = Vec::Length(foot - p);
      const Dir towards = Dir::FromVec(foot - p);
      if (DoubleEqual(between, r + neighbour.radius) ||
          DoubleEqual(between, r - neighbour.radius)) {
        contact = p + towards * r;
        return true;
      }
      // Inside a larger neighbour the contact lies away from its axis.
      if (DoubleEqual(between, neighbour.radius - r)) {
        contact = p - towards * r;
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace

bool ComputeTangentContactAngle(const GeometryData& cylinder, const GeometryData& first,
                                const GeometryData& second, double& angle) {
  Vec contacts[2];
  if (!ContactPoint(cylinder, first, contacts[0]) || !ContactPoint(cylinder, second, contacts[1]))
    return false;
  Dir towards[2];
  for (int i = 0; i < 2; ++i) {
    Vec projection;
    ProjectPointOntoLine(projection, cylinder.point, contacts[i], cylinder.direction);
    towards[i] = Dir::FromVec(projection - cylinder.point);
  }
  angle = SignedAngleBetweenDirs(towards[0], towards[1], cylinder.direction);
  return true;
}

}  // namespace ZEMUNIT015
