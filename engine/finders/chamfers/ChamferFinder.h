// The geometric chamfer finder: decides from the geometry alone which seed faces or profile
// edges are chamfers. Declared ahead of its recognisers: the search neighbourhood of dependent
// seeds that the model data cache asks for.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class ChamferDataUnit;
class Interaction;

class ChamferFinder {
 public:
  explicit ChamferFinder(Interaction* session);
  ~ChamferFinder();
  ChamferFinder(const ChamferFinder&) = delete;
  ChamferFinder& operator=(const ChamferFinder&) = delete;

  bool ChamferIsValid(ZEM::Version version, ChamferDataUnit& chamfer);
  // The number identified; the units stay in the identified list, owned here.
  int IdentifyChamfers(Interaction& session, const std::vector<int>& seeds,
                       ZEM::ChamferType chamferType, ZEM::ChamferIdentifyType identifyType,
                       const std::set<int>& excluded, bool findChamfersOnSheetMetal,
                       ZEM::ResultType& result);
  std::vector<std::vector<ChamferDataUnit*>>& GetIdentifiedChamfers();
  // The seeds as a set, and the faces (or edges) around them that a dependent search tests;
  // false when the first seed is neither a face nor an edge.
  static bool GetWithinSeedsForDependentSeeds(const std::vector<int>& seeds, std::set<int>& seedSet,
                                              std::vector<int>& withinSeeds);
};

}  // namespace ZEMUNIT015
