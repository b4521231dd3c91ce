// The two runs of algorithm 1: the full configure of an interactive edit, and the one-pass
// configure of the one-shot update over the session's relations and the operations' seeds.
#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdlib>

#include "configure/base/ConfigureOptions.h"
#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/RelationshipFinder.h"
#include "foundation/NotBuilt.h"
#include "foundation/Timer.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "model/base/ReferenceBase.h"
#include "model/base/TaggedEntity.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kBuildFoundDataStage = 183;
constexpr int kAddFoundRulesStage = 184;

// Runs the step between the stage's nested-call count and its timer.
template <typename Step>
bool TimedStage(InfoCollector& info, int stage, Step step) {
  info.IncrementNestedCallCount(stage);
  double timer = 0.0;
  Timer::Start(timer);
  const bool answer = step();
  info.AddOrUpdateGenericTimer(stage, Timer::ElapsedSeconds(timer), 1);
  return answer;
}

// Only exactly "1" asks for the check.
bool CompatibilityCheckRequested() {
  const char* value = std::getenv("ZEM_CHECK_C2_COMPATIBILITY");
  // The second character is read only after the first matched, so an empty value is not read past
  // its end. "1" answers yes; "10" and "true" answer no.
  return value != nullptr && value[0] == '1' && value[1] == '\0';
}

}  // namespace

// The full run: clear the state of the last run, set up finder and solver, propagate from the
// operations, hand found data and rules to the solver, then write them back to the model. When it
// answers false, the reason is normally in the stored configure result, which starts as success.
bool ConfigureManager::Configure() {
  double runTimer = 0.0;
  Timer::Start(runTimer);
  SetConfigureResult(ZEM::ResultTypeSuccess);
  Interaction* session = m_interaction;
  // Everything from here to the propagation switch drops what an earlier run left behind. The
  // propagated entities matter most: FindECBasedRelations makes tipping data only for tags not yet
  // in that set, so stale tags would suppress it.
  m_referencesToDelete.clear();
  Interaction::ClearFixedPlates(session);
  m_fixedPlates.clear();
  m_featureDependencyOrigins.clear();
  m_featureDependencyRecords.clear();
  m_featureDependenciesDone.clear();
  m_newPropagatedEntities.clear();
  m_propagatedEntities.clear();
  Interaction::ClearThicknessFaceSets(session);
  Interaction::ClearHardOrtholockedFaces(session);
  // This exit comes before the test attributes at the end, so such a run is not counted or timed.
  if (!session->DeleteOrphanUnderOnlyFeatures()) return false;
  m_propagationEnabled = true;
  session->GetRelationshipFinder().Initialise(session->GetGeometricFindOptions());
  MapExistingFoundDataAndRules();
  m_solver->CreateBodyStars(session->GetInstances());
  m_operationsManager->CalculateDominantPlateSides(*this);
  m_operationsManager->AddSolverData(m_solver);

  bool succeeded = false;
  if (!m_operationsManager->AllOperationsAllowConfigure()) {
    SetConfigureResult(session->IsSelectionEmpty() ? ZEM::ResultTypeSelectionEmpty
                                                   : ZEM::ResultTypeRequestRefused);
  } else {
    GetFlattenedSelection(m_flattenedSelection);
    m_operationsManager->GetBlendData(m_operationBlendFaces, m_operationExcludedBlendFaces);
    // An unsupported case does not leave the function. It stores its code and turns the stages
    // below into empty steps, so their counts and timers, the write-back and the test attributes
    // still happen.
    bool supported = true;
    const ConfigureOptions* options = session->GetConfigureOptions();
    if (session->GetProfileSolverType() == ZEM::ProfileSolverType2D) {
      supported = false;
    } else if (session->GetUseBlendRadiusChangeBehaviourControl() &&
               !BuildBlendRadiusChangeData()) {
      supported = false;
    } else if (!session->GetBendConstructions().empty() ||
               !session->GetPlateConstructions().empty() || !m_constrainedBodySystems.empty() ||
               (options != nullptr &&
                options->GetOrthoLockingMode() == ZEM::OrthoLockingModeLocalXYZRelationshipBased)) {
      supported = false;
    }
    if (!supported) SetConfigureResult(ZEM::ResultTypeNotApplicable);
    AddEntitiesBeingModifiedToSolver();
    // Read after the modified entities went to the solver, so identifiers handed out up to here
    // count as older than the propagation and their references are kept by the clean-up below.
    m_entityIdAtPropagationStart = session->GetEntityIdCounter();
    session->ModelDataCacheSetAllowAdditionalExpansion(true);
    InfoCollector& info = session->GetInfoCollector();
    bool state = TimedStage(info, kBuildFoundDataStage,
                            [&] { return supported && BuildFoundDataFromOperation(); });
    m_propagationLevel = -1;
    if (state) {
      // AddRelationData counts offset relations during the propagation, so they can be refused
      // only now, before any found data goes to the solver.
      if (m_skippedOffsetRelationCount > 0) {
        SetConfigureResult(ZEM::ResultTypeNotApplicable);
        state = false;
      } else {
        state = AddFoundDataToSolver(false);
      }
    }
    // The lambda tests state first, so after a failure no rules are added although the stage is
    // still counted and timed.
    succeeded = TimedStage(info, kAddFoundRulesStage,
                           [&] { return state && AddFoundRulesToSolver(); });
    // Taken before the found data and rules are written back, so references made by that step lie
    // above the range and are not destroyed below.
    m_entityIdAtPropagationEnd = session->GetEntityIdCounter();
    CreateOrUpdateFoundDataAndRules();
    // Only references this configure made, and that nothing owns any more.
    for (ReferenceBase* reference : m_referencesToDelete) {
      const int32_t id = reference->GetEntityId();
      // The range excludes the start and includes the end. With a start of 100 and an end of 140,
      // identifiers 101 to 140 may go and 100 stays. A reference that an object still owns stays
      // whatever its identifier.
      if (reference->GetObjectCount() == 0 && id > m_entityIdAtPropagationStart &&
          id <= m_entityIdAtPropagationEnd)
        reference->Destroy();
    }
    // Some of these pointers may just have been destroyed, so the list must not outlive the loop.
    m_referencesToDelete.clear();
    ReportConfigureInTest();
    if (succeeded && CompatibilityCheckRequested()) {
      bool compatible = m_connections->GetCoincidentControlDataArray().Size() == 0;
      std::vector<ZEMBody> bodies;
      session->GetSeenBodies(bodies, false, false, true);
      // The loop stops at the first body that does not pass, and is not entered when coincident
      // control data already settled the answer.
      for (size_t i = 0; compatible && i < bodies.size(); ++i) {
        KWM_BODY_ask_construction_o_s askOptions{2, 0, 0, 0};
        int count = 0;
        int* constructions = nullptr;
        const int32_t code = KWMUtils::BodyAskConstruction(
            session->GetVersion(), bodies[i].GetTag(), &askOptions, &count, &constructions);
        // The toolkit allocates this array, so it is freed on each pass, even when the call
        // returned an error code.
        if (constructions != nullptr) LX_MEMORY_free(constructions);
        // A body the toolkit cannot answer for is not known to be compatible.
        compatible = code == 0 && count == 0;
      }
      // By now the found data and rules are already written back; this changes only the stored
      // result and the answer.
      if (!compatible) {
        SetConfigureResult(ZEM::ResultTypeNotCompatible);
        succeeded = false;
      }
    }
  }
  Interaction::IncrementTestAttribute("ConfigureCount");
  Interaction::IncrementTestAttribute("TotalConfigureTime", Timer::ElapsedSeconds(runTimer));
  Interaction::InsertTestAttribute(succeeded ? "ConfigureSuccess" : "ConfigureFailure", true);
  return succeeded;
}

