// The entities a model change reports while profiles are swept, rewritten so that swept faces
// and edges stand as the profile edges and vertices they come from.
#include <kwm/kwm.h>

#include <algorithm>

#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {}  // namespace

// Translates tracking data between swept geometry and the profile wires behind it, using the
// session's profile mapping; an empty mapping leaves the input as it is. This overload filters and
// rewrites the lists of created, modified and deleted entities, while the other rewrites a single
// track record in place and can reject it. Both tell profile wire entities from the rest through
// IsProfileWireEntity, then look up their counterparts in the mapping.
void UpdateManager::ProcessTrackingDataEntitiesForProfileEdit(std::vector<int32_t>& created,
                                                              std::vector<int32_t>& modified,
                                                              std::vector<int32_t>& deleted,
                                                              bool keepVerticesOfSweptEdges) {
  const ProfileMappingData& mapping = GetProfileMappingData();
  if (mapping.IsEmpty()) return;
  // Gathered before the lists are rewritten, because the modified pass needs to know which swept
  // faces were reported originally.
  std::set<int32_t> touched(deleted.begin(), deleted.end());
  touched.insert(modified.begin(), modified.end());
  LXUtils& lx = m_session->GetLXUtils();

  std::vector<int32_t> kept;
  for (int32_t entity : deleted) {
    // Say edge 10 has a swept face, 20 stands for profile vertex 5, and 30 is not in the mapping.
    // Deleted 10, 20, 30 becomes 10, 5, 30 with keepVerticesOfSweptEdges, and 10, 30 without it.
    // Entities known in another role, such as an opposite edge, are dropped.
    if (mapping.SweptFaceOf(entity) != 0) {
      kept.push_back(entity);
    } else if (const int32_t vertex = mapping.ProfileVertexOf(entity); vertex != 0) {
      if (keepVerticesOfSweptEdges) kept.push_back(vertex);
    } else if (mapping.ProfileEdgeOf(entity) == 0 && mapping.OppositeEdgeOf(entity) == 0 &&
               mapping.OppositeVertexOf(entity) == 0 &&
               mapping.ProfileEntityOfOpposite(entity) == 0) {
      kept.push_back(entity);
    }
  }
  deleted.swap(kept);

  // After the swap kept holds the old deleted list, so it must be emptied before reuse.
  kept.clear();
  for (int32_t entity : modified) {
    if (!m_session->IsProfileWireEntity(entity, nullptr)) {
      kept.push_back(entity);
      continue;
    }
    if (!lx.EntityIsEdge(entity)) continue;
    const int32_t face = mapping.SweptFaceOf(entity);
    if (face != 0) {
      // A profile edge counts as modified only if its swept face was itself reported modified or
      // deleted.
      if (touched.count(face) != 0) kept.push_back(entity);
    } else if (const int32_t vertex = mapping.ProfileVertexOf(entity); vertex != 0) {
      if (keepVerticesOfSweptEdges) kept.push_back(vertex);
    }
  }
  modified.swap(kept);

  kept.clear();
  for (int32_t entity : created) {
    Profile* profile = nullptr;
    if (!m_session->IsProfileWireEntity(entity, &profile)) {
      kept.push_back(entity);
      continue;
    }
    // A new wire edge is reported when no face has been swept from it and it belongs to the
    // profile's own wire body.
    if (lx.EntityIsEdge(entity) && mapping.SweptFaceOf(entity) == 0 &&
        profile->IsWireBodyEdge(entity))
      kept.push_back(entity);
  }
  created.swap(kept);
}

// Returns false when a product is a profile wire entity but not a face. The later loops test
// result too, so a rejected record keeps its sources and products unchanged.
bool UpdateManager::ProcessTrackingDataEntitiesForProfileEdit(KWM_ENTITY_track_record_r_s& record) {
  const ProfileMappingData& mapping = GetProfileMappingData();
  if (mapping.IsEmpty() || record.record_class != KWM_track_record_map_c) return true;
  LXUtils& lx = m_session->GetLXUtils();
  bool result = true;
  Profile* known = nullptr;
  for (int i = 0; result && i < record.n_products; ++i) {
    known = nullptr;
    if (m_session->IsProfileWireEntity(record.products[i], &known) &&
        !lx.EntityIsFace(record.products[i]))
      result = false;
  }
  std::set<int32_t> profileEdges;
  for (int i = 0; result && i < record.n_sources; ++i) {
    // Sources are passed over until a profile is known; from then on the mapping alone decides,
    // and a source without a profile edge keeps its tag.
    if (known == nullptr && !m_session->IsProfileWireEntity(record.sources[i], &known)) continue;
    if (const int32_t edge = mapping.ProfileEdgeOf(record.sources[i]); edge != 0) {
      record.sources[i] = edge;
      profileEdges.insert(edge);
    }
  }
  if (known == nullptr) return result;
  for (int i = 0; result && i < record.n_products; ++i) {
    if (!lx.EntityIsFace(record.products[i])) continue;
    int32_t edge = known->FindWireBodyEdgeForSweptFace(record.products[i]);
    // The product's edge is already a source, so the record would map the edge to itself. The
    // lookup is repeated from the face the mapping holds for that edge, provided it still exists.
    // For example, product 60 gives edge 10, and if 10 maps to live face 50, the edge found for 50
    // is used.
    if (profileEdges.count(edge) != 0) {
      const int32_t face = mapping.SweptFaceOf(edge);
      if (face != 0 && lx.EntityIs(face)) edge = known->FindWireBodyEdgeForSweptFace(face);
    }
    record.products[i] = edge;
  }
  return result;
}

}  // namespace ZEMUNIT015
