/*
 * Keeps a requested matrix and turns it into a drag of the rigid group's set when the solver runs.
 * The transform type decides whether the matrix goes in as given or relative to the step start,
 * and which drag transformation is named. AddSolverData must run before an axial solve, since it
 * fetches the reference geometry that such a solve requires.
 */
#include "solver/operations/SolverDragByTransform.h"

#include <algorithm>

#include "foundation/Assertions.h"
#include "model/base/Reference.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

SolverDragByTransform::SolverDragByTransform(Interaction* session, TransformType type,
                                             Reference* reference)
    : SolverDragOperation(session), m_type(type), m_reference(reference) {}

void SolverDragByTransform::AddSolverData(Solver* solver, bool relationGroups) {
  if (m_reference != nullptr) {
    m_referenceGeometry = solver->GetOrMakeGeometry(m_reference->GetRefDefPair(), true, false);
    if (m_referenceGeometry != nullptr) m_referenceGeometry->AddToQSM();
  }
  SolverDragOperation::AddSolverData(solver, relationGroups);
}

bool SolverDragByTransform::AddDesiredChanges(Solver* solver) {
  if (SkipsDesiredChanges()) return true;
  // The module's bonds are the solver's; a drag by transform drives none of them.
  std::vector<Bond*> bonds;
  // The general transform is asked for whatever the type; the type matters only in SolveSystem.
  return AskDesiredChange(solver, bonds, [](DimSys& dimSys, GNode* set, std::vector<Bond*>* out) {
    return dimSys.AddDesiredGeneralTransform(set, out);
  });
}

SolverDragOperation::Matrix SolverDragByTransform::RelativeTransform(const Matrix& newTransform,
                                                                     const Matrix& stepStart) {
  // Undoes the step start, then applies the new transform. With a start shift of (2, 0, 0) and a
  // new shift of (5, 0, 0), the inverse shifts by (-2, 0, 0) and the result is (3, 0, 0). The
  // transpose is an inverse only for a pure rotation, so a step start with scale or shear would
  // give a wrong answer.
  const Xform start = FromRows(stepStart);
  // A rigid inverse: R^T and -R^T t.
  Xform inverse;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) inverse.r[row * 3 + column] = start.r[column * 3 + row];
  const Vec moved = Xform::RotateVec(inverse, Vec(start.t[0], start.t[1], start.t[2]));
  inverse.t[0] = -moved.x;
  inverse.t[1] = -moved.y;
  inverse.t[2] = -moved.z;
  Xform relative;
  Xform::Compose(relative, FromRows(newTransform), inverse);
  Matrix matrix{};
  Xform::ToMatrix4x4(relative, matrix.data());
  return matrix;
}

bool SolverDragByTransform::SolveSystem(Solver* solver) {
  // Every type drags the rigid group's set, so nothing can be solved without one.
  if (GetRigidGroup() == nullptr) return false;
  switch (m_type) {
    case TransformTypeDirect: {
      double rows[4][4];
      // m_new is a flat run of 16 values, and the solver call takes rows of four.
      std::copy(m_new.begin(), m_new.end(), &rows[0][0]);
      solver->TestDragByTransform(GetRigidGroup()->GetDragSet(), rows,
                                  DimSysDragTransformationTranslation, nullptr);
      return true;
    }
    case TransformTypeAxialRotation:
      // An axial turn has no axis to go by without its reference geometry.
      if (m_referenceGeometry == nullptr) return false;
      SolveWithDrag(solver, m_new, DimSysDragTransformationAxialRotation);
      return true;
    case TransformTypeGeneral:
      SolveWithDrag(solver, RelativeTransform(m_new, m_stepStart), DimSysDragTransformationGeneral);
      return true;
  }
  Assertions::Check(false, "unknown drag transform type");
  return false;
}

ZEM::ResultType SolverDragByTransform::SetNewDragTransform(const double (*matrix)[4]) {
  // The former request is kept as current before the new one overwrites it.
  m_current = m_new;
  std::copy(&matrix[0][0], &matrix[0][0] + 16, m_new.begin());
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragByTransform::GetNewDragTransform(double (*matrix)[4]) {
  std::copy(m_new.begin(), m_new.end(), &matrix[0][0]);
  return ZEM::ResultTypeSuccess;
}

void SolverDragByTransform::ResetConfigure() {
  SolverDragOperation::ResetConfigure();
  m_stepStart = m_current = m_new = IdentityMatrix();
  // The geometry belongs to the solver, so the pointer is dropped here and fetched again by
  // AddSolverData.
  m_referenceGeometry = nullptr;
}

ZEM::StepFaceType SolverDragByTransform::GetStepFaceTypeForDragging() {
  return m_type != TransformTypeGeneral ? CommonStepFaceTypeForDragging() : ZEM::StepFaceOff;
}

}  // namespace ZEMUNIT015
