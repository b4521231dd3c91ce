// The two stages around the solver's own configure: the pre-configure checks that a configure
// can run, resets the per-configure state, builds the data the solver needs before it asks for
// anything and expands the seeds once; the post-configure turns the solver's result into the
// configured records of the manager and the session.
#include <lithocore/lx.h>

#include <algorithm>
#include <set>

#include "configure/base/ConfigureOptions.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/objects/WrapCut.h"
#include "session/Interaction.h"
#include "session/InteractionTestData.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// The update manager's notch-blend labels in the session's model data cache for one scope. The
// ribbon breakers remake the cache inside the scope, so the labels are taken out of the cache
// the session holds at its end.
class NotchBlendLabelsInstalled {
 public:
  // Nothing is installed when the session has no cache or there is no update manager.
  NotchBlendLabelsInstalled(Interaction* session, UpdateManager* update) : m_session(session) {
    ModelDataCache* cache = m_session->GetModelDataCache(false);
    if (cache != nullptr && update != nullptr)
      cache->SetTemporaryNotchBlendLabelManager(&update->GetTemporaryNotchBlendLabelManager());
  }
  ~NotchBlendLabelsInstalled() {
    if (ModelDataCache* cache = m_session->GetModelDataCache(false))
      cache->SetTemporaryNotchBlendLabelManager(nullptr);
  }
  // A copy would clear the labels in its own destructor while the first object's scope is still
  // running, so copying is ruled out.
  NotchBlendLabelsInstalled(const NotchBlendLabelsInstalled&) = delete;
  NotchBlendLabelsInstalled& operator=(const NotchBlendLabelsInstalled&) = delete;

 private:
  Interaction* m_session;
};

// Runs the step and hands its seconds to the setter of its stage.
template <typename Step, typename Store>
bool TimedStep(Step step, Store store) {
  // The time is stored whether the step succeeds or not, and the step's answer is passed on
  // unchanged.
  double timer = 0.0;
  Timer::Start(timer);
  const bool answer = step();
  store(Timer::ElapsedSeconds(timer));
  return answer;
}

}  // namespace

