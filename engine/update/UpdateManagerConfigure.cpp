// The configure step: the solver, the configure manager of the chosen algorithm and its run,
// and what the update keeps of the run once the manager is deleted.
#include <zem/StaticData.h>

#include <algorithm>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureManagerFactory.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "configure/behaviour/ConfigureExhaustivePropagationManager.h"
#include "configure/manager1/ConfigureManager.h"
#include "edits/FeatureCycleSearch.h"
#include "foundation/NotBuilt.h"
#include "foundation/Timer.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/SolverTime.h"
#include "update/UpdateManager.h"
#include "edits/ModelStageTimer.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// The numbers name stages for ModelStageTimer. They nest: 190 opens and closes inside 188, while
// 192 and 193 run inside 191.
constexpr int kPreConfigureStage = 188;
constexpr int kCreateConfigureManagerStage = 190;
constexpr int kPostConfigureStage = 191;
constexpr int kEvaluateIncompleteRPFsStage = 192;
constexpr int kFindRecreateFeatureCycleStage = 193;

}  // namespace

// Builds the solver and runs the configure when m_solver is null; with a standing solver this work
// is skipped and the final checks still run. With full set, the configure propagates and may relax
// rules. Without it, the manager configures without propagation and Start() follows at once. The
// return value tells success and result gives the reason, so callers need both.
bool UpdateManager::PrepareAndConfigure(OperationsManager* operations, bool full,
                                        ZEM::ResultType& result) {
  // The build time stays at -1 until the measured seconds replace it near the end.
  SetBuildTime(-1.0);
  SetTKTime(0.0);
  double total = 0.0;
  Timer::Start(total);
  result = ZEM::ResultTypeSuccess;
  bool answer = true;
  // A solver that still stands is configured already.
  if (m_solver == nullptr) {
    ModelStageTimer preConfigure(m_session, kPreConfigureStage);
    CreateSolver();
    ModelStageTimer createManager(m_session, kCreateConfigureManagerStage);
    // The session's options choose the algorithm for a full run only. A run without propagation,
    // or a session without options, uses ConfigureAlgorithm1.
    ZEM::ConfigureAlgorithm algorithm = ZEM::ConfigureAlgorithm1;
    if (full && m_session->GetConfigureOptions() != nullptr)
      algorithm = m_session->GetConfigureOptions()->GetConfigureAlgorithm();
    ConfigureManagerBase* manager = ConfigureManagerFactory::CreateConfigureManager(
        m_session, this, operations, algorithm, &m_configureConnections);
    // Both timers are closed by hand because their objects live to the end of the block; otherwise
    // the configure itself would count towards them.
    createManager.Close();
    preConfigure.Close();

    if (manager == nullptr) {
      // The options hold only the two algorithms; without a manager nothing can configure.
      result = ZEM::ResultTypeFailure;
      answer = false;
    } else if (!full) {
      answer = manager->ConfigureWithoutPropagation();
    } else {
      // Zero means that no mark has been made yet. ConfigureForPropagate uses the same member, so
      // whichever runs first creates the mark and the other keeps it.
      if (m_configureMark == 0) m_configureMark = m_session->CreateMark();
      // The steps run in this order and stop at the first that fails, which also keeps Configure()
      // from running. The lookup does not receive result, so after its failure result is still
      // success and is taken from the manager further down.
      const bool prepared = ConstructReplacementLookup(operations) &&
                            InitialiseProfileData(result) && InitialiseSketchData(result);
      m_state = UpdateManagerStateConfiguring;
      answer = prepared && manager->Configure();
    }

    ModelStageTimer postConfigure(m_session, kPostConfigureStage);
    if (manager != nullptr) {
      if (full && m_session->GetAutoRelaxOverdefined()) {
        // AutoRelaxOverdefined overwrites answer, so the outcome of the configure is put aside
        // first. For example, if Configure() gave false and the relaxing gives true with
        // m_relaxedRules empty, the final answer is false; with a relaxed rule in the list, the
        // true stands.
        const bool configured = answer;
        m_state = UpdateManagerStateConfigureFailed;
        answer = AutoRelaxOverdefined(operations, &manager, &result);
        // Without anything relaxed there was no new configure: its own failure stands.
        if (m_relaxedRules.empty()) answer = answer && configured;
      }
    }
    // The manager is tested again because AutoRelaxOverdefined received its address and may have
    // changed the pointer.
    if (manager != nullptr) {
      // A failure already written to result is kept; the manager is asked only while result still
      // says success.
      if (result == ZEM::ResultTypeSuccess) result = manager->GetConfigureResult();
      // This call may turn answer to false, for instance on a feature cycle, which then skips the
      // evaluation and the copying below.
      if (answer) KeepConfigureResults(manager, result, answer);
      {
        ModelStageTimer evaluate(m_session, kEvaluateIncompleteRPFsStage);
        if (answer) answer = EvaluateProceduralFeatures(manager, result);
      }
      if (answer) {
        // Everything the update needs from the manager has to be taken before the delete below.
        m_laminarEdgeControlData = manager->GetLaminarEdgeControlArray();
        m_wrapCutBendPartnerData = manager->GetWrapCutBendPartnerData();
        CopySheetMetalData(manager);
        SetNodesForBetweenStatusCheck(operations, !full);
        DeleteMarkOfSession(m_startMark);
        DeleteMarkOfSession(m_initialStartMark);
        // Without propagation the update starts right here, and a failure of Start() becomes the
        // failure of the whole call.
        if (!full) {
          result = Start();
          if (result != ZEM::ResultTypeSuccess) answer = false;
        }
      }
      // Its destructor resets the update manager's pointer to it.
      delete manager;
    }
    postConfigure.Close();
  }

  // The time is set before the status callback, so a callback that reads it finds the new value.
  // Both steps also run after a failed configure.
  SetBuildTime(Timer::ElapsedSeconds(total));
  CallStatusCallback();

  if (full) {
    if (!answer) return false;
    // The optional check accepts status 1 alone. A solver whose next re-evaluation is incremental
    // gives its status from the cached statuses; otherwise the whole system is solved. A failed
    // check leaves result as it was, so the return value alone reports it.
    if (m_session->GetConfigureSolveChecking()) {
      int32_t status = 0;
      if (!m_solver->IsNextReEvaluateIncremental()) {
        status = m_solver->SolveSystem(nullptr);
      } else {
        m_solver->CacheStatusesAndComputeSolvedStatus();
        status = m_solver->GetSolvedStatus();
      }
      if (status != 1) return false;
    }
  }
  if (answer && operations != nullptr && !operations->HasOperationWithTargetGeometry())
    m_solver->RemoveDrivingDimensionsFromQSM();
  return answer;
}

