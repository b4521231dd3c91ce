// Services the procedural-feature, pattern and relation processing call that are not written
// yet.
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void ConfigureManager2::CreatePatternRules(Pattern*, StructureObject*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
