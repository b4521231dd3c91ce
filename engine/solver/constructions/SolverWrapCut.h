// The solver's form of a wrap cut: the copies of model geometry in its flattened space.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class GeometryBase;

class SolverWrapCut {
 public:
  // The copy of the entity's geometry in the flattened space, made when missing.
  GeometryBase* GetOrMakeGeometryForLXEntityInFlattenedSpace(int32_t entity,
                                                             GeometryBase* geometry);
};

}  // namespace ZEMUNIT015