// Called while answer is true. It sets result back to success, then looks for a cycle among the
// features to recreate; a cycle or a failed search turns answer to false. The entities and
// references are collected in either case.
void UpdateManager::KeepConfigureResults(ConfigureManagerBase* manager, ZEM::ResultType& result,
                                         bool& answer) {
  const std::vector<int>& features = manager->GetRecreateFeatures();
  result = ZEM::ResultTypeSuccess;
  if (!features.empty()) {
    ModelStageTimer cycleTimer(m_session, kFindRecreateFeatureCycleStage);
    FeatureMultipleBodyParameters* parameters =
        m_session->GetFeatureMultipleBodyParameters(features.front());
    std::vector<int> cycleFeatures;
    std::vector<std::vector<int>> cycleTopologies;
    constexpr int kBothDirections = 0;
    // Without parameters the search is skipped: cycle is false, result is still success, and the
    // features are stored as they came.
    const bool cycle = parameters != nullptr &&
                       FindFeatureCycle(m_session->GetInterfaceVersion(), features, kBothDirections,
                                        *parameters, cycleFeatures, cycleTopologies, result);
    cycleTimer.Close();
    if (cycle) {
      answer = false;
      result = ZEM::ResultTypeFeatureDependencyCycle;
    } else if (result != ZEM::ResultTypeSuccess) {
      // The dependencies could not be read, so no order of recreation is known to be safe.
      answer = false;
    } else {
      m_recreateFeatures.clear();
      for (int feature : features) m_recreateFeatures.emplace_back(feature);
    }
  }
  manager->CollectConfiguredEntities(m_configuredEntities);
  // The swap hands the manager the update's former groups, so the manager's groups must not be
  // read after this line.
  m_alternateTopologyGroups.swap(manager->GetAlternateTopologyGroups());
  // The lists are cleared before they are filled, so that entries from an earlier run do not
  // remain.
  m_notFixedReferencesProcessedByConfigureManager.clear();
  manager->CollectNotFixedReferences(m_notFixedReferencesProcessedByConfigureManager);
  m_fixedAxisRefDefPairs.clear();
  m_fixedRefDefPairs.clear();
  // The two caches are reached only through ConfigureManager. With another kind of manager both
  // pair lists stay empty.
  if (auto* first = dynamic_cast<ConfigureManager*>(manager)) {
    first->TestGetFixedAxisReferenceCache().GetFixedRefDefPairs(m_fixedAxisRefDefPairs);
    first->TestGetFixedReferenceCache().GetFixedRefDefPairs(m_fixedRefDefPairs);
  }
}

