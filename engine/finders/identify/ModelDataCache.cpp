/*
 * Remembers what has been found out about the entities of a model, one DataCacheObject per tag, so
 * that blend, chamfer and laminar-edge questions need not be worked out again. Callers first ask
 * whether their options fit the cached data, through CanUseBlendDataCache or
 * CanUseChamferDataCache, and then read or fill the per-entity objects. Known negative answers can
 * be put in ahead of time by the prepopulating methods. The session supplies default options,
 * which are copied once and kept, and body-level facts come from the body information member.
 */
#include "finders/identify/ModelDataCache.h"

#include <cmath>

#include "configure/base/ConfigureOptions.h"
#include "edits/ModelStageTimer.h"
#include "finders/identify/BlendDataObject.h"
#include "finders/identify/ChamferDataObject.h"
#include "finders/identify/DataCacheObject.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/LaminarEdgeControlDataObject.h"
#include "finders/patterns/FeatureFinder.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kOperationTypeSheetMetal = 12;

// The bound is inclusive. A NaN on either side is never near, and neither are two equal
// infinities, as their difference is a NaN.
bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

ModelDataCache::ModelDataCache(Interaction* session)
    : m_interaction(session), m_bodyInformation(this) {
  SetAcceptableChamferOptionsParametersFromInteraction();
}

ModelDataCache::~ModelDataCache() { Reset(); }

// Destroys every per-entity object, so pointers obtained earlier from the cache dangle afterwards.
// The accepted chamfer options, the default blend options and the feature finder are kept, so they
// are not taken from the session again.
void ModelDataCache::Reset() {
  m_entities.clear();
  m_bodyInformation.Clear();
  m_ribbonBreakers.clear();
  m_connectorByCPF.clear();
  m_cpfByConnector.clear();
  m_cacheIsBlendDataCount = 0;
  m_cachePrePopulateCount = 0;
  m_cachePopulateCount = 0;
  m_cachePostPopulateCount = 0;
  m_kwmCalls = 0;
  m_totalKWMTime = 0.0;
  m_cacheFullyUsedCount = 0;
  m_cacheSemiUsedCount = 0;
  m_cacheNotUsedCount = 0;
  m_callIdentifyKnownChamferCount = 0;
  m_callFeatureFindGeometricChamfersCount = 0;
  m_notchBlendLabelManager = nullptr;
}

DataCacheObject* ModelDataCache::GetOrMakeDataCacheObject(int32_t tag) {
  // A new tag gets a null slot, filled on the next line. The objects live behind unique_ptr, so a
  // pointer handed out stays good while other tags are added, which the nested laminar-edge
  // questions rely on.
  std::unique_ptr<DataCacheObject>& slot = m_entities[tag];
  if (!slot) slot = std::make_unique<DataCacheObject>(this, tag);
  return slot.get();
}

// Looks up without creating, so the test questions built on it leave the number of cached entities
// unchanged.
const DataCacheObject* ModelDataCache::FindDataCacheObject(int32_t tag) const {
  auto found = m_entities.find(tag);
  return found != m_entities.end() ? found->second.get() : nullptr;
}

BlendDataObject* ModelDataCache::GetBlendDataObject(int32_t tag) {
  return GetOrMakeDataCacheObject(tag)->GetOrMakeBlendDataObject();
}

ChamferDataObject* ModelDataCache::GetChamferDataObject(int32_t tag) {
  return GetOrMakeDataCacheObject(tag)->GetOrMakeChamferDataObject();
}

// The session's defaults are copied on the first call only; later changes to them, or operations
// added later, don't reach the copy. Needs a session. The reference is to the shared record, so a
// caller that alters it alters it for everyone.
KWMIdentifyBlendsOptions& ModelDataCache::GetOrMakeDefaultIdentifyBlendsOptions() {
  if (!m_defaultBlendOptions) {
    m_defaultBlendOptions = std::make_unique<KWMIdentifyBlendsOptions>(
        m_interaction->GetDefaultFaceIdentifyBlendsOptions());
    OperationsManager* operations = m_interaction->GetOperationsManager();
    if (operations != nullptr &&
        operations->HasOperationsOfType(static_cast<ZEM::OperationType>(kOperationTypeSheetMetal)))
      m_defaultBlendOptions->m_keptBlendTest = true;
  }
  return *m_defaultBlendOptions;
}

