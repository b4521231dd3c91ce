// The deferred route from a changed face to its operation: a transform, or a replacement of
// its surface where the solve asks for one.
#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "kernel/ScopedPartition.h"
#include "model/base/SelectionManager.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kClassPlane = 4001;
constexpr int32_t kClassEllipse = 3003;

void FillReplace(KWMFaceChangeData* operation, int32_t surface, bool sense, int32_t mergeToken) {
  operation->ResetToNoChange();
  operation->SetType(KWMFaceChangeTypeReplace);
  KWM_FACE_change_s& change = operation->GetFaceChange();
  change.kind = KWMFaceChangeKindReplace;
  change.data.replace.surface = surface;
  change.data.replace.sense = sense ? 1 : 0;
  KWM_FACE_change_replace_o_s* options = KWMFaceChangeData::NewReplaceOptions();
  *options = {2, mergeToken, 50700};
  change.options = options;
}

}  // namespace

ZEM::StepFaceType FaceChanger::StepFaceTypeOfFace(int32_t face) const {
  if (stepFaceTypeForOperatedFaces != ZEM::StepFaceOff &&
      interaction->GetSelectionManager().IsEntitySelected(face))
    return stepFaceTypeForOperatedFaces;
  return stepFaceType;
}

bool FaceChanger::GenerateReplacementOperation(int32_t entity, ChangedGeomData& change,
                                               std::vector<int32_t>& faces,
                                               std::vector<KWMFaceChangeData*>& made) {
  if (change.GetChange() == ChangedGeomData::kTransform)
    return GenerateTransformOrReplacementOperation(entity, change, faces, made);
  // A reshaped b-curve profile comes with the b-curve profiles.
  if (change.GetChange() == ChangedGeomData::kBcurve) ZEM_NOT_BUILT();
  int32_t profileEdge = entity;
  if (updateManager != nullptr && updateManager->MapToProfileEdgeIfEntityIsSweptFace(profileEdge) &&
      interaction->GetLXUtils().TopolAskGeometryClass(profileEdge) == kClassEllipse)
    ZEM_NOT_BUILT();
  return GenerateReplacementOperationByFaceClass(entity, change, faces, made);
}

bool FaceChanger::GenerateTransformOrReplacementOperation(int32_t face, ChangedGeomData& change,
                                                          std::vector<int32_t>& faces,
                                                          std::vector<KWMFaceChangeData*>& made) {
  LXUtils& lx = interaction->GetLXUtils();
  if (!change.UseReplacementForTransform()) {
    KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
    FillTransformOperation(operation, change.GetLXTransformTag(updateManager),
                           StepFaceTypeOfFace(face));
    if (recordSolutionData) operation->GetEntityChange().SetTransform(change.GetTransform().matrix);
    int32_t profileEdge = face;
    if (updateManager != nullptr && updateManager->MapToProfileEdgeIfEntityIsSweptFace(profileEdge) &&
        lx.TopolAskGeometryClass(profileEdge) == kClassEllipse)
      ZEM_NOT_BUILT();  // the ellipse data of swept profiles come with the profiles
    faces.push_back(face);
    made.push_back(operation);
    return true;
  }
  const int32_t mergeToken = change.GetAlternateReplaceToken() ? 50161 : 50160;
  switch (change.GetReplacementKind()) {
    case 1: {
      const Vec position = change.GetNewPos();
      const Dir normal = change.GetNewDir();
      const Dir reference = Dir::PerpendicularAxis(normal);
      int32_t plane = 0;
      {
        ScopedPartition partition(lx.EntityAskPartition(face));
        plane = lx.CreatePlane(&position, &normal, &reference, nullptr);
      }
      KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
      FillReplace(operation, plane, true, mergeToken);
      faces.push_back(face);
      made.push_back(operation);
      return true;
    }
    case 2: {
      KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
      FillReplace(operation, change.GetReplacementSurface(), change.GetReplacementSense(),
                  mergeToken);
      faces.push_back(face);
      made.push_back(operation);
      return true;
    }
    case 3: {
      KWMFaceChangeData* operation = KWMFaceChangeData::Create(*this);
      KWMFaceChangeData::GenerateBlendDataOperation(operation, nullptr, change.GetRadius(),
                                                    change.GetRadius(), false);
      faces.push_back(face);
      made.push_back(operation);
      return true;
    }
    default:
      Assertions::Check(false, "unknown replacement kind");
      return true;
  }
}

bool FaceChanger::GenerateReplacementOperationByFaceClass(int32_t face, ChangedGeomData&,
                                                          std::vector<int32_t>&,
                                                          std::vector<KWMFaceChangeData*>&) {
  switch (interaction->GetLXUtils().TopolAskGeometryClass(face)) {
    case kClassPlane:
      // A plane changes only by a transform.
      Assertions::Check(false, "a radius change of a plane");
      return false;
    case 4002:
    case 4003:
    case 4004:
    case 4005:
      // New analytic surfaces for radius and angle changes come with the replacement geometry.
      ZEM_NOT_BUILT();
    default:
      return true;
  }
}

}  // namespace ZEMUNIT015
