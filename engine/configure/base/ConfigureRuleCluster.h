// A group of candidate rules configure algorithm 2 attempts as one unit: the rules that keep a
// plate, a blend, a pattern, a connector axis or a tipping condition in place. The behaviour
// graph orders the clusters and asks each for its next rule; the caches below keep those
// comparisons cheap and are forgotten at the two reset points.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "configure/base/ConfigureRule.h"
#include "configure/behaviour/BehaviourGraphObject.h"
#include "configure/manager2/TippingRuleDistances.h"

namespace ZEMUNIT015 {

class BehaviourGraph;
class BehaviourGraphObject;
class BehaviourNode;
class ConfigureManager2;
class Instance;

class ConfigureRuleCluster {
 public:
  enum ClusterBehaviourClass : int32_t {
    RuleBehaviourClassNotSet = 0,
    RuleBehaviourClassSelfSymmetry = 1,
    RuleBehaviourClassRelationEndDataMoving = 2,
    RuleBehaviourClassRelationEndData = 3,
    RuleBehaviourClassUserDefined = 4,
    ClusterBehaviourClassGeneralCornerRowConnectorsPlane = 5,
    RuleBehaviourClassAsymmetricActivation_SM = 6,
    RuleBehaviourClassPlanarAngleAxis = 7,
    RuleBehaviourClassPlanarAngleEndKeepCoi = 8,
    RuleBehaviourClassAsymmetricActivation_RPF = 9,
    RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate = 10,
    ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder = 11,
    RuleBehaviourClassSMConnectorAxisRigid = 12,
    RuleBehaviourClassObjectBehaviour_RPFCsys = 13,
    RuleBehaviourClassObjectBehaviour_BlendRadius = 14,
    RuleBehaviourClassCoplaxisPlane = 15,
    RuleBehaviourClassCoplaxisMember = 16,
    KeepPlaneConnectorsOfSlotdogParallel = 17,
    ConeSlidePrevention = 18,
    RuleBehaviourClassOrtholocking = 19,
    ClusterBehaviourClassAxisLockingRotationAxis = 20,
    ClusterBehaviourClassAxisLockingHotdog = 21,
    RuleBehaviourClassSizeLocking = 23,
    RuleBehaviourClassPatternDirection = 24,
    RuleBehaviourClassPatternOccurrence = 25,
    RuleBehaviourClassPatternSpacing = 26,
    SlotdogRadiusConeSlideHalfAngle = 27,
    SlotdogGeneralBehaviour = 28,
    ClusterBehaviourClassObjectBehaviour_WrapCutConnectorRigidity = 30,
    ClusterBehaviourClassObjectBehaviour_WrapCutFaceRigidity = 31,
    RuleBehaviourClassTipping = 32,
    ClusterBehaviourClassKeepFullWidthPlate = 33,
    FullWidthThicknessFaceDoNotMove = 34,
    RuleBehaviourClassObjectBehaviour_SMThicknessFaceRigidity = 35,
    ClusterBehaviourClassProfileOpenEndRigidity = 36,
    ClusterBehaviourClassKeepCoiAcrossSymmetryPlane = 37
  };
  enum ConfigureRuleClusterType : int32_t {
    ConfigureRuleClusterTypeBase = 0,
    ConfigureRuleClusterTypePlateAsymmetricRule = 1,
    ConfigureRuleClusterTypePlateSheetMetalRigidity = 2,
    ConfigureRuleClusterTypeThicknessFaceRigidity = 3,
    ConfigureRuleClusterTypeVertexTippingRule = 4,
    ConfigureRuleClusterTypeDualConditionTippingRule = 5,
    ConfigureRuleClusterTypeSingleConditionTippingRule = 6,
    ConfigureRuleClusterTypeRPFCsysRules = 7,
    ConfigureRuleClusterTypeRPFRigityRules = 8,
    ConfigureRuleClusterTypeRPFPlanarUnderStacked = 9,
    ConfigureRuleClusterTypeBlendBehaviour = 10,
    ConfigureRuleClusterTypeSelfSymmetry = 11,
    ConfigureRuleClusterTypePatternOccurrence = 12,
    ConfigureRuleClusterTypePatternSpacing = 13,
    ConfigureRuleClusterTypeConnectorAxisRigidity = 14
  };
  enum ClusterArrayCompareType : int32_t {
    ClusterArrayCompareTypeAFirst = -1,
    ClusterArrayCompareTypeNoDecision = 0,
    ClusterArrayCompareTypeBFirst = 1
  };

