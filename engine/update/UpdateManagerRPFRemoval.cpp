// A face change that failed, repeated with the rigid procedural features it blames removed
// through the host, and the features recreated by the host once a repeat succeeded.
#include <zem/StaticData.h>

#include <vector>

#include "edits/FeatureSort.h"
#include "edits/Model.h"
#include "edits/ModelStageTimer.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "solver/apply/FaceChanger.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
// Repeats a face change in a loop, each pass taking more rigid features out of the model.
// RedoFaceChangeWithRPFsRemoved gets its candidates from a forced list or from
// DetermineAffectedRPFs, removes them with their dependencies, drops the operations that lost
// their faces and lets ValidateRPFRemoval judge the outcome before trying again. The passes are
// linked by m_faceChangeReport, which is handed to each repeat and read to choose the next
// features. Definitions of removed features pile up across passes and are used for recreation only
// when the last code is 0.
constexpr int kFaceChangeWithRPFsRemovedStage = 285;
// The code of a removal pass that failed without a face-change code of its own.
constexpr int kRemovalFailedCode = 18030;
}  // namespace

// Returns a face-change code, 0 for success, and sets result separately when the host aborts or a
// removal does not fit. Without both host callbacks, or without tool bodies, nothing is tried and
// firstCode comes back.
int UpdateManager::RedoFaceChangeWithRPFsRemoved(int firstCode,
                                                 const std::map<int32_t, ZEMBody>& toolBodies,
                                                 FaceChanger& fc, FaceChangeOptions& options,
                                                 KWM_ENTITY_track_r_s* track,
                                                 std::vector<MappingData*>& mappings,
                                                 std::map<int32_t, int32_t>& reintegrateMap,
                                                 ZEM::ResultType& result) {
  if (m_session->GetRigidFeatureProcedureRemoveCallback() == nullptr ||
      m_session->GetRigidFeatureProcedureRecreateCallback() == nullptr || toolBodies.empty())
    return firstCode;

  // The host may keep a feature's counterpart: a single alternate entity stands for it.
  const bool alternates = ZEM::StaticData::GetGetAlternateEntitiesCallback() != nullptr;
  LXUtils& lx = m_session->GetLXUtils();
  // Keyed by feature identifier, so that a reported tag can be matched with a tool body's feature
  // even if the two tags differ. If two entries share an identifier, emplace keeps the first,
  // which has the lower tag.
  std::map<int32_t, int32_t> byIdentifier;
  for (const auto& entry : toolBodies) {
    int32_t value = entry.first;
    if (alternates) {
      std::vector<int> found;
      ZEM::StaticData::GetAlternateEntities(entry.first, lx.EntityAskClass(entry.first), found);
      if (found.size() == 1) value = found.front();
    }
    byIdentifier.emplace(KWMUtils::FeatAskIdentifier(entry.first), value);
  }

  int code = firstCode;
  // A first code of 0 means there is no failure to learn from, so the first pass takes
  // m_forceRemoveRecreateFeatures. Later passes go by the report.
  bool forced = firstCode == 0;
  // Never 0, so that an early exit cannot pass for success: a firstCode of 7 stays 7, and 0
  // becomes 18030.
  const int failure = firstCode != 0 ? firstCode : kRemovalFailedCode;
  const ZEM::Version version = m_session->GetVersion();
  OperationsManager* operations = m_session->GetOperationsManager();
  const std::map<int32_t, SolverRigidFeature*> none;
  std::set<int32_t> seen;
  ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>> recreate;
  for (;;) {
    bool abort = false;
    ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionBeforeRigidFeatureRemoval,
                                                     abort);
    if (abort) {
      result = ZEM::ResultTypeAborted;
      // In a forced first pass code is still 0, so the fallback code is needed to make the abort
      // visible to the caller.
      return code != 0 ? code : kRemovalFailedCode;
    }

    std::vector<int32_t> list;
    // Marks a list whose features have just been entered in seen. Without the flag, the filter for
    // fresh features would drop every one of them and end in failure.
    bool everyFeature = false;
    if (forced) {
      list.assign(m_forceRemoveRecreateFeatures.begin(), m_forceRemoveRecreateFeatures.end());
      forced = false;
    } else {
      DetermineAffectedRPFs(fc, toolBodies, list);
      // If the report blames nothing but faces are being replaced by none, all features with tool
      // bodies are taken. The insert into seen admits each one once, so a second fallback pass
      // gets an empty list and the loop ends.
      if (list.empty() && operations != nullptr &&
          operations->HasOperationsOfType(ZEM::OperationTypeReplaceWithoutFaces)) {
        everyFeature = true;
        for (const auto& entry : toolBodies)
          if (seen.insert(entry.first).second) list.push_back(entry.first);
      }
    }
    for (int32_t& feature : list) {
      const auto found = byIdentifier.find(KWMUtils::FeatAskIdentifier(feature));
      if (found == byIdentifier.end()) {
        result = ZEM::ResultTypeRigidFeatureRemovalNotFitting;
        return failure;
      }
      feature = found->second;
    }
    // A report that blames only features removed already would repeat the same pass for as long
    // as the host goes on removing.
    if (!everyFeature && !list.empty()) {
      // With 4 already in seen, a list of {4, 9} shrinks to {9}.
      std::vector<int32_t> fresh;
      for (int32_t feature : list)
        if (seen.count(feature) == 0) fresh.push_back(feature);
      if (fresh.empty()) return failure;
      list = std::move(fresh);
    }
    // An empty list leaves nothing to remove, so the loop ends with the code of the last attempt.
    if (result != ZEM::ResultTypeSuccess || list.empty()) break;

    std::vector<std::vector<int32_t>> groups;
    if (!FeatureSort::GetSortedArrayOfFeaturesAndDependenciesInRemoveOrder(m_session, list,
                                                                            groups) ||
        groups.empty())
      return failure;
    // The topology has to be collected before the removal, while the features can still be asked
    // for it. It covers the dependencies in the groups as well as the features in the list.
    std::set<int32_t> removedTopology;
    if (FeatureMultipleBodyParameters* params =
            m_session->GetFeatureMultipleBodyParameters(list.front())) {
      for (const std::vector<int32_t>& group : groups)
        for (int32_t feature : group) {
          std::vector<int32_t> topols;
          KWMUtils::FeatAskTopolsCallback(version, feature, *params, topols);
          removedTopology.insert(topols.begin(), topols.end());
        }
    }
    ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>> removed;
    result = Model::RemoveRigidFeatures(
        m_session, groups, m_solver != nullptr ? m_solver->GetRigidFeatureMap() : none, removed);
    if (result != ZEM::ResultTypeSuccess) return failure;

    std::set<int32_t> keptFaces;
    const bool shrank = fc.RemoveInvalidOperationsWithFacesRemoved(removedTopology, keptFaces);
    // Removed topology that did not shrink the operations is also refused. The second test is
    // skipped when no topology was collected, since no change is then expected.
    if (!ValidateRPFRemoval(removedTopology, keptFaces, groups) ||
        (!removedTopology.empty() && !shrank)) {
      result = ZEM::ResultTypeRigidFeatureRemovalNotFitting;
      return failure;
    }
    {
      ModelStageTimer stage(m_session, kFaceChangeWithRPFsRemovedStage);
      code = FaceChangeByUpdateMethod(fc, options, track, &mappings, &m_faceChangeReport,
                                      &reintegrateMap);
    }
    // Recorded after the repeat, so that a new report naming the same features is recognised as
    // bringing nothing new.
    seen.insert(list.begin(), list.end());
    for (int i = 0; i < removed.GetSize(); ++i) recreate.Add(removed[i]);
    if (code == 0) break;
  }
  // The change itself has succeeded here, but a failed recreation still turns the code from 0 into
  // 18030.
  if (code == 0 &&
      Model::RecreateRigidFeatures(m_session, m_solver, recreate, m_recreatedFeatureTags) !=
          ZEM::ResultTypeSuccess)
    code = kRemovalFailedCode;
  return code;
}

