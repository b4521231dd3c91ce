// The relation finder's find drivers and records, which later work builds.
#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderClusterData.h"
#include "finders/relations/RelationFinderInputData.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ZEM::ResultType RelationFinder::FindGeometricRelations(RelationFinderInputData&,
                                                       RelationFinderInputData&) {
  ZEM_NOT_BUILT();
}
ZEM::ResultType RelationFinder::FindRelationsAtLevel(bool, RelationFinderInfo&) { ZEM_NOT_BUILT(); }
bool RelationFinder::FindRelationsFromSeeds(int, std::vector<RefDefPair>&, RelationFinderInfo&,
                                            std::vector<Relation*>*) {
  ZEM_NOT_BUILT();
}
bool RelationFinder::PropagateRelations(int, bool, std::vector<RefDefPair>&, RelationFinderInfo&,
                                        std::vector<Relation*>*, std::vector<int>*) {
  ZEM_NOT_BUILT();
}
bool RelationFinder::PropagateEquivalentRelations(int, std::vector<RefDefPair>&,
                                                  RelationFinderInfo&, std::vector<Relation*>*) {
  ZEM_NOT_BUILT();
}
int RelationFinder::TestFindGeometricRelations() { ZEM_NOT_BUILT(); }

bool FoundRelationData::IsWanted() const { ZEM_NOT_BUILT(); }
int32_t FoundRelationData::GetFromEntity() const { ZEM_NOT_BUILT(); }
int32_t FoundRelationData::GetToEntity() const { ZEM_NOT_BUILT(); }
int32_t FoundRelationData::GetOtherEntity() const { ZEM_NOT_BUILT(); }
void FoundRelationData::FindExistingRelations(RelationFinderClusterData&,
                                              std::vector<Relation*>&) const {
  ZEM_NOT_BUILT();
}
ZEM::ResultType FoundRelationDataArray::CreateRelations(RelationFinderClusterData&,
                                                        std::vector<Relation*>*) {
  ZEM_NOT_BUILT();
}

bool RelationFinderClusterData::IsWantedRelation(FoundRelationData&, std::string*, bool, bool, bool,
                                                 bool) {
  ZEM_NOT_BUILT();
}
bool RelationFinderClusterData::GetClusterFaces(int, std::vector<int>&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
