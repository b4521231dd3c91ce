/*
 * Runs one configure in which the solver calls back into this manager, and answers queries about
 * the outcome. Configure prepares the seeds, passes the manager itself to the solver as callback
 * handler, and then processes the solver's result. Data on chains, offsets and connections lives
 * in the purity manager and rule clusters live in the behaviour graph, so many methods here only
 * forward to these two. The queries on configured and movable entities read sets kept in the
 * manager, and their answers depend on how far the configure has come.
 */
#include "configure/manager2/ConfigureManager2.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "configure/base/ConfigureOptions.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PatternBehaviourDeterminer.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Assertions.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverPreviewConfigure.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Keys for the info collector. Each stage uses its key twice, for the nested-call count at the
// start and for the timer at the end, so the two calls must name the same one.
constexpr int kConfigureStage = 0;
constexpr int kPostConfigureStage = 168;
constexpr int kPostKSVConfigureStage = 169;

}  // namespace

// The base is built before the members, so the corner labels exist when their address goes to the
// plate-width search. The purity manager is declared last in the class and is therefore
// initialised after the other members, whatever the order written here.
ConfigureManager2::ConfigureManager2(Interaction* interaction, UpdateManager* updateManager,
                                     OperationsManager* operationsManager,
                                     ConfigureConnectionArray* connections)
    : ConfigureManagerBase(interaction, updateManager, operationsManager),
      m_mirrorManager(interaction),
      m_plateWidth(interaction, &GetFaceCornerLabels()),
      m_purityManager(this, connections) {
  BuildModelMaps();
  m_behaviourGraph = std::make_unique<BehaviourGraph>(this);
  // The solver and the interaction may both be null at this point, and each is tested before use.
  if (m_solver != nullptr) m_solver->CollectSheetMetalThicknessFaces(interaction);
  const ConfigureOptions* options =
      interaction != nullptr ? interaction->GetConfigureOptions() : nullptr;
  // The determiner exists only for the automatic pattern behaviour; otherwise the pointer stays
  // null, which is why the reset method tests it.
  if (options != nullptr &&
      options->GetPatternBehaviourType() == ZEM::PatternBehaviourTypeAutomatic)
    m_patternBehaviourDeterminer = std::make_unique<PatternBehaviourDeterminer>(this);
}

ConfigureManager2::~ConfigureManager2() {
  // The graph goes first: its objects may still point at the manager's state.
  m_behaviourGraph.reset();
  m_ownedObjects.clear();
  m_patternBehaviourDeterminer.reset();
  m_rotationPoints.clear();
}

LaminarEdgeControlDataUnitArray& ConfigureManager2::GetLaminarEdgeControlArray() {
  return m_purityManager.GetLaminarEdgeControlDataUnitArray();
}
OffsetDataArray& ConfigureManager2::GetOffsetDataArray() {
  return m_purityManager.GetOffsetDataArray();
}
CoincidentControlDataArray& ConfigureManager2::GetCoincidentControlDataArray() {
  return m_purityManager.GetCoincidentControlDataArray();
}
const ReblendChainArray& ConfigureManager2::GetReblendChainData() {
  return m_purityManager.GetReblendChainData();
}
ChamferChainArray& ConfigureManager2::GetChamferChainArray() {
  return m_purityManager.GetChamferChainArray();
}
void ConfigureManager2::GetConfigureConnectionsArray(ConfigureConnectionArray& out) {
  m_purityManager.GetConfigureConnectionsArray(out);
}
ConfigureConnectionArray* ConfigureManager2::TestGetConfigureConnectionArray() {
  return m_purityManager.TestGetConfigureConnectionArray();
}
PurityManager* ConfigureManager2::GetPurityManager() { return &m_purityManager; }

// No pair counts as fixed under this algorithm, whatever kind is asked for.
bool ConfigureManager2::IsFixedForKind(const RefDefPair&, int) { return false; }

// Null patterns are skipped. Whether sparse solving applies is asked for each pattern separately,
// while the redundant faces, implied patterns and redundant data of all of them gather in the same
// three members.
void ConfigureManager2::InsertPatternRedundantData(const std::vector<Pattern*>& patterns) {
  for (Pattern* pattern : patterns) {
    if (pattern == nullptr) continue;
    const bool sparse = m_interaction->IsStructureSupportedForSparseSolving(pattern);
    pattern->InsertRedundantData(sparse, m_redundantRuleFaces, m_impliedPatterns,
                                 m_patternRedundantData);
  }
}

