#include "configure/base/ConfigureRuleCluster.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "configure/behaviour/BehaviourGraph.h"
#include "foundation/ProcessUtilities.h"
#include <zem/InterfaceManager.h>
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

struct ClassText {
  ConfigureRuleCluster::ClusterBehaviourClass value;
  const char* shortText;
  const char* longText;
};

// Two long texts end in a blank, as they were always written.
const ClassText kClassTexts[] = {
    {ConfigureRuleCluster::RuleBehaviourClassNotSet, "NotSet", "RuleBehaviourClassNotSet"},
    {ConfigureRuleCluster::RuleBehaviourClassSelfSymmetry, "SelfSymmetry",
     "RuleBehaviourClassSelfSymmetry"},
    {ConfigureRuleCluster::RuleBehaviourClassRelationEndDataMoving, "RelationEndDataMoving",
     "RuleBehaviourClassRelationEndDataMoving"},
    {ConfigureRuleCluster::RuleBehaviourClassRelationEndData, "RelationEndData",
     "RuleBehaviourClassRelationEndData"},
    {ConfigureRuleCluster::RuleBehaviourClassUserDefined, "UserDefined",
     "RuleBehaviourClassUserDefined"},
    {ConfigureRuleCluster::ClusterBehaviourClassGeneralCornerRowConnectorsPlane,
     "GeneralCornerRowPlane", "ClusterBehaviourClassGeneralCornerRowConnectorsPlane"},
    {ConfigureRuleCluster::RuleBehaviourClassAsymmetricActivation_SM, "AsymActivation/SM",
     "RuleBehaviourClassAsymmetricActivation_SM"},
    {ConfigureRuleCluster::RuleBehaviourClassPlanarAngleAxis, "PlanarAngleAxis",
     "RuleBehaviourClassPlanarAngleAxis"},
    {ConfigureRuleCluster::RuleBehaviourClassPlanarAngleEndKeepCoi, "PlanarAngleEndKeepCoi",
     "RuleBehaviourClassPlanarAngleEndKeepCoi"},
    {ConfigureRuleCluster::RuleBehaviourClassAsymmetricActivation_RPF, "AsymActivation/RPF",
     "RuleBehaviourClassAsymmetricActivation_RPF"},
    {ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate, "SMDoNotMovePlate",
     "RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate"},
    {ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder,
     "RPFDoNotMoveUnder", "ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder "},
    {ConfigureRuleCluster::RuleBehaviourClassSMConnectorAxisRigid, "SMConnectorAxisRigid",
     "RuleBehaviourClassSMConnectorAxisRigid"},
    {ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_RPFCsys, "RPFCsys",
     "RuleBehaviourClassObjectBehaviour_RPFCsys"},
    {ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_BlendRadius, "BlendRadius",
     "RuleBehaviourClassObjectBehaviour_BlendRadius"},
    {ConfigureRuleCluster::RuleBehaviourClassCoplaxisPlane, "CoplaxisPlane",
     "RuleBehaviourClassCoplaxisPlane"},
    {ConfigureRuleCluster::RuleBehaviourClassCoplaxisMember, "CoplaxisMember",
     "RuleBehaviourClassCoplaxisMember"},
    {ConfigureRuleCluster::KeepPlaneConnectorsOfSlotdogParallel, "KeepSlotdogParallel",
     "KeepPlaneConnectorsOfSlotdogParallel"},
    {ConfigureRuleCluster::ConeSlidePrevention, "ConeSlide", "ConeSlidePrevention"},
    {ConfigureRuleCluster::RuleBehaviourClassOrtholocking, "Ortholocking",
     "RuleBehaviourClassOrtholocking"},
    {ConfigureRuleCluster::ClusterBehaviourClassAxisLockingRotationAxis, "AxisLocking",
     "ClusterBehaviourClassAxisLockingRotationAxis"},
    {ConfigureRuleCluster::ClusterBehaviourClassAxisLockingHotdog, "AxisLocking",
     "ClusterBehaviourClassAxisLockingHotdog"},
    {ConfigureRuleCluster::RuleBehaviourClassSizeLocking, "SizeLocking",
     "RuleBehaviourClassSizeLocking"},
    {ConfigureRuleCluster::RuleBehaviourClassPatternDirection, "PatternDirection",
     "RuleBehaviourClassPatternDirection"},
    {ConfigureRuleCluster::RuleBehaviourClassPatternOccurrence, "PatternOccurrence",
     "RuleBehaviourClassPatternOccurrence"},
    {ConfigureRuleCluster::RuleBehaviourClassPatternSpacing, "PatternSpacing",
     "RuleBehaviourClassPatternSpacing"},
    {ConfigureRuleCluster::SlotdogRadiusConeSlideHalfAngle, "SlotdogRadius",
     "SlotdogRadiusConeSlideHalfAngle"},
    {ConfigureRuleCluster::SlotdogGeneralBehaviour, "SlotdogGeneral", "SlotdogGeneralBehaviour"},
    {ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_WrapCutConnectorRigidity,
     "WrapCutConnectorRigidity", "ClusterBehaviourClassObjectBehaviour_WrapCutConnectorRigidity"},
    {ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_WrapCutFaceRigidity,
     "WrapCutFaceRigidity", "ClusterBehaviourClassObjectBehaviour_WrapCutFaceRigidity"},
    {ConfigureRuleCluster::RuleBehaviourClassTipping, "Tipping", "RuleBehaviourClassTipping"},
    {ConfigureRuleCluster::ClusterBehaviourClassKeepFullWidthPlate, "KeepFullWidthPlate",
     "ClusterBehaviourClassKeepFullWidthPlate"},
    {ConfigureRuleCluster::FullWidthThicknessFaceDoNotMove, "FullWidthThicknessFaceDNM",
     "FullWidthThicknessFaceDoNotMove"},
    {ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_SMThicknessFaceRigidity,
     "ThicknessFaceKeepRigid", "RuleBehaviourClassObjectBehaviour_SMThicknessFaceRigidity "},
    {ConfigureRuleCluster::ClusterBehaviourClassProfileOpenEndRigidity, "ProfileOpenEndRigidity",
     "ClusterBehaviourClassProfileOpenEndRigidity"},
    {ConfigureRuleCluster::ClusterBehaviourClassKeepCoiAcrossSymmetryPlane, "KeepCoiAcrossSymmetry",
     "ClusterBehaviourClassKeepCoiAcrossSymmetryPlane"},
};

}  // namespace

