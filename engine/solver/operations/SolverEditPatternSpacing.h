// A solver operation that edits the spacing of a pattern: the edited pattern and the spacing kind,
// so that the session can tell which pattern an edit works on.
#pragma once

#include "solver/operations/SolverEvaluate.h"

namespace ZEMUNIT015 {

class Pattern;

class SolverEditPatternSpacing : public SolverEvaluate {
 public:
  // Kind: 0 rectangular X, 1 rectangular Y, 2 both, 3 open circular, 4 closed circular.
  SolverEditPatternSpacing(Interaction* session, Pattern* pattern, int kind, double* value);

  // The pattern edited; not owned.
  Pattern* GetPattern() const { return m_pattern; }

 protected:
  Pattern* m_pattern = nullptr;
  int m_spacingKind = 0;
  double m_newValues[2] = {0.0, 0.0};
};

}  // namespace ZEMUNIT015
