/*
 * Answers two chamfer questions about one entity from three-state fields, running an
 * identification through the model cache only while the field is unset. Once a field is set no
 * method here changes it again, and each stored answer raises the cache's populate count once. An
 * identification may store the answer on its own, so the populate methods look at the field again
 * before they write it.
 */
#include "finders/identify/ChamferDataObject.h"

#include <vector>

#include "finders/identify/DataCacheObject.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/ModelDataCache.h"

namespace ZEMUNIT015 {

namespace {

// Callers may pass null. Success is not written here, so a caller that reads the result must give
// it a start value.
void Fail(ZEM::ResultType* result) {
  if (result != nullptr) *result = ZEM::ResultTypeFailure;
}

}  // namespace

bool ChamferDataObject::IsChamfer(EntityIdentifyChamfersOptions& options, ZEM::ResultType* result) {
  // Populating can succeed and still leave the field unset, when none of the three searches is
  // asked for. The answer is then false, no failure is reported and the question stays open.
  if (m_isChamfer == BooleanDataUnset && !PopulateIsChamfer(options)) {
    Fail(result);
    return false;
  }
  return m_isChamfer == BooleanDataTrue;
}

bool ChamferDataObject::HasDependentChamfers(EntityIdentifyChamfersOptions& options,
                                             ZEM::ResultType* result) {
  if (m_hasDependentChamfers == BooleanDataUnset && !PopulateHasDependentChamfers(options))
    Fail(result);
  // An answer still unset at this point is reported as a failure, so false without a failure means
  // that no chamfers depend on the entity.
  if (m_hasDependentChamfers == BooleanDataUnset) {
    Fail(result);
    return false;
  }
  return m_hasDependentChamfers == BooleanDataTrue;
}

bool ChamferDataObject::Store(BooleanDataType& field, bool value) {
  // The first answer wins: a later value, even a different one, is refused and not counted.
  if (field != BooleanDataUnset) return false;
  field = ToBooleanData(value);
  m_owner->GetModelDataCache()->m_cachePopulateCount++;
  return true;
}

bool ChamferDataObject::SetIsChamfer(bool isChamfer) { return Store(m_isChamfer, isChamfer); }

bool ChamferDataObject::SetHasDependentChamfers(bool hasDependents) {
  return Store(m_hasDependentChamfers, hasDependents);
}

bool ChamferDataObject::PopulateIsChamfer(EntityIdentifyChamfersOptions& options) {
  ModelDataCache* cache = m_owner->GetModelDataCache();
  if (options.m_identifyLabelledChamfers) {
    std::vector<int32_t> found;
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    if (!cache->IdentifyChamfers({m_owner->GetEntityTag()}, options, ZEM::ChamferIdentifyType(0),
                                 found, nullptr, result, true))
      return false;
    // An identification that stored the answer itself has answered the question too.
    if (m_isChamfer == BooleanDataUnset) {
      m_isChamfer = ToBooleanData(!found.empty());
      cache->m_cachePopulateCount++;
    }
    return true;
  }
  // The geometric and unlabelled searches run only through the cache's own identification.
  return !options.m_findGeometricChamfers && !options.m_identifyUnlabelledChamfers;
}

bool ChamferDataObject::PopulateHasDependentChamfers(EntityIdentifyChamfersOptions& options) {
  ModelDataCache* cache = m_owner->GetModelDataCache();
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const uint64_t count = cache->EntityIdentifyChamfers(
      {m_owner->GetEntityTag()}, ZEM::ChamferIdentifyType(1), options, nullptr, nullptr, &result);
  // A failed identification is not remembered as "none": the state stays open.
  if (result != ZEM::ResultTypeSuccess) return false;
  if (m_hasDependentChamfers == BooleanDataUnset) {
    m_hasDependentChamfers = ToBooleanData(count != 0);
    cache->m_cachePopulateCount++;
  }
  return true;
}

}  // namespace ZEMUNIT015