// Returns false when the configure cannot go on. Finding nothing to do is not a failure: it
// returns true with the flag set, so a caller has to look at both. The early part returns as soon
// as a check fails, while the later part carries its state in a local and still runs the steps
// that do not depend on it.
bool ConfigureManager2::ConfigurePreKSV(bool& nothingToConfigure) {
  Interaction* session = GetInteraction();
  InfoCollector& info = session->GetInfoCollector();
  nothingToConfigure = false;
  // A failure stored earlier ends the configure here, before the result is set back to success
  // below.
  if (GetConfigureResult() != ZEM::ResultTypeSuccess) return false;

  // A 2D profile solver works only with no geometric find or the class-based one.
  const GeometricFindOptions* findOptions = session->GetGeometricFindOptions();
  const ZEM::GeometricFindAlgorithm algorithm = findOptions != nullptr
                                                    ? findOptions->GetGeometricFindAlgorithm()
                                                    : ZEM::GeometricFindAlgorithmNone;
  // Missing find options were read as no geometric find above, so they pass this test.
  if (session->GetProfileSolverType() == ZEM::ProfileSolverType2D &&
      algorithm != ZEM::GeometricFindAlgorithmNone &&
      algorithm != ZEM::GeometricFindAlgorithmEquivalenceClassBased) {
    SetConfigureResult(ZEM::ResultTypeNotApplicable);
    return false;
  }

  SetConfigureResult(ZEM::ResultTypeSuccess);
  m_solver->ResetSolverResult();
  // A failure here stores no code of its own.
  if (!session->DeleteOrphanUnderOnlyFeatures()) return false;
  m_solver->CreateBodyStars(session->GetInstances());
  m_operationsManager->CalculateDominantPlateSides(*this);
  {
    NotchBlendLabelsInstalled labels(session, m_updateManager);
    m_operationsManager->AddSolverData(m_solver);
  }

  // Rigid groups: a scale-value edit makes its seeds effectively selected, any other edit
  // lists the pairs of its rigid groups.
  SolverOperation* first = m_operationsManager->GetFirstOperation();
  // The flag set in this branch is read again further down, where the scaled entities join the
  // seeds. With no operation at all the other branch runs.
  if (first != nullptr && first->GetType() == ZEM::OperationTypeDragScaleValue) {
    std::vector<RefDefPair> scaled;
    first->GetSeedData(scaled);
    m_scaleValueEdit = true;
    AddEffectivelySelectedEntities(scaled);
  } else {
    std::vector<RefDefPair> listed;
    m_operationsManager->GetRigidGroupRDPArray(listed);
    AppendListedEntityPairs(listed);
  }

  std::vector<RefDefPair> seeds;
  GetSeedData(seeds);
  SetInitialSeedEntities(seeds);
  if (!m_operationsManager->AllOperationsAllowConfigure()) {
    // The refusal tells an empty selection apart from operations that do not allow a configure.
    SetConfigureResult(session->IsSelectionEmpty() ? ZEM::ResultTypeSelectionEmpty
                                                   : ZEM::ResultTypeRequestRefused);
    return false;
  }
  std::vector<int32_t> seedFeatures;
  m_operationsManager->GetSeedCPFs(seedFeatures);
  // Features named by the operations are enough to go on, even without any seed pair.
  if (m_initialSeeds.empty() && seedFeatures.empty()) {
    nothingToConfigure = true;
    return true;
  }

  GetPurityManager()->InitialiseSelectedEntities();
  GetBehaviourGraph()->AddInstanceNodes(seeds);
  const ConfigureOptions* options = session->GetConfigureOptions();
  if (options != nullptr &&
      options->GetPatternBehaviourType() == ZEM::PatternBehaviourTypeAutomatic)
    ResetPatternBehaviourDeterminer();

  {
    // The labels are needed while the exclusions are worked out and leave with this scope. They
    // are installed again below in whichever cache the session holds by then.
    NotchBlendLabelsInstalled labels(session, m_updateManager);
    DetermineBlendIdentificationExclusions();
  }
  PrePopulateCacheForEditedFacePatterns();
  // Installed for the rest of the configure.
  ModelDataCache* cache = session->GetModelDataCache(false);
  if (cache != nullptr && m_updateManager != nullptr)
    cache->SetTemporaryNotchBlendLabelManager(
        &m_updateManager->GetTemporaryNotchBlendLabelManager());

  session->GetRelationshipFinder().Initialise(session->GetGeometricFindOptions());
  session->GetIdenticalEntityCache().Clear();
  MapExistingFoundDataAndRules();
  GetFlattenedSelection(m_flattenedSelection);
  m_operationsManager->AddDesiredChanges(m_solver);

  bool ok = true;
  // From here each step that can fail runs only while the earlier ones succeeded, and without this
  // control the radius data counts as built.
  if (session->GetUseBlendRadiusChangeBehaviourControl())
    ok = TimedStep([&] { return BuildBlendRadiusChangeData(); },
                   [&](double t) { info.SetBuildBlendRadiusChangeDataTime(t); });
  if (ok) ok = SetPlatesChangingRadius();
  if (ok) {
    AddEntitiesBeingModifiedToSolver();
    // The first feature that fails stops the loop and, through the local, the mirror search, the
    // selection search and the expansion.
    for (int32_t feature : seedFeatures) {
      ok = ProcessComplexProceduralFeature(feature);
      if (!ok) break;
    }
  }
  // This runs after a failure too, so the excluder does not keep its old list.
  m_ortholockFaceExcluder.RequestRebuildAndClearExcludedList();
  if (ok && options != nullptr &&
      options->GetOrthoLockingMode() == ZEM::OrthoLockingModeLocalXYZRelationshipBased)
    SetOrtholockExcluderSeeds(seeds);
  DetermineContourFlangeEditTypes();

  if (ok) {
    ok = TimedStep([&] { return FindGeometricMirrors(); },
                   [&](double t) { info.SetFindGeometricMirrorsTime(t); });
    if (ok)
      ok = TimedStep([&] { return FindEffectivelySelectedEntities(); },
                     [&](double t) { info.SetEffectivelySelectedEntitiesTime(t); });
  }
  // The effectively scaled pairs join only now, after the initial seeds were stored, so they take
  // part in the expansion without counting as initial seeds.
  if (m_scaleValueEdit)
    seeds.insert(seeds.end(), m_effectivelyScaled.begin(), m_effectivelyScaled.end());
  CollectBcurveEntitiesForScaling(seeds);
  if (ok) {
    // Every wrap cut's connectors are processed; the solver is asked only while all went well.
    for (WrapCut* wrapCut : session->GetWrapCuts()) {
      std::vector<Reference*> references = wrapCut->GetCutFaceRefs();
      // Wrap cuts whose cut faces are outside the operations' rigid groups are left alone.
      if (!AreReferencesInOperationRigidGroups(references)) continue;
      std::vector<int32_t> connectors;
      wrapCut->GetConnectors(connectors);
      for (int32_t connector : connectors) ProcessConnectorData(connector);
      if (ok) ok = m_solver->MoveWrapCutConnectorAxisToDragSet(wrapCut);
    }
  }

  Interaction::ClearPlanarAngleRelationRotationPoints(session);
  m_solver->SetOperationAddedFaces(m_operationsManager);
  // Expansion of the model data cache is allowed just before the seeds are expanded.
  session->ModelDataCacheSetAllowAdditionalExpansion(true);

  // With seed features alone the list can be empty; the expansion is then skipped and the step
  // still counts as successful.
  if (ok && !seeds.empty()) ok = ExpandData(seeds);
  if (ok) {
    const std::set<Relation*, TaggedEntityPtrLessThan> relations =
        m_operationsManager->GetRelationsToChange();
    // Only a lone planar-angle edit gets its rules here.
    if (relations.size() == 1) {
      // Connector rules are tried first, and the relation's own rules are made only when that call
      // returns false.
      Relation* relation = *relations.begin();
      if (relation->GetType() == ZEM::RelationTypePlanarAngle &&
          !CreatePlanarAngleConnectorRules(relation))
        CreatePlanarAngleRelationRules(relation);
    }
  }
  return ok;
}

