// A short-lived solver made to measure or test something in isolation; only debug texts tell
// it apart.
#pragma once

#include <memory>

#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

class TemporarySolver : public Solver {
 public:
  using Solver::Solver;
  bool IsTemporarySolver() const override { return true; }
  // For a one-off measurement or check: no journal, the solver version of the session's
  // interface version, and its dimension system silent.
  static std::unique_ptr<TemporarySolver> CreateForSession(Interaction* session);
};

}  // namespace ZEMUNIT015
