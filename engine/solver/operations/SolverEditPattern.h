// Edits a face pattern as a whole: the pattern's edit construction with the add and remove
// actions of each direction goes into the solver, the spacings the caller gives are driven and
// the others kept rigid.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "solver/operations/SolverEditPatternSpacing.h"

namespace ZEMUNIT015 {

class EntityPatternStarBase;

class SolverEditPattern : public SolverEditPatternSpacing {
 public:
  SolverEditPattern(Interaction* session, CircularPattern* pattern,
                    const std::vector<ZEM::EditFacePatternActionType>& actions,
                    const double* value);
  SolverEditPattern(Interaction* session, RectangularPattern& pattern,
                    const std::vector<ZEM::EditFacePatternActionType>& actionsX,
                    const std::vector<ZEM::EditFacePatternActionType>& actionsY, const double* x,
                    const double* y);

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  void SetupForSolve(Solver* solver) override;
  void ResetConfigure() override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeEditPattern; }

  // The actions of direction 0 (X or axis).
  const std::vector<ZEM::EditFacePatternActionType>& GetPatternActions() const {
    return m_actions[0];
  }
  // The actions of direction 1 (Y).
  const std::vector<ZEM::EditFacePatternActionType>& GetSecondPatternActions() const {
    return m_actions[1];
  }
  // Whether bends that depend on general corners of the pattern are to be carried along: the
  // operation holds none (its fields are the spacings, the actions and the construction).
  bool HasGeneralCornerDependentBends() const { return false; }
  EntityPatternStarBase* TestGetConstruction() const { return m_construction; }

 private:
  bool m_valueGiven[2] = {false, false};
  double m_givenValues[2] = {0.0, 0.0};
  // Two consecutive lists: the construction reads them through the address of the first.
  std::vector<ZEM::EditFacePatternActionType> m_actions[2];
  // Owned by the solver.
  EntityPatternStarBase* m_construction = nullptr;
};

}  // namespace ZEMUNIT015
