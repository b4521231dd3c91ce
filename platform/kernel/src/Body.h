// A body and the topology it owns: regions, shells of face sides, faces, loops
// of fins, edges and vertices, each an entity whose references are tags. Region
// 0 of every body is the void. Ring edges have no vertices; a vertex loop (a cone
// apex) holds its vertex and no fin; periodic faces have winding loops and no seam.
#pragma once

#include <Geom2d_Curve.hxx>
#include <memory>
#include <vector>

#include "Entity.h"

namespace lxk {

struct BodyPayload;  // the toolkit's data of a body (state half)

class Body final : public EntityOf<Body> {
 public:
  int bodyType = 0;
  std::vector<Tag> regions;  // regions[0] is the void
  std::vector<Tag> shells;   // creation order
  std::vector<Tag> faces;
  std::vector<Tag> loops;
  std::vector<Tag> fins;
  std::vector<Tag> edges;
  std::vector<Tag> vertices;
  std::vector<Tag> constructionGeoms;  // order added
  std::vector<Tag> partGroups;         // groups of the part (state half)
  int nextIdentifier = 1;
  std::shared_ptr<const BodyPayload> payload;
};

class Region final : public EntityOf<Region> {
 public:
  bool solid = false;
  std::vector<Tag> shells;
};

struct FaceSide {
  Tag face = 0;
  bool front = true;  // the side the face normal points to
  bool operator==(const FaceSide&) const = default;
};

class Shell final : public EntityOf<Shell> {
 public:
  Tag region = 0;
  std::vector<FaceSide> faceSides;
  std::vector<Tag> wireEdges;
  Tag acornVertex = 0;
};

class Face final : public EntityOf<Face> {
 public:
  Tag shells[2] = {0, 0};  // front, back
  std::vector<Tag> loops;  // outer first when there is one
  Tag surface = 0;
  bool sense = true;  // face normal = surface normal
};

class Loop final : public EntityOf<Loop> {
 public:
  Tag face = 0;
  std::vector<Tag> fins;  // cyclic order, face on the left
  Tag vertex = 0;         // a vertex loop's vertex
  int type = 0;           // loop type token, set when the loop is built
};

class Fin final : public EntityOf<Fin> {
 public:
  Tag loop = 0;
  Tag edge = 0;
  bool positive = true;  // runs the way its edge runs
  // The edge's parameter curve on the loop's face as the shape it came from
  // had it, where it strayed from the edge's curve (a tolerant edge) or the
  // face is free-form: in our surface's parameters, running with our curve
  // (it bounds the face). Null elsewhere: the mirror projects the edge's curve.
  Handle(Geom2d_Curve) pcurve;
};

class Edge final : public EntityOf<Edge> {
 public:
  Tag vertices[2] = {0, 0};  // start, end; 0, 0 for a ring edge
  std::vector<Tag> fins;     // positive fin first
  Tag curve = 0;
  bool sense = true;  // curve parameter runs from start to end
  double t0 = 0.0, t1 = 0.0;
  double precision = 0.0;  // 0 for an exact edge
  bool smooth = false;     // smooth by construction (imported fillets)
  Tag wireShell = 0;
};

class Vertex final : public EntityOf<Vertex> {
 public:
  Tag point = 0;
  double precision = 0.0;
};

}  // namespace lxk
