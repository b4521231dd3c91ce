/*
 * Lets a single blend face take part in change propagation and in the connection search.
 * Propagation maps m_face and issues one blend request for it; the search step decides whether an
 * arriving entity adjoins the blend or is one of its unders, and if so moves on to m_face.
 * ReblendChain uses the same mapping helper for its changed face.
 */
#include "configure/base/ReblendFace.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/dimsys/Geometry.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

bool ReblendFace::MapForFaceChange(const FaceChanger& changer, int32_t face, int32_t& out) {
  const UpdateManager* manager = changer.GetUpdateManager();
  // Without an update manager the tag stands for itself. With one, a failed lookup gives false and
  // the callers stop.
  if (manager == nullptr) {
    out = face;
    return true;
  }
  return manager->GetEntityForFaceChange(face, out);
}

void ReblendFace::ConfigureConnectionKWMPropagationWithoutChainOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData*, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections, FaceSetMap&,
    FaceSetMap& partners) const {
  if (IsRigid()) return;
  int32_t mapped = 0;
  if (!MapForFaceChange(changer, m_face, mapped) || !connections.IsValidTopologyEntity(mapped))
    return;
  KWMFaceChangeData* request = KWMFaceChangeData::Create(changer);
  KWMFaceChangeData::GenerateBlendDataOperation(request, nullptr, 0.0, 0.0, true);
  faces.push_back(mapped);
  requests.push_back(request);
  // The key is the changed face as passed in, not mapped; only the blend stored under it is.
  partners[face].insert(mapped);
}

bool ReblendFace::ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                                  ConfigureManager2* manager) const {
  if (entity == m_face || manager == nullptr) return false;
  if (!Geometry::FindConstrainableGeomClassFromEntity(m_face, nullptr, nullptr)) return false;
  Interaction* session = manager->GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  bool continues = false;
  const int32_t kind = lx.EntityAskClass(entity);
  if (kind == LX_CLASS_face) {
    std::vector<int32_t> common;
    // One shared edge is enough; otherwise the face still counts if it is among the blend's
    // unders.
    continues = lx.FaceFindEdgesCommon(entity, m_face, common) > 0;
    if (!continues) {
      std::vector<int32_t> unders;
      session->EntityGetBlendUnders(m_face, unders);
      continues = std::find(unders.begin(), unders.end(), entity) != unders.end();
    }
  } else {
    continues = kind == LX_CLASS_edge && lx.EdgeFindCommonVertex(entity, m_face) != 0;
    // Reached by an edge sharing no vertex with the blend, and by an entity that is neither face
    // nor edge.
    if (!continues)
      continues = session->AreFacesNotchBlendAndConstructionUnder(entity, m_face, nullptr);
  }
  if (continues) next.push_back(m_face);
  return continues;
}

}  // namespace ZEMUNIT015
