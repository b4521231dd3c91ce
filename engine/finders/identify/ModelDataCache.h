// The per-session cache of identification results: whether entities are blends or chamfers,
// their unders and chains, offsets, plates and features, kept per entity so that repeated
// questions during configure and update reach the toolkit once.
//
// Entries and body records are ordered maps of owned objects: populations write into other
// entries while a caller holds a pointer to its own, so nothing may move.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "finders/identify/BodyInformationMap.h"
#include "finders/identify/DataCacheTypes.h"

namespace ZEMUNIT015 {

// The types below are named without being defined, which is enough for pointers, references,
// function signatures and the arguments of containers. Code that calls into one of them, or
// receives the options returned by value from WithMutuallyDependentOptions, has to include the
// header that defines it.
class BlendDataObject;
class BlendDataUnit;
class ChamferDataObject;
class ChamferDataUnit;
class DataCacheObject;
class FeatureDataObject;
class FeatureFinder;
class EntityIdentifyChamfersOptions;
class Interaction;
class LaminarEdgeControlDataUnit;
class OffsetDataObject;
class Slotdog;
class BlendChainDataUnit;
class KWMIdentifyBlendsOptions;
class TemporaryNotchBlendLabelManager;
class ZEMOffsetData;
}  // namespace ZEMUNIT015

// Declared at global scope, between the two namespace blocks, because inside ZEMUNIT015 the same
// line would introduce a different type and ConvertChamferIdentifyResult would no longer accept
// the toolkit's struct.
struct KWM_FACE_identify_blends_r_s;

namespace ZEMUNIT015 {

// The blend queries share one path. A guard turns away suppressed, sessionless or unsuitable
// requests, the options are copied from the default record, FaceIdentifyBlends answers, and
// details such as unders are then read from the entity's record or from the returned chain. Plate,
// layer, thickness and coincidence-control queries check the kind of body first and then ask the
// face's own record. Mutual dependency is itself worked out by identifying blends, so
// identification and that test can call each other; the option m_includeMutuallyDependentBlends is
// what stops the nesting.
class ModelDataCache {
 public:
  // Explicit, so that a session pointer does not turn into a whole new, empty cache by implicit
  // conversion. The blend guards test the pointer and answer false or 0 for a null session, so a
  // new query needs such a guard before it uses m_interaction.
  explicit ModelDataCache(Interaction* session);
  // Defined out of line because the owned objects sit behind unique_ptr to types that are only
  // forward declared here. Their deletion has to be compiled where those types are complete;
  // defaulting the destructor in this header would not compile for them.
  ~ModelDataCache();
  // Copying is ruled out: the entries are uniquely owned, and callers hold raw pointers to records
  // that belong to this one instance.
  ModelDataCache(const ModelDataCache&) = delete;
  ModelDataCache& operator=(const ModelDataCache&) = delete;

  Interaction* GetInteraction() const { return m_interaction; }
  // Forgets every answer; keeps the session, the switches, what the operations declared and the
  // option records and finder.
  void Reset();

  // ---- Entries ----
  std::size_t GetCacheSize() const { return m_entities.size(); }
  // Callers must be ready for null: the blend queries test the pointer before each use. The record
  // stays the property of the cache, so the pointer must not be deleted or kept beyond the life of
  // the entry.
  BlendDataObject* GetBlendDataObject(int32_t tag);
  ChamferDataObject* GetChamferDataObject(int32_t tag);
  // Hands out the shared record itself and not a copy. A query that needs another setting copies
  // it into a local first, as WithMutuallyDependentOptions does; writing through this reference
  // would change the options of later default queries.
  KWMIdentifyBlendsOptions& GetOrMakeDefaultIdentifyBlendsOptions();
  FeatureFinder* GetOrMakeFeatureFinder();
  BodyInformationMap& GetBodyInformationMap() { return m_bodyInformation; }