bool ConfigureManager::ConfigureWithoutPropagation() {
  SetConfigureResult(ZEM::ResultTypeSuccess);
  // With the switch off, AddReferenceRelations and AddReferenceRules return at once. The session's
  // relations come in through BuildFoundDataFromExistingRelations instead.
  m_propagationEnabled = false;
  m_solver->CreateBodyStars(m_interaction->GetInstances());
  m_operationsManager->AddSolverData(m_solver);
  if (!m_operationsManager->AllOperationsAllowConfigure()) {
    SetConfigureResult(m_interaction->IsSelectionEmpty() ? ZEM::ResultTypeSelectionEmpty
                                                         : ZEM::ResultTypeRequestRefused);
    return false;
  }
  m_operationsManager->GetBlendData(m_operationBlendFaces, m_operationExcludedBlendFaces);
  if (!BuildFoundDataForUpdate()) return false;
  // The solver reports its reason through the code, which is stored so that the caller finds it in
  // the configure result.
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  if (!m_solver->AddFoundData(m_foundData, false, &code)) {
    SetConfigureResult(code);
    return false;
  }
  return true;
}

bool ConfigureManager::BuildFoundDataForUpdate() {
  std::vector<RefDefPair> seeds;
  GetSeedData(seeds);
  // This must come before the relations are read, because they append to the same list. Afterwards
  // the references of every relation would count as initial seeds, and the section handler treats
  // those specially.
  SetInitialSeedEntities(seeds);
  AddOperationFixedReferences();
  if (!BuildFoundDataFromExistingRelations(0, seeds)) return false;
  std::vector<RefDefPair> relationSeeds;
  // By now the seeds hold both the operations' entities and the references of the session's
  // relations. The relation seeds gathered are dropped, since this run makes a single pass.
  return BuildFoundDataFromRefDefPairs(0, seeds, relationSeeds, true, nullptr);
}

bool ConfigureManager::BuildFoundDataFromExistingRelations(int level,
                                                           std::vector<RefDefPair>& seeds) {
  for (Relation* relation : m_interaction->GetRelations()) {
    if (relation->GetIsDangling() || !relation->IsReferenceCombinationValid()) continue;
    // Goes straight to the found data rather than through AddRelationData, so there is no class
    // widening, no offset count and no look at supports. Dangling or invalid relations were left
    // out above.
    m_foundData.AddData(ConfigureFoundData(relation, false, level, false, 0));
    for (Reference* reference : relation->GetReferences()) {
      seeds.push_back(reference->GetRefDefPair());
      m_relationSeedEntities.insert(reference->GetEntityTag());
      // Boundary ends are pinned here, before the pass over the seeds starts, so handlers that
      // test for fixed references already see them.
      if (relation->GetType() == ZEM::RelationTypeFixed &&
          relation->GetRelationSubtype(reference) == ZEM::RelationSubtypeBoundary)
        m_fixedReferences.AddFixedByConfigure(reference->GetRefDefPair());
    }
  }
  return true;
}

}  // namespace ZEMUNIT015
