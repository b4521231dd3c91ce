// The per-session cache of identification results: whether entities are blends or chamfers,
// their unders and chains, offsets, plates and features, kept per entity so that repeated
// questions during configure and update reach the toolkit once.
//
// What works now is its bookkeeping: the session it serves, the number of set operations it was
// last brought up to date for, the faces those operations treat as non-blends, its switches and
// usage counters. The identification queries come with the identification code itself.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class ChamferDataUnit;
class EntityIdentifyChamfersOptions;
class Interaction;
class LaminarEdgeControlDataUnit;
class Slotdog;
class BlendChainDataUnit;
class KWMIdentifyBlendsOptions;
class TemporaryNotchBlendLabelManager;
class ZEMOffsetData;

class ModelDataCache {
 public:
  explicit ModelDataCache(Interaction* session) : m_interaction(session) {}
  ~ModelDataCache() = default;
  ModelDataCache(const ModelDataCache&) = delete;
  ModelDataCache& operator=(const ModelDataCache&) = delete;

  Interaction* GetInteraction() const { return m_interaction; }

  // ---- Bookkeeping ----
  int GetOperationCount() const { return m_operationCount; }
  void SetOperationCount(int count) { m_operationCount = count; }
  const std::vector<int32_t>& GetNonBlendFaces() const { return m_nonBlendFaces; }
  void SetNonBlendFaces(const std::vector<int32_t>& faces) { m_nonBlendFaces = faces; }
  void SetAllowAdditionalExpansion(bool allow) { m_allowAdditionalExpansion = allow; }
  void SetTemporaryNotchBlendLabelManager(TemporaryNotchBlendLabelManager* manager) {
    m_notchBlendLabelManager = manager;
  }
  TemporaryNotchBlendLabelManager* GetTemporaryNotchBlendLabelManager() const {
    return m_notchBlendLabelManager;
  }
  bool GetAllowAdditionalExpansion() const { return m_allowAdditionalExpansion; }
  int GetCacheFullyUsedCount() const { return m_cacheFullyUsedCount; }
  int GetCachePrePopulateCount() const { return m_cachePrePopulateCount; }
  int GetCacheSemiUsedCount() const { return m_cacheSemiUsedCount; }
  int GetCallIdentifyKnownChamferCount() const { return m_callIdentifyKnownChamferCount; }
  int GetCallFeatureFindGeometricChamfersCount() const {
    return m_callFeatureFindGeometricChamfersCount;
  }

  // Records the entities as neither blends (first flag) nor chamfers (second flag).
  int PrePopulateCacheWithFalse(const std::vector<int32_t>& entities, bool notBlend,
                                bool notChamfer);

