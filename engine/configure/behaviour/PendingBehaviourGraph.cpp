// Behaviour-graph operations still to be written: the rule-cluster ordering, the sheet-metal,
// pattern and procedural-feature objects, and the manager queries the graph forwards to.
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphPattern.h"
#include "configure/behaviour/BehaviourGraphRPFCsys.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "configure/behaviour/PurityManager.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool PurityManager::EntityHasImpureConnections(int) { ZEM_NOT_BUILT(); }
bool PurityManager::IsCornerThicknessFaceLabelImpure(const std::pair<Corner*, int>&,
                                                     const std::pair<int, int>&) {
  ZEM_NOT_BUILT();
}

void BehaviourGraph::AddConnector(int, bool, CoordinateSystem*, bool) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddGeneralCornerRow(const std::pair<Corner*, int>&,
                                         const std::pair<int, int>&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::AddGeneralCornerRowFaces(const std::pair<Corner*, int>&,
                                              const std::vector<int>&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::AddHealPlaneToPlate(int, Reference*) { ZEM_NOT_BUILT(); }

Pattern* BehaviourGraphPattern::GetPattern() const { ZEM_NOT_BUILT(); }
BehaviourNode* BehaviourGraphRPFCsys::GetOriginNode() const { ZEM_NOT_BUILT(); }
void BehaviourGraphRPFCsys::GetMemberNodes(std::vector<BehaviourNode*>&) const { ZEM_NOT_BUILT(); }

// Queries forwarded to the manager.
DimSysRuleStatus BehaviourGraph::GetRuleImposedStatus(const ConfigureRule&) const {
  ZEM_NOT_BUILT();
}
bool BehaviourGraph::IsRuleExcited(const ConfigureRule&, bool&) const { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsUnableToMoveDueToTippingPointData(int) const { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsRelationInEquation(Relation*) const { ZEM_NOT_BUILT(); }
void BehaviourGraph::CollectSeedNodes(BehaviourNodeSet&) const { ZEM_NOT_BUILT(); }
bool BehaviourGraphTester::TestIsRefDefPairHeadReferenceOfIdenticalClasses(BehaviourGraph*,
                                                                            const RefDefPair&) {
  ZEM_NOT_BUILT();
}

// Rule clusters and the next rule.
bool BehaviourGraph::DefineRuleCluster(ConfigureRuleCluster*) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddRule(const ConfigureRule&) { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsRulePositionPrevented(int) const { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsTippingClusterKnownToBeAmbiguous(int, ClusterList*) const {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::AddKnownAmbiguousTippingCluster(int, ConfigureRuleCluster*) {
  ZEM_NOT_BUILT();
}
RuleNode* BehaviourGraph::NextRule() { ZEM_NOT_BUILT(); }
void BehaviourGraph::RuleAssessmentBegin() { ZEM_NOT_BUILT(); }
void BehaviourGraph::RuleAssessmentEnd() { ZEM_NOT_BUILT(); }
std::string BehaviourGraph::DebugGetRuleString(int) const { ZEM_NOT_BUILT(); }
void BehaviourGraph::PurgeRuleClusters() { ZEM_NOT_BUILT(); }
void BehaviourGraph::RePopulateClustersToNotBeAttempted(const ClusterList&, ClusterList&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::OrderRuleClusters(ClusterList&) { ZEM_NOT_BUILT(); }
void BehaviourGraph::GetSTLSortedClusterArray(ClusterList&) { ZEM_NOT_BUILT(); }
void BehaviourGraph::UpdateClusterAttemptStates(const ClusterList&) { ZEM_NOT_BUILT(); }
void BehaviourGraph::ResolveDualConditionTippingCluster(
    ConfigureRuleClusterDualConditionTippingRule*) {
  ZEM_NOT_BUILT();
}
bool BehaviourGraph::FindAmbiguousDualConditionClusters(
    ConfigureRuleClusterDualConditionTippingRule*, ClusterList&, std::vector<int>&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::CollectRigidGroupRefDefPairs(const RefDefPair&, std::vector<RefDefPair>&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::PopulateAmbiguousAxisLockingRulesMap(const ClusterList&,
                                                          AxisLockingPairsMap&) {
  ZEM_NOT_BUILT();
}
bool BehaviourGraph::SelectNextRule(const ClusterList&, ConfigureRule&) { ZEM_NOT_BUILT(); }
bool BehaviourGraph::ReplaceAxisLockingRuleWithComposite(const ConfigureRule&,
                                                         ConfigureRuleCluster*,
                                                         const AxisLockingPairsMap&) {
  ZEM_NOT_BUILT();
}
bool BehaviourGraph::CreateAxisLockingCompositeRule(const std::vector<RefDefPair>&,
                                                    ConfigureRule&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::UpdateRuleClustersToNotBeAttemptedMap(ConfigureRuleCluster*,
                                                           const ClusterList&, ClusterList&) {
  ZEM_NOT_BUILT();
}

// Used by the pre- and post-configure.
void BehaviourGraph::AddInstanceNodes(const std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
void PurityManager::Reset() { ZEM_NOT_BUILT(); }
void PurityManager::SetConfigureConnectionsConfiguredStatus(
    bool, std::set<RefDefPair, RefDefPairLessThan>&) {
  ZEM_NOT_BUILT();
}
void PurityManager::SetBlendChainRigidity(RigidCollections&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