ConfigureRuleCluster::ConfigureRuleCluster(ClusterBehaviourClass behaviourClass,
                                           std::vector<ConfigureRule>& rules)
    : m_behaviourClass(behaviourClass) {
  for (const ConfigureRule& rule : rules) AddRuleToEndOfCluster(rule);
}

ConfigureRuleCluster::ConfigureRuleCluster(ClusterBehaviourClass behaviourClass,
                                           ConfigureRule& rule)
    : m_behaviourClass(behaviourClass) {
  AddRuleToEndOfCluster(rule);
}

ConfigureRuleCluster::ConfigureRuleCluster(const ConfigureRuleCluster& other)
    : m_behaviourClass(other.m_behaviourClass),
      m_clusterType(other.m_clusterType),
      m_shouldBeAttempted(other.m_shouldBeAttempted),
      m_intent(other.m_intent) {
  for (const ConfigureRule& rule : other.m_rules) AddRuleToEndOfCluster(rule);
}

const std::set<int32_t>& ConfigureRuleCluster::GetClusterIDs() {
  if (m_clusterIDs.empty()) {
    LXUtils lx;
    for (const ConfigureRule& rule : m_rules)
      for (const RuleData::RefDefGeometryPair& entry : rule.GetRefDefPairs())
        m_clusterIDs.insert(lx.EntityAskIdentifier(entry.first.first));
  }
  return m_clusterIDs;
}

// The least depth of the rules' behaviour nodes; a node the search never reached makes it -1.
int ConfigureRuleCluster::GetClusterDepth() const {
  if (m_cachedDepth != -2) return m_cachedDepth;
  if (m_clusterObjects.empty() && m_graph != nullptr) {
    for (const ConfigureRule& rule : m_rules)
      for (const RuleData::RefDefGeometryPair& entry : rule.GetRefDefPairs())
        if (BehaviourNode* node = m_graph->FindBehaviourNode(entry.first))
          m_clusterObjects.insert(node);
  }
  if (m_rules.empty() || m_clusterObjects.empty()) return m_cachedDepth = -1;
  int depth = std::numeric_limits<int>::max();
  for (BehaviourGraphObject* object : m_clusterObjects) {
    const int d = object->GetMinDepthFromSeed();
    depth = (depth == -1 || d == -1) ? -1 : std::min(depth, d);
  }
  return m_cachedDepth = depth;
}

BehaviourGraphObject* ConfigureRuleCluster::FindGraphObject(
    int tag, BehaviourGraphObject::BehaviourGraphObjectType type) const {
  return m_graph != nullptr ? m_graph->FindObject(tag, type) : nullptr;
}

