// Questions the solution-applying code asks after a solve: whether a solved change moves an
// entity only within its own symmetry, which solved transform a face of a rigid procedural
// feature configured as a whole takes, the new edges of thickness faces at a bendless connector
// and whether the wrap cuts still meet their relations.
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "model/objects/WrapCut.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/SolverWrapCut.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GeometryBase.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// Reads solved changes, either per entity tag from m_changedGeomDataMap or straight from the
// solver, and turns them into answers for the caller. Missing data mostly means nothing changed: a
// face whose representative has no recorded change gets the identity, and an empty list of wrap
// cuts counts as satisfied. The query on rigid procedural features depends on
// m_pureConfiguredRPFRepresentativeFace, so EvaluateProceduralFeatures has to run before it. The
// edge replacement adds to the caller's map, while the other queries answer through return values
// and out parameters.
bool UpdateManager::IsTransformWithinSymmetry(int32_t entity, const ChangedGeomData& change) {
  // The matrix does not show a change of size. A nonzero radius with an identity matrix would pass
  // the invariance test below, so it is refused first.
  if (!DoubleIsZero(change.GetRadius()) || !DoubleIsZero(change.GetRadiusMinor())) return false;
  LXUtils lx;
  return lx.EntityIsInvariantUnderMatrix(change.GetTransform(), entity);
}

const ChangedGeomData* UpdateManager::FindChangedGeomData(int32_t entity) const {
  const auto found = m_changedGeomDataMap.find(entity);
  return found != m_changedGeomDataMap.end() ? &found->second : nullptr;
}

// transform is reset to the identity even when the answer is false, whereas feature is written
// only when it is true.
bool UpdateManager::IsFaceInPureConfiguredRPF(int32_t face, int32_t& feature, Xform& transform) {
  transform = Xform::Identity();
  if (!m_session->GetLXUtils().EntityIsFace(face)) return false;
  const int32_t owner = m_session->TopolGetRigidFeature(face);
  if (owner == 0) return false;
  // The feature is rigid, so the change of one representative face holds for the others, and the
  // face asked about need not have a change of its own.
  const auto representative = m_pureConfiguredRPFRepresentativeFace.find(owner);
  if (representative == m_pureConfiguredRPFRepresentativeFace.end()) return false;
  feature = owner;
  // No recorded change still answers true, with the identity set at the top.
  if (const ChangedGeomData* change = FindChangedGeomData(representative->second)) {
    double matrix[4][4];
    change->GetTransform(matrix);
    Xform::SetFromMatrix4x4(transform, &matrix[0][0]);
  }
  return true;
}

// Intersects the connector's plane with the plane of each thickness face, both in their solved
// positions, and makes a line there for each edge to be replaced. Pairs of old edge and new line
// are appended under the face, and entries already in the map stay.
void UpdateManager::MakeThicknessFaceEdgeReplacementsForBendlessConnector(
    const ZEMBody& body, int32_t joint, const std::map<int32_t, ChangedGeomData>& faceChanges,
    std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>>& edgeReplacements) {
  if (m_solver == nullptr) return;
  Connector* connector = m_solver->FindConnector(joint);
  GeometryBase* plane = connector != nullptr ? connector->GetBendlessConnectorPlane() : nullptr;
  if (plane == nullptr) return;
  Vec planePoint;
  Dir planeNormal;
  plane->GetLocation(planePoint, true);
  plane->GetNormal(planeNormal, true);
  bool planeMoved = false;
  double matrix[4][4] = {};
  // The matrix starts as all zeros and would collapse the point to nothing useful, so it is
  // applied only when the call succeeds and reports a move.
  if (plane->GetQSMChange(planeMoved, matrix, nullptr, nullptr) && planeMoved) {
    const Xform transform = Xform::FromMatrix4x4(&matrix[0][0]);
    // The point takes the whole transform but the normal only the rotation, since a translation
    // has no meaning for a direction.
    Xform::TransformPoint(transform, planePoint);
    planeNormal = Xform::RotateDir(transform, planeNormal);
  }
  LXUtils& lx = m_session->GetLXUtils();
  for (const auto& [face, edges] : connector->GetThicknessFaceEdgesToReplace()) {
    Vec facePoint;
    Dir faceNormal;
    if (lx.GetAnalyticData(face, nullptr, nullptr, &facePoint, &faceNormal, nullptr, nullptr,
                           nullptr, nullptr, nullptr) == 0)
      continue;
    bool faceMoved = false;
    const auto change = faceChanges.find(face);
    // A face can have an entry whose change is zero; it then counts as unmoved.
    if (change != faceChanges.end() && change->second.GetChange() != 0) {
      double faceMatrix[4][4];
      change->second.GetTransform(faceMatrix);
      const Xform transform = Xform::FromMatrix4x4(&faceMatrix[0][0]);
      Xform::TransformPoint(transform, facePoint);
      faceNormal = Xform::RotateDir(transform, faceNormal);
      faceMoved = true;
    }
    Vec linePoint;
    Dir lineDir;
    // With neither plane moved the old edges still fit. Planes without a common line, such as
    // parallel ones, are skipped too. For example, a connector plane x = 0 moved by 5 along x
    // meets a face in z = 2 in the line x = 5, z = 2, running along y.
    if ((!planeMoved && !faceMoved) ||
        !IntersectPlanes(planePoint, planeNormal, facePoint, faceNormal, &linePoint, &lineDir))
      continue;
    for (int32_t edge : edges) {
      const int32_t line = lx.CreateLine(&linePoint, &lineDir, &body);
      // The face gets its key here, so one for which no line could be made does not appear in the
      // map on account of this call.
      if (line != 0) edgeReplacements[face].emplace_back(edge, line);
    }
  }
}

bool UpdateManager::SheetMetalWrapCutRelationsSatisfied(bool solverWrapCutsOnly) {
  std::vector<WrapCut*> wrapCuts;
  if (!solverWrapCutsOnly) {
    wrapCuts = m_session->GetWrapCuts();
  } else if (m_solver != nullptr) {
    std::vector<SolverWrapCut*> solverWrapCuts;
    m_solver->GetSolverWrapCuts(solverWrapCuts);
    for (SolverWrapCut* solverWrapCut : solverWrapCuts)
      wrapCuts.push_back(solverWrapCut->GetWrapCut());
  }
  bool satisfied = true;
  for (WrapCut* wrapCut : wrapCuts) {
    satisfied = WrapCut::CheckWrapCutRelationsSatisfied(wrapCut);
    // Leaving at the first failure matters for the result, because the next pass would overwrite
    // satisfied.
    if (!satisfied) break;
  }
  return satisfied;
}

int32_t UpdateManager::GetGeometryTransformFromSolver(GNode* node, ChangedGeomData* out) {
  ChangedGeomData local;
  // The local object lets a caller who wants just the change code pass null. Without a solver the
  // code comes from the target as it stands, so a reused out reports what it already held.
  ChangedGeomData* target = out != nullptr ? out : &local;
  if (m_solver != nullptr) m_solver->GetDimSysTransform(node, target);
  return target->GetChange();
}

int32_t UpdateManager::GetGeometryTransformFromSolver(GeometryBase* geometry, ChangedGeomData* out) {
  if (out != nullptr) out->SetSolverGeom(geometry);
  // The cast picks the GNode overload; without it this method would call itself without end.
  return GetGeometryTransformFromSolver(static_cast<GNode*>(geometry), out);
}

}  // namespace ZEMUNIT015
