// The geometric find of the second configure: the relationship finder's rule clusters around
// the entities about to be configured become rules and clusters of the manager, each pair
// searched once per configure; the geometric mirrors of the operations' rigid groups; and the
// walk outward from the listed and effectively selected pairs.
#include <zem/StaticData.h>

#include <memory>
#include <set>
#include <vector>

#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterSelfSymmetry.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kFindECsAndRelationsStage = 187;

using Pairs = std::vector<std::pair<int, Instance*>>;

// The cluster the manager files for one the finder reported: a self-symmetry cluster knows which
// of its rules are the symmetry rules.
ConfigureRuleCluster* ManagerCluster(const ConfigureRuleCluster& reported) {
  if (reported.GetBehaviourClass() != ConfigureRuleCluster::RuleBehaviourClassSelfSymmetry)
    return new ConfigureRuleCluster(reported);
  std::vector<ConfigureRule> rules = reported.GetRules();
  std::vector<int> symmetry;
  for (size_t i = 0; i < rules.size(); ++i)
    if (rules[i].IsRelationshipFinderRule()) symmetry.push_back(static_cast<int>(i));
  return new ConfigureRuleClusterSelfSymmetry(ConfigureRuleCluster::RuleBehaviourClassSelfSymmetry,
                                              rules, symmetry);
}