// Fills the members that the contour-flange steps read after the solve, when the manager is
// already deleted: plate positions, row bends, edit types and the corner labels of faces.
// FaceCornerLabels and CornerFacesByLabel belong together, since a label found in the first is
// looked up in the second.
void UpdateManager::CopySheetMetalData(ConfigureManagerBase* manager) {
  m_contourFlangeCopies.platePositions = manager->GetContourFlangePlatePositions();
  m_contourFlangeCopies.bendPositions = manager->GetContourFlangeBendPositionMap();
  m_contourFlangeCopies.rowBends = manager->GetContourFlangeRowBends();
  m_contourFlangeCopies.basePlatesForColumns = manager->GetBasePlateForColumnsMap();
  m_contourFlangeCopies.columnSideDirections = manager->GetContourFlangeColumnSideDirections();
  m_cornerCopies.FaceCornerLabels = manager->GetFaceCornerLabels();
  m_cornerCopies.CornerFacesByLabel = manager->GetCornerLabelFaces();
  m_contourFlangeEditTypes = manager->GetContourFlangeEditTypes();
  m_cornerCopies.CornersByBaseBend = manager->GetJointFeatureCorners();
  m_cornerCopies.GeneralCornerInitialAlignmentDirections =
      manager->GetGeneralCornerInitialAlignmentDirections();
  m_connectorDependentBends = manager->GetConnectorLinks();
  m_cornerCopies.GeneralCornerRowCounts = manager->GetGeneralCornerMap();
  m_cornerCopies.GeneralCornerTopRowThicknessFaces =
      manager->GetGeneralCornerTopLevelThicknessFaceDependentBends();
  m_cornerCopies.GeneralCornerRowRepresentatives = manager->GetGeneralCornerRowRepresentatives();
}

// Does nothing unless the session checks the between status and a solver stands.
// PrepareAndConfigure asks for the relations only in a run without propagation.
void UpdateManager::SetNodesForBetweenStatusCheck(OperationsManager* operations,
                                                  bool withRelations) {
  if (!m_session->GetBetweenStatusChecking() || m_solver == nullptr) return;
  if (withRelations) {
    // Relations among the found objects are passed over.
    const auto& found = m_session->GetNonPersistentObjectManager().GetFoundObjects();
    for (Relation* relation : m_session->GetRelations())
      if (found.count(relation) == 0) m_solver->SetRelationNodesForBetweenStatusCheck(relation);
  }
  // Each operation of the manager, none when it holds none.
  if (operations != nullptr) operations->SetNodesForBetweenStatusCheck(m_solver);
}

