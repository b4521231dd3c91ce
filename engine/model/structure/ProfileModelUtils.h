// The session's member that answers questions about profile vertices, on top of its cache of
// identical entities: whether a vertex is a free end of its profile, and whether the entities
// taken as identical to it really lie together.
#pragma once

#include <cstdint>
#include <vector>

#include "session/IdenticalEntityCache.h"

namespace ZEMUNIT015 {

class ProfileModelUtils : public IdenticalEntityCache {
 public:
  ProfileModelUtils() = default;

  // On exactly one edge with two distinct vertices, and identical to nothing else.
  bool ProfileVertexIsOpenEnd(int vertex);
  // Some two of the vertex's identical entities do not coincide; the list goes out when asked.
  bool ProfileVertexIsSeparated(int vertex, std::vector<int>* identical);
};

}  // namespace ZEMUNIT015