  // ---- Options the cached answers hold for ----
  bool CanUseChamferDataCache(EntityIdentifyChamfersOptions& asked);
  static bool ChamferOptionsAreCompatibleWithCacheData(EntityIdentifyChamfersOptions& cached,
                                                       EntityIdentifyChamfersOptions& asked);
  bool CanUseBlendDataCache(KWMIdentifyBlendsOptions& options);

  // ---- Refresh and pre-population ----
  uint64_t GetOperationCount() const { return m_operationCount; }
  const std::set<int32_t>& GetNonBlendFaces() const { return m_nonBlendFaces; }
  void AddNonBlendFaces(const std::vector<int32_t>& faces, uint64_t operationCount);
  int PrePopulateCacheWithFalse(const std::vector<int32_t>& entities, bool notBlend,
                                bool noDependents);
  int PrePopulateCacheWithKnownNonChamfers(std::vector<int32_t>& entities);
  void SetMutuallyDependentRibbonBreakers(std::set<int32_t>& faces);
  const std::set<int32_t>& GetMutuallyDependentRibbonBreakers() const { return m_ribbonBreakers; }
  void SetAllowAdditionalExpansion(bool allow) { m_allowAdditionalExpansion = allow; }
  bool GetAllowAdditionalExpansion() const { return m_allowAdditionalExpansion; }
  // While this is set, the blend guards answer false before they look at the entity or reach
  // identification. A false from a query then means that nothing was asked, not that the entity is
  // no blend, so do not store such an answer as a finding.
  void SetIdentificationSuppressed(bool suppressed) { m_identificationSuppressed = suppressed; }
  bool GetIdentificationSuppressed() const { return m_identificationSuppressed; }
  // Keeps the address and nothing more. The manager set before is not deleted on replacement, and
  // passing null returns the cache to having none, which is also its starting state.
  void SetTemporaryNotchBlendLabelManager(TemporaryNotchBlendLabelManager* manager) {
    m_notchBlendLabelManager = manager;
  }
  TemporaryNotchBlendLabelManager* GetTemporaryNotchBlendLabelManager() const {
    return m_notchBlendLabelManager;
  }

  // ---- What configure came to know ----
  bool HasBlendData() const;
  bool HasChamferData() const;
  bool HasSheetMetalBody();

  // ---- Counters ----
  int GetCacheIsBlendDataCount() const { return m_cacheIsBlendDataCount; }
  int GetCachePrePopulateCount() const { return m_cachePrePopulateCount; }
  int GetCachePopulateCount() const { return m_cachePopulateCount; }
  int GetCachePostPopulateCount() const { return m_cachePostPopulateCount; }
  int GetKWMCalls() const { return m_kwmCalls; }
  double GetTotalKWMTime() const { return m_totalKWMTime; }
  int GetCacheFullyUsedCount() const { return m_cacheFullyUsedCount; }
  int GetCacheSemiUsedCount() const { return m_cacheSemiUsedCount; }
  int GetCacheNotUsedCount() const { return m_cacheNotUsedCount; }
  int GetIdentifyWithinCount() const { return 0; }
  int GetIdentifyDependentCount() const { return 0; }
  int GetIdentifyChainsCount() const { return 0; }
  int GetCallIdentifyKnownChamferCount() const { return m_callIdentifyKnownChamferCount; }
  int GetCallFeatureFindGeometricChamfersCount() const {
    return m_callFeatureFindGeometricChamfersCount;
  }
  void DebugOutputDataCounters() const {}