bool ConfigureManager2::DefineRuleCluster(ConfigureRuleCluster* cluster) {
  return GetBehaviourGraph()->DefineRuleCluster(cluster);
}

BehaviourGraph* ConfigureManager2::GetBehaviourGraph() { return m_behaviourGraph.get(); }

void ConfigureManager2::ResetPatternBehaviourDeterminer() {
  if (m_patternBehaviourDeterminer != nullptr) m_patternBehaviourDeterminer->Reset();
}

// Runs preparation, solve and post-processing in that order, timing each. The thickness-face sets
// and the hard or ortholocked faces of the interaction are cleared first, so nothing from an
// earlier run reaches the preparation.
bool ConfigureManager2::Configure() {
  double runTimer = 0.0;
  double configureTimer = 0.0;
  Timer::Start(runTimer);
  Timer::Start(configureTimer);
  InfoCollector& info = m_interaction->GetInfoCollector();
  info.IncrementNestedCallCount(kConfigureStage);
  if (m_updateManager != nullptr) m_updateManager->SetState(UpdateManagerStateConfiguring);
  m_solver->SetKSVConfigureStatusIsAvailable(true);
  Interaction::ClearThicknessFaceSets(m_interaction);
  Interaction::ClearHardOrtholockedFaces(m_interaction);

  bool nothingToConfigure = false;
  double preTimer = 0.0;
  Timer::Start(preTimer);
  const bool prepared = ConfigurePreKSV(nothingToConfigure);
  info.SetConfigurePreKSVTime(Timer::ElapsedSeconds(preTimer));
  // Having nothing to configure is a success, since prepared is then true; a failed preparation
  // returns false. Either way the solver is not called, and the post-stage counters and the test
  // attributes stay untouched. The timer of the whole stage is still recorded, to match the count
  // raised above.
  if (!prepared || nothingToConfigure) {
    info.AddOrUpdateGenericTimer(kConfigureStage, Timer::ElapsedSeconds(configureTimer), 1);
    return prepared;
  }

  const DimSysConfigureResult result = m_solver->KSVConfigure(*this);
  // A solve that finds no driving dimension counts as configured too.
  const bool configured = result == DimSysConfigureResultSucceeded ||
                          result == DimSysConfigureResultNoDrivingDimension;

  double postTimer = 0.0;
  double postKSVTimer = 0.0;
  Timer::Start(postTimer);
  info.IncrementNestedCallCount(kPostConfigureStage);
  Timer::Start(postKSVTimer);
  info.IncrementNestedCallCount(kPostKSVConfigureStage);
  // Runs after a failed solve as well and is handed the result to act on. Both its answer and the
  // solver's must be good for the configure to succeed.
  const bool posted = ConfigurePostKSV(result);
  const bool ok = posted && configured;
  info.AddOrUpdateGenericTimer(kPostKSVConfigureStage, Timer::ElapsedSeconds(postKSVTimer), 1);
  info.AddOrUpdateGenericTimer(kPostConfigureStage, Timer::ElapsedSeconds(postTimer), 1);
  info.AddOrUpdateGenericTimer(kConfigureStage, Timer::ElapsedSeconds(configureTimer), 1);

  ReportConfigureInTest();
  Interaction::IncrementTestAttribute("TotalConfigureTime", Timer::ElapsedSeconds(runTimer));
  Interaction::IncrementTestAttribute("ConfigureCount");
  Interaction::InsertTestAttribute(ok ? "ConfigureSuccess" : "ConfigureFailure", true);
  return ok;
}

// Keeps only the tags, so an entity configured in several instances appears once: (5, A) and (5,
// B) give just 5.
void ConfigureManager2::CollectConfiguredEntities(std::set<int32_t>& out) {
  out.clear();
  for (const RefDefPair& pair : m_configuredRdps) out.insert(pair.first);
}

// Replaces the content of out. When the caller passes the manager's own set, there is nothing to
// copy.
void ConfigureManager2::CollectNotFixedReferences(RefDefPairSet& out) {
  if (&out != &m_ableToMoveRdps) out = m_ableToMoveRdps;
}

// Unlike the two collectors above, this one adds to what out already holds, and it takes only the
// movable pairs without an instance.
void ConfigureManager2::CollectReferences(RefDefPairSet& out) {
  for (const RefDefPair& pair : m_ableToMoveRdps)
    if (pair.second == nullptr) out.insert(pair);
}

// Must not be reached under this algorithm: it raises an assertion and reports failure.
bool ConfigureManager2::ConfigureWithoutPropagation() {
  Assertions::Check(false, "the one-shot update configures with algorithm 1");
  return false;
}

