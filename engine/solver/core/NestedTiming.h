// Whether configure stage times are nested in the solver's add-supports callback: the stage
// timers then count them under the add-supports copy of the stage as well.
#pragma once

namespace ZEMUNIT015 {

class Solver;

// False without a solver or a dimension system.
bool GetNestedTimingFlag(const Solver* solver);

}  // namespace ZEMUNIT015