// Gathers entities that must not be identified as blends from three places: faces the operations
// exclude, faces of rigid patterns, and interior entities of groups with operation rigidity. Their
// answers are then written into the cache ahead of any identification. It is called with the
// notch-blend labels installed.
void ConfigureManager2::DetermineBlendIdentificationExclusions() {
  Interaction* session = GetInteraction();
  m_operationsManager->GetBlendData(m_operationBlendFaces, m_operationExcludedBlendFaces);

  std::vector<int32_t> notBlends(m_operationExcludedBlendFaces.begin(),
                                 m_operationExcludedBlendFaces.end());
  const ConfigureOptions* options = session->GetConfigureOptions();
  const bool automaticPatterns = options != nullptr && options->GetPatternBehaviourType() ==
                                                           ZEM::PatternBehaviourTypeAutomatic;
  // Missing options count as not automatic, so the faces of rigid patterns are then excluded as
  // well.
  if (!automaticPatterns) {
    for (Pattern* pattern : session->GetPatterns()) {
      if (!pattern->GetRigidOccurrences()) continue;
      std::vector<int32_t> faces;
      pattern->GetFilteredFaces(faces);
      notBlends.insert(notBlends.end(), faces.begin(), faces.end());
    }
  }

  std::vector<RefDefPair> interior;
  InfoCollector& info = session->GetInfoCollector();
  TimedStep(
      [&] {
        const std::set<RefDefPair, RefDefPairLessThan> rigid =
            m_operationsManager->GetRDPsWithOperationRigidity();
        IdentifyEntitiesNotOnBoundary(std::vector<RefDefPair>(rigid.begin(), rigid.end()),
                                      interior);
        return true;
      },
      [&](double t) { info.SetPreProcessSelectionGroupTime(t); });

  // One set of tags over both lists; each list keeps the tags that were new to it.
  std::set<int> all;
  // Interior entities go first, so a tag in both lists keeps the stronger exclusion. With interior
  // tags 5 and 8 and faces 8 and 9, the interior list gets 5 and 8, the face list only 9, and the
  // common set holds 5, 8 and 9.
  std::vector<int32_t> interiorTags;
  std::vector<int32_t> faceTags;
  for (const RefDefPair& pair : interior)
    if (all.insert(pair.first).second) interiorTags.push_back(pair.first);
  for (int32_t face : notBlends)
    if (all.insert(face).second) faceTags.push_back(face);

  TimedStep(
      [&] {
        GenerateRibbonBreakers(all);
        return true;
      },
      [&](double t) { info.SetGenerateRibbonBreakersTime(t); });

  // The cache is fetched only now because the ribbon breakers can remake it; a pointer taken
  // before that step could be out of date.
  ModelDataCache* cache = session->GetModelDataCache(false);
  if (cache == nullptr) return;
  // Interior entities of rigid selection groups are neither blends nor chamfers; the other faces
  // are not blends.
  cache->PrePopulateCacheWithFalse(interiorTags, true, true);
  cache->PrePopulateCacheWithFalse(faceTags, true, false);
}

