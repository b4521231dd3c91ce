// Services the procedural-feature, pattern and relation processing call that are not written
// yet.
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void ConfigureManager2::AddVertexPatterns(Pattern*, const std::vector<Reference*>&, int,
                                          std::vector<std::vector<int>>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::CreatePatternRules(Pattern*, StructureObject*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddSymmetricPlanarFacePair(int, int, int, ConfigureFoundData&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
