// The automatic pattern behaviour's own issue builds these.
#include "configure/behaviour/PatternBehaviourDeterminer.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

PatternBehaviourDeterminer::PatternBehaviourDeterminer(ConfigureManager2* manager)
    : m_manager(manager) {}
PatternBehaviourDeterminer::~PatternBehaviourDeterminer() = default;
void PatternBehaviourDeterminer::Reset() { ZEM_NOT_BUILT(); }
void PatternBehaviourDeterminer::DeterminePatternBehaviour(const RefDefPair&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
