// The pairs under which an entity takes part in the model, the rules cached per entity and a
// few queries both algorithms share.
#include <zem/StaticData.h>

#include <algorithm>
#include <array>
#include <set>

#include "configure/base/ConfigureManagerBase.h"
#include "edits/Section.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/Stopwatch.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// "Configure::CPFConstructionCallbacks".
constexpr int kConstructionCallbackTimer = 173;

// The sections whose planes the current walk is collecting; configure runs on one thread.
thread_local std::set<const Section*> g_sectionsOnPath;

}  // namespace

void ConfigureManagerBase::CollectRefDefPairsForEntity(const RefDefPair& pair,
                                                       std::vector<RefDefPair>& out,
                                                       bool followSections) {
  const int32_t tag = pair.first;
  out.emplace_back(tag, nullptr);
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, tag, references, false);
  for (Reference* reference : references) {
    Instance* instance = reference->GetInstance();
    if (instance == nullptr) continue;
    switch (reference->GetBehaviour()) {
      case ZEM::ReferenceBehaviourModelling:
        out.emplace_back(tag, instance);
        break;
      case ZEM::ReferenceBehaviourPositioning:
        out.emplace_back(tag, instance);
        CollectBodyReferencePairs(tag, nullptr, out);
        if (followSections) AddSectionPlanePairs(reference, nullptr, out);
        break;
      default:
        break;
    }
  }
}

void ConfigureManagerBase::CollectBodyReferencePairs(int32_t tag, Instance* instance,
                                                     std::vector<RefDefPair>& out) {
  const ZEMPart part = instance != nullptr ? instance->GetZEMPart() : ZEMPart(m_interaction, tag);
  for (const ZEMBody& body : part.GetParentBodies()) {
    std::vector<Reference*> references;
    Reference::FindInteractionReferencesForBody(m_interaction, body, references);
    for (const Reference* reference : references) {
      if (instance == nullptr && reference->GetEntityTag() == tag) continue;
      out.emplace_back(reference->GetEntityTag(), nullptr);
      if (reference->GetInstance() != nullptr)
        out.emplace_back(reference->GetEntityTag(), reference->GetInstance());
    }
  }
}

void ConfigureManagerBase::AddSectionPlanePairs(Reference* reference, Instance* instance,
                                                std::vector<RefDefPair>& out) {
  if (reference != nullptr) {
    // A section plane adds no sections: that ends the walk between sections.
    if (reference->IsSectionPlaneReference()) return;
    instance = reference->GetInstance();
  }
  for (Section* section : m_interaction->GetSections()) {
    Reference* plane = section->GetSectionPlane();
    if (plane == nullptr || !section->IsInstanceCut(instance)) continue;
    // A plane seen again through another reference would walk the same section for ever.
    if (!g_sectionsOnPath.insert(section).second) continue;
    CollectRefDefPairsForEntity(plane->GetRefDefPair(), out, true);
    g_sectionsOnPath.erase(section);
  }
}

ZEM::ResultType ConfigureManagerBase::CPFConstructionCallback(
    int32_t feature, ZEM::Array<int>& entities,
    ZEM::Array<ZEM::Array<ZEM::IntegerDoublePair>>& equations) {
  const ZEM::ComplexFeatureConstructionCallback callback =
      m_interaction->GetComplexFeatureConstructionCallback();
  if (callback == nullptr) return ZEM::ResultTypeSuccess;
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(static_cast<ZEM::CodePosition>(30), abort);
  if (abort) return ZEM::ResultTypeAborted;

  const ZEM::Version version = m_interaction->GetInterfaceVersion();
  const ZEMBody body = m_interaction->EntityGetParentBody(feature);
  const auto counts = [&body, version]() {
    return std::array<int32_t, 3>{body.GetFaces(version, nullptr), body.GetEdges(version, nullptr),
                                  body.GetVertices(version, nullptr)};
  };
  const std::array<int32_t, 3> before = counts();

  InfoCollector& info = m_interaction->GetInfoCollector();
  info.IncrementNestedCallCount(kConstructionCallbackTimer);
  Stopwatch watch;
  watch.Start();
  m_constructionCallbackInProgress = true;
  const ZEM::FeatureProcedureCallbackStatus status =
      callback(m_interaction->GetTag(), feature, body.GetTag(), KWMUtils::FeatAskIdentifier(feature),
               entities, equations);
  m_constructionCallbackInProgress = false;
  watch.Stop();
  info.AddOrUpdateGenericTimer(kConstructionCallbackTimer, watch.GetTotalSeconds(), 1);

  // The host may not change the body's topology, nor report a failure.
  if (counts() != before || static_cast<int>(status) != 0) return ZEM::ResultTypeHostCallbackFailed;
  return ZEM::ResultTypeSuccess;
}

