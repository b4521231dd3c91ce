/*
 * Gathers what the cache knows about one tag in separate data objects, each made on first request
 * and kept for later ones. The data objects get a pointer back to this one, through which they
 * reach the tag, the session and the interface version. The test methods only look at what has
 * been made already and create nothing.
 */
#include "finders/identify/DataCacheObject.h"

#include "finders/identify/BlendDataObject.h"
#include "finders/identify/ChamferDataObject.h"
#include "finders/identify/CoiControlDataObject.h"
#include "finders/identify/FeatureDataObject.h"
#include "finders/identify/LaminarEdgeControlDataObject.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/OffsetDataObject.h"
#include "finders/identify/SheetMetalDataObject.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The slot keeps ownership, so callers must not delete the returned pointer; it ends with the
// slot's owner.
template <typename T>
T* GetOrMake(std::unique_ptr<T>& slot, DataCacheObject* owner) {
  if (!slot) slot = std::make_unique<T>(owner);
  return slot.get();
}

}  // namespace

DataCacheObject::DataCacheObject(ModelDataCache* cache, int32_t tag) : m_cache(cache), m_tag(tag) {}

// Defined here, where the data types are complete, as the unique_ptr slots need in order to delete
// them.
DataCacheObject::~DataCacheObject() = default;

Interaction* DataCacheObject::GetInteraction() const { return m_cache->GetInteraction(); }

// Without a session a default version is returned, so callers need no null check of their own.
ZEM::Version DataCacheObject::GetInterfaceVersion() const {
  Interaction* session = GetInteraction();
  return session != nullptr ? session->GetInterfaceVersion() : ZEM::Version{};
}

bool DataCacheObject::IsFaceOrEdge() const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  LXUtils& lx = session->GetLXUtils();
  return lx.EntityIsFace(m_tag) || lx.EntityIsEdge(m_tag);
}

// The slot is tested first, so the kind of the tag is looked up only until the object exists. For
// a tag that is neither face nor edge, or without a session, the result is null and callers must
// check for it.
BlendDataObject* DataCacheObject::GetOrMakeBlendDataObject() {
  if (!m_blend && !IsFaceOrEdge()) return nullptr;
  return GetOrMake(m_blend, this);
}

ChamferDataObject* DataCacheObject::GetOrMakeChamferDataObject() {
  if (!m_chamfer && !IsFaceOrEdge()) return nullptr;
  return GetOrMake(m_chamfer, this);
}

// Unlike the blend and chamfer objects, this one is made for any kind of tag, so the result is not
// null.
CoiControlDataObject* DataCacheObject::GetOrMakeCoiControlDataObject() {
  return GetOrMake(m_coiControl, this);
}

SheetMetalDataObject* DataCacheObject::GetOrMakeSheetMetalDataObject() {
  return GetOrMake(m_sheetMetal, this);
}

LaminarEdgeControlDataObject* DataCacheObject::GetOrMakeLaminarEdgeControlDataObject() {
  return GetOrMake(m_laminarEdgeControl, this);
}

FeatureDataObject* DataCacheObject::GetOrMakeFeatureDataObject() {
  return GetOrMake(m_feature, this);
}

OffsetDataObject* DataCacheObject::GetOrMakeOffsetDataObject() {
  return GetOrMake(m_offset, this);
}

bool DataCacheObject::TestCheckFeatureDataContents(
    RPFFaceType rpfFaceType, ZEM::FeatureType featureType, int32_t feature,
    BooleanDataType nonVariationalComplex, BooleanDataType dependentRigid,
    BooleanDataType dependentComplex, BooleanDataType associatedNonVariationalComplex) const {
  return m_feature &&
         m_feature->TestCheckContents(rpfFaceType, featureType, feature, nonVariationalComplex,
                                      dependentRigid, dependentComplex,
                                      associatedNonVariationalComplex);
}

// None is also the answer when no feature object has been made yet.
RPFFaceType DataCacheObject::TestFaceGetRPFFaceTypeValue() const {
  return m_feature ? m_feature->TestGetRPFFaceTypeValue() : RPFFaceTypeNone;
}

bool DataCacheObject::TestCheckSheetMetalDataForEntity(bool layer, bool thickness,
                                                       int32_t plate) const {
  return m_sheetMetal && m_sheetMetal->TestCheckContents(layer, thickness, plate);
}

// Unset here can simply mean that nobody has requested the blend object.
int32_t DataCacheObject::TestFaceGetIsBlendValue() const {
  return m_blend ? m_blend->TestGetIsBlendValue() : BooleanDataUnset;
}

}  // namespace ZEMUNIT015