  // ---- Test hooks ----
  DataCacheObject* TestGetOrMakeDataCacheObject(int32_t tag) {
    return GetOrMakeDataCacheObject(tag);
  }
  bool TestSetAcceptableChamferOptionsParametersFromInteraction() {
    return SetAcceptableChamferOptionsParametersFromInteraction();
  }
  static bool TestChamferOptionsAreCompatibleWithCacheData(EntityIdentifyChamfersOptions& a,
                                                           EntityIdentifyChamfersOptions& b) {
    return ChamferOptionsAreCompatibleWithCacheData(a, b);
  }
  bool TestModelDataCacheIsSetupForCachingGeometricEdgeChamferData() const;
  bool TestModelDataCacheIsSetupForCachingGeometricFaceChamferData() const;
  bool TestModelDataCacheIsSetupForCachingKWMChamferData() const;
  bool TestModelDataCacheIsSetupForChamferChaining() const;
  // skip
  const EntityIdentifyChamfersOptions* TestGetAcceptedChamferOptions() const {
    // Null as long as no accepted options are stored. The cache keeps ownership, so the pointer is
    // good only until those options are replaced or dropped.
    return m_acceptedChamferOptions.get();
  }
  BodyInformation* TestGetBodyInformation(ZEMBody body) {
    return m_bodyInformation.TestGetBodyInformation(body);
  }
  bool TestCheckFeatureBodiesContent(std::map<int32_t, bool>& bodies);
  bool TestCheckSheetMetalData(int bodies, int size);
  bool TestCheckSheetMetalDataForBody(int32_t body, bool sheetMetal);
  bool TestCheckSheetMetalDataForEntity(int32_t entity, bool layer, bool thickness,
                                        int32_t plate) const;
  BooleanDataType TestFaceGetIsBlendValue(int32_t entity) const;
  bool TestCheckFeatureDataContents(int32_t entity, RPFFaceType rpfFaceType,
                                    ZEM::FeatureType featureType, int32_t feature,
                                    BooleanDataType nonVariationalComplex,
                                    BooleanDataType dependentRigid,
                                    BooleanDataType dependentComplex,
                                    BooleanDataType associatedNonVariationalComplex) const;
  RPFFaceType TestFaceGetRPFFaceTypeValue(int32_t entity) const;