void ConfigureManagerBase::CacheRuleForEntities(const ConfigureRule& rule) {
  for (const auto& entry : rule.GetRefDefPairs())
    m_cachedRulesByEntity[entry.first.first].push_back(rule);
}

bool ConfigureManagerBase::IsRibbonBlendFace(int32_t face) {
  ModelDataCache* cache = m_interaction->GetModelDataCache(false);
  return cache != nullptr && cache->EntityIsRibbonBlend(face, nullptr);
}

void ConfigureManagerBase::FindSymmetricPlateFaces(int32_t plate,
                                                   std::map<int32_t, std::vector<int32_t>>& out) {
  std::vector<int32_t> side1;
  KWMUtils::PlateAskLayerFacesBySide(m_interaction->GetInterfaceVersion(), plate, &side1, nullptr,
                                     nullptr);
  for (int32_t face : side1) {
    std::vector<RefDefPair> pairs;
    CollectRefDefPairsForEntity(RefDefPair(face, nullptr), pairs, true);
    for (const RefDefPair& pair : pairs) {
      std::vector<Reference*> references;
      m_interaction->FindInReferenceMap(pair.first, pair.second, references);
      if (references.size() != 1) continue;
      Reference* reference = references.front();
      std::vector<Relation*> relations;
      reference->GetRelations(relations);
      for (Relation* relation : relations) {
        if (relation->GetType() != ZEM::RelationTypeSymmetric || IsRelationRelaxed(relation))
          continue;
        Reference* other = relation->GetReference(0) == reference ? relation->GetReference(1)
                                                                  : relation->GetReference(0);
        if (other == nullptr || other->GetInstance() != pair.second) continue;
        const int32_t otherFace = other->GetEntityTag();
        if (m_interaction->FaceIsLayerFace(otherFace))
          out[m_interaction->FaceGetPlate(otherFace)].push_back(otherFace);
      }
    }
  }
}

int ConfigureManagerBase::AddEntitiesBeingModifiedToSolver() {
  if (m_operationsManager == nullptr || m_solver == nullptr) return 0;
  std::vector<int32_t> entities;
  m_operationsManager->GetEntitiesBeingModified(entities);
  m_solver->AddEntitiesBeingModified(entities);
  return static_cast<int>(entities.size());
}

void ConfigureManagerBase::CollectFacesWithCoincidentUnders(int32_t face, std::set<int>& out) {
  WalkDependentFeatureCoincidentUnders(face, m_coincidentUnderWalkFaces, out);
}

void ConfigureManagerBase::WalkDependentFeatureCoincidentUnders(int32_t face,
                                                                std::set<int>& visited,
                                                                std::set<int>& out) {
  if (!visited.insert(face).second) return;
  std::vector<int32_t> features;
  m_interaction->EntityGetDependentFeatures(face, features);
  for (int32_t feature : features) {
    FeatureMultipleBodyParameters* parameters =
        m_interaction->GetFeatureMultipleBodyParameters(feature);
    std::vector<int32_t> unders;
    if (parameters == nullptr) continue;
    KWMUtils::FeatFindCoincidentUnders(feature, face, *parameters, unders);
    bool any = false;
    for (int32_t under : unders) {
      if (m_interaction->TopolHasAssociatedNonVariationalComplexFeature(under)) continue;
      any = true;
      WalkDependentFeatureCoincidentUnders(under, visited, out);
    }
    if (any) out.insert(face);
  }
}

}  // namespace ZEMUNIT015
