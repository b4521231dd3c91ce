// Services the procedural-feature, pattern and relation processing call that are not written
// yet.
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void ConfigureManager2::SetUpCPFConstructionFace(int, int, bool) { ZEM_NOT_BUILT(); }

void BehaviourGraph::AddRigidProceduralFeature(int) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddRelation(Relation*) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddFixedOccurencePattern(Pattern*, const std::vector<Reference*>&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::AddRigidOccurencePattern(Pattern*, bool) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddPatternNodes(Pattern*, const std::vector<int>&) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddFacePatternPosition(const PatternPosition&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
