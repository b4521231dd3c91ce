// One entity's entry in the model data cache: the data objects that hold its answers, each
// made on first use and owned here.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <memory>

#include "finders/identify/DataCacheTypes.h"

namespace ZEMUNIT015 {

class BlendDataObject;
class ChamferDataObject;
class CoiControlDataObject;
class FeatureDataObject;
class Interaction;
class LaminarEdgeControlDataObject;
class ModelDataCache;
class OffsetDataObject;
class SheetMetalDataObject;

class DataCacheObject {
 public:
  DataCacheObject(ModelDataCache* cache, int32_t tag);
  ~DataCacheObject();
  DataCacheObject(const DataCacheObject&) = delete;
  DataCacheObject& operator=(const DataCacheObject&) = delete;

  int32_t GetEntityTag() const { return m_tag; }
  ModelDataCache* GetModelDataCache() const { return m_cache; }
  Interaction* GetInteraction() const;
  ZEM::Version GetInterfaceVersion() const;

  BlendDataObject* GetBlendDataObject() const { return m_blend.get(); }
  ChamferDataObject* GetChamferDataObject() const { return m_chamfer.get(); }
  SheetMetalDataObject* GetSheetMetalDataObject() const { return m_sheetMetal.get(); }
  // Null unless the entity is a face or an edge.
  BlendDataObject* GetOrMakeBlendDataObject();
  ChamferDataObject* GetOrMakeChamferDataObject();
  CoiControlDataObject* GetOrMakeCoiControlDataObject();
  SheetMetalDataObject* GetOrMakeSheetMetalDataObject();
  LaminarEdgeControlDataObject* GetOrMakeLaminarEdgeControlDataObject();
  FeatureDataObject* GetOrMakeFeatureDataObject();
  OffsetDataObject* GetOrMakeOffsetDataObject();

  bool TestCheckSheetMetalDataForEntity(bool layer, bool thickness, int32_t plate) const;
  int32_t TestFaceGetIsBlendValue() const;
  bool TestCheckFeatureDataContents(RPFFaceType rpfFaceType, ZEM::FeatureType featureType,
                                    int32_t feature, BooleanDataType nonVariationalComplex,
                                    BooleanDataType dependentRigid,
                                    BooleanDataType dependentComplex,
                                    BooleanDataType associatedNonVariationalComplex) const;
  // Expects the feature data object to exist.
  RPFFaceType TestFaceGetRPFFaceTypeValue() const;

 private:
  bool IsFaceOrEdge() const;

  std::unique_ptr<BlendDataObject> m_blend;
  std::unique_ptr<ChamferDataObject> m_chamfer;
  std::unique_ptr<SheetMetalDataObject> m_sheetMetal;
  std::unique_ptr<CoiControlDataObject> m_coiControl;
  std::unique_ptr<LaminarEdgeControlDataObject> m_laminarEdgeControl;
  std::unique_ptr<FeatureDataObject> m_feature;
  std::unique_ptr<OffsetDataObject> m_offset;
  ModelDataCache* m_cache;
  int32_t m_tag;
};

}  // namespace ZEMUNIT015
