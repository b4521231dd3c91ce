/*
 * Gives bend radius records a strict order that ignores the primary flag, so records differing
 * only there count as equivalent.
 */
#include "solver/operations/BendRadiusChangeDataLessThan.h"

#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/structure/Relation.h"
#include "solver/operations/BendRadiusChangeData.h"

namespace ZEMUNIT015 {

bool BendRadiusChangeDataLessThan::operator()(const BendRadiusChangeData& a,
                                              const BendRadiusChangeData& b) const {
  const int first = CompareTaggedEntitiesTwoSided(a.relation, b.relation);
  // A positive comparison, not a negative one, puts a first.
  if (first != 0) return first > 0;
  if (a.connector != b.connector) return a.connector < b.connector;
  return a.inner && !b.inner;
}

}  // namespace ZEMUNIT015
