// What the cache knows about the faces held coincident with one face.
#pragma once

#include <cstdint>
#include <vector>

#include "finders/identify/DataCacheTypes.h"

namespace ZEMUNIT015 {

class DataCacheObject;

class CoiControlDataObject {
 public:
  explicit CoiControlDataObject(DataCacheObject* owner) : m_owner(owner) {}

  bool GetCoiControlFaces(std::vector<int32_t>& out);

 private:
  DataCacheObject* m_owner;
  BooleanDataType m_hasCoiControl = BooleanDataUnset;
  std::vector<int32_t> m_faces;
};

}  // namespace ZEMUNIT015
