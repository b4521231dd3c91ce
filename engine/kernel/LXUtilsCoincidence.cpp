#include <lithocore/lx.h>

#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

bool LXUtils::EntitiesCoincideByClass(ZEM::Version version, int32_t entity, int32_t geometry) {
  if (!EntityIs(entity) || !EntityIsGeom(geometry)) return false;
  if (EntityIsBody(entity)) {
    // A body lies on a plane when every edge does; other surfaces take the body's faces.
    if (EntityAskClass(geometry) == LX_CLASS_plane) return BodyLiesInPlane(version, entity, geometry);
    std::vector<int32_t> faces;
    ZEMBody(entity).GetFaces(version, &faces, true);
    if (faces.empty()) return false;
    for (int32_t face : faces)
      if (!GeomIsCoincident(TopolAskGeometry(face), geometry)) return false;
    return true;
  }
  if (EntityIsTopol(entity)) return EntitiesShareGeometry(entity, geometry);
  return GeomIsCoincident(entity, geometry);
}

}  // namespace ZEMUNIT015
