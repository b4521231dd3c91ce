// The solved plane of a planar face, as the corner geometry reads it.
#include <lithocore/lx.h>

#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "solver/apply/EntityChanges.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

bool UpdateManager::TransformPlanarFace(int32_t face, const EntityChanges& changes,
                                        const ZEMBody* body, Vec& point, Dir& normal) {
  LXUtils lx;
  if (lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_plane)
    return false;
  bool sense = true;
  // The surface's normal takes no account of the face; a false sense means they are opposed, and
  // (0, 0, 1) becomes (0, 0, -1).
  if (lx.TopolAskOrientedGeometry(face, sense) != 0 && !sense) normal = -normal;
  // Without a body no change is looked up, and the plane comes back as it stands unsolved.
  if (body != nullptr)
    TransformPointAndDirectionByEntityChange(face, point, normal, changes, *body);
  return true;
}

}  // namespace ZEMUNIT015
