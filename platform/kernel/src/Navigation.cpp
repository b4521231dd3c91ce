/*
 * Answers questions of adjacency by following tags between body, face, loop, fin, edge and vertex
 * records, each looked up in the current session. The larger walks are built from the smaller
 * ones: faces next to a face come from its edges, their fins and the loops of those fins. Nothing
 * is kept between calls, so each answer reflects the records as they stand. A tag that finds no
 * record is passed over or yields 0, without an error.
 */
#include "Navigation.h"

#include <lithocore/lx_tokens.h>

#include <algorithm>
#include <unordered_set>

#include "Geom.h"
#include "Session.h"

namespace lxk {

namespace {

Session& S() { return Session::Get(); }

// Searches the whole list on each call, which suits lists of a few tags such as the shells of an
// edge.
void AddOnce(std::vector<Tag>& list, Tag t) {
  if (t && std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}

// Drops null tags and every repeat after its first place, in one pass over a set of those seen
// once the list is long: a face of a thousand holes has as many loops, and its edges and
// neighbours would cost the square of their count one by one.
void KeepFirsts(std::vector<Tag>& list) {
  constexpr size_t kShort = 32;
  // Compacts in place: n never passes the place being read, so no unread tag is overwritten. {5,
  // 0, 5, 7} becomes {5, 7}.
  size_t n = 0;
  if (list.size() <= kShort) {
    for (Tag t : list)
      if (t && std::find(list.begin(), list.begin() + n, t) == list.begin() + n) list[n++] = t;
  } else {
    std::unordered_set<Tag> seen;
    seen.reserve(list.size());
    for (Tag t : list)
      if (t && seen.insert(t).second) list[n++] = t;
  }
  list.resize(n);
}

}  // namespace

Tag Navigation::FinFace(const Fin& f) {
  const Loop* l = S().Find<Loop>(f.loop);
  return l ? l->face : 0;
}

Tag Navigation::FinStart(const Fin& f) {
  const Edge* e = S().Find<Edge>(f.edge);
  // A positive fin runs from vertices[0] to vertices[1], any other fin the opposite way.
  return e ? e->vertices[f.positive ? 0 : 1] : 0;
}

Tag Navigation::FinEnd(const Fin& f) {
  const Edge* e = S().Find<Edge>(f.edge);
  return e ? e->vertices[f.positive ? 1 : 0] : 0;
}

std::vector<Tag> Navigation::LoopEdges(const Loop& l) {
  std::vector<Tag> out;
  // Follows the order of the fins and keeps repeats: an edge the loop runs along twice is listed
  // twice. FaceEdges removes them later.
  for (Tag t : l.fins)
    if (const Fin* f = S().Find<Fin>(t)) out.push_back(f->edge);
  return out;
}

std::vector<Tag> Navigation::LoopVertices(const Loop& l) {
  std::vector<Tag> out;
  // A loop may be a lone vertex with no fins. Otherwise the start of each fin is enough, as its
  // end is the start of the next one round the loop.
  if (l.vertex) out.push_back(l.vertex);
  for (Tag t : l.fins)
    if (const Fin* f = S().Find<Fin>(t))
      if (Tag v = FinStart(*f)) out.push_back(v);
  return out;
}

std::vector<Tag> Navigation::FaceEdges(const Face& f) {
  std::vector<Tag> out;
  for (Tag lt : f.loops)
    if (const Loop* l = S().Find<Loop>(lt))
      for (Tag e : LoopEdges(*l)) out.push_back(e);
  KeepFirsts(out);
  return out;
}

std::vector<Tag> Navigation::FaceVertices(const Face& f) {
  std::vector<Tag> out;
  for (Tag lt : f.loops)
    if (const Loop* l = S().Find<Loop>(lt))
      for (Tag v : LoopVertices(*l)) out.push_back(v);
  KeepFirsts(out);
  return out;
}

std::vector<Tag> Navigation::EdgeFaces(const Edge& e) {
  std::vector<Tag> out;
  // Gives one entry for each fin found, so a face with two fins on the edge appears twice, and a
  // fin whose loop is not found gives 0. Callers that need a clean list drop these themselves.
  for (Tag t : e.fins)
    if (const Fin* f = S().Find<Fin>(t)) out.push_back(FinFace(*f));
  return out;
}

std::vector<Tag> Navigation::EdgeShells(const Edge& e) {
  std::vector<Tag> out;
  if (e.wireShell) AddOnce(out, e.wireShell);
  for (Tag ft : EdgeFaces(e))
    if (const Face* f = S().Find<Face>(ft)) {
      // A face has two shell places; AddOnce drops an empty one and a shell already met through
      // another face.
      AddOnce(out, f->shells[0]);
      AddOnce(out, f->shells[1]);
    }
  return out;
}

void Navigation::VertexEdges(const Vertex& v, std::vector<Tag>& edges,
                             std::vector<unsigned char>& starts) {
  const Body* b = S().Find<Body>(v.owner);
  if (!b) return;
  for (Tag et : b->edges)
    if (const Edge* e = S().Find<Edge>(et)) {
      // An edge closed at this vertex is listed twice, first as a start, then as an end. Both
      // lists grow in step and are not cleared first.
      if (e->vertices[0] == v.tag) edges.push_back(et), starts.push_back(1);
      if (e->vertices[1] == v.tag) edges.push_back(et), starts.push_back(0);
    }
}

std::vector<Tag> Navigation::VertexFaces(const Vertex& v) {
  std::vector<Tag> out;
  const Body* b = S().Find<Body>(v.owner);
  if (!b) return out;
  for (Tag ft : b->faces)
    if (const Face* f = S().Find<Face>(ft)) {
      // The vertex is searched for in every face of its body, so the cost grows with the size of
      // the whole body.
      std::vector<Tag> vs = FaceVertices(*f);
      if (std::find(vs.begin(), vs.end(), v.tag) != vs.end()) out.push_back(ft);
    }
  return out;
}

std::vector<Tag> Navigation::FacesAdjacent(const Face& f, bool vertexNeighbours) {
  std::vector<Tag> out;
  for (Tag et : FaceEdges(f))
    if (const Edge* e = S().Find<Edge>(et))
      for (Tag g : EdgeFaces(*e))
        if (g != f.tag) out.push_back(g);
  // Also takes faces that meet this one at a vertex without sharing an edge; those found both ways
  // are reduced to one below.
  if (vertexNeighbours)
    for (Tag vt : FaceVertices(f))
      if (const Vertex* v = S().Find<Vertex>(vt))
        for (Tag g : VertexFaces(*v))
          if (g != f.tag) out.push_back(g);
  KeepFirsts(out);
  return out;
}

std::vector<Tag> Navigation::EdgesCommon(const Face& a, const Face& b) {
  std::vector<Tag> out;
  for (Tag et : FaceEdges(a))
    if (const Edge* e = S().Find<Edge>(et)) {
      std::vector<Tag> fs = EdgeFaces(*e);
      if (std::find(fs.begin(), fs.end(), b.tag) != fs.end()) out.push_back(et);
    }
  return out;
}

bool Navigation::FacePeriodic(const Face& f, bool inU) {
  const Geom* s = S().Find<Geom>(f.surface);
  if (!s || !(inU ? s->PeriodicU() : s->PeriodicV())) return false;
  // In V only a face without loops counts. In U winding and vertex loops are allowed too, so a
  // band between two winding loops is still periodic.
  if (!inU) return f.loops.empty();
  for (Tag lt : f.loops)
    if (const Loop* l = S().Find<Loop>(lt))
      if (l->type != LX_LOOP_type_winding_c && l->type != LX_LOOP_type_vertex_c) return false;
  return true;
}

}  // namespace lxk
