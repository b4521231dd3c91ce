// The sample's rotational symmetry: the sample matched against its own faces, the self-matches
// that start at its root counted, the symmetric images of the root kept as seeds, and the
// internal-symmetry analysis copied into the sample's feature and normalisation data.
#include <set>

#include "finders/clones/CloneFeatureFindingEnvironment.h"
#include "finders/clones/CloneInternalSymmetryManager.h"
#include "finders/clones/CloneSampleFeature.h"
#include "finders/clones/FaceEdgeGraph.h"
#include "finders/clones/CloneSampleFeatureCsysManager.h"

namespace ZEMUNIT015 {

// The three lists run in parallel: entry i of each describes the same self-match. A failed search
// leaves the earlier seeds and the manager untouched. For a single-face sample the lists stay
// empty, yet its one seed is still collected and the manager still initialised.
void CloneSampleFeature::IdentifyRotationalSymmetry(Interaction& interaction,
                                                    CloneInternalSymmetryManager& manager,
                                                    ZEM::ResultType& result) {
  std::vector<EntityMap> faceMaps, edgeMaps;
  std::vector<Xform> transforms;
  FindSelfMatches(interaction, faceMaps, edgeMaps, transforms, m_symmetryCount, result);
  if (result == ZEM::ResultTypeSuccess) CollectSymmetricSeeds(faceMaps, edgeMaps, m_symmetricSeeds);
  if (result == ZEM::ResultTypeSuccess)
    manager.Initialise(*this, *GetOrCreateCsysManager(), faceMaps, transforms, result);
}

void CloneSampleFeature::FindSelfMatches(Interaction& interaction, std::vector<EntityMap>& faceMaps,
                                         std::vector<EntityMap>& edgeMaps,
                                         std::vector<Xform>& transforms, int& symmetryCount,
                                         ZEM::ResultType& result) {
  // A single-face sample is not searched: the count and result keep the values they came in with.
  if (GetIsCloneSingleFace()) return;
  symmetryCount = 0;
  FaceEdgeGraph candidateGraph;
  CloneFeatureFindingEnvironment environment(interaction);
  environment.ConfigureEnvironmentUsingEntityArray(*m_bodyInstances,
                                                   GetFlattenedFilteredSampleEntities());
  std::vector<CloneFeatureCandidate> candidates;
  environment.GetAllCandidatesFromEntities(candidates, result);
  // Only the candidate equal to this pair sets the symmetry count; if none is equal, the count
  // stays 0.
  const CloneFeatureCandidate root{m_graphChain.GetRootFace(), m_graphChain.GetZeroEdge()};
  for (const CloneFeatureCandidate& candidate : candidates) {
    std::vector<EntityMap> localFaceMaps, localEdgeMaps;
    std::vector<Xform> localTransforms;
    int n = MatchCandidate(interaction, nullptr, &candidateGraph, &environment, candidate,
                           localFaceMaps, localEdgeMaps, localTransforms, &result);
    const bool atRoot = candidate == root;
    if (atRoot) {
      // One stands for the identity, which is then taken out of the lists so that it is not
      // counted twice. If the root gives four matches, one of them the identity, and the other
      // three pass the test below, the count ends at 1 + 3 = 4. The removal also lowers n, passed
      // by reference, so the loop bound fits the shortened lists.
      symmetryCount = 1;
      RemoveIdentitySelfMatches(n, localTransforms, localFaceMaps, localEdgeMaps);
    }
    for (int i = 0; i < n; ++i) {
      // Only matches that lay the sample's faces onto its own faces are self-matches.
      const EntityMap& faceMap = localFaceMaps[static_cast<size_t>(i)];
      bool ontoSample = true;
      // Each image must itself be a key of the map: {1 to 2, 2 to 1} passes, while {1 to 2, 2 to
      // 3} fails because 3 is not a key.
      for (const auto& entry : faceMap) ontoSample = ontoSample && faceMap.count(entry.second) != 0;
      if (!ontoSample) continue;
      faceMaps.push_back(faceMap);
      edgeMaps.push_back(localEdgeMaps[static_cast<size_t>(i)]);
      transforms.push_back(localTransforms[static_cast<size_t>(i)]);
      // Matches from other candidates also go into the lists, but do not raise the count.
      if (atRoot) ++symmetryCount;
    }
  }
}

void CloneSampleFeature::RemoveIdentitySelfMatches(int& count, std::vector<Xform>& transforms,
                                                   std::vector<EntityMap>& faceMaps,
                                                   std::vector<EntityMap>& edgeMaps) {
  int i = 0;
  while (i < count) {
    const Xform& x = transforms[static_cast<size_t>(i)];
    bool identityMap = true;
    for (const auto& entry : faceMaps[static_cast<size_t>(i)])
      identityMap = identityMap && entry.first == entry.second;
    // A match that turns the sample yet maps each face to itself is kept, and so is one that moves
    // nothing but maps a face to another.
    if (Xform::IsIdentityRotation(x, false) && Xform::HasNoTranslation(x) && identityMap) {
      // The same index leaves all three lists to keep them parallel. x refers into transforms and
      // is not valid after this erase.
      transforms.erase(transforms.begin() + i);
      faceMaps.erase(faceMaps.begin() + i);
      edgeMaps.erase(edgeMaps.begin() + i);
      --count;
      // The next match has moved into index i, so i must not advance.
      continue;
    }
    ++i;
  }
}

void CloneSampleFeature::CollectSymmetricSeeds(const std::vector<EntityMap>& faceMaps,
                                               const std::vector<EntityMap>& edgeMaps,
                                               std::vector<CloneFeatureCandidate>& seeds) {
  seeds.clear();
  if (GetIsCloneSingleFace()) {
    const std::vector<EntityReference>& entities = GetFlattenedFilteredSampleEntities();
    if (!entities.empty()) seeds.push_back({entities.front(), {0, 0}});
    return;
  }
  const EntityReference rootFace = m_graphChain.GetRootFace();
  const EntityReference zeroEdge = m_graphChain.GetZeroEdge();
  seeds.push_back({rootFace, zeroEdge});
  for (size_t i = 0; i < faceMaps.size() && i < edgeMaps.size(); ++i) {
    // A match whose maps lack the root face or the zero edge gives no seed.
    const auto face = faceMaps[i].find(rootFace);
    const auto edge = edgeMaps[i].find(zeroEdge);
    if (face != faceMaps[i].end() && edge != edgeMaps[i].end())
      seeds.push_back({face->second, edge->second});
  }
}

// Takes its values from the manager, so the manager has to be initialised first, as
// IdentifyRotationalSymmetry does.
void CloneSampleFeature::SetFeatureDataFromSymmetry(const std::vector<EntityReference>& entities,
                                                    CloneInternalSymmetryManager& manager,
                                                    ZEM::ResultType& /*result*/) {
  auto* data = new CloneInternalSymmetryFeatureData();
  data->sampleEntities = entities;
  data->preferredOrigin = manager.GetPreferredOrigin();
  data->preferredZAxis = manager.GetPreferredZAxis();
  data->preferredXAxis = manager.GetPreferredXAxis();
  data->preferredXDirections = manager.GetPreferredXDirections();
  data->preferredZDirections = manager.GetPreferredZDirections();
  data->preferredFaceMappings = manager.GetPreferredFaceMappings();
  data->preferredTransforms = manager.GetPreferredTransforms();
  data->internalSymmetryType = manager.GetInternalSymmetryType();
  // The sample owns this object through a raw pointer, so a pointer to the old data kept elsewhere
  // dangles after this call.
  delete m_featureData;
  m_featureData = data;
  delete m_normalisationData;
  m_normalisationData = new CloneNormalisationData(manager.GetNormalisationData());
}

}  // namespace ZEMUNIT015
