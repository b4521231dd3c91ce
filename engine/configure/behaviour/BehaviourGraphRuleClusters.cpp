// The rule clusters of the behaviour graph and the solver's next-rule callback: clusters are
// ordered by behaviour class and by the depths of the last search, their attempt states settled
// (ambiguous axis-locking clusters of one depth become one composite rule, ambiguous dual-
// condition tipping clusters are suppressed or merged), and the first rule a cluster still offers
// is handed to the solver.
#include <algorithm>
#include <cstdio>
#include <set>

#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterDualConditionTippingRule.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphRPFCsys.h"
#include "configure/behaviour/BehaviourGraphRule.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSysUtils.h"
#include "solver/dimsys/RuleNode.h"
#include "toolkit/KWMUtils.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

using DualCluster = ConfigureRuleClusterDualConditionTippingRule;

bool IsDualCondition(const ConfigureRuleCluster* cluster) {
  return cluster != nullptr && cluster->GetConfigureRuleClusterType() ==
                                   ConfigureRuleCluster::ConfigureRuleClusterTypeDualConditionTippingRule;
}

// Combines test and cast: null, or a cluster of another type, gives null. The static_cast relies
// on the type having been checked first.
DualCluster* AsDualCondition(ConfigureRuleCluster* cluster) {
  return IsDualCondition(cluster) ? static_cast<DualCluster*>(cluster) : nullptr;
}

bool IsAxisLocking(const ConfigureRuleCluster* cluster) {
  return cluster != nullptr &&
         cluster->GetBehaviourClass() == ConfigureRuleCluster::ClusterBehaviourClassAxisLockingHotdog;
}

std::vector<RefDefPair> PairsOf(ConfigureRuleCluster* cluster) {
  std::vector<RefDefPair> pairs;
  cluster->GetRefDefPairs(pairs);
  return pairs;
}

// Adds the time since start to the stage when the session collects.
void AddTime(Interaction* session, bool (InfoCollector::*add)(double), double start) {
  // The stage is chosen by a pointer to a collector method; without a session the time is dropped.
  if (session != nullptr) (session->GetInfoCollector().*add)(Timer::ElapsedSeconds(start));
}

}  // namespace

// ---- Defining clusters and rules ----

bool BehaviourGraph::DefineRuleCluster(ConfigureRuleCluster* cluster) {
  if (cluster == nullptr) return false;
  for (const ConfigureRuleCluster* defined : m_definedRuleClusters) {
    // The graph takes ownership with the call: an equivalent newcomer is deleted here, so after a
    // false result the caller must not touch a pointer it passed.
    if (defined != nullptr && defined->EquivalentTo(cluster)) {
      delete cluster;
      return false;
    }
  }
  cluster->SetBehaviourGraph(this);
  m_definedRuleClusters.push_back(cluster);
  return true;
}

// Translates the rule's geometry into behaviour nodes, then adds one rule object over them. An
// entry may give several nodes, one or none, depending on what its first member is.
void BehaviourGraph::AddRule(const ConfigureRule& rule) {
  const ZEM::Version version = GetVersion();
  Interaction* session = GetInteraction();
  std::vector<BehaviourNode*> nodes;
  for (const RuleData::RefDefGeometryPair& entry : rule.GetRuleData().GetRefDefPairs()) {
    const RefDefPair& pair = entry.first;
    if (KWMUtils::ItemIsPlate(version, pair.first)) {
      std::vector<int32_t> faces;
      KWMUtils::PlateAskLayerFaces(version, pair.first, faces, nullptr);
      // A plate is represented by its layer faces alone: one with faces 11 and 12 adds two nodes
      // and none for the plate itself.
      for (int32_t face : faces) nodes.push_back(FindOrCreateBehaviourNode(RefDefPair(face, nullptr)));
      continue;
    }
    const RuleData::CSysRuleType csys = rule.GetCSysRuleType();
    if (KWMUtils::ItemIsFeature(version, pair.first) && csys != RuleData::CSysRuleTypeNone &&
        session != nullptr) {
      CoordinateSystem* system = session->FindCoordinateSystem(pair.first, nullptr);
      auto* object = system == nullptr
                         ? nullptr
                         : static_cast<BehaviourGraphRPFCsys*>(FindObject(
                               system->GetTag(),
                               BehaviourGraphObject::BehaviourGraphObjectTypeRPFCoordinateSystem));
      if (object != nullptr) {
        BehaviourNode* node = nullptr;
        switch (csys) {
          case RuleData::CSysRuleTypeXAxis: node = object->GetXAxisNode(); break;
          case RuleData::CSysRuleTypeYAxis: node = object->GetYAxisNode(); break;
          case RuleData::CSysRuleTypeZAxis: node = object->GetZAxisNode(); break;
          case RuleData::CSysRuleTypeOrigin: node = object->GetOriginNode(); break;
          default: break;
        }
        if (node != nullptr) nodes.push_back(node);
        // Once the coordinate system's object is found, the entry ends here even if the axis has
        // no node, so the feature itself is not linked in its place. Without such an object the
        // feature gets an ordinary node below.
        continue;
      }
    }
    nodes.push_back(FindOrCreateBehaviourNode(pair));
  }
  AddObject(new BehaviourGraphRule(this, nodes, rule));
}

