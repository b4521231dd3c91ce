// Procedural features taken off the bodies for an update: the recreate features at Start, the
// features a face change removed during the repair, and the test that what the configure relied
// on still exists afterwards. The host does the removal through its callbacks.
#include <zem/StaticData.h>

#include <algorithm>

#include "edits/FeatureSort.h"
#include "edits/Model.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

ZEM::ResultType UpdateManager::RemoveProceduralFeaturesAtStart() {
  if (m_initialStartMark == 0) m_initialStartMark = m_session->CreateMark();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;

  const ZEM::JournalFeatureRemoveCallback2 journal =
      ZEM::StaticData::GetJournalFeatureRemoveCallback2();
  const bool hostReplays = journal != nullptr && journal(m_session->GetTag(), false);
  std::vector<int32_t> entities;
  if (!hostReplays) {
    GetEntitiesOfRecreateFeatures(entities);
    FeatureSort::SortFeaturesInRecreateOrder(m_session, m_recreateFeatures);
  }

  const bool sheetMetal =
      !m_session->GetContourFlanges().empty() || !m_session->GetCorners().empty();
  std::map<int, std::vector<int>> healFaces;
  RemoveProceduralFeaturesRepeatedly(m_recreateFeatures, true, &m_geomToFaceLateBindingMap,
                                     sheetMetal ? &healFaces : nullptr, hostReplays, result);
  if (sheetMetal) DetermineContourFlangeAndCornerHealFaces(healFaces);
  CheckConfiguredEntitiesExist(entities, result);
  if (journal != nullptr) journal(m_session->GetTag(), true);
  return result;
}

void UpdateManager::RemoveProceduralFeaturesRepeatedly(
    const std::vector<FeatureBodyId>& features, bool withMappings,
    std::multimap<int, int>* lateBinding, std::map<int, std::vector<int>>* healFaces,
    bool hostReplays, ZEM::ResultType& result) {
  if (hostReplays) {
    result = Model::RemoveComplexProceduralFeatures(m_session, {}, features, withMappings,
                                                    lateBinding, nullptr, nullptr, nullptr,
                                                    nullptr, healFaces);
    return;
  }
  // The features may be the recreate list itself, which grows below.
  const std::vector<FeatureBodyId> given = features;
  std::vector<FeatureBodyId> work = given;
  std::vector<int> tags;
  for (const FeatureBodyId& id : given) tags.push_back(id.feature);
  // Every feature this call was given or asked to remove first: one asked for in an earlier
  // round and not yet removed stays in the work list.
  std::set<int32_t> named(tags.begin(), tags.end());
  std::set<int> removed;
  for (;;) {
    std::vector<FeatureBodyId> added;
    std::set<int> removedNow;
    result = Model::RemoveComplexProceduralFeatures(m_session, removed, work, withMappings,
                                                    lateBinding, nullptr, &tags, &added,
                                                    &removedNow, healFaces);
    const size_t removedBefore = removed.size();
    removed.insert(removedNow.begin(), removedNow.end());
    if (result != ZEM::ResultTypeFeatureRecreateConflict) return;

    bool namedNew = false;
    for (const FeatureBodyId& id : added) namedNew = named.insert(id.feature).second || namedNew;
    // The features must be live for the sort: it runs on the model before the removal.
    int32_t temporary = 0;
    if (!removedNow.empty()) {
      temporary = m_session->CreateMark();
      if (m_initialStartMark != 0) m_session->RollToMark(m_initialStartMark);
    }
    m_recreateFeatures.insert(m_recreateFeatures.end(), added.begin(), added.end());
    FeatureSort::SortFeaturesInRecreateOrder(m_session, m_recreateFeatures);
    if (temporary != 0) {
      m_session->RollToMark(temporary);
      m_session->DeleteMark(temporary);
    }

    work.clear();
    for (const FeatureBodyId& id : m_recreateFeatures)
      if (removed.count(id.feature) == 0 && named.count(id.feature) != 0) work.push_back(id);
    tags.erase(std::remove_if(tags.begin(), tags.end(),
                              [&removed](int tag) { return removed.count(tag) != 0; }),
               tags.end());
    // A host that asks for more without progress would keep the loop going for ever.
    if (work.empty() || (removed.size() == removedBefore && !namedNew)) return;
  }
}

void UpdateManager::RemoveProceduralFeaturesForRepair(bool hostReplays, ZEM::ResultType& result) {
  if (!hostReplays) {
    std::vector<FeatureBodyId> work;
    if (m_removedFeatures.size() >= 2) {
      std::set<int32_t> removed;
      for (const FeatureBodyId& id : m_removedFeatures) removed.insert(id.feature);
      for (const FeatureBodyId& id : m_recreateFeatures)
        if (removed.count(id.feature) != 0) work.push_back(id);
    } else {
      work = m_removedFeatures;
    }
    result = Model::RemoveComplexProceduralFeatures(m_session, {}, work, false);
  }
  m_removedFeatures.clear();
}