int ConfigureRuleCluster::ObjectDepth(int tag, BehaviourGraphObject::BehaviourGraphObjectType type,
                                      bool keepObject) const {
  if (m_cachedDepth != -2) return m_cachedDepth;
  BehaviourGraphObject* object = FindGraphObject(tag, type);
  if (object == nullptr) return m_cachedDepth = -1;
  if (keepObject) m_clusterObjects.insert(object);
  return m_cachedDepth = object->GetMinDepthFromSeed();
}

void ConfigureRuleCluster::GetClusterTags(std::set<int>& out) const {
  if (&out == &m_clusterTags) return;
  out = m_clusterTags;
}

bool ConfigureRuleCluster::EquivalentTo(const ConfigureRuleCluster* other) const {
  if (other == nullptr || m_clusterType != other->m_clusterType ||
      m_behaviourClass != other->m_behaviourClass || m_rules.size() != other->m_rules.size())
    return false;
  for (size_t i = 0; i < m_rules.size(); ++i)
    if (m_rules[i] != other->m_rules[i]) return false;
  return true;
}

void ConfigureRuleCluster::ResetCachedDataOnAddRule() {
  m_connectorObjects.clear();
  m_plateTag = -2;
  m_creationOrder = -1;
  m_clusterIDs.clear();
}

void ConfigureRuleCluster::ResetCachedDataOnNextRule() {
  m_cachedDepth = -2;
  m_clusterObjects.clear();
  m_symmetryRelationFlag = -1;
  m_relationEndDataStatus = -1;
}

void ConfigureRuleCluster::GetRefDefPairs(std::vector<std::pair<int, Instance*>>& out) {
  out.clear();
  for (const ConfigureRule& rule : m_rules)
    for (const RuleData::RefDefGeometryPair& entry : rule.GetRefDefPairs())
      out.push_back(entry.first);
}

void ConfigureRuleCluster::AddRuleToEndOfCluster(const ConfigureRule& rule) {
  ResetCachedDataOnNextRule();
  ResetCachedDataOnAddRule();
  m_rules.push_back(rule);
  if (m_rules.size() == 1) m_firstRuleTypeRank = RuleTypeToInt(rule.GetType());
  for (const RuleData::RefDefGeometryPair& entry : rule.GetRefDefPairs())
    m_clusterTags.insert(entry.first.first);
}

ConfigureRule* ConfigureRuleCluster::GetRule(int index) {
  if (index < 0 || index >= GetSize()) return nullptr;
  return &m_rules[index];
}

// The position of the first rule in the manager's rule array, through the behaviour graph.
int ConfigureRuleCluster::GetRuleCreationOrderID() {
  if (m_creationOrder != -1) return m_creationOrder;
  if (m_rules.empty() || m_graph == nullptr) return -1;
  return m_creationOrder = m_graph->GetRulePosition(m_rules.front());
}

// The first rule the solver holds as a candidate, whose entities are all excited and which is
// not decided yet.
bool ConfigureRuleCluster::NextRuleToApply(ConfigureRule& out) {
  if (!m_shouldBeAttempted || m_graph == nullptr) return false;
  SortRules();
  for (const ConfigureRule& rule : m_rules) {
    bool ready = false;
    m_graph->IsRuleExcited(rule, ready);
    if (ready && m_graph->GetRuleImposedStatus(rule) == DimSysRuleStatusUnknown) {
      out = rule;
      return true;
    }
  }
  return false;
}

std::string ConfigureRuleCluster::GetDebugString(int indent) const {
  std::string head = GetClassString(m_behaviourClass, true);
  if (!m_debugName.empty()) head += " " + m_debugName;
  std::string line = FormatString("%-40s [%u rule(s)]  ", head.c_str(),
                                  static_cast<unsigned>(m_rules.size()));
  const ZEM::Version version = m_graph != nullptr ? m_graph->GetVersion() : ZEM::InterfaceManager::GetCurrentVersion();
  for (size_t i = 0; i < m_rules.size(); ++i) {
    if (i > 0) line += "\n" + std::string(std::max(indent, 0), ' ');
    const int position = m_graph != nullptr ? m_graph->GetRulePosition(m_rules[i]) : -1;
    line += FormatString("(%03d)%-20s", position,
                         m_rules[i].GetRuleConfigureRuleString(version).c_str());
  }
  return line;
}

