#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

SolverOperation::~SolverOperation() = default;

void SolverOperation::AddSolverData(Solver*, bool) {}

bool SolverOperation::AddDesiredChanges(Solver*) { return true; }

ZEM::ResultType SolverOperation::DoOperation(Solver* solver) {
  SetupForSolve(solver);
  return SolveSystem(solver) ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
}

ZEM::ResultType SolverOperation::SetNewDragPosition(const double*) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetNewDragPosition(double*) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::SetNewDragTransform(const double (*)[4]) {
  return ZEM::ResultTypeFailure;
}
ZEM::ResultType SolverOperation::GetNewDragTransform(double (*)[4]) {
  return ZEM::ResultTypeFailure;
}
ZEM::ResultType SolverOperation::SetNewValue(double) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetNewValue(double&) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetDirection(double*) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetStartPosition(double*) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetPosition(double*) { return ZEM::ResultTypeFailure; }

void SolverOperation::ResetConfigure() {}

bool SolverOperation::Reset() {
  ResetConfigure();
  return true;
}

void SolverOperation::ClearRigidGroups() {
  // The groups belong to the solver.
  m_rigidGroup = nullptr;
  m_furtherRigidGroups.clear();
}

}  // namespace ZEMUNIT015
