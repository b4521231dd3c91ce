// The candidate enumeration of a clone search: every face of the searched instances whose
// surface is of the class of the sample's root face, with each of its edges.
#include "edits/ModelStageTimer.h"
#include "finders/clones/CloneFeatureCandidate.h"
#include "finders/clones/CloneFeatureFinderDebugData.h"
#include "finders/clones/CloneFeatureFindingEnvironment.h"
#include "finders/clones/CloneSampleFeature.h"
#include "finders/clones/FaceEdgeGraphChain.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kGetAllCandidatesStage = 324;
constexpr int kFilterCandidatesStage = 325;

}  // namespace

void CloneFeatureFindingEnvironment::FindCandidates(CloneFeatureFinderDebugData* debugData,
                                                    CloneSampleFeature& sample,
                                                    std::vector<CloneFeatureCandidate>& candidates,
                                                    ZEM::ResultType& result) {
  if (m_mode != ModeBodyTagArray) {
    result = ZEM::ResultTypeFailure;
    return;
  }
  if (debugData != nullptr && debugData->forcedCandidateSet) {
    candidates.push_back(debugData->forcedCandidate);
    return;
  }
  std::vector<EntityReference> faces;
  {
    ModelStageTimer stage(&m_interaction, kGetAllCandidatesStage);
    GetAllCandidates(faces);
  }
  ModelStageTimer stage(&m_interaction, kFilterCandidatesStage);
  const int rootClass = LXUtils().EntityAskGeometryClass(sample.GetGraphChain().GetRootFace().first);
  FilterCandidates(rootClass, faces, candidates);
}

}  // namespace ZEMUNIT015
