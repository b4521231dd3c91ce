#include "solver/constructions/RigidFeatureCSys.h"

#include <lithocore/lx.h>

#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

RigidFeatureCSys* RigidFeatureCSys::CreateRigidFeatureCSys(Interaction*, Solver*,
                                                           SolverRigidFeature*, CoordinateSystem*) {
  ZEM_NOT_BUILT();
}

RigidFeatureCSys* RigidFeatureCSys::CreateRigidFeatureNCS(Interaction*, Solver*,
                                                          SolverRigidFeature*) {
  ZEM_NOT_BUILT();
}

bool RigidFeatureCSys::IsGeneralSurfaceUnderType(int surfaceClass) {
  return surfaceClass == LX_CLASS_surf ||
         (surfaceClass >= LX_CLASS_cone && surfaceClass <= LX_CLASS_spun);
}

GeometryBase* RigidFeatureCSys::GetXAxis() const {
  return AxisOf(m_coordinateSystem != nullptr ? m_coordinateSystem->GetXAxis() : nullptr, m_xAxis);
}

GeometryBase* RigidFeatureCSys::GetYAxis() const {
  return AxisOf(m_coordinateSystem != nullptr ? m_coordinateSystem->GetYAxis() : nullptr, m_yAxis);
}

GeometryBase* RigidFeatureCSys::GetZAxis() const {
  return AxisOf(m_coordinateSystem != nullptr ? m_coordinateSystem->GetZAxis() : nullptr, m_zAxis);
}

GeometryBase* RigidFeatureCSys::AxisOf(Reference* reference, GeometryBase* own) const {
  if (m_coordinateSystem == nullptr) return own;
  Solver* solver = m_owner != nullptr ? m_owner->GetSolver() : nullptr;
  return reference != nullptr && solver != nullptr ? solver->FindGeometry(reference, false)
                                                   : nullptr;
}

}  // namespace ZEMUNIT015
