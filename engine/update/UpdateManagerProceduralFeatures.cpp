// Procedural features touched by a configure: their tool bodies come from the host.
#include "configure/base/ConfigureManagerBase.h"
#include "edits/MappingData.h"
#include "edits/RPFInformation.h"
#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "model/objects/Pattern.h"
#include "model/base/Reference.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// Collects the rigid features a configure touches and has a tool body made for those that need
// one, keeping the results in m_mappingDataOfFeatures. The first pass takes the features the
// solver holds and those with a representative face from a pattern; the second walks from the
// faces the manager reports to their neighbours and picks up rigid features found there.
// Representative faces have to be found before the feature list is completed, because their map's
// keys are added to it. MakeProceduralFeatureToolBodies skips features already in the map, so
// overlapping requests do not reach the host twice.
bool UpdateManager::EvaluateProceduralFeatures(ConfigureManagerBase* manager,
                                               ZEM::ResultType& result) {
  std::vector<int32_t> features;
  if (m_solver != nullptr) m_solver->GetRigidFeatures(features);
  if (!features.empty()) FindPureConfiguredRPFRepresentativeFaces(manager);
  for (const auto& entry : m_pureConfiguredRPFRepresentativeFace) features.push_back(entry.first);
  int32_t calloutStatus = 0;
  if (!MakeProceduralFeatureToolBodies(features, true, false, &calloutStatus)) {
    // The status becomes 1 when the replace callback refuses. A missing callback or an unusable
    // body also ends the pass with false but leaves result as the caller set it.
    if (calloutStatus == 1) result = ZEM::ResultTypeHostCallbackFailed;
    return false;
  }
  // Features of the first pass count as handled, so the walk below does not ask for them again.
  std::set<int32_t> handled(features.begin(), features.end());
  if (features.empty() && !m_session->ContainsKWMFeatures()) return true;
  if (manager == nullptr) return true;

  // A rigid feature beside a face the solve may move needs its tool body too.
  ConfigureManagerBase::RefDefPairSet notFixed;
  manager->CollectReferences(notFixed);
  LXUtils& lx = m_session->GetLXUtils();
  std::set<int32_t> walked;
  std::set<int32_t> seen;
  for (const RefDefPair& pair : notFixed) {
    const int32_t face = pair.first;
    // The class test comes first, so walked holds faces alone; a face named by several pairs is
    // expanded once.
    if (lx.EntityAskClass(face) != LX_CLASS_face || !walked.insert(face).second) continue;
    std::set<int32_t> neighbours;
    lx.FaceAddNeighbourFacesToSet(face, neighbours);
    for (int32_t neighbour : neighbours) {
      // Two sets cut the work at different levels. If faces 1 and 2 both border face 3, the owner
      // of 3 is looked up once; if faces 3 and 4 both belong to feature 40, the tool body of 40 is
      // asked for once.
      if (!seen.insert(neighbour).second) continue;
      const int32_t feature = m_session->TopolGetRigidFeature(neighbour);
      if (feature == 0 || !handled.insert(feature).second) continue;
      if (!MakeProceduralFeatureToolBodies({feature}, true, false, &calloutStatus)) return false;
    }
  }
  return true;
}

bool UpdateManager::TestEvaluateProceduralFeatures(ConfigureManagerBase& manager) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  return EvaluateProceduralFeatures(&manager, result);
}

namespace {

// The kernel's current partition made current again on every way out.
class CurrentPartitionGuard {
 public:
  explicit CurrentPartitionGuard(LXUtils& lx) : m_lx(lx), m_saved(lx.GetCurrentPartition()) {}
  ~CurrentPartitionGuard() { m_lx.PartitionSetCurrent(m_saved); }
  // A copy would restore the saved partition a second time, possibly after another one had rightly
  // been made current.
  CurrentPartitionGuard(const CurrentPartitionGuard&) = delete;
  CurrentPartitionGuard& operator=(const CurrentPartitionGuard&) = delete;

