// The clone records of a match, which stand on the normalisation of its group.
#include "finders/clones/CloneSampleFeature.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

void CloneSampleFeature::CreateFeatureDataUnitForClone(const EntityMap&, const Xform&,
                                                       CloneNormalisationFrame*,
                                                       CloneFeatureDataUnit**) {
  ZEM_NOT_BUILT();
}

void CloneSampleFeature::FillFeatureDataForClone(CloneNormalisationFrame*, const EntityMap&,
                                                 const Xform&, CloneInternalSymmetryFeatureData&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
