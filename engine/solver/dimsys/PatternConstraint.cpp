/*
 * Creates the bond between two geometries that lie a number of pattern steps apart; an inherited
 * helper adds the pair to the solver over the pattern node.
 */
#include "solver/dimsys/PatternConstraint.h"

#include <new>

#include "solver/dimsys/PatternNode.h"

namespace ZEMUNIT015 {

PatternConstraint* PatternConstraint::Create(DimSys* dimSys, PatternNode* pattern, int stepCount,
                                             std::vector<GeometryBase*>& geoms) {
  if (geoms.size() != 2) return nullptr;
  return new (std::nothrow) PatternConstraint(dimSys, pattern, stepCount, geoms);
}

bool PatternConstraint::AddToQSM() { return AddPairOverNode(m_pattern); }

}  // namespace ZEMUNIT015
