// Moves the selection by a transform: relative to the step start (general), straight onto the
// drag set (direct), or as an axial turn about a reference's geometry.
#pragma once

#include "foundation/Xform.h"
#include "solver/operations/SolverDragOperation.h"

namespace ZEMUNIT015 {

class GeometryBase;
class Reference;

class SolverDragByTransform : public SolverDragOperation {
 public:
  enum TransformType : int32_t {
    TransformTypeGeneral = 0,
    TransformTypeDirect = 1,
    TransformTypeAxialRotation = 2,
  };

  SolverDragByTransform(Interaction* session, TransformType type, Reference* reference);

  void AddSolverData(Solver* solver, bool relationGroups) override;
  bool AddDesiredChanges(Solver* solver) override;
  void SetupForSolve(Solver*) override {}
  bool SolveSystem(Solver* solver) override;
  ZEM::ResultType SetNewDragTransform(const double (*matrix)[4]) override;
  ZEM::ResultType GetNewDragTransform(double (*matrix)[4]) override;
  // The transforms go back to the identity.
  void ResetConfigure() override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeDragByTransform; }
  ZEM::StepFaceType GetStepFaceTypeForDragging() override;

  Xform TestGetStepStartTransform() const { return FromRows(m_stepStart); }
  Xform TestGetCurrentDragTransform() const { return FromRows(m_current); }
  Xform TestGetNewDragTransform() const { return FromRows(m_new); }
  // New x inverse (step start), the inverse applied first.
  static Matrix RelativeTransform(const Matrix& newTransform, const Matrix& stepStart);

 private:
  static Xform FromRows(const Matrix& m) { return Xform::FromMatrix4x4(m.data()); }
  static Matrix IdentityMatrix() { return TranslationMatrix(Vec(0.0, 0.0, 0.0)); }

  Matrix m_stepStart = IdentityMatrix();
  Matrix m_current = IdentityMatrix();
  Matrix m_new = IdentityMatrix();
  TransformType m_type;
  Reference* m_reference;
  // The solver's; null until configure.
  GeometryBase* m_referenceGeometry = nullptr;
};

}  // namespace ZEMUNIT015
