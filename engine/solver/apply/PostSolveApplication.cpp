/*
 * Carries the solver's results into the model in separate passes: wire edges, faces of body
 * groups, whole bodies, free geometry, and reference geometry that follows another entity. The
 * edge and face passes hand their changes to a changer object, while the other passes call model
 * and kernel functions directly. The passes share the session, whose preview mode decides how much
 * is really altered, and all but the last can write to a SolutionChangeData. In PreviewModeAlways
 * the body and free-geometry passes only record, and the reference-geometry pass returns at once.
 * Wherever geometry is replaced, references move to the new tag before the old entity is deleted.
 */
#include "solver/apply/PostSolveApplication.h"

#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Callbacks.h>
#include <zem/StaticData.h>
#include <zem/TestDataCallbackHandler.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "edits/Model.h"
#include "edits/ModelStageTimer.h"
#include "finders/identify/ChamferLabelManager.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "kernel/ScopedPartition.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/SolutionChangeData.h"
#include "solver/apply/WireframeEdgeChanger.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
// Upper bound, in radians and itself excluded, for the half angle that RebuildCone accepts.
constexpr double kHalfPi = 1.5707963267948966;
constexpr int kFaceChangerConstructorStage = 279;
constexpr int kDetectHeadRefStage = 280;
constexpr int kMergeEquivalentEntitiesStage = 281;
constexpr int kFaceChangerSetupStage = 282;
constexpr int kSmallChangesRecordStage = 298;

// The number of faces to change, then the face changer's ten counters in their report order.
using FaceStepCounters = std::array<int64_t, 11>;

// Adds one face changer's counts to the running totals by position. The report is written as bare
// numbers without names, so this order is the only thing that gives each number its meaning. Two
// groups with 3 and 4 faces to change leave 7 in the first counter.
void AddCounters(const FaceChanger& fc, FaceStepCounters& counters) {
  // The length has to stay equal to that of FaceStepCounters, because the loop below indexes this
  // array up to counters.size().
  const int64_t values[11] = {static_cast<int64_t>(fc.GetNumberOfFacesToChange()),
                              fc.GetReservedCount(),
                              fc.GetIdentityTransformCount(),
                              fc.GetZeroRadiusChangeCountClass4002(),
                              fc.GetZeroRadiusChangeCountClass4004(),
                              fc.GetZeroRadiusChangeCountClass4005(),
                              fc.GetZeroMinorRadiusChangeCount(),
                              fc.GetZeroHalfAngleChangeCount(),
                              fc.GetReblendUnderFaceCount(),
                              fc.GetDependentChamferFaceCount(),
                              fc.GetOffsetFaceCount()};
  for (size_t i = 0; i < counters.size(); ++i) counters[i] += values[i];
}

// Chamfer and blend faces of the packet go to the session's lists of the pass; a face swept
// from a profile is listed as its profile edge.
void ListChangedBlendFaces(UpdateManager* manager, Interaction* session, const FaceChanger& fc) {
  KWM_FACE_change_s record{};
  for (int position = 0;; ++position) {
    // Zeroed for each query, so that a kind or options pointer from the previous face cannot be
    // taken for this one's.
    std::memset(&record, 0, sizeof record);
    const int32_t face = fc.GetFaceToChange(position, &record);
    // A zero tag ends the list and is the loop's only way out.
    if (face == 0) return;
    if (record.kind != KWM_change_blend_c) continue;
    const auto* options = static_cast<const KWM_FACE_change_blend_o_s*>(record.options);
    // A blend without options is not taken as a chamfer and goes to the reblend list.
    if (options != nullptr && options->cross_section == KWM_xsection_chamfer_c) {
      int32_t profileEdge = 0;
      // The edge is filled in by this call and used only when the answer is true; otherwise the
      // face itself is listed.
      const bool swept = manager->EntityIsProfileSweptFace(face, &profileEdge);
      Interaction::AddRechamferEntity(session, swept ? profileEdge : face);
    } else {
      Interaction::AddReblendEntity(session, face);
    }
  }
}

