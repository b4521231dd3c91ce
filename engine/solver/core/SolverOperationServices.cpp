// What the solver operations hand to the solver: the replacement lookup of the edit.
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Node.h"

namespace ZEMUNIT015 {

void Solver::SetReplacementLookup(ReplacementLookup* lookup) {
  if (lookup == m_replacementLookup) return;
  delete m_replacementLookup;
  m_replacementLookup = lookup;
}

}  // namespace ZEMUNIT015
