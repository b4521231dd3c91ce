/*
 * Edits the topology of a body in place: deletes edges and faces, merges two edges at a vertex,
 * splits an edge, and finds which body type the result fits. Links run both ways, as between loop
 * and fin or shell and face, so each edit changes both ends through the journal and reports the
 * outcome to the commit. Entities are taken out of their lists first and killed next; only then is
 * their geometry dropped if nothing else uses it. CanDelete and CanMerge answer without changing
 * anything, and MergeEdges asks CanMerge itself, while DeleteEdge leaves the question to its
 * caller.
 */
#include "EditTopology.h"

#include <algorithm>
#include <cmath>

#include "BodyStore.h"
#include "GeomStore.h"
#include "Journal.h"
#include "Navigation.h"
#include "QueryRedundancy.h"
#include "QueryTopolGeom.h"
#include "StateHooks.h"
#include "TopoBuilder.h"

namespace lxk {

namespace {

Session& S() { return Session::Get(); }

// Takes the first match out of the list and touches the owner only if there is one, so erasing an
// absent tag leaves no trace in the journal.
template <class E>
void Erase(E& owner, std::vector<Tag>& list, Tag t) {
  auto it = std::find(list.begin(), list.end(), t);
  if (it == list.end()) return;
  Journal::Touch(owner);
  list.erase(it);
}

// The hook runs first, while the entity is still alive.
void Kill(Entity& e) {
  StateHooks::Get().EntityDying(e);
  Journal::Kill(e);
}

// Call this after the user of the geometry has been killed, or that user may still count. Geometry
// with owner 0 is left alone.
void KillGeomIfUnused(Tag g) {
  Geom* geom = S().Find<Geom>(g);
  if (!geom || geom->owner == 0 || GeomStore::InUse(*geom)) return;
  Kill(*geom);
}

// The edge's own list of fins is not changed here: a caller whose edge lives on must take the fin
// out of it.
void KillFin(Body& b, Fin& f) {
  if (Loop* l = S().Find<Loop>(f.loop)) Erase(*l, l->fins, f.tag);
  Erase(b, b.fins, f.tag);
  Kill(f);
}

// A vertex is in use as the end of an edge, as the single vertex of a loop or as the acorn of a
// shell. The edge being deleted must have left the body's list before this is asked.
bool VertexUsed(const Body& b, Tag v) {
  for (Tag et : b.edges)
    if (Edge* e = S().Find<Edge>(et))
      if (e->vertices[0] == v || e->vertices[1] == v) return true;
  for (Tag lt : b.loops)
    if (Loop* l = S().Find<Loop>(lt))
      if (l->vertex == v) return true;
  for (Tag st : b.shells)
    if (Shell* sh = S().Find<Shell>(st))
      if (sh->acornVertex == v) return true;
  return false;
}

// Vertices no longer used die with their points; with keepOne, the last one
// of a body left without edges stays as the acorn of its shell.
void DropVertices(Body& b, const std::vector<Tag>& candidates, Tag shell,
                  lxstate::StateCommit& commit) {
  for (Tag vt : candidates) {
    Vertex* v = S().Find<Vertex>(vt);
    if (!v || VertexUsed(b, vt)) continue;
    bool empty = b.faces.empty() && b.edges.empty();
    Shell* sh = S().Find<Shell>(shell);
    // Only one vertex can become the acorn: for a lone edge from 3 to 4, vertex 3 stays and 4
    // dies. A closed edge names its vertex twice, and the second time the vertex counts as used by
    // the shell.
    if (empty && sh && !sh->acornVertex) {
      Journal::SetField(*sh, sh->acornVertex, vt);
      continue;
    }
    // The point's tag is read before the vertex dies, and the point goes after it.
    Tag point = v->point;
    Erase(b, b.vertices, vt);
    Kill(*v);
    KillGeomIfUnused(point);
    commit.Deleted(vt);
  }
}

// Keeps both directions of the link in step. Fins left out of the new list still name their old
// loop, so the caller must move or kill them.
void SetLoopFins(Loop& l, const std::vector<Tag>& fins) {
  Journal::SetField(l, l.fins, fins);
  for (Tag ft : fins)
    if (Fin* f = S().Find<Fin>(ft))
      if (f->loop != l.tag) Journal::SetField(*f, f->loop, l.tag);
}

// The loop's fins are not touched, so they must be gone or moved before this.
void KillLoop(Body& b, Loop& l) {
  if (Face* f = S().Find<Face>(l.face)) Erase(*f, f->loops, l.tag);
  Erase(b, b.loops, l.tag);
  Kill(l);
}

// Closes the gap that the edge leaves in the loops on its two sides; the edge must have two fins.
// Two different loops become one, and their faces too if they differ, while a single loop shrinks,
// vanishes or falls into two. The fins of the edge drop out of the loops here but are killed by
// DeleteEdge.
void MergeAcross(Body& b, Edge& e, lxstate::StateCommit& commit) {
  Fin& fa = BodyStore::Get<Fin>(e.fins[0]);
  Fin& fb = BodyStore::Get<Fin>(e.fins[1]);
  Loop& la = BodyStore::Get<Loop>(fa.loop);
  Loop& lb = BodyStore::Get<Loop>(fb.loop);
  Face& A = BodyStore::Get<Face>(la.face);
  Face& B = BodyStore::Get<Face>(lb.face);
  auto at = [](const std::vector<Tag>& v, Tag t) {
    return size_t(std::find(v.begin(), v.end(), t) - v.begin());
  };
  if (&la != &lb) {
    std::vector<Tag> a = la.fins, bb = lb.fins, joined;
    size_t ia = at(a, fa.tag), ib = at(bb, fb.tag);
    // The second loop is spliced in where the edge was, starting after its own fin: loops 1, 2, 3
    // and 7, 8, 9 that lose 2 and 8 give 1, 9, 7, 3.
    joined.insert(joined.end(), a.begin(), a.begin() + ia);
    joined.insert(joined.end(), bb.begin() + ib + 1, bb.end());
    joined.insert(joined.end(), bb.begin(), bb.begin() + ib);
    joined.insert(joined.end(), a.begin() + ia + 1, a.end());
    Face& keep = A.tag <= B.tag ? A : B;
    Loop& kl = (&keep == &A) ? la : lb;
    Loop& gone = (&kl == &la) ? lb : la;
    // If either loop was the outer one, the joined loop is outer, whichever of the two survives.
    bool outer = la.type == LX_LOOP_type_outer_c || lb.type == LX_LOOP_type_outer_c;
    SetLoopFins(kl, joined);
    if (outer) Journal::SetField(kl, kl.type, int(LX_LOOP_type_outer_c));
    Journal::SetField(gone, gone.fins, std::vector<Tag>{});
    KillLoop(b, gone);
    // Nothing is left when each loop was only this edge, such as a circle between two faces; then
    // both loops go.
    if (joined.empty()) KillLoop(b, kl);
    if (&A != &B) {
      Face& lost = (&keep == &A) ? B : A;
      // The joined loop already belongs to the kept face, so only the lost face's other loops,
      // such as its holes, still need a new face.
      for (Tag lt : std::vector<Tag>(lost.loops)) {
        Loop& l = BodyStore::Get<Loop>(lt);
        Journal::SetField(l, l.face, keep.tag);
        Journal::Append(keep, keep.loops, lt);
      }
      // The loops now belong to the kept face, so the list is emptied before the lost face dies.
      Journal::SetField(lost, lost.loops, std::vector<Tag>{});
      for (Tag st : {lost.shells[0], lost.shells[1]})
        if (Shell* sh = S().Find<Shell>(st)) {
          auto sides = sh->faceSides;
          sides.erase(std::remove_if(sides.begin(), sides.end(),
                                     [&](const FaceSide& s) { return s.face == lost.tag; }),
                      sides.end());
          Journal::SetField(*sh, sh->faceSides, sides);
        }
      Tag surf = lost.surface;
      Erase(b, b.faces, lost.tag);
      Kill(lost);
      KillGeomIfUnused(surf);
      commit.Merged(keep.tag, lost.tag);
    }
  } else {
    std::vector<Tag> l = la.fins;
    size_t i = at(l, fa.tag), j = at(l, fb.tag);
    if (i > j) std::swap(i, j);
    // The loop is cut at both fins: from 1, 2, 3, 4, 5 without 2 and 4, x is 3 and y is 5, 1,
    // since y runs on over the end of the list.
    std::vector<Tag> x(l.begin() + i + 1, l.begin() + j), y(l.begin() + j + 1, l.end());
    y.insert(y.end(), l.begin(), l.begin() + i);
    // The loop consisted of this edge alone, run there and back.
    if (x.empty() && y.empty()) {
      Journal::SetField(la, la.fins, std::vector<Tag>{});
      KillLoop(b, la);
    } else if (x.empty() || y.empty()) {
      // One empty side means the edge ended freely inside the loop, so the loop stays whole.
      SetLoopFins(la, x.empty() ? y : x);
    } else {
      SetLoopFins(la, y);
      // The edge was a bridge between two rings: y stays in the old loop, and x gets a new loop on
      // the same face.
      Loop& nl = BodyStore::Make<Loop>(b, LX_CLASS_loop);
      nl.face = A.tag;
      nl.type = LX_LOOP_type_inner_c;
      Journal::Append(A, A.loops, nl.tag);
      Journal::Append(b, b.loops, nl.tag);
      SetLoopFins(nl, x);
      commit.Created(nl.tag, la.tag);
    }
  }
}

}  // namespace

// An edge without fins bounds no face, so nothing has to be merged across it.
bool EditTopology::CanDelete(const Edge& e) {
  if (e.fins.empty()) return true;
  return QueryRedundancy::EdgeRedundant(e);
}

void EditTopology::DeleteEdge(Body& b, Edge& e, lxstate::StateCommit& commit) {
  // The ends are noted now because DropVertices needs them after the edge is dead.
  std::vector<Tag> vertices{e.vertices[0], e.vertices[1]};
  Tag shell = e.wireShell;
  if (!e.fins.empty()) {
    // The merge reads the edge's fins and their loops, so it has to come before the fins are
    // killed.
    MergeAcross(b, e, commit);
    for (Tag ft : std::vector<Tag>(e.fins))
      if (Fin* f = S().Find<Fin>(ft)) KillFin(b, *f);
    if (!b.shells.empty()) shell = 0;
  } else if (Shell* sh = S().Find<Shell>(e.wireShell)) {
    Erase(*sh, sh->wireEdges, e.tag);
  }
  Tag curve = e.curve;
  // The edge leaves the body's list before DropVertices runs, which would otherwise find both
  // vertices still in use.
  Erase(b, b.edges, e.tag);
  Kill(e);
  KillGeomIfUnused(curve);
  commit.Deleted(e.tag);
  DropVertices(b, vertices, shell, commit);
}

// Takes away the face with its loops and fins but leaves its edges and vertices; an edge that has
// lost its last fin is not made a wire edge here.
void EditTopology::DeleteFace(Body& b, Face& f, lxstate::StateCommit& commit) {
  for (Tag lt : std::vector<Tag>(f.loops)) {
    Loop& l = BodyStore::Get<Loop>(lt);
    for (Tag ft : std::vector<Tag>(l.fins)) {
      Fin& fin = BodyStore::Get<Fin>(ft);
      if (Edge* e = S().Find<Edge>(fin.edge)) {
        // KillFin does not change the edge, so without this the edge would go on listing a dead
        // fin.
        auto fins = e->fins;
        fins.erase(std::remove(fins.begin(), fins.end(), ft), fins.end());
        Journal::SetField(*e, e->fins, fins);
      }
      KillFin(b, fin);
    }
    KillLoop(b, l);
  }
  for (Tag st : {f.shells[0], f.shells[1]})
    if (Shell* sh = S().Find<Shell>(st)) {
      auto sides = sh->faceSides;
      sides.erase(std::remove_if(sides.begin(), sides.end(),
                                 [&](const FaceSide& s) { return s.face == f.tag; }),
                  sides.end());
      // When both sides lie in one shell, the first pass removes both, and this test spares the
      // journal a second, empty change.
      if (sides.size() != sh->faceSides.size()) Journal::SetField(*sh, sh->faceSides, sides);
    }
  Tag surf = f.surface;
  Erase(b, b.faces, f.tag);
  Kill(f);
  KillGeomIfUnused(surf);
  commit.Deleted(f.tag);
}

// Hangs the edge on the first shell of the body's void region, linked both ways; a void region
// without a shell is an error, as none is made here.
void EditTopology::MakeWireEdge(Body& b, Edge& e) {
  Region& r = BodyStore::Get<Region>(b.regions.at(0));
  Shell* sh = r.shells.empty() ? nullptr : S().Find<Shell>(r.shells.front());
  Require(sh != nullptr, LX_ERROR_general);
  Journal::Append(*sh, sh->wireEdges, e.tag);
  Journal::SetField(e, e.wireShell, sh->tag);
}

// Answers whether the survivor can take over the other edge at the vertex, with its new range in
// t0 and t1. The ends of the joined edge are projected on the survivor's curve; the distance found
// there is not tested, so that the curves agree rests on the redundancy query. The outputs hold a
// usable range only when the answer is true.
bool EditTopology::CanMerge(const Vertex& v, const Edge& survivor, double& t0, double& t1) {
  Tag a = 0, bt = 0;
  if (!QueryRedundancy::TwoEdges(v, a, bt) || (survivor.tag != a && survivor.tag != bt)) return false;
  const Edge& other = BodyStore::Get<Edge>(survivor.tag == a ? bt : a);
  Geom* c = S().Find<Geom>(survivor.curve);
  if (!c) return false;
  // The joined edge ends where the other edge ended away from the vertex, so that end takes the
  // vertex's place.
  Tag far = other.vertices[0] == v.tag ? other.vertices[1] : other.vertices[0];
  Tag ends[2] = {survivor.vertices[0], survivor.vertices[1]};
  (ends[0] == v.tag ? ends[0] : ends[1]) = far;
  if (!ends[0] || !ends[1]) return false;
  double d = 0;
  double ts = c->CurveParam(QueryTopolGeom::VertexPoint(ends[0]), d);
  double te = c->CurveParam(QueryTopolGeom::VertexPoint(ends[1]), d);
  // The range must rise along the curve, so a false sense swaps start and end.
  t0 = survivor.sense ? ts : te;
  t1 = survivor.sense ? te : ts;
  if (c->PeriodicCurve()) {
    double a0 = 0, a1 = 0;
    c->Interval(a0, a1);
    // A range across the seam is lifted by whole periods: with a period of 6.28, t0 = 5 and t1 = 1
    // the end becomes 7.28. Equal ends give the full turn.
    double period = a1 - a0;
    while (t1 <= t0 + 1e-12) t1 += period;
    return true;
  }
  return t1 > t0;
}

void EditTopology::MergeEdges(Body& b, Vertex& v, Edge& survivor, lxstate::StateCommit& commit) {
  double t0 = 0, t1 = 0;
  // The test comes before the first change, so a refusal leaves the body as it was, and it also
  // yields the new range.
  Require(CanMerge(v, survivor, t0, t1), LX_ERROR_topological);
  Tag a = 0, bt = 0;
  QueryRedundancy::TwoEdges(v, a, bt);
  Edge& other = BodyStore::Get<Edge>(survivor.tag == a ? bt : a);
  Tag far = other.vertices[0] == v.tag ? other.vertices[1] : other.vertices[0];
  // One touch covers the three direct writes below: the end vertex and both ends of the range.
  Journal::Touch(survivor);
  (survivor.vertices[0] == v.tag ? survivor.vertices[0] : survivor.vertices[1]) = far;
  survivor.t0 = t0;
  survivor.t1 = t1;
  // The other edge's fins leave their loops without a replacement, since the survivor's fins there
  // now stand for the whole joined edge.
  for (Tag ft : std::vector<Tag>(other.fins))
    if (Fin* f = S().Find<Fin>(ft)) KillFin(b, *f);
  if (Shell* sh = S().Find<Shell>(other.wireShell)) Erase(*sh, sh->wireEdges, other.tag);
  Tag curve = other.curve, point = v.point;
  // The survivor already points past the vertex, so once the other edge is gone the vertex can die
  // too.
  Erase(b, b.edges, other.tag);
  Kill(other);
  KillGeomIfUnused(curve);
  commit.Merged(survivor.tag, other.tag);
  Erase(b, b.vertices, v.tag);
  Kill(v);
  KillGeomIfUnused(point);
  commit.Deleted(v.tag);
  commit.Modified(survivor.tag);
}

// Cuts the edge at the curve parameter t, which must lie inside its range; this is not tested
// here. The old edge keeps its tag and one half, and secondNew says whether the new edge takes the
// half at the end or the one at the start, counted in the edge's own direction.
void EditTopology::SplitEdge(Body& b, Edge& e, double t, bool secondNew, Tag& newVertex,
                             Tag& newEdge, lxstate::StateCommit& commit) {
  const Geom& c = QueryTopolGeom::CurveOf(e);
  Vertex& v = TopoBuilder(b).AddVertex(c.CurvePoint(t));
  Edge& n = BodyStore::Make<Edge>(b, LX_CLASS_edge);
  // Both halves run on the same curve, so no geometry is copied; only their ranges differ.
  n.curve = e.curve;
  n.sense = e.sense;
  n.precision = e.precision;
  n.smooth = e.smooth;
  n.wireShell = e.wireShell;
  // The edge runs start -> v -> end; the half in curve order [t0, t] is the
  // first half when the sense is true.
  Tag start = e.vertices[0], end = e.vertices[1];
  bool newIsSecond = secondNew;
  Journal::Touch(e);
  if (newIsSecond) {
    n.vertices[0] = v.tag, n.vertices[1] = end;
    e.vertices[1] = v.tag;
  } else {
    n.vertices[0] = start, n.vertices[1] = v.tag;
    e.vertices[0] = v.tag;
  }
  // Which curve half each takes follows from the sense.
  bool eFirstInCurve = (e.sense == newIsSecond);
  // With range [0, 10], t = 4 and secondNew, a true sense leaves the old edge [0, 4] and gives the
  // new one [4, 10]. With a false sense the edge starts at 10, so the old edge keeps [4, 10] and
  // the new one gets [0, 4].
  double a = e.t0, z = e.t1;
  if (eFirstInCurve) {
    e.t0 = a, e.t1 = t, n.t0 = t, n.t1 = z;
  } else {
    n.t0 = a, n.t1 = t, e.t0 = t, e.t1 = z;
  }
  Journal::Append(b, b.edges, n.tag);
  // A wire edge is listed by its shell, so its new half must be listed there too.
  if (Shell* sh = S().Find<Shell>(e.wireShell)) Journal::Append(*sh, sh->wireEdges, n.tag);
  // A fin beside each of the edge's fins, in the loop's direction.
  for (Tag ft : std::vector<Tag>(e.fins)) {
    Fin& f = BodyStore::Get<Fin>(ft);
    Loop& l = BodyStore::Get<Loop>(f.loop);
    Fin& nf = BodyStore::Make<Fin>(b, LX_CLASS_fin);
    nf.loop = l.tag;
    nf.edge = n.tag;
    nf.positive = f.positive;
    nf.pcurve = f.pcurve;  // the new edge runs on a part of the same curve
    Journal::Append(b, b.fins, nf.tag);
    Journal::Append(n, n.fins, nf.tag);
    // Along the fin's direction the new edge comes after the old one when the
    // fin runs with the edge and the new edge is the second half.
    bool after = (f.positive == newIsSecond);
    std::vector<Tag> fins = l.fins;
    auto it = std::find(fins.begin(), fins.end(), ft);
    // In a loop 6, 7 where 6 is split and the new fin is 8, a positive fin with a new second half
    // gives 6, 8, 7; a negative fin gives 8, 6, 7.
    fins.insert(after ? it + 1 : it, nf.tag);
    Journal::SetField(l, l.fins, fins);
  }
  newVertex = v.tag;
  newEdge = n.tag;
  commit.Split(e.tag, n.tag);
  commit.Created(v.tag, e.tag);
}

void EditTopology::DropGeom(Tag geom) { KillGeomIfUnused(geom); }

// Tells whether the body's content is allowed for the type; the type stored in the body plays no
// part.
bool EditTopology::Fits(const Body& b, int type) {
  bool wireEdges = false, solid = false;
  for (Tag st : b.shells)
    if (Shell* sh = S().Find<Shell>(st)) wireEdges = wireEdges || !sh->wireEdges.empty();
  for (Tag rt : b.regions)
    if (Region* r = S().Find<Region>(rt)) solid = solid || r->solid;
  switch (type) {
    case LX_BODY_type_general_c:
      return true;
    // Wire edges are not demanded, so a body with only a vertex fits wire as well as minimum.
    case LX_BODY_type_wire_c:
      return b.faces.empty();
    case LX_BODY_type_minimum_c:
      return b.faces.empty() && b.edges.empty();
    case LX_BODY_type_sheet_c:
      return !b.faces.empty() && !solid && !wireEdges;
    case LX_BODY_type_solid_c: {
      if (!solid || wireEdges || b.faces.empty()) return false;
      // A face of a solid must part two shells; one with the same shell on both sides is a sheet
      // inside or outside the solid.
      for (Tag ft : b.faces)
        if (Face* f = S().Find<Face>(ft))
          if (f->shells[0] == f->shells[1]) return false;
      return true;
    }
    default:
      return false;
  }
}

// Tries the narrowest type first, since a body that fits minimum fits wire too. A face together
// with a wire edge fits none of the four and gives general.
int EditTopology::Fitting(const Body& b) {
  for (int t : {LX_BODY_type_minimum_c, LX_BODY_type_wire_c, LX_BODY_type_sheet_c,
                LX_BODY_type_solid_c})
    if (Fits(b, t)) return t;
  return LX_BODY_type_general_c;
}

}  // namespace lxk
