// The session's model data caches, its per-part feature parameters and the model queries that
// go through them: blend questions ask the installed cache or a temporary one; feature, plate
// and offset questions ask the installed cache or else the toolkit directly.
#include <kwm/kwm.h>

#include <algorithm>

#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConnectorProperties.h"
#include "finders/identify/BlendChainDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/TemporaryNotchBlendLabelManager.h"
#include "finders/identify/ZEMOffsetData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Part.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/WrapCut.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMOffsetData.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// ---- Caches ----

bool Interaction::ModelDataCacheIsStale(const ModelDataCache* cache) const {
  return cache != nullptr && m_operationsManager != nullptr &&
         cache->GetOperationCount() < static_cast<uint64_t>(m_operationsManager->Count());
}

ModelDataCache* Interaction::MakeModelDataCache(bool refresh, bool install) {
  auto* cache = new ModelDataCache(this);
  ++m_liveCacheCount;
  if (refresh) BringModelDataCacheUpToDate(cache);
  if (install) {
    // An installed cache replaces the one before it, which the session owned.
    if (m_modelDataCache != nullptr) DeleteModelDataCache(m_modelDataCache);
    m_modelDataCache = cache;
    m_featureParameters.clear();
  }
  if (!m_featureParametersBoundToCaches) {
    m_featureParametersBoundToCaches = true;
    m_featureParameters.clear();
  }
  return cache;
}

ModelDataCache* Interaction::GetModelDataCache(bool refresh) {
  if (refresh && ModelDataCacheIsStale(m_modelDataCache))
    BringModelDataCacheUpToDate(m_modelDataCache);
  return m_modelDataCache;
}

void Interaction::BringModelDataCacheUpToDate(ModelDataCache* cache) {
  if (cache == nullptr || m_operationsManager == nullptr || m_operationsManager->Count() == 0)
    return;
  std::vector<int32_t> faces;
  for (int index = 0; index < m_operationsManager->Count(); ++index)
    if (SolverOperation* operation = m_operationsManager->GetOperation(index))
      operation->GetNonBlendFaces(faces);
  cache->AddNonBlendFaces(faces, static_cast<uint64_t>(m_operationsManager->Count()));
}

void Interaction::ModelDataCacheSetAllowAdditionalExpansion(bool allow) {
  if (m_modelDataCache != nullptr) m_modelDataCache->SetAllowAdditionalExpansion(allow);
}

// ---- Feature parameters ----

FeatureMultipleBodyParameters* Interaction::GetFeatureMultipleBodyParameters(const ZEMBody& body) {
  const ZEMPart part(this, body, false);
  const bool multiBody = m_settings.rpfMultibodySupport && GetPart(body, false) != nullptr;
  auto found = m_featureParameters.find(part);
  if (found == m_featureParameters.end() || !m_featureParametersBoundToCaches) {
    std::vector<ZEMBody> bodies;
    GetBodiesWithoutAuxiliaryBodies(part, bodies);
    FeatureMultipleBodyParameters fresh(bodies, m_interfaceVersion, GetFeaturePropertiesAttDefTag(),
                                        multiBody, m_featureParametersBoundToCaches);
    if (found == m_featureParameters.end())
      found = m_featureParameters.emplace(part, std::move(fresh)).first;
    else
      found->second = std::move(fresh);
  }
  KWMUtils::FeatureCacheReset(found->second, multiBody);
  return &found->second;
}

FeatureMultipleBodyParameters* Interaction::GetFeatureMultipleBodyParameters(int32_t entity) {
  return GetFeatureMultipleBodyParameters(EntityGetParentBody(entity));
}

void Interaction::ClearAllFeatureMultipleBodyParameters() { m_featureParameters.clear(); }

