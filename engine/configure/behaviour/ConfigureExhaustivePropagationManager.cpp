/*
 * Runs a propagate call by preparing the solver, adding the seeds to it and letting it emulate its
 * configure, with this manager passed in to answer its questions. The answers about rules are
 * mostly fixed, while found data is looked up in the solver first and in the connections second.
 * After the emulation the order matters: connection status, then graph depths, then found data and
 * rules. The seeds given at construction are used throughout, both as full pairs and as a set of
 * bare entity tags.
 */
#include "configure/behaviour/ConfigureExhaustivePropagationManager.h"

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "finders/support/RedundantCondition.h"
#include "foundation/Timer.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Each number keys both the nested call count and the timer of its stage, so the two figures can
// be read together.
constexpr int kConfigureStage = 0;
constexpr int kPostConfigureStage = 168;
constexpr int kPostKSVConfigureStage = 169;

// The configure statuses of a rule the solver imposed or left out as redundant.
bool IsSolvedStatus(ConfigureRule::RuleSolverStatus status) { return status == 2 || status == 4; }

}  // namespace

ConfigureExhaustivePropagationManager::ConfigureExhaustivePropagationManager(
    Interaction* interaction, UpdateManager* updateManager, OperationsManager* operationsManager,
    const std::vector<RefDefPair>& seeds, ConfigureConnectionArray* connections)
    : ConfigureManager2(interaction, updateManager, operationsManager, connections),
      m_seeds(seeds) {
  // Only the tag is kept, so seeds (7, A) and (7, B) leave the single entry 7.
  for (const RefDefPair& seed : m_seeds) m_seedEntities.insert(seed.first);
}

ConfigureExhaustivePropagationManager::~ConfigureExhaustivePropagationManager() {
  m_seedEntities.clear();
  m_seeds.clear();
}

// The return value is true in every case; whether the question was settled is told by answered,
// and the result by configured.
bool ConfigureExhaustivePropagationManager::IsFoundDataInSolver(const ConfigureFoundData& datum,
                                                                bool& configured,
                                                                bool& answered) {
  configured = datum.IsEffectivelyInSolver(m_solver);
  answered = configured;
  // The connections are asked only when the solver does not already hold the datum, so a datum in
  // the solver cannot be overruled by them.
  if (!configured) {
    // The connections only read the datum.
    answered = GetPurityManager()->IsFoundDataConfiguredByConnections(
        const_cast<ConfigureFoundData*>(&datum), configured);
  }
  return true;
}

bool ConfigureExhaustivePropagationManager::WasRuleApplied(const ConfigureRule& rule, bool ask,
                                                           bool& solved) {
  // Stays false when the caller does not ask or there is no solver. Otherwise status 2 or 4 gives
  // true, and 3, for example, gives false.
  solved = false;
  if (ask && m_solver != nullptr) solved = IsSolvedStatus(rule.GetConfigureRuleStatus(m_solver));
  return true;
}

// The rule is not looked at: each one is reported as configured.
bool ConfigureExhaustivePropagationManager::GetRuleInSolverStatus(const ConfigureRule&,
                                                                  bool& configured) {
  configured = true;
  return true;
}

bool ConfigureExhaustivePropagationManager::WasRuleSolved(const ConfigureRule&, bool,
                                                          bool& solved) {
  solved = false;
  return true;
}

void ConfigureExhaustivePropagationManager::GetSeedData(std::vector<RefDefPair>& out) {
  // Emptied first, so that the test below sees only what the base class supplies.
  out.clear();
  ConfigureManagerBase::GetSeedData(out);
  // If the base supplies two seeds and the constructor was given three, the two stay and the
  // result is set to inconsistent options. With only the constructor's three, those are copied and
  // no result is set.
  if (!out.empty()) {
    if (!m_seeds.empty()) SetConfigureResult(ZEM::ResultTypeInconsistentOptions);
    return;
  }
  if (!m_seeds.empty())
    out = m_seeds;
  else
    SetConfigureResult(ZEM::ResultTypeNoMatchingOperation);
}

