// Which swept entity stands for which profile entity while profile wires are swept into sheets
// for an update: wire edges and their swept faces, wire vertices and their swept edges, and the
// far side of each.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class ProfileMappingData {
 public:
  using EntityPairs = std::vector<std::pair<int32_t, int32_t>>;

  ProfileMappingData() = default;
  ProfileMappingData(const ProfileMappingData&) = default;
  ProfileMappingData& operator=(const ProfileMappingData&) = default;

  void Clear();
  // Nothing is swept.
  bool IsEmpty() const { return m_wireEdges.empty() && m_profileVertices.empty(); }
  const std::set<int32_t>& GetWireEdges() const { return m_wireEdges; }
  const std::map<ZEMBody, EntityPairs>& GetSweptBodies() const { return m_sweptBodies; }
  // splitPairs: the (old, new) entities of the split that set the swept edges apart, empty when
  // the whole body was swept; sweepPairs: (wire edge, swept face).
  void AddSweptBody(const ZEMBody& body, const EntityPairs& splitPairs,
                    const EntityPairs& sweepPairs);

  // The counterpart of a key, 0 when the key is absent.
  int32_t SweptFaceOf(int32_t profileEdge) const {
    return Find(m_profileEdgeToSweptFace, profileEdge);
  }
  int32_t ProfileEdgeOf(int32_t sweptFace) const {
    return Find(m_sweptFaceToProfileEdge, sweptFace);
  }
  int32_t SweptEdgeOf(int32_t profileVertex) const {
    return Find(m_profileVertexToSweptEdge, profileVertex);
  }
  int32_t ProfileVertexOf(int32_t sweptEdge) const {
    return Find(m_sweptEdgeToProfileVertex, sweptEdge);
  }
  int32_t OppositeEdgeOf(int32_t profileEdge) const {
    return Find(m_profileEdgeToOppositeEdge, profileEdge);
  }
  int32_t OppositeVertexOf(int32_t profileVertex) const {
    return Find(m_profileVertexToOppositeVertex, profileVertex);
  }
  int32_t ProfileEntityOfOpposite(int32_t opposite) const {
    return Find(m_oppositeEntityToProfileEntity, opposite);
  }

 private:
  static int32_t Find(const std::map<int32_t, int32_t>& map, int32_t key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : 0;
  }

  std::map<int32_t, int32_t> m_profileEdgeToSweptFace;
  std::map<int32_t, int32_t> m_sweptFaceToProfileEdge;
  std::map<int32_t, int32_t> m_profileVertexToSweptEdge;
  std::map<int32_t, int32_t> m_sweptEdgeToProfileVertex;
  std::map<int32_t, int32_t> m_profileEdgeToOppositeEdge;
  std::map<int32_t, int32_t> m_profileVertexToOppositeVertex;
  // Opposite edges and vertices together: their tags never collide.
  std::map<int32_t, int32_t> m_oppositeEntityToProfileEntity;
  std::set<int32_t> m_wireEdges;
  std::set<int32_t> m_profileVertices;
  std::map<ZEMBody, EntityPairs> m_sweptBodies;
};

}  // namespace ZEMUNIT015
