#include "solver/apply/PostSolveApplication.h"

#include <zem/Callbacks.h>
#include <zem/StaticData.h>

#include <vector>

#include "edits/Model.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/SolutionChangeData.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kClassEllipse = 3003;
constexpr int32_t kClassCone = 4003;
constexpr int32_t kClassTorus = 4005;

// The entity's alternate when the host answers exactly one other tag for it, else 0.
int32_t AlternateOf(ZEM::AlternateEntitiesCallback callback, int32_t entity, int32_t kernelClass) {
  if (callback == nullptr) return 0;
  ZEM::Array<int> entities;
  entities.Add(entity);
  ZEM::Array<ZEM::Array<int>> alternates;
  callback(entities, kernelClass, alternates);
  if (alternates.GetSize() != 1 || alternates[0].GetSize() != 1) return 0;
  return alternates[0][0] != entity ? alternates[0][0] : 0;
}

}  // namespace

bool RecordsSolutionChanges(Interaction* session) {
  return session->GetPreviewMode() != ZEM::PreviewModeOff ||
         session->GetSolutionDataMode() == ZEM::SolutionDataModeOn;
}

void MergeEquivalentEntities(const std::map<int32_t, std::set<int32_t>>& source,
                             std::map<int32_t, std::set<int32_t>>& target) {
  for (const auto& entry : source)
    target[entry.first].insert(entry.second.begin(), entry.second.end());
}

bool ApplyBodyTransforms(UpdateManager*, Interaction* session,
                         const std::map<ZEMBody, LX_TRANSF_sf_s>& bodies,
                         SolutionChangeData& solution) {
  LXUtils& lx = session->GetLXUtils();
  const bool record = RecordsSolutionChanges(session);
  const bool preview = session->GetPreviewMode() == ZEM::PreviewModeAlways;
  bool success = true;
  for (auto entry = bodies.begin(); entry != bodies.end() && success; ++entry) {
    std::vector<int32_t> listed = entry->first.GetConstructions(session->GetVersion());
    listed.push_back(entry->first.GetTag());
    const int32_t transform = lx.TransfCreate(entry->second);
    for (int32_t tag : listed) {
      if (!preview)
        success = Model::BodyTransform(session, ZEMBody(tag), transform,
                                       session->GetModellingTolerance(), nullptr, true, nullptr);
      if (!success) break;
      if (!record) continue;
      std::vector<int32_t> faces;
      ZEMBody(tag).GetFaces(session->GetVersion(), &faces, true);
      for (int32_t face : faces) solution.AddTransformChange(face, entry->second.matrix);
    }
    if (transform != 0) lx.EntityDelete(transform);
  }
  return success;
}

bool TransformVirtualGeom(UpdateManager* manager, Interaction* session,
                          std::map<int32_t, ChangedGeomData>& changes,
                          SolutionChangeData& solution) {
  LXUtils& lx = session->GetLXUtils();
  const ZEM::AlternateEntitiesCallback callback =
      ZEM::StaticData::GetGetAlternateEntitiesCallback();
  const bool record = RecordsSolutionChanges(session);
  const bool preview = session->GetPreviewMode() == ZEM::PreviewModeAlways;
  bool success = true;
  // The update manager keeps no per-pass exclusion set yet: no entity is skipped.
  for (auto entry = changes.begin(); entry != changes.end() && success; ++entry) {
    const int32_t entity = entry->first;
    ChangedGeomData& change = entry->second;
    const int32_t kind = change.GetChange();
    const int32_t kernelClass = lx.EntityAskClass(entity);
    const int32_t alternate = AlternateOf(callback, entity, kernelClass);
    const bool radii = (kind & (ChangedGeomData::kRadius | ChangedGeomData::kMinorRadius)) != 0;
    if (((kernelClass == kClassTorus || kernelClass == kClassEllipse) && radii) ||
        (kernelClass == kClassCone && (kind & ChangedGeomData::kHalfAngle) != 0))
      ZEM_NOT_BUILT();  // rebuilt torus, ellipse and cone come with the replacement geometry
    int32_t rigid = 0;
    if ((kind & ChangedGeomData::kTransform) != 0) {
      rigid = change.GetLXTransformTag(manager);
      if (record) solution.AddTransformChange(entity, change.GetTransform().matrix);
    }
    int32_t scale = 0;
    if ((kind & ChangedGeomData::kRadius) != 0) {
      scale = lx.TransfCreateEqualScale(entity, change.GetRadius());
      if (record) solution.AddMajorRadiusChange(entity, change.GetRadius());
    }
    int32_t applied = rigid;
    // Transforms made here are deleted again; the rigid one belongs to the update manager.
    int32_t own = 0;
    if (scale != 0 && rigid != 0) {
      applied = own = lx.TransfTransformTags(scale, rigid);
      lx.EntityDelete(scale);
    } else if (scale != 0) {
      applied = own = scale;
    }
    if (applied == 0 || preview) {
      if (own != 0) lx.EntityDelete(own);
      continue;
    }
    int answer = Model::GeomTransform(session, {entity}, applied, nullptr, true, nullptr);
    if (answer == 0 && alternate != 0)
      answer = Model::GeomTransform(session, {alternate}, applied, nullptr, true, nullptr);
    success = answer == 0;
    if (own != 0) lx.EntityDelete(own);
  }
  return success;
}

bool ReplaceMergedReferenceGeometry(UpdateManager*, Interaction* session,
                                    const std::map<int32_t, int32_t>& followed) {
  if (session->GetPreviewMode() == ZEM::PreviewModeAlways || followed.empty()) return true;
  // Rebuilding reference geometry from its followed entity comes with the reference upkeep.
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
