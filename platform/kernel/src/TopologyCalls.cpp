// Navigation of bodies and their topology; users of geometry; parts.
#include <lithocore/lx_topology.h>

#include <algorithm>

#include "Arrays.h"
#include "BodyStore.h"
#include "Boundary.h"
#include "ClassTree.h"
#include "Geom.h"
#include "GeomStore.h"
#include "Journal.h"
#include "Navigation.h"
#include "StateAttributes.h"

using namespace lxk;

namespace {

// Shared body of the queries that return one value. The output pointer is checked before the tag
// is looked up, and the output is written only once f has returned, so a failed check inside f
// leaves it unchanged.
template <class T, class F>
LX_ERROR_t AskTag(LX_TAG_t tag, LX_TAG_t* out, F f) {
  return Call([&]() -> LX_ERROR_t {
    Require(out != nullptr, LX_ERROR_bad_argument);
    const T& e = BodyStore::Get<T>(tag);
    *out = f(e);
    return LX_ERROR_none;
  });
}

// List counterpart of AskTag: f builds the whole vector first, then HandOut passes it to the
// caller through n and list. Both pointers are required, even when the caller only wants the
// count.
template <class T, class F>
LX_ERROR_t AskList(LX_TAG_t tag, int* n, LX_TAG_t** list, F f) {
  return Call([&]() -> LX_ERROR_t {
    Require(n != nullptr && list != nullptr, LX_ERROR_bad_argument);
    const T& e = BodyStore::Get<T>(tag);
    HandOut(f(e), n, list);
    return LX_ERROR_none;
  });
}

// Drops the tags that no longer resolve in the session and keeps the others in stored order. With
// {4, 5, 6} stored and 5 gone, the result is {4, 6}.
std::vector<Tag> Live(const std::vector<Tag>& tags) {
  std::vector<Tag> out;
  for (Tag t : tags)
    if (Session::Get().Find(t)) out.push_back(t);
  return out;
}

// The body owning geometry, following dependent geometry to its owner; 0 when free.
Tag GeomPart(const Geom& g) {
  Session& s = Session::Get();
  Tag owner = g.owner;
  // Climbs one owner per pass. A curve owned by surface 12, itself owned by body 3, looks up 12,
  // moves on to 3 and returns 3. The limit of eight lookups ends the walk with 0 even if the
  // owners form a ring.
  for (int guard = 0; owner && guard < 8; ++guard) {
    Entity* o = s.Find(owner);
    if (!o) return 0;
    if (dynamic_cast<Body*>(o)) return owner;
    owner = o->owner;
  }
  return 0;
}

// Finds users by scanning one list of the owning body, chosen by the member pointer, since
// geometry holds no list of its users here. The cost grows with that list, and geometry without an
// owning body gives an empty result.
template <class Pred>
std::vector<Tag> UsersIn(const Geom& g, const std::vector<Tag> Body::*list, Pred uses) {
  std::vector<Tag> out;
  Body* b = Session::Get().Find<Body>(GeomPart(g));
  if (!b) return out;
  for (Tag t : b->*list)
    if (uses(t)) out.push_back(t);
  return out;
}

// Matches on the curve's own tag, so an edge whose curve is merely derived from this one is not
// counted.
std::vector<Tag> CurveEdges(const Geom& g) {
  return UsersIn(g, &Body::edges, [&](Tag t) {
    Edge* e = Session::Get().Find<Edge>(t);
    return e && e->curve == g.tag;
  });
}

// The member pointer is the class test that tells the curve, surface and point entry points apart;
// a live geometry of another kind gives wrong_class rather than an owner.
LX_ERROR_t GeomAskPart(LX_TAG_t tag, LX_TAG_t* part, bool (Geom::*is)() const) {
  return Call([&]() -> LX_ERROR_t {
    Require(part != nullptr, LX_ERROR_bad_argument);
    Geom& g = GeomStore::Get(tag);
    Require((g.*is)(), LX_ERROR_wrong_class);
    *part = GeomPart(g);
    return LX_ERROR_none;
  });
}

// Reads the direct owner without climbing, unlike GeomPart. It therefore relies on topology being
// owned by its body itself, not by the parent face, loop or shell.
template <class T>
LX_ERROR_t AskBody(LX_TAG_t tag, LX_TAG_t* body) {
  return AskTag<T>(tag, body, [](const T& e) { return e.owner; });
}

}  // namespace

