#include "finders/identify/TemporaryChamferLabelData.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

TemporaryChamferLabelData::TemporaryChamferLabelData(Interaction&, ZEM::Version, int32_t,
                                                     const std::vector<std::vector<int32_t>>&,
                                                     int32_t, const std::vector<double>&,
                                                     const std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}

TemporaryChamferLabelData* TemporaryChamferLabelData::CreateFromChamferDataUnit(
    Interaction&, const ChamferDataUnit&) {
  ZEM_NOT_BUILT();
}

bool TemporaryChamferLabelData::MapToSweptFacesIfEntitiesAreProfileEdges(UpdateManager*) {
  ZEM_NOT_BUILT();
}

bool TemporaryChamferLabelData::SetChamferLabels(ZEM::ResultType&) { ZEM_NOT_BUILT(); }

bool TemporaryChamferLabelData::UnsetChamferLabels(ZEM::ResultType&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
