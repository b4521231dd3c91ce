#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool Interaction::TopolHasAssociatedNonVariationalComplexFeature(int32_t) { ZEM_NOT_BUILT(); }
bool Interaction::EntityHasLaminarEdgeControl(int32_t) { ZEM_NOT_BUILT(); }
FeatureMultipleBodyParameters* Interaction::GetFeatureMultipleBodyParameters(ZEMBody&) {
  ZEM_NOT_BUILT();
}
FeatureMultipleBodyParameters* Interaction::GetFeatureMultipleBodyParameters(int32_t) {
  ZEM_NOT_BUILT();
}
void Interaction::ClearAllFeatureMultipleBodyParameters() { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
