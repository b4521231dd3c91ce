// The behaviour graph's own issue builds these.
#include "configure/behaviour/BehaviourGraph.h"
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
bool BehaviourGraph::DefineRuleCluster(ConfigureRuleCluster*) { ZEM_NOT_BUILT(); }

int BehaviourNode::GetMinDepthFromSeed() { ZEM_NOT_BUILT(); }
int BehaviourNode::GetOwningObjects(std::vector<BehaviourGraphObject*>&) const { ZEM_NOT_BUILT(); }

int BehaviourGraphObject::GetMinDepthFromSeed() { ZEM_NOT_BUILT(); }
void BehaviourGraphObject::GetConnectedNodes(BehaviourNode*,
                                             std::vector<std::pair<BehaviourNode*, int>>&) {
  ZEM_NOT_BUILT();
}
BehaviourGraphObject::BehaviourGraphObjectType BehaviourGraphObject::GetObjectType() const {
  ZEM_NOT_BUILT();
}

Pattern* BehaviourGraphPattern::GetPattern() const { ZEM_NOT_BUILT(); }
const RefDefPair& BehaviourNode::GetRefDefPair() const { ZEM_NOT_BUILT(); }
BehaviourNode* BehaviourGraphRPFCsys::GetOriginNode() const { ZEM_NOT_BUILT(); }
void BehaviourGraphRPFCsys::GetMemberNodes(std::vector<BehaviourNode*>&) const { ZEM_NOT_BUILT(); }

BehaviourGraph::BehaviourGraph(ConfigureManager2*) { ZEM_NOT_BUILT(); }
BehaviourGraph::~BehaviourGraph() = default;
Interaction* BehaviourGraph::GetInteraction() const { ZEM_NOT_BUILT(); }
ZEM::Version BehaviourGraph::GetVersion() const { ZEM_NOT_BUILT(); }
BehaviourNode* BehaviourGraph::FindBehaviourNode(const RefDefPair&) const { ZEM_NOT_BUILT(); }
BehaviourGraphObject* BehaviourGraph::FindObject(
    int, BehaviourGraphObject::BehaviourGraphObjectType) const {
  ZEM_NOT_BUILT();
}
BehaviourGraphObject* BehaviourGraph::FindSlotdogObject(int) const { ZEM_NOT_BUILT(); }
void BehaviourGraph::CalculateDepthsFromSeeds(bool&, const std::vector<RefDefPair>*) {
  ZEM_NOT_BUILT();
}
int BehaviourGraph::GetRulePosition(const ConfigureRule&) const { ZEM_NOT_BUILT(); }
DimSysRuleStatus BehaviourGraph::GetRuleImposedStatus(const ConfigureRule&) const {
  ZEM_NOT_BUILT();
}
bool BehaviourGraph::IsRuleReadyToAssess(const ConfigureRule&, bool&) const { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsAbleToMove(int, bool&) const { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsRefDefPairAbleToMove(const RefDefPair&, bool&) const { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsRigidGroupAbleToMove(const RefDefPair&, bool&) const { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsLayerFaceChangingRadius(int, int&) const { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsRulePositionInConflictMap(int, std::vector<ConfigureRuleCluster*>*) const {
  ZEM_NOT_BUILT();
}
bool BehaviourGraph::IsRulePositionMarked(int) const { ZEM_NOT_BUILT(); }
bool BehaviourGraph::IsVertexHeldByTippingPointData(int) const { ZEM_NOT_BUILT(); }

// Used by the pre- and post-configure.
void BehaviourGraph::AddInstanceNodes(const std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
bool BehaviourGraph::GetEntitiesDepth(std::vector<IntTriple_s>&) const { ZEM_NOT_BUILT(); }
void PurityManager::Reset() { ZEM_NOT_BUILT(); }
void PurityManager::SetConfigureConnectionsConfiguredStatus(
    bool, std::set<RefDefPair, RefDefPairLessThan>&) {
  ZEM_NOT_BUILT();
}
void PurityManager::SetBlendChainRigidity(RigidCollections&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
