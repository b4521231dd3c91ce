// Services the relation, mirror, blend and rigid-feature stages of the data expansion call,
// not written yet.
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool ConfigureManager2::IsRelationSupportable(Relation*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::AddMovingRelationEndData(Reference*) { ZEM_NOT_BUILT(); }
void ConfigureManager2::ProcessRigidProceduralFeature(int) { ZEM_NOT_BUILT(); }
void ConfigureManager2::CollectRPFs(int, std::vector<std::pair<int, Instance*>>&) {
  ZEM_NOT_BUILT();
}

bool PurityManager::IsRigidGroupImpure(const MirrorRigidGroupRecord&) { ZEM_NOT_BUILT(); }
bool PurityManager::IsUnderRigidToBlend(int, int) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
