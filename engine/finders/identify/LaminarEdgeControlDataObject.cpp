/*
 * Answers which laminar-edge controls concern one edge or face, asking the toolkit on the first
 * question and keeping the list with a three-state flag. Both public questions run Determine while
 * the flag is unset and read the stored result afterwards. For a face, Determine also gathers the
 * controls of its wire edges through the owner's model data cache, which leads back to this class
 * for each edge.
 */
#include "finders/identify/LaminarEdgeControlDataObject.h"

#include "finders/identify/DataCacheObject.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMBlendIdentifyResult.h"
#include "toolkit/KWMUtils.h"

#include <kwm/kwm.h>

namespace ZEMUNIT015 {

bool LaminarEdgeControlDataObject::GetLaminarEdgeControls(
    std::vector<LaminarEdgeControlDataUnit>& out) {
  if (m_hasLaminarEdgeControl == BooleanDataUnset) Determine();
  // The caller's list is replaced even when the answer is false, and is then empty.
  out = m_controls;
  return m_hasLaminarEdgeControl == BooleanDataTrue;
}

bool LaminarEdgeControlDataObject::HasLaminarEdgeControl() {
  if (m_hasLaminarEdgeControl == BooleanDataUnset) Determine();
  return m_hasLaminarEdgeControl == BooleanDataTrue;
}

void LaminarEdgeControlDataObject::Determine() {
  m_controls.clear();
  Interaction* session = m_owner->GetInteraction();
  if (session == nullptr) {
    // No session counts as a settled answer, so it is not asked again.
    m_hasLaminarEdgeControl = BooleanDataFalse;
    return;
  }
  const ZEM::Version version = m_owner->GetInterfaceVersion();
  const int32_t entity = m_owner->GetEntityTag();
  LXUtils& lx = session->GetLXUtils();
  KWMEdgeOffsetArray offsets;
  // A failed question reads as no controls; whatever came back is released either way.
  if (KWMUtils::EntityAskEdgeOffsets(version, entity, offsets) && offsets.records != nullptr) {
    for (int32_t index = 0; index < offsets.count; ++index) {
      const KWM_edge_offset_s& record = offsets.records[index];
      std::vector<int32_t> edgeFaces;
      lx.EdgeAskFaces(record.entity, edgeFaces);
      std::vector<int32_t> faces;
      if (record.values != nullptr && record.n_values > 0)
        faces.assign(record.values, record.values + record.n_values);
      // A flag of 1 gives sense 1; every other value gives sense 2.
      const auto sense = static_cast<ZEM::EdgeSenseType>(record.flag == 1 ? 1 : 2);
      m_controls.emplace_back(record.entity, edgeFaces, faces, record.value, sense);
    }
  }
  FreeKWMRecordArray(offsets);

  // The nested questions are about edges, which don't enter this branch, so the recursion goes one
  // level deep.
  if (lx.EntityIsFace(entity)) {
    const ZEMBody body = session->EntityGetParentBody(entity, nullptr);
    std::vector<int32_t> wireEdges;
    if (body.IsOfType5602WithOneRegion(version) && lx.FaceHasWireEdge(entity, &wireEdges)) {
      std::vector<LaminarEdgeControlDataUnit> ofEdge;
      for (int32_t edge : wireEdges)
        if (m_owner->GetModelDataCache()->EntityGetLaminarEdgeControls(edge, ofEdge))
          m_controls.insert(m_controls.end(), ofEdge.begin(), ofEdge.end());
    }
  }
  // An empty result is stored as false rather than left unset; otherwise each later question would
  // repeat the toolkit call.
  m_hasLaminarEdgeControl = ToBooleanData(!m_controls.empty());
}

}  // namespace ZEMUNIT015