// The manager's B-curve test switched off for one scope.
class BcurveTestOff {
 public:
  explicit BcurveTestOff(bool& flag) : m_flag(flag) { m_flag = false; }
  ~BcurveTestOff() { m_flag = true; }
  BcurveTestOff(const BcurveTestOff&) = delete;
  BcurveTestOff& operator=(const BcurveTestOff&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

bool ConfigureManager2::FindEquivalenceClassesAndRelations(const Pairs& entities) {
  if (GetGeometricFindAlgorithm() != ZEM::GeometricFindAlgorithmEquivalenceClassBased)
    return true;
  Interaction* session = GetInteraction();
  InfoCollector& info = session->GetInfoCollector();
  session->ResetObjectActionReceived();
  double total = 0.0;
  double stage = 0.0;
  Timer::Start(total);
  Timer::Start(stage);
  info.IncrementNestedCallCount(kFindECsAndRelationsStage);

  Pairs list = CollectEquivalenceClassMembers(entities);
  list = CollectOpenEndProfileEdges(list);
  list = CollectInstancedRefDefPairs(list);

  RelationshipFinder& finder = session->GetRelationshipFinder();
  bool result = true;
  for (const std::pair<int, Instance*>& pair : list) {
    if (!m_geometricFindSeeds.insert(pair).second) continue;
    bool abort = false;
    ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionEquivalenceClassSeed, abort);
    if (abort) {
      SetConfigureResult(ZEM::ResultTypeAborted);
      result = false;
      break;
    }
    std::vector<EquivalenceClass*> classes;
    std::vector<Relation*> relations;
    std::vector<CoplaxisPlane*> planes;
    std::vector<ConfigureRuleCluster> clusters;
    ZEM::ResultType error = ZEM::ResultTypeSuccess;
    const bool answered =
        finder.FindRelationships(0, pair, nullptr, true, classes, relations, planes, clusters, error);
    for (const ConfigureRuleCluster& cluster : clusters) {
      for (const ConfigureRule& rule : cluster.GetRules()) {
        // The base's step: nothing goes to the solver here.
        int position = -1;
        if (ConfigureManagerBase::AddRule(rule, position, nullptr)) CacheRuleForEntities(rule);
      }
      DefineRuleCluster(ManagerCluster(cluster));
    }
    if (error != ZEM::ResultTypeSuccess || !answered) {
      result = false;
      break;
    }
  }

  info.IncrementC2GeometricFindTime(Timer::ElapsedSeconds(total));
  info.AddOrUpdateGenericTimer(kFindECsAndRelationsStage, Timer::ElapsedSeconds(stage), 1);
  if (session->GetObjectActionReceived())
    m_ortholockFaceExcluder.RequestRebuildAndClearExcludedList();
  return result;
}

bool ConfigureManager2::FindGeometricMirrors() {
  if (GetGeometricFindAlgorithm() != ZEM::GeometricFindAlgorithmEquivalenceClassBased)
    return true;
  std::vector<RefDefPair> pairs;
  m_operationsManager->GetRigidGroupRDPArray(pairs);
  RelationshipFinder& finder = GetInteraction()->GetRelationshipFinder();
  for (const RefDefPair& pair : pairs) {
    std::vector<Object*> objects;
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    finder.FindRelationshipBasedGeometricMirrors(pair, true, objects, code);
    if (code != ZEM::ResultTypeSuccess) {
      SetConfigureResult(code);
      return false;
    }
  }
  return true;
}

bool ConfigureManager2::FindEffectivelySelectedEntities() {
  Pairs work(m_listedPairs.begin(), m_listedPairs.end());
  work.insert(work.end(), m_effectivelySelected.begin(), m_effectivelySelected.end());
  bool ok = true;
  {
    BcurveTestOff off(m_bcurveTestEnabled);
    RefDefPairSet visited;
    while (!work.empty() && ok) {
      Pairs next;
      for (const std::pair<int, Instance*>& pair : work) {
        if (!ok) break;
        if (!visited.insert(pair).second) continue;
        ok = FindEquivalenceClassesAndRelations({pair});
        if (ok) ok = AddAdaptiveLiftData(pair, next);
        if (ok) {
          std::vector<RefDefPair> found;
          ok = AddEffectivelyScaledProfileEntities(pair, found);
          next.insert(next.end(), found.begin(), found.end());
        }
      }
      work.swap(next);
    }
    std::vector<RefDefPair> nodes;
    GetEffectivelySelectedAndScaledEntities(nodes);
    GetBehaviourGraph()->AddEntityNodes(nodes);
  }
  return ok;
}

bool ConfigureManager2::AddAdaptiveLiftData(const std::pair<int, Instance*>& pair, Pairs& reached) {
  Interaction* session = GetInteraction();
  if (!session->GetAdaptiveLiftMode()) return true;
  if (!IsEntityPairInList(pair) && !IsEntitySelectedEffectively(pair)) return true;
  const int edge = pair.first;
  if (!session->EntityIsProfileOrSketchEdge(edge)) return true;

  LXUtils& lx = session->GetLXUtils();
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(edge, vertices);
  std::erase(vertices, 0);
  if (vertices.empty()) return true;
  if (vertices.size() == 2 && vertices[0] == vertices[1]) return true;

  std::vector<int> related;
  std::map<int, std::vector<int>> atVertex;
  ProfileEntityGetGeometricallyRelatedEntities(edge, false, related, &atVertex);
  const std::set<int> relatedSet(related.begin(), related.end());

  std::vector<std::vector<int>> lists;
  for (int32_t vertex : vertices) {
    std::vector<int> list;
    if (auto entry = atVertex.find(vertex); entry != atVertex.end()) {
      CollectAdaptiveLiftEntitiesAtVertex(edge, vertex, entry->second, list);
    } else {
      std::vector<int32_t> others;
      lx.EdgeAskOtherEdgesAtVertex(edge, vertex, others);
      if (others.empty()) {
        // An open end lifts itself.
        list.push_back(vertex);
      } else if (!IsReblend(edge, nullptr, nullptr)) {
        if (const int lift = FindAdaptiveLiftEntityAtVertex(edge, others.front(), vertex,
                                                            relatedSet);
            lift != 0)
          list.push_back(lift);
      }
    }
    if (!list.empty()) lists.push_back(std::move(list));
  }
  if (lists.empty()) return true;
  std::vector<RefDefPair> found;
  AddEffectivelySelectedEntityGroups(pair, lists, found);
  reached.insert(reached.end(), found.begin(), found.end());
  return true;
}

}  // namespace ZEMUNIT015
