/*
 * Defines the Corner members that test whether it is satisfied, build its cached data, give its
 * body, faces and base-plate references, and get or set its type, gap size and overlap ratio. Each
 * body is ZEM_NOT_BUILT alone, and the parameters are unnamed, so none is read or written by the
 * code here.
 */
#include "foundation/NotBuilt.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"

namespace ZEMUNIT015 {

bool Corner::IsSatisfied(ZEM::ResultType&, int*, std::vector<int32_t>*,
                         std::vector<ZEM::InvalidityType>*) const {
  ZEM_NOT_BUILT();
}
void Corner::BuildCachedData(
    const std::map<int32_t, std::vector<std::pair<ContourFlange*, std::pair<int, int>>>>&,
    CornerDataCache&, ZEM::ResultType&) const {
  ZEM_NOT_BUILT();
}
int32_t Corner::GetCPF() const { ZEM_NOT_BUILT(); }
void Corner::GetVariationalThicknessFaces(std::vector<int>&) { ZEM_NOT_BUILT(); }
ZEMBody Corner::GetBody() const { ZEM_NOT_BUILT(); }
ZEM::CornerType Corner::GetCornerType() const { ZEM_NOT_BUILT(); }
double Corner::GetGapSize() const { ZEM_NOT_BUILT(); }
double Corner::GetOverlapRatio() const { ZEM_NOT_BUILT(); }
void Corner::SetCornerType(ZEM::CornerType) { ZEM_NOT_BUILT(); }
void Corner::SetGapSize(double) { ZEM_NOT_BUILT(); }
void Corner::SetOverlapRatio(double) { ZEM_NOT_BUILT(); }
void Corner::GetBasePlateLayerReferences(Reference*&, Reference*&) const { ZEM_NOT_BUILT(); }
}  // namespace ZEMUNIT015
