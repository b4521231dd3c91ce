/*
 * Answers both vertex questions by combining LXUtils geometry tests with the inherited
 * GetIdenticalEntities.
 */
#include "model/structure/ProfileModelUtils.h"

#include <utility>

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

bool ProfileModelUtils::ProfileVertexIsOpenEnd(int vertex) {
  LXUtils lx;
  if (!lx.VertexIsOpenEnd(vertex, nullptr)) return false;
  std::vector<int32_t> identical;
  return GetIdenticalEntities(vertex, identical) == 1;
}

bool ProfileModelUtils::ProfileVertexIsSeparated(int vertex, std::vector<int>* identical) {
  std::vector<int32_t> entities;
  GetIdenticalEntities(vertex, entities);
  LXUtils lx;
  bool separated = false;
  // Compares every pair until one fails to coincide; fewer than two entities make no pair and give
  // false.
  for (size_t i = 0; i < entities.size() && !separated; ++i)
    for (size_t j = i + 1; j < entities.size() && !separated; ++j)
      separated = !lx.EntityGeometryIsCoincident(entities[i], entities[j]);
  // Swapped after the loop, which still needs the list.
  if (identical != nullptr) identical->swap(entities);
  return separated;
}

}  // namespace ZEMUNIT015