MirrorManager* ConfigureManager2::GetMirrorManager() { return &m_mirrorManager; }

bool ConfigureManager2::GetIgnoreProfileVertexSymmetry() {
  const GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  return options != nullptr && options->GetIgnoreProfileVertexSymmetry();
}

bool ConfigureManager2::GetOperationRelationIds(std::set<int>& out) {
  out.clear();
  if (m_operationsManager != nullptr)
    for (Relation* relation : m_operationsManager->GetRelationsAdded())
      out.insert(relation->GetTag());
  return false;
}

void ConfigureManager2::GetPreviewConfigureEntities(RefDefPairSet& out) {
  out.clear();
  if (m_operationsManager == nullptr) return;
  // Only the first operation is looked at. The cast gives null when there is none or it is of
  // another class, and out then stays empty.
  auto* preview = dynamic_cast<SolverPreviewConfigure*>(m_operationsManager->GetFirstOperation());
  if (preview == nullptr || preview->GetType() != ZEM::OperationTypePreviewConfigure) return;
  std::vector<RefDefPair> pairs;
  preview->GetEdgeVertexRefDefPairs(pairs);
  out.insert(pairs.begin(), pairs.end());
}

std::map<int, double> ConfigureManager2::TestGetDualConditionTippingRuleWeights(
    const RefDefPair& pair) const {
  return m_tippingRuleDistances.GetDistancesOfDoNotMoveRule(pair);
}

void ConfigureManager2::TestResetProcessedTippingEntities() {
  m_processedTippingEntities.clear();
  m_processedTippingRelations.clear();
}

void ConfigureManager2::SetTippingRuleDistance(const ConfigureRule& rule, const int& key,
                                               double distance) {
  m_tippingRuleDistances.Set(rule, key, distance);
}

bool ConfigureManager2::GetTippingRuleMinimumDistance(const ConfigureRule& rule, double* distance) {
  return m_tippingRuleDistances.GetMinimum(rule, distance);
}

// Like the two methods above, passes straight to m_tippingRuleDistances, which holds the distances
// by rule and key.
bool ConfigureManager2::GetCommonTippingDistances(
    const ConfigureRule& a, const ConfigureRule& b,
    std::vector<TippingRuleDistances::CommonDistance>& out) {
  return m_tippingRuleDistances.GetCommon(a, b, out);
}

bool ConfigureManager2::EntityHasBlendRadiusChangeRuleData(int entity) {
  return m_blendRadiusChangeRuleFaces.count(entity) != 0;
}
// Faces carrying a corner label are left to the corner; only a session with contour flanges
// has such labels to honour.
void ConfigureManager2::FilterFacesInExclusionSet(std::vector<int>& faces) {
  // Without contour flanges the list is left as it is, even if some of its faces carry labels.
  if (GetInteraction()->GetContourFlanges().empty()) return;
  const auto& labelled = GetFaceCornerLabels();
  faces.erase(std::remove_if(faces.begin(), faces.end(),
                             [&](int face) { return labelled.count(face) != 0; }),
              faces.end());
}

bool ConfigureManager2::EntityIsPointWithDirectedDistance(const int& entity,
                                                          std::vector<Relation*>* relations) {
  return PointDirectedDistances(GetInteraction(), entity, relations);
}

// Static, so it can be asked without a manager. The session is tested before the toolkit is
// queried, and an entity that is not a point is turned away before its reference is looked up.
bool ConfigureManager2::PointDirectedDistances(Interaction* session, int entity,
                                               std::vector<Relation*>* relations) {
  if (session == nullptr || LXUtils().EntityAskGeometryClass(entity) != LX_CLASS_point)
    return false;
  Reference* reference = session->FindInReferenceMap(entity, nullptr);
  if (reference == nullptr) return false;
  std::vector<Relation*> found;
  reference->GetRelationsOfType(ZEM::RelationTypeDirectedDistance, found);
  // Overwrites the caller's list, also with an empty one when the point has no directed distance.
  // The early exits above leave the list as it was, so it should be read only after a true answer.
  if (relations != nullptr) *relations = found;
  return !found.empty();
}

// The direction references of the directed distances the operations evaluate, under the name
// the rule clusters ask it by.
const ConfigureManagerBase::RefDefPairSet& ConfigureManager2::GetDirectDistanceEntities() {
  return GetOperationDirectedDistanceDirections();
}

}  // namespace ZEMUNIT015
