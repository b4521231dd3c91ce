// Small decisions of the second configure algorithm around the solver's configure: rigid groups
// and listed bodies, what ended up configured or able to move, the features to recreate, the
// feature-under check and the free profile ends of pattern positions.
#include <set>

#include "configure/manager2/ConfigureManager2.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/ProfileModelUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The data kind a feature's coordinate-system attribute has when the feature is held by it.
constexpr int kFeatureHeldCSysKind = 2;

}  // namespace

bool ConfigureManager2::AreReferencesInOperationRigidGroups(std::vector<Reference*>& references) {
  RefDefPairSet grouped;
  if (m_operationsManager != nullptr) {
    std::vector<RefDefPair> pairs;
    m_operationsManager->GetRigidGroupRDPArray(pairs);
    grouped.insert(pairs.begin(), pairs.end());
  }
  for (Reference* reference : references)
    if (reference == nullptr || grouped.count(reference->GetRefDefPair()) == 0) return false;
  return true;
}

bool ConfigureManager2::AreEntitiesOnOneListedBody(const std::vector<int>& entities) {
  std::set<ZEMBody> bodies;
  bool allListed = true;
  for (int entity : entities) {
    if (IsEntityOnListedBody(entity, nullptr))
      bodies.insert(m_interaction->EntityGetParentBody(entity));
    else
      allListed = false;
  }
  return allListed && bodies.size() == 1;
}

void ConfigureManager2::CalculateConfiguredAndAbleToMoveRdps() {
  m_solver->GetConfiguredAndAbleToMoveRefDefPairs(m_configuredRdps, m_ableToMoveRdps);
  for (int face : m_dependentChainFaces) m_configuredRdps.insert(RefDefPair(face, nullptr));
  std::set<int> derived;
  m_purityManager.GetEntitiesReachableThroughPureConnections(m_ableToMoveRdps, derived);
  for (int entity : derived) m_ableToMoveRdps.insert(RefDefPair(entity, nullptr));
}

void ConfigureManager2::CalculateFeaturesToRecreate() {
  std::set<int> features;
  for (int feature : m_processedCPFs) {
    bool able = true;
    IsCPFAbleToMove(feature, &able);
    if (able) features.insert(feature);
  }
  CollectDependentFeaturesToRecreate(features);
  const ZEM::Version version = m_interaction->GetVersion();
  const std::set<int> collected = features;
  for (int feature : collected) {
    FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
    if (params == nullptr) continue;
    std::vector<int32_t> related;
    if (KWMUtils::FeatAskRelatedFeats(version, feature, *params, related))
      features.insert(related.begin(), related.end());
  }
  if (m_operationsManager != nullptr) {
    std::vector<int32_t> seeds;
    m_operationsManager->GetSeedCPFs(seeds);
    features.insert(seeds.begin(), seeds.end());
  }
  SetRecreateFeatures(features);
}

bool ConfigureManager2::CheckFeatureUnderEntity(int entity, int feature, bool checkPurity,
                                                bool checkCoordinateSystem) {
  const std::pair<int, int> key(feature, entity);
  auto cached = m_featureUnderEntityChecks.find(key);
  if (cached != m_featureUnderEntityChecks.end()) return cached->second;
  bool answer = IsMultipleBodyFeatureEntity(m_interaction->GetVersion(), entity, feature);
  if (answer && checkPurity && m_purityManager.IsImpureFeature(feature))
    answer = false;
  if (answer && checkCoordinateSystem) {
    const int32_t attribute = CoordinateSystem::FindTagFromAttribute(m_interaction, feature);
    bool held = false;
    if (attribute != 0) {
      CSysAttribData data(attribute, m_interaction);
      held = data.ReadAttributeData() &&
             (m_interaction->FindCoordinateSystem(feature, nullptr) != nullptr ||
              data.ValidateData(entity)) &&
             data.constrainingType == kFeatureHeldCSysKind;
    }
    answer = held;
  }
  if (answer) {
    FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(feature);
    std::vector<int32_t> unders;
    if (params != nullptr && KWMUtils::FeatAskUnders(feature, *params, unders, nullptr)) {
      for (int32_t under : unders) {
        if (UpdateManager::IsBeingReplaced(m_solver, under)) {
          answer = false;
          break;
        }
      }
    }
  }
  m_featureUnderEntityChecks[key] = answer;
  return answer;
}

bool ConfigureManager2::IsConstructionCallbackAllowed(int face, int feature, bool checkObject,
                                                      bool checkCoordinateSystem) {
  return CheckFeatureUnderEntity(face, feature, checkObject, checkCoordinateSystem);
}

void ConfigureManager2::AddPatternPositionProfileEnds(Pattern* pattern,
                                                      std::vector<Reference*>& positionReferences,
                                                      int, std::vector<std::vector<int>>& endsLists) {
  if (pattern == nullptr || pattern->GetMemberObjectType() != 0 || pattern->GetRigidOccurrences() ||
      positionReferences.empty() || positionReferences.front() == nullptr)
    return;
  const int32_t edge = positionReferences.front()->GetEntityTag();
  if (!m_interaction->EntityIsProfileOrSketchEdge(edge)) return;
  std::set<int>& handled = m_handledPatternProfileEnds[pattern];
  std::vector<int32_t> vertices;
  LXUtils().EdgeAskVertices(edge, vertices);
  ProfileModelUtils profiles;
  for (int32_t vertex : vertices) {
    if (vertex == 0 || !handled.insert(vertex).second) continue;
    int rigidity = -1;
    std::vector<int> entities;
    if (!m_purityManager.ShouldAddVertexPattern(vertex, pattern, &rigidity, &entities) ||
        rigidity != 0)
      continue;
    std::vector<int> ends;
    if (profiles.ProfileVertexIsOpenEnd(vertex)) {
      ends = entities;
    } else {
      for (size_t i = 0; i < entities.size(); ++i) {
        std::vector<RefDefPair> members;
        std::vector<int> equivalents;
        if (EquivalenceClass::RefDefPairGetUsingIdenticalClass(
                m_interaction, RefDefPair(entities[i], nullptr), nullptr, &members) != nullptr)
          for (const RefDefPair& member : members) equivalents.push_back(member.first);
        if (equivalents.empty()) equivalents.push_back(entities[i]);
        if (i == 0) handled.insert(equivalents.begin(), equivalents.end());
        ends.push_back(equivalents.front());
      }
    }
    AddFoundDataAndToSolver(ConfigureFoundData(pattern, ends));
    endsLists.push_back(ends);
  }
}

}  // namespace ZEMUNIT015
