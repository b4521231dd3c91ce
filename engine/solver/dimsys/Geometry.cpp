#include "solver/dimsys/Geometry.h"

#include <lithocore/lx.h>

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

bool Geometry::FindConstrainableGeomClassFromEntity(int entity, int* geomClass, int* geomTag) {
  LXUtils lx;
  int32_t classCode = 0;
  int32_t tag = 0;
  const int32_t entityClass = lx.EntityAskClass(entity);
  if (entityClass == LX_CLASS_vertex || entityClass == LX_CLASS_edge ||
      entityClass == LX_CLASS_face) {
    classCode = lx.TopolAskGeometryClass(entity);
    tag = lx.TopolAskGeometry(entity);
  } else {
    classCode = entityClass;
    tag = entity;
  }
  const bool accepted = LXUtils::ClassIsSimpleGeometry(classCode) && classCode != 0 && tag != 0;
  if (geomClass != nullptr) *geomClass = accepted ? classCode : 0;
  if (geomTag != nullptr) *geomTag = accepted ? tag : 0;
  return accepted;
}

}  // namespace ZEMUNIT015