// The entity's alternate when the host answers exactly one other tag for it, else 0.
int32_t AlternateOf(ZEM::AlternateEntitiesCallback callback, int32_t entity, int32_t kernelClass) {
  if (callback == nullptr) return 0;
  ZEM::Array<int> entities;
  entities.Add(entity);
  ZEM::Array<ZEM::Array<int>> alternates;
  callback(entities, kernelClass, alternates);
  // Both levels must hold exactly one item: one answer for the one entity asked, with one tag in
  // it. For entity 7, the answer {{9}} gives 9, while {{9, 12}}, {{}} and {{7}} all give 0.
  if (alternates.GetSize() != 1 || alternates[0].GetSize() != 1) return 0;
  return alternates[0][0] != entity ? alternates[0][0] : 0;
}

// Every reference of the session on the old entity now names the new one.
void RepointReferences(Interaction* session, int32_t oldEntity, int32_t newEntity) {
  std::vector<Reference*> references;
  // The references are gathered first and renamed afterwards, so the search does not run over
  // references that are being changed.
  Reference::FindInteractionReferences(session, oldEntity, references, false);
  for (Reference* reference : references) reference->ReplaceEntityTag(newEntity);
}

// The rebuilt geometry takes the old entity's place in the session, and the old one and its
// alternate go.
void ReplaceRebuiltGeometry(UpdateManager* manager, Interaction* session, int32_t entity,
                            int32_t alternate, int32_t rebuilt) {
  LXUtils& lx = session->GetLXUtils();
  RepointReferences(session, entity, rebuilt);
  if (session->IsCreatedGeometry(entity)) session->ReplaceCreatedGeometry(entity, rebuilt);
  // The solver holds tags of its own that matter while a stepped update is running, so it is told
  // of the new tag as well.
  if (manager->IsDoingSteppedUpdate() && manager->GetSolver() != nullptr)
    manager->GetSolver()->ReplaceGeometryEntityTag(entity, rebuilt);
  // Deletion waits until the references, the created-geometry list and the solver name the rebuilt
  // entity; done earlier, they would hold a dead tag meanwhile.
  lx.EntityDelete(entity);
  if (alternate == 0) return;
  // References to the alternate go to the same rebuilt entity, so the old pair ends up as one.
  RepointReferences(session, alternate, rebuilt);
  lx.EntityDelete(alternate);
}

// The rigid part of a change: the update manager's kernel transform, 0 without bit 1.
int32_t RigidTransformOf(UpdateManager* manager, ChangedGeomData& change) {
  return (change.GetChange() & ChangedGeomData::kTransform) != 0 ? change.GetLXTransformTag(manager)
                                                                 : 0;
}

// A torus or ellipse with its new radii, placed as the old one and moved by the rigid part; 0
// when nothing is to replace it (always in a preview, which only records).
int32_t RebuildTorusOrEllipse(UpdateManager* manager, Interaction* session, int32_t entity,
                              int32_t kernelClass, ChangedGeomData& change, bool record,
                              bool preview, SolutionChangeData& solution) {
  LXUtils& lx = session->GetLXUtils();
  const int32_t kind = change.GetChange();
  const int32_t rigid = RigidTransformOf(manager, change);
  Vec centre;
  Dir axis;
  Dir reference;
  double major = 0.0;
  double minor = 0.0;
  // Geometry that cannot be read leaves here, before anything has been recorded for it.
  if (lx.GetAnalyticData(entity, nullptr, nullptr, &centre, &axis, &major, nullptr, &minor,
                         &reference, nullptr) == 0)
    return 0;
  // The change carries differences, not new sizes: a major radius of 10 with a radius change of 2
  // is rebuilt at 12. A radius whose bit is clear keeps the value just read.
  if ((kind & ChangedGeomData::kRadius) != 0) major += change.GetRadius();
  if ((kind & ChangedGeomData::kMinorRadius) != 0) minor += change.GetRadiusMinor();
  // Recording comes before the preview exit, so that a preview reports changes it does not make.
  // The differences are recorded, not the resulting radii.
  if (record) {
    if (rigid != 0) solution.AddTransformChange(entity, change.GetTransform().matrix);
    if ((kind & ChangedGeomData::kRadius) != 0)
      solution.AddMajorRadiusChange(entity, change.GetRadius());
    if ((kind & ChangedGeomData::kMinorRadius) != 0)
      solution.AddMinorRadiusChange(entity, change.GetRadiusMinor());
  }
  if (preview) return 0;
  const ZEMBody body = session->EntityGetParentBody(entity);
  const ZEMBody* parent = body.IsValid() ? &body : nullptr;
  if (kernelClass == LX_CLASS_torus) {
    bool orientation = true;
    // The torus call takes the rigid transform along with the old entity. The ellipse below is
    // instead created at the old place from its centre, axis and reference, and moved afterwards.
    return lx.CreateTorus(entity, major, minor, rigid, orientation, parent);
  }
  const int32_t ellipse = lx.CreateEllipse(&centre, &axis, &reference, major, minor, parent);
  if (ellipse != 0 && rigid != 0) lx.GeomTransformOne(ellipse, rigid);
  return ellipse;
}

