/*
 * Holds what is known about one entity as a blend and works it out on the first question. The
 * answers are three-state values: while one is unset, a getter runs a populate step that asks the
 * model data cache or the toolkit, and once it is true or false the stored answer is returned. The
 * options passed in therefore matter only for the call that does the work. The setters let the
 * cache store answers in advance, and most of them refuse to replace one that is already settled.
 * A failed identification leaves the state unset, so the next question tries again.
 */
#include "finders/identify/BlendDataObject.h"

#include <kwm/kwm.h>

#include <algorithm>
#include <map>
#include <set>

#include "edits/ModelStageTimer.h"
#include "finders/identify/BlendChainDataUnit.h"
#include "finders/identify/DataCacheObject.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The result pointer is optional, and success is never written, so a caller has to initialise its
// code before asking.
void Fail(ZEM::ResultType* result) {
  if (result != nullptr) *result = ZEM::ResultTypeFailure;
}

bool Copy(const std::vector<int32_t>& from, std::vector<int32_t>& out) {
  out = from;
  return !out.empty();
}

}  // namespace

// A radius of -1 means the question could not be answered, while a face found not to be a blend
// gets 0 from PopulateBlendData.
bool BlendDataObject::IsBlend(KWMIdentifyBlendsOptions& options, double& radius,
                              ZEM::ResultType* result) {
  if (m_isBlend == BooleanDataUnset && !PopulateBlendData(options)) {
    Fail(result);
    radius = -1.0;
    return false;
  }
  radius = m_radius;
  return m_isBlend == BooleanDataTrue;
}

bool BlendDataObject::IsRibbonBlend(KWMIdentifyBlendsOptions& options, ZEM::ResultType* result) {
  if (m_isRibbonBlend == BooleanDataUnset && !PopulateBlendData(options)) Fail(result);
  return m_isRibbonBlend == BooleanDataTrue;
}

// When the identification fails the unders stay empty and the answer is false; unlike IsBlend,
// this gives the caller no sign of the failure.
bool BlendDataObject::IsUnder(KWMIdentifyBlendsOptions& options, int32_t entity) {
  if (m_isBlend == BooleanDataUnset) PopulateBlendData(options);
  return std::any_of(m_unders.begin(), m_unders.end(), [entity](const std::vector<int32_t>& set) {
    return std::find(set.begin(), set.end(), entity) != set.end();
  });
}

bool BlendDataObject::IsLabelledBlend() {
  if (m_isLabelledBlend == BooleanDataUnset) DetermineLabelledBlend();
  return m_isLabelledBlend == BooleanDataTrue;
}

bool BlendDataObject::GetDependentBlends(KWMIdentifyBlendsOptions& options,
                                         std::vector<int32_t>& out, ZEM::ResultType* result) {
  if (m_hasDependentBlends == BooleanDataUnset && !PopulateDependentBlends(options)) Fail(result);
  // The state decides here: if it is still unset there is no answer, and out is left untouched. A
  // false return with out assigned means the entity is known to have no dependent blends.
  if (m_hasDependentBlends == BooleanDataUnset) {
    Fail(result);
    return false;
  }
  out = m_dependentBlends;
  return m_hasDependentBlends == BooleanDataTrue;
}

bool BlendDataObject::GetExcChain(std::vector<int32_t>& out) const { return Copy(m_excChain, out); }
bool BlendDataObject::GetIncChain(std::vector<int32_t>& out) const { return Copy(m_incChain, out); }

bool BlendDataObject::GetUnders(std::vector<std::vector<int32_t>>& out) const {
  out = m_unders;
  return !out.empty();
}