 private:
  LXUtils& m_lx;
  int32_t m_saved;
};

// Whether a tool body made by the feature procedure can stand for its feature: a solid of the
// session partition that is one region, or that holds exactly one feature as big as itself.
bool ToolBodyServes(Interaction* session, const ZEMBody& body, int32_t partition) {
  LXUtils& lx = session->GetLXUtils();
  const ZEM::Version version = session->GetVersion();
  // Liveness is tested before the body's partition and type are asked for, so a dead body goes no
  // further.
  if (!IsLiveEntity(body) || lx.EntityAskPartition(body.GetTag()) != partition ||
      !body.IsOfType5602())
    return false;
  if (body.IsOfType5602WithOneRegion(version)) return true;
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(body);
  std::vector<int32_t> found;
  if (params == nullptr || !body.FindFeatures(version, *params, found, 0) || found.size() != 1)
    return false;
  int32_t count = 0;
  int32_t second = 0;
  // The feature has to account for the whole body. With 12 faces on the body a canonical count of
  // 12 passes, while 10 fails because two faces lie outside the feature.
  return KWMUtils::FeatAskCanonical(version, found.front(), *params, count, second, nullptr) ==
             ZEM::ResultTypeSuccess &&
         count == body.GetFaces(version, nullptr);
}

}  // namespace

// Asks the host for one feature at a time. The replace callback takes precedence, the feature
// procedure is used when there is none, and with neither the call fails. The first failure ends
// the loop, but entries stored for earlier features stay. calloutStatus may be null and is written
// only on a refusal, so the caller must initialise it.
bool UpdateManager::MakeProceduralFeatureToolBodies(const std::vector<int32_t>& features,
                                                    bool skipComplete, bool forReplacement,
                                                    int32_t* calloutStatus) {
  LXUtils& lx = m_session->GetLXUtils();
  const ZEM::ReplaceToolBodyCallback replace = m_session->GetReplaceToolBodyCallback();
  const ZEM::FeatureProcedureCallback procedure = m_session->GetFeatureProcedureCallback();
  // Made on first need and destroyed on every way out; kept by tag, since the host may destroy
  // it through the front.
  int32_t informationTag = 0;
  struct InformationGuard {
    Interaction* session;
    // This is a reference because the tag is still 0 when the guard is made; a copy would stay 0
    // and the object would never be destroyed.
    int32_t& tag;
    ~InformationGuard() {
      if (tag == 0) return;
      if (auto* information = dynamic_cast<RPFInformation*>(
              session->GetTagManager()->FindTaggedEntityFromTag(tag)))
        information->Destroy();
    }
  } informationGuard{m_session, informationTag};

  for (int32_t feature : features) {
    // The host built this one already within the operation.
    if (m_mappingDataOfFeatures.count(feature) != 0) continue;
    if (skipComplete) {
      FeatureMultipleBodyParameters* params = m_session->GetFeatureMultipleBodyParameters(feature);
      // Without parameters completeness cannot be asked, so the feature goes on to the host.
      if (params != nullptr && KWMUtils::FeatIsComplete(feature, *params)) continue;
    }
    const int32_t partition = m_session->GetZEMPartition(true);
    FeatureMappingData entry;
    {
      // The callbacks run host code that may switch partitions. The inner scope restores the
      // current one before the entry is stored, and also on the early returns.
      CurrentPartitionGuard current(lx);
      if (replace != nullptr) {
        if (informationTag == 0)
          informationTag = (new RPFInformation(m_session, forReplacement))->GetTag();
        // Looked up anew for each feature, since an earlier callback may have destroyed the
        // object.
        auto* information = dynamic_cast<RPFInformation*>(
            m_session->GetTagManager()->FindTaggedEntityFromTag(informationTag));
        if (information == nullptr) return false;
        // One object serves all features of the call, so what the previous feature left in it has
        // to go before the next callback.
        information->Clear();
        information->SetTargetFeature(feature);
        const ZEM::FeatureProcedureCallbackStatus status =
            replace(m_session->GetTag(), feature, ZEMBody::FromEntity(feature).GetTag(),
                    KWMUtils::FeatAskIdentifier(feature), partition, informationTag);
        if (status == ZEM::FeatureProcedureCallbackStatusRefused) {
          if (calloutStatus != nullptr) *calloutStatus = 1;
          return false;
        }
        // The pointer from before the callback may be dangling by now, so the tag is resolved
        // again before anything is read.
        information = dynamic_cast<RPFInformation*>(
            m_session->GetTagManager()->FindTaggedEntityFromTag(informationTag));
        if (information == nullptr || !IsLiveEntity(information->GetToolBody())) return false;
        if (information->GetForceRemoveRecreate())
          m_forceRemoveRecreateFeatures.insert(information->GetTargetFeature());
        entry.targetLabelToToolShell = information->GetTargetLabelToolShells();
        entry.targetToToolLabels = information->GetTargetToToolLabels();
        entry.toolBody = information->GetToolBody();
      } else if (procedure != nullptr) {
        // The procedure can overwrite mappingTag, so the tag of the object made here is kept apart
        // to find it afterwards.
        const int32_t made = (new MappingData(m_session, nullptr))->GetTag();
        int body = 0;
        int mappingTag = made;
        ZEM::ResultType status = ZEM::ResultTypeSuccess;
        procedure(m_session->GetTag(), feature, partition, body, mappingTag, status);
        // The host may have named another object, or none of this session's.
        MappingData* mapping = m_session->GetTagManager()->FindMappingDataFromTag(mappingTag);
        // If 70 was made and the host answers 85, the mapping of 85 is used and 70 is destroyed.
        // If the answer resolves to nothing, 70 is destroyed as well and the entry stores 0.
        // Comparing the objects keeps the mapping in use from being destroyed.
        if (mapping == nullptr || mappingTag != made)
          if (MappingData* own = m_session->GetTagManager()->FindMappingDataFromTag(made))
            if (own != mapping) own->Destroy();
        entry.mappingData = mapping != nullptr ? mappingTag : 0;
        entry.toolBody = ZEMBody::FromEntity(body);
        if (status != ZEM::ResultTypeSuccess ||
            !ToolBodyServes(m_session, entry.toolBody, partition)) {
          // The entry will not be stored, so nothing would refer to this mapping later.
          if (mapping != nullptr) mapping->Destroy();
          return false;
        }
      } else {
        return false;
      }
    }
    // Reached on success alone, so presence in the map means the feature was served. That is what
    // the test at the head of the loop relies on, also for a feature listed twice.
    m_mappingDataOfFeatures[feature] = entry;
  }
  return true;
}