  ConfigureRuleCluster(ClusterBehaviourClass behaviourClass, std::vector<ConfigureRule>& rules);
  ConfigureRuleCluster(ClusterBehaviourClass behaviourClass, ConfigureRule& rule);
  // Kind, class, intent and attempt flag with the rules added again: caches, the graph and the
  // debug name start afresh.
  ConfigureRuleCluster(const ConfigureRuleCluster& other);
  ConfigureRuleCluster& operator=(const ConfigureRuleCluster&) = delete;
  virtual ~ConfigureRuleCluster() = default;

  // The kernel identifiers of the rules' entities, gathered on first request.
  virtual const std::set<int32_t>& GetClusterIDs();
  virtual void CheckIfClusterShouldBeAttempted(BehaviourGraph*) {}
  // -1 when nothing is found; cached until the next-rule reset.
  virtual int GetClusterDepth() const;
  // Replaces the set's content with the cluster's tags.
  virtual void GetClusterTags(std::set<int>& out) const;
  // Same kind, class and rules position by position.
  virtual bool EquivalentTo(const ConfigureRuleCluster* other) const;
  virtual void SortRules() {}
  virtual void ResetCachedDataOnAddRule();
  virtual void ResetCachedDataOnNextRule();
  // Clears out, then every rule's pairs in order.
  virtual void GetRefDefPairs(std::vector<std::pair<int, Instance*>>& out);
  virtual bool GetRulePriorityIsDeepestFirst() const { return true; }

  void AddRuleToEndOfCluster(const ConfigureRule& rule);
  // Null outside the rules.
  ConfigureRule* GetRule(int index);
  std::vector<ConfigureRule>& GetRules() { return m_rules; }
  const std::vector<ConfigureRule>& GetRules() const { return m_rules; }
  int GetSize() const { return static_cast<int>(m_rules.size()); }
  bool IsEmpty() const { return m_rules.empty(); }
  ClusterBehaviourClass GetBehaviourClass() const { return m_behaviourClass; }
  ConfigureRuleClusterType GetConfigureRuleClusterType() const { return m_clusterType; }
  bool GetClusterShouldBeAttempted() const { return m_shouldBeAttempted; }
  void SetClusterShouldBeAttempted(bool attempt) { m_shouldBeAttempted = attempt; }
  bool ClusterIntentIsAttempt() const { return m_intent == 0; }
  bool ClusterIntentIsPrevent() const { return m_intent == 1; }
  // There is no way back.
  void SetClusterIntentAsPreventRules() { m_intent = 1; }
  void SetBehaviourGraph(BehaviourGraph* graph) { m_graph = graph; }
  BehaviourGraph* GetBehaviourGraph() const { return m_graph; }
  void SetDebugName(const std::string& name) { m_debugName = name; }
  const std::string& GetDebugName() const { return m_debugName; }
  int GetFirstRuleTypeRank() const { return m_firstRuleTypeRank; }
  // -1 for an empty cluster; cached until a rule is added.
  int GetRuleCreationOrderID();
  bool NextRuleToApply(ConfigureRule& out);
  bool CompareCluster(const ConfigureRuleCluster* other) const;
  std::string GetDebugString(int indent) const;
  void TestSetClusterDepth(int depth) { m_cachedDepth = depth; }

  // The fixed order of rule types; a type outside 0..16 asserts and ranks 0.
  static int RuleTypeToInt(ZEM::RuleType type);
  // Classes 22 and 29, and any unnamed value, assert and give "Unknown" / the unknown long text.
  static std::string GetClassString(ClusterBehaviourClass behaviourClass, bool shortForm);
  // Two singletons by their elements; else a proper subset first; else the set whose difference
  // has the smaller least element. Not transitive: sort with it only by a stable sort.
  static ClusterArrayCompareType CompareIntSets(const std::set<int>& a, const std::set<int>& b);
  // The first pair with distances apart decides; a later pair that disagrees, or is level,
  // cancels the decision.
  static ClusterArrayCompareType CompareDistancePairs(
      const std::vector<TippingRuleDistances::CommonDistance>& pairs);

 protected:
  friend class ConfigureRuleClusterTester;

