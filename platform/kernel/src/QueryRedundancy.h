// Whether a vertex or an edge can go without changing the shape of its body:
// the test that identifying and deleting redundant topology share.
#pragma once

#include "Body.h"

namespace lxk {

class QueryRedundancy {
 public:
  // Exactly two distinct edges, in the same faces, whose curves coincide and
  // continue each other through the vertex.
  static bool VertexRedundant(const Vertex& v);
  // Both fins in one face, or in faces on one surface (or coincident surfaces)
  // with the same normal.
  static bool EdgeRedundant(const Edge& e);
  // The two edges of a vertex that has exactly two distinct ones (else false).
  static bool TwoEdges(const Vertex& v, Tag& a, Tag& b);
  // Faces on one surface, or coincident surfaces, with the same normal.
  static bool SameSurface(const Face& a, const Face& b);
};

}  // namespace lxk
