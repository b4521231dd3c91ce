// Which topology carries a reference's geometry.
#include "model/structure/ReferenceGeometry.h"

#include <vector>

#include "kernel/LXUtils.h"
#include "model/base/Reference.h"

namespace ZEMUNIT015 {

int32_t ReferenceGetTopologyFromGeometry(Reference* reference) {
  if (reference == nullptr) return 0;
  LXUtils lx;
  const int32_t entity = reference->GetEntityTag();
  // A tag that is 0, dead or not geometry ends here, so the user query below only sees live
  // geometry.
  if (entity == 0 || !lx.EntityIs(entity) || !lx.EntityIsGeom(entity)) return 0;
  std::vector<int32_t> users;
  if (!lx.GeomAskUsers(entity, &users)) return 0;
  // The first vertex, edge or face in the order GeomAskUsers returns wins; other users are passed
  // over.
  for (int32_t user : users)
    if (lx.EntityIsVertexEdgeOrFace(user)) return user;
  return 0;
}

}  // namespace ZEMUNIT015
