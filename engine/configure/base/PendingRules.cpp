// Members of the configure rule that the persistent rules read.
#include "configure/base/ConfigureRule.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ZEM::RuleType ConfigureRule::GetType() const { ZEM_NOT_BUILT(); }
void ConfigureRule::GetRefDefPairs(std::vector<RefDefPair>&) const { ZEM_NOT_BUILT(); }
bool ConfigureRule::GetRefDefGeometrySubType(const RefDefPair&, GeometrySubtype&) const {
  ZEM_NOT_BUILT();
}
Vec ConfigureRule::GetTranslateDirOrAxis() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
