// The repair after a post-solve pass: procedural features the face change removed and surfaces
// the kernel had to extend are handled on a model rolled back to the pass's start, and the
// repaired state becomes the start of the next pass.
#include <zem/Array.h>
#include <zem/StaticData.h>

#include <algorithm>

#include "edits/FeatureSort.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Decides whether a pass needs repair, rolls the model back through the session's marks, removes
// the procedural features and replaces the extended surfaces, then sets a new start mark.
// m_removedFeatures and the surface extension report trigger the work, and m_recreateFeatures
// collects what has to be rebuilt. A journal callback lets the host replay the removal itself; it
// is called with false before the work and with true after success. Rolling back must come before
// the removal, and the new mark must come last so that it holds the repaired state.
constexpr int kRepairStage = 290;

bool HoldsFeature(const std::vector<FeatureBodyId>& features, int32_t feature) {
  return std::any_of(features.begin(), features.end(),
                     [feature](const FeatureBodyId& id) { return id.feature == feature; });
}

}  // namespace

// m_removedFeatures must not be empty, because the class of its first entry is used for the whole
// request. The list is then rebuilt from the host's targets, so its length and order may change.
// Without a callback it stays as it was.
void UpdateManager::MapRemovedFeaturesToTargets() {
  ZEM::TargetEntitiesCallback targetsOf = ZEM::StaticData::GetGetTargetEntitiesCallback();
  if (targetsOf == nullptr) return;
  LXUtils lx;
  ZEM::Array<int> entities;
  for (const FeatureBodyId& id : m_removedFeatures) entities.Add(id.feature);
  ZEM::Array<int> targets;
  targetsOf(entities, lx.EntityAskClass(m_removedFeatures.front().feature), targets);
  m_removedFeatures.clear();
  for (int i = 0; i < targets.GetSize(); ++i) {
    const int32_t target = targets[i];
    const ZEMBody body = ZEMBody::FromEntityResolvingConstructions(m_session->GetVersion(), target,
                                                                   nullptr, nullptr);
    m_removedFeatures.emplace_back(target, body, KWMUtils::FeatAskIdentifier(target));
  }
}

bool UpdateManager::PostUpdateModelRepair(bool modelChanged, OperationsManager* operations,
                                          ZEM::ResultType& result) {
  double timer = 0.0;
  Timer::Start(timer);
  InfoCollector& info = m_session->GetInfoCollector();
  // Called only near the end, so the early returns leave no count or time for this stage.
  auto record = [&] {
    info.IncrementNestedCallCount(kRepairStage);
    info.AddOrUpdateGenericTimer(kRepairStage, Timer::ElapsedSeconds(timer), 1);
  };

  std::map<int32_t, SurfaceExtensionData> extensions;
  std::vector<int32_t> surfaces;
  size_t extended = 0;
  if (m_session->SurfaceExtensionCallbackIsSet()) {
    SurfaceExtensionCheckReport(extensions, surfaces);
    extended = SurfaceExtensionDiscardDeclinedSurfaces(surfaces).size();
  }
  // Remembered now because the list is rewritten further down, while the later steps must still
  // know why the repair began.
  const bool removedOnEntry = !m_removedFeatures.empty();
  if (!modelChanged && !removedOnEntry) return false;

  const bool needed = extended > 0 || removedOnEntry;
  // A repair is not combined with swept profiles: the pass is reported as not applicable before
  // any mark is touched.
  if (needed && !m_profileSweepManager.IsEmpty()) {
    result = ZEM::ResultTypeNotApplicable;
    return false;
  }
  if (removedOnEntry) {
    if (m_session->GetDiscoveredCPFUpdateBehaviour() == ZEM::DiscoveredCPFUpdateBehaviourTypeFail) {
      result = ZEM::ResultTypeFeatureRecreateConflict;
      return false;
    }
    MapRemovedFeaturesToTargets();
  }

  if (needed) {
    // The earliest mark wins. If only m_startMark exists, it moves into the initial slot: start 7
    // and initial 0 become start 0 and initial 7.
    if (m_initialStartMark != 0) {
      m_session->RollToMark(m_initialStartMark);
    } else if (m_startMark != 0) {
      RollToStartMark();
      m_initialStartMark = m_startMark;
      m_startMark = 0;
    }
  }

  ZEM::JournalFeatureRemoveCallback2 journal = ZEM::StaticData::GetJournalFeatureRemoveCallback2();
  bool hostReplays = false;
  std::vector<FeatureBodyId> recreateBefore;
  std::vector<int32_t> featureEntities;
  if (removedOnEntry) {
    // A removed feature that is already waiting to be recreated is a conflict, and the repair
    // stops before the lists are extended.
    for (const FeatureBodyId& id : m_removedFeatures)
      if (HoldsFeature(m_recreateFeatures, id.feature)) {
        result = ZEM::ResultTypeFeatureRecreateConflict;
        return false;
      }
    // Copied before related features are added, so that an aborted repair can put the list back.
    recreateBefore = m_recreateFeatures;
    AddRelatedFeaturesToRemovedFeatures();
    hostReplays = journal != nullptr && journal(m_session->GetTag(), false);
    if (!hostReplays) {
      // Done only when the host does not replay. Otherwise featureEntities stays empty and the
      // later existence check has no entities to look for.
      GetEntitiesOfRecreateFeatures(featureEntities);
      FeatureSort::SortFeaturesInRecreateOrder(m_session, m_recreateFeatures);
    }
  }

  if (needed) {
    if (hostReplays) {
      m_session->GetTrackingManager()->RestartMark();
    } else {
      RollToStartMark();
      if (m_restartTrackingMarkOnRepair) {
        m_session->GetTrackingManager()->RestartMark();
        m_restartTrackingMarkOnRepair = false;
      }
    }
  }

  if (removedOnEntry) {
    RemoveProceduralFeaturesForRepair(hostReplays, result);
    if (result == ZEM::ResultTypeSuccess) CheckConfiguredEntitiesExist(featureEntities, result);
  }
  if (result == ZEM::ResultTypeSuccess && extended > 0)
    ReplaceExtendedSurfaces(extensions, surfaces, operations, result);

  // Success replaces the start mark with one on the repaired model. On failure with start 0 and
  // initial 7, the two are swapped back to 7 and 0, so the older state can still be reached.
  if (needed) {
    if (result == ZEM::ResultTypeSuccess) {
      if (m_startMark != 0) m_session->DeleteMark(m_startMark);
      m_startMark = m_session->CreateMark();
    } else if (m_startMark == 0) {
      m_startMark = m_initialStartMark;
      m_initialStartMark = 0;
    }
  }
  if (result == ZEM::ResultTypeSuccess && needed && journal != nullptr)
    journal(m_session->GetTag(), true);

  record();
  // A recreate conflict found during the repair also returns needed, so callers must read result
  // as well as the return value.
  if (result == ZEM::ResultTypeSuccess || result == ZEM::ResultTypeFeatureRecreateConflict)
    return needed;
  if (result == ZEM::ResultTypeAborted) m_recreateFeatures = recreateBefore;
  return false;
}

}  // namespace ZEMUNIT015
