// Questions the solution-applying code asks after a solve: whether a solved change moves an
// entity only within its own symmetry, and which solved transform a face of a rigid procedural
// feature configured as a whole takes.
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GeometryBase.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

bool UpdateManager::IsTransformWithinSymmetry(int32_t entity, const ChangedGeomData& change) {
  if (!DoubleIsZero(change.GetRadius()) || !DoubleIsZero(change.GetRadiusMinor())) return false;
  LXUtils lx;
  return lx.EntityIsInvariantUnderMatrix(change.GetTransform(), entity);
}

const ChangedGeomData* UpdateManager::FindChangedGeomData(int32_t entity) const {
  const auto found = m_changedGeomDataMap.find(entity);
  return found != m_changedGeomDataMap.end() ? &found->second : nullptr;
}

bool UpdateManager::IsFaceInPureConfiguredRPF(int32_t face, int32_t& feature, Xform& transform) {
  transform = Xform::Identity();
  if (!m_session->GetLXUtils().EntityIsFace(face)) return false;
  const int32_t owner = m_session->TopolGetRigidFeature(face);
  if (owner == 0) return false;
  const auto representative = m_pureConfiguredRPFRepresentativeFace.find(owner);
  if (representative == m_pureConfiguredRPFRepresentativeFace.end()) return false;
  feature = owner;
  if (const ChangedGeomData* change = FindChangedGeomData(representative->second)) {
    double matrix[4][4];
    change->GetTransform(matrix);
    Xform::SetFromMatrix4x4(transform, &matrix[0][0]);
  }
  return true;
}

int32_t UpdateManager::GetGeometryTransformFromSolver(GNode* node, ChangedGeomData* out) {
  ChangedGeomData local;
  ChangedGeomData* target = out != nullptr ? out : &local;
  if (m_solver != nullptr) m_solver->GetDimSysTransform(node, target);
  return target->GetChange();
}

int32_t UpdateManager::GetGeometryTransformFromSolver(GeometryBase* geometry, ChangedGeomData* out) {
  if (out != nullptr) out->SetSolverGeom(geometry);
  return GetGeometryTransformFromSolver(static_cast<GNode*>(geometry), out);
}

}  // namespace ZEMUNIT015
