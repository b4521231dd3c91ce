#include "solver/apply/WireBodyEdgeChange.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool MakeWireBodiesFromCurves(ZEM::Version, const std::vector<int32_t>&,
                              const std::vector<std::pair<double, double>>&, bool,
                              std::vector<int32_t>&, std::vector<int32_t>&, int32_t,
                              ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

bool ApplyEdgeChanges(ZEM::Version, const std::vector<int>&, const std::vector<int>&,
                      const std::set<ZEMBody>&, const std::vector<KWM_FACE_change_s>&,
                      const std::map<int, Xform>&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
