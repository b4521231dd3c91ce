/*
 * Creates the bond between two geometries related by one transform node; an inherited helper adds
 * the pair to the solver over that node.
 */
#include "solver/dimsys/RTConstraint.h"

#include <new>

#include "solver/dimsys/RTNode.h"

namespace ZEMUNIT015 {

RTConstraint* RTConstraint::Create(DimSys* dimSys, RTNode* transform,
                                   std::vector<GeometryBase*>& geoms, bool flag) {
  if (geoms.size() != 2) return nullptr;
  return new (std::nothrow) RTConstraint(dimSys, transform, geoms, flag);
}

bool RTConstraint::AddToQSM() { return AddPairOverNode(m_transform); }

}  // namespace ZEMUNIT015
