#include "finders/identify/BlendDataObject.h"

#include <algorithm>

#include "finders/identify/DataCacheObject.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

void Fail(ZEM::ResultType* result) {
  if (result != nullptr) *result = static_cast<ZEM::ResultType>(5);
}

bool Copy(const std::vector<int32_t>& from, std::vector<int32_t>& out) {
  out = from;
  return !out.empty();
}

}  // namespace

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
  if (m_isBlend != BooleanDataUnset || m_isRibbonBlend != BooleanDataUnset) return false;
  if (isRibbon && !isBlend) return false;
  if (isBlend) {
    m_isBlend = BooleanDataTrue;
    m_unders = unders;
  } else {
    m_isBlend = BooleanDataFalse;
    m_isLabelledBlend = BooleanDataFalse;
  }
  m_radius = radius;
  m_isRibbonBlend = ToBooleanData(isRibbon);
  m_owner->GetModelDataCache()->m_cacheIsBlendDataCount++;
  return true;
}

bool BlendDataObject::SetDependentBlends(const std::vector<int32_t>& blends) {
  if (m_hasDependentBlends != BooleanDataUnset) return false;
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
    const auto end = m_dependentBlends.begin() + static_cast<std::ptrdiff_t>(before);
    if (std::find(m_dependentBlends.begin(), end, blend) == end) m_dependentBlends.push_back(blend);
  }
  return true;
}

void BlendDataObject::SetExcChain(const std::vector<int32_t>& chain) {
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

bool BlendDataObject::PopulateBlendData(KWMIdentifyBlendsOptions&) {
  m_owner->GetModelDataCache()->m_cachePopulateCount++;
  // The single-face identification through the cache comes with blend identification.
  ZEM_NOT_BUILT();
}

bool BlendDataObject::PopulateDependentBlends(KWMIdentifyBlendsOptions&) {
  m_owner->GetModelDataCache()->m_cachePopulateCount++;
  ZEM_NOT_BUILT();
}

void BlendDataObject::DetermineLabelledBlend() {
  Interaction* session = m_owner->GetInteraction();
  if (session == nullptr || !session->GetLXUtils().EntityIsFace(m_owner->GetEntityTag())) {
    m_isLabelledBlend = BooleanDataFalse;
    return;
  }
  // The labelled-only toolkit request comes with blend identification.
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
