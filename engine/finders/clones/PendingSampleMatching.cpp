// Operations of the sample and the environment that stand on the graph matcher and the
// symmetry analysis.
#include "finders/clones/CloneFeatureFindingEnvironment.h"
#include "finders/clones/CloneSampleFeature.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

// The parameters are unnamed, so the body cannot read the candidate or write to the entity maps,
// the transforms or the result code. Whatever a caller put in them before the call is unchanged by
// this function.
int CloneSampleFeature::MatchCandidate(Interaction&, CloneFeatureFinderDebugData*, FaceEdgeGraph*,
                                       CloneFeatureFindingEnvironment*,
                                       const CloneFeatureCandidate&, std::vector<EntityMap>&,
                                       std::vector<EntityMap>&, std::vector<Xform>&,
                                       ZEM::ResultType*) {
  // The function must yield an int but has no return statement of its own, so the macro has to
  // keep control from running off the end, which would be undefined behaviour. The bool function
  // below relies on the same thing.
  ZEM_NOT_BUILT();
}

bool CloneSampleFeature::PerformExactMatchTestComparisons(std::vector<EntityComparison>&, Xform&) {
  ZEM_NOT_BUILT();
}

// The two entity references share a type and are passed by value, so exchanging them at a call
// site still compiles. The last transform is the one open to writing; the first is const.
void CloneSampleFeature::CalculateComparisonTransform(const Xform&, EntityReference,
                                                      EntityReference, Xform&) {
  ZEM_NOT_BUILT();
}

void CloneSampleFeature::IdentifyRotationalSymmetry(Interaction&, CloneInternalSymmetryManager&,
                                                    ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

void CloneSampleFeature::FindSelfMatches(Interaction&, std::vector<EntityMap>&,
                                         std::vector<EntityMap>&, std::vector<Xform>&, int&,
                                         ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

// The argument order differs from FindSelfMatches: the count comes first here and fifth there, and
// the transforms stand before the two map lists instead of after them. Both map lists have the
// same type, so the compiler does not notice when they are swapped.
void CloneSampleFeature::RemoveIdentitySelfMatches(int&, std::vector<Xform>&,
                                                   std::vector<EntityMap>&,
                                                   std::vector<EntityMap>&) {
  ZEM_NOT_BUILT();
}

void CloneSampleFeature::CollectSymmetricSeeds(const std::vector<EntityMap>&,
                                               const std::vector<EntityMap>&,
                                               std::vector<CloneFeatureCandidate>&) {
  ZEM_NOT_BUILT();
}

void CloneSampleFeature::SetFeatureDataFromSymmetry(const std::vector<EntityReference>&,
                                                    CloneInternalSymmetryManager&,
                                                    ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

void CloneFeatureFindingEnvironment::FindCandidates(CloneFeatureFinderDebugData*,
                                                    CloneSampleFeature&,
                                                    std::vector<CloneFeatureCandidate>&,
                                                    ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
