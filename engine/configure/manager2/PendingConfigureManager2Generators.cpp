// Services the procedural-feature, pattern and relation processing call that are not written
// yet.
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void ConfigureManager2::SetUpCPFConstructionFace(int, int, bool) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddVertexPatterns(Pattern*, const std::vector<Reference*>&, int,
                                          std::vector<std::vector<int>>&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::CreatePatternRules(Pattern*, StructureObject*) { ZEM_NOT_BUILT(); }
int ConfigureManager2::GetRelatedPatternPositions(const PatternPosition&, PatternPositionSet&) {
  ZEM_NOT_BUILT();
}
const ConfigureManager2::SatisfyingPairs& ConfigureManager2::RelationGetPairsThatSatisfyRelation(
    Relation*) {
  ZEM_NOT_BUILT();
}
bool ConfigureManager2::IsRelationHeldFixed(Relation*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddSymmetricPlanarFacePair(int, int, int, ConfigureFoundData&) {
  ZEM_NOT_BUILT();
}
void ConfigureManager2::AddSymmetricPlatesData(Relation*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddRelationEquationData(Relation*) { ZEM_NOT_BUILT(); }

bool PurityManager::IsImpureOffsetRelation(Relation*, const RefDefPair*) { ZEM_NOT_BUILT(); }
bool PurityManager::IsImpureDependentFacePatternPosition(const PatternPosition&) {
  ZEM_NOT_BUILT();
}

void BehaviourGraph::AddRigidProceduralFeature(int) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddRelation(Relation*) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddFixedOccurencePattern(Pattern*, const std::vector<Reference*>&) {
  ZEM_NOT_BUILT();
}
void BehaviourGraph::AddRigidOccurencePattern(Pattern*, bool) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddPatternNodes(Pattern*, const std::vector<int>&) { ZEM_NOT_BUILT(); }
void BehaviourGraph::AddFacePatternPosition(const PatternPosition&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