void UpdateManager::AddRelatedFeaturesToRemovedFeatures() {
  LXUtils& lx = m_session->GetLXUtils();
  const ZEM::Version version = m_session->GetVersion();
  // A removed feature is listed once, also when it relates to another.
  std::set<int32_t> met;
  for (const FeatureBodyId& id : m_removedFeatures) met.insert(id.feature);
  std::vector<int32_t> collected;
  for (const FeatureBodyId& id : m_removedFeatures) {
    if (!lx.EntityIs(id.feature)) continue;
    FeatureMultipleBodyParameters* parameters = m_session->GetFeatureMultipleBodyParameters(id.body);
    if (parameters == nullptr) continue;
    std::vector<int32_t> related;
    KWMUtils::FeatAskRelatedFeats(version, id.feature, *parameters, related);
    for (int32_t feature : related)
      if (met.insert(feature).second) collected.push_back(feature);
  }
  for (int32_t feature : collected) m_removedFeatures.emplace_back(feature);
  m_recreateFeatures.insert(m_recreateFeatures.end(), m_removedFeatures.begin(),
                            m_removedFeatures.end());
}

void UpdateManager::GetEntitiesOfRecreateFeatures(std::vector<int32_t>& entities) {
  const ZEM::Version version = m_session->GetVersion();
  std::set<ZEMBody> bodies;
  for (const FeatureBodyId& id : m_recreateFeatures) {
    if (FeatureMultipleBodyParameters* parameters =
            m_session->GetFeatureMultipleBodyParameters(id.body)) {
      std::vector<int32_t> topology;
      KWMUtils::FeatAskTopolsOfRole50681(version, id.feature, *parameters, topology);
      entities.insert(entities.end(), topology.begin(), topology.end());
    }
    bodies.insert(id.body);
  }
  for (const ZEMBody& body : bodies) {
    std::vector<Reference*> references;
    Reference::FindInteractionReferencesForBody(m_session, body, references);
    for (const Reference* reference : references)
      if (reference->GetObjectCount() > 0 && !reference->GetIsDangling())
        entities.push_back(reference->GetEntityTag());
  }
}

void UpdateManager::CheckConfiguredEntitiesExist(const std::vector<int32_t>& entities,
                                                 ZEM::ResultType& result) {
  LXUtils& lx = m_session->GetLXUtils();
  const ZEM::AlternateBodyCallback alternateBody = ZEM::StaticData::GetGetAlternateBodyCallback();
  const bool alternateEntities = ZEM::StaticData::GetGetAlternateEntitiesCallback() != nullptr;
  auto hasAlternates = [&lx](int32_t tag) {
    std::vector<int> alternates;
    ZEM::StaticData::GetAlternateEntities(tag, lx.EntityAskClass(tag), alternates);
    return !alternates.empty();
  };
  auto alternateOfParent = [&](int32_t tag) {
    const ZEMBody parent = m_session->EntityGetParentBody(tag, nullptr);
    int alternate = 0;
    if (alternateBody != nullptr && parent.GetTag() != 0) alternateBody(parent.GetTag(), alternate);
    return alternate;
  };

  // Tags whose group stands for them: they need not exist themselves.
  std::set<int32_t> represented;
  for (const std::vector<int32_t>& group : m_alternateTopologyGroups) {
    const auto live = std::find_if(group.begin(), group.end(),
                                   [&lx](int32_t tag) { return lx.EntityIs(tag); });
    if (live == group.end()) {
      result = ZEM::ResultTypeConfiguredEntityMissing;
      continue;
    }
    for (int32_t tag : group) {
      if (lx.EntityIs(tag)) continue;
      if (m_solver != nullptr) m_solver->SetGeometryAltTopol(tag, *live);
      represented.insert(tag);
    }
    if (alternateBody == nullptr || !alternateEntities) continue;
    if (alternateOfParent(*live) == 0) continue;
    if (std::none_of(group.begin(), group.end(), hasAlternates))
      result = ZEM::ResultTypeConfiguredEntityMissing;
    else
      represented.insert(group.begin(), group.end());
  }
  if (result != ZEM::ResultTypeSuccess) return;

  for (int32_t tag : entities) {
    const bool present = lx.EntityIs(tag) && (!alternateEntities || hasAlternates(tag));
    if (!present && m_configuredEntities.count(tag) == 0) {
      result = ZEM::ResultTypeFeatureEntityMissing;
      return;
    }
  }
  for (int32_t tag : represented) m_configuredEntities.erase(tag);
  for (int32_t tag : m_configuredEntities) {
    const bool throughAlternate =
        alternateEntities && alternateOfParent(tag) != 0 && lx.EntityIsTopol(tag);
    if (!(throughAlternate ? hasAlternates(tag) : lx.EntityIs(tag))) {
      result = ZEM::ResultTypeConfiguredEntityMissing;
      return;
    }
  }
}

}  // namespace ZEMUNIT015
