// The candidate test of a clone sample: graph matching from the candidate face and edge, the
// candidate transforms of every solution, and the exact comparison of the matched faces and
// edges under each transform.
#include <set>

#include "edits/ModelStageTimer.h"
#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneSampleFeature.h"
#include "finders/clones/CloneSampleFeatureCsysManager.h"
#include "finders/clones/EntityComparison.h"
#include "finders/clones/FaceEdgeGraph.h"
#include "finders/clones/FaceEdgeGraphChain.h"
#include "finders/clones/FaceElement.h"
#include "finders/clones/GraphMatcher.h"
#include "finders/clones/GraphMatcherBranchingManager.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "xml/UnitAccess.h"

namespace ZEMUNIT015 {

namespace {

// Stage ids given to ModelStageTimer, one for each phase of MatchCandidate. The exact-match stage
// is entered once per transform, not once per candidate.
constexpr int kFastMatchStage = 327;
constexpr int kGenerateTransformStage = 328;
constexpr int kExactMatchStage = 329;

}  // namespace

// Appends to faceMaps, edgeMaps and transforms in step, so one index describes one match across
// all three, and returns how many were added. Entries already there are kept. A graph solution
// with several confirmed transforms is added once for each, with its maps repeated.
int CloneSampleFeature::MatchCandidate(Interaction& interaction,
                                       CloneFeatureFinderDebugData* /*debugData*/,
                                       FaceEdgeGraph* candidateGraph,
                                       CloneFeatureFindingEnvironment* environment,
                                       const CloneFeatureCandidate& candidate,
                                       std::vector<EntityMap>& faceMaps,
                                       std::vector<EntityMap>& edgeMaps,
                                       std::vector<Xform>& transforms, ZEM::ResultType* result) {
  FaceEdgeGraph* templateGraph = m_graphChain.GetFirstGraph();
  if (templateGraph == nullptr || candidateGraph == nullptr) return 0;
  GraphMatcherBranchingManager manager(GetOrCreateCsysManager(), m_bodyInstances, environment);
  // Has to precede the matching, since the matcher is handed this manager and searches from the
  // same face and edge.
  manager.ConfigureBranchingManagerForCandidate(candidate.face, candidate.edge);
  GraphMatchSolutionGroup solutions;
  {
    ModelStageTimer stage(&interaction, kFastMatchStage);
    GraphMatcher matcher(candidateGraph, &manager);
    matcher.FindAllMatches(*templateGraph, candidate.face, candidate.edge, solutions, result);
  }

  LXUtils lx;
  int count = 0;
  for (size_t i = 0; i < solutions.GetNumSolutions(); ++i) {
    const EntityMap& faceMap = solutions.GetFaceMapAtIndex(i);
    const EntityMap& edgeMap = solutions.GetEdgeMapAtIndex(i);

    // The edges the mode compares; an edge the solution left unmapped rejects it.
    std::vector<EntityReference> sampleEdges;
    // Exact boundary matching compares all boundary edges. Otherwise, when there are too few
    // faces, the edges of the more internal faces are used, limited to those this solution has
    // mapped.
    if (IsBoundaryMatchTypeExact()) {
      sampleEdges = m_regions.boundaryEdges;
    } else if (GetTooFewFaces()) {
      for (const auto& entry : faceMap) {
        FaceElement* face = m_graphChain.FindFaceElement(entry.first);
        if (face == nullptr || !face->IsMoreInternal()) continue;
        for (int edge : face->GetConnectedEdgeTags())
          if (edgeMap.count({edge, entry.first.second}) != 0)
            sampleEdges.push_back({edge, entry.first.second});
      }
    }
    // Interior edges without vertices, such as full circles, are compared in every mode.
    for (const EntityReference& edge : m_regions.interiorEdges)
      if (lx.EdgeAskVertexCount(edge.first) == 0) sampleEdges.push_back(edge);
    std::vector<EntityReference> candidateEdges;
    bool complete = true;
    // Fills candidateEdges in the order of sampleEdges; the comparisons below pair the two lists
    // by index.
    for (const EntityReference& edge : sampleEdges) {
      const auto it = edgeMap.find(edge);
      if (it == edgeMap.end()) {
        complete = false;
        break;
      }
      candidateEdges.push_back(it->second);
    }
    if (!complete) continue;

    std::vector<Xform> candidateTransforms;
    {
      ModelStageTimer stage(&interaction, kGenerateTransformStage);
      // A solution that yields no transform is dropped, and the next one is tried.
      if (!manager.GetCandidateTransforms(candidateTransforms, &faceMap, &edgeMap)) continue;
    }

    std::vector<EntityComparison> comparisons;
    auto compare = [&lx, &comparisons](const EntityReference& sample,
                                       const EntityReference& image, int isEdge) {
      const int sampleClass = lx.EntityAskGeometryClass(sample.first);
      // The range test relies on the numeric order of the class constants from plane to torus.
      const bool analytic = sampleClass >= LX_CLASS_plane && sampleClass <= LX_CLASS_torus;
      // Whether the classes agree does not depend on the transform, so it is worked out once here
      // and reused for each candidate transform.
      comparisons.push_back({sample, image, isEdge, sampleClass,
                             lx.EntityAskGeometryClass(image.first) == sampleClass, analytic});
    };
    for (const auto& [sample, image] : faceMap) compare(sample, image, 0);
    UnitAccess::SetFindGeometricCloneFeaturesExactMatchEdges(interaction.GetTag(), sampleEdges);
    for (size_t k = 0; k < sampleEdges.size(); ++k) compare(sampleEdges[k], candidateEdges[k], 1);

    for (Xform& transform : candidateTransforms) {
      bool confirmed = false;
      {
        ModelStageTimer stage(&interaction, kExactMatchStage);
        confirmed = PerformExactMatchTestComparisons(comparisons, transform);
      }
      if (!confirmed) continue;
      faceMaps.push_back(faceMap);
      edgeMaps.push_back(edgeMap);
      transforms.push_back(transform);
      ++count;
    }
  }
  return count;
}

// True only if no pair is refused. The comparisons are read and not changed, so one list serves
// all transforms of a solution.
bool CloneSampleFeature::PerformExactMatchTestComparisons(std::vector<EntityComparison>& comparisons,
                                                          Xform& transform) {
  // Pairs of different geometry classes can never coincide; checking them first avoids geometric
  // comparisons that could not succeed.
  for (const EntityComparison& comparison : comparisons)
    if (!comparison.sameGeometryClass) return false;
  LXUtils lx;
  bool coincident = true;
  // Analytic entities first: they are the cheapest to refuse.
  for (const bool analytic : {true, false}) {
    for (const EntityComparison& comparison : comparisons) {
      if (comparison.analytic != analytic) continue;
      // Worked out for each pair, because the entities may belong to bodies with different
      // placements.
      Xform carried;
      CalculateComparisonTransform(transform, comparison.candidateEntity, comparison.sampleEntity,
                                   carried);
      // A comparison the kernel cannot make leaves the flag as it was.
      bool answer = false;
      if (lx.GeomFindTransformTo(comparison.sampleEntity.first, comparison.candidateEntity.first,
                                 carried, answer, true))
        coincident = answer;
      // One pair that does not coincide settles the answer, so the remaining and costlier pairs
      // are skipped.
      if (!coincident) return false;
    }
  }
  return true;
}

// The transform works between global positions, while the kernel compares entities in their own
// body space, so both placements are folded in. With pure shifts along x, a candidate placement of
// +10, a transform of -8 and a sample placement of +5 take a candidate point at 1 to 11, then 3,
// then -2.
void CloneSampleFeature::CalculateComparisonTransform(const Xform& transform,
                                                      EntityReference candidate,
                                                      EntityReference sample, Xform& out) {
  // Without an instance manager or a placement, the body space counts as global and the identity
  // stands in.
  const Xform* candidatePlacement =
      m_bodyInstances != nullptr ? m_bodyInstances->GetEntityInstanceTransform(candidate) : nullptr;
  const Xform* samplePlacement =
      m_bodyInstances != nullptr ? m_bodyInstances->GetEntityInstanceTransform(sample) : nullptr;
  // Candidate body space, to global, to sample global, to sample body space.
  Xform step = candidatePlacement != nullptr ? *candidatePlacement : Xform::Identity();
  // Compose takes the later step before the earlier one; swapping them would give a different
  // result as soon as a rotation is involved.
  Xform::Compose(step, transform, step);
  const Xform back = samplePlacement != nullptr ? Xform::GeneralInverse(*samplePlacement) : Xform::Identity();
  Xform::Compose(out, back, step);
}

}  // namespace ZEMUNIT015