void Interaction::GetBodiesWithoutAuxiliaryBodies(const ZEMPart& part, std::vector<ZEMBody>& out) {
  const std::vector<ZEMBody>& bodies = part.GetParentBodies();
  if (m_coordinateSystems.empty()) {
    out = bodies;
    return;
  }
  std::vector<ZEMBody> auxiliary;
  for (CoordinateSystem* system : m_coordinateSystems) {
    const ZEMBody body = system->GetAuxiliaryBody();
    if (body.IsValid()) auxiliary.push_back(body);
  }
  for (const ZEMBody& body : bodies)
    if (std::find(auxiliary.begin(), auxiliary.end(), body) == auxiliary.end()) out.push_back(body);
}

// ---- Default option records ----

EntityIdentifyChamfersOptions Interaction::GetDefaultEntityIdentifyChamfersOptions() const {
  EntityIdentifyChamfersOptions options(m_interfaceVersion, 1e-8, false, false, true,
                                        ZEM::ChamferTypeEdgeOffset, 0.3490658503988659,
                                        2.792526803190927, -1.0, -1.0, -1.0, false, false);
  const bool geometric =
      m_geometricFindOptions != nullptr && m_geometricFindOptions->GetFindGeometricChamfers();
  options.m_findGeometricChamfers = geometric;
  options.m_identifyUnlabelledChamfers = geometric;
  options.m_identifyLabelledChamfers =
      m_configureOptions == nullptr || m_configureOptions->GetIdentifyLabelledChamfers();
  if (m_geometricFindOptions != nullptr)
    options.m_minUnderRatio = m_geometricFindOptions->GetFindGeometricChamfersMinUnderRatio();
  return options;
}

KWMIdentifyBlendsOptions Interaction::GetDefaultFaceIdentifyBlendsOptions() const {
  KWMIdentifyBlendsOptions options(m_interfaceVersion, m_modellingTolerance,
                                   m_settings.includeMutuallyDependentBlends, true, true, false,
                                   50880, 0, nullptr, 0, false, 51130);
  // The two bytes the constructor presets to 256.
  options.m_firstFurtherFlag = false;
  options.m_secondFurtherFlag = false;
  options.m_useRadiusRatioForMutualDependency = true;
  return options;
}

uint64_t Interaction::FaceIdentifyBlendsForAPI(KWMIdentifyBlendsOptions* options,
                                               const std::vector<int32_t>& faces,
                                               ZEM::BlendIdentifyType type,
                                               BlendChainDataUnit* chains,
                                               std::vector<int32_t>* blends,
                                               ZEM::ResultType* result) {
  KWMIdentifyBlendsOptions defaults = GetDefaultFaceIdentifyBlendsOptions();
  KWMIdentifyBlendsOptions& chosen = options != nullptr ? *options : defaults;
  if (ModelDataCacheIsStale(m_modelDataCache)) BringModelDataCacheUpToDate(m_modelDataCache);
  if (m_modelDataCache != nullptr)
    return m_modelDataCache->FaceIdentifyBlends(chosen, faces, type, chains, blends, 0, result);
  ModelDataCache* cache = MakeModelDataCache(true, false);
  // Inferred consumed unders need temporary notch-blend labels for the one identification.
  const bool inferUnders = chosen.m_blendRecognitionMethod == 2;
  TemporaryNotchBlendLabelManager* labels =
      inferUnders ? new TemporaryNotchBlendLabelManager(*this) : nullptr;
  cache->SetTemporaryNotchBlendLabelManager(labels);
  const uint64_t count = cache->FaceIdentifyBlends(chosen, faces, type, chains, blends, 0, result);
  if (labels != nullptr) {
    SetTemporaryNotchBlendLabels(*labels, chains);
    labels->Clear();
    cache->SetTemporaryNotchBlendLabelManager(nullptr);
    delete labels;
  }
  DeleteModelDataCache(cache);
  return count;
}

