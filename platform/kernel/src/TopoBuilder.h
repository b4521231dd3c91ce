// Adds topology and attached geometry to a body through the journal primitives.
// Used by body creation, the import of Open CASCADE shapes and the rebuild.
#pragma once

#include <utility>
#include <vector>

#include "Body.h"
#include "Geom.h"

namespace lxk {

class TopoBuilder {
 public:
  explicit TopoBuilder(Body& body) : m_body(body) {}
  Body& body() { return m_body; }

  // Geometry attached to the body (owner the body, the body's next identifier).
  Geom& AddGeom(int cls);
  // A free geometry of the body's partition becomes attached to the body.
  void Attach(Geom& g);
  // A non-zero reuse names a live entity of the body to refill instead of
  // making a new one (see BodyStore::MakeOrReuse).
  Region& AddRegion(bool solid, Tag reuse = 0);
  Shell& AddShell(Region& region, Tag reuse = 0);
  Vertex& AddVertex(const gp_Pnt& p, double precision = 0.0);
  Edge& AddEdge(Tag start, Tag end, Tag curve, bool sense, double t0, double t1,
                double precision = 0.0);
  Face& AddFace(Tag surface, bool sense);
  // A loop of fins (edge, positive) in order; the fins join their edges.
  // finReuse, when given, holds one reuse tag per fin.
  Loop& AddLoop(Face& face, const std::vector<std::pair<Tag, bool>>& fins, int type,
                Tag reuse = 0, const std::vector<Tag>& finReuse = {});
  Loop& AddVertexLoop(Face& face, Tag vertex, Tag reuse = 0);
  void AddFaceSide(Shell& shell, Face& face, bool front);
  void AddWireEdge(Shell& shell, Edge& edge);

 private:
  template <class T>
  T& Make(int cls, Tag reuse = 0);
  Body& m_body;
};

}  // namespace lxk
