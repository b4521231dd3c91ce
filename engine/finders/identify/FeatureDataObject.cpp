#include "finders/identify/FeatureDataObject.h"

#include <kwm/kwm.h>

#include <algorithm>
#include <vector>

#include "finders/identify/DataCacheObject.h"
#include "finders/identify/ModelDataCache.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The session's feature parameters for the entity's body; null without a session or body.
FeatureMultipleBodyParameters* ParametersOf(DataCacheObject* owner) {
  Interaction* session = owner->GetInteraction();
  return session != nullptr ? session->GetFeatureMultipleBodyParameters(owner->GetEntityTag())
                            : nullptr;
}

}  // namespace

void FeatureDataObject::DetermineFeature() {
  if (m_feature != kFeatureUnset) return;
  std::vector<int32_t> features;
  FeatureMultipleBodyParameters* params = ParametersOf(m_owner);
  if (params != nullptr)
    KWMUtils::TopolAskFeats(m_owner->GetInterfaceVersion(), m_owner->GetEntityTag(), *params,
                            features);
  if (features.empty()) {
    m_feature = 0;
    m_featureType = ZEM::FeatureTypeNone;
  } else {
    m_feature = features.front();
  }
}

void FeatureDataObject::DetermineFeatureType() {
  if (m_featureType != ZEM::FeatureTypeSimple) return;
  DetermineFeature();
  if (m_feature == 0) {
    m_featureType = ZEM::FeatureTypeNone;
    return;
  }
  // Another toolkit type leaves the type undetermined, so it is asked again next time.
  switch (KWMUtils::FeatAskType(m_owner->GetInterfaceVersion(), m_feature)) {
    case KWM_feat_rigid_c:
      m_featureType = ZEM::FeatureTypeRigid;
      break;
    case KWM_feat_complex_c:
      m_featureType = ZEM::FeatureTypeComplex;
      break;
    default:
      break;
  }
}

void FeatureDataObject::DetermineNonVariationalComplex() {
  if (m_nonVariationalComplex != BooleanDataUnset) return;
  FeatureMultipleBodyParameters* params = ParametersOf(m_owner);
  if (params == nullptr) {
    m_nonVariationalComplex = BooleanDataFalse;
    return;
  }
  const int32_t code = KWMUtils::TopolAskVariational(
      m_owner->GetInterfaceVersion(), m_owner->GetEntityTag(), m_feature, *params, nullptr);
  m_nonVariationalComplex = ToBooleanData(code == KWM_role_fixed_c || code == KWM_role_fixed_2_c);
}

void FeatureDataObject::DetermineDependentFeatures() {
  if (m_dependentRigid != BooleanDataUnset && m_dependentComplex != BooleanDataUnset) return;
  const ZEM::Version version = m_owner->GetInterfaceVersion();
  std::vector<int32_t> dependent;
  FeatureMultipleBodyParameters* params = ParametersOf(m_owner);
  if (params != nullptr)
    KWMUtils::EntityAskDependentFeats(version, m_owner->GetEntityTag(), *params, dependent);
  for (int32_t feature : dependent) {
    if (m_dependentRigid == BooleanDataTrue && m_dependentComplex == BooleanDataTrue) break;
    const int32_t type = KWMUtils::FeatAskType(version, feature);
    if (type == KWM_feat_rigid_c) m_dependentRigid = BooleanDataTrue;
    if (type == KWM_feat_complex_c) m_dependentComplex = BooleanDataTrue;
  }
  if (m_dependentRigid == BooleanDataUnset) m_dependentRigid = BooleanDataFalse;
  if (m_dependentComplex == BooleanDataUnset) m_dependentComplex = BooleanDataFalse;
}