void Interaction::SetTemporaryNotchBlendLabels(TemporaryNotchBlendLabelManager& manager,
                                               BlendChainDataUnit* chains) {
  if (chains == nullptr) return;
  std::vector<std::pair<int32_t, int32_t>> marks;
  for (const std::vector<BlendDataUnit>& chain : chains->GetAllBlendChains())
    for (const BlendDataUnit& blend : chain)
      for (const std::vector<int32_t>& group : blend.GetBlendUnders())
        for (int32_t under : group)
          if (manager.ContainsBody(ZEMBody::FromEntity(under).GetTag()))
            marks.emplace_back(blend.GetBlendFace(), under);
  // Marked after the walk: marking changes the records walked.
  for (const auto& [blendFace, under] : marks) chains->SetUnderToNull(blendFace, under);
}

Object* Interaction::TranslateRedundantRefDefPair(const RefDefPair& pair) {
  EquivalenceClass* owner = m_relationshipFinder.RedundantRefDefPairGetOwningEC(pair);
  return owner != nullptr ? owner->GetTrueMemberForRefDefPair(pair) : nullptr;
}

// ---- Blend queries ----

#define ZEM_ASK_CACHE(CALL) AskModelDataCache([&](ModelDataCache* cache) { return cache->CALL; })

bool Interaction::EntityGetBlendExcChain(int32_t entity, std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetBlendExcChain(entity, out));
}
bool Interaction::EntityGetBlendExcChainWithMutuallyDependent(int32_t entity,
                                                              std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetBlendExcChainWithMutuallyDependent(entity, out));
}
bool Interaction::EntityGetBlendExcChainWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                              std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetBlendExcChainWithMutuallyDependent(entities, out));
}
bool Interaction::EntityGetBlendIncChain(int32_t entity, std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetBlendIncChain(entity, out));
}
bool Interaction::EntityGetBlendIncChainWithMutuallyDependent(int32_t entity,
                                                              std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetBlendIncChainWithMutuallyDependent(entity, out));
}
bool Interaction::EntityGetBlendRadius(int32_t entity, double& radius) {
  return ZEM_ASK_CACHE(EntityGetBlendRadius(entity, radius));
}
bool Interaction::EntityGetBlendRadiusWithMutuallyDependent(int32_t entity, double& radius) {
  return ZEM_ASK_CACHE(EntityGetBlendRadiusWithMutuallyDependent(entity, radius));
}
bool Interaction::EntityGetBlendUnders(int32_t entity, std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetBlendUnders(entity, out));
}
bool Interaction::EntityGetBlendUnders(int32_t entity, std::vector<std::vector<int32_t>>& out) {
  return ZEM_ASK_CACHE(EntityGetBlendUnders(entity, out));
}
bool Interaction::EntityGetBlendUndersWithMutuallyDependent(int32_t entity,
                                                            std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetBlendUndersWithMutuallyDependent(entity, out));
}
bool Interaction::EntityGetBlendUndersWithMutuallyDependent(
    int32_t entity, std::vector<std::vector<int32_t>>& out) {
  return ZEM_ASK_CACHE(EntityGetBlendUndersWithMutuallyDependent(entity, out));
}
bool Interaction::EntityGetDependentBlends(int32_t entity, std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetDependentBlends(entity, out));
}
bool Interaction::EntityGetDependentBlends(const std::vector<int32_t>& entities,
                                           std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetDependentBlends(entities, out));
}
bool Interaction::EntityGetDependentBlendsWithMutuallyDependent(int32_t entity,
                                                                std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetDependentBlendsWithMutuallyDependent(entity, out));
}
bool Interaction::EntityGetDependentBlendsWithMutuallyDependent(
    const std::vector<int32_t>& entities, std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetDependentBlendsWithMutuallyDependent(entities, out));
}
bool Interaction::EntityGetLaminarEdgeControls(int32_t entity,
                                               std::vector<LaminarEdgeControlDataUnit>& out) {
  return ZEM_ASK_CACHE(EntityGetLaminarEdgeControls(entity, out));
}
bool Interaction::EntityGetMutuallyDependentBlends(int32_t entity, std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetMutuallyDependentBlends(entity, out));
}
bool Interaction::EntityGetMutuallyDependentBlendsNoChecks(int32_t entity,
                                                           std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityGetMutuallyDependentBlendsNoChecks(entity, out));
}
bool Interaction::EntityHasLaminarEdgeControl(int32_t entity) {
  return ZEM_ASK_CACHE(EntityHasLaminarEdgeControl(entity));
}
uint64_t Interaction::EntityIdentifyChamfers(const std::vector<int32_t>& faces,
                                             ZEM::ChamferIdentifyType type,
                                             EntityIdentifyChamfersOptions& options,
                                             std::vector<int32_t>* chamferFaces,
                                             std::vector<std::vector<ChamferDataUnit>>* chains,
                                             ZEM::ResultType* result) {
  return ZEM_ASK_CACHE(EntityIdentifyChamfers(faces, type, options, chamferFaces, chains, result));
}
bool Interaction::EntityIsBlend(int32_t entity) { return ZEM_ASK_CACHE(EntityIsBlend(entity)); }
bool Interaction::EntityIsBlend(const std::vector<int32_t>& entities, std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityIsBlend(entities, out));
}
bool Interaction::EntityIsBlendLabelledOnly(int32_t entity) {
  return ZEM_ASK_CACHE(EntityIsBlendLabelledOnly(entity));
}
bool Interaction::EntityIsBlendUnder(int32_t entity) {
  return ZEM_ASK_CACHE(EntityIsBlendUnder(entity));
}
bool Interaction::EntityIsBlendUnderLabelledOnly(int32_t entity) {
  return ZEM_ASK_CACHE(EntityIsBlendUnderLabelledOnly(entity));
}
bool Interaction::EntityIsBlendWithMutuallyDependent(int32_t entity) {
  return ZEM_ASK_CACHE(EntityIsBlendWithMutuallyDependent(entity));
}
bool Interaction::EntityIsBlendWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                     std::vector<int32_t>& out) {
  return ZEM_ASK_CACHE(EntityIsBlendWithMutuallyDependent(entities, out));
}
bool Interaction::EntityIsMutuallyDependentBlendNoChecks(int32_t entity) {
  return ZEM_ASK_CACHE(EntityIsMutuallyDependentBlendNoChecks(entity));
}

