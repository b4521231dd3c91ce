// The construction that computes where a virtual vertex lies from its defining references.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class Interaction;
class PivotVertexData;
class Reference;
class Vec;

class VirtualVertexFoundation {
 public:
  // False when instanced and plain references are mixed or the entities give no point.
  static bool s_makeVirtualVertexData(Interaction* session,
                                      const std::vector<Reference*>& references,
                                      const Vec& position, PivotVertexData& data, bool flag);
  // The pivot points of the entity about fromEntity (an edge of a face, or a vertex of an
  // edge), farthest first; false when none can be found.
  static bool s_findPivotPoints(Interaction* session, int fromEntity, int entity,
                                std::vector<PivotVertexData>& pivots);
};

}  // namespace ZEMUNIT015
