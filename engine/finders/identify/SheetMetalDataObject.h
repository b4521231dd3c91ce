// What the cache knows about one face of sheet metal: whether it is a layer or a thickness
// (border) face, and which plate owns it.
#pragma once

#include <cstdint>

#include "finders/identify/DataCacheTypes.h"

namespace ZEMUNIT015 {

class DataCacheObject;

class SheetMetalDataObject {
 public:
  static constexpr int32_t kPlateUnset = -1;  // all bits set

  explicit SheetMetalDataObject(DataCacheObject* owner) : m_owner(owner) {}

  bool IsLayerFace();
  bool IsThicknessFace();
  int32_t GetPlate();
  // The content check of the cache's test hook.
  bool TestCheckContents(bool layer, bool thickness, int32_t plate) const;

 private:
  DataCacheObject* m_owner;
  BooleanDataType m_isLayerFace = BooleanDataUnset;
  BooleanDataType m_isThicknessFace = BooleanDataUnset;
  int32_t m_plate = kPlateUnset;
};

}  // namespace ZEMUNIT015