bool BehaviourGraph::IsRulePositionPrevented(int position) const {
  return m_preventedRulePositions.count(position) != 0;
}

bool BehaviourGraph::IsTippingClusterKnownToBeAmbiguous(int tippingId,
                                                        ClusterList* clusters) const {
  auto found = m_ambiguousTippingClusters.find(tippingId);
  if (found == m_ambiguousTippingClusters.end()) return false;
  // The list is copied out on request, and on a miss the caller's list is left untouched.
  if (clusters != nullptr) *clusters = found->second;
  return true;
}

void BehaviourGraph::AddKnownAmbiguousTippingCluster(int tippingId, ConfigureRuleCluster* cluster) {
  m_ambiguousTippingClusters[tippingId].push_back(cluster);
}

void BehaviourGraph::RuleAssessmentBegin() {}

void BehaviourGraph::RuleAssessmentEnd() { m_searchDone = false; }

std::string BehaviourGraph::DebugGetRuleString(int position) const {
  ConfigureRule* rule = nullptr;
  // A position with no rule gives an empty string.
  if (!FindRuleInArrayFromCreationOrderID(position, rule)) return std::string();
  int found = -1;
  m_manager->GetRules().GetRulePosition(*rule, found);
  const std::string status = DimSysUtils::DimSysTypeToString(GetRuleImposedStatus(*rule), false);
  char text[512];
  std::snprintf(text, sizeof text, "Rule %u\n%s\n(%s)", static_cast<unsigned>(found),
                ZEM::RuleTypeToString(rule->GetType()), status.c_str());
  return text;
}

// ---- The next rule ----

