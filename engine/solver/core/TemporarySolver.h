// A solver made for one private measurement or query: no journal of its own, and never the
// process's solver journal.
#pragma once

#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

class TemporarySolver final : public Solver {
 public:
  TemporarySolver(Interaction* interaction, FILE* journal, bool temporary, int behaviourVersion)
      : Solver(interaction, journal, temporary, behaviourVersion) {}
  bool IsTemporarySolver() const override { return true; }
};

}  // namespace ZEMUNIT015
