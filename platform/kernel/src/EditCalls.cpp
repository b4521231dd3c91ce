// Topology edits and checks: every edit is checked first, then made through
// the journal primitives and finished by the commit.
#include <lithocore/lx_edit.h>

#include <algorithm>
#include <set>

#include "Arrays.h"
#include "BodyStore.h"
#include "EditChecker.h"
#include "EditTopology.h"
#include "GeomStore.h"
#include "Journal.h"
#include "QueryRedundancy.h"
#include "QueryTopolGeom.h"
#include "StateCall.h"
#include "StateTrackingSink.h"
#include "Validator.h"

using namespace lxk;
using lxstate::StateTrackingSink;

namespace {

void NotInCallback() { Require(!lxstate::StateCommit::InCallback(), LX_ERROR_reentrant); }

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

void Local(Body& b, LX_TOPOL_local_r_s* local) {
  if (!local) return;
  std::vector<LX_check_fault_t> faults;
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
  for (int i = 0; i < n; ++i) {
    Entity* e = s.Find(topols[i]);
    Require(e != nullptr, LX_ERROR_not_entity);
    Require(dynamic_cast<Vertex*>(e) || dynamic_cast<Edge*>(e) || dynamic_cast<Face*>(e) ||
                dynamic_cast<Body*>(e),
            LX_ERROR_wrong_class);
  }
  StateTrackingSink sink;
  for (int i = 0; i < n; ++i) {
    if (Vertex* v = s.Find<Vertex>(topols[i])) {
      if (!QueryRedundancy::VertexRedundant(*v)) continue;
      Tag a = 0, b = 0;
      QueryRedundancy::TwoEdges(*v, a, b);
      Edge& keep = BodyStore::Get<Edge>(std::min(a, b));
      double t0, t1;
      if (!EditTopology::CanMerge(*v, keep, t0, t1)) continue;
      EditTopology::MergeEdges(BodyStore::BodyOf(*v), *v, keep, sink.commit);
    } else if (Edge* e = s.Find<Edge>(topols[i])) {
      if (!e->fins.empty() && QueryRedundancy::EdgeRedundant(*e))
        EditTopology::DeleteEdge(BodyStore::BodyOf(*e), *e, sink.commit);
    }
  }
  sink.commit.Finish(tracking);
  return LX_ERROR_none;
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
    for (Edge* e : list) {
      Require(&BodyStore::BodyOf(*e) == &body, LX_ERROR_bad_argument);
      Require(EditTopology::CanDelete(*e), LX_ERROR_topological);
    }
    StateTrackingSink sink;
    for (Edge* e : list)
      if (e->alive) EditTopology::DeleteEdge(body, *e, sink.commit);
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
    for (Edge* e : list) Require(e->fins.empty(), LX_ERROR_topological);
    StateTrackingSink sink;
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
    Require(e.vertices[0] && e.vertices[1], LX_ERROR_topological);
    QueryTopolGeom::CurveOf(e);
    StateTrackingSink sink;
    Tag v = 0, n = 0;
    EditTopology::SplitEdge(BodyStore::BodyOf(e), e, 0.5 * (e.t0 + e.t1), second_new != 0, v, n,
                            sink.commit);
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
    EditTopology::MergeEdges(BodyStore::BodyOf(v), v, e, sink.commit);
    sink.commit.Finish();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TOPOL_detach_geom(LX_TAG_t topol) {
  return lxstate::Call("LX_TOPOL_detach_geom", [&]() -> LX_ERROR_t {
    NotInCallback();
    Session& s = Session::Get();
    Entity* e = s.Find(topol);
    Require(e != nullptr, LX_ERROR_not_entity);
    Tag* field = nullptr;
    if (auto* edge = dynamic_cast<Edge*>(e)) field = &edge->curve;
    else if (auto* vx = dynamic_cast<Vertex*>(e)) field = &vx->point;
    else Fail(LX_ERROR_wrong_class);
    Geom* g = s.Find<Geom>(*field);
    Journal::SetField(*e, *field, Tag(0));
    if (g && !GeomStore::InUse(*g)) {
      Journal::Touch(*g);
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
    for (Edge* e : list) {
      Journal::Touch(*e);
      std::swap(e->vertices[0], e->vertices[1]);
      e->sense = !e->sense;
      for (Tag ft : e->fins)
        if (Fin* f = Session::Get().Find<Fin>(ft)) Journal::SetField(*f, f->positive, !f->positive);
      commit.Modified(e->tag);
    }
    commit.Finish();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_BODY_set_type(LX_TAG_t body, int body_type, const LX_BODY_set_type_o_t* options) {
  return lxstate::Call("LX_BODY_set_type", [&]() -> LX_ERROR_t {
    NotInCallback();
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    Body& b = BodyStore::Get<Body>(body);
    Require(body_type >= LX_BODY_type_solid_c && body_type <= LX_BODY_type_general_c,
            LX_ERROR_bad_argument);
    Require(EditTopology::Fits(b, body_type), LX_ERROR_not_allowed);
    if (b.bodyType != body_type) Journal::SetField(b, b.bodyType, body_type);
    return LX_ERROR_none;
  });
}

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
    if (int(f.size()) > o.max_faults) f.resize(o.max_faults);
    HandOut(f, n_faults, faults);
    return LX_ERROR_none;
  });
}

}  // extern "C"
