/*
 * Searches placed bodies for repeats of a sample face set and owns the units that result.
 * FindCloneFeatures builds the sample, stores its own unit, lets the environment list candidate
 * (face, edge) pairs and passes them to TestCandidatesAndAddCloneFeature. That step matches each
 * pair against the sample, records face maps and transforms, and filters them before units are
 * created. A set of used pairs keeps a region already matched from being tested again through its
 * equivalent start pairs. m_found, m_debugData and m_graph belong to the finder; a new search
 * empties only m_found.
 */
#include "finders/clones/CloneFeatureFinder.h"

#include "edits/ModelStageTimer.h"
#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneFeatureFindingEnvironment.h"
#include "finders/clones/CloneNormalisation.h"
#include "finders/clones/CloneSampleFeature.h"
#include "finders/clones/FaceEdgeGraph.h"
#include "session/Interaction.h"
#include "session/InteractionTestData.h"
#include "xml/UnitAccess.h"

namespace ZEMUNIT015 {

namespace {

// Ids handed to ModelStageTimer. The candidate stage is opened once per tested candidate while the
// environment stage is still open, so those two nest.
constexpr int kCreateSampleFeatureStage = 319;
constexpr int kFindInEnvironmentStage = 323;
constexpr int kTestCandidateStage = 326;

// A set drops the pairing and the order, so two maps that reach the same faces in different ways
// compare equal.
std::set<EntityReference> Images(const CloneFeatureFinder::FaceMap& map) {
  std::set<EntityReference> images;
  for (const auto& entry : map) images.insert(entry.second);
  return images;
}

}  // namespace

CloneFeatureFinder::CloneFeatureFinder(Interaction* interaction)
    : m_graph(new FaceEdgeGraph(interaction)) {}

CloneFeatureFinder::~CloneFeatureFinder() {
  ClearFound();
  delete m_graph;
}

// Pointers obtained earlier from GetFoundCloneFeatures dangle after this, so callers must be done
// with them before the next search or the finder's destruction.
void CloneFeatureFinder::ClearFound() {
  for (CloneFeatureDataUnit* unit : m_found) delete unit;
  m_found.clear();
}

// Call it before FindCloneFeatures, which hands m_debugData to the sample and the environment. The
// state persists over later searches, and data and errorText are kept as bare pointers.
void CloneFeatureFinder::DebugSetMatchingModeFromUnitAccess(Interaction& interaction) {
  const int32_t tag = interaction.GetTag();
  if (!UnitAccess::GetFindGeometricCloneFeatureIsDebugging(tag)) return;
  std::string* errorText = nullptr;
  InteractionTestData::MatchData* data = nullptr;
  std::vector<EntityReference> entities;
  UnitAccess::GetFindGeometricCloneFeatureMatchErrorStringPtr(tag, &errorText);
  UnitAccess::GetFindGeometricCloneFeatureMatchDataArrayPtr(tag, &data);
  UnitAccess::GetFindGeometricCloneFeaturesDebugEntities(tag, entities);
  m_debugData.DebugSetMatchingModeData(entities, data, errorText);
}

uint64_t CloneFeatureFinder::FindCloneFeatures(
    Interaction& interaction, std::vector<int>& bodies, std::vector<Xform>& transforms,
    std::vector<EntityReference>& sampleFaces, std::vector<int>& bodyIndices,
    FindGeometricCloneFeaturesOptions* options, CloneInternalSymmetryType internalSymmetry,
    ZEM::ResultType& result) {
  ClearFound();
  // The number is read before the increment, so with a count of 4 this search is number 4 and the
  // next one 5, even if this one fails.
  const int searchNumber = interaction.GetCloneSearchCount();
  interaction.SetCloneSearchCount(searchNumber + 1);

  BodyInstanceManager bodyInstances(bodies, transforms);
  // Fills the caller's own vector: three bodies give 0, 1, 2.
  if (bodyIndices.empty())
    for (size_t i = 0; i < bodies.size(); ++i) bodyIndices.push_back(static_cast<int>(i));

  ModelStageTimer sampleStage(&interaction, kCreateSampleFeatureStage);
  CloneSampleFeature sample(interaction, &m_debugData, &bodyInstances, sampleFaces, searchNumber,
                            options, internalSymmetry, result);
  sampleStage.Close();
  if (result == ZEM::ResultTypeSuccess) {
    CloneFeatureDataUnit* unit = nullptr;
    // The unit has one owner on each path: m_found after success, otherwise it is deleted here;
    // deleting null does nothing.
    sample.CreateFeatureDataUnitForSampleFeature(&unit, result);
    if (result == ZEM::ResultTypeSuccess && unit != nullptr)
      AddFoundCloneFeature(unit);
    else
      delete unit;
  }
  // m_found is still empty here, so a sample failure returns 0.
  if (result != ZEM::ResultTypeSuccess) return m_found.size();

  ModelStageTimer environmentStage(&interaction, kFindInEnvironmentStage);
  // The environment keeps a pointer to bodyInstances, which is declared earlier and so outlives
  // it.
  CloneFeatureFindingEnvironment environment(interaction);
  environment.ConfigureEnvironmentUsingBodyTagArray(bodyInstances, bodyIndices);
  std::vector<CloneFeatureCandidate> candidates;
  environment.FindCandidates(&m_debugData, sample, candidates, result);
  if (result == ZEM::ResultTypeSuccess)
    TestCandidatesAndAddCloneFeature(interaction, &m_debugData, sample, m_graph, environment,
                                     candidates, result);
  // If testing fails, the sample's unit stays stored and counted, so a caller must check result
  // and not just the number.
  return m_found.size();
}

void CloneFeatureFinder::TestCandidatesAndAddCloneFeature(
    Interaction& interaction, CloneFeatureFinderDebugData* debugData, CloneSampleFeature& sample,
    FaceEdgeGraph* graph, CloneFeatureFindingEnvironment& environment,
    const std::vector<CloneFeatureCandidate>& candidates, ZEM::ResultType& result) {
  const CloneInternalSymmetryFeatureData* data = sample.GetFeatureData();
  const CloneInternalSymmetryType type =
      data != nullptr ? data->internalSymmetryType : CloneInternalSymmetryTypeIgnore;
  const std::vector<CloneFeatureCandidate>& seeds = sample.GetSymmetricSeeds();
  const int symmetryCount = sample.GetSymmetryCount();
  // A single seed with a zero edge means that the start is a face alone. Keys then drop their
  // edge, so candidates (f, e1) and (f, e2) both become (f, 0) and f is skipped once that key is
  // used.
  const bool faceOnly = seeds.size() == 1 && seeds.front().edge == EntityReference{0, 0};
  const bool forced = debugData != nullptr && debugData->forcedCandidateSet;

  std::set<CloneFeatureCandidate> used;
  // Keeps the search from starting on the sample itself. For other symmetry types the sample's
  // pairs stay testable and IsMatchOntoSample filters the result; a forced candidate must be
  // tested even if it is a seed.
  if (type == CloneInternalSymmetryTypeIgnore && !forced) used.insert(seeds.begin(), seeds.end());

  // A failure or an abort in one test ends the loop and reaches the caller: reporting success
  // with the clones dropped would hide it.
  ZEM::ResultType local = ZEM::ResultTypeSuccess;
  std::vector<FaceMap> recordedFaceMaps;
  std::vector<Xform> recordedTransforms;
  for (const CloneFeatureCandidate& candidate : candidates) {
    CloneFeatureCandidate key = candidate;
    if (faceOnly) key.edge = {0, 0};
    if (used.count(key) != 0) continue;
    std::vector<FaceMap> faceMaps, edgeMaps;
    std::vector<Xform> matchTransforms;
    size_t n = 0;
    {
      ModelStageTimer stage(&interaction, kTestCandidateStage);
      n = static_cast<size_t>(sample.MatchCandidate(interaction, debugData, graph, &environment,
                                                    candidate, faceMaps, edgeMaps,
                                                    matchTransforms, &local));
    }
    if (local != ZEM::ResultTypeSuccess) break;
    if (n == 0) continue;
    // There are more matches than the sample's own symmetry accounts for, so one start pair may
    // reach several regions. With symmetryCount 2 and n 4, type Ignore skips the candidate without
    // marking anything, while other types record each distinct region.
    if (n > static_cast<size_t>(symmetryCount)) {
      if (type == CloneInternalSymmetryTypeIgnore) continue;
      for (size_t i : SelectDistinctMatches(faceMaps)) {
        if (IsMatchOntoSample(faceMaps[i])) continue;
        recordedFaceMaps.push_back(faceMaps[i]);
        recordedTransforms.push_back(matchTransforms[i]);
      }
      // Marks from all n matches, not just the distinct ones: matches over the same faces can send
      // the seeds to different pairs.
      for (size_t i = 0; i < n; ++i)
        MarkMatchedCandidatesUsed(used, seeds, faceMaps[i], edgeMaps[i], faceOnly);
      continue;
    }
    // Up to symmetryCount matches are taken as the same region seen in its symmetric orientations,
    // so the first one stands for all.
    if (!IsMatchOntoSample(faceMaps[0])) {
      recordedFaceMaps.push_back(faceMaps[0]);
      recordedTransforms.push_back(matchTransforms[0]);
    }
    // Marked even when the match fell onto the sample, so that its other start pairs are not
    // tested again.
    MarkMatchedCandidatesUsed(used, seeds, faceMaps[0], edgeMaps[0], faceOnly);
  }
  if (local != ZEM::ResultTypeSuccess) {
    result = local;
    return;
  }
  // No clone is not a failure: result stays as it was and m_found keeps the sample's unit.
  if (recordedFaceMaps.empty()) return;

  std::vector<FaceMap> keptFaceMaps = recordedFaceMaps;
  std::vector<Xform> keptTransforms = recordedTransforms;
  // Only type Ignore demands disjoint clones; for other types overlapping regions are all kept.
  if (type == CloneInternalSymmetryTypeIgnore) {
    keptFaceMaps.clear();
    keptTransforms.clear();
    RemoveOverlappingClones(recordedFaceMaps, recordedTransforms, keptFaceMaps, keptTransforms);
  }
  CreateCloneFeatureDataUnits(interaction, sample, keptFaceMaps, keptTransforms, *this, local);
}

// Maps {a to p, b to q} and {a to q, b to p} share the image set {p, q}, so only index 0 is
// returned. The earliest match wins.
std::vector<size_t> CloneFeatureFinder::SelectDistinctMatches(const std::vector<FaceMap>& faceMaps) {
  std::vector<size_t> kept;
  std::set<std::set<EntityReference>> seen;
  for (size_t i = 0; i < faceMaps.size(); ++i)
    if (seen.insert(Images(faceMaps[i])).second) kept.push_back(i);
  return kept;
}

// {a to b, b to a} is a match onto the sample, {a to b, b to c} is not, though it overlaps.
// References include the instance index, so the same face in another placement counts as
// different.
bool CloneFeatureFinder::IsMatchOntoSample(const FaceMap& faceMap) {
  std::set<EntityReference> keys;
  for (const auto& entry : faceMap) keys.insert(entry.first);
  return keys == Images(faceMap);
}

// Sends each seed through the match. The image pair would lead to the region just found, so it is
// marked; a seed whose face or edge is not in the maps is passed over.
void CloneFeatureFinder::MarkMatchedCandidatesUsed(std::set<CloneFeatureCandidate>& used,
                                                   const std::vector<CloneFeatureCandidate>& seeds,
                                                   const FaceMap& faceMap, const FaceMap& edgeMap,
                                                   bool faceOnly) {
  for (const CloneFeatureCandidate& seed : seeds) {
    const auto face = faceMap.find(seed.face);
    if (face == faceMap.end()) continue;
    CloneFeatureCandidate image{face->second, {0, 0}};
    if (!faceOnly) {
      const auto edge = edgeMap.find(seed.edge);
      if (edge == edgeMap.end()) continue;
      image.edge = edge->second;
    }
    used.insert(image);
  }
}

void CloneFeatureFinder::RemoveOverlappingClones(const std::vector<FaceMap>& faceMaps,
                                                 const std::vector<Xform>& transforms,
                                                 std::vector<FaceMap>& keptFaceMaps,
                                                 std::vector<Xform>& keptTransforms) {
  // Maps each face to the regions using it, with -1 for the sample, whose faces are the keys of
  // the first map.
  std::map<EntityReference, std::set<int>> owners;
  if (!faceMaps.empty())
    for (const auto& entry : faceMaps.front()) owners[entry.first].insert(-1);
  for (size_t i = 0; i < faceMaps.size(); ++i)
    for (const auto& entry : faceMaps[i]) owners[entry.second].insert(static_cast<int>(i));
  std::set<int> conflicts;
  // Every party to a shared face is dropped, with no winner. If clone 0 has faces {B, C}, clone 1
  // {C, D} and clone 2 {E, F}, then C has owners {0, 1} and only clone 2 is kept. A -1 in
  // conflicts matches no index below.
  for (const auto& entry : owners)
    if (entry.second.size() > 1) conflicts.insert(entry.second.begin(), entry.second.end());
  for (size_t i = 0; i < faceMaps.size(); ++i) {
    if (conflicts.count(static_cast<int>(i)) != 0) continue;
    keptFaceMaps.push_back(faceMaps[i]);
    keptTransforms.push_back(transforms[i]);
  }
}

}  // namespace ZEMUNIT015
