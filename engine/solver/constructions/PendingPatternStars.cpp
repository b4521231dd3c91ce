/*
 * Defines members of the two pattern star classes with ZEM_NOT_BUILT() as the body, so code that
 * names them has definitions to link to while no pattern elements or constraints are made here.
 */
#include "foundation/NotBuilt.h"
#include "solver/constructions/EntityPatternStar.h"
#include "solver/constructions/SparseEntityPatternStar.h"

namespace ZEMUNIT015 {

bool EntityPatternStar::ComputeSolveStatus(ZEM::SolveStatus&) { ZEM_NOT_BUILT(); }
void EntityPatternStar::CreateRTConstraintsToCentreChildDirections(Pattern*, int) {
  ZEM_NOT_BUILT();
}
void EntityPatternStar::CreateNestedLinearPatternElements(Pattern*, bool) { ZEM_NOT_BUILT(); }
void EntityPatternStar::CreateNestedRectangularPatternElements(Pattern*) { ZEM_NOT_BUILT(); }
void EntityPatternStar::CreateNestedCircularPatternElements(Pattern*) { ZEM_NOT_BUILT(); }

// The base class is constructed with the solver and pattern before the macro is reached; the
// action list is not read.
SparseEntityPatternStar::SparseEntityPatternStar(Solver* solver, Pattern* pattern,
                                                 const ActionList*)
    : EntityPatternStarBase(solver, pattern) {
  ZEM_NOT_BUILT();
}
bool SparseEntityPatternStar::ComputeSolveStatus(ZEM::SolveStatus&) { ZEM_NOT_BUILT(); }
// The spacing reference is not written here.
bool SparseEntityPatternStar::GetYSpacing(double&) { ZEM_NOT_BUILT(); }
void SparseEntityPatternStar::AddPatternPosition(const PatternPosition&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