// A cone with the new half angle, moved by the rigid part; 0 when the angle leaves (0, pi/2)
// or in a preview. The change's radius carries the half-angle change of a cone.
int32_t RebuildCone(UpdateManager* manager, Interaction* session, int32_t entity,
                    ChangedGeomData& change, bool record, bool preview,
                    SolutionChangeData& solution) {
  LXUtils& lx = session->GetLXUtils();
  const int32_t rigid = RigidTransformOf(manager, change);
  double halfAngle = 0.0;
  if (lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr, nullptr, &halfAngle, nullptr,
                         nullptr, nullptr) == 0)
    return 0;
  // The difference is added to the angle just read: 0.5 with a change of 0.1 gives 0.6 and is
  // built, while 1.5 with the same change gives 1.6, past pi/2, and is refused below.
  halfAngle += change.GetRadius();
  if (record) {
    if (rigid != 0) solution.AddTransformChange(entity, change.GetTransform().matrix);
    solution.AddHalfAngleChange(entity, change.GetRadius());
  }
  // The caller takes 0 as "nothing to replace" and leaves the old cone in place without reporting
  // a failure.
  if (halfAngle <= 0.0 || halfAngle >= kHalfPi || preview) return 0;
  const ZEMBody body = session->EntityGetParentBody(entity);
  bool orientation = true;
  return lx.CreateCone(entity, halfAngle, rigid, orientation, body.IsValid() ? &body : nullptr);
}

}  // namespace

// PreviewModeFailureOnly counts as a preview here and turns recording on, although the body and
// free-geometry passes hold back their changes only in PreviewModeAlways.
bool RecordsSolutionChanges(Interaction* session) {
  return session->GetPreviewMode() != ZEM::PreviewModeOff ||
         session->GetSolutionDataMode() == ZEM::SolutionDataModeOn;
}

// The union is one-way and per key: merging {1: {2}} into {1: {3}} gives {1: {2, 3}}, and faces 2
// and 3 get no entries of their own. A key missing from the target is created, and repeated faces
// collapse in the set.
void MergeEquivalentEntities(const std::map<int32_t, std::set<int32_t>>& source,
                             std::map<int32_t, std::set<int32_t>>& target) {
  for (const auto& entry : source)
    target[entry.first].insert(entry.second.begin(), entry.second.end());
}

bool ApplyWirebodyEdgeTransforms(UpdateManager* manager, Interaction* session,
                                 OperationsManager* operations, EntityChanges& wireChanges,
                                 SolutionChangeData& solution, ZEM::ResultType& result,
                                 std::map<int32_t, ChangedGeomData>* freeGeometry) {
  result = ZEM::ResultTypeSuccess;
  WireframeEdgeChanger changer(session, RecordsSolutionChanges(session), &solution,
                               manager->GetConfigureConnections());
  // The edge change runs only after a successful Setup. When Setup fails, the answer is false
  // while result still says success, so callers must check the returned value and not result
  // alone.
  return changer.Setup(wireChanges, operations, manager, freeGeometry) &&
         changer.CallEdgeChange(result);
}