// Finds features in two ways: entities in intsB lead through their body to a tool body, and those
// in intsA lead through the topology to the owning rigid feature. Both share seen, so out holds no
// feature twice. Entities that are not patch faces blame nothing.
void UpdateManager::DetermineAffectedRPFs(FaceChanger& fc,
                                          const std::map<int32_t, ZEMBody>& toolBodies,
                                          std::vector<int32_t>& out) {
  out.clear();
  if (m_session == nullptr || m_faceChangeReport.records.empty()) return;
  const ZEM::Version version = m_session->GetVersion();
  LXUtils& lx = m_session->GetLXUtils();
  std::set<int32_t> seen;
  for (const KernelReportRecord& record : m_faceChangeReport.records) {
    for (int32_t entity : record.intsB) {
      if (!fc.IsPatchFace(entity)) continue;
      const ZEMBody body =
          ZEMBody::FromEntityResolvingConstructions(version, entity, nullptr, nullptr);
      for (const auto& [feature, copy] : toolBodies) {
        if (!(copy == body)) continue;
        // The search stops only when a feature is added. If the match was seen before or is not a
        // rigid feature, another feature with an equal body may still be found.
        if (seen.insert(feature).second &&
            KWMUtils::FeatIsOfType(version, feature, KWM_feat_rigid_c)) {
          out.push_back(feature);
          break;
        }
      }
    }
    // Serves as a work list: an edge appends its faces, which the same loop then visits. Access is
    // by index because the insertions can invalidate iterators. Only edges append, and what they
    // append are faces, so the walk ends.
    std::vector<int32_t> walk(record.intsA.begin(), record.intsA.end());
    for (size_t i = 0; i < walk.size(); ++i) {
      const int32_t entity = walk[i];
      if (lx.EntityIsEdge(entity)) {
        std::vector<int32_t> faces;
        lx.EdgeAskFaces(entity, faces);
        walk.insert(walk.end(), faces.begin(), faces.end());
      }
      if (!fc.IsPatchFace(entity)) continue;
      const int32_t feature = m_session->TopolGetRigidFeature(entity);
      if (feature != 0 && seen.insert(feature).second) out.push_back(feature);
    }
  }
}

