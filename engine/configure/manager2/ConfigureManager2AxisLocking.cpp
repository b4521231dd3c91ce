// Axis-locking questions about an entity and the current operation: whether its axis lies on
// the rotation axis of a rotating drag, whether that axis may be locked, and whether a profile
// edge runs along the edit.
#include <lithocore/lx.h>

#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

namespace {

// The operation's position and direction; false when either cannot be read.
bool OperationLine(Interaction* session, Vec& point, Dir& direction) {
  double at[3] = {0, 0, 0};
  double along[3] = {0, 0, 0};
  if (session->OperationGetPosition(at) != ZEM::ResultTypeSuccess ||
      session->OperationGetDirection(along) != ZEM::ResultTypeSuccess)
    return false;
  point = Vec(at[0], at[1], at[2]);
  direction = Dir(along[0], along[1], along[2]);
  return true;
}

}  // namespace

bool ConfigureManager2::EntityIsRotationAxisCoincident(int entity) {
  Interaction* session = GetInteraction();
  if (session->GetOperationType() != ZEM::OperationTypeDragRotate) return false;
  LXUtils& lx = session->GetLXUtils();
  switch (lx.EntityAskGeometryClass(entity)) {
    case LX_CLASS_cyl:
    case LX_CLASS_cone:
    case LX_CLASS_torus:
    case LX_CLASS_line:
    case LX_CLASS_circle:
      break;
    default:
      return false;
  }
  Vec point;
  Dir direction;
  if (!OperationLine(session, point, direction)) return false;
  Vec axisPoint;
  Dir axisDirection;
  lx.GetAnalyticData(entity, nullptr, nullptr, &axisPoint, &axisDirection, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
  return AreLinesCoincident(point, direction, axisPoint, axisDirection);
}

bool ConfigureManager2::EntityAxisIsLockable(int entity) {
  Interaction* session = GetInteraction();
  if (session->GetLXUtils().EntityAskGeometryClass(entity) == LX_CLASS_cyl &&
      EntityIsRotationAxisCoincident(entity))
    return true;
  const ZEM::OperationType kind = session->GetOperationType();
  if (kind == ZEM::OperationTypeEvaluate) {
    auto* evaluate = dynamic_cast<SolverEvaluate*>(m_operationsManager->GetFirstOperation());
    ZEM::RelationType type = ZEM::RelationTypeAngle;
    if (evaluate == nullptr) return false;
    if (evaluate->GetRelationType(type) && type != ZEM::RelationTypeAngle &&
        type != ZEM::RelationTypePlanarAngle)
      return false;
  } else if (kind != ZEM::OperationTypeDragRotate) {
    return false;
  }
  Reference* reference = session->FindInReferenceMap(entity, nullptr);
  if (reference == nullptr) return false;
  EquivalenceClass* cls = GetSameAxisEquivalenceClass(reference);
  if (cls == nullptr || !cls->IsSameAxisClass()) return false;
  return IsAxisClassLockable(cls);
}

bool ConfigureManager2::EntityAlignedWithOperation(int entity) {
  Interaction* session = GetInteraction();
  if (!session->EntityIsProfileOrSketchEdge(entity)) return false;
  LXUtils& lx = session->GetLXUtils();
  switch (lx.EntityAskGeometryClass(entity)) {
    case LX_CLASS_line: {
      const RefDefPair pair(entity, nullptr);
      const ZEM::OperationType kind = session->GetOperationType();
      const bool linear =
          kind == ZEM::OperationTypeDragLinear && IsEntityPairListedOrScaleAlternative(pair);
      const bool scale =
          kind == ZEM::OperationTypeDragScaleValue && IsEntitySelectedOrScaledEffectively(pair);
      if (!linear && !scale) return false;
      Vec linePoint;
      Dir lineDirection;
      lx.GetAnalyticData(entity, nullptr, nullptr, &linePoint, &lineDirection, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
      // A linear drag is read by its direction, a scale by its position.
      double value[3] = {0, 0, 0};
      if (linear)
        return session->OperationGetDirection(value) == ZEM::ResultTypeSuccess &&
               Dir::IsParallel(lineDirection, Dir(value[0], value[1], value[2]));
      return session->OperationGetPosition(value) == ZEM::ResultTypeSuccess &&
             IsPointOnLine(Vec(value[0], value[1], value[2]), linePoint, lineDirection);
    }
    case LX_CLASS_circle:
      return EntityIsRotationAxisCoincident(entity);
    default:
      return false;
  }
}

}  // namespace ZEMUNIT015
