// The cache's feature and offset queries: each is answered by the entity's feature or offset
// data object, behind a gate on the entity's class and, while a cache is installed, its body.
#include <vector>

#include "finders/identify/DataCacheObject.h"
#include "finders/identify/FeatureDataObject.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/OffsetDataObject.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The data object's answer, or the query's default when the gate gave no object.
template <typename Data, typename Answer>
Answer AskOr(Data* data, Answer (Data::*question)(), Answer none) {
  return data != nullptr ? (data->*question)() : none;
}

}  // namespace

bool ModelDataCache::EntityCanHaveFeature(int32_t entity) {
  if (m_interaction == nullptr) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  if (!lx.EntityIsVertex(entity) && !lx.EntityIsEdge(entity) && !lx.EntityIsFace(entity))
    return false;
  return m_interaction->GetModelDataCache(true) == nullptr ||
         m_bodyInformation.IsEntityInFeatureBody(entity);
}

bool ModelDataCache::FaceCanHaveOffset(int32_t face) {
  if (m_interaction == nullptr || !m_interaction->GetLXUtils().EntityIsFace(face)) return false;
  return m_interaction->GetModelDataCache(true) == nullptr ||
         m_bodyInformation.IsEntityInOffsetBody(face);
}

FeatureDataObject* ModelDataCache::FeatureDataOf(int32_t entity) {
  if (!EntityCanHaveFeature(entity)) return nullptr;
  return GetOrMakeDataCacheObject(entity)->GetOrMakeFeatureDataObject();
}

OffsetDataObject* ModelDataCache::OffsetDataOf(int32_t face) {
  if (!FaceCanHaveOffset(face)) return nullptr;
  return GetOrMakeDataCacheObject(face)->GetOrMakeOffsetDataObject();
}

int32_t ModelDataCache::TopolGetFeature(int32_t topol) {
  return AskOr(FeatureDataOf(topol), &FeatureDataObject::GetFeature, 0);
}

int32_t ModelDataCache::TopolGetRigidFeature(int32_t topol) {
  FeatureDataObject* data = FeatureDataOf(topol);
  return data != nullptr && data->HasRigidFeature() ? data->GetFeature() : 0;
}

int32_t ModelDataCache::TopolGetComplexFeature(int32_t topol) {
  FeatureDataObject* data = FeatureDataOf(topol);
  return data != nullptr && data->HasComplexFeature() ? data->GetFeature() : 0;
}

bool ModelDataCache::TopolHasFeature(int32_t topol) {
  return AskOr(FeatureDataOf(topol), &FeatureDataObject::HasFeature, false);
}

bool ModelDataCache::TopolHasRigidFeature(int32_t topol) {
  return AskOr(FeatureDataOf(topol), &FeatureDataObject::HasRigidFeature, false);
}

bool ModelDataCache::TopolHasComplexFeature(int32_t topol) {
  return AskOr(FeatureDataOf(topol), &FeatureDataObject::HasComplexFeature, false);
}

bool ModelDataCache::TopolHasNonVariationalComplexFeature(int32_t topol) {
  return AskOr(FeatureDataOf(topol), &FeatureDataObject::HasNonVariationalComplexFeature, false);
}

bool ModelDataCache::TopolHasAssociatedNonVariationalComplexFeature(int32_t topol) {
  return AskOr(FeatureDataOf(topol), &FeatureDataObject::HasAssociatedNonVariationalComplexFeature,
               false);
}

bool ModelDataCache::TopolIsRemainVariational(int32_t topol) {
  FeatureDataObject* data = FeatureDataOf(topol);
  return data != nullptr && data->HasComplexFeature() && !data->HasNonVariationalComplexFeature();
}

bool ModelDataCache::EntityHasDependentRigidFeature(int32_t entity) {
  return AskOr(FeatureDataOf(entity), &FeatureDataObject::HasDependentRigidFeature, false);
}

bool ModelDataCache::EntityHasDependentComplexFeature(int32_t entity) {
  return AskOr(FeatureDataOf(entity), &FeatureDataObject::HasDependentComplexFeature, false);
}

bool ModelDataCache::EntityHasDependentFeature(int32_t entity) {
  return AskOr(FeatureDataOf(entity), &FeatureDataObject::HasDependentFeature, false);
}

RPFFaceType ModelDataCache::FaceGetRPFFaceType(int32_t face) {
  return AskOr(FeatureDataOf(face), &FeatureDataObject::GetRPFFaceType, RPFFaceTypeNone);
}

bool ModelDataCache::FaceIsInOffset(int32_t face) {
  return AskOr(OffsetDataOf(face), &OffsetDataObject::IsInOffset, false);
}

bool ModelDataCache::FaceGetOffsetData(int32_t face, std::vector<ZEMOffsetData>& out) {
  OffsetDataObject* data = OffsetDataOf(face);
  return data != nullptr && data->GetOffsetData(out);
}

bool ModelDataCache::FaceGetOffsetFaces(int32_t face, std::vector<int32_t>& first,
                                        std::vector<int32_t>& second) {
  OffsetDataObject* data = OffsetDataOf(face);
  return data != nullptr && data->GetOffsetFaces(first, second);
}

bool ModelDataCache::FaceGetAllignedOffsetData(int32_t face, ZEMOffsetData& out) {
  OffsetDataObject* data = OffsetDataOf(face);
  return data != nullptr && data->GetAlignedOffsetData(out);
}

bool ModelDataCache::FaceGetOpposedOffsetData(int32_t face, ZEMOffsetData& out) {
  OffsetDataObject* data = OffsetDataOf(face);
  return data != nullptr && data->GetOpposedOffsetData(out);
}

void ModelDataCache::ShareOffsetDataWithOtherFaces(int32_t face, const ZEMOffsetData& data) {
  for (const std::vector<int32_t>* side : {&data.GetSide1Faces(), &data.GetSide2Faces()})
    for (int32_t other : *side)
      if (other != face)
        GetOrMakeDataCacheObject(other)->GetOrMakeOffsetDataObject()->StoreOffsetData(data);
}

bool ModelDataCache::TestCheckFeatureDataContents(
    int32_t entity, RPFFaceType rpfFaceType, ZEM::FeatureType featureType, int32_t feature,
    BooleanDataType nonVariationalComplex, BooleanDataType dependentRigid,
    BooleanDataType dependentComplex, BooleanDataType associatedNonVariationalComplex) const {
  const DataCacheObject* entry = FindDataCacheObject(entity);
  return entry != nullptr && entry->TestCheckFeatureDataContents(
                                 rpfFaceType, featureType, feature, nonVariationalComplex,
                                 dependentRigid, dependentComplex, associatedNonVariationalComplex);
}

RPFFaceType ModelDataCache::TestFaceGetRPFFaceTypeValue(int32_t entity) const {
  const DataCacheObject* entry = FindDataCacheObject(entity);
  return entry != nullptr ? entry->TestFaceGetRPFFaceTypeValue() : RPFFaceTypeNone;
}

}  // namespace ZEMUNIT015