  // ---- Blends ----
  bool EntityGetBlendExcChain(int32_t entity, std::vector<int32_t>& out);
  // The WithMutuallyDependent queries follow the same path as their plain namesakes but set
  // m_includeMutuallyDependentBlends on a copy of the default options. KeepMutuallyDependentBlend
  // then keeps every blend it is asked about, so blends that rest on one another stay in the
  // answer.
  bool EntityGetBlendExcChainWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  // The list forms put all entities into one identification call. One tag that is neither an edge
  // nor a face makes the whole call false, with nothing identified for the others.
  bool EntityGetBlendExcChainWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                   std::vector<int32_t>& out);
  // Differs from EntityGetBlendExcChain only in the identify type it passes on, 2 in place of 1.
  bool EntityGetBlendIncChain(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetBlendIncChainWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  // The result and the radius are separate answers. The radius is written only when identification
  // returns exactly one value, so give the variable a known value before the call and do not read
  // a true result as proof that it was set.
  bool EntityGetBlendRadius(int32_t entity, double& radius);
  bool EntityGetBlendRadiusWithMutuallyDependent(int32_t entity, double& radius);
  // Flattens the sets of the overload below into one list. The order of the sets is kept and an
  // under that occurs in two sets appears twice, for example {4, 7} and {7, 9} become 4, 7, 7, 9.
  // On false the list keeps its old content.
  bool EntityGetBlendUnders(int32_t entity, std::vector<int32_t>& out);
  // Keeps the unders grouped as the blend record groups them. True says that the entity is a
  // blend; if no record can be had for it, the result is still true and the output is left as it
  // was.
  bool EntityGetBlendUnders(int32_t entity, std::vector<std::vector<int32_t>>& out);
  bool EntityGetBlendUndersWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  // Takes the unders from the chain that the identification call returns, where the plain form
  // reads them from the entity's record. It asks for exactly one result and a non-empty first
  // chain, and otherwise returns false without touching the output.
  bool EntityGetBlendUndersWithMutuallyDependent(int32_t entity,
                                                 std::vector<std::vector<int32_t>>& out);
  bool EntityGetDependentBlends(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetDependentBlends(const std::vector<int32_t>& entities, std::vector<int32_t>& out);
  bool EntityGetDependentBlendsWithMutuallyDependent(int32_t entity, std::vector<int32_t>& out);
  bool EntityGetDependentBlendsWithMutuallyDependent(const std::vector<int32_t>& entities,
                                                     std::vector<int32_t>& out);
  bool EntityGetLaminarEdgeControls(int32_t entity, std::vector<LaminarEdgeControlDataUnit>& out);
  // Appends to the list without clearing it. Blends found by one call are added once and in
  // ascending tag order, but entries already present are not compared, so repeated calls with the
  // same list can leave duplicates.
  bool EntityGetMutuallyDependentBlends(int32_t entity, std::vector<int32_t>& out);
  // Drops both the labelled-blend condition and the radius comparison, so an under that is too
  // large for EntityGetMutuallyDependentBlends still counts here.
  bool EntityGetMutuallyDependentBlendsNoChecks(int32_t entity, std::vector<int32_t>& out);
  bool EntityHasLaminarEdgeControl(int32_t entity);
  bool EntityIsBlend(int32_t entity);
  bool EntityIsBlend(const std::vector<int32_t>& entities, std::vector<int32_t>& out);
  // Reads the entity's record without running an identification. False also covers a tag that is
  // no face and a face whose body is not held to contain labelled blends.
  bool EntityIsBlendLabelledOnly(int32_t entity);
  // Having dependent blends is not enough for true: at least one of them must also name the entity
  // among its unders.
  bool EntityIsBlendUnder(int32_t entity);
  bool EntityIsBlendUnderLabelledOnly(int32_t entity);
  bool EntityIsBlendWithMutuallyDependent(int32_t entity);
  bool EntityIsBlendWithMutuallyDependent(const std::vector<int32_t>& entities,
                                          std::vector<int32_t>& out);
  bool EntityIsMutuallyDependentBlendNoChecks(int32_t entity);

  // ---- Chamfers ----
  uint64_t EntityIdentifyChamfers(const std::vector<int32_t>& faces, ZEM::ChamferIdentifyType type,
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
  void TestCallIdentifyChamfers(ZEM::Version version, const std::vector<int32_t>& entities,
                                ZEM::ChamferIdentifyType type, std::vector<int32_t>& chamfers,
                                EntityIdentifyChamfersOptions& options,
                                std::vector<std::vector<ChamferDataUnit>>& chains,
                                ZEM::ResultType& result);

  // ---- Features, plates, offsets and coincident faces ----
  bool EntityHasDependentComplexFeature(int32_t entity);
  bool EntityHasDependentFeature(int32_t entity);
  bool EntityHasDependentRigidFeature(int32_t entity);
  int32_t DetermineCPFForConnector(int32_t connector);
  int32_t DetermineConnectorForCPF(int32_t feature);
  // Zero stands for no plate, and is also the answer for a tag that is no face or a face outside a
  // sheet-metal body.
  int32_t FaceGetPlate(int32_t face);
  // False without touching the output when the face fails the body check. Otherwise the face's
  // coincidence-control record decides both the result and the content.
  bool FaceGetCoiControlFaces(int32_t face, std::vector<int32_t>& out);
  bool FaceGetOffsetFaces(int32_t face, std::vector<int32_t>& first, std::vector<int32_t>& second);
  bool FaceGetOffsetData(int32_t face, std::vector<ZEMOffsetData>& out);
  bool FaceGetOpposedOffsetData(int32_t face, ZEMOffsetData& out);
  bool FaceGetAllignedOffsetData(int32_t face, ZEMOffsetData& out);
  // The relation stored with every face of its two sides but the given one.
  void ShareOffsetDataWithOtherFaces(int32_t face, const ZEMOffsetData& data);
  bool FaceIsInOffset(int32_t face);
  // Not the opposite of FaceIsThicknessFace: a face outside a sheet-metal body gets false from
  // both, so one must not be derived by negating the other.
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
  RPFFaceType FaceGetRPFFaceType(int32_t face);
  int FaceFindSlotdogs(Interaction* session, int32_t face, std::vector<Slotdog>& out);
  // Which of the faces are blends, or which blends hang off them, with their radii and, on
  // request, their chains; the cache answers first and learns what the toolkit answers.
  uint64_t FaceIdentifyBlends(KWMIdentifyBlendsOptions& options, const std::vector<int32_t>& faces,
                              ZEM::BlendIdentifyType type, BlendChainDataUnit* chains,
                              std::vector<int32_t>* blends, std::vector<double>* radii,
                              ZEM::ResultType* result);

  // ---- Mutual dependency and ribbons ----
  bool EntityIsMutuallyDependentBlend(int32_t face, bool checkLabelled, bool useRadiusRatio,
                                      std::vector<int32_t>* unders,
                                      std::vector<int32_t>* dependents);
  // True means that the blend stays in the results, false that it is to be dropped. The unders are
  // those already found for the face; they are handed on to the mutual-dependency test, which
  // works on its own copy.
  bool KeepMutuallyDependentBlend(KWMIdentifyBlendsOptions& options, int32_t face,
                                  std::vector<int32_t>& unders);
  bool IsBoundarySheetMetalRPFBlend(int32_t face);
  // Null options stand for the default ones. Without ribbon breakers the answer is false before
  // any record is fetched.
  bool EntityIsRibbonBlend(int32_t face, KWMIdentifyBlendsOptions* options);
  // Extends mutuallyDependent, breakersMet and undersByFace as it explores, and these stay filled
  // even when it returns false. False means that no breakers are set or that more than two were
  // met. True means that the run was judged, and an empty ribbon then says that no consistent
  // choice came out, so callers have to look at the set as well as the result.
  bool GenerateRibbonForMutuallyDependentBlend(
      KWMIdentifyBlendsOptions& options, int32_t face, std::set<int32_t>& mutuallyDependent,
      std::set<int32_t>& breakersMet, std::set<int32_t>& ribbon,
      std::map<int32_t, std::vector<std::vector<int32_t>>>& undersByFace);
  // Records a verdict reached elsewhere, without identifying anything. The radius is measured from
  // the face only when it is a blend; otherwise zero is stored.
  void PrePopulateCacheForMutuallyDependentBlend(int32_t face,
                                                 const std::vector<std::vector<int32_t>>& unders,
                                                 bool isBlend);
  // Touches only an entry that already exists. Marking an unknown face does nothing and adds no
  // entry.
  void SetAsNonRibbonBlend(int32_t face);

 private:
  // Face to the ordered set of its unders, or under to the faces on it.
  using RibbonLinks = std::map<int32_t, std::set<int32_t>>;

  // Friendship lets the record classes use the private steps and fields of the cache, so renaming
  // or changing one of those can break code outside this class.
  friend class BlendDataObject;
  friend class ChamferDataObject;
  friend class FeatureDataObject;

  // The queries dereference the result at once, so this has to deliver an object for every tag
  // they pass. They call it after their own checks, which keeps records from being made for
  // entities that cannot have the data.
  DataCacheObject* GetOrMakeDataCacheObject(int32_t tag);
  bool EntityCanHaveLaminarEdgeControl(int32_t entity);
  bool EntityCanHaveFeature(int32_t entity);
  // The last argument picks the body test by member pointer, so that sheet-metal,
  // coincidence-control and labelled-blend questions share the same session and face checks.
  bool FaceCanBeOnBodyOfKind(int32_t face, bool (BodyInformationMap::*kind)(int32_t));

  // Steps of blend identification.
  void IdentifyBlendsCachedData(KWMIdentifyBlendsOptions& options,
                                const std::vector<int32_t>& faces, ZEM::BlendIdentifyType type,
                                bool chainsRequested, std::vector<int32_t>& answered,
                                std::vector<int32_t>& toIdentify, std::vector<int32_t>& blends,
                                std::vector<double>& radii);
  bool ExpandFacesForIdentification(const std::vector<int32_t>& faces, ZEM::BlendIdentifyType type,
                                    KWMIdentifyBlendsOptions& options, bool chainsRequested,
                                    std::vector<int32_t>& expanded);
  bool IdentifyBlendsNoCachedData(const std::vector<int32_t>& faces,
                                  KWMIdentifyBlendsOptions& options, ZEM::BlendIdentifyType type,
                                  bool expanded, BlendChainDataUnit& chains,
                                  std::vector<int32_t>& blends, std::vector<double>& radii,
                                  std::map<int32_t, std::vector<int32_t>>& dependants);
  void GetBlendCandidates(const std::vector<int32_t>& entities, ZEM::BlendIdentifyType type,
                          bool identifyChamfers, bool expanded, std::vector<int32_t>& candidates,
                          std::vector<int32_t>& edges);
  bool FaceIsBlendCandidate(int32_t face, bool identifyChamfers);
  bool FaceIsDependentBlendCandidate(int32_t face, bool identifyChamfers);
  int32_t CallIdentifyBlends(const std::vector<int32_t>& faces, const std::vector<int32_t>& edges,
                             ZEM::BlendIdentifyType type, bool expanded,
                             KWMIdentifyBlendsOptions& options, BlendChainDataUnit& chains,
                             std::map<int32_t, std::vector<int32_t>>& dependants);
  void AddAdditionalDependentBlends(const std::vector<int32_t>& faces, BlendChainDataUnit& chains,
                                    std::map<int32_t, std::vector<int32_t>>& dependants);
  std::vector<int32_t> FaceGetAdjacentLabelledBlends(int32_t face, const std::set<int32_t>& known);
  std::vector<int32_t> FaceGetFurtherLabelledBlends(int32_t face,
                                                    const std::vector<int32_t>& ringOne);
  // Appends the coincidence-control partners of the faces present on entry.
  void AddCoiControlFaces(std::vector<int32_t>& faces);
  void IdentifyBlendsProcessResults(KWMIdentifyBlendsOptions& options, BlendChainDataUnit& chains,
                                    const BlendChainDataUnit& notchChains,
                                    std::vector<int32_t>& blends, std::vector<double>& radii);
  // Steps of the ribbon of a run of mutually dependent blends.
  bool CollectRibbonWithoutBreakers(const std::set<int32_t>& mutuallyDependent,
                                    RibbonLinks& undersMap, std::set<int32_t>& ribbon);
  // Takes every second member of the run, starting with the given one. False means that some
  // member could not be reached, and the ribbon may then hold a partial choice that the caller
  // must discard. The links are not const because looking up a face without unders adds an empty
  // entry.
  static bool WalkRibbonFromEnd(int32_t start, const std::set<int32_t>& mutuallyDependent,
                                RibbonLinks& undersMap, std::set<int32_t>& ribbon);
  // Works inwards from two ends so that both are treated alike. It hands over to WalkRibbonFromEnd
  // for a run with an odd number of members, where alternating from one end already picks the
  // other end too.
  static bool WalkRibbonFromBothEnds(int32_t a, int32_t b,
                                     const std::set<int32_t>& mutuallyDependent,
                                     RibbonLinks& undersMap, std::set<int32_t>& ribbon);
  // Labels the notch chain holding the first kept blend, if any; false drops the kept chain.
  bool LabelNotchChainOf(const BlendChainDataUnit& notchChains, std::vector<BlendDataUnit>& kept);
  bool PassesSimpleBlendChecks(int32_t face, const std::vector<int32_t>& unders, bool cacheable,
                               bool closing, bool installed);
  void PostPopulateBlendCache(KWMIdentifyBlendsOptions& options,
                              const std::vector<int32_t>& identified, ZEM::BlendIdentifyType type,
                              bool expanded, const BlendChainDataUnit& chains,
                              const std::vector<int32_t>& blends, const std::vector<double>& radii,
                              std::map<int32_t, std::vector<int32_t>>& dependants);
  void PopulateBlendDataFromChains(const BlendChainDataUnit& chains);
  void PostPopulateDependentBlends(const std::vector<int32_t>& identified,
                                   const BlendChainDataUnit& chains);
  void RestrictResultsToInputFaces(ZEM::BlendIdentifyType type, const std::vector<int32_t>& faces,
                                   BlendChainDataUnit* chains, std::vector<int32_t>& blends,
                                   std::vector<double>& radii);
  void RestrictExpandedResults(const std::vector<int32_t>& faces, ZEM::BlendIdentifyType type,
                               KWMIdentifyBlendsOptions& options, std::vector<int32_t>& blends,
                               std::vector<double>& radii);
  void RemoveInputFacesFromDependents(const std::vector<int32_t>& faces,
                                      ZEM::BlendIdentifyType type, BlendChainDataUnit* chains,
                                      std::vector<int32_t>& blends, std::vector<double>& radii);

  // Steps of chamfer identification.
  bool IdentifyChamfers(const std::vector<int32_t>& entities,
                        EntityIdentifyChamfersOptions& options, ZEM::ChamferIdentifyType type,
                        std::vector<int32_t>& chamfers,
                        std::vector<std::vector<ChamferDataUnit>>* chains, ZEM::ResultType& result,
                        bool geometricAllowed);
  void IdentifyChamfersCachedData(EntityIdentifyChamfersOptions& options,
                                  const std::vector<int32_t>& entities,
                                  ZEM::ChamferIdentifyType type, std::vector<int32_t>& answered,
                                  std::vector<int32_t>& toIdentify, std::vector<int32_t>& found,
                                  std::vector<std::vector<ChamferDataUnit>>* chains);
  bool IdentifyChamfersKWMCall(const std::vector<int32_t>& entities,
                               EntityIdentifyChamfersOptions& options,
                               ZEM::ChamferIdentifyType type, std::vector<int32_t>& chamfers,
                               std::vector<std::vector<ChamferDataUnit>>& chains,
                               ZEM::ResultType& result);
  void CallIdentifyChamfers(ZEM::Version version, const std::vector<int32_t>& entities,
                            ZEM::ChamferIdentifyType type, std::vector<int32_t>& chamfers,
                            EntityIdentifyChamfersOptions& options,
                            std::vector<std::vector<ChamferDataUnit>>& chains,
                            ZEM::ResultType& result);
  static void ConvertChamferIdentifyResult(const KWM_FACE_identify_blends_r_s& found,
                                           std::vector<int32_t>& chamfers,
                                           std::vector<std::vector<ChamferDataUnit>>& chains);
  static void SplitChamferChains(std::vector<std::vector<ChamferDataUnit>>& chains);
  uint64_t CallFeatureFindGeometricChamfers(Interaction* session,
                                            const std::vector<int32_t>& entities,
                                            EntityIdentifyChamfersOptions& options,
                                            std::vector<int32_t>& chamfers,
                                            std::vector<std::vector<ChamferDataUnit>>& within,
                                            std::vector<std::vector<ChamferDataUnit>>& outside,
                                            std::set<int32_t>& rejected, ZEM::ResultType& result);
  bool CallIdentifyKnownChamfer(Interaction* session, EntityIdentifyChamfersOptions& options,
                                int32_t entity, std::vector<ChamferDataUnit>& chain);
  bool IdentifyDependentGeometricChamfers(const std::vector<int32_t>& entities,
                                          EntityIdentifyChamfersOptions& options,
                                          std::vector<int32_t>& found,
                                          std::vector<std::vector<ChamferDataUnit>>* chains,
                                          ZEM::ResultType& result);
  static void FindDependentChamfersInChains(const std::set<int32_t>& seeds,
                                            const std::vector<std::vector<ChamferDataUnit>>& chains,
                                            std::vector<int32_t>& found,
                                            std::vector<std::vector<ChamferDataUnit>>* chainsOut);
  void PostPopulateChamferCache(const std::vector<int32_t>& entities,
                                EntityIdentifyChamfersOptions& options,
                                ZEM::ChamferIdentifyType type, const std::vector<int32_t>& found,
                                const std::vector<std::vector<ChamferDataUnit>>& chains,
                                const std::vector<std::vector<ChamferDataUnit>>& outside,
                                const std::set<int32_t>& rejected, bool cacheable);
  void AddChamferToCache(const ChamferDataUnit& unit);
  // The one chamfer record found for the entity, when exactly one was.
  bool IdentifyOneChamfer(int32_t entity, EntityIdentifyChamfersOptions& options,
                          ChamferDataUnit& first, ZEM::ResultType* result);

  // The blend queries' common steps.
  bool AllEntitiesAreEdgesOrFaces(const std::vector<int32_t>& entities);
  // False covers a refused list as well as an empty result, so the two cannot be told apart from
  // the return value.
  bool AskBlendsOfList(const std::vector<int32_t>& entities, ZEM::BlendIdentifyType type,
                       bool withMutuallyDependent, std::vector<int32_t>& out);
  // The guard of the single-entity queries. Because it also tests the suppression switch and the
  // session, callers may use m_interaction once it has returned true.
  bool IsBlendQueryEntity(int32_t entity);
  bool IsLabelledBlendQueryFace(int32_t face);
  // Returns a copy by value, so the changed flag lives only as long as the caller's own options.
  KWMIdentifyBlendsOptions WithMutuallyDependentOptions();
  // The three outputs are optional and may be null. Zero means either that the guard refused the
  // entity or that identification found nothing.
  uint64_t AskBlends(int32_t entity, ZEM::BlendIdentifyType type, bool withMutuallyDependent,
                     std::vector<int32_t>* blends, std::vector<double>* radii,
                     BlendChainDataUnit* chains);
  bool FaceCanHaveOffset(int32_t face);
  FeatureDataObject* FeatureDataOf(int32_t entity);
  OffsetDataObject* OffsetDataOf(int32_t face);
  // The look-up for const methods such as the Test checks on stored values, which cannot go
  // through the non-const GetOrMakeDataCacheObject.
  const DataCacheObject* FindDataCacheObject(int32_t tag) const;
  bool SetAcceptableChamferOptionsParametersFromInteraction();

  // Supplies the toolkit access, the operations manager and the radius ratio used by the blend
  // queries. It may be null, and those queries check for that before their first use.
  Interaction* m_interaction;
  bool m_allowAdditionalExpansion = false;
  std::map<int32_t, std::unique_ptr<DataCacheObject>> m_entities;
  BodyInformationMap m_bodyInformation;
  std::map<int32_t, int32_t> m_connectorByCPF;
  std::map<int32_t, int32_t> m_cpfByConnector;
  int m_cacheIsBlendDataCount = 0;
  int m_cachePrePopulateCount = 0;
  int m_cachePopulateCount = 0;
  int m_cachePostPopulateCount = 0;
  int m_kwmCalls = 0;
  double m_totalKWMTime = 0.0;
  int m_cacheFullyUsedCount = 0;
  int m_cacheSemiUsedCount = 0;
  int m_cacheNotUsedCount = 0;
  int m_callIdentifyKnownChamferCount = 0;
  int m_callFeatureFindGeometricChamfersCount = 0;
  // Read by the entity, list and labelled guards and by the mutual-dependency and boundary tests.
  // A new query that reaches identification has to honour it as well, or it will run while the
  // others stand still.
  bool m_identificationSuppressed = false;
  // Faces at which the search for a ribbon stops. While the set is empty no ribbon is looked for,
  // and KeepMutuallyDependentBlend drops a mutually dependent blend unless one of its earlier
  // conditions keeps it.
  std::set<int32_t> m_ribbonBreakers;
  uint64_t m_operationCount = 0;
  std::set<int32_t> m_nonBlendFaces;
  TemporaryNotchBlendLabelManager* m_notchBlendLabelManager = nullptr;
  std::unique_ptr<EntityIdentifyChamfersOptions> m_acceptedChamferOptions;
  // The base from which each query takes its copy. The labelled-only query, for example, flips two
  // flags on its copy and still uses this unchanged record for the final under check.
  std::unique_ptr<KWMIdentifyBlendsOptions> m_defaultBlendOptions;
  // Made by the feature finder's own code once it stands; never made before.
  std::unique_ptr<FeatureFinder> m_featureFinder;
};

}  // namespace ZEMUNIT015
