/*
 * Builds a body's topology piece by piece: each call makes an entity in the body, fills its fields
 * and links it into the lists of its parents. Callers work upwards through the tags: vertices
 * before the edges that name them, edges and faces before the loops that join them. Lists of
 * entities that already exist are changed through Journal, either by Append or by a Touch ahead of
 * the direct edit.
 */
#include "TopoBuilder.h"

#include <lithocore/lx_tokens.h>

#include "BodyStore.h"
#include "Journal.h"

namespace lxk {

// Every entity made here goes through this call, so reuse is decided in one place; a tag of 0 asks
// for a new entity.
template <class T>
T& TopoBuilder::Make(int cls, Tag reuse) {
  return BodyStore::MakeOrReuse<T>(m_body, cls, reuse);
}

Geom& TopoBuilder::AddGeom(int cls) { return Make<Geom>(cls); }

// Touch comes before the first write so that the journal sees the geometry as it was while still
// free.
void TopoBuilder::Attach(Geom& g) {
  Journal::Touch(g);
  g.owner = m_body.tag;
  g.partition = m_body.partition;
  BodyStore::AssignIdentifier(m_body, g);
}

Region& TopoBuilder::AddRegion(bool solid, Tag reuse) {
  Region& r = Make<Region>(LX_CLASS_region, reuse);
  r.solid = solid;
  Journal::Append(m_body, m_body.regions, r.tag);
  return r;
}

Shell& TopoBuilder::AddShell(Region& region, Tag reuse) {
  Shell& s = Make<Shell>(LX_CLASS_shell, reuse);
  s.region = region.tag;
  Journal::Append(region, region.shells, s.tag);
  Journal::Append(m_body, m_body.shells, s.tag);
  return s;
}

// The point is made first because the vertex stores its tag.
Vertex& TopoBuilder::AddVertex(const gp_Pnt& p, double precision) {
  Geom& pt = AddGeom(LX_CLASS_point);
  pt.location = p;
  Vertex& v = Make<Vertex>(LX_CLASS_vertex);
  v.point = pt.tag;
  v.precision = precision;
  Journal::Append(m_body, m_body.vertices, v.tag);
  return v;
}

Edge& TopoBuilder::AddEdge(Tag start, Tag end, Tag curve, bool sense, double t0, double t1,
                           double precision) {
  Edge& e = Make<Edge>(LX_CLASS_edge);
  e.vertices[0] = start;
  e.vertices[1] = end;
  e.curve = curve;
  e.sense = sense;
  e.t0 = t0;
  e.t1 = t1;
  e.precision = precision;
  Journal::Append(m_body, m_body.edges, e.tag);
  return e;
}

Face& TopoBuilder::AddFace(Tag surface, bool sense) {
  Face& f = Make<Face>(LX_CLASS_face);
  f.surface = surface;
  f.sense = sense;
  Journal::Append(m_body, m_body.faces, f.tag);
  return f;
}

// Fins keep the order given, which is the order the next and previous queries step through. A
// finReuse shorter than fins is allowed: with three fins and one reuse tag, the last two fins are
// new.
Loop& TopoBuilder::AddLoop(Face& face, const std::vector<std::pair<Tag, bool>>& fins, int type,
                           Tag reuse, const std::vector<Tag>& finReuse) {
  Session& s = Session::Get();
  Loop& l = Make<Loop>(LX_CLASS_loop, reuse);
  l.face = face.tag;
  l.type = type;
  for (size_t i = 0; i < fins.size(); ++i) {
    const auto& [edgeTag, positive] = fins[i];
    Fin& f = Make<Fin>(LX_CLASS_fin, i < finReuse.size() ? finReuse[i] : 0);
    f.loop = l.tag;
    f.edge = edgeTag;
    f.positive = positive;
    l.fins.push_back(f.tag);
    Journal::Append(m_body, m_body.fins, f.tag);
    if (Edge* e = s.Find<Edge>(edgeTag)) {
      Journal::Touch(*e);
      // The positive fin first.
      if (positive)
        e->fins.insert(e->fins.begin(), f.tag);
      else
        e->fins.push_back(f.tag);
    }
  }
  // An outer loop goes to the front of the face's list, ahead of loops added earlier.
  Journal::Touch(face);
  if (type == LX_LOOP_type_outer_c)
    face.loops.insert(face.loops.begin(), l.tag);
  else
    face.loops.push_back(l.tag);
  Journal::Append(m_body, m_body.loops, l.tag);
  return l;
}

Loop& TopoBuilder::AddVertexLoop(Face& face, Tag vertex, Tag reuse) {
  Loop& l = AddLoop(face, {}, LX_LOOP_type_vertex_c, reuse);
  l.vertex = vertex;
  return l;
}

// Slot 0 of the face's shells is the front side and slot 1 the back, so a second call for the same
// side replaces the shell recorded there.
void TopoBuilder::AddFaceSide(Shell& shell, Face& face, bool front) {
  Journal::Append(shell, shell.faceSides, FaceSide{face.tag, front});
  Journal::Touch(face);
  face.shells[front ? 0 : 1] = shell.tag;
}

void TopoBuilder::AddWireEdge(Shell& shell, Edge& edge) {
  Journal::Append(shell, shell.wireEdges, edge.tag);
  Journal::SetField(edge, edge.wireShell, shell.tag);
}

}  // namespace lxk
