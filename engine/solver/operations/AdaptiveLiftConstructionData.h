// What the adaptive lift added to the solver for one operation: the neighbour faces that take
// part, and the construction lines, tipping points and their bonds. The nodes belong to the
// solver; the sets only record them.
#pragma once

#include <set>
#include <vector>

#include "foundation/Orderings.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class Bond;
class GeometryBase;

struct AdaptiveLiftConstructionData {
  std::vector<RefDefPair> neighbours;
  std::set<GeometryBase*, NodePtrLessThan> constructionGeometries;
  std::set<Bond*, NodePtrLessThan> constructionBonds;
  std::set<GeometryBase*, NodePtrLessThan> tippingPointGeometries;
  std::set<Bond*, NodePtrLessThan> tippingPointBonds;
  std::set<GeometryBase*, NodePtrLessThan> frozenGeometries;

  // Forgets every record; the solver that owned the nodes is gone or going.
  void Clear() {
    neighbours.clear();
    constructionGeometries.clear();
    constructionBonds.clear();
    tippingPointGeometries.clear();
    tippingPointBonds.clear();
    frozenGeometries.clear();
  }
};

}  // namespace ZEMUNIT015
