// The per-entity stages of the data expansion and the services it calls, built with their own
// steps.
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

using Collected = std::vector<std::pair<int, Instance*>>;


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




}  // namespace ZEMUNIT015
