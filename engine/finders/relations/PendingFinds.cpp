// The relation finder's acceptance, tangent and class passes, which later work builds.
#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationClassFinder.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderClusterData.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

// The parameters have no names, so the body can neither read the run nor write to the array.
ZEM::ResultType RelationFinder::ProcessFoundRelations(RelationFinderInfo&, FoundRelationDataArray&,
                                                      bool) {
  // No return statement follows, so the macro must not fall through: running off the end of a
  // function with a result type is undefined behaviour in C++.
  ZEM_NOT_BUILT();
}
ZEM::ResultType RelationFinder::ProcessFoundRelationsFrom(RelationFinderInfo&,
                                                          FoundRelationDataArray&, int) {
  ZEM_NOT_BUILT();
}
ZEM::ResultType RelationFinder::ProcessAdjacentTangents(RelationFinderInfo&,
                                                        FoundRelationDataArray&) {
  ZEM_NOT_BUILT();
}
ZEM::ResultType RelationClassFinder::FindEquivalentRelationsWithin(int, std::vector<RefDefPair>&,
                                                                   RelationFinderInfo&,
                                                                   FoundRelationDataArray&) {
  ZEM_NOT_BUILT();
}

bool RelationFinderClusterData::IsWantedRelation(FoundRelationData&, std::string*, bool, bool, bool,
                                                 bool) {
  // A bool result has no default either; neither true nor false may be assumed from this body.
  ZEM_NOT_BUILT();
}
bool RelationFinderClusterData::GetClusterFaces(int, std::vector<int>&) { ZEM_NOT_BUILT(); }
// Both cluster arguments are references to the caller's own pointers, and this body cannot assign
// them because they are unnamed. Give them a value before the call.
bool RelationFinderClusterData::HaveRelationBetweenTwoClusters(const FoundRelationData&,
                                                               RelationFinderCluster*&,
                                                               RelationFinderCluster*&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
