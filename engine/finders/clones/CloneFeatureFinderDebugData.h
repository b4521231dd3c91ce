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
  // Resets, stores both pointers; three or more entities turn matching mode on with the first
  // three, exactly five force the candidate (entity four, entity five).
  void DebugSetMatchingModeData(const std::vector<EntityReference>& entities,
                                std::vector<std::pair<EntityReference, EntityReference>>* data,
                                std::string* errorText) {
    *this = CloneFeatureFinderDebugData();
    matchData = data;
    matchErrorText = errorText;
    if (entities.size() >= 3) {
      matchingMode = true;
      debugEntities.assign(entities.begin(), entities.begin() + 3);
    }
    if (entities.size() == 5) {
      forcedCandidateSet = true;
      forcedCandidate = {entities[3], entities[4]};
    }
  }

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
