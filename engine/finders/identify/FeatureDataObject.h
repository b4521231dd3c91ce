// Which toolkit feature owns one entity, of what kind, whether it is non-variational there,
// which kinds of feature depend on it, and a face's role in its rigid feature; each asked of
// the toolkit once.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/DataCacheTypes.h"

namespace ZEMUNIT015 {

class DataCacheObject;

class FeatureDataObject {
 public:
  explicit FeatureDataObject(DataCacheObject* owner) : m_owner(owner) {}

  int32_t GetFeature();
  ZEM::FeatureType GetFeatureType();
  bool HasFeature();
  bool HasRigidFeature();
  bool HasComplexFeature();
  bool HasNonVariationalComplexFeature();
  bool HasAssociatedNonVariationalComplexFeature();
  bool HasDependentRigidFeature();
  bool HasDependentComplexFeature();
  bool HasDependentFeature();
  RPFFaceType GetRPFFaceType();

  // Written by the rigid-feature step of another face of the same feature.
  void SetRPFFaceType(RPFFaceType type, ZEM::FeatureType featureType);

  bool TestCheckContents(RPFFaceType rpfFaceType, ZEM::FeatureType featureType, int32_t feature,
                         BooleanDataType nonVariationalComplex, BooleanDataType dependentRigid,
                         BooleanDataType dependentComplex,
                         BooleanDataType associatedNonVariationalComplex) const;
  RPFFaceType TestGetRPFFaceTypeValue() const { return m_rpfFaceType; }

 private:
  static constexpr int32_t kFeatureUnset = -1;

  void DetermineFeature();
  void DetermineFeatureType();
  void DetermineNonVariationalComplex();
  void DetermineDependentFeatures();
  void DetermineRPFFaceTypes();

  DataCacheObject* m_owner;
  RPFFaceType m_rpfFaceType = RPFFaceTypeUnset;
  ZEM::FeatureType m_featureType = ZEM::FeatureTypeSimple;
  int32_t m_feature = kFeatureUnset;
  BooleanDataType m_nonVariationalComplex = BooleanDataUnset;
  BooleanDataType m_dependentRigid = BooleanDataUnset;
  BooleanDataType m_dependentComplex = BooleanDataUnset;
  BooleanDataType m_associatedNonVariationalComplex = BooleanDataUnset;
};

}  // namespace ZEMUNIT015
