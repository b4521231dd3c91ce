// Topology edits and checks: every edit is checked first, then made through
// the journal primitives and finished by the commit.
#include <lithocore/lx_edit.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Arrays.h"
#include "BodyStore.h"
#include "EditChecker.h"
#include "EditDisjoin.h"
#include "EditTopology.h"
#include "GeomStore.h"
#include "Journal.h"
#include "Navigation.h"
#include "QueryRedundancy.h"
#include "QueryTopolGeom.h"
#include "StateCall.h"
#include "StateTrackingSink.h"
#include "TopoBuilder.h"
#include "Transf.h"
#include "TransfStore.h"
#include "StateHooks.h"
#include "Validator.h"

using namespace lxk;
using lxstate::StateTrackingSink;

namespace {

// The edits run this before they change anything, so that one started while InCallback is true
// ends with LX_ERROR_reentrant.
void NotInCallback() { Require(!lxstate::StateCommit::InCallback(), LX_ERROR_reentrant); }

// Resolves the whole list before the caller edits anything. A repeated edge is refused: reversing
// it twice would undo the edit, and deleting it twice would visit a dead edge.
std::vector<Edge*> LiveEdges(int n, const LX_TAG_t* edges) {
  Require(n > 0 && edges != nullptr, LX_ERROR_bad_argument);
  std::vector<Edge*> out;
  for (int i = 0; i < n; ++i) {
    Edge& e = BodyStore::Get<Edge>(edges[i]);
    Require(std::find(out.begin(), out.end(), &e) == out.end(), LX_ERROR_bad_argument);
    out.push_back(&e);
  }
  return out;
}

// Fills the caller's report on the body as it stands after an edit; a null pointer means that no
// report is wanted, and the checks are skipped.
void Local(Body& b, LX_TOPOL_local_r_s* local) {
  if (!local) return;
  std::vector<LX_check_fault_t> faults;
  // Validator decides whether there is anything to report. Only when it finds something does the
  // checker run, for at most ten faults, and the status follows from the checker's list.
  if (!Validator::Check(b).empty()) faults = EditChecker::Body(b, 10);
  LX_TOPOL_local_r_s out{};
  out.status = faults.empty() ? LX_TOPOL_local_valid_c : LX_TOPOL_local_invalid_c;
  HandOut(faults, &out.n_faults, &out.faults);
  *local = out;
}

// Deletes what is redundant among the topologies, vertices by merging their
// edges (the smaller tag survives), edges as LX_EDGE_delete does.
LX_ERROR_t DeleteRedundant(int n, const LX_TAG_t* topols, LX_TOPOL_track_r_s* tracking) {
  NotInCallback();
  Require(n > 0 && topols != nullptr, LX_ERROR_bad_argument);
  Session& s = Session::Get();
  // The whole list is checked before the first deletion, so a bad tag at the end leaves the body
  // unchanged.
  for (int i = 0; i < n; ++i) {
    Entity* e = s.Find(topols[i]);
    Require(e != nullptr, LX_ERROR_not_entity);
    Require(dynamic_cast<Vertex*>(e) || dynamic_cast<Edge*>(e) || dynamic_cast<Face*>(e) ||
                dynamic_cast<Body*>(e),
            LX_ERROR_wrong_class);
  }
  StateTrackingSink sink;
  // Tags are looked up again here, because removing one entry can take a later one with it. A tag
  // that no longer resolves to a vertex or an edge is passed over.
  for (int i = 0; i < n; ++i) {
    if (Vertex* v = s.Find<Vertex>(topols[i])) {
      if (!QueryRedundancy::VertexRedundant(*v)) continue;
      Tag a = 0, b = 0;
      QueryRedundancy::TwoEdges(*v, a, b);
      // Taking the minimum makes the survivor independent of the order in which TwoEdges reports
      // the pair: 41 and 57 leave 41 either way.
      Edge& keep = BodyStore::Get<Edge>(std::min(a, b));
      double t0, t1;
      // A vertex that cannot be merged is skipped and the rest of the list goes on, whereas
      // LX_VERTEX_euler_merge_edges turns the same refusal into an error.
      if (!EditTopology::CanMerge(*v, keep, t0, t1)) continue;
      EditTopology::MergeEdges(BodyStore::BodyOf(*v), *v, keep, sink.commit);
    } else if (Edge* e = s.Find<Edge>(topols[i])) {
      // An edge without fins is a wire edge. It separates no faces, so it is left in place
      // whatever EdgeRedundant would say.
      if (!e->fins.empty() && QueryRedundancy::EdgeRedundant(*e))
        EditTopology::DeleteEdge(BodyStore::BodyOf(*e), *e, sink.commit);
    }
  }
  sink.commit.Finish(tracking);
  return LX_ERROR_none;
}

}  // namespace


namespace {

// A geometry that may be attached: free, unused, no part's construction geometry.
Geom& FreeGeom(Tag tag, bool curve) {
  Geom& g = curve ? GeomStore::GetCurve(tag) : GeomStore::Get(tag);
  // The lookup for points accepts other geometry as well, so the kind is tested here; for curves
  // GetCurve is used instead.
  Require(curve || g.IsPoint(), LX_ERROR_wrong_class);
  Require(g.owner == 0 && !GeomStore::InUse(g), LX_ERROR_in_use);
  return g;
}

// One planned change of curve. The plan for all edges is complete before the first edge is
// touched. reverse asks for the edge itself to be turned round, while sense is the value the edge
// ends up with; t0 is the lower parameter.
struct Attachment {
  Edge* edge;
  Geom* curve;
  bool reverse, sense;
  double t0, t1;
};

// Works out interval and sense by projecting the edge's vertices onto the curve, and changes
// nothing itself. A curve that does not suit the edge fails here, while the whole call can still
// be refused.
Attachment Fit(Edge& e, Geom& c, bool runWithCurve) {
  Attachment a{&e, &c, false, true, 0, 0};
  double a0 = 0, a1 = 0;
  c.Interval(a0, a1);
  if (!e.vertices[0]) {  // a ring edge takes the whole period
    Require(c.PeriodicCurve(), LX_ERROR_bad_argument);
    a.t0 = a0, a.t1 = a1;
    return a;
  }
  double tol = QueryTopolGeom::Tolerance(e.precision), d0 = 0, d1 = 0;
  double ts = c.CurveParam(QueryTopolGeom::VertexPoint(e.vertices[0]), d0);
  double te = c.CurveParam(QueryTopolGeom::VertexPoint(e.vertices[1]), d1);
  // A wire edge may take a curve off its vertices, which follow later (the edge check
  // reports it meanwhile); a face's edge must keep lying in its faces.
  Require((d0 <= tol && d1 <= tol) || e.fins.empty(), LX_ERROR_bad_argument);
  if (c.PeriodicCurve()) {
    double period = a1 - a0;
    // An end at or before the start has passed the seam, so one period is added: on a circle of
    // period 6.283, a start at 5 and an end at 1 give 5 to 7.283. Equal ends give a full turn.
    if (te <= ts + 1e-12) te += period;
    a.t0 = ts, a.t1 = te;
    return a;
  }
  // Two vertices that project to one parameter would leave an open curve with an interval of no
  // length.
  Require(std::fabs(te - ts) > 1e-12, LX_ERROR_bad_argument);
  // The interval is stored low to high and the sense holds the direction: a start at 8 and an end
  // at 3 give 3 to 8 with sense false. If the edge must run with the curve, it is marked for
  // reversal instead and its sense becomes true.
  a.sense = ts < te;
  a.t0 = std::min(ts, te), a.t1 = std::max(ts, te);
  if (runWithCurve && !a.sense) a.reverse = true, a.sense = true;
  return a;
}

// The edge's interval from its vertices' points after one of them moved; the sense is kept,
// so vertices that passed each other leave the edge reversed for the edge check to report.
void RefitInterval(Edge& e) {
  Session& s = Session::Get();
  Geom* c = s.Find<Geom>(e.curve);
  // A ring edge, or an edge still lacking its curve or a vertex point, keeps its old interval,
  // since there is nothing to project.
  if (!c || !e.vertices[0] || !e.vertices[1]) return;
  for (Tag vt : e.vertices) {
    Vertex* v = s.Find<Vertex>(vt);
    if (!v || !s.Find<Geom>(v->point)) return;
  }
  double d0 = 0, d1 = 0;
  double ts = c->CurveParam(QueryTopolGeom::VertexPoint(e.vertices[0]), d0);
  double te = c->CurveParam(QueryTopolGeom::VertexPoint(e.vertices[1]), d1);
  // first is the end where the curve's parameter starts. With sense false the edge runs against
  // its curve, so the end vertex supplies it: ts 8 and te 3 give first 3 and last 8.
  double first = e.sense ? ts : te, last = e.sense ? te : ts;
  if (c->PeriodicCurve()) {
    double a0 = 0, a1 = 0;
    c->Interval(a0, a1);
    if (last <= first + 1e-12) last += a1 - a0;
  } else if (last < first) {
    // Keeps t0 at or below t1 on an open curve even when the vertices have passed each other.
    std::swap(first, last);
  }
  // Touch comes before the fields are written, here and in the other direct writes to existing
  // entities, so that the journal meets the entity in its old state. SetField serves changes to a
  // single field.
  Journal::Touch(e);
  e.t0 = first;
  e.t1 = last;
}

// Turns an edge round without moving anything. Swapped vertices and a flipped sense cancel out
// against the curve, and the fins flip so that the loops still run the same way round their faces.
// The interval stays, because it is measured on the curve and not along the edge.
void Reverse(Edge& e) {
  Journal::Touch(e);
  std::swap(e.vertices[0], e.vertices[1]);
  e.sense = !e.sense;
  for (Tag ft : e.fins)
    if (Fin* f = Session::Get().Find<Fin>(ft)) Journal::SetField(*f, f->positive, !f->positive);
  // The positive fin comes first.
  std::stable_partition(e.fins.begin(), e.fins.end(), [](Tag ft) {
    Fin* f = Session::Get().Find<Fin>(ft);
    return f && f->positive;
  });
}

}  // namespace