  void SetConfigureRuleClusterType(ConfigureRuleClusterType type) { m_clusterType = type; }
  // The configure manager of algorithm 2 behind the graph's session; null without one.
  static ConfigureManager2* ManagerOfGraph(BehaviourGraph* graph);
  // The object of the type filed under the tag; null without a graph.
  BehaviourGraphObject* FindGraphObject(int tag,
                                        BehaviourGraphObject::BehaviourGraphObjectType type) const;
  // The depth of that object, cached like the base depth; -1 when there is none. A kept object
  // joins the cluster objects.
  int ObjectDepth(int tag, BehaviourGraphObject::BehaviourGraphObjectType type,
                  bool keepObject) const;
  static ClusterArrayCompareType ClusterArrayCompareDepth(const ConfigureRuleCluster* a,
                                                          const ConfigureRuleCluster* b);
  static ClusterArrayCompareType ClusterArrayCompareTags(const ConfigureRuleCluster* a,
                                                         const ConfigureRuleCluster* b);
  static ClusterArrayCompareType ClusterArrayCompareSpecialCase01a(const ConfigureRuleCluster* a,
                                                                   const ConfigureRuleCluster* b);
  static ClusterArrayCompareType ClusterArrayCompareDualConditionTipping(
      const ConfigureRuleCluster* a, const ConfigureRuleCluster* b);
  static ClusterArrayCompareType ClusterArrayCompareDualConditionDistances(
      const ConfigureRuleCluster* a, const ConfigureRuleCluster* b);
  static ClusterArrayCompareType ClusterArrayCompareTippingVertexCircles(
      const ConfigureRuleCluster* a, const ConfigureRuleCluster* b);
  static ClusterArrayCompareType ClusterArrayCompareContourFlangeThicknessFaces(
      const ConfigureRuleCluster* a, const ConfigureRuleCluster* b);
  // The other rule's node is one the vertex rule's topological object connects to it.
  static bool IsVertexTippingRuleConnectedTo(BehaviourGraph* graph, const ConfigureRule& other,
                                             const ConfigureRule& vertex);
  // 0 no relation end holds the rules' faces, 1 some end also moves, 2 every end is fixed.
  int GetRelationEndDataBehaviourStatus();
  bool IsASymmetricAboutB(std::pair<int, Instance*> a, std::pair<int, Instance*> b);
  bool GetPlateAndConnectorObjects(int& plate, std::vector<BehaviourGraphObject*>& connectors);
  bool ReduceDepthToPlateConnectors(int& depth, int& plate);

