// The matching-mode debug state of a clone search: entities a test chooses for the sample's
// root face, zero edge and frame, and a forced candidate tested instead of the enumeration.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "finders/clones/CloneFeatureCandidate.h"
#include "finders/clones/EntityReference.h"

namespace ZEMUNIT015 {

class CloneFeatureFinderDebugData {
 public:
  bool GetMatchingMode() const { return matchingMode; }
  const std::vector<EntityReference>& GetDebugEntities() const { return debugEntities; }

  bool matchingMode = false;
  bool forcedCandidateSet = false;
  // The test's own records; the search neither reads nor writes through them.
  std::vector<std::pair<EntityReference, EntityReference>>* matchData = nullptr;
  std::string* matchErrorText = nullptr;
  std::vector<EntityReference> debugEntities;
  CloneFeatureCandidate forcedCandidate;
};

}  // namespace ZEMUNIT015
