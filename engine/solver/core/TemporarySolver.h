// A short-lived solver made to measure or test something in isolation; only debug texts tell
// it apart.
#pragma once

#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

class TemporarySolver : public Solver {
 public:
  using Solver::Solver;
  bool IsTemporarySolver() const override { return true; }
};

}  // namespace ZEMUNIT015