void FeatureDataObject::DetermineRPFFaceTypes() {
  if (m_rpfFaceType != RPFFaceTypeUnset) return;
  Interaction* session = m_owner->GetInteraction();
  FeatureMultipleBodyParameters* params = ParametersOf(m_owner);
  const ZEM::Version version = m_owner->GetInterfaceVersion();
  std::vector<int32_t> rigid;
  if (params != nullptr)
    KWMUtils::TopolAskFeatsOfType(version, m_owner->GetEntityTag(), KWM_feat_rigid_c, *params,
                                  rigid);
  if (rigid.size() != 1) {
    m_rpfFaceType = RPFFaceTypeNone;
    return;
  }
  std::vector<int32_t> topols;
  KWMUtils::FeatAskTopolsCallback(version, rigid.front(), *params, topols);
  std::vector<int32_t> interior;
  session->GetLXUtils().FacesAskAdjacentFaces(topols, interior);
  std::sort(topols.begin(), topols.end());
  std::sort(interior.begin(), interior.end());
  ModelDataCache* cache = m_owner->GetModelDataCache();
  for (int32_t topol : topols) {
    const bool inside = std::binary_search(interior.begin(), interior.end(), topol);
    cache->GetOrMakeDataCacheObject(topol)->GetOrMakeFeatureDataObject()->SetRPFFaceType(
        inside ? RPFFaceTypeInterior : RPFFaceTypeBoundary, ZEM::FeatureTypeRigid);
  }
  // The loop above wrote this entity's own type, as one of the feature's faces.
}

void FeatureDataObject::SetRPFFaceType(RPFFaceType type, ZEM::FeatureType featureType) {
  m_rpfFaceType = type;
  m_featureType = featureType;
}

int32_t FeatureDataObject::GetFeature() {
  DetermineFeature();
  return m_feature;
}

ZEM::FeatureType FeatureDataObject::GetFeatureType() {
  DetermineFeatureType();
  return m_featureType;
}

bool FeatureDataObject::HasFeature() { return GetFeature() != 0; }

bool FeatureDataObject::HasRigidFeature() { return GetFeatureType() == ZEM::FeatureTypeRigid; }

bool FeatureDataObject::HasComplexFeature() { return GetFeatureType() == ZEM::FeatureTypeComplex; }

bool FeatureDataObject::HasNonVariationalComplexFeature() {
  if (!HasComplexFeature()) return false;
  DetermineNonVariationalComplex();
  return m_nonVariationalComplex == BooleanDataTrue;
}

bool FeatureDataObject::HasAssociatedNonVariationalComplexFeature() {
  if (HasNonVariationalComplexFeature()) return true;
  if (m_associatedNonVariationalComplex == BooleanDataUnset)
    m_associatedNonVariationalComplex =
        ToBooleanData(KWMUtils::TopolHasAssociatedNonVariationalComplexFeature(
            m_owner->GetInterfaceVersion(), m_owner->GetEntityTag()));
  return m_associatedNonVariationalComplex == BooleanDataTrue;
}

bool FeatureDataObject::HasDependentRigidFeature() {
  DetermineDependentFeatures();
  return m_dependentRigid == BooleanDataTrue;
}

bool FeatureDataObject::HasDependentComplexFeature() {
  DetermineDependentFeatures();
  return m_dependentComplex == BooleanDataTrue;
}

bool FeatureDataObject::HasDependentFeature() {
  DetermineDependentFeatures();
  return m_dependentRigid == BooleanDataTrue || m_dependentComplex == BooleanDataTrue;
}

RPFFaceType FeatureDataObject::GetRPFFaceType() {
  DetermineRPFFaceTypes();
  return m_rpfFaceType;
}

bool FeatureDataObject::TestCheckContents(RPFFaceType rpfFaceType, ZEM::FeatureType featureType,
                                          int32_t feature, BooleanDataType nonVariationalComplex,
                                          BooleanDataType dependentRigid,
                                          BooleanDataType dependentComplex,
                                          BooleanDataType associatedNonVariationalComplex) const {
  return m_rpfFaceType == rpfFaceType && m_featureType == featureType && m_feature == feature &&
         m_nonVariationalComplex == nonVariationalComplex && m_dependentRigid == dependentRigid &&
         m_dependentComplex == dependentComplex &&
         m_associatedNonVariationalComplex == associatedNonVariationalComplex;
}

}  // namespace ZEMUNIT015