void CollectAffectedRigidFeatures(UpdateManager* manager, const std::set<int32_t>& features,
                                  const std::set<ZEMBody>& bodies, std::set<int32_t>& out,
                                  const std::set<int32_t>& facesToChange) {
  Interaction* session = manager->GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  Solver* solver = manager->GetSolver();
  // Without a solver there is no lookup, and features are then judged by their faces alone.
  ReplacementLookup* lookup = solver != nullptr ? solver->GetReplacementLookup() : nullptr;
  for (int32_t feature : features) {
    if (!session->EntityIsInBodyList(feature, bodies)) continue;
    // A replacing feature is taken without looking at its faces, so it is included even when none
    // of them changes.
    if (lookup != nullptr && lookup->IsReplacingRPF(feature)) {
      out.insert(feature);
      continue;
    }
    FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(feature);
    std::vector<int32_t> topols;
    // A feature without parameters, or one whose topology query fails, is passed over and not
    // treated as touched.
    if (params == nullptr ||
        !KWMUtils::FeatAskTopolsCallback(session->GetVersion(), feature, *params, topols))
      continue;
    for (int32_t topol : topols) {
      if (!lx.EntityIsFace(topol)) continue;
      bool touched = facesToChange.count(topol) != 0;
      std::vector<int32_t> adjacent;
      // Neighbours are asked for only when the face itself is not listed. If a feature owns face
      // 5, face 7 is to change and the two are adjacent, the feature is collected although face 5
      // stays as it is.
      if (!touched) lx.FaceAskAdjacentFaces(topol, adjacent);
      for (int32_t face : adjacent) touched = touched || facesToChange.count(face) != 0;
      if (touched) {
        out.insert(feature);
        // One touched face settles the matter for the feature, so its other faces are not
        // examined.
        break;
      }
    }
  }
}

