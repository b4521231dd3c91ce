/*
 * Builds the lookups between wire entities and the faces and edges swept from them. AddSweptBody
 * takes edges first and vertices second, because the vertex pass needs the finished set of wire
 * edges. Repeated calls add to the same maps until Clear empties them.
 */
#include "update/ProfileMappingData.h"

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

void ProfileMappingData::Clear() {
  m_profileEdgeToSweptFace.clear();
  m_sweptFaceToProfileEdge.clear();
  m_profileVertexToSweptEdge.clear();
  m_sweptEdgeToProfileVertex.clear();
  m_profileEdgeToOppositeEdge.clear();
  m_profileVertexToOppositeVertex.clear();
  m_oppositeEntityToProfileEntity.clear();
  m_wireEdges.clear();
  m_profileVertices.clear();
  m_sweptBodies.clear();
}

void ProfileMappingData::AddSweptBody(const ZEMBody& body, const EntityPairs& splitPairs,
                                      const EntityPairs& sweepPairs) {
  LXUtils lx;
  for (const auto& [edge, face] : sweepPairs) {
    m_wireEdges.insert(edge);
    m_profileEdgeToSweptFace[edge] = face;
    m_sweptFaceToProfileEdge[face] = edge;
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    for (int32_t vertex : vertices)
      if (vertex != 0) m_profileVertices.insert(vertex);
    std::vector<int32_t> faceEdges;
    lx.FaceAskEdges(face, faceEdges);
    int32_t opposite = 0;
    // The far side is the first face edge sharing no vertex with the wire edge. On a four-sided
    // face with edges a, b, c, d and wire edge a, both b and d touch a, so c is taken.
    for (int32_t candidate : faceEdges)
      if (candidate != edge && lx.EdgeFindCommonVertex(candidate, edge) == 0) {
        opposite = candidate;
        break;
      }
    m_profileEdgeToOppositeEdge[edge] = opposite;
    // No entry under tag 0: no entity would map from nothing.
    if (opposite != 0) m_oppositeEntityToProfileEntity[opposite] = edge;
  }
  // An edge at the vertex that is not a wire edge must be the swept one. Vertices of bodies added
  // earlier are worked out again here.
  for (int32_t vertex : m_profileVertices) {
    std::vector<int32_t> edges;
    lx.VertexAskEdges(vertex, edges, nullptr);
    int32_t swept = 0;
    for (int32_t edge : edges)
      if (m_wireEdges.count(edge) == 0) {
        swept = edge;
        break;
      }
    m_profileVertexToSweptEdge[vertex] = swept;
    if (swept != 0) m_sweptEdgeToProfileVertex[swept] = vertex;
    std::vector<int32_t> ends;
    if (swept != 0) lx.EdgeAskVertices(swept, ends);
    int32_t opposite = 0;
    // With ends 7 and 9 and vertex 7, the front matches the vertex, so 9 is the opposite.
    if (!ends.empty())
      opposite = ends.front() != vertex ? ends.front() : ends.size() > 1 ? ends[1] : 0;
    m_profileVertexToOppositeVertex[vertex] = opposite;
    if (opposite != 0) m_oppositeEntityToProfileEntity[opposite] = vertex;
  }
  m_sweptBodies[body] = splitPairs;
}

}  // namespace ZEMUNIT015
