// Finds, for a sample set of faces of one body, every other place in a set of placed bodies
// where the same faces occur up to a rigid transform, and keeps the sample's unit and one unit
// per accepted clone.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <zem/Enums.h>

#include "finders/clones/CloneFeatureCandidate.h"
#include "finders/clones/CloneFeatureFinderDebugData.h"
#include "finders/clones/CloneInternalSymmetryFeatureData.h"
#include "finders/clones/EntityReference.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class CloneFeatureDataUnit;
class CloneFeatureFindingEnvironment;
class CloneSampleFeature;
class FaceEdgeGraph;
class FindGeometricCloneFeaturesOptions;
class Interaction;

class CloneFeatureFinder {
 public:
  using FaceMap = std::map<EntityReference, EntityReference>;

  explicit CloneFeatureFinder(Interaction* interaction);
  ~CloneFeatureFinder();
  CloneFeatureFinder(const CloneFeatureFinder&) = delete;
  CloneFeatureFinder& operator=(const CloneFeatureFinder&) = delete;

  // The number of units found, the sample's own included. An empty bodyIndices is filled with
  // every instance. A failure or abort while testing candidates ends the search and reaches
  // result.
  uint64_t FindCloneFeatures(Interaction& interaction, std::vector<int>& bodies,
                             std::vector<Xform>& transforms,
                             std::vector<EntityReference>& sampleFaces,
                             std::vector<int>& bodyIndices,
                             FindGeometricCloneFeaturesOptions* options,
                             CloneInternalSymmetryType internalSymmetry, ZEM::ResultType& result);

  const std::vector<CloneFeatureDataUnit*>& GetFoundCloneFeatures() const { return m_found; }
  // The matching-mode debug state the unit-access interface holds for the session, when it
  // reports debugging; otherwise nothing changes.
  void DebugSetMatchingModeFromUnitAccess(Interaction& interaction);
  // Takes ownership.
  void AddFoundCloneFeature(CloneFeatureDataUnit* unit) { m_found.push_back(unit); }
  CloneFeatureFinderDebugData& GetDebugData() { return m_debugData; }

  // Indices of the matches whose sets of candidate faces differ from every earlier one.
  static std::vector<size_t> SelectDistinctMatches(const std::vector<FaceMap>& faceMaps);
  // The candidate region is the sample itself.
  static bool IsMatchOntoSample(const FaceMap& faceMap);
  static void MarkMatchedCandidatesUsed(std::set<CloneFeatureCandidate>& used,
                                        const std::vector<CloneFeatureCandidate>& seeds,
                                        const FaceMap& faceMap, const FaceMap& edgeMap,
                                        bool faceOnly);
  // Drops every clone that shares a face with the sample or with another clone.
  static void RemoveOverlappingClones(const std::vector<FaceMap>& faceMaps,
                                      const std::vector<Xform>& transforms,
                                      std::vector<FaceMap>& keptFaceMaps,
                                      std::vector<Xform>& keptTransforms);

 private:
  friend class TestUtilCloneFeatureFinder;

  void ClearFound();
  void TestCandidatesAndAddCloneFeature(Interaction& interaction,
                                        CloneFeatureFinderDebugData* debugData,
                                        CloneSampleFeature& sample, FaceEdgeGraph* graph,
                                        CloneFeatureFindingEnvironment& environment,
                                        const std::vector<CloneFeatureCandidate>& candidates,
                                        ZEM::ResultType& result);

  std::vector<CloneFeatureDataUnit*> m_found;
  CloneFeatureFinderDebugData m_debugData;
  FaceEdgeGraph* m_graph;
};

}  // namespace ZEMUNIT015