// Collects the curves to be height-locked in the solver. The seeds are copied into a work list and
// stay unchanged, although the parameter is not const.
void ConfigureManager2::CollectBcurveEntitiesForScaling(std::vector<RefDefPair>& seeds) {
  Interaction* session = GetInteraction();
  if (session->GetProfiles().empty()) return;
  // The seeds, then the effectively selected pairs, then the effectively scaled ones.
  std::vector<RefDefPair> work = seeds;
  work.insert(work.end(), m_effectivelySelected.begin(), m_effectivelySelected.end());
  work.insert(work.end(), m_effectivelyScaled.begin(), m_effectivelyScaled.end());

  LXUtils& lx = session->GetLXUtils();
  std::set<RefDefPair, RefDefPairLessThan> visited;
  std::set<int32_t> accepted;
  // Each candidate passes through this one filter, and the set removes an edge reached by several
  // routes, such as from both of its vertices.
  auto accept = [&](int32_t tag) {
    if (IsSupportedScaledBcurve(tag)) accepted.insert(tag);
  };
  for (const RefDefPair& pair : work) {
    if (!visited.insert(pair).second) continue;
    switch (lx.EntityAskClass(pair.first)) {
      case LX_CLASS_edge: {
        // An edge brings itself and its geometrically related entities; a vertex or point brings
        // only the edges or references attached to it.
        accept(pair.first);
        std::vector<int> related;
        ProfileEntityGetGeometricallyRelatedEntities(pair.first, true, related);
        for (int tag : related) accept(tag);
        break;
      }
      case LX_CLASS_vertex: {
        std::vector<int32_t> edges;
        lx.VertexAskBcurveEdges(pair.first, edges);
        for (int32_t edge : edges) accept(edge);
        break;
      }
      case LX_CLASS_point: {
        // A point is not a curve itself, so the way leads through the virtual vertices that use it
        // to the references that define them.
        std::vector<VirtualVertex*> vertices;
        VirtualVertex::IsPointReferenceEntity(session, pair.first, &vertices);
        for (VirtualVertex* vertex : vertices)
          for (Reference* reference : vertex->GetDefiningReferenceArray())
            if (reference != nullptr) accept(reference->GetEntityTag());
        break;
      }
      default:
        break;
    }
  }
  // With nothing accepted the solver is not called, so this method does not hand it an empty set.
  if (!accepted.empty()) m_solver->SetBcurvesToHeightLock(accepted);
}

// Turns the solver's outcome into records. The steps inside the success branch need a configured
// model; those after it also run when the solve failed, so found data, rule states and purity are
// brought up to date either way.
bool ConfigureManager2::ConfigurePostKSV(DimSysConfigureResult result) {
  Interaction* session = GetInteraction();
  m_solver->SetKSVConfigureStatusIsAvailable(Solver::KSVConfigureResultHasStatus(result));
  const bool configured = Solver::KSVConfigureResultIsSuccess(result);
  PurityManager* purity = GetPurityManager();
  // The purity manager hears of a failed solve too, and does so before anything below reads from
  // the model.
  purity->PostKSVConfigure(configured);
  if (configured) {
    CalculateConfiguredAndAbleToMoveRdps();
    CalculateFeaturesToRecreate();
    ReportConfiguredRdpsToRelationshipFinder();
    // A failed check leaves at once, so none of the steps below take place.
    if (!m_solver->CheckConfiguredRuleNodes()) return false;
  }
  // The found objects are dropped only after the configured pairs were reported to the
  // relationship finder above.
  if (GeometricFinder* finder = session->GetRelationshipFinder().GetGeometricFinder())
    finder->ClearFoundObjects();
  UpdateFoundRelationRuleStates();
  if (m_updateManager != nullptr) {
    m_updateManager->SetNodesForBetweenStatusCheck(m_operationsManager, false);
    m_solver->CollectEndsOfBetweenFixedDNodes();
  }
  // The answer is kept and not returned at once, because the depths, rotation points and chain
  // rigidity below must be recorded even when it is false.
  const bool answer = CreateOrUpdateFoundDataAndRules();
  if (m_solver->GetKSVConfigureStatusIsAvailable()) RecordThicknessFaceRigidity();

  std::vector<IntTriple_s> depths;
  // The session's depths are replaced only when the graph delivers some.
  if (GetBehaviourGraph()->GetEntitiesDepth(depths) && !depths.empty())
    Interaction::SetBehaviourGraphEntityDepths(session, depths);

  const std::vector<ConfigureRule>& rules = m_rules.GetRuleVector();
  for (const std::unique_ptr<PlanarAngleRotationPoint>& record : m_rotationPoints) {
    // The position is an index into the rule vector. With 4 rules only 0 to 3 pass; a negative
    // value, which names no rule, is caught before the cast to an unsigned type.
    if (record->rulePosition < 0 || static_cast<size_t>(record->rulePosition) >= rules.size())
      continue;
    // Only a rotation point whose rule has a status other than 0 reaches the session.
    if (rules[static_cast<size_t>(record->rulePosition)].GetConfigureRuleStatus(m_solver) == 0)
      continue;
    Interaction::AddPlanarAngleRelationRotationPoint(session, record->point, record->instance);
  }
  purity->SetBlendChainRigidity(m_rigidCollections);
  return answer;
}

}  // namespace ZEMUNIT015
