#include "solver/operations/SolverEditPattern.h"

#include "foundation/Assertions.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/PatternSpacing.h"

namespace ZEMUNIT015 {

SolverEditPattern::SolverEditPattern(Interaction* session, CircularPattern* pattern,
                                     const std::vector<ZEM::EditFacePatternActionType>& actions,
                                     const double* value)
    : SolverEditPatternSpacing(session, pattern,
                               pattern != nullptr && pattern->IsClosed() ? SpacingKindCircularClosed
                                                                         : SpacingKindCircularOpen,
                               nullptr) {
  if (value != nullptr) {
    m_valueGiven[0] = true;
    m_givenValues[0] = *value;
  }
  m_actions[0] = actions;
}

SolverEditPattern::SolverEditPattern(Interaction* session, RectangularPattern& pattern,
                                     const std::vector<ZEM::EditFacePatternActionType>& actionsX,
                                     const std::vector<ZEM::EditFacePatternActionType>& actionsY,
                                     const double* x, const double* y)
    : SolverEditPatternSpacing(
          session, &pattern,
          pattern.GetXDirectionReference() != nullptr && pattern.GetYDirectionReference() != nullptr
              ? SpacingKindRectangularXY
              : (pattern.GetXDirectionReference() != nullptr ? SpacingKindRectangularX
                                                             : SpacingKindRectangularY),
          nullptr) {
  const double* given[2] = {x, y};
  for (int i = 0; i < 2; ++i)
    if (given[i] != nullptr) {
      m_valueGiven[i] = true;
      m_givenValues[i] = *given[i];
    }
  m_actions[0] = actionsX;
  m_actions[1] = actionsY;
}

void SolverEditPattern::AddSolverData(Solver* solver, bool allHaveGroups) {
  if (solver == nullptr) return;
  if (IsAutomaticPatternBehaviour() && m_pattern != nullptr) {
    if (auto* grid = dynamic_cast<RectangularPattern*>(m_pattern))
      grid->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeChange);
    m_pattern->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 2);
  }
  m_construction = solver->AddEditFacePatternConstruction(m_pattern, m_actions);
  Assertions::Check(m_construction != nullptr,
                    "the pattern had a star before its edit construction");
  SolverEditPatternSpacing::AddSolverData(solver, allHaveGroups);
  // The spacings the caller did not give stay as they are.
  for (int i = 0; i < 2; ++i)
    if (!m_valueGiven[i] && m_spacingDims[i] != nullptr) m_spacingDims[i]->SetRigid(true);
}

void SolverEditPattern::SetupForSolve(Solver* solver) {
  for (int i = 0; i < 2; ++i)
    if (m_valueGiven[i] && m_spacingDims[i] != nullptr) m_newValues[i] = m_givenValues[i];
  SolverEditPatternSpacing::SetupForSolve(solver);
}

void SolverEditPattern::ResetConfigure() {
  m_construction = nullptr;
  SolverEditPatternSpacing::ResetConfigure();
}

}  // namespace ZEMUNIT015
