/*
 * Builds the candidate's coordinate frame and uses it to propose where the template's next region
 * may lie. ConfigureBranchingManagerForCandidate must run first for each new start position, as it
 * stores the start face and edge and drops the cached frame. GetNextRegionCandidates tries the
 * frame first and carries the template edge into it; for the multi-region methods it falls back on
 * distances from an anchor edge while the frame cannot be computed. Both ways only propose
 * positions, which a region match still has to confirm.
 */
#include "finders/clones/GraphMatcherBranchingManager.h"

#include <cmath>

#include "finders/clones/AlignedBox.h"
#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneFeatureFindingEnvironment.h"
#include "finders/clones/CloneSampleFeatureCsysManager.h"
#include "finders/clones/EntityReference.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// The methods whose candidate frame depends on the mappings made so far.
bool DependsOnMappings(int method) {
  return method == TwoCircles ||
         method == MultiRegionOrientableSurface ||
         method == MultiRegionOrientableCurve;
}

bool IsMultiRegion(int method) {
  return method == MultiRegionOrientableSurface ||
         method == MultiRegionOrientableCurve;
}

}  // namespace

GraphMatcherBranchingManager::GraphMatcherBranchingManager(
    CloneSampleFeatureCsysManager* csysManager, BodyInstanceManager* bodyInstances,
    CloneFeatureFindingEnvironment* environment)
    : m_csysManager(csysManager), m_environment(environment), m_bodyInstances(bodyInstances) {}

void GraphMatcherBranchingManager::ConfigureBranchingManagerForCandidate(Pair candidateFace,
                                                                         Pair candidateEdge) {
  m_candidateFace = candidateFace;
  m_candidateEdge = candidateEdge;
  m_candidateCsysValid = false;
}

bool GraphMatcherBranchingManager::ComputeCandidateCsys(const GraphMatchMapping* faceMapping,
                                                        const GraphMatchMapping* edgeMapping) {
  const int method = m_csysManager->GetCSysConstructionMethod();
  // A frame built from the start face and edge holds until the next configure call. One that reads
  // the mappings is rebuilt on each call, because different search branches pass different
  // mappings.
  if (m_candidateCsysValid && !DependsOnMappings(method)) return true;
  std::vector<std::pair<int, int>> entities;
  if (faceMapping != nullptr && edgeMapping != nullptr && DependsOnMappings(method)) {
    if (!m_csysManager->MapReferenceEntitiesToCandidate(*faceMapping, *edgeMapping, entities)) {
      m_candidateCsysValid = false;
      return false;
    }
  } else {
    // A mapping-dependent method also comes here when either map is null, and its frame then rests
    // on the start face and edge alone.
    entities = {m_candidateFace, m_candidateEdge};
  }
  m_candidateCsysValid =
      m_csysManager->GenerateCandidateCoordinateSystem(entities, m_origin, m_zAxis, m_xAxis);
  if (m_candidateCsysValid) m_yAxis = Dir::UnitNormal(m_xAxis, m_zAxis);
  return m_candidateCsysValid;
}

bool GraphMatcherBranchingManager::GetCandidateTransforms(std::vector<Xform>& out,
                                                          const GraphMatchMapping* faceMapping,
                                                          const GraphMatchMapping* edgeMapping) {
  if (!ComputeCandidateCsys(faceMapping, edgeMapping)) return false;
  return m_csysManager->GetCandidateTransformUsingCandidateCsys(m_origin, m_zAxis, m_xAxis, out);
}

bool GraphMatcherBranchingManager::IsCsysDetermined(const GraphMatchMapping* faceMapping,
                                                    const GraphMatchMapping* edgeMapping) {
  // Only TwoCircles has to wait for its reference entities. The multi-region methods answer true
  // even though their frame reads the mappings, so MatchRegion can offer the next region from the
  // root face, and GetNextRegionCandidates can work by distance until the frame exists.
  if (m_csysManager->GetCSysConstructionMethod() != TwoCircles) return true;
  if (faceMapping == nullptr || edgeMapping == nullptr) return false;
  return m_csysManager->AreReferenceEntitiesMapped(*faceMapping, *edgeMapping);
}

