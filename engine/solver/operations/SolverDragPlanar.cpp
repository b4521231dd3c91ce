/*
 * Projects the requested drag points onto a fixed plane and turns the step between them into a
 * motion of the selection. Configure keeps two bonds together with a plane geometry for each, and
 * SetupForSolve writes both bond values before SolveSystem runs. When the pair is incomplete it is
 * forgotten as a whole, and SolveSystem translates the drag set by the same step instead. A reset
 * drops the pair, while the plane's point and normal stay.
 */
#include "solver/operations/SolverDragPlanar.h"

#include "foundation/Assertions.h"
#include "foundation/Predicates.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

SolverDragPlanar::SolverDragPlanar(Interaction* session, const double* point,
                               const double* normal, const double* dragPoint)
    : SolverDragOperation(session),
      m_point(point[0], point[1], point[2]),
      m_normal(normal[0], normal[1], normal[2]) {
  // Project reads m_point and m_normal, so it can run only once the initialisers above have set
  // both.
  m_positions.StartAt(Project(dragPoint));
}

Vec SolverDragPlanar::Project(const double* point) const {
  Vec projected;
  ProjectPointOntoPlane(projected, Vec(point[0], point[1], point[2]), m_point, m_normal);
  return projected;
}

namespace {

// The first of the bond's two geometries that is a plane.
GeometryBase* PlaneOf(const Bond* bond) {
  // The type test matters because a bond may join a plane to something else; the caller needs a
  // geometry that has a normal.
  for (int i = 0; i < 2; ++i) {
    GeometryBase* geometry = bond->GetGeom(i);
    DimSysGType type{};
    if (geometry != nullptr && geometry->GetGType(type) && type == DimSysGTypePlane)
      return geometry;
  }
  return nullptr;
}

}  // namespace

bool SolverDragPlanar::AddDesiredChanges(Solver* solver) {
  if (SkipsDesiredChanges()) return true;
  std::vector<Bond*> bonds;
  const Dir& n = m_normal;
  const bool answered =
      AskDesiredChange(solver, bonds, [&n](DimSys& dimSys, GNode* set, std::vector<Bond*>* out) {
        return dimSys.AddDesiredPlanarTranslate(set, n.x, n.y, n.z, out);
      });
  // A refused request fails the configure, whereas an answer with the wrong number of bonds
  // returns true and leaves the translation to do the work.
  if (!answered) return false;
  // Two bonds, one per in-plane direction; anything else drags the set instead.
  if (!Assertions::Check(bonds.size() == 2, "a planar drag needs exactly two bonds")) return true;
  for (int i = 0; i < 2; ++i) {
    m_bonds[i] = bonds[static_cast<std::size_t>(i)];
    m_planeGeometries[i] = PlaneOf(m_bonds[i]);
    // Zeroed first, so the start is 0 if GetValue writes nothing.
    m_bondStartValues[i] = 0.0;
    m_bonds[i]->GetValue(m_bondStartValues[i]);
  }
  // SetupForSolve uses both geometries without a null test once the bonds are set, so one missing
  // plane gives up both bonds.
  if (m_planeGeometries[0] == nullptr || m_planeGeometries[1] == nullptr) ForgetBonds();
  return true;
}

void SolverDragPlanar::ForgetBonds() {
  m_bonds[0] = m_bonds[1] = nullptr;
  m_planeGeometries[0] = m_planeGeometries[1] = nullptr;
  m_bondStartValues[0] = m_bondStartValues[1] = 0.0;
}

void SolverDragPlanar::SetupForSolve(Solver*) {
  if (!HasDesiredChangeBonds()) return;
  // Each bond gets its start value plus the part of the step along its plane's normal. For a step
  // of (3, 4, 0), normals (1, 0, 0) and (0, 1, 0) and start values 10 and 20, the bonds are set to
  // 13 and 24.
  const Vec step = m_positions.newPosition - m_positions.stepStart;
  for (int i = 0; i < 2; ++i) {
    Dir normal;
    // Without a normal the bond keeps the value it had, and the other bond is still set.
    if (!m_planeGeometries[i]->GetNormal(normal, true)) continue;
    m_bonds[i]->SetValue(Vec::Dot(step, normal) + m_bondStartValues[i]);
  }
}

bool SolverDragPlanar::SolveSystem(Solver* solver) {
  // The matrix is built in either case, but is passed to the solver only when no bonds are kept.
  return SolveByBondsOrDrag(solver, HasDesiredChangeBonds(),
                            TranslationMatrix(m_positions.newPosition - m_positions.stepStart),
                            DimSysDragTransformationTranslation);
}

void SolverDragPlanar::SetNodesForBetweenStatusCheck(Solver* solver) {
  AddBondForBetweenStatusCheck(solver, m_bonds[0]);
  AddBondForBetweenStatusCheck(solver, m_bonds[1]);
}

ZEM::ResultType SolverDragPlanar::GetBondPlaneNormals(Dir& first, Dir& second) {
  if (m_planeGeometries[0] == nullptr || m_planeGeometries[1] == nullptr)
    return ZEM::ResultTypeFailure;
  m_planeGeometries[0]->GetNormal(first, true);
  m_planeGeometries[1]->GetNormal(second, true);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragPlanar::SetNewDragPosition(const double* point) {
  m_positions.Request(Project(point));
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragPlanar::GetNewDragPosition(double* point) {
  DragPositions::Copy(m_positions.newPosition, point);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragPlanar::GetDirection(double* direction) {
  DragPositions::Copy(m_normal, direction);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragPlanar::GetStartPosition(double* point) {
  DragPositions::Copy(m_positions.operationStart, point);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragPlanar::GetPosition(double* point) {
  DragPositions::Copy(m_point, point);
  return ZEM::ResultTypeSuccess;
}

void SolverDragPlanar::ResetConfigure() {
  SolverDragOperation::ResetConfigure();
  m_positions.Reset();
  ForgetBonds();
}

}  // namespace ZEMUNIT015
