#include "finders/identify/ChamferDataObject.h"

#include "finders/identify/DataCacheObject.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

namespace {

void Fail(ZEM::ResultType* result) {
  if (result != nullptr) *result = static_cast<ZEM::ResultType>(5);
}

}  // namespace

bool ChamferDataObject::IsChamfer(EntityIdentifyChamfersOptions& options,
                                  ZEM::ResultType* result) {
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
  if (m_hasDependentChamfers == BooleanDataUnset) {
    Fail(result);
    return false;
  }
  return m_hasDependentChamfers == BooleanDataTrue;
}

bool ChamferDataObject::Store(BooleanDataType& field, bool value) {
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
  if (options.m_identifyLabelledChamfers) {
    // The within identification through the cache comes with chamfer identification.
    ZEM_NOT_BUILT();
  }
  // The geometric and unlabelled searches run only through the cache's own identification.
  return !options.m_findGeometricChamfers && !options.m_identifyUnlabelledChamfers;
}

bool ChamferDataObject::PopulateHasDependentChamfers(EntityIdentifyChamfersOptions&) {
  // The dependent identification through the cache comes with chamfer identification; a
  // failed one must leave the state undetermined rather than remember "none".
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
