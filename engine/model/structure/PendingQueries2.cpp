#include "foundation/NotBuilt.h"
#include "model/structure/ContourFlange.h"

namespace ZEMUNIT015 {

int32_t ContourFlange::GetPlate(int, int) const { ZEM_NOT_BUILT(); }
int ContourFlange::GetColumnForRowConnector(int32_t) const { ZEM_NOT_BUILT(); }
void ContourFlange::GetAllConnectorsInSameRowAs(int32_t, std::vector<int>&) const {
  ZEM_NOT_BUILT();
}
void ContourFlange::GetTopRowThicknessFaceTagsForColumn(int, std::vector<int>&) const {
  ZEM_NOT_BUILT();
}
int32_t ContourFlange::GetColumnBasePlate(int) const { ZEM_NOT_BUILT(); }
ZEMBody ContourFlange::GetBody() const { ZEM_NOT_BUILT(); }
int32_t ContourFlange::GetBaseFaceForColumn(int) const { ZEM_NOT_BUILT(); }
bool ContourFlange::CalculateColumnXform(int, Xform&) const { ZEM_NOT_BUILT(); }
bool ContourFlange::GetIsOpen() const { ZEM_NOT_BUILT(); }
const std::vector<std::vector<Reference*>>& ContourFlange::GetColumns() const { ZEM_NOT_BUILT(); }
Reference* ContourFlange::GetBaseFaceReferenceForColumn(int) const { ZEM_NOT_BUILT(); }
bool ContourFlange::IsBaseFaceReference(Reference*) const { ZEM_NOT_BUILT(); }
bool ContourFlange::CalculateBaseEdge(int, Vec&, Dir&) const { ZEM_NOT_BUILT(); }
const std::vector<std::vector<Reference*>>& ContourFlange::GetTopRowThicknessFaces() const {
  ZEM_NOT_BUILT();
}
void ContourFlange::BuildCachedData(ContourFlangeDataCache&) const { ZEM_NOT_BUILT(); }
}  // namespace ZEMUNIT015