  // ---- Blends ----
  bool EntityGetBlendExcChain(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendExcChainWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendExcChainWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                   std::vector<int32_t>& out);
  bool EntityGetBlendIncChain(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendIncChainWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendRadius(int32_t entity, double& radius);
  bool EntityGetBlendRadiusWithMutuallyDependent(int32_t entity, double& radius);
  bool EntityGetBlendUnders(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendUnders(int32_t entity, std::vector<std::vector<int32_t>>& out);
  bool EntityGetBlendUndersWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendUndersWithMutuallyDependent(int32_t entity,
                                                 std::vector<std::vector<int32_t>>& out);
  bool EntityGetDependentBlends(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetDependentBlends(const std::vector<int32_t>& entities, std::vector<int32_t>& out);
  bool EntityGetDependentBlendsWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetDependentBlendsWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                     std::vector<int32_t>& out);
  bool EntityGetLaminarEdgeControls(int32_t entity,
                                    std::vector<LaminarEdgeControlDataUnit>& out);
  bool EntityGetMutuallyDependentBlends(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetMutuallyDependentBlendsNoChecks(int32_t entity, std::vector<int32_t>& out);
  bool EntityHasLaminarEdgeControl(int32_t entity);
  bool EntityIsBlend(int32_t entity);
  bool EntityIsBlend(const std::vector<int32_t>& entities, std::vector<int32_t>& out);
  bool EntityIsBlendLabelledOnly(int32_t entity);
  bool EntityIsBlendUnder(int32_t entity);
  bool EntityIsBlendUnderLabelledOnly(int32_t entity);
  bool EntityIsBlendWithMutuallyDependent(int32_t entity);
  bool EntityIsBlendWithMutuallyDependent(const std::vector<int32_t>& entities,
                                          std::vector<int32_t>& out);
  bool EntityIsMutuallyDependentBlendNoChecks(int32_t entity);

  // ---- Chamfers ----
  uint64_t EntityIdentifyChamfers(const std::vector<int32_t>& faces,
                                  ZEM::ChamferIdentifyType type,
                                  EntityIdentifyChamfersOptions& options,
                                  std::vector<int32_t>* chamferFaces,
                                  std::vector<std::vector<ChamferDataUnit>>* chains,
                                  ZEM::ResultType* result);
  int EntityGetChamferUnders(int32_t entity, EntityIdentifyChamfersOptions& options,
                             std::vector<int32_t>& out, ZEM::ResultType* result);
  int EntityGetChamferUnders(int32_t entity, EntityIdentifyChamfersOptions& options,
                             std::vector<std::vector<int32_t>>& out, ZEM::ResultType* result);
  bool EntityIsChamfer(int32_t entity, EntityIdentifyChamfersOptions& options,
                       ZEM::ResultType* result);
  bool EntityIsChamferUnder(int32_t entity, EntityIdentifyChamfersOptions& options,
                            ZEM::ResultType* result);

  // ---- Features, plates, offsets and coincident faces ----
  bool EntityHasDependentComplexFeature(int32_t entity);
  bool EntityHasDependentFeature(int32_t entity);
  bool EntityHasDependentRigidFeature(int32_t entity);
  int32_t DetermineCPFForConnector(int32_t connector);
  int32_t DetermineConnectorForCPF(int32_t feature);
  int32_t FaceGetPlate(int32_t face);
  bool FaceGetCoiControlFaces(int32_t face, std::vector<int32_t>& out);
  bool FaceGetOffsetFaces(int32_t face, std::vector<int32_t>& first,
                          std::vector<int32_t>& second);
  bool FaceGetOffsetData(int32_t face, std::vector<ZEMOffsetData>& out);
  bool FaceGetOpposedOffsetData(int32_t face, std::vector<ZEMOffsetData>& out);
  bool FaceIsInOffset(int32_t face);
  bool FaceIsLayerFace(int32_t face);
  bool FaceIsThicknessFace(int32_t face);
  int32_t TopolGetComplexFeature(int32_t topol);
  int32_t TopolGetFeature(int32_t topol);
  int32_t TopolGetRigidFeature(int32_t topol);
  bool TopolHasComplexFeature(int32_t topol);
  bool TopolHasRigidFeature(int32_t topol);
  bool TopolHasFeature(int32_t topol);
  bool TopolIsRemainVariational(int32_t topol);
  bool TopolHasAssociatedNonVariationalComplexFeature(int32_t topol);
  bool TopolHasNonVariationalComplexFeature(int32_t topol);
  int FaceFindSlotdogs(Interaction* session, int32_t face, std::vector<Slotdog>& out);
  // Identifies blends with the toolkit and keeps the chains.
  uint64_t FaceIdentifyBlends(KWMIdentifyBlendsOptions& options, const std::vector<int32_t>& faces,
                              ZEM::BlendIdentifyType type, BlendChainDataUnit* chains,
                              std::vector<int32_t>* blends, int flags, ZEM::ResultType* result);

 private:
  Interaction* m_interaction;
  int m_operationCount = 0;
  std::vector<int32_t> m_nonBlendFaces;
  bool m_allowAdditionalExpansion = false;
  TemporaryNotchBlendLabelManager* m_notchBlendLabelManager = nullptr;
  int m_cacheFullyUsedCount = 0;
  int m_cachePrePopulateCount = 0;
  int m_cacheSemiUsedCount = 0;
  int m_callIdentifyKnownChamferCount = 0;
  int m_callFeatureFindGeometricChamfersCount = 0;
};

}  // namespace ZEMUNIT015
