/*
 * Asks the solver about the one edge, and hands a heap copy of the connection to an array together
 * with that edge's tag.
 */
#include "configure/base/ConfigureConnectionScaledEdge.h"

#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/Orderings.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

bool ConfigureConnectionScaledEdge::ConfigureConnectionIsConfigured(Solver* solver) const {
  // Stays true for a null solver, so without one the edge counts as configured.
  bool configured = true;
  if (solver != nullptr && !solver->IsConfigured(RefDefPair(m_edge, nullptr), configured))
    AssertConfiguredUnknown();
  return configured;
}

void ConfigureConnectionScaledEdge::CloneInto(ConfigureConnectionArray& target) const {
  target.AddConfigureConnectionScaledEdge(new ConfigureConnectionScaledEdge(*this), m_edge);
}

}  // namespace ZEMUNIT015