bool ConfigureExhaustivePropagationManager::Configure() {
  InfoCollector& info = m_interaction->GetInfoCollector();
  double configureTimer = 0.0;
  Timer::Start(configureTimer);
  info.IncrementNestedCallCount(kConfigureStage);

  bool earlyStop = false;
  double preTimer = 0.0;
  Timer::Start(preTimer);
  const bool prepared = ConfigurePreKSV(earlyStop);
  if (prepared) {
    // Every seed must be a geometry of the solver for the emulation to start from.
    for (const RefDefPair& seed : m_seeds) {
      // A seed for which no geometry comes back is passed over and does not fail the configure.
      Geometry* geometry = m_solver->GetOrMakeGeometry(seed, true, false);
      if (geometry != nullptr) geometry->AddToQSM();
    }
  }
  // Recorded before the result is tested, so a failed preparation is timed too.
  info.SetConfigurePreKSVTime(Timer::ElapsedSeconds(preTimer));
  if (!prepared) return false;
  // An early stop counts as success and skips the emulation, the depths and the found data.
  if (earlyStop) return true;

  const DimSysConfigureResult status = m_solver->EmulateKSVConfigure(*this);
  // Having no driving dimension is as good as success here. The value is only held for the return,
  // so the steps below run even after a failed emulation.
  const bool configured =
      status == DimSysConfigureResultSucceeded || status == DimSysConfigureResultNoDrivingDimension;

  double postTimer = 0.0;
  double postKSVTimer = 0.0;
  Timer::Start(postTimer);
  info.IncrementNestedCallCount(kPostConfigureStage);
  Timer::Start(postKSVTimer);
  info.IncrementNestedCallCount(kPostKSVConfigureStage);

  // Comes before the found data, because IsFoundDataInSolver falls back on the connections.
  GetPurityManager()->SetConnectionsConfiguredStatus();
  bool aborted = false;
  BehaviourGraph* graph = GetBehaviourGraph();
  // The depths must be worked out before GetEntitiesDepth can collect them; they reach the session
  // only if it answers true.
  graph->CalculateDepthsFromSeeds(aborted, &m_seeds);
  std::vector<IntTriple_s> depths;
  if (graph->GetEntitiesDepth(depths)) Interaction::SetBehaviourGraphEntityDepths(m_interaction, depths);
  const bool created = CreateOrUpdateFoundDataAndRules();

  info.AddOrUpdateGenericTimer(kPostKSVConfigureStage, Timer::ElapsedSeconds(postKSVTimer), 1);
  info.AddOrUpdateGenericTimer(kPostConfigureStage, Timer::ElapsedSeconds(postTimer), 1);
  info.AddOrUpdateGenericTimer(kConfigureStage, Timer::ElapsedSeconds(configureTimer), 1);
  // Both must hold: found data created after a failed emulation still gives false.
  return created && configured;
}

bool ConfigureExhaustivePropagationManager::IsRedundantConditionTypeSuppressed(
    RedundantConditionType type) {
  int code = -1;
  // A type without a code, or with a negative one, is never suppressed; this also keeps such a
  // value out of the cast below.
  if (!RedundantCondition::RedundantConditionTypeCode(type, code) || code < 0) return false;
  switch (static_cast<ZEM::GeometricFindRelationshipType>(code)) {
    case ZEM::GeometricFindRelationshipTypeIdentical:
    case ZEM::GeometricFindRelationshipTypeSamePlane:
    case ZEM::GeometricFindRelationshipTypeSameCentre:
    case ZEM::GeometricFindRelationshipTypeSameShape:
    case ZEM::GeometricFindRelationshipTypePerpendicular:
    case ZEM::GeometricFindRelationshipTypeLiesOnPlane:
      return true;
    default:
      return false;
  }
}

// The pairs carry a null second part, so the preview names whole entities and not the pairs they
// were seeded with.
void ConfigureExhaustivePropagationManager::GetPreviewConfigureEntities(RefDefPairSet& out) {
  out.clear();
  for (int32_t tag : m_seedEntities) out.insert(RefDefPair(tag, nullptr));
}

}  // namespace ZEMUNIT015
