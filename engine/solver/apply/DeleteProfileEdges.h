// Deleting edges of a profile's wire body: the dependent blends go with them when the options
// ask, a deletion that would leave the body without edges is refused, and the model deletes
// the edges with the options' healing.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class DeleteProfileEdgesOptions;
class Interaction;

// 126 when the edges and their blends are every edge of the body (nothing deleted); else the
// model's answer.
ZEM::ResultType DoDeleteProfileEdges(Interaction* session, const std::vector<int32_t>& edges,
                                     DeleteProfileEdgesOptions* options);

// The dependent blends of the edges that are not among them, each once; a mutually dependent
// blend only when it is smaller than the edge and lies on the edge's side of their common
// vertex. The number collected.
int CollectDependentBlendsForProfileEdges(Interaction* session, const std::vector<int32_t>& edges,
                                          std::vector<int32_t>& blends);

}  // namespace ZEMUNIT015