namespace {

template <class Out>
int ChamferUnders(Interaction& session, int32_t entity, Out& out,
                  EntityIdentifyChamfersOptions* options, ZEM::ResultType* result) {
  if (!session.GetLXUtils().EntityIs(entity)) {
    if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
    out.clear();
    return 0;
  }
  EntityIdentifyChamfersOptions defaults = session.GetDefaultEntityIdentifyChamfersOptions();
  EntityIdentifyChamfersOptions& chosen = options != nullptr ? *options : defaults;
  ModelDataCache* cache = session.GetModelDataCache(true);
  if (cache != nullptr) return cache->EntityGetChamferUnders(entity, chosen, out, result);
  cache = session.MakeModelDataCache(true, false);
  const int answer = cache->EntityGetChamferUnders(entity, chosen, out, result);
  session.DeleteModelDataCache(cache);
  return answer;
}

}  // namespace

int Interaction::EntityGetChamferUnders(int32_t entity, std::vector<int32_t>& out,
                                        EntityIdentifyChamfersOptions* options,
                                        ZEM::ResultType* result) {
  return ChamferUnders(*this, entity, out, options, result);
}

int Interaction::EntityGetChamferUnders(int32_t entity, std::vector<std::vector<int32_t>>& out,
                                        EntityIdentifyChamfersOptions* options,
                                        ZEM::ResultType* result) {
  return ChamferUnders(*this, entity, out, options, result);
}

bool Interaction::EntityIsChamfer(int32_t entity, ZEM::ResultType* result) {
  if (!m_lxUtils.EntityIs(entity)) {
    if (result != nullptr) *result = ZEM::ResultTypeFailure;
    return false;
  }
  if (!m_lxUtils.EntityIsFace(entity) &&
      !(m_lxUtils.EntityIsEdge(entity) && IsProfileOrSketchEntity(entity)))
    return false;
  EntityIdentifyChamfersOptions options = GetDefaultEntityIdentifyChamfersOptions();
  return ZEM_ASK_CACHE(EntityIsChamfer(entity, options, result));
}