// False means that no proposal could be worked out, while true with nothing added means that no
// candidate edge fits.
bool GraphMatcherBranchingManager::GetNextRegionCandidates(
    Pair templateFace, Pair templateEdge, std::vector<std::pair<Pair, Pair>>& out,
    const GraphMatchMapping* faceMapping, const GraphMatchMapping* edgeMapping) {
  Vec sampleOrigin;
  Dir sampleX, sampleY, sampleZ;
  if (!m_csysManager->GetSampleCoordinateSystem(sampleOrigin, sampleX, sampleY, sampleZ))
    return false;
  if (ComputeCandidateCsys(faceMapping, edgeMapping)) {
    std::vector<CloneFeatureCandidate> candidates;
    m_environment->GetAllFaceEdgeCandidates(candidates);
    Box carried;
    if (!m_environment->GetEntityGlobalBox(templateEdge, carried)) return false;
    // The template edge carried rigidly from the sample frame into the candidate frame.
    carried.GrowToMinimumSize(100.0 * LooseTolerance);
    carried.ChangeFrame(sampleOrigin, sampleX, sampleY, sampleZ, m_origin, m_xAxis, m_yAxis,
                        m_zAxis);
    // The carried box was grown first because the box of a straight edge along an axis has no
    // thickness of its own, which would leave the overlap test no slack. A candidate without a box
    // is passed over, whereas a missing template box has already ended the call with false.
    for (const CloneFeatureCandidate& candidate : candidates) {
      Box box;
      if (m_environment->GetEntityGlobalBox(candidate.edge, box) && box.Overlaps(carried))
        out.push_back({candidate.face, candidate.edge});
    }
    return true;
  }
  if (!IsMultiRegion(m_csysManager->GetCSysConstructionMethod())) return false;
  return GetNextRegionCandidatesByDistance(templateFace, templateEdge, out, edgeMapping);
}

bool GraphMatcherBranchingManager::GetNextRegionCandidatesByDistance(
    Pair templateFace, Pair templateEdge, std::vector<std::pair<Pair, Pair>>& out,
    const GraphMatchMapping* edgeMapping) {
  const std::vector<EntityReference>& references = m_csysManager->TestGetSampleReferenceEntities();
  if (references.size() < 2) return false;
  // The second reference entity serves as the anchor. A rigid copy keeps distances, so the
  // template distance from the anchor to the next region's edge should recur between the mapped
  // anchor and the right candidate edge.
  const Pair templateAnchor = references[1];
  Pair candidateAnchor{0, 0};
  if (edgeMapping != nullptr) {
    const auto it = edgeMapping->find(templateAnchor);
    if (it != edgeMapping->end()) candidateAnchor = it->second;
  }
  if (!LXUtils().EntityIsEdge(candidateAnchor.first)) return false;

  Vec anchorPosition, edgePosition;
  bool anchorIsCentre = false, edgeIsCentre = false;
  int anchorClass = 0, edgeClass = 0;
  if (!m_bodyInstances->GetEdgeGlobalPosition(templateAnchor, anchorPosition, anchorIsCentre,
                                              anchorClass) ||
      !m_bodyInstances->GetEdgeGlobalPosition(templateEdge, edgePosition, edgeIsCentre, edgeClass))
    return false;
  const double d = Vec::DistanceTo(anchorPosition, edgePosition);
  const bool exact = anchorIsCentre && edgeIsCentre;

  std::vector<CloneFeatureCandidate> candidates;
  m_environment->GetAllFaceEdgeCandidates(candidates);
  FilterCandidatesByGeometryClass(templateFace.first, templateEdge.first, candidates);
  Vec candidateAnchorPosition;
  bool centre = false;
  int geometryClass = 0;
  // Without a position for the mapped anchor nothing can be measured, and the call succeeds with
  // out unchanged.
  if (!m_bodyInstances->GetEdgeGlobalPosition(candidateAnchor, candidateAnchorPosition, centre,
                                              geometryClass))
    return true;
  for (const CloneFeatureCandidate& candidate : candidates) {
    Vec position;
    if (!m_bodyInstances->GetEdgeGlobalPosition(candidate.edge, position, centre, geometryClass))
      continue;
    const double dc = Vec::DistanceTo(candidateAnchorPosition, position);
    // Two centres must lie at equal distances; otherwise a band of a quarter of d applies, both
    // ends excluded. With d = 40 a distance of 31 passes and 50 does not.
    const bool keep = exact ? DoubleEqual(dc, d) : std::fabs(dc - d) < 0.25 * d;
    if (keep) out.push_back({candidate.face, candidate.edge});
  }
  return true;
}

// Distance alone would also let through edges of another kind, so the face class and the edge
// class must both equal the template's. The kept candidates stay in their old order.
void GraphMatcherBranchingManager::FilterCandidatesByGeometryClass(
    int templateFace, int templateEdge, std::vector<CloneFeatureCandidate>& candidates) {
  LXUtils lx;
  const int faceClass = lx.EntityAskGeometryClass(templateFace);
  const int edgeClass = lx.EntityAskGeometryClass(templateEdge);
  std::vector<CloneFeatureCandidate> kept;
  for (const CloneFeatureCandidate& candidate : candidates)
    if (lx.EntityAskGeometryClass(candidate.face.first) == faceClass &&
        lx.EntityAskGeometryClass(candidate.edge.first) == edgeClass)
      kept.push_back(candidate);
  candidates.swap(kept);
}

}  // namespace ZEMUNIT015
