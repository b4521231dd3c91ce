// Declared ahead of its own subsystem: the queries the solver operations ask of the rigid group
// that carries the selection. The group itself comes with the solver's constructions.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Instance;
class Interaction;
class Set;

class RigidGroup {
 public:
  // The global set when there is one, else the first body-level set.
  Set* GetDragSet();
  Set* GetBodyLevelSet(Instance* instance);
  // The body-level set of the first reference with the tag; null when none has it.
  Set* GetBodyLevelSetForEnt(int32_t entity);
  const std::set<RefDefPair, RefDefPairLessThan>& GetRefDefPairs();
  bool ComputeSolveStatus(Interaction* interaction, ZEM::SolveStatus& status);
};

}  // namespace ZEMUNIT015
