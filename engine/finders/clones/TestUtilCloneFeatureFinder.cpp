/*
 * Wraps one heap-allocated clone finder and forwards test calls to it, turning plain face and body
 * tags into the entity references, body lists and placements that the finder takes. Every face tag
 * given here becomes an entity of instance 0, so the sample's body has to stand first in any body
 * list built for a search. The same finder serves all calls on one object, so units added by one
 * call can be seen by a later look at the found list. The candidate test builds its own
 * environment around the sample's body and passes in the finder's own graph.
 */
#include "finders/clones/TestUtilCloneFeatureFinder.h"

#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneFeatureFinder.h"
#include "finders/clones/CloneFeatureFindingEnvironment.h"
#include "finders/clones/CloneInternalSymmetryFeatureData.h"
#include "finders/clones/CloneSampleFeature.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

TestUtilCloneFeatureFinder::TestUtilCloneFeatureFinder()
    : m_finder(new CloneFeatureFinder(nullptr)) {}

TestUtilCloneFeatureFinder::~TestUtilCloneFeatureFinder() { delete m_finder; }

void TestUtilCloneFeatureFinder::AddFoundCloneFeature(CloneFeatureDataUnit* unit) {
  m_finder->AddFoundCloneFeature(unit);
}

const std::vector<CloneFeatureDataUnit*>& TestUtilCloneFeatureFinder::TestGetFoundCloneFeatures()
    const {
  return m_finder->GetFoundCloneFeatures();
}

void TestUtilCloneFeatureFinder::TestDebugSetMatchingModeData(bool, const std::vector<int>& faces,
                                                              MatchData* data,
                                                              std::string* errorText) {
  std::vector<EntityReference> entities;
  for (int face : faces) entities.push_back({face, 0});
  m_finder->GetDebugData().DebugSetMatchingModeData(entities, data, errorText);
}

uint64_t TestUtilCloneFeatureFinder::TestFindCloneFeatures(Interaction& interaction,
                                                           const std::vector<int>& sampleFaces,
                                                           const std::vector<int>& targetBodies,
                                                           ZEM::ResultType& result) {
  // This check has to come first, because front() is called on both lists below and is undefined
  // on an empty vector.
  if (sampleFaces.empty() || targetBodies.empty()) {
    result = ZEM::ResultTypeObjectNotFound;
    return 0;
  }
  std::vector<EntityReference> sample;
  for (int face : sampleFaces) sample.push_back({face, 0});
  // The body is taken from the first sample face alone, so all sample faces are expected to lie in
  // that one body.
  std::vector<int> bodies = {GetOwningBodyTag(sampleFaces.front())};
  std::vector<Xform> transforms = {Xform()};
  std::vector<int> indices = {0};
  // The indices name positions in the body list that are to be searched. With the sample in body
  // 40 and target 40, the lists are bodies {40} and indices {0}. With target 52 they are bodies
  // {40, 52} and indices {1}, so the sample's own body is present but not searched. Bodies and
  // transforms must grow together, one placement for each body.
  if (targetBodies.front() != bodies.front()) {
    bodies.push_back(targetBodies.front());
    transforms.push_back(Xform());
    indices = {1};
  }
  return m_finder->FindCloneFeatures(interaction, bodies, transforms, sample, indices, nullptr,
                                     CloneInternalSymmetryTypeIgnore, result);
}

void TestUtilCloneFeatureFinder::TestCandidatesAndAddCloneFeature(
    Interaction& interaction, CloneSampleFeature& sample,
    const std::vector<CloneFeatureCandidate>& candidates, ZEM::ResultType& result) {
  // The body follows from the root face of the sample's graph chain, so the sample must already
  // have a chain with a root face.
  const ZEMBody body = ZEMBody::FromEntity(sample.GetGraphChain().GetRootFace().first);
  const BodyInstanceManager instances({static_cast<int>(body.GetTag())}, {Xform()});
  CloneFeatureFindingEnvironment environment(interaction);
  // Index 0 is the single instance made above. The instances and the environment are both locals
  // that live until the finder's call has returned.
  environment.ConfigureEnvironmentUsingBodyTagArray(instances, {0});
  m_finder->TestCandidatesAndAddCloneFeature(interaction, nullptr, sample, m_finder->m_graph,
                                             environment, candidates, result);
}

}  // namespace ZEMUNIT015