  ClusterBehaviourClass m_behaviourClass;
  ConfigureRuleClusterType m_clusterType = ConfigureRuleClusterTypeBase;
  std::vector<ConfigureRule> m_rules;
  mutable std::set<BehaviourGraphObject*> m_clusterObjects;
  std::set<int32_t> m_clusterIDs;
  std::set<int32_t> m_clusterTags;
  bool m_shouldBeAttempted = true;
  mutable int32_t m_cachedDepth = -2;
  int32_t m_firstRuleTypeRank = -1;
  int32_t m_creationOrder = -1;
  int32_t m_plateTag = -2;
  std::vector<BehaviourGraphObject*> m_connectorObjects;
  int32_t m_symmetryRelationFlag = -1;
  int32_t m_relationEndDataStatus = -1;
  int32_t m_intent = 0;
  BehaviourGraph* m_graph = nullptr;
  std::string m_debugName;
};

// Test entry points that only forward to the cluster's internals.
class ConfigureRuleClusterTester {
 public:
  static void TestAddRuleToEndOfCluster(ConfigureRuleCluster& cluster, const ConfigureRule& rule) {
    cluster.AddRuleToEndOfCluster(rule);
  }
  // The smaller class first.
  static ConfigureRuleCluster::ClusterArrayCompareType TestClusterArrayCompareBehaviourClass(
      ConfigureRuleCluster::ClusterBehaviourClass a, ConfigureRuleCluster::ClusterBehaviourClass b);
  // The smaller rank first.
  static ConfigureRuleCluster::ClusterArrayCompareType TestClusterArrayCompareRuleType(
      ZEM::RuleType a, ZEM::RuleType b);
  // True for the user-defined class alone; class 0 asserts.
  static bool TestRuleClassUsesCreationOrder(ConfigureRuleCluster::ClusterBehaviourClass value);
  static bool TestClusterBehaviourClassUsesCreationOrder(
      ConfigureRuleCluster::ClusterBehaviourClass value) {
    return TestRuleClassUsesCreationOrder(value);
  }
  static ConfigureRuleCluster::ClusterArrayCompareType TestCompareIntSets(const std::set<int>& a,
                                                                          const std::set<int>& b) {
    return ConfigureRuleCluster::CompareIntSets(a, b);
  }
  static bool TestEquiventTo(const ConfigureRuleCluster& a, const ConfigureRuleCluster& b) {
    return a.EquivalentTo(&b);
  }
  static ConfigureRuleCluster::ClusterBehaviourClass TestGetBehaviourClass(
      const ConfigureRuleCluster& cluster) {
    return cluster.GetBehaviourClass();
  }
  // A new base cluster of the rules, holding the graph; the caller owns it.
  static ConfigureRuleCluster* TestCreateCluster(BehaviourGraph* graph,
                                                 ConfigureRuleCluster::ClusterBehaviourClass value,
                                                 const ConfigureRule& a);
  static ConfigureRuleCluster* TestCreateCluster(BehaviourGraph* graph,
                                                 ConfigureRuleCluster::ClusterBehaviourClass value,
                                                 const ConfigureRule& a, const ConfigureRule& b);
  static ConfigureRuleCluster* TestCreateCluster(BehaviourGraph* graph,
                                                 ConfigureRuleCluster::ClusterBehaviourClass value,
                                                 const ConfigureRule& a, const ConfigureRule& b,
                                                 const ConfigureRule& c);
  static int TestGetRuleCreationOrderID(ConfigureRuleCluster& cluster) {
    return cluster.GetRuleCreationOrderID();
  }
  static BehaviourGraph* TestGetBehaviourGraph(const ConfigureRuleCluster& cluster) {
    return cluster.GetBehaviourGraph();
  }
  static std::set<int32_t> TestGetClusterIDs(ConfigureRuleCluster& cluster) {
    return cluster.GetClusterIDs();
  }
  static std::set<int> TestGetClusterTags(const ConfigureRuleCluster& cluster) {
    std::set<int> tags;
    cluster.GetClusterTags(tags);
    return tags;
  }
  static void TestResetCachedData(ConfigureRuleCluster& cluster) {
    cluster.ResetCachedDataOnNextRule();
  }
  static int TestRuleTypeToInt(ZEM::RuleType type) {
    return ConfigureRuleCluster::RuleTypeToInt(type);
  }
  static ConfigureRuleCluster::ClusterArrayCompareType TestClusterArrayCompareDepth(
      const ConfigureRuleCluster& a, const ConfigureRuleCluster& b) {
    return ConfigureRuleCluster::ClusterArrayCompareDepth(&a, &b);
  }
  static ConfigureRuleCluster::ClusterArrayCompareType TestClusterArrayCompareNodeID(
      ConfigureRuleCluster& a, ConfigureRuleCluster& b) {
    return ConfigureRuleCluster::CompareIntSets(a.GetClusterIDs(), b.GetClusterIDs());
  }
  // The larger status first.
  static ConfigureRuleCluster::ClusterArrayCompareType TestClusterArrayCompareRelationEndData(
      ConfigureRuleCluster& a, ConfigureRuleCluster& b);
  static ConfigureRuleCluster::ClusterArrayCompareType TestClusterArrayCompareSpecialCase01a(
      const ConfigureRuleCluster& a, const ConfigureRuleCluster& b) {
    return ConfigureRuleCluster::ClusterArrayCompareSpecialCase01a(&a, &b);
  }
  static ConfigureRuleCluster::ClusterArrayCompareType TestClusterArrayCompareTags(
      const ConfigureRuleCluster& a, const ConfigureRuleCluster& b) {
    return ConfigureRuleCluster::ClusterArrayCompareTags(&a, &b);
  }
  // Computes the depth, then gives the objects it was taken from.
  static std::set<BehaviourGraphObject*> TestGetClusterObjectsSet(
      const ConfigureRuleCluster& cluster) {
    cluster.GetClusterDepth();
    return cluster.m_clusterObjects;
  }
  static int TestGetRelationEndDataBehaviourStatus(ConfigureRuleCluster& cluster) {
    return cluster.GetRelationEndDataBehaviourStatus();
  }
  // The blend tag of a blend-behaviour cluster.
  static int TestGetTag(const ConfigureRuleCluster& cluster);
  static bool TestIsASymmetricAboutB(ConfigureRuleCluster& cluster, std::pair<int, Instance*> a,
                                     std::pair<int, Instance*> b) {
    return cluster.IsASymmetricAboutB(a, b);
  }
};

}  // namespace ZEMUNIT015
