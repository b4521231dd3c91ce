/*
 * Defines the two static functions that would fill PivotVertexData records, each with
 * ZEM_NOT_BUILT() as its body, so neither record nor vector is written here.
 */
#include "foundation/NotBuilt.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/constructions/VirtualVertexFoundation.h"

namespace ZEMUNIT015 {

bool VirtualVertexFoundation::s_makeVirtualVertexData(Interaction*, const std::vector<Reference*>&,
                                                      const Vec&, PivotVertexData&, bool) {
  ZEM_NOT_BUILT();
}

bool VirtualVertexFoundation::s_findPivotPoints(Interaction*, int, int,
                                                std::vector<PivotVertexData>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
