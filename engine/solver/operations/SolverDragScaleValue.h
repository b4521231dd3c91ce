// Scales entities about a fixed centre by a value the caller steps. The solver's scaled-entity
// constructions read the entities and the centre from the operation; the operation hands the
// solver the current factor before every solve.
#pragma once

#include <vector>

#include "foundation/Vec.h"
#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class SolverDragScaleValue : public SolverEvaluate {
 public:
  SolverDragScaleValue(Interaction* session, const std::vector<int32_t>& entities,
                       const Vec& centre);

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  void SetupForSolve(Solver* solver) override;
  bool SolveSystem(Solver* solver) override;
  ZEM::ResultType SetNewValue(double value) override;
  ZEM::ResultType GetNewValue(double& value) override;
  // The centre, whatever the value.
  ZEM::ResultType GetPosition(double* point) override;
  // The entities in construction order, then the adaptive-lift neighbours; not the base's.
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  void ResetConfigure() override;
  void SetNodesForBetweenStatusCheck(Solver* solver) override;
  bool GetOperationFaces(std::vector<int32_t>& faces) override;
  void GetNonBlendFaces(std::vector<int32_t>& faces) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeDragScaleValue; }

  const std::vector<int32_t>& GetEntitiesToScale() const { return m_entities; }
  const Vec& GetScaleCentre() const { return m_centre; }

 private:
  std::vector<int32_t> m_entities;
  Vec m_centre;
  double m_value = 1.0;
};

}  // namespace ZEMUNIT015