// ---- Feature, plate and offset queries ----

bool Interaction::EntityHasDependentComplexFeature(int32_t entity) {
  if (m_modelDataCache != nullptr)
    return m_modelDataCache->EntityHasDependentComplexFeature(entity);
  std::vector<int32_t> features;
  KWMUtils::DependentFeatsOfType(m_interfaceVersion, entity, KWM_feat_complex_c,
                                 *GetFeatureMultipleBodyParameters(entity), features);
  return !features.empty();
}

bool Interaction::EntityHasDependentFeature(int32_t entity) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->EntityHasDependentFeature(entity);
  return KWMUtils::DependentFeatCount(entity, *GetFeatureMultipleBodyParameters(entity));
}

int32_t Interaction::DetermineCPFForConnector(int32_t connector) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->DetermineCPFForConnector(connector);
  return KWMUtils::JointFindCornerFeature(connector, *GetFeatureMultipleBodyParameters(connector));
}

int32_t Interaction::DetermineConnectorForCPF(int32_t feature) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->DetermineConnectorForCPF(feature);
  return KWMUtils::FeatAskPlatesAndJoints(feature, *GetFeatureMultipleBodyParameters(feature),
                                          nullptr);
}

int32_t Interaction::FaceGetPlate(int32_t face) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->FaceGetPlate(face);
  if (!m_lxUtils.EntityIsFace(face)) return 0;
  return KWMUtils::FaceAskPlate(m_interfaceVersion, face, nullptr);
}

bool Interaction::FaceGetCoiControlFaces(int32_t face, std::vector<int32_t>& out) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->FaceGetCoiControlFaces(face, out);
  if (!m_lxUtils.EntityIsFace(face)) return false;
  return KWMUtils::FaceAskCoincident(m_interfaceVersion, face, &out, nullptr) > 0;
}

bool Interaction::FaceGetOffsetFaces(int32_t face, std::vector<int32_t>& first,
                                     std::vector<int32_t>& second) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->FaceGetOffsetFaces(face, first, second);
  if (!m_lxUtils.EntityIsFace(face)) return false;
  return KWMUtils::FaceFindOffsetFaces(m_interfaceVersion, face, &first, &second, nullptr);
}