bool BlendDataObject::SetBlendAndRadius(bool isBlend, double radius,
                                        const std::vector<std::vector<int32_t>>& unders,
                                        bool isRibbon) {
  // The blend and ribbon states are settled together and once, so a call that finds either one
  // known changes nothing. The next check, that a ribbon must also be a blend, likewise comes
  // before any member is written.
  if (m_isBlend != BooleanDataUnset || m_isRibbonBlend != BooleanDataUnset) return false;
  if (isRibbon && !isBlend) return false;
  if (isBlend) {
    m_isBlend = BooleanDataTrue;
    m_unders = unders;
  } else {
    m_isBlend = BooleanDataFalse;
    // A face that is no blend cannot be a labelled one, so this answer is settled too and saves
    // the toolkit call in DetermineLabelledBlend. The unders passed in are not stored in this
    // case.
    m_isLabelledBlend = BooleanDataFalse;
  }
  m_radius = radius;
  m_isRibbonBlend = ToBooleanData(isRibbon);
  m_owner->GetModelDataCache()->m_cacheIsBlendDataCount++;
  return true;
}

bool BlendDataObject::SetDependentBlends(const std::vector<int32_t>& blends) {
  if (m_hasDependentBlends != BooleanDataUnset) return false;
  // An empty list is an answer as well: it settles the state as false, which differs from unset.
  m_hasDependentBlends = ToBooleanData(!blends.empty());
  m_dependentBlends = blends;
  return true;
}

bool BlendDataObject::AddDependentBlends(const std::vector<int32_t>& blends) {
  if (m_hasDependentBlends == BooleanDataUnset) return SetDependentBlends(blends);
  m_hasDependentBlends = BooleanDataTrue;
  // Only members held before the call are skipped: repeats within the given list stay.
  const std::size_t before = m_dependentBlends.size();
  for (int32_t blend : blends) {
    // The end of the earlier members is computed afresh on each pass, because push_back may
    // reallocate and invalidate iterators. With {7} held and {7, 9, 9} given, 7 is skipped and the
    // result is {7, 9, 9}.
    const auto end = m_dependentBlends.begin() + static_cast<std::ptrdiff_t>(before);
    if (std::find(m_dependentBlends.begin(), end, blend) == end) m_dependentBlends.push_back(blend);
  }
  return true;
}

void BlendDataObject::SetExcChain(const std::vector<int32_t>& chain) {
  // The flag is set for an empty chain too, which keeps a chain set as empty apart from one that
  // was never set.
  m_excChainPopulated = true;
  m_excChain = chain;
}

void BlendDataObject::SetIncChain(const std::vector<int32_t>& chain) {
  m_incChainPopulated = true;
  m_incChain = chain;
}

bool BlendDataObject::SetAsNonRibbonBlend() {
  if (m_isRibbonBlend != BooleanDataUnset) return false;
  m_isRibbonBlend = BooleanDataFalse;
  return true;
}

