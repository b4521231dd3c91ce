/*
 * Passes a solver construction's requests for supports and direct conditions straight to its
 * source geometry and returns that geometry's answers.
 */
#include "solver/constructions/GeometrySubtypeConstruction.h"

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

GeometrySubtypeConstruction::GeometrySubtypeConstruction(Solver* solver, GeometryBase* source,
                                                         GeometrySubtype subtype,
                                                         GeometryBase* main,
                                                         const std::vector<GeometryBase*>& further)
    : SolverConstruction(solver),
      m_source(source),
      m_subtype(subtype),
      m_main(main),
      m_further(further) {}

// The node argument is not used. The source is dereferenced here, so the construction needs a
// non-null one that is still alive.
bool GeometrySubtypeConstruction::AddSupports(GNode*) { return m_source->AddSupports(); }

bool GeometrySubtypeConstruction::AddDirectConditions(GNode*) {
  return m_source->AddDirectConditions();
}

}  // namespace ZEMUNIT015