int ConfigureRuleCluster::RuleTypeToInt(ZEM::RuleType type) {
  // Indexed by rule type: the smaller rank is tried first.
  static const int kRanks[] = {6, 4, 5, 8, 9, 1, 2, 3, 14, 7, 12, 10, 11, 13, 15, 16, 17};
  const int value = static_cast<int>(type);
  if (value < 0 || value >= static_cast<int>(std::size(kRanks))) {
    Assertions::Check(false, "a rule type with no rank");
    return 0;
  }
  return kRanks[value];
}

std::string ConfigureRuleCluster::GetClassString(ClusterBehaviourClass behaviourClass,
                                                 bool shortForm) {
  for (const ClassText& text : kClassTexts)
    if (text.value == behaviourClass) return shortForm ? text.shortText : text.longText;
  Assertions::Check(false, "a cluster behaviour class with no text");
  return shortForm ? "Unknown" : "RuleBehaviourClassUnknown";
}

ConfigureRuleCluster::ClusterArrayCompareType ConfigureRuleCluster::CompareIntSets(
    const std::set<int>& a, const std::set<int>& b) {
  auto order = [](int x, int y) {
    return x < y   ? ClusterArrayCompareTypeAFirst
           : y < x ? ClusterArrayCompareTypeBFirst
                   : ClusterArrayCompareTypeNoDecision;
  };
  if (a.size() == 1 && b.size() == 1) return order(*a.begin(), *b.begin());
  std::vector<int> onlyA, onlyB;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
  if (onlyA.empty() && onlyB.empty()) return ClusterArrayCompareTypeNoDecision;
  if (onlyA.empty()) return ClusterArrayCompareTypeAFirst;
  if (onlyB.empty()) return ClusterArrayCompareTypeBFirst;
  return order(onlyA.front(), onlyB.front());
}

ConfigureRuleCluster::ClusterArrayCompareType
ConfigureRuleClusterTester::TestClusterArrayCompareBehaviourClass(
    ConfigureRuleCluster::ClusterBehaviourClass a, ConfigureRuleCluster::ClusterBehaviourClass b) {
  return a < b   ? ConfigureRuleCluster::ClusterArrayCompareTypeAFirst
         : b < a ? ConfigureRuleCluster::ClusterArrayCompareTypeBFirst
                 : ConfigureRuleCluster::ClusterArrayCompareTypeNoDecision;
}

ConfigureRuleCluster::ClusterArrayCompareType
ConfigureRuleClusterTester::TestClusterArrayCompareRuleType(ZEM::RuleType a, ZEM::RuleType b) {
  const int ra = ConfigureRuleCluster::RuleTypeToInt(a);
  const int rb = ConfigureRuleCluster::RuleTypeToInt(b);
  return ra < rb   ? ConfigureRuleCluster::ClusterArrayCompareTypeAFirst
         : rb < ra ? ConfigureRuleCluster::ClusterArrayCompareTypeBFirst
                   : ConfigureRuleCluster::ClusterArrayCompareTypeNoDecision;
}

namespace {
ConfigureRuleCluster* Created(BehaviourGraph* graph,
                              ConfigureRuleCluster::ClusterBehaviourClass value,
                              std::vector<ConfigureRule> rules) {
  auto* cluster = new ConfigureRuleCluster(value, rules);
  cluster->SetBehaviourGraph(graph);
  return cluster;
}
}  // namespace

ConfigureRuleCluster* ConfigureRuleClusterTester::TestCreateCluster(
    BehaviourGraph* graph, ConfigureRuleCluster::ClusterBehaviourClass value,
    const ConfigureRule& a) {
  return Created(graph, value, {a});
}
ConfigureRuleCluster* ConfigureRuleClusterTester::TestCreateCluster(
    BehaviourGraph* graph, ConfigureRuleCluster::ClusterBehaviourClass value,
    const ConfigureRule& a, const ConfigureRule& b) {
  return Created(graph, value, {a, b});
}
ConfigureRuleCluster* ConfigureRuleClusterTester::TestCreateCluster(
    BehaviourGraph* graph, ConfigureRuleCluster::ClusterBehaviourClass value,
    const ConfigureRule& a, const ConfigureRule& b, const ConfigureRule& c) {
  return Created(graph, value, {a, b, c});
}

bool ConfigureRuleClusterTester::TestRuleClassUsesCreationOrder(
    ConfigureRuleCluster::ClusterBehaviourClass value) {
  if (value == ConfigureRuleCluster::RuleBehaviourClassNotSet) {
    Assertions::Check(false, "the creation order asked of an unset cluster class");
    return false;
  }
  return value == ConfigureRuleCluster::RuleBehaviourClassUserDefined;
}

}  // namespace ZEMUNIT015