// Compares what was meant to be removed with what the tracking recorded. No tracking manager means
// refusal, whereas tracking that is switched off leaves nothing to compare and passes.
bool UpdateManager::ValidateRPFRemoval(const std::set<int32_t>& removedTopology,
                                       const std::set<int32_t>& keptFaces,
                                       const std::vector<std::vector<int32_t>>& sortedFeatures) {
  TrackingManager* tracking = m_session->GetTrackingManager();
  if (tracking == nullptr) return false;
  if (!tracking->GetTrackChanges()) return true;

  if (ZEM::StaticData::GetGetAlternateEntitiesCallback() != nullptr) {
    const ZEM::AlternateBodyCallback alternateBody =
        ZEM::StaticData::GetGetAlternateBodyCallback();
    // With alternate entities in use, the host's answers replace the tracking records. A feature
    // fails if its parent body has an alternate body and the feature itself still has alternate
    // entities there.
    if (alternateBody == nullptr) return true;
    for (const std::vector<int32_t>& group : sortedFeatures)
      for (int32_t feature : group) {
        int alternate = 0;
        alternateBody(m_session->EntityGetParentBody(feature).GetTag(), alternate);
        if (alternate == 0) continue;
        std::vector<int> entities;
        ZEM::StaticData::GetAlternateEntities(feature, LX_CLASS_group, entities);
        if (!entities.empty()) return false;
      }
    return true;
  }

  std::set<int32_t> deleted;
  tracking->GetMapRecordOldTagsOfType1(deleted);
  // Checked both ways: all removed topology must be recorded as deleted, and no kept face may be.
  // With 5 and 6 removed, deleted tags {5, 6, 8} fail if 8 is a kept face.
  for (int32_t topol : removedTopology)
    if (deleted.count(topol) == 0) return false;
  for (int32_t tag : deleted)
    if (keptFaces.count(tag) != 0) return false;

  // The entities one change record maps must all move alike.
  std::vector<std::pair<std::set<int32_t>, std::set<int32_t>>> mapped;
  tracking->GetMapRecordTagPairsOfType2(mapped);
  for (const auto& [oldTags, newTags] : mapped) {
    // Old and new tags are pooled in an ordered set, so the lowest tag supplies the transform that
    // the others are compared with.
    std::set<int32_t> group = oldTags;
    group.insert(newTags.begin(), newTags.end());
    bool first = true;
    bool firstHasTransform = false;
    Xform firstTransform;
    for (int32_t element : group) {
      const ChangedGeomData* change = FindChangedGeomData(element);
      Xform transform;
      if (change != nullptr) {
        double matrix[4][4];
        change->GetTransform(matrix);
        Xform::SetFromMatrix4x4(transform, &matrix[0][0]);
      }
      if (first) {
        first = false;
        firstHasTransform = change != nullptr;
        firstTransform = transform;
        continue;
      }
      if (change == nullptr) continue;
      if (!firstHasTransform || !Xform::IsEqual(transform, firstTransform)) return false;
    }
  }
  return true;
}

}  // namespace ZEMUNIT015
