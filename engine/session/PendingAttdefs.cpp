#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void Interaction::GetConfiguredEntities(std::set<RefDefPair, RefDefPairLessThan>&,
                                        std::set<RefDefPair, RefDefPairLessThan>&,
                                        std::set<RefDefPair, RefDefPairLessThan>&) {
  ZEM_NOT_BUILT();
}

ZEMBody Interaction::GetParentBody(const ZEMBody&, ZEM::ResultType*) { ZEM_NOT_BUILT(); }

ZEMBody Interaction::EntityGetParentBody(int32_t, ZEM::ResultType*) { ZEM_NOT_BUILT(); }

Part* Interaction::GetPart(const ZEMBody&, bool) { ZEM_NOT_BUILT(); }

Profile* Interaction::GetProfile(const ZEMBody&, bool) { ZEM_NOT_BUILT(); }

ThreeDSketch* Interaction::GetSketch(const ZEMBody&, bool) { ZEM_NOT_BUILT(); }

CoordinateSystem* Interaction::FindCoordinateSystem(int32_t, const std::vector<int32_t>*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
