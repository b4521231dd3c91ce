// A solver operation that edits a face pattern by adding and removing occurrences; the session
// asks it what the edit applies.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "solver/operations/SolverEditPatternSpacing.h"

namespace ZEMUNIT015 {

class CircularPattern;
class RectangularPattern;

class SolverEditPattern : public SolverEditPatternSpacing {
 public:
  SolverEditPattern(Interaction* session, CircularPattern* pattern,
                    const std::vector<ZEM::EditFacePatternActionType>& actions, double* value);
  SolverEditPattern(Interaction* session, RectangularPattern& pattern,
                    const std::vector<ZEM::EditFacePatternActionType>& actionsX,
                    const std::vector<ZEM::EditFacePatternActionType>& actionsY, double* x,
                    double* y);

  // The actions of direction 0 (X or axis).
  const std::vector<ZEM::EditFacePatternActionType>& GetPatternActions() const {
    return m_actions[0];
  }
  // The actions of direction 1 (Y).
  const std::vector<ZEM::EditFacePatternActionType>& GetSecondPatternActions() const {
    return m_actions[1];
  }
  // Whether bends that depend on general corners of the pattern are to be carried along.
  bool HasGeneralCornerDependentBends() const;

 private:
  bool m_valueGiven[2] = {false, false};
  double m_givenValues[2] = {0.0, 0.0};
  std::vector<ZEM::EditFacePatternActionType> m_actions[2];
};

}  // namespace ZEMUNIT015
