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
  if (lx.TopolAskOrientedGeometry(face, sense) != 0 && !sense) normal = -normal;
  ChangedGeomData change;
  if (body != nullptr && changes.EntityHasAChange(*body, face, &change) &&
      (change.GetChange() & ChangedGeomData::kTransform) != 0) {
    double matrix[4][4];
    change.GetTransform(matrix);
    const Xform transform = Xform::FromMatrix4x4(&matrix[0][0]);
    Xform::TransformPoint(transform, point);
    normal = Xform::RotateDir(transform, normal);
  }
  return true;
}

}  // namespace ZEMUNIT015
