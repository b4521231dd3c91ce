// The sparse star of a pattern: pattern nodes and the occurrence-to-master map at first, the
// elements and constraints one pattern position at a time as configure hands them over.
#pragma once

#include "solver/constructions/EntityPatternStarBase.h"

namespace ZEMUNIT015 {

class PatternPosition;

class SparseEntityPatternStar : public EntityPatternStarBase {
 public:
  SparseEntityPatternStar(Solver* solver, Pattern* pattern, const ActionList* lists);

  bool ComputeSolveStatus(ZEM::SolveStatus& status) override;
  bool GetYSpacing(double& value) override;
  void AddPatternPosition(const PatternPosition& position);
};

}  // namespace ZEMUNIT015
