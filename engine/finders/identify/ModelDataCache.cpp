// The identification queries wait for the identification code; the bookkeeping is inline.
#include "finders/identify/ModelDataCache.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

int ModelDataCache::PrePopulateCacheWithFalse(const std::vector<int32_t>&, bool, bool) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetBlendExcChain(int32_t, std::vector<int32_t>&) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityGetBlendExcChainWithMutuallyDependent(int32_t, std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetBlendExcChainWithMutuallyDependent(const std::vector<int32_t>&,
                                                                 std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetBlendIncChain(int32_t, std::vector<int32_t>&) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityGetBlendIncChainWithMutuallyDependent(int32_t, std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetBlendRadius(int32_t, double&) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityGetBlendRadiusWithMutuallyDependent(int32_t, double&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetBlendUnders(int32_t, std::vector<int32_t>&) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityGetBlendUnders(int32_t, std::vector<std::vector<int32_t>>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetBlendUndersWithMutuallyDependent(int32_t, std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetBlendUndersWithMutuallyDependent(int32_t,
                                                               std::vector<std::vector<int32_t>>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetDependentBlends(int32_t, std::vector<int32_t>&) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityGetDependentBlends(const std::vector<int32_t>&, std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetDependentBlendsWithMutuallyDependent(int32_t, std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetDependentBlendsWithMutuallyDependent(const std::vector<int32_t>&,
                                                                   std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetLaminarEdgeControls(int32_t,
                                                  std::vector<LaminarEdgeControlDataUnit>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetMutuallyDependentBlends(int32_t, std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityGetMutuallyDependentBlendsNoChecks(int32_t, std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityHasLaminarEdgeControl(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityIsBlend(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityIsBlend(const std::vector<int32_t>&, std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityIsBlendLabelledOnly(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityIsBlendUnder(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityIsBlendUnderLabelledOnly(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityIsBlendWithMutuallyDependent(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityIsBlendWithMutuallyDependent(const std::vector<int32_t>&,
                                                        std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityIsMutuallyDependentBlendNoChecks(int32_t) { ZEM_NOT_BUILT(); }
uint64_t ModelDataCache::EntityIdentifyChamfers(
    const std::vector<int32_t>&, ZEM::ChamferIdentifyType, EntityIdentifyChamfersOptions&,
    std::vector<int32_t>*, std::vector<std::vector<ChamferDataUnit>>*, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}
int ModelDataCache::EntityGetChamferUnders(int32_t, EntityIdentifyChamfersOptions&,
                                           std::vector<int32_t>&, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}
int ModelDataCache::EntityGetChamferUnders(int32_t, EntityIdentifyChamfersOptions&,
                                           std::vector<std::vector<int32_t>>&, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityIsChamfer(int32_t, EntityIdentifyChamfersOptions&, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityIsChamferUnder(int32_t, EntityIdentifyChamfersOptions&,
                                          ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::EntityHasDependentComplexFeature(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityHasDependentFeature(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::EntityHasDependentRigidFeature(int32_t) { ZEM_NOT_BUILT(); }
int32_t ModelDataCache::DetermineCPFForConnector(int32_t) { ZEM_NOT_BUILT(); }
int32_t ModelDataCache::DetermineConnectorForCPF(int32_t) { ZEM_NOT_BUILT(); }
int32_t ModelDataCache::FaceGetPlate(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::FaceGetCoiControlFaces(int32_t, std::vector<int32_t>&) { ZEM_NOT_BUILT(); }
bool ModelDataCache::FaceGetOffsetFaces(int32_t, std::vector<int32_t>&, std::vector<int32_t>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::FaceGetOffsetData(int32_t, std::vector<ZEMOffsetData>&) { ZEM_NOT_BUILT(); }
bool ModelDataCache::FaceGetOpposedOffsetData(int32_t, std::vector<ZEMOffsetData>&) {
  ZEM_NOT_BUILT();
}
bool ModelDataCache::FaceIsInOffset(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::FaceIsLayerFace(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::FaceIsThicknessFace(int32_t) { ZEM_NOT_BUILT(); }
int32_t ModelDataCache::TopolGetComplexFeature(int32_t) { ZEM_NOT_BUILT(); }
int32_t ModelDataCache::TopolGetFeature(int32_t) { ZEM_NOT_BUILT(); }
int32_t ModelDataCache::TopolGetRigidFeature(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::TopolHasComplexFeature(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::TopolHasRigidFeature(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::TopolHasFeature(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::TopolIsRemainVariational(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::TopolHasAssociatedNonVariationalComplexFeature(int32_t) { ZEM_NOT_BUILT(); }
bool ModelDataCache::TopolHasNonVariationalComplexFeature(int32_t) { ZEM_NOT_BUILT(); }
int ModelDataCache::FaceFindSlotdogs(Interaction*, int32_t, std::vector<Slotdog>&) {
  ZEM_NOT_BUILT();
}
uint64_t ModelDataCache::FaceIdentifyBlends(KWMIdentifyBlendsOptions&, const std::vector<int32_t>&,
                                            ZEM::BlendIdentifyType, BlendChainDataUnit*,
                                            std::vector<int32_t>*, int, ZEM::ResultType*) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