// Null when the cache has no session; callers must check.
FeatureFinder* ModelDataCache::GetOrMakeFeatureFinder() {
  if (!m_featureFinder && m_interaction != nullptr)
    m_featureFinder = std::make_unique<FeatureFinder>(*m_interaction);
  return m_featureFinder.get();
}

// True only when this call made the options. False means either that there is no session or that
// they exist already, so callers test the pointer to tell the two apart.
bool ModelDataCache::SetAcceptableChamferOptionsParametersFromInteraction() {
  if (m_interaction == nullptr || m_acceptedChamferOptions) return false;
  m_acceptedChamferOptions = std::make_unique<EntityIdentifyChamfersOptions>(
      m_interaction->GetDefaultEntityIdentifyChamfersOptions());
  // Overrides the session's default, so a request that keeps chamfer chains does not match these
  // options.
  m_acceptedChamferOptions->m_keepChamferChains = false;
  return true;
}

bool ModelDataCache::CanUseChamferDataCache(EntityIdentifyChamfersOptions& asked) {
  if (!m_acceptedChamferOptions) {
    // The constructor has tried this already; without a session it fails again and the cache is
    // refused.
    const bool made = SetAcceptableChamferOptionsParametersFromInteraction();
    if (!m_acceptedChamferOptions) return made;
  }
  return ChamferOptionsAreCompatibleWithCacheData(*m_acceptedChamferOptions, asked);
}

// Switches and the offset type must be identical, while lengths may differ by 1e-8 and angles by
// 1e-11. Offset minimums of 1.0 and 1.000000005 match, being 5e-9 apart; 1.0 and 1.00000002 do
// not.
bool ModelDataCache::ChamferOptionsAreCompatibleWithCacheData(
    EntityIdentifyChamfersOptions& cached, EntityIdentifyChamfersOptions& asked) {
  // The version, the sheet-metal switch and the under ratio do not change what was found.
  return cached.m_keepChamferChains == asked.m_keepChamferChains &&
         cached.m_findGeometricChamfers == asked.m_findGeometricChamfers &&
         cached.m_identifyUnlabelledChamfers == asked.m_identifyUnlabelledChamfers &&
         cached.m_identifyLabelledChamfers == asked.m_identifyLabelledChamfers &&
         cached.m_offsetChamferType == asked.m_offsetChamferType &&
         Near(cached.m_tolerance, asked.m_tolerance, 1e-8) &&
         Near(cached.m_offsetMin, asked.m_offsetMin, 1e-8) &&
         Near(cached.m_offsetMax, asked.m_offsetMax, 1e-8) &&
         Near(cached.m_underAngleMin, asked.m_underAngleMin, 1e-11) &&
         Near(cached.m_underAngleMax, asked.m_underAngleMax, 1e-11);
}

// One option out of line is enough to bypass the cache: a request for labelled blends alone gets
// false, even if everything else fits.
bool ModelDataCache::CanUseBlendDataCache(KWMIdentifyBlendsOptions& options) {
  return options.m_identifyLabelledBlends && options.m_identifyUnlabelledBlends &&
         !options.m_toolkitFlag && !options.m_includeMutuallyDependentBlends &&
         options.m_blendCacheAllowed;
}

// Faces accumulate over calls, with repeats merged by the set, while the operation count is
// overwritten by the latest one. The faces are then entered in the cache as no blends; their
// dependents are left undetermined.
void ModelDataCache::AddNonBlendFaces(const std::vector<int32_t>& faces, uint64_t operationCount) {
  m_operationCount = operationCount;
  m_nonBlendFaces.insert(faces.begin(), faces.end());
  PrePopulateCacheWithFalse(faces, true, false);
}

// Returns the number of entities passed in, not the number of changes. The counter instead rises
// for each value an object accepts: three faces with both flags set return 3 and can add up to 6.
int ModelDataCache::PrePopulateCacheWithFalse(const std::vector<int32_t>& entities, bool notBlend,
                                              bool noDependents) {
  for (int32_t entity : entities) {
    BlendDataObject* blend = GetBlendDataObject(entity);
    if (blend == nullptr) continue;
    if (notBlend && blend->SetBlendAndRadius(false, 0.0, {}, false)) ++m_cachePrePopulateCount;
    if (noDependents && blend->SetDependentBlends({})) ++m_cachePrePopulateCount;
  }
  return static_cast<int>(entities.size());
}