extern "C" {

LX_ERROR_t LX_BODY_ask_type(LX_TAG_t body, int* body_type) {
  return Call([&]() -> LX_ERROR_t {
    Require(body_type != nullptr, LX_ERROR_bad_argument);
    *body_type = BodyStore::Get<Body>(body).bodyType;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_BODY_ask_regions(LX_TAG_t body, int* n, LX_TAG_t** regions) {
  return AskList<Body>(body, n, regions, [](const Body& b) { return Live(b.regions); });
}

// Goes through the regions instead of the body's own shell list, so shells come out grouped by
// region, in region order. A shell that no live region lists is left out.
LX_ERROR_t LX_BODY_ask_shells(LX_TAG_t body, int* n, LX_TAG_t** shells) {
  return AskList<Body>(body, n, shells, [](const Body& b) {
    std::vector<Tag> out;
    for (Tag rt : b.regions)
      if (Region* r = BodyStore::Find<Region>(rt))
        for (Tag s : Live(r->shells)) out.push_back(s);
    return out;
  });
}

LX_ERROR_t LX_BODY_ask_faces(LX_TAG_t body, int* n, LX_TAG_t** faces) {
  return AskList<Body>(body, n, faces, [](const Body& b) { return Live(b.faces); });
}

LX_ERROR_t LX_BODY_ask_edges(LX_TAG_t body, int* n, LX_TAG_t** edges) {
  return AskList<Body>(body, n, edges, [](const Body& b) { return Live(b.edges); });
}

LX_ERROR_t LX_BODY_ask_vertices(LX_TAG_t body, int* n, LX_TAG_t** vertices) {
  return AskList<Body>(body, n, vertices, [](const Body& b) { return Live(b.vertices); });
}

// First means first in the stored list among edges that still exist, not any geometric order. A
// body without live edges gives 0 and still succeeds.
LX_ERROR_t LX_BODY_ask_first_edge(LX_TAG_t body, LX_TAG_t* edge) {
  return AskTag<Body>(body, edge, [](const Body& b) {
    std::vector<Tag> e = Live(b.edges);
    return e.empty() ? 0 : e.front();
  });
}

LX_ERROR_t LX_REGION_ask_body(LX_TAG_t region, LX_TAG_t* body) {
  return AskBody<Region>(region, body);
}

LX_ERROR_t LX_REGION_is_solid(LX_TAG_t region, LX_LOGICAL_t* is_solid) {
  return Call([&]() -> LX_ERROR_t {
    Require(is_solid != nullptr, LX_ERROR_bad_argument);
    *is_solid = BodyStore::Get<Region>(region).solid;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_REGION_ask_shells(LX_TAG_t region, int* n, LX_TAG_t** shells) {
  return AskList<Region>(region, n, shells, [](const Region& r) { return Live(r.shells); });
}

LX_ERROR_t LX_SHELL_ask_body(LX_TAG_t shell, LX_TAG_t* body) { return AskBody<Shell>(shell, body); }

LX_ERROR_t LX_SHELL_ask_region(LX_TAG_t shell, LX_TAG_t* region) {
  return AskTag<Shell>(shell, region, [](const Shell& s) { return s.region; });
}

// The two arrays run in parallel and share the single count n: fronts[i] says which side of
// faces[i] the shell uses. A face with both sides in this shell appears twice, once for each
// entry.
LX_ERROR_t LX_SHELL_ask_oriented_faces(LX_TAG_t shell, int* n, LX_TAG_t** faces,
                                       LX_LOGICAL_t** fronts) {
  return Call([&]() -> LX_ERROR_t {
    Require(n && faces && fronts, LX_ERROR_bad_argument);
    const Shell& s = BodyStore::Get<Shell>(shell);
    std::vector<Tag> f;
    std::vector<LX_LOGICAL_t> fr;
    // Both vectors grow in the same step, which keeps their indices aligned; filtering only one of
    // them would pair faces with the wrong sides.
    for (const FaceSide& side : s.faceSides) f.push_back(side.face), fr.push_back(side.front);
    *fronts = HandOut(fr);
    HandOut(f, n, faces);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SHELL_ask_wireframe_edges(LX_TAG_t shell, int* n, LX_TAG_t** edges) {
  return AskList<Shell>(shell, n, edges, [](const Shell& s) { return Live(s.wireEdges); });
}

LX_ERROR_t LX_SHELL_ask_acorn_vertex(LX_TAG_t shell, LX_TAG_t* vertex) {
  return AskTag<Shell>(shell, vertex, [](const Shell& s) { return s.acornVertex; });
}

LX_ERROR_t LX_FACE_ask_body(LX_TAG_t face, LX_TAG_t* body) { return AskBody<Face>(face, body); }

LX_ERROR_t LX_EDGE_ask_body(LX_TAG_t edge, LX_TAG_t* body) { return AskBody<Edge>(edge, body); }

LX_ERROR_t LX_VERTEX_ask_body(LX_TAG_t vertex, LX_TAG_t* body) {
  return AskBody<Vertex>(vertex, body);
}

// For a curve that depends on other geometry, the answer is the body at the end of the owner
// chain, not the direct owner. Free geometry gives 0 without an error.
LX_ERROR_t LX_CURVE_ask_part(LX_TAG_t curve, LX_TAG_t* part) {
  return GeomAskPart(curve, part, &Geom::IsCurve);
}

LX_ERROR_t LX_SURF_ask_part(LX_TAG_t surf, LX_TAG_t* part) {
  return GeomAskPart(surf, part, &Geom::IsSurface);
}

LX_ERROR_t LX_POINT_ask_part(LX_TAG_t point, LX_TAG_t* part) {
  return GeomAskPart(point, part, &Geom::IsPoint);
}

// Lists only the geometry attached through the construction list; the surfaces, curves and points
// that carry faces, edges and vertices are not gathered here.
LX_ERROR_t LX_PART_ask_geoms(LX_TAG_t part, int* n, LX_TAG_t** geoms) {
  return AskList<Body>(part, n, geoms, [](const Body& b) { return Live(b.constructionGeoms); });
}

// Works in two passes so that the call is all or nothing: every tag is checked before the first
// geometry is changed, and one bad tag leaves the part as it was.
LX_ERROR_t LX_PART_add_geoms(LX_TAG_t part, int n_geoms, const LX_TAG_t* geoms) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_geoms >= 0 && (n_geoms == 0 || geoms), LX_ERROR_bad_argument);
    Body& b = BodyStore::Get<Body>(part);
    std::vector<Geom*> todo;
    for (int i = 0; i < n_geoms; ++i) {
      Entity* e = Session::Get().Find(geoms[i]);
      Require(e != nullptr, LX_ERROR_not_entity);
      Geom* g = dynamic_cast<Geom*>(e);
      Require(g != nullptr, LX_ERROR_wrong_class);
      // Only free geometry can be added, so something already owned by this same part is refused
      // too, as is an ownerless geometry that something still uses.
      Require(g->owner == 0 && !GeomStore::InUse(*g), LX_ERROR_in_use);
      // Owners are not set until the second pass, so the test above cannot catch a repeated tag.
      // For {7, 7} the second 7 still has owner 0 and is stopped only here.
      Require(std::find(todo.begin(), todo.end(), g) == todo.end(), LX_ERROR_bad_argument);
      todo.push_back(g);
    }
    for (Geom* g : todo) {
      // Each geometry is journalled before its owner, partition and identifier change. The
      // partition follows the body, because ownership and partition have to agree.
      Journal::Touch(*g);
      g->owner = b.tag;
      g->partition = b.partition;
      BodyStore::AssignIdentifier(b, *g);
      Journal::Append(b, b.constructionGeoms, g->tag);
    }
    return LX_ERROR_none;
  });
}

// Lenient where adding is strict: tags that are not construction geometry of this part are
// skipped, and n_removed tells the caller how many were taken out.
LX_ERROR_t LX_PART_remove_geoms(LX_TAG_t part, int n_geoms, const LX_TAG_t* geoms, int* n_removed) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_geoms >= 0 && (n_geoms == 0 || geoms) && n_removed, LX_ERROR_bad_argument);
    Body& b = BodyStore::Get<Body>(part);
    int removed = 0;
    for (int i = 0; i < n_geoms; ++i) {
      // The search is repeated for each tag because every erase shifts the list. It also handles
      // repeats: for {7, 7, 9} with 7 and 9 attached, the second 7 is no longer found and the
      // count ends at 2.
      auto it = std::find(b.constructionGeoms.begin(), b.constructionGeoms.end(), geoms[i]);
      Geom* g = Session::Get().Find<Geom>(geoms[i]);
      if (it == b.constructionGeoms.end() || !g) continue;
      Journal::Touch(b);
      b.constructionGeoms.erase(it);
      Journal::Touch(*g);
      // Owner 0 makes the geometry free again, which is what LX_PART_add_geoms requires to take it
      // back. The identifier goes as well, since it was assigned by the body.
      g->owner = 0;
      g->identifier = 0;
      ++removed;
    }
    *n_removed = removed;
    return LX_ERROR_none;
  });
}

// Searches in three stages, and the first match wins: the body itself, then what it owns, then the
// whole session. The class may be a general one, because entities match through IsSubclass. No
// match gives 0 with a success code.
LX_ERROR_t LX_PART_find_entity_by_ident(LX_TAG_t part, int cls, int identifier, LX_TAG_t* entity) {
  return Call([&]() -> LX_ERROR_t {
    Require(entity != nullptr, LX_ERROR_bad_argument);
    Body& b = BodyStore::Get<Body>(part);
    Tag found = 0;
    if (b.identifier == identifier && ClassTree::IsSubclass(b.cls, cls)) found = b.tag;
    for (Tag t : BodyStore::Owned(b)) {
      if (found) break;
      Entity* e = Session::Get().Find(t);
      if (e && e->identifier == identifier && ClassTree::IsSubclass(e->cls, cls)) found = t;
    }
    // Groups and other entities the state half hangs on the body, or on what the body owns
    // (an attribute of a toolkit item).
    auto ownedByBody = [&](const Entity& x) {
      return x.owner == b.tag || lxstate::OwningBody(x.tag) == b.tag;
    };
    // Selecting over the whole session is the widest search, so it runs only when the body and its
    // owned entities gave nothing.
    if (!found)
      for (Entity* e : Session::Get().Select([&](const Entity& x) {
             return x.identifier == identifier && ClassTree::IsSubclass(x.cls, cls) &&
                    ownedByBody(x);
           })) {
        // One match is enough; any further entities with the same identifier are ignored.
        found = e->tag;
        break;
      }
    *entity = found;
    return LX_ERROR_none;
  });
}

// Unlike the loop query below, this one is derived: Navigation works the edges out from the face,
// which holds no edge list of its own in this code.
LX_ERROR_t LX_FACE_ask_edges(LX_TAG_t face, int* n, LX_TAG_t** edges) {
  return AskList<Face>(face, n, edges, [](const Face& f) { return Navigation::FaceEdges(f); });
}

LX_ERROR_t LX_FACE_ask_vertices(LX_TAG_t face, int* n, LX_TAG_t** vertices) {
  return AskList<Face>(face, n, vertices,
                       [](const Face& f) { return Navigation::FaceVertices(f); });
}

LX_ERROR_t LX_FACE_ask_loops(LX_TAG_t face, int* n, LX_TAG_t** loops) {
  return AskList<Face>(face, n, loops, [](const Face& f) { return Live(f.loops); });
}

// Fills exactly two slots in the caller's array, so nothing is handed out for release. Index 0 is
// the front side and 1 the back, as TopoBuilder::AddFaceSide stores them.
LX_ERROR_t LX_FACE_ask_shells(LX_TAG_t face, LX_TAG_t shells[2]) {
  return Call([&]() -> LX_ERROR_t {
    Require(shells != nullptr, LX_ERROR_bad_argument);
    const Face& f = BodyStore::Get<Face>(face);
    shells[0] = f.shells[0];
    shells[1] = f.shells[1];
    return LX_ERROR_none;
  });
}

// A surface tag that no longer resolves is reported as 0, so the caller never receives the tag of
// a deleted surface from here.
LX_ERROR_t LX_FACE_ask_surf(LX_TAG_t face, LX_TAG_t* surf) {
  return AskTag<Face>(face, surf,
                      [](const Face& f) { return Session::Get().Find(f.surface) ? f.surface : 0; });
}

// The orientation is reported even when the surface comes back as 0, so test the surface before
// using it.
LX_ERROR_t LX_FACE_ask_oriented_surf(LX_TAG_t face, LX_TAG_t* surf, LX_LOGICAL_t* orientation) {
  return Call([&]() -> LX_ERROR_t {
    Require(surf && orientation, LX_ERROR_bad_argument);
    const Face& f = BodyStore::Get<Face>(face);
    *surf = Session::Get().Find(f.surface) ? f.surface : 0;
    *orientation = f.sense;
    return LX_ERROR_none;
  });
}

// Null options are accepted, but given ones must carry version 1. A face without a loop typed as
// outer, for instance one with only a vertex loop, returns not_found and leaves the output
// untouched.
LX_ERROR_t LX_FACE_find_outer_loop(LX_TAG_t face, const LX_FACE_find_outer_loop_o_t* options,
                                   LX_TAG_t* loop) {
  return Call([&]() -> LX_ERROR_t {
    Require(loop != nullptr, LX_ERROR_bad_argument);
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    const Face& f = BodyStore::Get<Face>(face);
    // AddLoop puts outer loops at the front, so for faces built that way the match comes early.
    // The type is still tested on each loop, as a list need not begin with an outer one.
    for (Tag lt : f.loops)
      if (Loop* l = BodyStore::Find<Loop>(lt))
        if (l->type == LX_LOOP_type_outer_c) {
          *loop = lt;
          return LX_ERROR_none;
        }
    return LX_ERROR_not_found;
  });
}

LX_ERROR_t LX_FACE_find_edges_common(LX_TAG_t face1, LX_TAG_t face2, int* n, LX_TAG_t** edges) {
  return Call([&]() -> LX_ERROR_t {
    Require(n && edges, LX_ERROR_bad_argument);
    const Face& a = BodyStore::Get<Face>(face1);
    const Face& b = BodyStore::Get<Face>(face2);
    HandOut(Navigation::EdgesCommon(a, b), n, edges);
    return LX_ERROR_none;
  });
}

// Option 1 is the only mode accepted; any other value is refused instead of being silently treated
// as 1.
LX_ERROR_t LX_FACE_ask_faces_adjacent(LX_TAG_t face, const LX_FACE_ask_faces_adjacent_o_t* options,
                                      int* n, LX_TAG_t** faces) {
  return Call([&]() -> LX_ERROR_t {
    Require(n && faces, LX_ERROR_bad_argument);
    // Null options leave the structure's own defaults in place, and those pass through the same
    // check as a caller's values.
    LX_FACE_ask_faces_adjacent_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 1 && o.option == 1, LX_ERROR_bad_option);
    const Face& f = BodyStore::Get<Face>(face);
    HandOut(Navigation::FacesAdjacent(f, true), n, faces);
    return LX_ERROR_none;
  });
}

// The two directions are judged separately, with the flag choosing u when true and v when false.
// The result describes the face as Navigation sees it and takes only the values yes or no.
LX_ERROR_t LX_FACE_is_periodic(LX_TAG_t face, int* u_periodic, int* v_periodic) {
  return Call([&]() -> LX_ERROR_t {
    Require(u_periodic && v_periodic, LX_ERROR_bad_argument);
    const Face& f = BodyStore::Get<Face>(face);
    *u_periodic =
        Navigation::FacePeriodic(f, true) ? LX_PARAM_periodic_yes_c : LX_PARAM_periodic_no_c;
    *v_periodic =
        Navigation::FacePeriodic(f, false) ? LX_PARAM_periodic_yes_c : LX_PARAM_periodic_no_c;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_LOOP_ask_type(LX_TAG_t loop, int* loop_type) {
  return Call([&]() -> LX_ERROR_t {
    Require(loop_type != nullptr, LX_ERROR_bad_argument);
    *loop_type = BodyStore::Get<Loop>(loop).type;
    return LX_ERROR_none;
  });
}

// The order is the order around the loop, with positions matching what the next and previous calls
// step through. A vertex loop made by AddVertexLoop has no fins and gives an empty list.
LX_ERROR_t LX_LOOP_ask_fins(LX_TAG_t loop, int* n, LX_TAG_t** fins) {
  return AskList<Loop>(loop, n, fins, [](const Loop& l) { return l.fins; });
}

LX_ERROR_t LX_LOOP_ask_edges(LX_TAG_t loop, int* n, LX_TAG_t** edges) {
  return AskList<Loop>(loop, n, edges, [](const Loop& l) { return Navigation::LoopEdges(l); });
}

LX_ERROR_t LX_LOOP_ask_vertices(LX_TAG_t loop, int* n, LX_TAG_t** vertices) {
  return AskList<Loop>(loop, n, vertices,
                       [](const Loop& l) { return Navigation::LoopVertices(l); });
}

LX_ERROR_t LX_LOOP_ask_face(LX_TAG_t loop, LX_TAG_t* face) {
  return AskTag<Loop>(loop, face, [](const Loop& l) { return l.face; });
}

LX_ERROR_t LX_FIN_ask_edge(LX_TAG_t fin, LX_TAG_t* edge) {
  return AskTag<Fin>(fin, edge, [](const Fin& f) { return f.edge; });
}

LX_ERROR_t LX_FIN_ask_face(LX_TAG_t fin, LX_TAG_t* face) {
  return AskTag<Fin>(fin, face, [](const Fin& f) { return Navigation::FinFace(f); });
}

LX_ERROR_t LX_FIN_ask_loop(LX_TAG_t fin, LX_TAG_t* loop) {
  return AskTag<Fin>(fin, loop, [](const Fin& f) { return f.loop; });
}

// Treats the loop's fin list as a ring and moves by step, which is 1 or -1 here. A loop with one
// fin returns that same fin both ways.
static LX_ERROR_t FinStep(LX_TAG_t fin, LX_TAG_t* out, int step) {
  return AskTag<Fin>(fin, out, [step](const Fin& f) {
    const Loop& l = BodyStore::Get<Loop>(f.loop);
    auto it = std::find(l.fins.begin(), l.fins.end(), f.tag);
    // A fin missing from the list of the loop it names means the two records disagree, which is
    // reported as a general error. Passing this check also proves that n is at least 1, so the
    // modulo below cannot divide by zero.
    Require(it != l.fins.end(), LX_ERROR_general);
    long n = static_cast<long>(l.fins.size());
    // Adding n keeps the left side from going negative, as % in C++ keeps the sign of the
    // dividend. From index 0 with step -1 and four fins, (0 - 1 + 4) % 4 is 3, the last fin.
    long i = (it - l.fins.begin() + step + n) % n;
    return l.fins[i];
  });
}

LX_ERROR_t LX_FIN_ask_next_in_loop(LX_TAG_t fin, LX_TAG_t* next) { return FinStep(fin, next, 1); }

LX_ERROR_t LX_FIN_ask_previous_in_loop(LX_TAG_t fin, LX_TAG_t* previous) {
  return FinStep(fin, previous, -1);
}

LX_ERROR_t LX_FIN_is_positive(LX_TAG_t fin, LX_LOGICAL_t* is_positive) {
  return Call([&]() -> LX_ERROR_t {
    Require(is_positive != nullptr, LX_ERROR_bad_argument);
    *is_positive = BodyStore::Get<Fin>(fin).positive;
    return LX_ERROR_none;
  });
}

// Fins carry no curve of their own here, so a valid fin gets curve 0, orientation 1 and, if asked
// for, the interval 0 to 0. The geometry is to be taken from the fin's edge.
LX_ERROR_t LX_FIN_ask_geometry(LX_TAG_t fin, LX_TAG_t* curve, LX_LOGICAL_t* orientation,
                               LX_INTERVAL_t* interval) {
  return Call([&]() -> LX_ERROR_t {
    Require(curve && orientation, LX_ERROR_bad_argument);
    // The result is dropped on purpose: the lookup is there to check the tag before any output is
    // written.
    BodyStore::Get<Fin>(fin);
    *curve = 0;
    *orientation = 1;
    if (interval) *interval = LX_INTERVAL_t{{0, 0}};
    return LX_ERROR_none;
  });
}

// Index 0 is the start and 1 the end, in the order given to AddEdge. An edge closed on one vertex
// therefore gives the same tag twice.
LX_ERROR_t LX_EDGE_ask_vertices(LX_TAG_t edge, LX_TAG_t vertices[2]) {
  return Call([&]() -> LX_ERROR_t {
    Require(vertices != nullptr, LX_ERROR_bad_argument);
    const Edge& e = BodyStore::Get<Edge>(edge);
    vertices[0] = e.vertices[0];
    vertices[1] = e.vertices[1];
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_ask_faces(LX_TAG_t edge, int* n, LX_TAG_t** faces) {
  return AskList<Edge>(edge, n, faces, [](const Edge& e) { return Navigation::EdgeFaces(e); });
}

// Fins come in stored order. AddLoop inserts positive fins at the front, so with one fin of each
// sense the positive one comes first.
LX_ERROR_t LX_EDGE_ask_fins(LX_TAG_t edge, int* n, LX_TAG_t** fins) {
  return AskList<Edge>(edge, n, fins, [](const Edge& e) { return e.fins; });
}

LX_ERROR_t LX_EDGE_ask_shells(LX_TAG_t edge, int* n, LX_TAG_t** shells) {
  return AskList<Edge>(edge, n, shells, [](const Edge& e) { return Navigation::EdgeShells(e); });
}

// The interval pointer may be null only when want_interval is zero; in that case a given pointer
// is left unwritten. Sense and interval come from the edge itself, so they are filled in even when
// the curve is reported as 0.
LX_ERROR_t LX_EDGE_ask_geometry(LX_TAG_t edge, LX_LOGICAL_t want_interval, LX_TAG_t* curve,
                                LX_LOGICAL_t* orientation, LX_INTERVAL_t* interval) {
  return Call([&]() -> LX_ERROR_t {
    Require(curve && orientation && (!want_interval || interval), LX_ERROR_bad_argument);
    const Edge& e = BodyStore::Get<Edge>(edge);
    *curve = Session::Get().Find(e.curve) ? e.curve : 0;
    *orientation = e.sense;
    if (want_interval) *interval = LX_INTERVAL_t{{e.t0, e.t1}};
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_ask_curve(LX_TAG_t edge, LX_TAG_t* curve) {
  return AskTag<Edge>(edge, curve,
                      [](const Edge& e) { return Session::Get().Find(e.curve) ? e.curve : 0; });
}

LX_ERROR_t LX_EDGE_ask_oriented_curve(LX_TAG_t edge, LX_TAG_t* curve, LX_LOGICAL_t* orientation) {
  return LX_EDGE_ask_geometry(edge, 0, curve, orientation, nullptr);
}

// Classifies by the number of fins, not of faces. A seam that one face uses twice has two fins and
// so counts as manifold, though only one face meets there.
LX_ERROR_t LX_EDGE_ask_type(LX_TAG_t edge, LX_EDGE_type_t* edge_type) {
  return Call([&]() -> LX_ERROR_t {
    Require(edge_type != nullptr, LX_ERROR_bad_argument);
    const Edge& e = BodyStore::Get<Edge>(edge);
    size_t n = e.fins.size();
    LX_EDGE_type_t t;
    t.kind = n == 0   ? LX_EDGE_kind_wire_c
             : n == 1 ? LX_EDGE_kind_laminar_c
             : n == 2 ? LX_EDGE_kind_manifold_c
                      : LX_EDGE_kind_non_manifold_c;
    // Smoothness is not worked out by this call, so callers get unknown for every edge.
    t.smoothness = LX_EDGE_smooth_unknown_c;
    // Open means fewer than two fins, so wire edges with none count as open along with laminar
    // edges with one.
    t.open = n < 2 ? LX_EDGE_open_yes_c : LX_EDGE_open_no_c;
    *edge_type = t;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_find_interval(LX_TAG_t edge, LX_INTERVAL_t* interval) {
  return Call([&]() -> LX_ERROR_t {
    Require(interval != nullptr, LX_ERROR_bad_argument);
    const Edge& e = BodyStore::Get<Edge>(edge);
    *interval = LX_INTERVAL_t{{e.t0, e.t1}};
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_ask_precision(LX_TAG_t edge, double* precision) {
  return Call([&]() -> LX_ERROR_t {
    Require(precision != nullptr, LX_ERROR_bad_argument);
    *precision = BodyStore::Get<Edge>(edge).precision;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_VERTEX_ask_point(LX_TAG_t vertex, LX_TAG_t* point) {
  return AskTag<Vertex>(vertex, point,
                        [](const Vertex& v) { return Session::Get().Find(v.point) ? v.point : 0; });
}

// Edges and start flags are parallel arrays filled by a single Navigation call and sharing the
// count n, so starts[i] belongs to edges[i].
LX_ERROR_t LX_VERTEX_ask_oriented_edges(LX_TAG_t vertex, int* n, LX_TAG_t** edges,
                                        LX_LOGICAL_t** starts) {
  return Call([&]() -> LX_ERROR_t {
    Require(n && edges && starts, LX_ERROR_bad_argument);
    const Vertex& v = BodyStore::Get<Vertex>(vertex);
    std::vector<Tag> e;
    std::vector<LX_LOGICAL_t> s;
    Navigation::VertexEdges(v, e, s);
    *starts = HandOut(s);
    HandOut(e, n, edges);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_VERTEX_ask_faces(LX_TAG_t vertex, int* n, LX_TAG_t** faces) {
  return AskList<Vertex>(vertex, n, faces,
                         [](const Vertex& v) { return Navigation::VertexFaces(v); });
}

LX_ERROR_t LX_VERTEX_ask_precision(LX_TAG_t vertex, double* precision) {
  return Call([&]() -> LX_ERROR_t {
    Require(precision != nullptr, LX_ERROR_bad_argument);
    *precision = BodyStore::Get<Vertex>(vertex).precision;
    return LX_ERROR_none;
  });
}

// Returns the first vertex in the body's order that names this point, even if several do. A point
// without a vertex, such as free or construction geometry, gives 0 and no error.
LX_ERROR_t LX_POINT_ask_vertex(LX_TAG_t point, LX_TAG_t* vertex) {
  return Call([&]() -> LX_ERROR_t {
    Require(vertex != nullptr, LX_ERROR_bad_argument);
    Geom& g = GeomStore::Get(point);
    Require(g.IsPoint(), LX_ERROR_wrong_class);
    std::vector<Tag> users = UsersIn(g, &Body::vertices, [&](Tag t) {
      Vertex* v = Session::Get().Find<Vertex>(t);
      return v && v->point == g.tag;
    });
    *vertex = users.empty() ? 0 : users.front();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_ask_edges(LX_TAG_t curve, int* n, LX_TAG_t** edges) {
  return Call([&]() -> LX_ERROR_t {
    Require(n && edges, LX_ERROR_bad_argument);
    HandOut(CurveEdges(GeomStore::GetCurve(curve)), n, edges);
    return LX_ERROR_none;
  });
}

// Gives the same answer as LX_CURVE_ask_edges, so a change to that call changes this one too.
LX_ERROR_t LX_CURVE_ask_edges_nmnl(LX_TAG_t curve, int* n, LX_TAG_t** edges) {
  return LX_CURVE_ask_edges(curve, n, edges);
}

// A face counts only if it names this very surface; a face lying on another surface that depends
// on this one is not listed. Free surfaces give an empty list.
LX_ERROR_t LX_SURF_ask_faces(LX_TAG_t surf, int* n, LX_TAG_t** faces) {
  return Call([&]() -> LX_ERROR_t {
    Require(n && faces, LX_ERROR_bad_argument);
    Geom& g = GeomStore::GetSurface(surf);
    HandOut(UsersIn(g, &Body::faces,
                    [&](Tag t) {
                      Face* f = Session::Get().Find<Face>(t);
                      return f && f->surface == g.tag;
                    }),
            n, faces);
    return LX_ERROR_none;
  });
}

// Checks its arguments and then gives the classic category for any topology, whatever geometry it
// carries. The value argument plays no part in the answer.
LX_ERROR_t LX_TOPOL_categorise_geom(LX_TAG_t topol, const LX_TOPOL_categorise_geom_o_t* options,
                                    int value, int* category) {
  return Call([&]() -> LX_ERROR_t {
    (void)value;
    Require(category != nullptr, LX_ERROR_bad_argument);
    LX_TOPOL_categorise_geom_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 1 && o.option == LX_GEOM_categorise_option_c, LX_ERROR_bad_option);
    Entity* e = Session::Get().Find(topol);
    Require(e != nullptr, LX_ERROR_not_entity);
    // Accepts every class below topology, so one call serves bodies, faces, edges and the rest,
    // while a geometry tag gives wrong_class. The existence check must come first because this
    // line reads through e.
    Require(ClassTree::IsSubclass(e->cls, LX_CLASS_topol), LX_ERROR_wrong_class);
    *category = LX_GEOM_category_classic_c;
    return LX_ERROR_none;
  });
}

}  // extern "C"