// Creates the solver, prepares the lookup and profile data, and runs the exhaustive propagation
// for the given references. Sketch data is not initialised here. The outcome is read from
// GetConfigureResult(), and the state ends as propagated even when the preparation failed.
void UpdateManager::ConfigureForPropagate(OperationsManager* operations,
                                          const std::vector<RefDefPair>& references,
                                          ZEM::ResultType& result) {
  // Failure stands from the start, so a failed lookup, which cannot write result, still reports
  // one.
  result = ZEM::ResultTypeFailure;
  ModelStageTimer preConfigure(m_session, kPreConfigureStage);
  CreateSolver();
  m_solver->CreateKSVEmulator();
  if (m_configureMark == 0) m_configureMark = m_session->CreateMark();
  const bool prepared = ConstructReplacementLookup(operations) && InitialiseProfileData(result);
  preConfigure.Close();
  if (prepared) {
    m_state = UpdateManagerStatePropagating;
    ConfigureManagerBase* manager = new ConfigureExhaustivePropagationManager(
        m_session, this, operations, references, &m_configureConnections);
    manager->Configure();
    result = manager->GetConfigureResult();
    delete manager;
  }
  m_state = UpdateManagerStatePropagated;
}

// Adds the session's rules to the standing solver, which must exist unless the list is empty. An
// empty list is a success and leaves the solver alone. Afterwards the rules learn whether they
// were solved.
bool UpdateManager::ApplyRulesOfSession(const std::vector<Rule*>& rules) {
  ZEM::StaticData::ReportInfoTrueInTest(ZEM::TestDataCallbackHandler::TestInfoTypeSessionRulesApplied);
  if (rules.empty()) return true;
  std::vector<Reference*> toFix;
  ConfigureRuleArray array;
  // Leads from a configure rule back to its session rule. For rules that compare equal, emplace
  // keeps the first, and that one receives the flag.
  std::map<ConfigureRule, Rule*, ConfigureRuleLessThan> origins;
  for (Rule* rule : rules) {
    const int count = static_cast<int>(rule->GetReferences().size());
    std::vector<RefDefPair> pairs;
    bool complete = true;
    for (int i = 0; i < count && complete; ++i) {
      Reference* reference = rule->GetReference(i);
      // One missing reference is enough to leave the whole rule out of the array.
      if (reference == nullptr) {
        complete = false;
        break;
      }
      // References to entities outside the configure are fixed only for rules with two or more
      // references, and the search keeps a reference from being listed twice. A rule with a single
      // reference adds its pair but fixes nothing.
      if (count >= 2 && !IsAConfiguredEntity(reference->GetEntityTag()) &&
          std::find(toFix.begin(), toFix.end(), reference) == toFix.end())
        toFix.push_back(reference);
      pairs.emplace_back(reference->GetEntityTag(), reference->GetInstance());
    }
    if (!complete) continue;
    ConfigureRule configureRule(pairs, rule->GetType(), rule->GetDirection(), -1,
                                RuleData::CSysRuleTypeNone);
    configureRule.SetUserDefined(true);
    configureRule.SetFound(true);
    int position = -1;
    array.AddRule(configureRule, position);
    origins.emplace(configureRule, rule);
  }
  // The references are fixed before the rules that use them are added.
  m_solver->FixReferences(toFix, nullptr);
  bool answer = m_solver->AddRules(array, Solver::RuleUpdateBehaviourRebuild);
  if (answer) answer = m_solver->ProcessListsForAddBonds();
  // The array's own rules are asked, since the array is what the solver was given. The flags are
  // written even when adding the rules failed.
  for (const ConfigureRule& configureRule : array.GetRuleVector()) {
    auto origin = origins.find(configureRule);
    if (origin != origins.end())
      origin->second->SetAppliedInLastConfigure(configureRule.WasSolved(m_solver));
  }
  return answer;
}

}  // namespace ZEMUNIT015
