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
int32_t ContourFlange::GetPlate(int, int) const { ZEM_NOT_BUILT(); }
int ContourFlange::GetColumnForRowConnector(int32_t) const { ZEM_NOT_BUILT(); }
void ContourFlange::GetAllConnectorsInSameRowAs(int32_t, std::vector<int>&) const {
  ZEM_NOT_BUILT();
}
void ContourFlange::GetTopRowThicknessFaceTagsForColumn(int, std::vector<int>&) const {
  ZEM_NOT_BUILT();
}
int32_t Corner::GetCPF() const { ZEM_NOT_BUILT(); }
void Corner::GetVariationalThicknessFaces(std::vector<int>&) { ZEM_NOT_BUILT(); }
int32_t ContourFlange::GetColumnBasePlate(int) const { ZEM_NOT_BUILT(); }
ZEMBody ContourFlange::GetBody() const { ZEM_NOT_BUILT(); }
int32_t ContourFlange::GetBaseFaceForColumn(int) const { ZEM_NOT_BUILT(); }
bool ContourFlange::CalculateColumnXform(int, Xform&) const { ZEM_NOT_BUILT(); }
ZEMBody Corner::GetBody() const { ZEM_NOT_BUILT(); }
bool ContourFlange::GetIsOpen() const { ZEM_NOT_BUILT(); }
const std::vector<std::vector<Reference*>>& ContourFlange::GetColumns() const { ZEM_NOT_BUILT(); }
Reference* ContourFlange::GetBaseFaceReferenceForColumn(int) const { ZEM_NOT_BUILT(); }
bool ContourFlange::CalculateBaseEdge(int, Vec&, Dir&) const { ZEM_NOT_BUILT(); }
const std::vector<std::vector<Reference*>>& ContourFlange::GetTopRowThicknessFaces() const {
  ZEM_NOT_BUILT();
}
ZEM::CornerType Corner::GetCornerType() const { ZEM_NOT_BUILT(); }
double Corner::GetGapSize() const { ZEM_NOT_BUILT(); }
double Corner::GetOverlapRatio() const { ZEM_NOT_BUILT(); }
void Corner::SetCornerType(ZEM::CornerType) { ZEM_NOT_BUILT(); }
void Corner::SetGapSize(double) { ZEM_NOT_BUILT(); }
void Corner::SetOverlapRatio(double) { ZEM_NOT_BUILT(); }
void Corner::GetBasePlateLayerReferences(Reference*&, Reference*&) const { ZEM_NOT_BUILT(); }
void ContourFlange::BuildCachedData(ContourFlangeDataCache&) const { ZEM_NOT_BUILT(); }
}  // namespace ZEMUNIT015