// The groups are changed one after another and the loop ends at the first failure; nothing in this
// step takes back groups already done. Each group passes through set-up, a snapshot of labels and
// small-change data, the update itself, and then the evaluation of what the update tracked.
bool ApplyFaceTransforms(UpdateManager* manager, Interaction* session,
                         OperationsManager* operations, EntityChanges& changes,
                         SolutionChangeData& solution, ZEM::ResultType& result,
                         std::map<int32_t, ChangedGeomData>* freeGeometry) {
  const bool record = RecordsSolutionChanges(session);
  // In this mode a group whose set-up failed still goes through the update, whereas in the other
  // modes it is skipped.
  const bool failureOnly = session->GetPreviewMode() == ZEM::PreviewModeFailureOnly;
  manager->ClearChangedGeomData();
  std::set<int32_t> rigidFeatures = manager->GetRigidProceduralFeatures();
  // A working copy: the swept-entity step and the face changers receive it, and after a group only
  // its representative faces are written back to the manager's own connections.
  ConfigureConnectionArray connections = manager->GetConfigureConnections();
  manager->DuplicateSweptEntities(connections);
  // This has to come before the split, which forms the groups from the same changes.
  manager->MapToSweptFacesAndEdgesIfEntitiesAreProfileEdgesAndVertices(changes);

  std::vector<std::set<ZEMBody>> groups;
  std::vector<EntityChanges::ChangeMap> groupChanges;
  changes.SplitBodyEntityChangesInCompatibleGroups(operations, manager, groups, groupChanges);
  // With nothing to change, the pass succeeds without touching result or freeGeometry and without
  // reporting counters.
  if (groups.empty()) return true;

  KWM_ENTITY_track_r_s track;
  std::memset(&track, 0, sizeof track);
  FaceStepCounters counters{};
  const ZEM::StepFaceType operatedStepType =
      operations != nullptr ? operations->GetStepFaceTypeForDragging() : ZEM::StepFaceOff;
  // Gathered over all groups, because the free-geometry transforms are worked out once, after the
  // loop.
  std::map<int32_t, std::set<int32_t>> equivalences;
  bool success = true;
  bool setupFailed = false;
  for (size_t i = 0; i < groups.size() && success; ++i) {
    if (setupFailed && !failureOnly) {
      success = false;
      break;
    }
    manager->AddChangedGeomData(groupChanges[i]);
    ModelStageTimer constructing(session, kFaceChangerConstructorStage);
    FaceChanger fc(session, groups[i], record, &solution, connections,
                   manager->GetLaminarEdgeControlData(), operatedStepType,
                   session->GetStepFaceType(), true);
    // Closed by hand instead of by a block, because fc has to outlive the timer and last to the
    // end of the iteration.
    constructing.Close();
    {
      ModelStageTimer stage(session, kFaceChangerSetupStage);
      setupFailed = !fc.Setup(groupChanges[i], operations, manager, freeGeometry);
    }
    if (setupFailed) result = ZEM::ResultTypeFailure;

    std::set<int32_t> packetEntities;
    {
      // The toolkit record of the change follows every entity the change touches, so the
      // packet's entities need no record of their own.
      ModelStageTimer stage(session, kDetectHeadRefStage);
      // The set decides three things further down: which rigid features are touched, which
      // entities the small-change detector records, and which chamfer labels are stored.
      fc.GetFacesToChange(packetEntities);
    }
    std::set<int32_t> touchedFeatures;
    CollectAffectedRigidFeatures(manager, rigidFeatures, groups[i], touchedFeatures,
                                 packetEntities);
    // Emptied for each group and then lent to fc by pointer, so that whatever the list holds after
    // the update belongs to this group.
    manager->GetRemovedFeatures().clear();
    fc.SetFeatureBodyIds(&manager->GetRemovedFeatures());

    bool groupFailed = setupFailed;
    if (!setupFailed || failureOnly) {
      const bool smallChanges = session->GetSmallChangeReportingFlag();
      if (smallChanges) {
        ModelStageTimer stage(session, kSmallChangesRecordStage);
        // The snapshot must be taken before the update, as it is the "before" side of the later
        // comparison and the update may alter or replace these entities.
        manager->GetSmallChangeDetector().RecordEntityData(packetEntities,
                                                           &manager->GetProfileMappingData());
      }
      // The face change may drop the chamfer labels of the faces it touches: they are read
      // before and written back on the faces that the tracking records lead to.
      ChamferLabelManager chamferLabels(session);
      chamferLabels.StoreChamferLabels(packetEntities);
      // Filled by the update and applied to the solution data below, so that changes recorded
      // under old tags are found under the new ones.
      std::map<int32_t, int32_t> renumbering;
      if (!manager->UpdateRigidKWMFeats(groups[i], fc, &track, touchedFeatures, renumbering,
                                        result))
        groupFailed = true;
      // The tracking records exist only once the update has run; they link the recorded entities
      // to what became of them.
      if (smallChanges && session->GetTrackingManager() != nullptr)
        manager->GetSmallChangeDetector().ProcessTrackingData(*session->GetTrackingManager());
      if (session->GetTrackingManager() != nullptr)
        chamferLabels.RelabelChamfers(*session->GetTrackingManager());
      // The track record is used again by the next group, so its contents are released and it is
      // zeroed; otherwise that group would start with stale pointers.
      KWM_ENTITY_track_r_f(&track);
      std::memset(&track, 0, sizeof track);
      if (ZEM::StaticData::GetTestDataCallbackHandler() != nullptr) AddCounters(fc, counters);
      solution.RenumberEntities(renumbering);
      ListChangedBlendFaces(manager, session, fc);
      // A removed feature fails the group even when the update itself reported success.
      if (!manager->GetRemovedFeatures().empty()) groupFailed = true;
      if (groupFailed) {
        success = false;
        break;
      }
      ModelStageTimer stage(session, kMergeEquivalentEntitiesStage);
      // Reached only by groups that succeeded, so a failed group adds no equivalent faces.
      MergeEquivalentEntities(fc.GetAllEquivalentFaces(), equivalences);
    }
    fc.DeleteTemporaryChamferLabels();
    for (const auto& [key, value] : connections.GetRepresentativeFaces())
      manager->GetConfigureConnections().GetRepresentativeFaces()[key] = value;
    if (groupFailed) success = false;
  }

  if (freeGeometry != nullptr)
    manager->GetTransformsOfReplacedEntities(
        changes, manager->GetConfigureConnections().GetRepresentativeFaces(), equivalences,
        *freeGeometry);
  if (ZEM::StaticData::GetTestDataCallbackHandler() != nullptr) {
    // The totals over the groups go out as text in the order set by AddCounters.
    std::vector<std::string> texts;
    for (int64_t count : counters) texts.push_back(std::to_string(count));
    ZEM::StaticData::ReportInfoTrueInTest(
        ZEM::TestDataCallbackHandler::TestInfoTypeFaceChangerCounters, texts);
  }
  return success;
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
    // The body's constructions move with it under the same transform, and the body itself comes
    // last in the list.
    listed.push_back(entry->first.GetTag());
    const int32_t transform = lx.TransfCreate(entry->second);
    for (int32_t tag : listed) {
      // In PreviewModeAlways nothing is moved and success stays true, so the recording below still
      // runs.
      if (!preview)
        success = Model::BodyTransform(session, ZEMBody(tag), transform,
                                       session->GetModellingTolerance(), nullptr, true, nullptr);
      if (!success) break;
      if (!record) continue;
      std::vector<int32_t> faces;
      // The solution data is kept by face, so a body's move is written once for each of its faces:
      // a body with six faces gives six entries with the same matrix.
      ZEMBody(tag).GetFaces(session->GetVersion(), &faces, true);
      for (int32_t face : faces) solution.AddTransformChange(face, entry->second.matrix);
    }
    // The break above leaves only the inner loop, so the transform is deleted after a failed move
    // too.
    if (transform != 0) lx.EntityDelete(transform);
  }
  return success;
}

