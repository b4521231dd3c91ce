// Members of classes other work builds that the rules call.
#include "configure/base/ConfigureRule.h"
#include "foundation/NotBuilt.h"
#include "model/structure/ReferenceAnalyser.h"

namespace ZEMUNIT015 {

ReferenceAnalyser::ReferenceAnalyser(Interaction*, std::vector<Reference*>&) { ZEM_NOT_BUILT(); }
bool ReferenceAnalyser::WouldReferenceCombinationBeValid(ZEM::RuleType, int) { ZEM_NOT_BUILT(); }
const std::set<int>& ReferenceAnalyser::GetProfileReferences() const { ZEM_NOT_BUILT(); }
const std::set<int>& ReferenceAnalyser::GetSketchReferences() const { ZEM_NOT_BUILT(); }

ZEM::RuleType ConfigureRule::GetType() const { ZEM_NOT_BUILT(); }
void ConfigureRule::GetRefDefPairs(std::vector<RefDefPair>&) const { ZEM_NOT_BUILT(); }
bool ConfigureRule::GetRefDefGeometrySubType(const RefDefPair&, GeometrySubtype&) const {
  ZEM_NOT_BUILT();
}
Vec ConfigureRule::GetTranslateDirOrAxis() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