bool Interaction::FaceGetOffsetData(int32_t face, std::vector<ZEMOffsetData>& out) {
  if (m_modelDataCache != nullptr) return m_modelDataCache->FaceGetOffsetData(face, out);
  if (!m_lxUtils.EntityIsFace(face)) return false;
  std::vector<KWMOffsetData> records;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::FaceFindOffsetRelationRecords(m_interfaceVersion, face, &records, &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  for (const KWMOffsetData& record : records) out.emplace_back(record);
  return true;
}

bool Interaction::FaceGetOpposedOffsetData(int32_t face, std::vector<ZEMOffsetData>& out) {
  if (m_modelDataCache != nullptr) {
    ZEMOffsetData record;
    if (!m_modelDataCache->FaceGetOpposedOffsetData(face, record)) return false;
    out.push_back(record);
    return true;
  }
  if (!m_lxUtils.EntityIsFace(face)) return false;
  std::vector<int32_t> first, second;
  double offset = 0.0;
  int32_t relationType = KWM_offset_none_c;
  if (!KWMUtils::FaceFindOffsetRelations(m_interfaceVersion, face, KWM_alignment_opposed_c, &first,
                                         &second, &offset, &relationType, nullptr))
    return false;
  out.emplace_back(first, second, offset, relationType != 0 ? relationType : KWM_offset_none_c,
                   KWM_alignment_opposed_c);
  return true;
}

namespace {

template <class Out>
bool DependentFeatures(Interaction& session, int32_t entity, int32_t type, Out& out) {
  std::vector<int32_t> features;
  FeatureMultipleBodyParameters& params = *session.GetFeatureMultipleBodyParameters(entity);
  if (type == 0)
    KWMUtils::EntityAskDependentFeats(session.GetInterfaceVersion(), entity, params, features);
  else
    KWMUtils::DependentFeatsOfType(session.GetInterfaceVersion(), entity, type, params, features);
  out.insert(out.end(), features.begin(), features.end());
  return true;
}

template <class Out>
bool DependentFeatureSet(Interaction& session, int32_t entity, int32_t type, Out& out) {
  std::vector<int32_t> features;
  DependentFeatures(session, entity, type, features);
  out.insert(features.begin(), features.end());
  return true;
}

}  // namespace

bool Interaction::EntityGetDependentComplexFeatures(int32_t entity, std::vector<int32_t>& out) {
  return EntityHasDependentComplexFeature(entity) &&
         DependentFeatures(*this, entity, KWM_feat_complex_c, out);
}
bool Interaction::EntityGetDependentComplexFeatures(int32_t entity, std::set<int32_t>& out) {
  return EntityHasDependentComplexFeature(entity) &&
         DependentFeatureSet(*this, entity, KWM_feat_complex_c, out);
}
bool Interaction::EntityGetDependentFeatures(int32_t entity, std::vector<int32_t>& out) {
  return EntityHasDependentFeature(entity) && DependentFeatures(*this, entity, 0, out);
}
bool Interaction::EntityGetDependentFeatures(int32_t entity, std::set<int32_t>& out) {
  return EntityHasDependentFeature(entity) && DependentFeatureSet(*this, entity, 0, out);
}
bool Interaction::EntityGetDependentProceduralFeatures(int32_t entity, std::vector<int32_t>& out) {
  std::vector<int32_t> features;
  if (!EntityGetDependentFeatures(entity, features)) return false;
  const size_t before = out.size();
  for (int32_t feature : features) {
    const int32_t type = KWMUtils::FeatAskType(m_interfaceVersion, feature);
    if (type == KWM_feat_rigid_c || type == KWM_feat_complex_c) out.push_back(feature);
  }
  return out.size() > before;
}

bool Interaction::EntityGetDependentRigidFeatures(int32_t entity, std::vector<int32_t>& out) {
  bool has = false;
  if (m_modelDataCache != nullptr) {
    has = m_modelDataCache->EntityHasDependentRigidFeature(entity);
  } else {
    std::vector<int32_t> features;
    DependentFeatures(*this, entity, KWM_feat_rigid_c, features);
    has = !features.empty();
  }
  return has && DependentFeatures(*this, entity, KWM_feat_rigid_c, out);
}

// ---- Entities, objects and connectors ----

bool Interaction::EntityIsInBodyList(int32_t entity, const std::set<ZEMBody>& bodies) {
  return bodies.count(EntityGetParentBody(entity)) != 0;
}

bool Interaction::EntityIsOfHeldBody(int32_t entity, bool edge, bool vertex, bool profiles,
                                     bool sketches) {
  const bool kind =
      (edge && m_lxUtils.EntityIsEdge(entity)) || (vertex && m_lxUtils.EntityIsVertex(entity));
  if (!kind) return false;
  const bool withProfiles = profiles && !m_profiles.empty();
  const bool withSketches = sketches && !m_sketches.empty();
  if (!withProfiles && !withSketches) return false;
  const ZEMBody body = EntityGetParentBody(entity);
  return (withProfiles && GetProfile(body, false) != nullptr) ||
         (withSketches && GetSketch(body, false) != nullptr);
}

bool Interaction::EntityIsProfileEdge(int32_t entity) {
  return EntityIsOfHeldBody(entity, true, false, true, false);
}
bool Interaction::EntityIsSketchEdge(int32_t entity) {
  return EntityIsOfHeldBody(entity, true, false, false, true);
}
bool Interaction::EntityIsSketchVertex(int32_t entity) {
  return EntityIsOfHeldBody(entity, false, true, false, true);
}
bool Interaction::EntityIsSketchEdgeOrVertex(int32_t entity) {
  return EntityIsOfHeldBody(entity, true, true, false, true);
}
bool Interaction::EntityIsProfileOrSketchEdge(int32_t entity) {
  return EntityIsOfHeldBody(entity, true, false, true, true);
}
bool Interaction::EntityIsProfileOrSketchVertex(int32_t entity) {
  return EntityIsOfHeldBody(entity, false, true, true, true);
}

bool Interaction::IsOperationObject(TaggedEntity* object) {
  if (m_operationsManager == nullptr) return false;
  std::vector<Object*> objects;
  m_operationsManager->GetOperationEntities(objects);
  return std::any_of(objects.begin(), objects.end(), [&](Object* entry) {
    return static_cast<const void*>(entry) == static_cast<const void*>(object);
  });
}

bool Interaction::ObjectCanBeDeleted(TaggedEntity* object) {
  if (m_nonPersistentObjectManager.GetObjectRecord(object) != nullptr) return false;
  return !IsOperationObject(object);
}

double Interaction::ConnectorGetNeutralFactor(int32_t connector, ZEM::ResultType& result) {
  if (!KWMUtils::ItemIsConnector(m_interfaceVersion, connector)) {
    result = ZEM::ResultTypeObjectNotFound;
    return 0.0;
  }
  double factor = 0.0;
  if (!ConnectorProperties(this, connector).GetConnectorNeutralFactor(factor)) {
    result = ZEM::ResultTypeNeutralFactorNotSet;
    return 0.0;
  }
  return factor;
}

void Interaction::ConnectorSetNeutralFactor(int32_t connector, double factor,
                                            ZEM::ResultType& result) {
  if (!KWMUtils::ItemIsConnector(m_interfaceVersion, connector)) {
    result = ZEM::ResultTypeObjectNotFound;
    return;
  }
  if (!ConnectorProperties(this, connector).SetConnectorNeutralFactor(factor))
    result = ZEM::ResultTypeFailure;
}

double Interaction::ConnectorGetOperationNeutralFactor(int32_t connector, ZEM::ResultType& result) {
  if (!KWMUtils::ItemIsConnector(m_interfaceVersion, connector)) {
    result = ZEM::ResultTypeObjectNotFound;
    return 0.0;
  }
  if (m_operationsManager == nullptr) return 0.0;
  std::vector<std::pair<int32_t, double>> factors;
  m_operationsManager->GetConnectorNeutralFactors(factors);
  for (const auto& [tag, factor] : factors)
    if (tag == connector) return factor;
  return 0.0;
}

namespace {

template <class Read>
bool AppendWrapCuts(const std::vector<WrapCut*>& wrapCuts, int32_t tag, std::vector<WrapCut*>& out,
                    Read read) {
  bool any = false;
  for (WrapCut* wrapCut : wrapCuts) {
    std::vector<int32_t> tags;
    read(*wrapCut, tags);
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) continue;
    out.push_back(wrapCut);
    any = true;
  }
  return any;
}

}  // namespace

bool Interaction::ConnectorGetWrapCuts(int32_t connector, std::vector<WrapCut*>& out) {
  return AppendWrapCuts(m_wrapCuts, connector, out,
                        [](const WrapCut& cut, std::vector<int32_t>& t) { cut.GetConnectors(t); });
}
bool Interaction::FaceGetWrapCuts(int32_t face, std::vector<WrapCut*>& out) {
  return AppendWrapCuts(m_wrapCuts, face, out,
                        [](const WrapCut& cut, std::vector<int32_t>& t) { cut.GetCutFaces(t); });
}
bool Interaction::PlateGetWrapCuts(int32_t plate, std::vector<WrapCut*>& out) {
  return AppendWrapCuts(m_wrapCuts, plate, out,
                        [](const WrapCut& cut, std::vector<int32_t>& t) { cut.GetPlates(t); });
}

}  // namespace ZEMUNIT015
