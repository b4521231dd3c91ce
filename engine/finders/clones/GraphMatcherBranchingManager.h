// Connects the graph matcher to the sample's coordinate systems and to the bodies searched: for
// one candidate start it builds the candidate frame, turns a match into candidate transforms,
// tells whether the mappings so far fix the frame, and lists where the next region of a
// multi-region sample may start in the model.
#pragma once

#include <utility>
#include <vector>

#include "finders/clones/CloneFeatureCandidate.h"
#include "finders/clones/GraphMatchSolutionGroup.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class BodyInstanceManager;
class CloneFeatureFindingEnvironment;
class CloneSampleFeatureCsysManager;

class GraphMatcherBranchingManager {
 public:
  using Pair = std::pair<int, int>;

  GraphMatcherBranchingManager(CloneSampleFeatureCsysManager* csysManager,
                               BodyInstanceManager* bodyInstances,
                               CloneFeatureFindingEnvironment* environment);
  ~GraphMatcherBranchingManager() = default;

  void ConfigureBranchingManagerForCandidate(Pair candidateFace, Pair candidateEdge);
  bool ComputeCandidateCsys(const GraphMatchMapping* faceMapping,
                            const GraphMatchMapping* edgeMapping);
  bool GetCandidateTransforms(std::vector<Xform>& out, const GraphMatchMapping* faceMapping,
                              const GraphMatchMapping* edgeMapping);
  bool IsCsysDetermined(const GraphMatchMapping* faceMapping, const GraphMatchMapping* edgeMapping);
  bool GetNextRegionCandidates(Pair templateFace, Pair templateEdge,
                               std::vector<std::pair<Pair, Pair>>& out,
                               const GraphMatchMapping* faceMapping,
                               const GraphMatchMapping* edgeMapping);
  // Keeps, in order, the candidates whose face and edge geometry classes equal the template's.
  static void FilterCandidatesByGeometryClass(int templateFace, int templateEdge,
                                              std::vector<CloneFeatureCandidate>& candidates);

 private:
  // Places the next region at the right distance from an anchor edge already mapped.
  bool GetNextRegionCandidatesByDistance(Pair templateFace, Pair templateEdge,
                                         std::vector<std::pair<Pair, Pair>>& out,
                                         const GraphMatchMapping* edgeMapping);

  CloneSampleFeatureCsysManager* m_csysManager;
  CloneFeatureFindingEnvironment* m_environment;
  BodyInstanceManager* m_bodyInstances;
  Pair m_candidateFace{0, 0};
  Pair m_candidateEdge{0, 0};
  bool m_candidateCsysValid = false;
  Vec m_origin;
  Dir m_xAxis;
  Dir m_yAxis;
  Dir m_zAxis;
};

}  // namespace ZEMUNIT015
