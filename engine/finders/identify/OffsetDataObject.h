// The opposed and the aligned offset relation of one face, each asked of the toolkit once.
#pragma once

#include <vector>

#include "finders/identify/DataCacheTypes.h"
#include "finders/identify/ZEMOffsetData.h"

namespace ZEMUNIT015 {

class DataCacheObject;

class OffsetDataObject {
 public:
  explicit OffsetDataObject(DataCacheObject* owner) : m_owner(owner) {}

  bool GetOpposedOffsetData(ZEMOffsetData& out);
  bool GetAlignedOffsetData(ZEMOffsetData& out);
  bool GetOffsetData(std::vector<ZEMOffsetData>& out);
  // The aligned relation's faces come first.
  bool GetOffsetFaces(std::vector<int32_t>& faceSide, std::vector<int32_t>& otherSide);
  bool IsInOffset();
  // A relation handed over from another face of it; fills an undetermined slot, leaves its state.
  void StoreOffsetData(const ZEMOffsetData& data);

 private:
  void DetermineOpposed();
  void DetermineAligned();
  void Determine(int32_t kind, ZEM::AlignmentType alignment, BooleanDataType& state,
                 ZEMOffsetData& data);

  DataCacheObject* m_owner;
  BooleanDataType m_opposedState = BooleanDataUnset;
  BooleanDataType m_alignedState = BooleanDataUnset;
  ZEMOffsetData m_opposed;
  ZEMOffsetData m_aligned;
};

}  // namespace ZEMUNIT015