// Picks one face for each patterned rigid feature that the solver does not hold itself, so that
// the feature's transform can later be read from that face's change.
void UpdateManager::FindPureConfiguredRPFRepresentativeFaces(ConfigureManagerBase* manager) {
  if (manager == nullptr || m_solver == nullptr) return;
  const ConfigureManagerBase::PatternRigidFeatureMap& rigidFeatures =
      manager->GetPatternRigidFeatureMap();
  for (Pattern* pattern : m_session->GetPatterns()) {
    if (pattern == nullptr || !m_session->IsStructureSupportedForSparseSolving(pattern) ||
        !pattern->GetRigidOccurrences() || m_solver->GetEntityPatternStar(pattern) == nullptr)
      continue;
    const auto pairs = rigidFeatures.find(pattern);
    if (pairs == rigidFeatures.end()) continue;
    for (const auto& [feature, occurrence] : pairs->second) {
      // Features with a solver counterpart are left out here; EvaluateProceduralFeatures gets its
      // solver features from GetRigidFeatures.
      if (m_solver->FindSolverRigidFeature(feature) != nullptr) continue;
      FeatureMultipleBodyParameters* params = m_session->GetFeatureMultipleBodyParameters(feature);
      std::vector<int32_t> topols;
      if (params == nullptr || !KWMUtils::FeatAskTopolList(feature, *params, topols)) continue;
      const std::set<int32_t> ofFeature(topols.begin(), topols.end());
      std::vector<Reference*> faces;
      pattern->GetFilteredFacesFromOccurrence(occurrence, faces);
      for (Reference* face : faces) {
        // The occurrence may bring faces of other features, so the first one also in the feature's
        // own topology is taken. With topology 11, 12, 13 and occurrence faces 9, 12, 13 the
        // choice is 12. If none matches, no entry is made.
        if (face == nullptr || ofFeature.count(face->GetEntityTag()) == 0) continue;
        // A feature met again under another pattern takes the face found last.
        m_pureConfiguredRPFRepresentativeFace[feature] = face->GetEntityTag();
        break;
      }
    }
  }
}

}  // namespace ZEMUNIT015