// Each entity takes one of two routes: a torus, ellipse or cone whose shape changes is rebuilt and
// replaced, while the rest is transformed in place under its own tag. The first transform that
// fails ends the loop.
bool TransformVirtualGeom(UpdateManager* manager, Interaction* session,
                          std::map<int32_t, ChangedGeomData>& changes,
                          SolutionChangeData& solution) {
  LXUtils& lx = session->GetLXUtils();
  const ZEM::AlternateEntitiesCallback callback =
      ZEM::StaticData::GetGetAlternateEntitiesCallback();
  const bool record = RecordsSolutionChanges(session);
  const bool preview = session->GetPreviewMode() == ZEM::PreviewModeAlways;
  bool success = true;
  for (auto entry = changes.begin(); entry != changes.end() && success; ++entry) {
    const int32_t entity = entry->first;
    if (manager->IsVirtualGeometryEntity(entity)) continue;
    ChangedGeomData& change = entry->second;
    const int32_t kind = change.GetChange();
    const int32_t kernelClass = lx.EntityAskClass(entity);
    const int32_t alternate = AlternateOf(callback, entity, kernelClass);
    // An equal scale keeps the ratio of two radii, so a torus or ellipse with a radius change has
    // to be rebuilt. With only a rigid move it falls through to the transform below.
    const bool radii = (kind & (ChangedGeomData::kRadius | ChangedGeomData::kMinorRadius)) != 0;
    if ((kernelClass == LX_CLASS_torus || kernelClass == LX_CLASS_ellipse) && radii) {
      const int32_t rebuilt = RebuildTorusOrEllipse(manager, session, entity, kernelClass, change,
                                                    record, preview, solution);
      if (rebuilt != 0) ReplaceRebuiltGeometry(manager, session, entity, alternate, rebuilt);
      continue;
    }
    // Neither a rigid move nor an equal scale alters a cone's half angle, so this change also
    // needs a new entity.
    if (kernelClass == LX_CLASS_cone && (kind & ChangedGeomData::kHalfAngle) != 0) {
      const int32_t rebuilt =
          RebuildCone(manager, session, entity, change, record, preview, solution);
      if (rebuilt != 0) ReplaceRebuiltGeometry(manager, session, entity, alternate, rebuilt);
      continue;
    }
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
      // Both parts are combined so that the geometry is transformed once. With scale 11, rigid 22
      // and product 33, tag 11 is deleted here, 33 is applied and deleted at the end, and 22 is
      // left alone. With a rigid part only, own stays 0 and nothing is deleted.
      applied = own = lx.TransfTransformTags(scale, rigid);
      lx.EntityDelete(scale);
    } else if (scale != 0) {
      applied = own = scale;
    }
    // Whatever was to be recorded has been recorded above, so a preview can stop here; a combined
    // transform made for it still has to be deleted.
    if (applied == 0 || preview) {
      if (own != 0) lx.EntityDelete(own);
      continue;
    }
    // The alternate gets the same transform so that the pair stays together, but only once the
    // entity itself has been moved.
    int answer = Model::GeomTransform(session, {entity}, applied, nullptr, true, nullptr);
    if (answer == 0 && alternate != 0)
      answer = Model::GeomTransform(session, {alternate}, applied, nullptr, true, nullptr);
    success = answer == 0;
    if (own != 0) lx.EntityDelete(own);
  }
  return success;
}

