// A clone-feature finder owned for tests, its private steps opened: the found list, the
// matching-mode debug state from face tags, a one-body search and the candidate test.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "finders/clones/CloneFeatureCandidate.h"
#include "finders/clones/EntityReference.h"

namespace ZEMUNIT015 {

class CloneFeatureDataUnit;
class CloneFeatureFinder;
class CloneSampleFeature;
class Interaction;

class TestUtilCloneFeatureFinder {
 public:
  using MatchData = std::vector<std::pair<EntityReference, EntityReference>>;

  // The finder and its face-edge graph have no session.
  TestUtilCloneFeatureFinder();
  ~TestUtilCloneFeatureFinder();
  TestUtilCloneFeatureFinder(const TestUtilCloneFeatureFinder&) = delete;
  TestUtilCloneFeatureFinder& operator=(const TestUtilCloneFeatureFinder&) = delete;

  // Takes ownership.
  void AddFoundCloneFeature(CloneFeatureDataUnit* unit);
  const std::vector<CloneFeatureDataUnit*>& TestGetFoundCloneFeatures() const;
  // Each face tag becomes the entity (tag, 0); the flag is not read.
  void TestDebugSetMatchingModeData(bool unread, const std::vector<int>& faces, MatchData* data,
                                    std::string* errorText);
  // The sample's faces as instance 0 of their body; the first target body as instance 1 when it
  // is another body, and only instance 0 is searched when it is the same. The number of units
  // found; 1 and none for empty lists.
  uint64_t TestFindCloneFeatures(Interaction& interaction, const std::vector<int>& sampleFaces,
                                 const std::vector<int>& targetBodies, ZEM::ResultType& result);
  // The candidates tested against the sample in the body of its root face alone, without debug
  // data.
  void TestCandidatesAndAddCloneFeature(Interaction& interaction, CloneSampleFeature& sample,
                                        const std::vector<CloneFeatureCandidate>& candidates,
                                        ZEM::ResultType& result);

  CloneFeatureFinder& GetFinder() { return *m_finder; }

 private:
  CloneFeatureFinder* m_finder;
};

}  // namespace ZEMUNIT015
