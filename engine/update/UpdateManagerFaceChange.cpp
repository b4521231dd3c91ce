// The face change of one group of bodies in the post-solve pass: the rigid procedural features
// of the group handed to it, the toolkit call the session's update method chooses, and the
// transforms that replaced entities take from their replacements.
#include <vector>

#include "edits/ModelStageTimer.h"
#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/FaceChangeOptions.h"
#include "solver/apply/FaceChanger.h"
#include "solver/operations/SolverOperation.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
constexpr int kUpdateRigidFeaturesStage = 283;
constexpr int kFaceChangeWithNoRPFRemovalStage = 284;
}  // namespace

std::set<int32_t> UpdateManager::GetRigidProceduralFeatures() const {
  std::set<int32_t> features;
  for (const auto& entry : m_mappingDataOfFeatures) features.insert(entry.first);
  return features;
}

bool UpdateManager::UpdateRigidKWMFeats(const std::set<ZEMBody>& bodies, FaceChanger& fc,
                                        KWM_ENTITY_track_r_s* track, std::set<int32_t>& rpfs,
                                        std::map<int32_t, int32_t>& reintegrateMap,
                                        ZEM::ResultType& result) {
  ModelStageTimer stage(m_session, kUpdateRigidFeaturesStage);
  std::vector<int32_t> features;
  for (int32_t feature : rpfs)
    if (m_session->EntityIsInBodyList(feature, bodies)) features.push_back(feature);
  const bool ok = UpdateRPFsByFaceChange(features, fc, track, reintegrateMap, result);
  if (ok)
    for (int32_t feature : features) rpfs.erase(feature);
  return ok;
}

bool UpdateManager::UpdateRPFsByFaceChange(const std::vector<int32_t>& features, FaceChanger& fc,
                                           KWM_ENTITY_track_r_s* track,
                                           std::map<int32_t, int32_t>& reintegrateMap,
                                           ZEM::ResultType& result) {
  for (int32_t feature : features)
    if (m_mappingDataOfFeatures.count(feature) != 0)
      ZEM_NOT_BUILT();  // reintegrating a feature's tool body comes with the feature passes

  FaceChangeOptions options;
  if (SolverOperation* operation = m_session->GetOperation())
    operation->SetUpKWMFaceChangeOptions(options);
  // No bend vertex gets a replacement position before the sheet-metal post-solve exists, and
  // without tool-body copies no mapping object goes with the change.
  std::vector<MappingData*> mappings;

  int code = 0;
  if (m_forceRemoveRecreateFeatures.empty()) {
    {
      ModelStageTimer stage(m_session, kFaceChangeWithNoRPFRemovalStage);
      code = FaceChangeByUpdateMethod(fc, options, track, &mappings, &m_faceChangeReport,
                                      &reintegrateMap);
    }
    // A failed change is repeated with the blamed features removed only where tool-body
    // copies exist, and none exist before reintegration: the code stands.
  } else {
    if (m_session->GetRigidFeatureProcedureRemoveCallback() == nullptr ||
        m_session->GetRigidFeatureProcedureRecreateCallback() == nullptr)
      return false;
    ZEM_NOT_BUILT();  // the forced removal comes with the feature passes
  }
  (void)result;
  return code == 0;
}

int UpdateManager::FaceChangeByUpdateMethod(FaceChanger& fc, FaceChangeOptions& options,
                                            KWM_ENTITY_track_r_s* track,
                                            std::vector<MappingData*>* mappings,
                                            KernelReport* report, std::map<int32_t, int32_t>*) {
  const bool forced = m_session->GetStepFaceTypeDragging() != ZEM::StepFaceOff ||
                      m_session->GetStepFaceType() != ZEM::StepFaceOff ||
                      m_session->GetGrowFaceType() == ZEM::GrowFaceTypeFixed;
  const int32_t method = m_session->GetUpdateMethod();
  int code = 0;
  bool cut = false;
  if (method == ZEM::UpdateMethodFaceChange || forced) {
    code = fc.CallFaceChange(&options, track, mappings, report, nullptr);
  } else if (method == ZEM::UpdateMethodAutomaticRecovery) {
    code = fc.CallFaceChange(&options, track, mappings, report, nullptr);
    cut = code != 0;
  } else if (method == ZEM::UpdateMethodAutomatic) {
    ZEM_NOT_BUILT();  // preparing the operations for cut and paste comes with the cut and paste
  }
  if (cut) {
    std::vector<int32_t> faces;
    fc.GetFacesToCutAndPaste(faces);
    if (!faces.empty()) ZEM_NOT_BUILT();  // cutting lumps out and pasting them back
    code = fc.CallFaceChange(&options, track, mappings, report, nullptr);
  }
  std::set<int32_t> changed;
  fc.GetFacesToChange(changed);
  m_session->SetFaceChangedFaces(changed);
  // No lumps were formed, so the session's cut-and-paste count stays as it is.
  return code;
}

void UpdateManager::GetTransformsOfReplacedEntities(
    EntityChanges& changes, const std::map<int32_t, int32_t>& replacements,
    const std::map<int32_t, std::set<int32_t>>& related, std::map<int32_t, ChangedGeomData>& out) {
  for (const auto& [replaced, replacement] : replacements) {
    int32_t key = replacement;
    MapToSweptFaceIfEntityIsProfileEdge(key);
    std::set<int32_t> candidates;
    if (auto found = related.find(key); found != related.end()) candidates = found->second;
    candidates.insert(key);
    for (int32_t entity : candidates) {
      const ZEMBody body = m_session->EntityGetParentBody(entity);
      if (!body.IsValid() || !changes.BodyHasChanges(body)) continue;
      ChangedGeomData change;
      if (changes.EntityHasAChange(body, entity, &change) && change.IsTransformOnly())
        out[replaced] = change;
    }
  }
}

}  // namespace ZEMUNIT015