// Returns how many chamfer objects were reached; a tag listed twice is counted twice.
int ModelDataCache::PrePopulateCacheWithKnownNonChamfers(std::vector<int32_t>& entities) {
  int made = 0;
  for (int32_t entity : entities) {
    ChamferDataObject* chamfer = GetChamferDataObject(entity);
    if (chamfer == nullptr) continue;
    ++made;
    chamfer->SetIsChamfer(false);
    ++m_cachePrePopulateCount;  // counted whether or not the object took it
  }
  return made;
}

// The new set replaces the former one, and each of its faces is entered as no blend with radius 0.
// Here the counter rises only when the object accepts the value.
void ModelDataCache::SetMutuallyDependentRibbonBreakers(std::set<int32_t>& faces) {
  m_ribbonBreakers = faces;
  for (int32_t face : m_ribbonBreakers) {
    BlendDataObject* blend = GetBlendDataObject(face);
    if (blend != nullptr && blend->SetBlendAndRadius(false, 0.0, {}, false))
      ++m_cachePrePopulateCount;
  }
}

// Looks through the entries until one holds a positive answer. Entries cached for another purpose
// may have no blend object, and entries known only to be no blend don't count.
bool ModelDataCache::HasBlendData() const {
  for (const auto& [tag, entry] : m_entities)
    if (const BlendDataObject* blend = entry->GetBlendDataObject();
        blend != nullptr && blend->IsBlendOrHasDependentBlends())
      return true;
  return false;
}

// The chamfer counterpart of HasBlendData, with the same treatment of missing objects and negative
// answers.
bool ModelDataCache::HasChamferData() const {
  for (const auto& [tag, entry] : m_entities)
    if (const ChamferDataObject* chamfer = entry->GetChamferDataObject();
        chamfer != nullptr && chamfer->IsChamferOrHasDependentChamfers())
      return true;
  return false;
}

bool ModelDataCache::HasSheetMetalBody() { return m_bodyInformation.CountSheetMetalBodies() > 0; }

// This and the three questions below are false until the accepted options exist. The edge and face
// questions read the same switch.
bool ModelDataCache::TestModelDataCacheIsSetupForCachingGeometricEdgeChamferData() const {
  return m_acceptedChamferOptions && m_acceptedChamferOptions->m_findGeometricChamfers;
}
bool ModelDataCache::TestModelDataCacheIsSetupForCachingGeometricFaceChamferData() const {
  return m_acceptedChamferOptions && m_acceptedChamferOptions->m_findGeometricChamfers;
}
bool ModelDataCache::TestModelDataCacheIsSetupForCachingKWMChamferData() const {
  return m_acceptedChamferOptions && m_acceptedChamferOptions->m_identifyLabelledChamfers;
}
bool ModelDataCache::TestModelDataCacheIsSetupForChamferChaining() const {
  return m_acceptedChamferOptions && m_acceptedChamferOptions->m_keepChamferChains;
}

// True when each listed body has the expected feature state; the first mismatch ends the check,
// and an empty map passes.
bool ModelDataCache::TestCheckFeatureBodiesContent(std::map<int32_t, bool>& bodies) {
  for (const auto& [body, feature] : bodies)
    if (m_bodyInformation.IsFeatureBody(ZEMBody(body)) != feature) return false;
  return true;
}

// The size is compared with all cached entities, whether or not they belong to sheet metal.
bool ModelDataCache::TestCheckSheetMetalData(int bodies, int size) {
  return m_bodyInformation.CountSheetMetalBodies() == bodies &&
         static_cast<int>(m_entities.size()) == size;
}

bool ModelDataCache::TestCheckSheetMetalDataForBody(int32_t body, bool sheetMetal) {
  return m_bodyInformation.IsSheetMetalBody(ZEMBody(body)) == sheetMetal;
}

// An entity that was never cached fails the check, even when the expected values are all false.
bool ModelDataCache::TestCheckSheetMetalDataForEntity(int32_t entity, bool layer, bool thickness,
                                                      int32_t plate) const {
  const DataCacheObject* entry = FindDataCacheObject(entity);
  return entry != nullptr && entry->TestCheckSheetMetalDataForEntity(layer, thickness, plate);
}

