/*
 * Builds and compares single laminar-edge controls, either from ready values or from a front
 * record. Units built from a front record ask the kernel for the adjacent faces.
 */
#include "finders/identify/LaminarEdgeControlDataUnit.h"

#include <zem/LaminarEdgeControlData.h>

#include <algorithm>

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

LaminarEdgeControlDataUnit::LaminarEdgeControlDataUnit(int32_t edge,
                                                       const std::vector<int32_t>& adjacentFaces,
                                                       const std::vector<int32_t>& faces,
                                                       double offset, ZEM::EdgeSenseType sense)
    : m_edge(edge), m_adjacentFaces(adjacentFaces), m_faces(faces), m_offset(offset), m_sense(sense) {}

LaminarEdgeControlDataUnit::LaminarEdgeControlDataUnit(const ZEM::LaminarEdgeControlData& data)
    : m_edge(data.GetEdge()), m_offset(data.GetOffsetValue()), m_sense(data.GetSense()) {
  const ZEM::Array<int>& entities = data.GetEntities();
  // An empty entity array leaves the face list empty without touching its data pointer.
  if (entities.GetSize() > 0)
    m_faces.assign(entities.GetData(), entities.GetData() + entities.GetSize());
  LXUtils lx;
  lx.EdgeAskFaces(m_edge, m_adjacentFaces);
}

bool LaminarEdgeControlDataUnit::IsAdjacentFace(int32_t face) const {
  return std::find(m_adjacentFaces.begin(), m_adjacentFaces.end(), face) != m_adjacentFaces.end();
}

bool operator==(const LaminarEdgeControlDataUnit& a, const LaminarEdgeControlDataUnit& b) {
  // The identity test comes first, so a unit equals itself whatever its offset.
  if (&a == &b) return true;
  // The face lists are compared in order, so {4, 7} and {7, 4} make two different controls.
  return a.m_edge == b.m_edge && a.m_faces == b.m_faces && a.m_offset == b.m_offset &&
         a.m_sense == b.m_sense;
}

}  // namespace ZEMUNIT015
