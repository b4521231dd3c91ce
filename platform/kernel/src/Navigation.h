// Walks of the master topology shared by the navigation calls, the validator and
// the description (never Open CASCADE).
#pragma once

#include <vector>

#include "Body.h"

namespace lxk {

class Navigation {
 public:
  static Tag FinFace(const Fin& f);
  // The vertex the fin starts at, taken in the fin's direction (0 on a ring edge).
  static Tag FinStart(const Fin& f);
  static Tag FinEnd(const Fin& f);
  static std::vector<Tag> FaceEdges(const Face& f);
  static std::vector<Tag> FaceVertices(const Face& f);
  static std::vector<Tag> LoopEdges(const Loop& l);
  static std::vector<Tag> LoopVertices(const Loop& l);
  static std::vector<Tag> EdgeFaces(const Edge& e);
  static std::vector<Tag> EdgeShells(const Edge& e);
  // Edges at the vertex in the body's edge order, 1 for a start, 0 for an end.
  static void VertexEdges(const Vertex& v, std::vector<Tag>& edges,
                          std::vector<unsigned char>& starts);
  static std::vector<Tag> VertexFaces(const Vertex& v);
  static std::vector<Tag> FacesAdjacent(const Face& f, bool vertexNeighbours);
  static std::vector<Tag> EdgesCommon(const Face& a, const Face& b);
  static bool FacePeriodic(const Face& f, bool inU);
};

}  // namespace lxk