// Each key is a piece of reference geometry and each value the entity it follows. The key is
// rebuilt from the entity's present shape, its references are moved over, and the old geometry is
// deleted.
bool ReplaceMergedReferenceGeometry(UpdateManager*, Interaction* session,
                                    const std::map<int32_t, int32_t>& followed) {
  if (session->GetPreviewMode() == ZEM::PreviewModeAlways) return true;
  LXUtils& lx = session->GetLXUtils();
  for (const auto& [geometry, followedEntity] : followed) {
    int32_t entity = followedEntity;
    if (!lx.EntityIs(entity)) {
      // A merged-away entity stands for its class's representative member.
      EquivalenceClass* equivalenceClass = nullptr;
      RefDefPair member{0, nullptr};
      // The class is looked up through the reference geometry, not through the vanished entity.
      // Without a class or a representative member, the geometry stays as it is.
      if (!session->IsEntityReferenceEquivalenceClassHead(geometry, &equivalenceClass) ||
          equivalenceClass == nullptr || !equivalenceClass->GetRepresentativeMember(member))
        continue;
      entity = member.first;
    }
    // Partition and body are read from the old geometry while it still exists, so that the
    // replacement is made in the same place.
    const int32_t partition = lx.EntityAskPartition(geometry);
    const ZEMBody body = session->EntityGetParentBody(geometry);
    const ZEMBody* parent = body.IsValid() ? &body : nullptr;
    Vec position;
    Dir direction;
    Dir reference;
    double radius = 0.0;
    double halfAngle = 0.0;
    double minorRadius = 0.0;
    int32_t replacement = 0;
    // A non-zero class means the entity has analytic data, and the same values then create the
    // copy. Zero leads to the branch for B-curves.
    if (const int32_t kernelClass =
            lx.GetAnalyticData(entity, nullptr, nullptr, &position, &direction, &radius, &halfAngle,
                               &minorRadius, &reference, nullptr)) {
      replacement = lx.CreateGeometry(kernelClass, partition, parent, &position, &direction,
                                      &radius, &halfAngle, &minorRadius, &reference);
    } else if (const int32_t curve = lx.EntityAskGeometry(entity);
               curve != 0 && lx.EntityAskClass(curve) == LX_CLASS_bcurve) {
      // The copy call takes neither partition nor parent, so the partition is made current for
      // this scope and the curve is added to the body separately.
      const ScopedPartition current(partition);
      replacement = lx.BcurveCopy(curve);
      if (replacement != 0 && parent != nullptr) AddGeomsToPart(*parent, replacement);
    }
    // A shape that is neither analytic nor a B-curve, or a failed creation, keeps the old geometry
    // and its references.
    if (replacement == 0) continue;
    RepointReferences(session, geometry, replacement);
    lx.EntityDelete(geometry);
  }
  return true;
}

}  // namespace ZEMUNIT015
