/*
 * Carries a scale factor from the caller to the solver. SetNewValue stores the factor,
 * SetupForSolve hands it over, and SolveSystem then solves without drag data, so the setup has to
 * come first. The entity list also serves as the seeds and as the operation's faces.
 */
#include "solver/operations/SolverDragScaleValue.h"

#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

SolverDragScaleValue::SolverDragScaleValue(Interaction* session,
                                           const std::vector<int32_t>& entities,
                                           const Vec& centre)
    : SolverEvaluate(session), m_entities(entities), m_centre(centre) {}

void SolverDragScaleValue::AddSolverData(Solver* solver, bool) {
  SolverEvaluate::AddSolverData(solver, false);
}

void SolverDragScaleValue::SetupForSolve(Solver* solver) { solver->SetScalingValue(m_value); }

bool SolverDragScaleValue::SolveSystem(Solver* solver) {
  // The solver's outcome is not passed on here; the result is true in either case.
  solver->SolveSystem(nullptr);
  return true;
}

ZEM::ResultType SolverDragScaleValue::SetNewValue(double value) {
  m_value = value;
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragScaleValue::GetNewValue(double& value) {
  value = m_value;
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType SolverDragScaleValue::GetPosition(double* point) {
  // On failure nothing is written.
  if (point == nullptr) return ZEM::ResultTypeFailure;
  point[0] = m_centre.x;
  point[1] = m_centre.y;
  point[2] = m_centre.z;
  return ZEM::ResultTypeSuccess;
}

void SolverDragScaleValue::GetSeedData(std::vector<RefDefPair>& seeds) {
  for (int32_t entity : m_entities) seeds.emplace_back(entity, nullptr);
  // Neighbours are added only in adaptive-lift mode, and behind the entities, so the entities keep
  // their places at the front of what is appended.
  if (UseAdaptiveLiftMode())
    seeds.insert(seeds.end(), m_adaptiveLift.neighbours.begin(), m_adaptiveLift.neighbours.end());
}

void SolverDragScaleValue::ResetConfigure() {
  // A factor of 1 leaves sizes unchanged, so a configure after the reset starts from the unscaled
  // state.
  m_value = 1.0;
  SolverEvaluate::ResetConfigure();
}

void SolverDragScaleValue::SetNodesForBetweenStatusCheck(Solver* solver) {
  solver->SetScaledEntityNodesForBetweenStatusCheck();
}

bool SolverDragScaleValue::GetOperationFaces(std::vector<int32_t>& faces) {
  // The faces are appended, so what the caller's list already held is kept.
  faces.insert(faces.end(), m_entities.begin(), m_entities.end());
  return true;
}

void SolverDragScaleValue::GetNonBlendFaces(std::vector<int32_t>& faces) {
  faces.insert(faces.end(), m_entities.begin(), m_entities.end());
}

}  // namespace ZEMUNIT015
