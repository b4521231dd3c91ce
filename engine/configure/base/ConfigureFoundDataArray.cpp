/*
 * Stores found data in the order it arrives and files each record's position under the faces,
 * entities or object tag that its type supplies, so a lookup goes from key to position to record.
 * The offset face index gathers several positions per key, while in the other indexes a later
 * record with the same key replaces the earlier position. Types without an index are stored all
 * the same.
 */
#include "configure/base/ConfigureFoundDataArray.h"

#include "model/base/Object.h"

namespace ZEMUNIT015 {

int ConfigureFoundDataArray::AddData(const ConfigureFoundData& datum) {
  // Taken before the append, the size is the new record's index: with three records stored, p is
  // 3.
  const int p = static_cast<int>(m_data.size());
  m_data.push_back(datum);
  const ConfigureFoundData& added = m_data.back();
  switch (added.GetType()) {
    case ConfigureFoundDataTypeShell:
    case ConfigureFoundDataTypeOffset:
      if (added.GetIsPure()) {
        const OffsetData& offset = added.GetOffsetData();
        for (const std::vector<int32_t>* side : {&offset.GetSide1Faces(), &offset.GetSide2Faces()})
          for (int32_t face : *side) m_offsetFaces[face].push_back(p);
      }
      return p;
    case ConfigureFoundDataTypeCoincidentControl:
      if (added.GetIsPure())
        for (int32_t entity : added.GetEntityData()) m_coincidentControls[entity] = p;
      return p;
    case ConfigureFoundDataTypeCoincidentFeatureUnders:
      for (int32_t entity : added.GetEntityData()) m_coincidentUnders[entity] = p;
      return p;
    case ConfigureFoundDataTypeReblend:
      m_reblends[added.GetReblendData().GetBlendFace()] = p;
      return p;
    case ConfigureFoundDataTypeChamferChain:
      for (const ChamferDataUnit& chamfer : added.GetChamferChainData())
        m_chamfers[chamfer.GetChamferEntity()] = p;
      return p;
    case ConfigureFoundDataTypeRelation:
    case ConfigureFoundDataTypeVirtualVertex:
    case ConfigureFoundDataTypeEquivalenceClass:
    case ConfigureFoundDataTypeCoplaxisPlane:
      // A record that is head-only or has no object keeps its position but cannot be found by tag.
      if (!added.IsHeadReferenceOnly() && added.GetZEMObject() != nullptr)
        m_objects[added.GetZEMObject()->GetTag()] = p;
      return p;
    default:
      return p;
  }
}

ConfigureFoundData* ConfigureFoundDataArray::FindByObjectTag(int32_t tag) {
  auto found = m_objects.find(tag);
  if (found == m_objects.end() || found->second < 0 ||
      found->second >= static_cast<int>(m_data.size()))
    return nullptr;
  return &m_data[found->second];
}

}  // namespace ZEMUNIT015
