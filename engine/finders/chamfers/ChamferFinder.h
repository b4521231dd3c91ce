// The geometric chamfer finder: decides from the geometry alone which seed faces or profile
// edges are chamfers. Declared ahead of its recognisers: the search neighbourhood of dependent
// seeds that the model data cache asks for.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class ChamferFinder {
 public:
  // The seeds as a set, and the faces (or edges) around them that a dependent search tests;
  // false when the first seed is neither a face nor an edge.
  static bool GetWithinSeedsForDependentSeeds(const std::vector<int>& seeds, std::set<int>& seedSet,
                                              std::vector<int>& withinSeeds);
};

}  // namespace ZEMUNIT015
