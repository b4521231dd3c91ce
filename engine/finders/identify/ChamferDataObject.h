// What the cache knows about one entity as a chamfer: whether it is one and whether chamfers
// depend on it, each taken once.
#pragma once

#include <zem/Enums.h>

#include "finders/identify/DataCacheTypes.h"

namespace ZEMUNIT015 {

class DataCacheObject;
class EntityIdentifyChamfersOptions;

class ChamferDataObject {
 public:
  explicit ChamferDataObject(DataCacheObject* owner) : m_owner(owner) {}

  // The options matter only while the state is unset; a stored answer is returned whatever options
  // a later call brings.
  bool IsChamfer(EntityIdentifyChamfersOptions& options, ZEM::ResultType* result);
  bool HasDependentChamfers(EntityIdentifyChamfersOptions& options, ZEM::ResultType* result);
  bool SetIsChamfer(bool isChamfer);
  bool SetHasDependentChamfers(bool hasDependents);

  bool HasChamferDataPopulated() const { return m_isChamfer != BooleanDataUnset; }
  bool HasDependentChamfersDataPopulated() const {
    return m_hasDependentChamfers != BooleanDataUnset;
  }
  // Reads the stored states and starts no identification, so false can also mean that the answer
  // is not known yet.
  bool IsChamferOrHasDependentChamfers() const {
    return m_isChamfer == BooleanDataTrue || m_hasDependentChamfers == BooleanDataTrue;
  }

  BooleanDataType TestGetIsChamferValue() const { return m_isChamfer; }
  BooleanDataType TestGetHasDependentChamfersValue() const { return m_hasDependentChamfers; }
  DataCacheObject* TestGetDataCacheObject() const { return m_owner; }

 private:
  bool PopulateIsChamfer(EntityIdentifyChamfersOptions& options);
  bool PopulateHasDependentChamfers(EntityIdentifyChamfersOptions& options);
  // Writes an unset field only; false means that an earlier answer was kept.
  bool Store(BooleanDataType& field, bool value);

  // Not owned, and must not be null: populating and storing reach the cache through it.
  DataCacheObject* m_owner;
  BooleanDataType m_isChamfer = BooleanDataUnset;
  BooleanDataType m_hasDependentChamfers = BooleanDataUnset;
};

}  // namespace ZEMUNIT015
