// The per-entity stages of the data expansion and the services it calls, built with their own
// steps.
#include "configure/behaviour/PatternBehaviourDeterminer.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

using Collected = std::vector<std::pair<int, Instance*>>;

bool ConfigureManager2::AddConnectedRelationData(const std::pair<int, Instance*>&, bool, Collected*) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::AddConnectedRelationEndData(const std::pair<int, Instance*>&) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::AddConnectedMirrorData(const std::pair<int, Instance*>&, bool, Collected*) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::AddConnectedRuleData(const std::pair<int, Instance*>&) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddConnectedOffsetData(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddConnectedBlendData(int) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::AddConnectedChamferData(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddConnectedTopologicalData(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddConnectedVirtualVertexData(const std::pair<int, Instance*>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::AddConnectedRPFDataFromTopology(int, Collected*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddConnectedRPFDataFromConnectedCSys(const std::pair<int, Instance*>&,
                                                             Collected*) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::AddConnectedDependentRPFData(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddConnectedCoiUnderData(int, bool, Collected*) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::AddConnectedEquivalenceClassData(const std::pair<int, Instance*>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::AddConnectedPatternData(int, bool, Collected*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddConnectedProfileEdgeHeightConstruction(int) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::AddConnectedSectionData(const std::pair<int, Instance*>&, bool, Collected*) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::AddConnectedVertexData(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddConnectedSlotdogData(const std::pair<int, Instance*>&, Collected*) {
  ZEM_NOT_BUILT();
}

void ConfigureManager2::GenerateTippingRules(std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
void ConfigureManager2::GenerateCoplaxisMemberRules(std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
void ConfigureManager2::GenerateAxisLockingRules(std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
void ConfigureManager2::GenerateFacePatternSpacingRules(std::vector<RefDefPair>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::GenerateLatentRule(const ConfigureRule&) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::ShouldPreventConeSlide(const RefDefPair&) { ZEM_NOT_BUILT(); }
bool ConfigureManager2::IsLockedByFixedRelations(EquivalenceClass*, ZEM::RelationSubtype&,
                                                 std::vector<Relation*>*) {
  ZEM_NOT_BUILT();
}


bool PurityManager::ExpandPure(const std::vector<RefDefPair>&) { ZEM_NOT_BUILT(); }
bool PurityManager::IsScaledEdgeImpure(int) { ZEM_NOT_BUILT(); }

PatternBehaviourDeterminer::PatternBehaviourDeterminer(ConfigureManager2* manager)
    : m_manager(manager) {}
PatternBehaviourDeterminer::~PatternBehaviourDeterminer() = default;
void PatternBehaviourDeterminer::Reset() { ZEM_NOT_BUILT(); }
void PatternBehaviourDeterminer::DeterminePatternBehaviour(const RefDefPair&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
