// What the cache knows about a whole body: whether it carries offsets, coincidence controls,
// laminar-edge controls, sheet metal, features, labelled blends or chamfers, and whether it has
// a body coordinate system. A "no" here answers every entity of the body at once.
#pragma once

#include "finders/identify/DataCacheTypes.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class ModelDataCache;

class BodyInformation {
 public:
  BodyInformation(ZEMBody body, ModelDataCache* cache) : m_body(body), m_cache(cache) {}

  bool IsOffsetBody();
  bool IsCoiControlBody();
  bool IsLaminarEdgeControlBody();
  bool IsSheetMetalBody();
  bool IsFeatureBody();
  bool IsLabelledBlendBody();
  bool IsLabelledChamferBody();
  bool IsRigidBody();
  void SetLabelledBlendBody(bool labelled) { m_labelledBlend = ToBooleanData(labelled); }
  // Flags in field order: offset, coincidence control, laminar-edge control, sheet metal,
  // feature, labelled blend, labelled chamfer, rigid.
  bool TestCheckInformation(BooleanDataType offset, BooleanDataType coiControl,
                            BooleanDataType laminarEdgeControl, BooleanDataType sheetMetal,
                            BooleanDataType feature, BooleanDataType labelledBlend,
                            BooleanDataType labelledChamfer, BooleanDataType rigid) const;

 private:
  bool Ask(BooleanDataType& flag, bool (*query)(ZEM::Version, int32_t));

  ZEMBody m_body;
  ModelDataCache* m_cache;
  BooleanDataType m_offset = BooleanDataUnset;
  BooleanDataType m_coiControl = BooleanDataUnset;
  BooleanDataType m_laminarEdgeControl = BooleanDataUnset;
  BooleanDataType m_sheetMetal = BooleanDataUnset;
  BooleanDataType m_feature = BooleanDataUnset;
  BooleanDataType m_labelledBlend = BooleanDataUnset;
  BooleanDataType m_labelledChamfer = BooleanDataUnset;
  BooleanDataType m_rigid = BooleanDataUnset;
};

}  // namespace ZEMUNIT015