extern "C" {

LX_ERROR_t LX_EDGE_delete(int n_edges, const LX_TAG_t* edges, const LX_EDGE_delete_o_s* options,
                          LX_TOPOL_track_r_s* tracking, LX_TOPOL_local_r_s* local) {
  return lxstate::Call("LX_EDGE_delete", [&]() -> LX_ERROR_t {
    NotInCallback();
    LX_EDGE_delete_o_s o;
    if (options) o = *options;
    Require(o.o_t_version == 2 && o.merge == LX_EDGE_delete_merge_faces_c, LX_ERROR_bad_option);
    std::vector<Edge*> list = LiveEdges(n_edges, edges);
    Body& body = BodyStore::BodyOf(*list.front());
    // Deletion starts only when all edges are known to lie in one body and to be deletable, so a
    // refusal leaves the body as it was.
    for (Edge* e : list) {
      Require(&BodyStore::BodyOf(*e) == &body, LX_ERROR_bad_argument);
      Require(EditTopology::CanDelete(*e), LX_ERROR_topological);
    }
    StateTrackingSink sink;
    // Deleting one edge can already have removed another from the list, so alive is read again
    // before each step.
    for (Edge* e : list)
      if (e->alive) EditTopology::DeleteEdge(body, *e, sink.commit);
    // With edges gone the contents may no longer agree with the body's type. The type is replaced
    // only if it stopped fitting, and this must come before the commit finishes.
    if (!EditTopology::Fits(body, body.bodyType))
      Journal::SetField(body, body.bodyType, EditTopology::Fitting(body));
    sink.commit.Finish(tracking);
    Local(body, local);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_delete_wireframe(int n_edges, const LX_TAG_t* edges) {
  return lxstate::Call("LX_EDGE_delete_wireframe", [&]() -> LX_ERROR_t {
    NotInCallback();
    std::vector<Edge*> list = LiveEdges(n_edges, edges);
    // One edge with a fin refuses the whole call before anything is deleted, because removing it
    // would affect a face.
    for (Edge* e : list) Require(e->fins.empty(), LX_ERROR_topological);
    StateTrackingSink sink;
    // Unlike in LX_EDGE_delete, the edges may come from several bodies. The set collects these, so
    // that each body's type is looked at once, after its last edge has gone.
    std::set<Body*> bodies;
    for (Edge* e : list) {
      Body& b = BodyStore::BodyOf(*e);
      bodies.insert(&b);
      EditTopology::DeleteEdge(b, *e, sink.commit);
    }
    for (Body* b : bodies)
      if (!EditTopology::Fits(*b, b->bodyType))
        Journal::SetField(*b, b->bodyType, EditTopology::Fitting(*b));
    sink.commit.Finish();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TOPOL_delete_redundant(int n_topols, const LX_TAG_t* topols,
                                     LX_TOPOL_track_r_s* tracking) {
  return lxstate::Call("LX_TOPOL_delete_redundant",
                       [&]() -> LX_ERROR_t { return DeleteRedundant(n_topols, topols, tracking); });
}

LX_ERROR_t LX_TOPOL_delete_redundant_2(int n_topols, const LX_TAG_t* topols,
                                       const LX_TOPOL_delete_redundant_o_t* options,
                                       LX_TOPOL_track_r_s* tracking) {
  return lxstate::Call("LX_TOPOL_delete_redundant_2", [&]() -> LX_ERROR_t {
    LX_TOPOL_delete_redundant_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 2 &&
                (o.what == LX_redundant_vertices_c || o.what == LX_redundant_edges_c) &&
                (o.where == LX_redundant_given_c || o.where == LX_redundant_bounding_c),
            LX_ERROR_bad_option);
    return DeleteRedundant(n_topols, topols, tracking);
  });
}

LX_ERROR_t LX_EDGE_euler_split(LX_TAG_t edge, LX_LOGICAL_t second_new, LX_TAG_t* new_vertex,
                               LX_TAG_t* new_edge) {
  return lxstate::Call("LX_EDGE_euler_split", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(new_vertex && new_edge, LX_ERROR_bad_argument);
    Edge& e = BodyStore::Get<Edge>(edge);
    // A ring edge has no vertices and is refused.
    Require(e.vertices[0] && e.vertices[1], LX_ERROR_topological);
    // The result is not used; the call is there so that an edge without a curve fails before the
    // split begins.
    QueryTopolGeom::CurveOf(e);
    StateTrackingSink sink;
    Tag v = 0, n = 0;
    // The split point is the middle of the parameter interval, so 2 to 6 splits at 4. On a curve
    // with uneven parameter speed this is not the middle of its length.
    EditTopology::SplitEdge(BodyStore::BodyOf(e), e, 0.5 * (e.t0 + e.t1), second_new != 0, v, n,
                            sink.commit);
    // The outputs are written only after the commit has finished, so a call that fails earlier
    // leaves the caller's variables alone.
    sink.commit.Finish();
    *new_vertex = v;
    *new_edge = n;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_VERTEX_euler_merge_edges(LX_TAG_t vertex, LX_TAG_t edge) {
  return lxstate::Call("LX_VERTEX_euler_merge_edges", [&]() -> LX_ERROR_t {
    NotInCallback();
    Vertex& v = BodyStore::Get<Vertex>(vertex);
    Edge& e = BodyStore::Get<Edge>(edge);
    double t0, t1;
    Require(EditTopology::CanMerge(v, e, t0, t1), LX_ERROR_topological);
    StateTrackingSink sink;
    // The edge passed in is the one that stays, as keep does in DeleteRedundant. The parameters
    // filled in by CanMerge are not needed here; only its verdict counts.
    EditTopology::MergeEdges(BodyStore::BodyOf(v), v, e, sink.commit);
    sink.commit.Finish();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_attach_curves_2(int n_edges, const LX_TAG_t* edges, const LX_TAG_t* curves,
                                   const LX_EDGE_attach_curves_o_t* options,
                                   LX_ENTITY_track_r_s* tracking) {
  return lxstate::Call("LX_EDGE_attach_curves_2", [&]() -> LX_ERROR_t {
    NotInCallback();
    LX_EDGE_attach_curves_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 2 &&
                (o.kind == LX_EDGE_attach_single_c || o.kind == LX_EDGE_attach_merged_c),
            LX_ERROR_bad_option);
    std::vector<Edge*> list = LiveEdges(n_edges, edges);
    Require(curves != nullptr, LX_ERROR_bad_argument);
    std::vector<Attachment> plan;
    for (int i = 0; i < n_edges; ++i) {
      Geom& c = FreeGeom(curves[i], true);
      // FreeGeom sees only the present use of a curve, and nothing in the plan is attached yet. A
      // curve given for two edges therefore has to be caught here.
      for (const Attachment& p : plan) Require(p.curve != &c, LX_ERROR_bad_argument);
      plan.push_back(Fit(*list[i], c, o.sense != 0));
    }
    lxstate::StateCommit commit;
    std::vector<LX_ENTITY_track_record_r_s> records;
    for (const Attachment& a : plan) {
      Edge& e = *a.edge;
      // Reversal comes first: it flips the sense that the plan overwrites below, and it swaps the
      // vertices to match the planned interval.
      if (a.reverse) Reverse(e);
      TopoBuilder(BodyStore::BodyOf(e)).Attach(*a.curve);
      Tag old = e.curve;
      Journal::Touch(e);
      e.curve = a.curve->tag;
      // The old curve is dropped only after the edge points to the new one, so the edge does not
      // refer to geometry that has been removed.
      EditTopology::DropGeom(old);
      e.sense = a.sense;
      e.t0 = a.t0;
      e.t1 = a.t1;
      commit.Modified(e.tag);
      // The record names the new curve as source and the edge as product, both as handed-out
      // arrays that belong to whoever ends up with the result.
      LX_ENTITY_track_record_r_s r{};
      r.track = LX_ENTITY_track_modified_c;
      HandOut(std::vector<Tag>{a.curve->tag}, &r.n_sources, &r.sources);
      HandOut(std::vector<Tag>{e.tag}, &r.n_products, &r.products);
      records.push_back(r);
    }
    commit.Finish();
    LX_ENTITY_track_r_s out{};
    HandOut(records, &out.n_records, &out.records);
    if (tracking) {
      *tracking = out;
    } else {
      // Without a tracking argument nobody receives the arrays built above, so they are released
      // here.
      LX_ENTITY_track_r_f(&out);
    }
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_VERTEX_attach_points(int n_vertices, const LX_TAG_t* vertices, const LX_TAG_t* points) {
  return lxstate::Call("LX_VERTEX_attach_points", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(n_vertices > 0 && vertices && points, LX_ERROR_bad_argument);
    std::vector<std::pair<Vertex*, Geom*>> plan;
    for (int i = 0; i < n_vertices; ++i) {
      Vertex& v = BodyStore::Get<Vertex>(vertices[i]);
      // A vertex that still has a point is refused. Its point has to be detached first, as
      // LX_TOPOL_detach_geom does.
      Require(!Session::Get().Find<Geom>(v.point), LX_ERROR_in_use);
      Geom& p = FreeGeom(points[i], false);
      for (const auto& [pv, pp] : plan) Require(pv != &v && pp != &p, LX_ERROR_bad_argument);
      plan.push_back({&v, &p});
    }
    lxstate::StateCommit commit;
    for (auto& [v, p] : plan) {
      TopoBuilder(BodyStore::BodyOf(*v)).Attach(*p);
      Journal::SetField(*v, v->point, p->tag);
      commit.Modified(v->tag);
    }
    // Intervals are refitted in a second pass, after all points are in place, because an edge may
    // have both its vertices in the list. The set makes sure that such an edge is refitted once.
    std::set<Tag> refit;
    for (auto& [v, p] : plan) {
      std::vector<Tag> at;
      std::vector<unsigned char> starts;
      Navigation::VertexEdges(*v, at, starts);
      refit.insert(at.begin(), at.end());
    }
    for (Tag et : refit)
      if (Edge* e = Session::Get().Find<Edge>(et)) {
        RefitInterval(*e);
        commit.Modified(et);
      }
    commit.Finish();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TOPOL_detach_geom(LX_TAG_t topol) {
  return lxstate::Call("LX_TOPOL_detach_geom", [&]() -> LX_ERROR_t {
    NotInCallback();
    Session& s = Session::Get();
    Entity* e = s.Find(topol);
    Require(e != nullptr, LX_ERROR_not_entity);
    // Points at the one geometry field of the given topology, so that the steps below serve edges,
    // vertices and faces alike.
    Tag* field = nullptr;
    if (auto* edge = dynamic_cast<Edge*>(e)) field = &edge->curve;
    else if (auto* vx = dynamic_cast<Vertex*>(e)) field = &vx->point;
    else if (auto* face = dynamic_cast<Face*>(e)) field = &face->surface;
    else Fail(LX_ERROR_wrong_class);
    Geom* g = s.Find<Geom>(*field);
    // The field is cleared before InUse is asked, or this topology would still count as a user of
    // its own geometry.
    Journal::SetField(*e, *field, Tag(0));
    if (g && !GeomStore::InUse(*g)) {
      Journal::Touch(*g);
      // Geometry that nothing else uses becomes free: with no owner it can pass FreeGeom and be
      // attached again. Geometry still in use elsewhere keeps its owner and identifier.
      g->owner = 0;
      g->identifier = 0;
    }
    lxstate::StateCommit commit;
    commit.Modified(topol);
    commit.Finish();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_reverse_2(int n_edges, const LX_TAG_t* edges) {
  return lxstate::Call("LX_EDGE_reverse_2", [&]() -> LX_ERROR_t {
    NotInCallback();
    std::vector<Edge*> list = LiveEdges(n_edges, edges);
    lxstate::StateCommit commit;
    // A ring edge works as well: swapping its two zero vertices has no effect, and only the sense
    // and the fins change.
    for (Edge* e : list) {
      Reverse(*e);
      commit.Modified(e->tag);
    }
    commit.Finish();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_VERTEX_delete_acorn(LX_TAG_t vertex) {
  return lxstate::Call("LX_VERTEX_delete_acorn", [&]() -> LX_ERROR_t {
    NotInCallback();
    Vertex& v = BodyStore::Get<Vertex>(vertex);
    Body& b = BodyStore::BodyOf(v);
    Session& s = Session::Get();
    // The vertex must be the acorn of some shell in its body. A vertex that merely ends an edge
    // finds no such shell and is refused below.
    Shell* shell = nullptr;
    for (Tag st : b.shells)
      if (Shell* sh = s.Find<Shell>(st); sh && sh->acornVertex == vertex) shell = sh;
    Require(shell != nullptr, LX_ERROR_topological);
    bool other = !b.faces.empty() || !b.edges.empty() || b.vertices.size() > 1;
    Require(other, LX_ERROR_topological);  // a body's only content stays
    StateTrackingSink sink;
    // The shell is taken out of its region's and its body's lists before it is killed, so that no
    // list is left naming a dead shell.
    if (Region* r = s.Find<Region>(shell->region)) {
      auto shells = r->shells;
      shells.erase(std::remove(shells.begin(), shells.end(), shell->tag), shells.end());
      Journal::SetField(*r, r->shells, shells);
    }
    Journal::Touch(b);
    b.shells.erase(std::remove(b.shells.begin(), b.shells.end(), shell->tag), b.shells.end());
    b.vertices.erase(std::remove(b.vertices.begin(), b.vertices.end(), vertex), b.vertices.end());
    // The point's tag is copied now, because the vertex must not be read once it has been killed.
    Tag point = v.point;
    // EntityDying goes before Kill, here and in the other edits, so that the hooks still find the
    // entity whole.
    StateHooks::Get().EntityDying(*shell);
    Journal::Kill(*shell);
    StateHooks::Get().EntityDying(v);
    Journal::Kill(v);
    EditTopology::DropGeom(point);
    sink.commit.Deleted(vertex);
    sink.commit.Finish();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_LOOP_delete_from_sheet_body(int n_loops, const LX_TAG_t* loops) {
  return lxstate::Call("LX_LOOP_delete_from_sheet_body", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(n_loops > 0 && loops != nullptr, LX_ERROR_bad_argument);
    Session& s = Session::Get();
    std::vector<Loop*> list;
    for (int i = 0; i < n_loops; ++i) {
      Loop& l = BodyStore::Get<Loop>(loops[i]);
      Require(std::find(list.begin(), list.end(), &l) == list.end(), LX_ERROR_bad_argument);
      // An outer loop bounds the face and cannot be removed, and a loop without fins has no edges
      // to delete.
      Require(l.type != LX_LOOP_type_outer_c && !l.fins.empty(), LX_ERROR_topological);
      for (Tag ft : l.fins) {
        Fin& f = BodyStore::Get<Fin>(ft);
        // Each edge of the loop may have only the loop's own fin. An edge with a second fin also
        // bounds something else, which deleting it would tear open.
        Require(BodyStore::Get<Edge>(f.edge).fins.size() == 1, LX_ERROR_topological);
      }
      list.push_back(&l);
    }
    StateTrackingSink sink;
    for (Loop* l : list) {
      Body& b = BodyStore::BodyOf(*l);
      // The edges are noted first, since the fins that lead to them are about to be killed.
      std::vector<Tag> edges;
      for (Tag ft : l->fins)
        if (Fin* f = s.Find<Fin>(ft)) edges.push_back(f->edge);
      for (Tag et : edges)
        if (Edge* e = s.Find<Edge>(et)) {
          // With the fin lists emptied beforehand, the fins can be killed without an edge still
          // naming them, and DeleteEdge below meets edges that join no faces.
          Journal::SetField(*e, e->fins, std::vector<Tag>{});
          Journal::SetField(*e, e->wireShell, Tag(0));
        }
      for (Tag ft : std::vector<Tag>(l->fins))
        if (Fin* f = s.Find<Fin>(ft)) {
          Journal::Touch(b);
          b.fins.erase(std::remove(b.fins.begin(), b.fins.end(), ft), b.fins.end());
          StateHooks::Get().EntityDying(*f);
          Journal::Kill(*f);
        }
      // The face keeps its surface and its other loops, so losing an inner loop closes the hole it
      // described.
      if (Face* face = s.Find<Face>(l->face)) {
        auto ls = face->loops;
        ls.erase(std::remove(ls.begin(), ls.end(), l->tag), ls.end());
        Journal::SetField(*face, face->loops, ls);
      }
      Journal::Touch(b);
      b.loops.erase(std::remove(b.loops.begin(), b.loops.end(), l->tag), b.loops.end());
      StateHooks::Get().EntityDying(*l);
      Journal::Kill(*l);
      // The edges go last, when neither fins nor loop refer to them any more. DeleteEdge records
      // them in the commit.
      for (Tag et : edges)
        if (Edge* e = s.Find<Edge>(et)) EditTopology::DeleteEdge(b, *e, sink.commit);
    }
    sink.commit.Finish();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_BODY_disjoin(LX_TAG_t body, int* n_bodies, LX_TAG_t** bodies) {
  return lxstate::Call("LX_BODY_disjoin", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(n_bodies && bodies, LX_ERROR_bad_argument);
    Body& b = BodyStore::Get<Body>(body);
    HandOut(EditDisjoin::Run(b), n_bodies, bodies);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_FACE_delete_from_sheet(int n_faces, const LX_TAG_t* faces, LX_LOGICAL_t keep_edges,
                                     int* n_bodies, LX_TAG_t** bodies) {
  return lxstate::Call("LX_FACE_delete_from_sheet", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(n_faces > 0 && faces && n_bodies && bodies, LX_ERROR_bad_argument);
    Session& s = Session::Get();
    std::vector<Face*> list;
    Body* body = nullptr;
    for (int i = 0; i < n_faces; ++i) {
      Face& f = BodyStore::Get<Face>(faces[i]);
      Body& b = BodyStore::BodyOf(f);
      // All faces must share one body, which is either a sheet or of general type. This is settled
      // for the whole list before the first face goes.
      Require(!body || body == &b, LX_ERROR_bad_argument);
      Require(b.bodyType == LX_BODY_type_sheet_c || b.bodyType == LX_BODY_type_general_c,
              LX_ERROR_wrong_class);
      Require(std::find(list.begin(), list.end(), &f) == list.end(), LX_ERROR_bad_argument);
      body = &b;
      list.push_back(&f);
    }
    StateTrackingSink sink;
    std::vector<Tag> edges;
    for (Face* f : list) {
      // A face's edges have to be collected before it is deleted, since they are reached through
      // it. An edge between two of the given faces would turn up twice and is kept once.
      for (Tag e : Navigation::FaceEdges(*f))
        if (std::find(edges.begin(), edges.end(), e) == edges.end()) edges.push_back(e);
      EditTopology::DeleteFace(*body, *f, sink.commit);
    }
    // Edges left without fins stay as wire edges, or go.
    for (Tag et : edges)
      if (Edge* e = s.Find<Edge>(et); e && e->fins.empty()) {
        // With two faces joined along one edge, deleting one face leaves the shared edge with a
        // fin, so it stays untouched. The deleted face's other edges have none left and are
        // treated here.
        if (keep_edges)
          EditTopology::MakeWireEdge(*body, *e);
        else
          EditTopology::DeleteEdge(*body, *e, sink.commit);
      }
    if (!EditTopology::Fits(*body, body->bodyType))
      Journal::SetField(*body, body->bodyType, EditTopology::Fitting(*body));
    sink.commit.Finish();
    // The body may now be in pieces. It is split only after the commit for the deletion has
    // finished.
    std::vector<Tag> parts = EditDisjoin::Run(*body);
    // The first entry is the body the caller already knows, so only the additional bodies are
    // handed out. An unbroken body gives a count of zero.
    parts.erase(parts.begin());
    HandOut(parts, n_bodies, bodies);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_VERTEX_remove_edge(LX_TAG_t vertex, LX_TAG_t edge, LX_TAG_t* new_vertex) {
  return lxstate::Call("LX_VERTEX_remove_edge", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(new_vertex != nullptr, LX_ERROR_bad_argument);
    Vertex& v = BodyStore::Get<Vertex>(vertex);
    Edge& e = BodyStore::Get<Edge>(edge);
    Require(e.vertices[0] == vertex || e.vertices[1] == vertex, LX_ERROR_bad_argument);
    // Only a wire edge can be moved to another vertex, because an edge with fins has to stay
    // connected to the loops of its faces.
    Require(e.fins.empty(), LX_ERROR_topological);
    std::vector<Tag> at;
    std::vector<unsigned char> starts;
    Navigation::VertexEdges(v, at, starts);
    // Some other edge must remain at the vertex. Otherwise there is nothing to separate, and the
    // old vertex would be left without an edge.
    Require(std::any_of(at.begin(), at.end(), [&](Tag t) { return t != edge; }), LX_ERROR_topological);
    Body& b = BodyStore::BodyOf(v);
    StateTrackingSink sink;
    // The new vertex takes the same position and precision, so the edge's curve and interval stay
    // valid and only the connection is cut.
    Vertex& nv = TopoBuilder(b).AddVertex(QueryTopolGeom::VertexPoint(vertex), v.precision);
    Journal::Touch(e);
    // A closed edge that starts and ends at the vertex has both ends moved, and so stays closed.
    for (Tag& t : e.vertices)
      if (t == vertex) t = nv.tag;
    sink.commit.Created(nv.tag, vertex);
    sink.commit.Modified(edge);
    sink.commit.Finish();
    *new_vertex = nv.tag;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_remove_to_bodies(int n_edges, const LX_TAG_t* edges,
                                    const LX_EDGE_remove_to_bodies_o_t* options, int* n_remaining,
                                    LX_TAG_t** remaining, int* n_removed, LX_TAG_t** removed,
                                    LX_TOPOL_track_r_s* tracking) {
  return lxstate::Call("LX_EDGE_remove_to_bodies", [&]() -> LX_ERROR_t {
    NotInCallback();
    LX_EDGE_remove_to_bodies_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 1 && o.option == LX_EDGE_remove_to_bodies_c, LX_ERROR_bad_option);
    std::vector<Edge*> list = LiveEdges(n_edges, edges);
    Body& body = BodyStore::BodyOf(*list.front());
    for (Edge* e : list) {
      Require(&BodyStore::BodyOf(*e) == &body, LX_ERROR_bad_argument);
      Require(e->fins.empty(), LX_ERROR_topological);
      QueryTopolGeom::CurveOf(*e);
    }
    Session& s = Session::Get();
    // The destructor restores the session's current partition however the function is left,
    // including by a failure halfway through the copying.
    struct Current {
      Tag kept = Session::Get().currentPartition;
      ~Current() { Session::Get().currentPartition = kept; }
    } current;
    // The new body is to be made in the partition of the original, which need not be the current
    // one.
    s.currentPartition = body.partition;
    // The copies, in a new wire body.
    Body& nb = BodyStore::MakeBody(LX_BODY_type_wire_c);
    TopoBuilder tb(nb);
    Shell& shell = tb.AddShell(BodyStore::Get<Region>(nb.regions[0]));
    std::vector<Tag> olds, news;
    // Maps old vertices to their copies, so that edges that met at a vertex also meet in the new
    // body. Without it each edge would get end vertices of its own.
    std::map<Tag, Tag> vertexCopy;
    auto copyVertex = [&](Tag v) -> Tag {
      // A ring edge has zero for both vertices, and its copy keeps that.
      if (!v) return 0;
      auto it = vertexCopy.find(v);
      if (it != vertexCopy.end()) return it->second;
      const Vertex& old = BodyStore::Get<Vertex>(v);
      Tag made = tb.AddVertex(QueryTopolGeom::VertexPoint(v), old.precision).tag;
      vertexCopy[v] = made;
      // olds and news grow together, so that equal positions name an original and its copy; the
      // commit and the tracking record below rely on this.
      olds.push_back(v);
      news.push_back(made);
      return made;
    };
    for (Edge* e : list) {
      Tag v0 = copyVertex(e->vertices[0]), v1 = copyVertex(e->vertices[1]);
      // The curve is copied because the original edge, which refers to the old one, is deleted
      // further down.
      Geom& curve = GeomStore::Copy(QueryTopolGeom::CurveOf(*e), nb.partition);
      tb.Attach(curve);
      Edge& ne = tb.AddEdge(v0, v1, curve.tag, e->sense, e->t0, e->t1, e->precision);
      tb.AddWireEdge(shell, ne);
      olds.push_back(e->tag);
      news.push_back(ne.tag);
    }
    StateTrackingSink sink;
    // The copies are reported before the originals are deleted, while the old tags still stand for
    // live entities.
    for (size_t i = 0; i < olds.size(); ++i) sink.commit.Copied(olds[i], news[i]);
    for (Edge* e : list) EditTopology::DeleteEdge(body, *e, sink.commit);
    sink.commit.Finish();
    // Taking edges away can break the remaining wires apart, so the body is split into its
    // connected pieces.
    std::vector<Tag> left = EditDisjoin::Run(body);
    // One split record pairing each old entity with its copy.
    if (tracking) {
      LX_TOPOL_track_r_s out{};
      std::vector<int> classes;
      // The originals have been deleted by now, which is why FindAny is used here. If the object
      // itself is gone as well, the class is given as 0.
      for (Tag t : olds) classes.push_back(s.FindAny(t) ? s.FindAny(t)->cls : 0);
      out.pool_1 = HandOut(olds);
      out.pool_2 = HandOut(classes);
      out.pool_3 = HandOut(news);
      // The record only points into the three pools and owns no arrays. Releasing its pointers as
      // well as the pools would free the same memory twice.
      LX_TOPOL_track_record_r_s r{};
      r.track = LX_TOPOL_track_split_c;
      r.n_originals = int(olds.size());
      r.originals = out.pool_1;
      r.original_classes = out.pool_2;
      r.n_products = int(news.size());
      r.products = out.pool_3;
      HandOut(std::vector<LX_TOPOL_track_record_r_s>{r}, &out.n_track_records, &out.track_records);
      *tracking = out;
    }
    HandOut(left, n_remaining, remaining);
    HandOut(std::vector<Tag>{nb.tag}, n_removed, removed);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_REGION_combine_bodies(LX_TAG_t region, int n_bodies, const LX_TAG_t* bodies) {
  return lxstate::Call("LX_REGION_combine_bodies", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(n_bodies > 0 && bodies != nullptr, LX_ERROR_bad_argument);
    Region& r = BodyStore::Get<Region>(region);
    Body& into = BodyStore::BodyOf(r);
    std::vector<Body*> others;
    for (int i = 0; i < n_bodies; ++i) {
      Body& b = BodyStore::Get<Body>(bodies[i]);
      // A body cannot be combined with itself, and combining does not cross partitions.
      Require(&b != &into && b.partition == into.partition, LX_ERROR_bad_argument);
      Require(std::find(others.begin(), others.end(), &b) == others.end(), LX_ERROR_bad_argument);
      others.push_back(&b);
    }
    // Combining starts only after the whole list has passed its checks, so a bad tag cannot leave
    // half of the bodies merged.
    for (Body* b : others) EditDisjoin::Combine(into, *b);
    // The present type is kept if it still fits. A minimum body is the exception: having taken in
    // other bodies, it gets its type from its new contents.
    int type = EditTopology::Fits(into, into.bodyType) && into.bodyType != LX_BODY_type_minimum_c
                   ? into.bodyType
                   : EditTopology::Fitting(into);
    if (type != into.bodyType) Journal::SetField(into, into.bodyType, type);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_FACE_make_sheet_bodies(int n_faces, const LX_TAG_t* faces,
                                     const LX_FACE_make_sheet_bodies_o_t* options,
                                     LX_TOPOL_track_r_s* tracking, int* n_bodies, LX_TAG_t** bodies) {
  return lxstate::Call("LX_FACE_make_sheet_bodies", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(n_faces > 0 && faces && n_bodies && bodies, LX_ERROR_bad_argument);
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    Session& s = Session::Get();
    std::vector<Face*> list;
    for (int i = 0; i < n_faces; ++i) {
      Face& f = BodyStore::Get<Face>(faces[i]);
      Require(std::find(list.begin(), list.end(), &f) == list.end(), LX_ERROR_bad_argument);
      // All copies go into one new body first, so the faces must come from a single partition,
      // though they may belong to different bodies.
      Require(list.empty() || BodyStore::BodyOf(f).partition == BodyStore::BodyOf(*list[0]).partition,
              LX_ERROR_bad_argument);
      QueryTopolGeom::SurfaceOf(f);
      list.push_back(&f);
    }
    struct Current {
      Tag kept = Session::Get().currentPartition;
      ~Current() { Session::Get().currentPartition = kept; }
    } current;
    s.currentPartition = BodyStore::BodyOf(*list[0]).partition;
    Body& nb = BodyStore::MakeBody(LX_BODY_type_sheet_c);
    TopoBuilder tb(nb);
    Shell& shell = tb.AddShell(BodyStore::Get<Region>(nb.regions[0]));
    StateTrackingSink sink;
    // One map serves vertices and edges, since their tags do not overlap. It lets two chosen faces
    // that share an edge share its copy too, and so stay joined.
    std::map<Tag, Tag> copies;
    auto attachCopy = [&](Tag g) {
      Geom& c = GeomStore::Copy(GeomStore::Get(g), nb.partition);
      tb.Attach(c);
      return c.tag;
    };
    auto vertex = [&](Tag v) -> Tag {
      if (!v) return 0;
      if (copies.count(v)) return copies[v];
      const Vertex& old = BodyStore::Get<Vertex>(v);
      Tag made = tb.AddVertex(QueryTopolGeom::VertexPoint(v), old.precision).tag;
      sink.commit.Copied(v, made);
      return copies[v] = made;
    };
    auto edge = [&](Tag et) -> Tag {
      if (copies.count(et)) return copies[et];
      const Edge& e = BodyStore::Get<Edge>(et);
      // The vertices are copied before the edge, because AddEdge takes their new tags. A ring edge
      // passes zeros through.
      Tag v0 = vertex(e.vertices[0]), v1 = vertex(e.vertices[1]);
      Edge& ne = tb.AddEdge(v0, v1, attachCopy(e.curve), e.sense, e.t0, e.t1, e.precision);
      ne.smooth = e.smooth;
      sink.commit.Copied(et, ne.tag);
      return copies[et] = ne.tag;
    };
    for (Face* f : list) {
      Face& nf = tb.AddFace(attachCopy(f->surface), f->sense);
      for (Tag lt : f->loops) {
        const Loop& l = BodyStore::Get<Loop>(lt);
        // A loop that consists of a single vertex has no fins to copy and is rebuilt from the
        // vertex alone.
        if (l.vertex) {
          tb.AddVertexLoop(nf, vertex(l.vertex));
          continue;
        }
        // The fins keep their order and direction, so the copied loop runs round the new face as
        // the old one did.
        std::vector<std::pair<Tag, bool>> fins;
        for (Tag ft : l.fins) {
          const Fin& fin = BodyStore::Get<Fin>(ft);
          fins.push_back({edge(fin.edge), fin.positive});
        }
        tb.AddLoop(nf, fins, l.type);
      }
      // Both sides of a sheet's face look into the same region, so front and back go into the one
      // shell.
      tb.AddFaceSide(shell, nf, true);
      tb.AddFaceSide(shell, nf, false);
      sink.commit.Copied(f->tag, nf.tag);
    }
    sink.commit.Finish(tracking);
    // The common body is split into connected pieces: of three faces, two that share an edge and
    // one apart, two bodies result.
    HandOut(EditDisjoin::Run(nb), n_bodies, bodies);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_FACE_make_sheet_body(LX_TAG_t face, LX_TAG_t* body) {
  return lxstate::Call("LX_FACE_make_sheet_body", [&]() -> LX_ERROR_t {
    Require(body != nullptr, LX_ERROR_bad_argument);
    int n = 0;
    LX_TAG_t* made = nullptr;
    // The inner call checks the face and refuses use inside a callback, so neither test is
    // repeated here.
    LX_ERROR_t code = LX_FACE_make_sheet_bodies(1, &face, nullptr, nullptr, &n, &made);
    // One face gives one connected body, so the first entry is the whole answer. The array that
    // carried it is freed right after.
    if (code == 0) *body = made[0];
    LX_MEMORY_free(made);
    return code;
  });
}

LX_ERROR_t LX_BODY_transform_2(LX_TAG_t body, LX_TAG_t transf, double tolerance,
                               const LX_BODY_transform_o_s* options, LX_TOPOL_track_r_s* tracking,
                               LX_TOPOL_local_r_s* local) {
  return lxstate::Call("LX_BODY_transform_2", [&]() -> LX_ERROR_t {
    NotInCallback();
    LX_BODY_transform_o_s o;
    if (options) o = *options;
    Require(o.o_t_version == 2, LX_ERROR_bad_option);
    Require(std::isfinite(tolerance) && tolerance >= 0, LX_ERROR_bad_argument);
    Body& b = BodyStore::Get<Body>(body);
    const Transf& t = TransfStore::Get(transf);
    // Reflections would turn every face inside out: not offered.
    Require(t.IsConformal() && t.Determinant() > 0, LX_ERROR_not_implemented);
    double k = t.Scale();
    Session& s = Session::Get();
    std::vector<Tag> geoms;
    for (Tag g : BodyStore::Owned(b))
      if (s.Find<Geom>(g) != nullptr) geoms.push_back(g);
    // Dependants (offsets' bases, swept profiles) move with what they depend on.
    std::set<Tag> bases;
    for (Tag g : geoms)
      if (Geom* geom = s.Find<Geom>(g); geom && geom->base) bases.insert(geom->base);
    // Moving a dependant carries its base along, so a base must not be moved on its own as well.
    // With an offset surface 20 built on surface 12, only 20 is passed to Apply and 12 moves once.
    for (Tag g : geoms)
      if (!bases.count(g)) TransfStore::Apply(*s.Find<Geom>(g), t);
    lxstate::StateCommit commit;
    // This loop has to follow the one above, since it projects the moved vertex points onto the
    // moved curves.
    for (Tag et : b.edges) {
      Edge& e = BodyStore::Get<Edge>(et);
      Journal::Touch(e);
      // A precision is a length and grows with the body: 0.00001 under a scale of 2 becomes
      // 0.00002.
      e.precision *= k;
      Geom* c = s.Find<Geom>(e.curve);
      // On a line the parameter is a length, so scaling by 2 doubles the interval and it is found
      // anew from the vertices. Edges on periodic curves and ring edges keep their intervals.
      if (c && e.vertices[0] && e.vertices[1] && !c->PeriodicCurve()) {
        double d = 0;
        double ts = c->CurveParam(QueryTopolGeom::VertexPoint(e.vertices[0]), d);
        double te = c->CurveParam(QueryTopolGeom::VertexPoint(e.vertices[1]), d);
        e.t0 = std::min(ts, te), e.t1 = std::max(ts, te);
      }
      commit.Modified(et);
    }
    for (Tag vt : b.vertices) {
      Vertex& v = BodyStore::Get<Vertex>(vt);
      if (v.precision > 0) Journal::SetField(v, v.precision, v.precision * k);
      commit.Modified(vt);
    }
    for (Tag f : b.faces) commit.Modified(f);
    commit.Finish(tracking);
    Local(b, local);
    return LX_ERROR_none;
  });
}

namespace {

// Whether laminar edge b lies on laminar edge a: the same ends (same or
// opposite way) and b's middle on a.
bool Matches(const Edge& a, const Edge& b, bool& reversed) {
  // Both edges must be free borders with exactly one fin, so that the joined edge ends up with
  // two. Ring edges have no vertices to compare and do not match.
  if (a.fins.size() != 1 || b.fins.size() != 1 || !a.vertices[0] || !b.vertices[0]) return false;
  double tol = QueryTopolGeom::Tolerance(std::max(a.precision, b.precision)) * 10;
  auto at = [](Tag v) { return QueryTopolGeom::VertexPoint(v); };
  bool same = at(a.vertices[0]).Distance(at(b.vertices[0])) <= tol &&
              at(a.vertices[1]).Distance(at(b.vertices[1])) <= tol;
  bool opposite = at(a.vertices[0]).Distance(at(b.vertices[1])) <= tol &&
                  at(a.vertices[1]).Distance(at(b.vertices[0])) <= tol;
  if (!same && !opposite) return false;
  // If the ends agree both ways, as with closed edges, the pair counts as running the same way.
  reversed = !same;
  // Equal ends are not enough: the two halves of a circle share their ends, but the middle of one
  // is far from the other.
  gp_Pnt mid = QueryTopolGeom::CurveOf(b).CurvePoint(0.5 * (b.t0 + b.t1));
  Tag hit = QueryTopolGeom::EdgeContains(a, mid, tol);
  return hit == a.tag;
}


// A vertex with wire edges only (or none).
bool IsWireVertex(const Body& b, Tag vertex) {
  for (Tag et : b.edges)
    if (const Edge* e = Session::Get().Find<Edge>(et))
      if ((e->vertices[0] == vertex || e->vertices[1] == vertex) && !e->fins.empty()) return false;
  return true;
}

// Knits wire vertices in pairs: each vertex lies in the body or in another wire body of its
// partition (which joins the body first); the second merges into the first, and the wire shells
// the merge connects become one. Everything is checked before anything changes.
void KnitWireVertices(Body& b, const std::vector<std::pair<Tag, Tag>>& pairs,
                      lxstate::StateCommit& commit) {
  Session& s = Session::Get();
  std::vector<Body*> others;
  std::set<Tag> used;
  // Notes a body that has to be combined into b before the merging. Only wire bodies of one
  // partition can be drawn in, and b itself needs nothing.
  auto join = [&](Body& ob) {
    if (&ob == &b) return;
    Require(ob.partition == b.partition && b.bodyType == LX_BODY_type_wire_c &&
                ob.bodyType == LX_BODY_type_wire_c,
            LX_ERROR_bad_argument);
    if (std::find(others.begin(), others.end(), &ob) == others.end()) others.push_back(&ob);
  };
  for (const auto& [first, second] : pairs) {
    Vertex& a = BodyStore::Get<Vertex>(first);
    Vertex& v = BodyStore::Get<Vertex>(second);
    Body& ab = BodyStore::BodyOf(a);
    Body& ob = BodyStore::BodyOf(v);
    Require(first != second, LX_ERROR_bad_argument);
    // A vertex may occur once in the whole list, on either side. A second use could refer to a
    // vertex that an earlier pair has already merged away.
    Require(used.insert(first).second && used.insert(second).second, LX_ERROR_bad_argument);
    Require(IsWireVertex(ab, first) && IsWireVertex(ob, second), LX_ERROR_topological);
    join(ab);
    join(ob);
    const double tol = QueryTopolGeom::Tolerance(std::max(a.precision, v.precision)) * 10;
    Require(QueryTopolGeom::VertexPoint(first).Distance(QueryTopolGeom::VertexPoint(second)) <= tol,
            LX_ERROR_topological);
  }
  // The bodies are combined before any vertex is merged, because the loop below looks for the
  // edges to redirect in b alone.
  for (Body* other : others) EditDisjoin::Combine(b, *other);
  for (const auto& [into, from] : pairs) {
    // Collects the wire shells that meet at the merged vertex while the edges are redirected. An
    // edge that ran between the two vertices becomes closed.
    std::set<Tag> shells;
    for (Tag et : b.edges)
      if (Edge* e = s.Find<Edge>(et)) {
        for (Tag& end : e->vertices)
          if (end == from) Journal::Touch(*e), end = into;
        if ((e->vertices[0] == into || e->vertices[1] == into) && e->wireShell)
          shells.insert(e->wireShell);
      }
    Vertex& dead = BodyStore::Get<Vertex>(from);
    const Tag point = dead.point;
    Journal::Touch(b);
    b.vertices.erase(std::remove(b.vertices.begin(), b.vertices.end(), from), b.vertices.end());
    StateHooks::Get().EntityDying(dead);
    Journal::Kill(dead);
    EditTopology::DropGeom(point);
    commit.Merged(into, from);
    // The wires were already in one shell, or no wire shell is involved, so there is nothing to
    // join.
    if (shells.size() < 2) continue;
    // The lowest shell keeps the wire edges of the others.
    Shell& keep = BodyStore::Get<Shell>(*shells.begin());
    for (auto it = std::next(shells.begin()); it != shells.end(); ++it) {
      Shell& gone = BodyStore::Get<Shell>(*it);
      for (Tag et : gone.wireEdges) {
        Edge& e = BodyStore::Get<Edge>(et);
        Journal::SetField(e, e.wireShell, keep.tag);
        Journal::Append(keep, keep.wireEdges, et);
      }
      // The list is emptied only after the walk over it, and before the shell dies, so that the
      // moved edges are named by one shell only.
      Journal::SetField(gone, gone.wireEdges, std::vector<Tag>{});
      if (Region* r = s.Find<Region>(gone.region)) {
        auto kept = r->shells;
        kept.erase(std::remove(kept.begin(), kept.end(), gone.tag), kept.end());
        Journal::SetField(*r, r->shells, kept);
      }
      Journal::Touch(b);
      b.shells.erase(std::remove(b.shells.begin(), b.shells.end(), gone.tag), b.shells.end());
      StateHooks::Get().EntityDying(gone);
      Journal::Kill(gone);
    }
  }
}

}  // namespace

LX_ERROR_t LX_BODY_knit(LX_TAG_t body, int n_pairs, const LX_TAG_t* first, const LX_TAG_t* second,
                        const LX_BODY_knit_o_t* options, LX_TOPOL_track_r_s* tracking) {
  return lxstate::Call("LX_BODY_knit", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    Require(n_pairs >= 0 && (n_pairs == 0 || (first && second)), LX_ERROR_bad_argument);
    Body& b = BodyStore::Get<Body>(body);
    Session& s = Session::Get();
    // The first tag decides for the whole list: if it is a vertex, all pairs are taken as wire
    // vertices, otherwise as edges. An empty list goes on to the edge branch and changes nothing.
    if (n_pairs > 0 && s.Find<Vertex>(first[0])) {
      std::vector<std::pair<Tag, Tag>> vertexPairs;
      for (int i = 0; i < n_pairs; ++i) vertexPairs.emplace_back(first[i], second[i]);
      StateTrackingSink sink;
      KnitWireVertices(b, vertexPairs, sink.commit);
      sink.commit.Finish(tracking);
      return LX_ERROR_none;
    }
    std::vector<std::pair<Edge*, Edge*>> pairs;
    std::set<Tag> used;
    for (int i = 0; i < n_pairs; ++i) {
      Edge& a = BodyStore::Get<Edge>(first[i]);
      Edge& e = BodyStore::Get<Edge>(second[i]);
      Require(&BodyStore::BodyOf(a) == &b && &BodyStore::BodyOf(e) == &b, LX_ERROR_bad_argument);
      // An edge may occur once in all pairs, because joining gives it its second fin and the
      // partner edge disappears.
      Require(used.insert(a.tag).second && used.insert(e.tag).second, LX_ERROR_bad_argument);
      bool reversed = false;
      Require(Matches(a, e, reversed), LX_ERROR_topological);
      pairs.push_back({&a, &e});
    }
    StateTrackingSink sink;
    for (auto [a, e] : pairs) {
      // The pair list holds the edges only, so the direction is worked out again for use below.
      bool reversed = false;
      Matches(*a, *e, reversed);
      // The second's vertices become the first's everywhere.
      Tag into[2] = {reversed ? a->vertices[1] : a->vertices[0], reversed ? a->vertices[0] : a->vertices[1]};
      // into is arranged to line up with the second edge's ends. If the first runs from 10 to 11
      // and the second from 21 to 20 the opposite way, 21 becomes 11 and 20 becomes 10.
      for (int k = 0; k < 2; ++k) {
        Tag from = e->vertices[k];
        // An earlier pair may have merged this corner already, as happens where neighbouring edges
        // are knitted one after the other.
        if (from == into[k] || !s.Find<Vertex>(from)) continue;
        for (Tag et : b.edges)
          if (Edge* x = s.Find<Edge>(et))
            for (Tag& v : x->vertices)
              if (v == from) Journal::Touch(*x), v = into[k];
        // A loop can consist of a single vertex, so the loops have to be redirected along with the
        // edges.
        for (Tag lt : b.loops)
          if (Loop* l = s.Find<Loop>(lt); l && l->vertex == from) Journal::SetField(*l, l->vertex, into[k]);
        Vertex& dead = BodyStore::Get<Vertex>(from);
        Tag point = dead.point;
        Journal::Touch(b);
        b.vertices.erase(std::remove(b.vertices.begin(), b.vertices.end(), from), b.vertices.end());
        StateHooks::Get().EntityDying(dead);
        Journal::Kill(dead);
        EditTopology::DropGeom(point);
        sink.commit.Merged(into[k], from);
      }
      // The second's fin joins the first; a fin against the first's direction flips.
      Fin& fin = BodyStore::Get<Fin>(e->fins[0]);
      // The fin is moved rather than made anew, so its loop and its place in the loop stay as they
      // are.
      Journal::SetField(fin, fin.edge, a->tag);
      if (reversed) Journal::SetField(fin, fin.positive, !fin.positive);
      std::vector<Tag> fins = a->fins;
      fins.push_back(fin.tag);
      std::stable_partition(fins.begin(), fins.end(), [&](Tag ft) { return s.Find<Fin>(ft)->positive; });
      Journal::SetField(*a, a->fins, fins);
      // The second edge gives up its fin before it is killed, so the fin is named by the first
      // edge alone.
      Journal::SetField(*e, e->fins, std::vector<Tag>{});
      // The two sides' shells become one.
      Face& fa = BodyStore::Get<Face>(Navigation::FinFace(BodyStore::Get<Fin>(fins[0])));
      Face& fb = BodyStore::Get<Face>(Navigation::FinFace(BodyStore::Get<Fin>(fins[1])));
      Tag keep = fa.shells[0], gone = fb.shells[0];
      // Faces already in one shell need no joining. Along a seam of several edges the first pair
      // joins the shells and the later pairs find them equal.
      if (keep != gone && s.Find<Shell>(gone)) {
        Shell& g = BodyStore::Get<Shell>(gone);
        Shell& k = BodyStore::Get<Shell>(keep);
        // Shell and face refer to each other, so both directions are updated: the side is added to
        // the kept shell, and the face's own shell tags are changed to match.
        for (const FaceSide& side : g.faceSides) {
          Journal::Append(k, k.faceSides, side);
          Face& f = BodyStore::Get<Face>(side.face);
          Journal::Touch(f);
          for (Tag& t : f.shells)
            if (t == gone) t = keep;
        }
        Journal::SetField(g, g.faceSides, std::vector<FaceSide>{});
        if (Region* r = s.Find<Region>(g.region)) {
          auto shells = r->shells;
          shells.erase(std::remove(shells.begin(), shells.end(), gone), shells.end());
          Journal::SetField(*r, r->shells, shells);
        }
        Journal::Touch(b);
        b.shells.erase(std::remove(b.shells.begin(), b.shells.end(), gone), b.shells.end());
        StateHooks::Get().EntityDying(g);
        Journal::Kill(g);
      }
      // The curve's tag is saved before the edge is killed, and the curve is dropped once that
      // edge is gone.
      Tag curve = e->curve;
      Journal::Touch(b);
      b.edges.erase(std::remove(b.edges.begin(), b.edges.end(), e->tag), b.edges.end());
      StateHooks::Get().EntityDying(*e);
      Journal::Kill(*e);
      EditTopology::DropGeom(curve);
      sink.commit.Merged(a->tag, e->tag);
    }
    sink.commit.Finish(tracking);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_BODY_set_type(LX_TAG_t body, int body_type, const LX_BODY_set_type_o_t* options) {
  return lxstate::Call("LX_BODY_set_type", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    Body& b = BodyStore::Get<Body>(body);
    // The range test rests on the body type codes being consecutive from solid to general.
    Require(body_type >= LX_BODY_type_solid_c && body_type <= LX_BODY_type_general_c,
            LX_ERROR_bad_argument);
    // Only the label changes, not the topology, so a type that the present contents do not fit is
    // refused.
    Require(EditTopology::Fits(b, body_type), LX_ERROR_not_allowed);
    // Setting the type the body already has succeeds without an entry in the journal.
    if (b.bodyType != body_type) Journal::SetField(b, b.bodyType, body_type);
    return LX_ERROR_none;
  });
}

// Unlike the edits, the two check calls do not ask for NotInCallback. Faults are a result and not
// an error, so the call succeeds on a faulty body too.
LX_ERROR_t LX_BODY_check(LX_TAG_t body, const LX_BODY_check_o_t* options, int* n_faults,
                         LX_check_fault_t** faults) {
  return lxstate::Call("LX_BODY_check", [&]() -> LX_ERROR_t {
    Require(n_faults && faults, LX_ERROR_bad_argument);
    LX_BODY_check_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 5 && o.max_faults > 0, LX_ERROR_bad_option);
    Body& b = BodyStore::Get<Body>(body);
    HandOut(EditChecker::Body(b, o.max_faults), n_faults, faults);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_check(LX_TAG_t edge, const LX_EDGE_check_o_t* options, int* n_faults,
                         LX_check_fault_t** faults) {
  return lxstate::Call("LX_EDGE_check", [&]() -> LX_ERROR_t {
    Require(n_faults && faults, LX_ERROR_bad_argument);
    LX_EDGE_check_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 3 && o.max_faults > 0, LX_ERROR_bad_option);
    std::vector<LX_check_fault_t> f = EditChecker::Edge(BodyStore::Get<Edge>(edge));
    // The edge checker takes no limit, so the list is cut here: with max_faults 3, seven faults
    // are handed out as the first three.
    if (int(f.size()) > o.max_faults) f.resize(o.max_faults);
    HandOut(f, n_faults, faults);
    return LX_ERROR_none;
  });
}

}  // extern "C"