// Identifies the entity alone, then corrects the answer when mutually dependent blends are not
// wanted, and stores it through SetBlendAndRadius. It returns false if the identification failed
// or the answer was refused because one was already stored.
bool BlendDataObject::PopulateBlendData(KWMIdentifyBlendsOptions& options) {
  ModelDataCache* cache = m_owner->GetModelDataCache();
  cache->m_cachePopulateCount++;
  const int32_t entity = m_owner->GetEntityTag();
  // With mutually dependent blends included the identification writes nothing into the cache.
  KWMIdentifyBlendsOptions copy = options;
  copy.m_includeMutuallyDependentBlends = true;
  BlendChainDataUnit chains;
  std::vector<int32_t> blends;
  std::vector<double> radii;
  std::map<int32_t, std::vector<int32_t>> dependants;
  const bool succeeded = cache->IdentifyBlendsNoCachedData(
      {entity}, copy, ZEM::BlendIdentifyType(5), false, chains, blends, radii, dependants);
  bool isBlend = succeeded && !blends.empty();
  bool isRibbon = false;
  std::vector<int32_t> mutuallyDependent;
  // The caller's options are tested here, not the copy, whose flag was just forced on.
  if (isBlend && !options.m_includeMutuallyDependentBlends &&
      cache->EntityGetMutuallyDependentBlendsNoChecks(entity, mutuallyDependent)) {
    std::set<int32_t> concerned(mutuallyDependent.begin(), mutuallyDependent.end());
    std::set<int32_t> breakersMet, ribbon;
    std::map<int32_t, std::vector<std::vector<int32_t>>> undersByFace;
    const bool made = cache->GenerateRibbonForMutuallyDependentBlend(
        options, entity, concerned, breakersMet, ribbon, undersByFace);
    // A mutually dependent blend counts as a blend only if it belongs to the generated ribbon, so
    // this overrides the earlier finding. If the entity is not in the ribbon, a radius found as
    // 2.5 is stored as 0 with the blend state false.
    isBlend = isRibbon = ribbon.count(entity) != 0;
    // The ribbon work also settles its other members, so they get their answers now. Without a
    // ribbon they are only marked as non-ribbon; with one, their unders and membership go into the
    // cache. The entity itself is skipped because it is stored at the end.
    for (int32_t other : concerned) {
      if (other == entity) continue;
      if (!made)
        cache->GetBlendDataObject(other)->SetAsNonRibbonBlend();
      else
        cache->PrePopulateCacheForMutuallyDependentBlend(other, undersByFace[other],
                                                         ribbon.count(other) != 0);
    }
  }
  const double radius = isBlend && !radii.empty() ? radii.front() : 0.0;
  std::vector<std::vector<int32_t>> unders;
  const auto& all = chains.GetAllBlendChains();
  // Unders are taken only when the result is exactly one chain of one unit, since only then do
  // they clearly belong to this entity. Otherwise they stay empty.
  if (all.size() == 1 && all.front().size() == 1) unders = all.front().front().GetBlendUnders();
  if (!succeeded) return false;
  return SetBlendAndRadius(isBlend, radius, unders, isRibbon);
}

bool BlendDataObject::PopulateDependentBlends(KWMIdentifyBlendsOptions& options) {
  ModelDataCache* cache = m_owner->GetModelDataCache();
  cache->m_cachePopulateCount++;
  BlendChainDataUnit chains;
  std::vector<int32_t> blends;
  std::vector<double> radii;
  std::map<int32_t, std::vector<int32_t>> dependants;
  cache->IdentifyBlendsNoCachedData({m_owner->GetEntityTag()}, options, ZEM::BlendIdentifyType(6),
                                    false, chains, blends, radii, dependants);
  // A state that is already settled by this point is kept, and the result of this identification
  // is dropped.
  if (m_hasDependentBlends != BooleanDataUnset) return false;
  m_hasDependentBlends = ToBooleanData(!blends.empty());
  m_dependentBlends = blends;
  return true;
}

void BlendDataObject::DetermineLabelledBlend() {
  Interaction* session = m_owner->GetInteraction();
  const int32_t face = m_owner->GetEntityTag();
  // Without a session or for an entity that is no face, the answer is settled as false for good,
  // unlike a failed toolkit call.
  if (session == nullptr || !session->GetLXUtils().EntityIsFace(face)) {
    m_isLabelledBlend = BooleanDataFalse;
    return;
  }
  KWM_FACE_identify_blends_o_s request{4, 0, 50880, 1, 0, 1, 0, 1e-8, 51130};
  KWM_FACE_identify_blends_r_s found{};
  int32_t code = 0;
  {
    // The inner block limits the timer's life to the toolkit call, so reading the result is
    // outside it.
    ModelStageTimer stage(session, 224);
    code = KWMUtils::FaceIdentifyBlendsRaw(m_owner->GetInterfaceVersion(), 1, &face, 50600,
                                           &request, &found);
  }
  // A failed question leaves the state open, so the next one tries again.
  if (code == 0) {
    bool any = false;
    // A chain counts only if it has a face array with at least one face, so a result made up of
    // empty chains means not labelled.
    for (int k = 0; found.chains != nullptr && k < found.n_chains; ++k)
      if (found.chains[k].faces != nullptr && found.chains[k].n_faces > 0) any = true;
    m_isLabelledBlend = ToBooleanData(any);
  }
  // The release is reached after success and failure alike. The record was zeroed at its
  // declaration, so its pointers are null if the call wrote nothing.
  KWM_FACE_identify_blends_r_f(&found);
}

}  // namespace ZEMUNIT015
