// Entity pairs of relations the second configure expands through: the pairs an offset relation
// ties, and what two symmetric planar faces that meet add to their relation's found data.
#include "configure/manager2/ConfigureManager2.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

void ConfigureManager2::GetOffsetRelationEntityPairs(Relation* relation,
                                                     std::vector<RefDefPair>& first,
                                                     std::vector<RefDefPair>& second) {
  first.clear();
  second.clear();
  if (relation == nullptr || relation->GetType() != ZEM::RelationTypeOffset) return;
  int count = 0;
  if (!relation->GetPairsThatSatisfyRelation(count, first, second)) {
    first.clear();
    second.clear();
  }
}

void ConfigureManager2::AddSymmetricPlanarFacePair(int first, int second, int,
                                                   ConfigureFoundData& datum) {
  // Two planes meeting on the symmetry plane: their common edges, and those edges' vertices,
  // are their own images.
  std::map<RefDefPair, RefDefPair, RefDefPairLessThan> selfImages;
  AddEdgesOnPlaneIntersection(first, second, selfImages);
  for (const auto& [entity, image] : selfImages) datum.AddAdditionalSymmetricEntityPair(entity, image);
}

}  // namespace ZEMUNIT015