RuleNode* BehaviourGraph::NextRule() {
  // The steps of a round depend on each other: the purge deletes clusters, so the lists are filled
  // after it; the search sets node depths, so ordering and ambiguity checks come after that; only
  // then is a rule chosen and matched to its solver node.
  Interaction* session = GetInteraction();
  PurgeRuleClusters();
  RePopulateClustersToNotBeAttempted(m_definedRuleClusters, m_clustersNotToBeAttempted);

  double searchStart = 0.0;
  Timer::Start(searchStart);
  m_searchDone = false;
  BehaviourNodeSet seeds;
  CollectSeedNodes(seeds);
  bool aborted = false;
  BreadthFirstSearchFrom(seeds, aborted);
  AddTime(session, &InfoCollector::IncrementNextRuleBFSearchTime, searchStart);
  if (session != nullptr) session->GetInfoCollector().IncrementNextRuleBFSearches();
  double orderStart = 0.0;
  Timer::Start(orderStart);
  if (aborted) {
    AddTime(session, &InfoCollector::IncrementRuleOrderingTime, orderStart);
    // Forgetting the last node makes the next round sort afresh, because the kept-order path needs
    // a last rule to examine.
    m_lastRuleNode = nullptr;
    return nullptr;
  }

  ClusterList ordered;
  OrderRuleClusters(ordered);
  // A placeholder for SelectNextRule to overwrite; its content is used only when that call returns
  // true.
  ConfigureRule rule(RefDefPair(0, nullptr), ZEM::RuleTypeDoNotMove, Vec(), -1,
                     RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  RuleNode* result = nullptr;
  if (SelectNextRule(ordered, rule) && m_manager != nullptr) {
    Solver* solver = GetSolver();
    rule.SetConfigureRuleStatus(solver, 4);
    // The solver is asked with the data of the rule the manager stores, not with the local copy.
    // If it has no node for that rule, the result is null.
    const ConfigureRule& stored = m_manager->GetRules().GetAddedRule(rule);
    if (solver != nullptr) result = solver->FindRuleNode(stored.GetRuleData());
  }
  AddTime(session, &InfoCollector::IncrementRuleOrderingTime, orderStart);
  // The next round reads this node's imposed status to decide whether the cluster order may be
  // kept.
  m_lastRuleNode = result;
  return result;
}

void BehaviourGraph::PurgeRuleClusters() {
  // The lists below hold clusters the purge may delete; they are rebuilt before use.
  m_clustersNotToBeAttempted.clear();
  m_ambiguousTippingClusters.clear();
  m_dualConditionGroups.clear();
  ClusterList kept;
  kept.reserve(m_definedRuleClusters.size());
  for (ConfigureRuleCluster* cluster : m_definedRuleClusters) {
    // Composite tipping clusters are recognised by their first rule and deleted, since
    // SelectNextRule asks the manager for composites again from the new round's depths.
    ConfigureRule* first = cluster == nullptr ? nullptr : cluster->GetRule(0);
    if (first != nullptr &&
        first->GetInternalRuleType() == RuleData::InternalRuleTypeDualConditionTippingComposite) {
      delete cluster;
      continue;
    }
    // Without this reset a group gathered in the last round would be skipped by SelectNextRule in
    // this one.
    if (DualCluster* dual = AsDualCondition(cluster)) dual->SetIsCollected(false);
    // Null entries are kept too, which is why the later loops test for them.
    kept.push_back(cluster);
  }
  m_definedRuleClusters.swap(kept);
}

void BehaviourGraph::RePopulateClustersToNotBeAttempted(const ClusterList& clusters,
                                                        ClusterList& list) {
  list.clear();
  for (ConfigureRuleCluster* cluster : clusters)
    if (cluster != nullptr && cluster->ClusterIntentIsPrevent()) list.push_back(cluster);
  Interaction* session = GetInteraction();
  const ConfigureOptions* options = session == nullptr ? nullptr : session->GetConfigureOptions();
  // Unless axis locking is on, the list holds the preventing clusters alone.
  if (options == nullptr || options->GetAxisLockingMode() != ZEM::AxisLockingModeOn) return;
  // Only axis-locking clusters over several pairs are barred here; those with a single pair stay
  // open and may still be merged by depth.
  for (ConfigureRuleCluster* cluster : clusters)
    if (IsAxisLocking(cluster) && PairsOf(cluster).size() > 1) list.push_back(cluster);
}

void BehaviourGraph::OrderRuleClusters(ClusterList& out) {
  GetSTLSortedClusterArray(out);
  UpdateClusterAttemptStates(out);
}

void BehaviourGraph::GetSTLSortedClusterArray(ClusterList& out) {
  // If the last rule was rejected as over-defining or redundant, the previous order stands and
  // both cache reset and sort are skipped. Clusters defined since that sort remain at the end,
  // where DefineRuleCluster appended them.
  if (m_lastRuleNode != nullptr) {
    const DimSysRuleStatus status = m_lastRuleNode->GetImposedStatus();
    if (status == DimSysRuleStatusNotImposedOverDefining ||
        status == DimSysRuleStatusNotImposedRedundant) {
      ++m_keptOrderCount;
      out = m_definedRuleClusters;
      return;
    }
  }
  // The caches must be dropped before the sort, or the comparison could use values from an earlier
  // round.
  for (ConfigureRuleCluster* cluster : m_definedRuleClusters)
    if (cluster != nullptr) cluster->ResetCachedDataOnNextRule();
  // A stable sort: clusters the comparison cannot tell apart keep their definition order.
  std::stable_sort(m_definedRuleClusters.begin(), m_definedRuleClusters.end(),
                   [](const ConfigureRuleCluster* a, const ConfigureRuleCluster* b) {
                     // Nulls go last, and two nulls compare as equal; the sort needs such a
                     // consistent ordering.
                     if (a == nullptr || b == nullptr) return a != nullptr && b == nullptr;
                     return a->CompareCluster(b);
                   });
  ++m_sortCount;
  // The member list itself was sorted and the caller gets a copy, so the order is there to be kept
  // next time.
  out = m_definedRuleClusters;
}

// Works in passes over the list. The first reopens the non-preventing clusters and collects the
// lookup tables; the later ones close clusters again, so their order decides which verdict stands.
void BehaviourGraph::UpdateClusterAttemptStates(const ClusterList& list) {
  m_ambiguousTippingClusters.clear();
  m_preventedRulePositions.clear();
  m_dualConditionGroups.clear();
  for (ConfigureRuleCluster* cluster : list) {
    if (cluster == nullptr) continue;
    if (!cluster->ClusterIntentIsPrevent()) {
      cluster->SetClusterShouldBeAttempted(true);
      if (DualCluster* dual = AsDualCondition(cluster)) {
        dual->SetIsAmbiguousFromDepths(false);
        // Grouping by first entity lets FindAmbiguousDualConditionClusters look up the clusters of
        // any member of a rigid group.
        m_dualConditionGroups[dual->GetFirstEntity()].push_back(cluster);
      }
      continue;
    }
    for (const ConfigureRule& rule : cluster->GetRules())
      m_preventedRulePositions.insert(GetRulePosition(rule));
  }
  // This needs the first pass to be complete, because a cluster may be matched with one further
  // down the list, and the prevented positions must all be known.
  for (ConfigureRuleCluster* cluster : list)
    if (DualCluster* dual = AsDualCondition(cluster)) ResolveDualConditionTippingCluster(dual);
  // Applied after the reset above, so a barred cluster ends up closed even though the first pass
  // opened it.
  for (ConfigureRuleCluster* cluster : m_clustersNotToBeAttempted)
    if (cluster != nullptr) cluster->SetClusterShouldBeAttempted(false);
  PopulateAmbiguousAxisLockingRulesMap(list, m_ambiguousAxisLockingPairs);
  // Each cluster's own check comes last, when the graph's ambiguity tables for this round are
  // filled.
  for (ConfigureRuleCluster* cluster : list)
    if (cluster != nullptr) cluster->CheckIfClusterShouldBeAttempted(this);
}

void BehaviourGraph::ResolveDualConditionTippingCluster(DualCluster* cluster) {
  // A cluster closed while an earlier one was being resolved is not examined again, so one group
  // is not worked through once per member.
  if (cluster == nullptr || !cluster->GetClusterShouldBeAttempted()) return;
  int first = -1, second = -1;
  // The depth check supplies the two rule positions. The tests stop at the first failure, so first
  // and second may be relied on only inside the ambiguous branch.
  const bool ambiguous = cluster->ClusterIntentIsAttempt() &&
                         cluster->CheckIfClusterIsAmbiguousFromDepths(this, first, second) &&
                         cluster->AreConditionDistancesEqual() &&
                         !cluster->IsDualConditionClusterParallelToAllDirectDistances(this);
  if (ambiguous) {
    cluster->SetClusterShouldBeAttempted(false);
    // If the tipping entity cannot move, the cluster is closed but not marked ambiguous, so
    // SelectNextRule builds no composite for it.
    if (!cluster->IsTippingEntityFreeToMove(this)) {
      cluster->SetIsAmbiguousFromDepths(false);
      return;
    }
    // Parallel condition entities leave the cluster closed without the mark; only non-parallel
    // ones make it a candidate for a composite.
    cluster->SetIsAmbiguousFromDepths(!cluster->AreConditionEntitiesParallel());
    for (int id : {first, second})
      if (!IsRulePositionPrevented(id)) AddKnownAmbiguousTippingCluster(id, cluster);
    return;
  }
  // A cluster that is clear on its own may still compete with others in its rigid group, which the
  // search below finds out.
  if (!cluster->ClusterIntentIsAttempt() || cluster->GetIsAmbiguousFromDepths()) return;
  ClusterList found;
  std::vector<int> ids;
  FindAmbiguousDualConditionClusters(cluster, found, ids);
  for (ConfigureRuleCluster* other : found) {
    other->SetClusterShouldBeAttempted(false);
    if (DualCluster* dual = AsDualCondition(other))
      dual->SetIsAmbiguousFromDepths(!dual->AreConditionEntitiesParallel());
  }
  std::set<int> seen;
  for (int id : ids) {
    // Positions may repeat: ids 4, 7, 4 record the found clusters under 4 and 7 once each, where a
    // second pass for 4 would list them twice.
    if (!seen.insert(id).second) continue;
    for (ConfigureRuleCluster* other : found) AddKnownAmbiguousTippingCluster(id, other);
  }
}

// Finds dual-condition clusters whose first entities share a rigid group with this cluster's
// profile and lie at the same search depth. Both outputs are cleared first and grow in step, so
// clusters[i] belongs to ids[i].
bool BehaviourGraph::FindAmbiguousDualConditionClusters(DualCluster* cluster,
                                                        ClusterList& clusters,
                                                        std::vector<int>& ids) {
  clusters.clear();
  ids.clear();
  if (cluster == nullptr || !cluster->GetFirstEntityIsProfile()) return false;
  const RefDefPair own(cluster->GetFirstEntity(), nullptr);
  std::vector<RefDefPair> pairs;
  CollectRigidGroupRefDefPairs(own, pairs);
  if (pairs.empty()) return false;
  const int depth = cluster->GetConditionEntityDepth(this, own.first);

  std::set<ConfigureRuleCluster*> taken;
  auto take = [&](const ClusterList& group) {
    for (ConfigureRuleCluster* other : group) {
      // The set spans all calls of the lambda, so a cluster is considered once even if several
      // groups offer it.
      if (!taken.insert(other).second) continue;
      DualCluster* dual = AsDualCondition(other);
      if (dual == nullptr || IsRulePositionPrevented(dual->TestGetRulePositionA())) continue;
      clusters.push_back(other);
      ids.push_back(dual->TestGetRulePositionA());
    }
  };
  std::set<RefDefPair, RefDefPairLessThan> visited;
  for (const RefDefPair& pair : pairs) {
    if (pair == own || !visited.insert(pair).second) continue;
    auto group = m_dualConditionGroups.find(pair.first);
    if (group == m_dualConditionGroups.end()) continue;
    BehaviourNode* node = FindBehaviourNode(pair);
    // With an own depth of 3, a member at depth 3 brings in its clusters and one at depth 4 does
    // not; a member without a node is passed over.
    if (node == nullptr || node->GetMinDepthFromSeed() != depth) continue;
    take(group->second);
  }
  // The own group joins only when another entity has matched, so a cluster is not called ambiguous
  // just for sharing its entity with itself.
  if (!clusters.empty()) {
    auto group = m_dualConditionGroups.find(own.first);
    if (group != m_dualConditionGroups.end()) take(group->second);
  }
  return !clusters.empty();
}

// Appends to the output without clearing it, and a pair may occur twice when groups overlap; the
// caller filters repeats. Without a solver nothing is added.
void BehaviourGraph::CollectRigidGroupRefDefPairs(const RefDefPair& pair,
                                                  std::vector<RefDefPair>& out) {
  Solver* solver = GetSolver();
  if (solver == nullptr) return;
  Solver::RigidGroupMap& map = solver->GetRigidGroups();
  std::vector<RigidGroup*> groups;
  auto own = map.find(pair);
  if (own != map.end()) groups.assign(own->second.begin(), own->second.end());
  LXUtils lx;
  if (groups.empty() && lx.EntityIsVertex(pair.first)) {
    // A vertex in no group of its own: the groups of both its first two edges.
    std::vector<int32_t> edges;
    lx.VertexAskEdges(pair.first, edges, nullptr);
    if (edges.size() >= 2) {
      auto first = map.find(RefDefPair(edges[0], pair.second));
      auto second = map.find(RefDefPair(edges[1], pair.second));
      // Both edges must share the same group: with the first in groups P and Q and the second in Q
      // and R, only Q is taken.
      if (first != map.end() && second != map.end())
        for (RigidGroup* group : first->second)
          if (std::find(second->second.begin(), second->second.end(), group) != second->second.end())
            groups.push_back(group);
    }
  }
  std::vector<int32_t> vertices;
  for (RigidGroup* group : groups) {
    std::vector<RefDefPair> members;
    group->GetRefDefPairArray(members);
    out.insert(out.end(), members.begin(), members.end());
    for (const RefDefPair& member : members) {
      if (!lx.EntityIsEdge(member.first)) continue;
      std::vector<int32_t> ends;
      lx.EdgeAskVertices(member.first, ends);
      for (int32_t vertex : ends)
        if (vertex != 0) vertices.push_back(vertex);
    }
  }
  // Built after all groups are read, so two edges from different groups can together bring in
  // their common vertex.
  std::set<RefDefPair, RefDefPairLessThan> listed(out.begin(), out.end());
  for (int32_t vertex : vertices) {
    const RefDefPair candidate(vertex, nullptr);
    // A vertex shared by two member edges was gathered twice; this keeps it from being added
    // twice.
    if (listed.count(candidate) != 0) continue;
    std::vector<int32_t> edges;
    lx.VertexAskEdges(vertex, edges, nullptr);
    // If edges 5 and 6 are both listed and are the first two at vertex 9, then 9 is added; with
    // only 5 listed it is not. The lookup uses a null second member, so edges listed with another
    // one do not count.
    if (edges.size() < 2 || listed.count(RefDefPair(edges[0], nullptr)) == 0 ||
        listed.count(RefDefPair(edges[1], nullptr)) == 0)
      continue;
    out.push_back(candidate);
    listed.insert(candidate);
  }
}

void BehaviourGraph::PopulateAmbiguousAxisLockingRulesMap(const ClusterList& list,
                                                          AxisLockingPairsMap& map) {
  // Each pair ends up mapped to all pairs of its depth, itself included. With A and B at depth 2
  // and C at depth 3, A and B both map to {A, B}, while C maps to {C} and is erased at the end.
  map.clear();
  // The single pair and depth of each axis-locking cluster with exactly one pair.
  std::vector<std::pair<RefDefPair, int>> singles;
  for (ConfigureRuleCluster* cluster : list) {
    if (!IsAxisLocking(cluster)) continue;
    const std::vector<RefDefPair> pairs = PairsOf(cluster);
    if (pairs.size() == 1) singles.emplace_back(pairs.front(), cluster->GetClusterDepth());
  }
  for (const auto& [pair, depth] : singles) {
    // An earlier member of the same depth has already written this pair's entry.
    if (map.count(pair) != 0) continue;
    std::vector<RefDefPair> same;
    for (const auto& [other, otherDepth] : singles)
      if (otherDepth == depth) same.push_back(other);
    // Sorting gives the composite the same pair order whichever cluster came first.
    std::sort(same.begin(), same.end(), RefDefPairLessThan());
    for (const RefDefPair& member : same) map.emplace(member, same);
  }
  // A list of one has nothing to be confused with. Since erase returns the next iterator, the loop
  // header does not advance.
  for (auto it = map.begin(); it != map.end();)
    it = it->second.size() == 1 ? map.erase(it) : std::next(it);
}

// The first cluster in order that yields a usable rule wins. The list must not be the graph's own:
// composites made on the way may append to m_definedRuleClusters, which would invalidate this
// iteration, so NextRule passes a copy.
bool BehaviourGraph::SelectNextRule(const ClusterList& list, ConfigureRule& rule) {
  for (ConfigureRuleCluster* cluster : list) {
    if (cluster == nullptr) continue;
    if (cluster->NextRuleToApply(rule)) {
      if (ReplaceAxisLockingRuleWithComposite(rule, cluster, m_ambiguousAxisLockingPairs)) {
        // The lookup cannot miss, because the check above returned true only after finding this
        // same front pair in the map.
        const std::vector<RefDefPair>& pairs =
            m_ambiguousAxisLockingPairs.find(PairsOf(cluster).front())->second;
        if (!pairs.empty()) {
          // If the composite is refused, the search moves to the next cluster. The rule has been
          // overwritten by then, so it means nothing unless this method returns true.
          if (!CreateAxisLockingCompositeRule(pairs, rule)) continue;
          UpdateRuleClustersToNotBeAttemptedMap(cluster, m_definedRuleClusters,
                                                m_clustersNotToBeAttempted);
        }
      }
      return true;
    }
    DualCluster* dual = AsDualCondition(cluster);
    // Reached only by clusters with no rule to offer: one marked ambiguous can still lead to a
    // composite, unless its group has already been collected this round.
    if (dual == nullptr || !dual->GetIsAmbiguousFromDepths() || dual->GetIsCollected()) continue;
    ClusterList collected;
    std::vector<int> ids;
    dual->CollectClustersAmbiguousFromDepths(this, collected, ids);
    // Marking the whole group means that later members do not collect it again, whether or not a
    // composite comes of it.
    for (ConfigureRuleCluster* other : collected)
      if (DualCluster* member = AsDualCondition(other)) member->SetIsCollected(true);
    // A composite needs at least two different rules: ids 4, 4 count as one and are skipped, 4, 7
    // go on.
    if (std::set<int>(ids.begin(), ids.end()).size() <= 1 || m_manager == nullptr) continue;
    bool added = false;
    ConfigureRuleCluster* composite = m_manager->GenerateCompositeTippingRule(ids, &added);
    if (composite != nullptr && composite->NextRuleToApply(rule)) return true;
  }
  return false;
}

// The rule plays no part; only the cluster's behaviour class and its first pair decide.
bool BehaviourGraph::ReplaceAxisLockingRuleWithComposite(const ConfigureRule& /*rule*/,
                                                         ConfigureRuleCluster* cluster,
                                                         const AxisLockingPairsMap& map) {
  if (!IsAxisLocking(cluster)) return false;
  const std::vector<RefDefPair> pairs = PairsOf(cluster);
  return !pairs.empty() && map.count(pairs.front()) != 0;
}

bool BehaviourGraph::CreateAxisLockingCompositeRule(const std::vector<RefDefPair>& pairs,
                                                    ConfigureRule& rule) {
  if (m_manager == nullptr) return false;
  // The caller's rule is replaced before the checks, so it changes on failure too.
  rule = ConfigureRule::CreateDNMAxisLockingCompositeRule(pairs);
  if (!m_manager->AddRule(rule)) return false;
  // The rule must be excited and its status still unknown; one the solver has already judged is
  // not offered again.
  if (!m_manager->IsRuleExcited(rule) ||
      m_manager->GetRuleImposedStatus(rule) != DimSysRuleStatusUnknown)
    return false;
  std::vector<ConfigureRule> rules{rule};
  // A cluster equal to one defined already is dropped; the composite rule stands either way.
  DefineRuleCluster(
      new ConfigureRuleCluster(ConfigureRuleCluster::ClusterBehaviourClassAxisLockingHotdog, rules));
  return true;
}

void BehaviourGraph::UpdateRuleClustersToNotBeAttemptedMap(ConfigureRuleCluster* cluster,
                                                           const ClusterList& clusters,
                                                           ClusterList& list) {
  // Works only from a single-pair cluster, since it stands for the individual rules that the
  // composite replaces.
  if (cluster == nullptr || PairsOf(cluster).size() != 1) return;
  const int depth = cluster->GetClusterDepth();
  // The given cluster matches its own depth and is listed as well. Entries are appended without
  // clearing what the list holds.
  for (ConfigureRuleCluster* other : clusters)
    if (IsAxisLocking(other) && PairsOf(other).size() == 1 && other->GetClusterDepth() == depth)
      list.push_back(other);
}

// ---- Test hooks ----

void BehaviourGraphTester::TestGetSTLSortedClusterArray(BehaviourGraph* graph,
                                                        std::vector<ConfigureRuleCluster*>& out) {
  // This may re-sort the graph's own list, not just fill the output.
  graph->GetSTLSortedClusterArray(out);
}

void BehaviourGraphTester::TestOrderRuleClusters(BehaviourGraph* graph,
                                                 std::vector<ConfigureRuleCluster*>& out) {
  // The same two steps as OrderRuleClusters, so the attempt flags on the clusters change as well.
  graph->GetSTLSortedClusterArray(out);
  graph->UpdateClusterAttemptStates(out);
}

void BehaviourGraphTester::TestRePopulateClustersToNotBeAttempted(
    BehaviourGraph* graph, std::vector<ConfigureRuleCluster*>& out) {
  // Fills the caller's list and leaves the graph's own list of barred clusters as it was.
  graph->RePopulateClustersToNotBeAttempted(graph->m_definedRuleClusters, out);
}

void BehaviourGraphTester::TestUpdateRuleClustersToNotBeAttemptedMap(
    BehaviourGraph* graph, ConfigureRuleCluster* cluster, std::vector<ConfigureRuleCluster*>& out) {
  graph->UpdateRuleClustersToNotBeAttemptedMap(cluster, graph->m_definedRuleClusters, out);
}

void BehaviourGraphTester::TestPopulateAmbiguousAxisLockingRulesMap(
    BehaviourGraph* graph, std::vector<ConfigureRuleCluster*>& clusters,
    BehaviourGraph::AxisLockingPairsMap& map) {
  // Writes to the caller's map, so the pairs that SelectNextRule consults are not affected.
  graph->PopulateAmbiguousAxisLockingRulesMap(clusters, map);
}

bool BehaviourGraphTester::TestReplaceAxisLockingRuleWithComposite(
    BehaviourGraph* graph, const ConfigureRule& rule, ConfigureRuleCluster* cluster,
    BehaviourGraph::AxisLockingPairsMap& map) {
  return graph->ReplaceAxisLockingRuleWithComposite(rule, cluster, map);
}

}  // namespace ZEMUNIT015
