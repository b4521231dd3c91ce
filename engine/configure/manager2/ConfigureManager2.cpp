#include "configure/manager2/ConfigureManager2.h"

#include <lithocore/lx.h>

#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

ConfigureManager2::ConfigureManager2(Interaction* interaction, UpdateManager* updateManager,
                                     OperationsManager* operationsManager,
                                     ConfigureConnectionArray*)
    : ConfigureManagerBase(interaction, updateManager, operationsManager),
      m_plateWidth(interaction, &GetFaceCornerLabels()) {
  ZEM_NOT_BUILT();
}

ConfigureManager2::~ConfigureManager2() = default;

LaminarEdgeControlDataUnitArray& ConfigureManager2::GetLaminarEdgeControlArray() {
  ZEM_NOT_BUILT();
}
OffsetDataArray& ConfigureManager2::GetOffsetDataArray() { ZEM_NOT_BUILT(); }
CoincidentControlDataArray& ConfigureManager2::GetCoincidentControlDataArray() { ZEM_NOT_BUILT(); }
const ReblendChainArray& ConfigureManager2::GetReblendChainData() { ZEM_NOT_BUILT(); }
ChamferChainArray& ConfigureManager2::GetChamferChainArray() { ZEM_NOT_BUILT(); }
void ConfigureManager2::GetConfigureConnectionsArray(ConfigureConnectionArray&) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::IsDependentBlendPure(int32_t, double*) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::IsDependentChamferPure(int32_t) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::ComparePurity(int32_t, const std::vector<int32_t>&,
                                      const std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::IsFixedForKind(const RefDefPair&, int) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::IsFoundDataInSolver(const ConfigureFoundData&, bool&, bool&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::GetRuleInSolverStatus(const ConfigureRule&, bool&) { ZEM_NOT_BUILT(); }
void ConfigureManager2::InsertPatternRedundantData(const std::vector<Pattern*>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::FixEntity(int32_t) { ZEM_NOT_BUILT(); }
void ConfigureManager2::MergeDependentChains() { ZEM_NOT_BUILT(); }
bool ConfigureManager2::DefineRuleCluster(ConfigureRuleCluster*) { ZEM_NOT_BUILT(); }
BehaviourGraph* ConfigureManager2::GetBehaviourGraph() { ZEM_NOT_BUILT(); }
bool ConfigureManager2::Configure() { ZEM_NOT_BUILT(); }
void ConfigureManager2::CollectConfiguredEntities(std::set<int32_t>&) { ZEM_NOT_BUILT(); }
void ConfigureManager2::CollectNotFixedReferences(RefDefPairSet&) { ZEM_NOT_BUILT(); }
void ConfigureManager2::CollectReferences(RefDefPairSet&) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::ConfigureWithoutPropagation() { ZEM_NOT_BUILT(); }
MirrorManager* ConfigureManager2::GetMirrorManager() { ZEM_NOT_BUILT(); }
ConfigureConnectionArray* ConfigureManager2::TestGetConfigureConnectionArray() { ZEM_NOT_BUILT(); }

void ConfigureManager2::SetTippingRuleDistance(const ConfigureRule& rule, const int& key,
                                               double distance) {
  m_tippingRuleDistances.Set(rule, key, distance);
}

bool ConfigureManager2::GetTippingRuleMinimumDistance(const ConfigureRule& rule, double* distance) {
  return m_tippingRuleDistances.GetMinimum(rule, distance);
}

bool ConfigureManager2::GetCommonTippingDistances(
    const ConfigureRule& a, const ConfigureRule& b,
    std::vector<TippingRuleDistances::CommonDistance>& out) {
  return m_tippingRuleDistances.GetCommon(a, b, out);
}

// The blend-radius-change rule data of the base is built with the blend radius change Part.
bool ConfigureManager2::EntityHasBlendRadiusChangeRuleData(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::FilterFacesInExclusionSet(std::vector<int>&) { ZEM_NOT_BUILT(); }

bool ConfigureManager2::EntityIsPointWithDirectedDistance(const int& entity,
                                                          std::vector<Relation*>* relations) {
  return PointDirectedDistances(GetInteraction(), entity, relations);
}

bool ConfigureManager2::PointDirectedDistances(Interaction* session, int entity,
                                               std::vector<Relation*>* relations) {
  if (session == nullptr || LXUtils().EntityAskGeometryClass(entity) != LX_CLASS_point)
    return false;
  Reference* reference = session->FindInReferenceMap(entity, nullptr);
  if (reference == nullptr) return false;
  std::vector<Relation*> found;
  reference->GetRelationsOfType(ZEM::RelationTypeDirectedDistance, found);
  if (relations != nullptr) *relations = found;
  return !found.empty();
}

const ConfigureManagerBase::RefDefPairSet& ConfigureManager2::GetDirectDistanceEntities() {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::IsEntityOnOffsetSide(int, Relation*) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::FindEquivalenceClassesAndRelations(
    const std::vector<std::pair<int, Instance*>>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