BooleanDataType ModelDataCache::TestFaceGetIsBlendValue(int32_t entity) const {
  const DataCacheObject* entry = FindDataCacheObject(entity);
  // Unset also stands for an entity the cache holds nothing about.
  return entry != nullptr ? static_cast<BooleanDataType>(entry->TestFaceGetIsBlendValue())
                          : BooleanDataUnset;
}

// The type test comes before the body gate, so tags that are neither edge nor face are turned away
// without consulting the body information.
bool ModelDataCache::EntityCanHaveLaminarEdgeControl(int32_t entity) {
  if (m_interaction == nullptr) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  if (!lx.EntityIsEdge(entity) && !lx.EntityIsFace(entity)) return false;
  // The body gate holds only while the session has an installed cache, whichever is asked.
  return m_interaction->GetModelDataCache(true) == nullptr ||
         m_bodyInformation.IsEntityInLaminarEdgeControlBody(entity);
}

bool ModelDataCache::EntityGetLaminarEdgeControls(int32_t entity,
                                                  std::vector<LaminarEdgeControlDataUnit>& out) {
  // Emptied before the gate, so a refused entity does not leave the previous entity's controls in
  // a list the caller reuses.
  out.clear();
  // The gate precedes the lookup, so refused entities get no cache entry.
  if (!EntityCanHaveLaminarEdgeControl(entity)) return false;
  return GetOrMakeDataCacheObject(entity)
      ->GetOrMakeLaminarEdgeControlDataObject()
      ->GetLaminarEdgeControls(out);
}
bool ModelDataCache::EntityHasLaminarEdgeControl(int32_t entity) {
  if (!EntityCanHaveLaminarEdgeControl(entity)) return false;
  return GetOrMakeDataCacheObject(entity)
      ->GetOrMakeLaminarEdgeControlDataObject()
      ->HasLaminarEdgeControl();
}

// Both maps are filled from either question, so each direction asks the toolkit at most once.
int32_t ModelDataCache::DetermineCPFForConnector(int32_t connector) {
  auto known = m_cpfByConnector.find(connector);
  if (known != m_cpfByConnector.end()) return known->second;
  if (m_interaction == nullptr) return 0;
  const int32_t cpf = KWMUtils::JointFindCornerFeature(
      connector, *m_interaction->GetFeatureMultipleBodyParameters(connector));
  // Stored both ways: if connector 40 yields 71, a later DetermineConnectorForCPF(71) returns 40
  // from the map.
  m_cpfByConnector[connector] = cpf;
  m_connectorByCPF[cpf] = connector;
  return cpf;
}

// The mirror of DetermineCPFForConnector. Without a session, an unknown tag gives 0 and neither
// map is changed.
int32_t ModelDataCache::DetermineConnectorForCPF(int32_t cpf) {
  auto known = m_connectorByCPF.find(cpf);
  if (known != m_connectorByCPF.end()) return known->second;
  if (m_interaction == nullptr) return 0;
  const int32_t connector = KWMUtils::FeatAskPlatesAndJoints(
      cpf, *m_interaction->GetFeatureMultipleBodyParameters(cpf), nullptr);
  m_connectorByCPF[cpf] = connector;
  m_cpfByConnector[connector] = cpf;
  return connector;
}

// Returns 0 and leaves the output list alone when there is no session, no configure options, an
// algorithm other than 2 or no finder. The finder is built on the cache's own session, while the
// search runs with the session passed in.
int ModelDataCache::FaceFindSlotdogs(Interaction* session, int32_t face,
                                     std::vector<Slotdog>& out) {
  ConfigureOptions* configure = session != nullptr ? session->GetConfigureOptions() : nullptr;
  if (configure == nullptr || configure->GetConfigureAlgorithm() != 2) return 0;
  FeatureFinder* finder = GetOrMakeFeatureFinder();
  if (finder == nullptr) return 0;
  // Created after the early returns, so a call that does no search starts no stage; it lives until
  // the search has returned.
  ModelStageTimer stage(session, 194);
  return static_cast<int>(finder->FindSlotdogs(*session, face, out));
}

}  // namespace ZEMUNIT015
