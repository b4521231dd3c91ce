// The laminar-edge controls (offsets of laminar edges against faces) that concern one edge or
// face, asked of the toolkit once.
#pragma once

#include <vector>

#include "finders/identify/DataCacheTypes.h"
#include "finders/identify/LaminarEdgeControlDataUnit.h"

namespace ZEMUNIT015 {

class DataCacheObject;

class LaminarEdgeControlDataObject {
 public:
  explicit LaminarEdgeControlDataObject(DataCacheObject* owner) : m_owner(owner) {}

  bool GetLaminarEdgeControls(std::vector<LaminarEdgeControlDataUnit>& out);
  bool HasLaminarEdgeControl();

 private:
  void Determine();

  DataCacheObject* m_owner;
  BooleanDataType m_hasLaminarEdgeControl = BooleanDataUnset;
  std::vector<LaminarEdgeControlDataUnit> m_controls;
};

}  // namespace ZEMUNIT015
