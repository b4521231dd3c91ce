#include "finders/identify/OffsetDataObject.h"

#include <kwm/kwm.h>

#include "finders/identify/DataCacheObject.h"
#include "finders/identify/ModelDataCache.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

void OffsetDataObject::Determine(int32_t kind, ZEM::AlignmentType alignment, BooleanDataType& state,
                                 ZEMOffsetData& data) {
  if (state != BooleanDataUnset) return;
  std::vector<int32_t> side1, side2;
  double thickness = 0.0;
  int32_t dominance = KWM_offset_none_c;
  // A failed question counts as no relation.
  if (!KWMUtils::FaceFindOffsetRelations(m_owner->GetInterfaceVersion(), m_owner->GetEntityTag(),
                                         kind, &side1, &side2, &thickness, &dominance, nullptr)) {
    state = BooleanDataFalse;
    return;
  }
  state = BooleanDataTrue;
  data = ZEMOffsetData(std::move(side1), std::move(side2), thickness,
                       KWMUtils::OffsetRelationTypeFromKWM(dominance), alignment);
  m_owner->GetModelDataCache()->ShareOffsetDataWithOtherFaces(m_owner->GetEntityTag(), data);
}

void OffsetDataObject::DetermineOpposed() {
  Determine(KWM_alignment_opposed_c, ZEM::AlignmentTypeOpposed, m_opposedState, m_opposed);
}

void OffsetDataObject::DetermineAligned() {
  Determine(KWM_alignment_aligned_c, ZEM::AlignmentTypeAligned, m_alignedState, m_aligned);
}

bool OffsetDataObject::GetOpposedOffsetData(ZEMOffsetData& out) {
  DetermineOpposed();
  if (m_opposedState == BooleanDataTrue) out = m_opposed;
  return m_opposedState == BooleanDataTrue;
}

bool OffsetDataObject::GetAlignedOffsetData(ZEMOffsetData& out) {
  DetermineAligned();
  if (m_alignedState == BooleanDataTrue) out = m_aligned;
  return m_alignedState == BooleanDataTrue;
}

bool OffsetDataObject::GetOffsetData(std::vector<ZEMOffsetData>& out) {
  DetermineOpposed();
  DetermineAligned();
  if (m_opposedState == BooleanDataTrue) out.push_back(m_opposed);
  if (m_alignedState == BooleanDataTrue) out.push_back(m_aligned);
  return m_opposedState == BooleanDataTrue || m_alignedState == BooleanDataTrue;
}

bool OffsetDataObject::GetOffsetFaces(std::vector<int32_t>& faceSide,
                                      std::vector<int32_t>& otherSide) {
  DetermineOpposed();
  DetermineAligned();
  faceSide.clear();
  otherSide.clear();
  const int32_t face = m_owner->GetEntityTag();
  for (const auto& [state, data] :
       {std::pair{m_opposedState, &m_opposed}, std::pair{m_alignedState, &m_aligned}}) {
    if (state != BooleanDataTrue) continue;
    std::vector<int32_t> mine, other;
    data->GetFaces(face, mine, other);
    faceSide.insert(faceSide.begin(), mine.begin(), mine.end());
    otherSide.insert(otherSide.begin(), other.begin(), other.end());
  }
  return m_opposedState == BooleanDataTrue || m_alignedState == BooleanDataTrue;
}

bool OffsetDataObject::IsInOffset() {
  DetermineOpposed();
  DetermineAligned();
  return m_opposedState == BooleanDataTrue || m_alignedState == BooleanDataTrue;
}

void OffsetDataObject::StoreOffsetData(const ZEMOffsetData& data) {
  if (data.GetAllignmentType() == ZEM::AlignmentTypeOpposed && m_opposedState == BooleanDataUnset)
    m_opposed = data;
  else if (data.GetAllignmentType() == ZEM::AlignmentTypeAligned &&
           m_alignedState == BooleanDataUnset)
    m_aligned = data;
}

}  // namespace ZEMUNIT015
