#include "KindCast.h"
#include "ShapeBridge.h"

#include <lithocore/lx_tokens.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepLib.hxx>
#include <TopAbs.hxx>
#include <NCollection_IncAllocator.hxx>
#include <NCollection_Map.hxx>
#include <cmath>
#include <gp_Ax2d.hxx>
#include <gp_Trsf2d.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Iterator.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomProjLib.hxx>
#include <gp_Vec2d.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeAnalysis_Edge.hxx>
#include <ShapeFix_Edge.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Wire.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <map>
#include <iterator>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "BodyStore.h"
#include "FinCurves.h"
#include "Geom.h"
#include "GeomStore.h"
#include "PointerMap.h"
#include "SameFrameAndForm.h"
#include "Journal.h"
#include "MirrorTolerances.h"
#include "ShapeImporter.h"
#include "SharpByForm.h"
#include "TopologyMatcher.h"
#include "UnheldEdgeCurves.h"
#include <lithocore/lx_face_surface.h>
#include <lithocore/lx_edge_curve.h>
#include <lithocore/lx_type_of.h>

namespace lxk {

namespace {

// Takes the shape's edges and vertices out of the set, in one walk down it (not down to the
// vertices when the set holds none).
void RemoveEdgesAndVertices(const TopoDS_Shape& s, NCollection_Map<TopoDS_Shape, lxs::ShapeHasher>& from,
                            bool vertices = true) {
  for (TopoDS_Iterator it(s); it.More() && !from.IsEmpty(); it.Next()) {
    const TopoDS_Shape& c = it.Value();
    if (c.ShapeType() == TopAbs_VERTEX)
      from.Remove(c);
    else if (c.ShapeType() < TopAbs_EDGE || (vertices && c.ShapeType() == TopAbs_EDGE))
      RemoveEdgesAndVertices(c, from, vertices);
    if (c.ShapeType() == TopAbs_EDGE) from.Remove(c);
  }
}

// A few mirrors per body, newest last: a failed call or a roll back that brings
// a body's stamp back finds the mirror of that state again.
constexpr size_t kMirrorsPerBody = 4;
// Mirrors standing on other mirrors: at most this many deep.
constexpr int kMirrorDepth = 16;
std::map<Tag, std::vector<std::shared_ptr<const Mirror>>>& Cache() {
  static std::map<Tag, std::vector<std::shared_ptr<const Mirror>>> cache;
  return cache;
}

// The shape stamps of the body, of each of its entities in the order of its
// lists and of the geometry they stand on (0 for one that is gone): the same
// list means the same shape.
std::vector<std::uint64_t> ShapeStamps(const Body& b, bool* own = nullptr) {
  Session& s = Session::Get();
  if (own) *own = true;
  // Whether the body's shape tick hears the entity's changes: its owner chain reaches the body.
  auto owned = [&](const Entity* e) {
    for (int guard = 0; e && guard < 9; ++guard) {
      if (e->tag == b.tag) return true;
      e = e->owner ? s.FindAny(e->owner) : nullptr;
    }
    return false;
  };
  std::vector<std::uint64_t> out;
  out.reserve(1 + 2 * (b.regions.size() + b.shells.size() + b.faces.size() + b.loops.size() + b.fins.size() +
                       b.edges.size() + b.vertices.size()));
  out.push_back(b.shapeCount);
  auto geometry = [&](Tag g) {
    // An offset, swept or blend surface stands on others: a short chain.
    for (int depth = 0; g && depth < 8; ++depth) {
      const Geom* at = s.Find<Geom>(g);
      out.push_back(at ? at->shapeCount : 0);
      if (!at) return;
      if (own && !owned(at)) *own = false;
      for (Tag support : at->blendSupport)
        if (support) {
          const Entity* e = s.Find(support);
          out.push_back(e ? e->shapeCount : 0);
          if (own && !owned(e)) *own = false;
        }
      g = at->base;
    }
  };
  auto entity = [&](Tag t) {
    const Entity* e = s.Find(t);
    out.push_back(e ? e->shapeCount : 0);
    return e;
  };
  for (const std::vector<Tag>* list : {&b.regions, &b.shells, &b.loops, &b.fins})
    for (Tag t : *list) entity(t);
  // The class code spares the cast where it tells (this runs on every change).
  auto as = [](const Entity* e, int cls, auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    return e && e->cls == cls ? static_cast<const T*>(e) : dynamic_cast<const T*>(e);
  };
  for (Tag t : b.faces)
    if (const Face* f = as(entity(t), LX_CLASS_face, static_cast<Face*>(nullptr))) geometry(f->surface);
  for (Tag t : b.edges)
    if (const Edge* e = as(entity(t), LX_CLASS_edge, static_cast<Edge*>(nullptr))) geometry(e->curve);
  for (Tag t : b.vertices)
    if (const Vertex* v = as(entity(t), LX_CLASS_vertex, static_cast<Vertex*>(nullptr))) geometry(v->point);
  return out;
}

// Puts the mirror last among the body's, the one that goes first when too many are kept.
void Newest(Tag body, std::shared_ptr<const Mirror> m) {
  auto& kept = Cache()[body];
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [&](const auto& k) { return k == m || k->stamp == m->stamp; }),
             kept.end());
  kept.push_back(std::move(m));
  if (kept.size() > kMirrorsPerBody) kept.erase(kept.begin());
}

// Keeps the mirror as the body's shape as it stands now.
void Keep(const Body& body, std::shared_ptr<Mirror> m) {
  m->stamp = body.changeCount;
  m->shapeStamps = ShapeStamps(body, &m->tickHolds);
  m->shapeTick = Session::Get().ShapeTick(body.tag);
  Newest(body.tag, std::move(m));
}

// Keeps the mirror a rebuild made; handed out through made, it waits for Adopt
// (after the commit's callbacks) for its shape stamps.
void KeepMade(const Body& body, std::shared_ptr<Mirror> m, std::shared_ptr<Mirror>* made) {
  if (!made) return Keep(body, std::move(m));
  m->stamp = body.changeCount;
  *made = m;
  Newest(body.tag, std::move(m));
}

void Record(Mirror& m, Tag tag, const TopoDS_Shape& s);

// Drops the mirror's geometry entries whose entity died: only live geometry is looked up again,
// and a body changed step after step would otherwise hold every curve it ever had.
void DropDeadGeometry(Mirror& m) {
  Session& s = Session::Get();
  std::erase_if(m.geometry, [&](const auto& g) { return !s.Find<Geom>(g.second); });
}

// The shape the body was just filled from is its mirror, exactly as it came
// (an imported file keeps its own parameter curves and tolerances).
// Whether the shape's surfaces and curves carry the same parameters as our
// records of them (a left-handed frame, a recognised b-surface or a converted
// curve do not): queries mix the mirror's parameter curves with our geometry.
bool SameParameters(const std::vector<std::pair<TopoDS_Shape, Tag>>& imported) {
  Session& s = Session::Get();
  auto near = [](const gp_Pnt& a, const gp_Pnt& b) {
    return a.Distance(b) <= 1e-7 * std::max(1.0, a.Distance(gp_Pnt(0, 0, 0)));
  };
  for (const auto& [sh, t] : imported) {
    if (sh.ShapeType() == TopAbs_FACE) {
      const Face* f = s.Find<Face>(t);
      const Geom* g = f ? s.Find<Geom>(f->surface) : nullptr;
      Handle(Geom_Surface) ours = g ? g->Surface() : nullptr;
      if (ours.IsNull()) return false;
      TopoDS_Face F = TopoDS::Face(sh);
      if (SameFrameAndForm(lxs::FaceSurface::Of(F), ours)) continue;
      double u0, u1, v0, v1;
      // Two points of a plane tell its parameters wherever they are: one loop's bounds give
      // them (not every loop of a plate's top).
      TopoDS_Iterator wire(F);
      if (wire.More() && wire.Value().ShapeType() == TopAbs_WIRE &&
          lxs::FaceSurface::Of(F)->IsKind(lxs::TypeOf<Geom_Plane>()))
        BRepTools::UVBounds(F, TopoDS::Wire(wire.Value()), u0, u1, v0, v1);
      else
        BRepTools::UVBounds(F, u0, u1, v0, v1);
      for (double k : {0.31, 0.77}) {
        double u = u0 + k * (u1 - u0), v = v0 + (1 - k) * (v1 - v0);
        if (!near(lxs::FaceSurface::Of(F)->Value(u, v), ours->Value(u, v))) return false;
      }
    } else if (sh.ShapeType() == TopAbs_EDGE) {
      const Edge* e = s.Find<Edge>(t);
      const Geom* g = e ? s.Find<Geom>(e->curve) : nullptr;
      double a, z;
      Handle(Geom_Curve) theirs = lxs::EdgeCurve::Of(TopoDS::Edge(sh), a, z);
      // (a line or circle our record was made from, bit for bit: nothing to sample)
      if (g && !theirs.IsNull() && SameFrameAndForm(theirs, *g)) continue;
      Handle(Geom_Curve) ours = g ? g->Curve() : nullptr;
      if (ours.IsNull() || theirs.IsNull()) return false;
      double m = 0.5 * (a + z);
      if (!near(theirs->Value(m), ours->Value(m))) return false;
    }
  }
  return true;
}

// The map from the file's surface parameters to ours, when it turns them
// (a left-handed frame, a narrowing cone): found at the face's middle, checked
// at another point of it.
bool ParameterMap(const TopoDS_Face& F, const Geom& ours, gp_Trsf2d& map) {
  double u0, u1, v0, v1;
  BRepTools::UVBounds(F, u0, u1, v0, v1);
  auto at = [&](double a, double b) { return gp_Pnt2d(u0 + a * (u1 - u0), v0 + b * (v1 - v0)); };
  bool turned = false;
  return FinCurves::SimilarParameters(lxs::FaceSurface::Of(F), ours.Surface(), at(0.5, 0.5), {at(0.2, 0.7)}, map,
                                      turned) &&
         turned;  // the same parameters, shifted at most: nothing to do
}

// The shape with each face whose surface is parameterised otherwise than our
// record (left-handed frames, narrowing cones) put on our surface, its
// parameter curves mapped; the imported list follows. False when some face
// cannot be so mapped.
bool AdoptOurSurfaces(TopoDS_Shape& shape, std::vector<std::pair<TopoDS_Shape, Tag>>& imported) {
  Session& s = Session::Get();
  Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
  BRep_Builder B;
  bool any = false;
  std::vector<UnheldEdgeCurves::Placed> left;  // the surfaces the faces had
  for (auto& [sh, t] : imported) {
    if (sh.ShapeType() != TopAbs_FACE) continue;
    const Face* f = s.Find<Face>(t);
    const Geom* g = f ? s.Find<Geom>(f->surface) : nullptr;
    if (!g || !(g->cls == LX_CLASS_cyl || g->cls == LX_CLASS_cone || g->cls == LX_CLASS_sphere ||
                g->cls == LX_CLASS_torus))
      continue;
    TopoDS_Face F = TopoDS::Face(sh.Oriented(TopAbs_FORWARD));
    gp_Trsf2d map;
    if (!ParameterMap(F, *g, map)) continue;
    TopoDS_Face NF;
    B.MakeFace(NF, g->Surface(), BRep_Tool::Tolerance(F));
    for (TopoDS_Iterator w(F); w.More(); w.Next()) {
      TopoDS_Wire W;
      B.MakeWire(W);
      for (TopoDS_Iterator e(w.Value()); e.More(); e.Next()) B.Add(W, e.Value());
      // A mirrored parameter space turns the loops: the wires turn with the
      // face, so that each edge keeps its sense in the shell. (The edges come
      // with the file's wire orientation already applied.)
      W.Orientation(map.IsNegative() ? TopAbs_REVERSED : TopAbs_FORWARD);
      B.Add(NF, W);
    }
    TopTools_IndexedMapOfShape faceEdges;  // a seam once, as first met
    TopExp::MapShapes(F, TopAbs_EDGE, faceEdges);
    for (int k = 1; k <= faceEdges.Extent(); ++k) {
      TopoDS_Edge E = TopoDS::Edge(faceEdges(k));
      double a, z;
      Handle(Geom2d_Curve) c1 = BRep_Tool::CurveOnSurface(E, F, a, z);
      if (c1.IsNull()) return false;
      double tol = BRep_Tool::Tolerance(E);
      if (BRep_Tool::IsClosed(E, F)) {
        TopoDS_Edge R = TopoDS::Edge(E.Reversed());
        Handle(Geom2d_Curve) c2 = BRep_Tool::CurveOnSurface(R, F, a, z);
        if (c2.IsNull()) return false;
        Handle(Geom2d_Curve) m1 = Handle(Geom2d_Curve)::DownCast(c1->Transformed(map));
        Handle(Geom2d_Curve) m2 = Handle(Geom2d_Curve)::DownCast(c2->Transformed(map));
        // In the turned wires the edge runs the other way: its curves swap.
        if ((E.Orientation() == TopAbs_FORWARD) != map.IsNegative())
          B.UpdateEdge(E, m1, m2, NF, tol);
        else
          B.UpdateEdge(E, m2, m1, NF, tol);
      } else {
        B.UpdateEdge(E, Handle(Geom2d_Curve)::DownCast(c1->Transformed(map)), NF, tol);
      }
      B.Range(E, NF, a, z);
    }
    bool turned = map.IsNegative();
    TopoDS_Face placed = TopoDS::Face(NF.Oriented(turned ? TopAbs_REVERSED : TopAbs_FORWARD));
    reshape->Replace(F, placed);
    TopLoc_Location at;
    const Handle(Geom_Surface)& was = lxs::FaceSurface::Of(F, at);
    left.emplace_back(was, at);
    any = true;
  }
  if (!any) return true;
  shape = reshape->Apply(shape);
  for (auto& [sh, t] : imported)
    if (sh.ShapeType() == TopAbs_FACE) {
      TopoDS_Shape now = reshape->Apply(sh);
      if (!now.IsNull()) sh = now;
    }
  // The edges keep no curves on the surfaces given up (each change of a face would copy them).
  if (Handle(BRepTools_ReShape) dropped = UnheldEdgeCurves::DropFrom(shape, left); !dropped.IsNull())
    for (auto& [sh, t] : imported)
      if (sh.ShapeType() == TopAbs_FACE || sh.ShapeType() == TopAbs_EDGE) {
        TopoDS_Shape now = dropped->Apply(sh);
        if (!now.IsNull()) sh = now;
      }
  return true;
}

void NoteSurfaceCopies(Mirror& m, const std::vector<std::pair<TopoDS_Shape, Tag>>& faces);

// The file's edge curves trimmed to their edges hold the curve itself instead:
// an edit that slides a vertex along such an edge past its old end (a flat moved
// into a chamfer lengthens the arcs it meets) finds the edge's curve there.
void UntrimCurves(const TopoDS_Shape& shape) {
  BRep_Builder B;
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& E = TopoDS::Edge(edges(i));
    TopLoc_Location loc;
    double f, l;
    Handle(Geom_Curve) c = lxs::EdgeCurve::Of(E, loc, f, l);
    if (!KindCast<Geom_TrimmedCurve>(c)) continue;
    while (auto t = KindCast<Geom_TrimmedCurve>(c)) c = t->BasisCurve();
    B.UpdateEdge(E, c, loc, BRep_Tool::Tolerance(E));
    B.Range(E, f, l, true);
  }
}

// The mirror, made for the body as its records stand, counts who uses each geometry.
void CountUsers(const Body& b, Mirror& m) {
  Session& s = Session::Get();
  for (Tag t : b.faces)
    if (const Face* f = s.Find<Face>(t)) ++m.users[f->surface];
  for (Tag t : b.edges)
    if (const Edge* e = s.Find<Edge>(t)) ++m.users[e->curve];
  for (Tag t : b.vertices)
    if (const Vertex* v = s.Find<Vertex>(t)) ++m.users[v->point];
  m.users.erase(0);
  m.usersKnown = true;
}

// Keeps the shape as the body's mirror when its parameters agree with our
// records; answers the mirror kept, or null.
std::shared_ptr<Mirror> KeepSource(const Body& b, const TopoDS_Shape& source, const ShapeImporter& importer) {
  TopoDS_Shape shape = source;
  std::vector<std::pair<TopoDS_Shape, Tag>> imported = importer.Imported();
  try {
    if (!AdoptOurSurfaces(shape, imported)) return nullptr;
  } catch (const Standard_Failure&) {
    return nullptr;
  }
  if (!SameParameters(imported)) return nullptr;
  try {
    UntrimCurves(shape);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
  auto m = std::make_shared<Mirror>();
  m->shape = shape;
  Record(*m, b.tag, shape);
  for (const auto& [sh, t] : imported)
    if (!m->byTag.count(t)) Record(*m, t, sh);
  m->geometry = importer.Geometry();
  NoteSurfaceCopies(*m, imported);
  CountUsers(b, *m);
  Keep(b, m);
  return m;
}

// Tags start again in a new session: cached mirrors must not outlive theirs.
struct CacheReset : SessionListener {
  CacheReset() { Session::AddListener(this); }
  void Stopping() override { Cache().clear(); }
} g_cacheReset;

constexpr double kMinTol = 1e-7;

void Record(Mirror& m, Tag tag, const TopoDS_Shape& s) {
  m.byTag.insert_or_assign(tag, s);
  m.byShape.Bind(s, tag);
}

// A sheet's faces that share no edge (a file's loose faces) are a shell apiece:
// Open CASCADE's check wants a shell connected.
std::vector<TopoDS_Shell> ConnectedPieces(const TopoDS_Shell& shell) {
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(shell, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shell, TopAbs_FACE, faces);
  std::vector<int> piece(faces.Extent() + 1, 0);
  int pieces = 0;
  for (int start = 1; start <= faces.Extent(); ++start) {
    if (piece[start]) continue;
    piece[start] = ++pieces;
    std::vector<int> todo{start};
    while (!todo.empty()) {
      int f = todo.back();
      todo.pop_back();
      for (TopExp_Explorer x(faces(f), TopAbs_EDGE); x.More(); x.Next())
        for (const TopoDS_Shape& g : edgeFaces.FindFromKey(x.Current())) {
          int gi = faces.FindIndex(g);
          if (!piece[gi]) {
            piece[gi] = pieces;
            todo.push_back(gi);
          }
        }
    }
  }
  if (pieces <= 1) return {shell};
  BRep_Builder B;
  std::vector<TopoDS_Shell> out(pieces);
  for (TopoDS_Shell& sh : out) B.MakeShell(sh);
  for (TopoDS_Iterator it(shell); it.More(); it.Next())
    B.Add(out[piece[faces.FindIndex(it.Value())] - 1], it.Value());
  for (TopoDS_Shell& sh : out) sh.Closed(BRep_Tool::IsClosed(sh));
  return out;
}

// Gives the edge its parameter curve on the face. Shape healing's projection
// onto a curved surface may stray by far more than asked (2e-5 for a circle on
// a sphere, which then moves the face's area): there the projection by the
// surface's own parameters is taken when it lies closer, moved by whole
// periods onto healing's.
void AddPCurve(const TopoDS_Edge& E, const TopoDS_Face& F, double tol) {
  ShapeFix_Edge().FixAddPCurve(E, F, false, tol);
  Handle(Geom_Surface) surf = lxs::FaceSurface::Of(F);
  if (!surf->IsKind(lxs::TypeOf<Geom_ElementarySurface>()) || surf->IsKind(lxs::TypeOf<Geom_Plane>()))
    return;
  double t0, t1, a, z;
  Handle(Geom_Curve) c = lxs::EdgeCurve::Of(E, t0, t1);
  Handle(Geom2d_Curve) healed = BRep_Tool::CurveOnSurface(E, F, a, z);
  if (c.IsNull() || healed.IsNull() || BRep_Tool::IsClosed(E, F)) return;
  auto stray = [&](const Handle(Geom2d_Curve) & pc, double p0, double p1) {
    double worst = 0;
    for (int i = 0; i <= 16; ++i) {
      gp_Pnt2d uv = pc->Value(p0 + (p1 - p0) * i / 16);
      worst = std::max(worst, surf->Value(uv.X(), uv.Y()).Distance(c->Value(t0 + (t1 - t0) * i / 16)));
    }
    return worst;
  };
  double off = stray(healed, a, z);
  if (off <= tol) return;
  try {
    double reached = tol;
    Handle(Geom2d_Curve) pc = GeomProjLib::Curve2d(c, t0, t1, surf, reached);
    if (pc.IsNull() || stray(pc, t0, t1) >= off) return;
    gp_Vec2d shift(pc->Value(t0), healed->Value(a));
    double pu = surf->IsUPeriodic() ? surf->UPeriod() : 0, pv = surf->IsVPeriodic() ? surf->VPeriod() : 0;
    shift.SetX(pu > 0 ? pu * std::round(shift.X() / pu) : 0);
    shift.SetY(pv > 0 ? pv * std::round(shift.Y() / pv) : 0);
    if (shift.Magnitude() > 0) pc->Translate(shift);
    BRep_Builder B;
    B.UpdateEdge(E, pc, F, 0);
    B.Range(E, F, t0, t1);
    B.SameParameter(E, true);
    B.SameRange(E, true);
  } catch (const Standard_Failure&) {
  }
}

// Puts back the degenerate edges of a free-form face where two of its loop's
// parameter curves meet across a side collapsed to a point.
void AddDegenerateEdges(TopoDS_Face& F, double tol) {
  TopoDS_Face forward = TopoDS::Face(F.Oriented(TopAbs_FORWARD));
  TopLoc_Location loc;
  Handle(Geom_Surface) surf = lxs::FaceSurface::Of(forward, loc);
  BRep_Builder B;
  TopoDS_Face made;
  B.MakeFace(made, surf, loc, BRep_Tool::Tolerance(forward));
  bool any = false;
  for (TopoDS_Iterator w(forward); w.More(); w.Next()) {
    TopoDS_Wire W = TopoDS::Wire(w.Value());
    ShapeFix_Wire fix(W, forward, tol);
    if (fix.FixDegenerated()) {
      any = true;
      TopoDS_Wire fixed = fix.Wire();
      fixed.Orientation(W.Orientation());
      W = fixed;
    }
    B.Add(made, W);
  }
  if (any) F = TopoDS::Face(made.Oriented(F.Orientation()));
}

std::shared_ptr<Mirror> Build(Body& b) {
  Session& s = Session::Get();
  auto m = std::make_shared<Mirror>();
  BRep_Builder B;
  std::map<Tag, TopoDS_Vertex> vs;
  std::map<Tag, TopoDS_Edge> es;
  std::map<Tag, TopoDS_Face> fs;
  for (Tag vt : b.vertices) {
    Vertex* v = s.Find<Vertex>(vt);
    Geom* p = v ? s.Find<Geom>(v->point) : nullptr;
    if (!p) continue;
    TopoDS_Vertex V;
    B.MakeVertex(V, p->location, std::max(v->precision, kMinTol));
    vs[vt] = V;
  }
  for (Tag et : b.edges) {
    Edge* e = s.Find<Edge>(et);
    Geom* c = e ? s.Find<Geom>(e->curve) : nullptr;
    Require(c && !c->Curve().IsNull(), LX_ERROR_general);
    Handle(Geom_Curve) h = c->Curve();
    TopoDS_Vertex a, z;
    if (!e->vertices[0] && !e->vertices[1]) {
      B.MakeVertex(a, h->Value(e->t0), std::max(e->precision, kMinTol));
      z = a;
    } else {
      Tag at0 = e->sense ? e->vertices[0] : e->vertices[1];
      Tag at1 = e->sense ? e->vertices[1] : e->vertices[0];
      a = vs[at0];
      z = vs[at1];
    }
    BRepBuilderAPI_MakeEdge mk(h, a, z, e->t0, e->t1);
    Require(mk.IsDone(), LX_ERROR_occt);
    TopoDS_Edge E = mk.Edge();
    B.UpdateEdge(E, std::max(e->precision, kMinTol));
    es[et] = E;
  }
  Handle(ShapeBuild_ReShape) ctx = new ShapeBuild_ReShape;
  std::map<Tag, Tag> apexOf;  // face -> apex vertex
  std::set<const Geom_Surface*> periodicUsed;
  std::map<Tag, std::vector<std::pair<Tag, Handle(Geom2d_Curve)>>> finCurves;  // face -> edge, curve
  for (Tag ft : b.faces) {
    Face* f = s.Find<Face>(ft);
    Geom* g = f ? s.Find<Geom>(f->surface) : nullptr;
    Require(g && !g->Surface().IsNull(), LX_ERROR_general);
    TopoDS_Face F;
    // Faces sharing a periodic surface each get their own handle: an edge
    // between two of them on the seam line needs a parameter curve per face.
    Handle(Geom_Surface) surf = g->Surface();
    if ((g->PeriodicU() || g->PeriodicV()) && !periodicUsed.insert(surf.get()).second) {
      surf = Handle(Geom_Surface)::DownCast(surf->Copy());
      m->surfaceCopies.emplace_back(surf, g->tag);
    }
    B.MakeFace(F, surf, kMinTol);
    // A closed free-form surface that is not periodic needs its seam as much as a
    // periodic one (its loops came in without it).
    bool needsFix = f->loops.empty() || g->PeriodicU() || g->PeriodicV() ||
                    surf->IsUClosed() || surf->IsVClosed();
    for (Tag lt : f->loops) {
      Loop* l = s.Find<Loop>(lt);
      if (!l) continue;
      if (l->vertex) {
        apexOf[ft] = l->vertex;
        needsFix = true;
        continue;
      }
      if (l->type == LX_LOOP_type_winding_c) needsFix = true;
      std::vector<TopoDS_Edge> ws;
      for (Tag fin : l->fins) {
        Fin* fn = s.Find<Fin>(fin);
        Edge* e = fn ? s.Find<Edge>(fn->edge) : nullptr;
        Require(e != nullptr, LX_ERROR_general);
        bool forward = (fn->positive == e->sense) == f->sense;
        if (!fn->pcurve.IsNull()) finCurves[ft].emplace_back(fn->edge, fn->pcurve);
        ws.push_back(
            TopoDS::Edge(es[fn->edge].Oriented(forward ? TopAbs_FORWARD : TopAbs_REVERSED)));
      }
      if (!f->sense) std::reverse(ws.begin(), ws.end());
      TopoDS_Wire W;
      B.MakeWire(W);
      for (const TopoDS_Edge& E : ws) B.Add(W, E);
      W.Closed(true);
      B.Add(F, W);
    }
    // The fixes work to the loosest tolerance of the face's edges.
    double faceTol = kMinTol;
    for (TopExp_Explorer x(F, TopAbs_EDGE); x.More(); x.Next())
      faceTol = std::max(faceTol, BRep_Tool::Tolerance(TopoDS::Edge(x.Current())));
    for (TopExp_Explorer x(F, TopAbs_EDGE); x.More(); x.Next())
      AddPCurve(TopoDS::Edge(x.Current()), F, faceTol);
    for (const auto& [et, pc] : finCurves[ft]) FinCurves::Put(es[et], F, pc);
    if (needsFix) {
      ShapeFix_Face fix;
      fix.Init(F);
      fix.SetPrecision(faceTol);
      fix.SetMaxTolerance(std::max(faceTol * 10, 1e-4));
      fix.SetContext(ctx);
      fix.FixOrientationMode() = 0;
      fix.FixMissingSeamMode() = 1;
      fix.FixAddNaturalBoundMode() = 1;
      fix.Perform();
      F = fix.Face();
    }
    if (!f->sense) F.Orientation(TopAbs_REVERSED);
    fs[ft] = F;
  }
  // Shapes after any replacement made by the fixes.
  auto current = [&](const TopoDS_Shape& sh) { return ctx->Apply(sh); };
  for (auto& [t, F] : fs) F = TopoDS::Face(current(F).Oriented(F.Orientation()));
  // An edge a later face's fix replaced lost the parameter curves given it on
  // the faces made before: give them again. On a free-form face, the projected
  // curves' deviation is the edge's tolerance, and a side of the surface that
  // collapses to a point gets back the degenerate edge our records leave out.
  for (auto& [t, F] : fs) {
    double faceTol = kMinTol;
    for (TopExp_Explorer x(F, TopAbs_EDGE); x.More(); x.Next())
      faceTol = std::max(faceTol, BRep_Tool::Tolerance(TopoDS::Edge(x.Current())));
    bool freeForm = !lxs::FaceSurface::Of(F)->IsKind(lxs::TypeOf<Geom_ElementarySurface>());
    for (TopExp_Explorer x(F, TopAbs_EDGE); x.More(); x.Next()) {
      const TopoDS_Edge& E = TopoDS::Edge(x.Current());
      if (BRep_Tool::Degenerated(E)) continue;
      if (!BRep_Tool::IsClosed(E, F) && !ShapeAnalysis_Edge().HasPCurve(E, F))
        AddPCurve(E, F, faceTol);
    }
    // The fins' own curves again, on the edges as the fixes left them.
    for (const auto& [et, pc] : finCurves[t])
      if (TopoDS_Shape now = current(es[et]); !now.IsNull() && now.ShapeType() == TopAbs_EDGE)
        FinCurves::Put(TopoDS::Edge(now), F, pc);
    for (TopExp_Explorer x(F, TopAbs_EDGE); x.More(); x.Next()) {
      const TopoDS_Edge& E = TopoDS::Edge(x.Current());
      if (BRep_Tool::Degenerated(E)) continue;
      if (freeForm) {
        ShapeFix_Edge().FixSameParameter(E, F);
        ShapeFix_Edge().FixVertexTolerance(E, F);
      }
    }
    if (freeForm) AddDegenerateEdges(F, faceTol);
  }
  TopoDS_Compound all;
  B.MakeCompound(all);
  int pieces = 0;
  TopoDS_Shape single;
  auto add = [&](const TopoDS_Shape& sh) {
    B.Add(all, sh);
    single = sh;
    ++pieces;
  };
  auto shellOf = [&](const Shell& sh, bool bothSides) {
    TopoDS_Shell SH;
    B.MakeShell(SH);
    std::set<Tag> done;
    (void)bothSides;  // a sheet's shell holds both sides of a face: add it once
    for (const FaceSide& side : sh.faceSides)
      if (fs.count(side.face) && done.insert(side.face).second) B.Add(SH, fs[side.face]);
    SH.Closed(BRep_Tool::IsClosed(SH));
    return SH;
  };
  for (size_t ri = 1; ri < b.regions.size(); ++ri) {
    Region* r = s.Find<Region>(b.regions[ri]);
    if (!r || !r->solid) continue;
    TopoDS_Solid S;
    B.MakeSolid(S);
    for (Tag st : r->shells)
      if (Shell* sh = s.Find<Shell>(st)) B.Add(S, shellOf(*sh, false));
    add(S);
  }
  if (Region* v = b.regions.empty() ? nullptr : s.Find<Region>(b.regions[0]))
    for (Tag st : v->shells) {
      Shell* sh = s.Find<Shell>(st);
      if (!sh) continue;
      bool sheet = false;
      for (const FaceSide& side : sh->faceSides) {
        Face* f = s.Find<Face>(side.face);
        sheet = sheet || (f && f->shells[0] == f->shells[1]);
      }
      if (sheet)
        for (const TopoDS_Shell& piece : ConnectedPieces(shellOf(*sh, true))) add(piece);
      for (Tag et : sh->wireEdges)
        if (es.count(et)) add(es[et]);
      if (sh->acornVertex && vs.count(sh->acornVertex)) add(vs[sh->acornVertex]);
    }
  m->shape = pieces == 1 ? single : TopoDS_Shape(all);
  Record(*m, b.tag, m->shape);
  for (auto& [t, V] : vs) Record(*m, t, current(V));
  for (auto& [t, E] : es) Record(*m, t, current(E));
  for (auto& [t, F] : fs) {
    Record(*m, t, F);
    auto apex = apexOf.find(t);
    if (apex != apexOf.end())
      for (TopExp_Explorer x(F, TopAbs_EDGE); x.More(); x.Next())
        if (BRep_Tool::Degenerated(TopoDS::Edge(x.Current()))) {
          m->byShape.UnBind(m->byTag[apex->second]);
          Record(*m, apex->second, TopExp::FirstVertex(TopoDS::Edge(x.Current())));
        }
  }
  m->stamp = b.changeCount;
  CountUsers(b, *m);
  return m;
}

// Whether the result holds the body's faces, edges and vertices one to one:
// each has its one image, and the result has no others beyond the untagged
// helpers (seams, degenerate edges, ring vertices) the old shape had.
bool SameTopology(const Body& body, const Mirror& old, const TopoDS_Shape& result,
                  const TopTools_IndexedMapOfShape& present,
                  const NCollection_DataMap<TopoDS_Shape, Tag, TopTools_ShapeMapHasher>& keep,
                  const std::map<Tag, TopoDS_Shape>& keeperShape, bool simple) {
  if (!simple || result.ShapeType() != old.shape.ShapeType()) return false;
  for (const auto* l : {&body.faces, &body.edges, &body.vertices})
    for (Tag t : *l)
      if (!keeperShape.count(t)) return false;
  TopTools_IndexedMapOfShape was;
  for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) TopExp::MapShapes(old.shape, k, was);
  int tagged = 0, kept = 0;
  for (int i = 1; i <= was.Extent(); ++i) tagged += old.TagOf(was(i)) != 0;
  for (int i = 1; i <= present.Extent(); ++i) kept += keep.IsBound(present(i));
  size_t entities = body.faces.size() + body.edges.size() + body.vertices.size();
  return size_t(kept) == entities && was.Extent() - tagged == present.Extent() - kept;
}

// Geometry the body held before and its topology no longer uses dies.
void KillUnused(Body& body, const std::vector<Tag>& oldOwned) {
  Session& s = Session::Get();
  std::set<Tag> nowOwned;
  for (Tag t : BodyStore::Owned(body)) nowOwned.insert(t);
  for (Tag t : oldOwned)
    if (Geom* g = s.Find<Geom>(t))
      if (!nowOwned.count(t) && g->owner != 0 &&
          std::find(body.constructionGeoms.begin(), body.constructionGeoms.end(), t) ==
              body.constructionGeoms.end())
        Journal::Kill(*g);
}

// The periodic surfaces of the mirror's faces that are copies of their
// geometry's handle, so that a later rebuild knows them as that geometry.
void NoteSurfaceCopies(Mirror& m, const std::vector<std::pair<TopoDS_Shape, Tag>>& faces) {
  Session& s = Session::Get();
  // The copies known already, gathered only when a face holds one (the chain
  // of bases holds every copy of the body).
  PointerMap<bool> seen;
  bool gathered = false;
  for (const auto& [sh, t] : faces) {
    if (sh.ShapeType() != TopAbs_FACE) continue;
    const Face* f = s.Find<Face>(t);
    const Geom* g = f ? s.Find<Geom>(f->surface) : nullptr;
    TopLoc_Location loc;
    Handle(Geom_Surface) h = lxs::FaceSurface::Of(TopoDS::Face(sh), loc);
    while (auto tr = LeafCast<Geom_RectangularTrimmedSurface>(h)) h = tr->BasisSurface();
    if (!g || h.IsNull() || h.get() == g->Surface().get()) continue;
    if (!gathered) {
      for (const auto& c : m.AllSurfaceCopies()) seen[c.first.get()] = true;
      gathered = true;
    }
    if (!std::exchange(seen[h.get()], true)) m.surfaceCopies.emplace_back(h, g->tag);
  }
}

}  // namespace

std::shared_ptr<const Mirror> ShapeBridge::ToOcct(Body& body) {
  auto it = Cache().find(body.tag);
  if (it != Cache().end()) {
    for (const auto& m : it->second)
      if (m->stamp == body.changeCount) {
        std::shared_ptr<const Mirror> hit = m;
        Newest(body.tag, hit);  // the last one used stays longest
        return hit;
      }
    // The body changed since, but maybe not its shape (an attribute, a group,
    // the payload), or a roll back brought an earlier shape back: its tick
    // tells without a walk where it vouches, else the shape stamps do.
    if (const std::uint64_t tick = Session::Get().ShapeTick(body.tag))
      for (auto m = it->second.rbegin(); m != it->second.rend(); ++m)
        if ((*m)->tickHolds && (*m)->shapeTick == tick) {
          std::shared_ptr<const Mirror> hit = *m;
          hit->stamp = body.changeCount;
          MirrorTolerances::GiveBack(*hit);
          Newest(body.tag, hit);
          return hit;
        }
    const std::vector<std::uint64_t> now = ShapeStamps(body);
    for (auto m = it->second.rbegin(); m != it->second.rend(); ++m)
      if ((*m)->shapeStamps == now) {
        std::shared_ptr<const Mirror> hit = *m;
        hit->stamp = body.changeCount;
        hit->shapeTick = Session::Get().ShapeTick(body.tag);  // the shape of now
        MirrorTolerances::GiveBack(*hit);
        Newest(body.tag, hit);
        return hit;
      }
  }
  std::shared_ptr<Mirror> m = Build(body);
  Keep(body, m);
  return m;
}

void ShapeBridge::ClearCache() { Cache().clear(); }

void ShapeBridge::Adopt(Body& body, std::shared_ptr<Mirror> mirror) {
  if (!mirror) return;
  // A geometry-only commit's mirror, on a base its tick vouched for, is vouched
  // for by the tick alone (its new geometry is the body's own): no walk of the
  // body, and no shape stamps, so only its tick or change count finds it again.
  if (mirror->Before() && mirror->Before()->tickHolds) {
    mirror->stamp = body.changeCount;
    mirror->shapeTick = Session::Get().ShapeTick(body.tag);
    mirror->tickHolds = true;
    mirror->shapeStamps.clear();
    Newest(body.tag, std::move(mirror));
    return;
  }
  Keep(body, std::move(mirror));
}

Body& ShapeBridge::FromOcct(const TopoDS_Shape& shape, int bodyType, TrackingSink* sink,
                            bool recognise, std::vector<std::pair<TopoDS_Shape, Tag>>* imported) {
  Require(!shape.IsNull(), LX_ERROR_bad_argument);
  TopoDS_Shape work = shape;
  BRepLib::EncodeRegularity(work, 1e-10);
  Body& b = BodyStore::MakeBody(bodyType ? bodyType : LX_BODY_type_general_c);
  ShapeImporter importer(b);
  if (recognise) importer.Recognise(Session::Get().precision);
  try {
    importer.Run(work, bodyType);
  } catch (...) {
    BodyStore::Delete(b);  // a failed import leaves no half-made body
    throw;
  }
  KeepSource(b, work, importer);
  if (sink)
    for (const auto& [s, t] : importer.Imported()) sink->Created(t, 0);
  if (imported) *imported = importer.Imported();
  return b;
}

Body& ShapeBridge::CopyFromOcct(const Body& source, const Mirror& old, const TopoDS_Shape& shape,
                                const Handle(BRepTools_History) & history, TagMap& map) {
  std::vector<std::pair<TopoDS_Shape, Tag>> imported;
  Body& made = FromOcct(shape, 0, nullptr, false, &imported);
  NCollection_DataMap<TopoDS_Shape, Tag, TopTools_ShapeMapHasher> madeAt;
  for (const auto& [sh, t] : imported) madeAt.Bind(sh, t);
  std::vector<std::pair<Tag, TopoDS_Shape>> sorted = old.Entries();
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::set<Tag> taken;
  auto take = [&](Tag from, const TopoDS_Shape& img) {
    const Tag* t = madeAt.Seek(img);
    if (!t || taken.count(*t)) return false;
    taken.insert(*t);
    map[from] = *t;
    return true;
  };
  for (const auto& [tag, sh] : sorted) {
    if (tag == source.tag) continue;
    bool done = false;
    if (!history.IsNull())
      for (const TopoDS_Shape& img : history->Modified(sh)) done = done || take(tag, img);
    if (!done) take(tag, sh);
  }

  TopologyMatcher matcher(source, [&](Tag t) {
    auto it = map.find(t);
    return it == map.end() ? Tag(0) : it->second;
  });
  std::vector<std::pair<Tag, Tag>> found = matcher.Counterparts(made);
  if (!map.empty() && !source.regions.empty() && !made.regions.empty())
    found.emplace_back(source.regions[0], made.regions[0]);
  for (const auto& [from, to] : found) map[from] = to;
  return made;
}

void ShapeBridge::Rebuild(Body& body, const Mirror& old, const TopoDS_Shape& result,
                          const Handle(BRepTools_History) & history, TrackingSink* sink,
                          const RebuildHints* hints, IncomingBody* incoming,
                          std::shared_ptr<Mirror>* made) {
  Session& s = Session::Get();
  Require(!result.IsNull(), LX_ERROR_bad_argument);
  TopoDS_Shape work = result;
  BRepLib::EncodeRegularity(work, 1e-10);

  TopTools_IndexedMapOfShape present;
  for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
    TopExp::MapShapes(work, k, present);

  // The old mirror's entries in tag order, so that every answer is deterministic.
  std::vector<std::pair<Tag, TopoDS_Shape>> oldSorted = old.Entries();
  std::sort(oldSorted.begin(), oldSorted.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });

  // Images of each old tagged face, edge and vertex, in history order.
  struct OldItem {
    Tag tag;
    std::vector<TopoDS_Shape> images;
  };
  auto imagesOf = [&](const std::vector<std::pair<Tag, TopoDS_Shape>>& sorted) {
    std::vector<OldItem> items;
    for (const auto& [tag, shape] : sorted) {
      Entity* e = s.Find(tag);
      if (!e || !(dynamic_cast<Face*>(e) || dynamic_cast<Edge*>(e) || dynamic_cast<Vertex*>(e)))
        continue;
      OldItem item{tag, {}};
      bool modified = false;
      if (!history.IsNull()) {
        for (const TopoDS_Shape& img : history->Modified(shape))
          if (present.Contains(img)) {
            item.images.push_back(img);
            modified = true;
          }
      }
      if (!modified && present.Contains(shape) &&
          (history.IsNull() || !history->IsRemoved(shape)))
        item.images.push_back(shape);
      items.push_back(item);
    }
    return items;
  };
  std::vector<OldItem> olds = imagesOf(oldSorted);
  std::sort(olds.begin(), olds.end(),
            [](const OldItem& a, const OldItem& b) { return a.tag < b.tag; });

  // Which old tag each new subshape keeps.
  NCollection_DataMap<TopoDS_Shape, Tag, TopTools_ShapeMapHasher> keep;
  std::map<Tag, std::vector<Tag>> mergedInto;  // survivor -> lost
  std::map<Tag, TopoDS_Shape> keeperShape;
  std::vector<std::pair<Tag, std::vector<TopoDS_Shape>>> splits;
  std::set<Tag> modifiedTags;
  for (const OldItem& o : olds) {
    if (o.images.empty()) continue;
    size_t best = 0;
    if (o.images.size() > 1) {
      double bestMeasure = -1;
      bool named = false;
      for (size_t i = 0; i < o.images.size() && hints && !named; ++i)
        for (const TopoDS_Shape& k : hints->keeperPieces)
          if (k.IsSame(o.images[i])) {
            best = i;
            named = true;
            break;
          }
      for (size_t i = 0; i < o.images.size() && !named; ++i) {
        double m = ShapeImporter::Measure(o.images[i]);
        if (m > bestMeasure + 1e-12) {
          bestMeasure = m;
          best = i;
        }
      }
      std::vector<TopoDS_Shape> others;
      for (size_t i = 0; i < o.images.size(); ++i)
        if (i != best) others.push_back(o.images[i]);
      splits.emplace_back(o.tag, others);
    }
    const TopoDS_Shape& img = o.images[best];
    if (const Tag* prior = keep.Seek(img)) {
      // A merge: the oldest tag survives (olds are in tag order) unless the
      // operation names another survivor.
      Tag first = *prior;
      if (hints && hints->survivors.count(o.tag) && !hints->survivors.count(first)) {
        keep.ChangeFind(img) = o.tag;
        keeperShape.erase(first);
        keeperShape[o.tag] = img;
        std::vector<Tag> lost = mergedInto[first];
        lost.push_back(first);
        mergedInto.erase(first);
        mergedInto[o.tag] = lost;
        modifiedTags.erase(first);
        modifiedTags.insert(o.tag);
      } else {
        mergedInto[first].push_back(o.tag);
      }
      continue;
    }
    keep.Bind(img, o.tag);
    keeperShape[o.tag] = img;
    const TopoDS_Shape* was = old.ShapeOf(o.tag);
    if (!was || !was->IsSame(img) || o.images.size() > 1) modifiedTags.insert(o.tag);
  }

  // The result's subshapes that the incoming body's entities reached.
  NCollection_DataMap<TopoDS_Shape, std::vector<Tag>, TopTools_ShapeMapHasher> incomingAt;
  if (incoming && incoming->mirror) {
    std::vector<std::pair<Tag, TopoDS_Shape>> sorted = incoming->mirror->Entries();
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const OldItem& o : imagesOf(sorted))
      for (const TopoDS_Shape& img : o.images) {
        if (!incomingAt.IsBound(img)) incomingAt.Bind(img, {});
        incomingAt.ChangeFind(img).push_back(o.tag);
      }
  }

  // Geometry entities whose handles the result still uses.
  std::vector<Tag> oldOwned = BodyStore::Owned(body);
  ShapeImporter importer(body, [&](const TopoDS_Shape& sh) {
    const Tag* t = keep.Seek(sh);
    return t ? *t : 0;
  });
  for (Tag t : oldOwned)
    if (Geom* g = s.Find<Geom>(t))
      if (!g->IsPoint()) {
        if (g->IsCurve() && !g->Curve().IsNull())
          importer.ReuseGeometry(g->Curve().get(), t);
        else if (g->IsSurface() && !g->Surface().IsNull())
          importer.ReuseGeometry(g->Surface().get(), t);
      }
  for (const auto& [copy, t] : old.AllSurfaceCopies())
    if (s.Find<Geom>(t)) importer.ReuseGeometry(copy.get(), t);
  for (const auto& [handle, t] : old.AllGeometry())
    if (s.Find<Geom>(t)) importer.ReuseGeometry(handle.get(), t);
  if (hints && hints->recognise) importer.Recognise(s.precision, hints->withinEdgeTolerance);

  // A result that keeps every face, edge and vertex one to one (a change of
  // geometry alone) updates the entities it changed in place and keeps the rest.
  if (SameTopology(body, old, work, present, keep, keeperShape, mergedInto.empty() && splits.empty() &&
                                                                    !(incoming && incoming->mirror) &&
                                                                    !(hints && hints->recognise))) {
    // Each as the result holds it (a face's orientation gives its sense).
    for (Tag t : modifiedTags) importer.Refresh(present(present.FindIndex(keeperShape[t])), t);
    KillUnused(body, oldOwned);
    // The old mirror with the changed entities' new shapes, kept when the
    // changed ones agree with our records.
    if (SameParameters(importer.Imported())) {
      auto m = std::make_shared<Mirror>(old);
      m->givesListed = false;  // (it records more below)
      m->gives.clear();
      m->users.clear();  // not counted again here
      m->usersKnown = false;
      m->shape = work;
      m->byShape.UnBind(old.shape);
      Record(*m, body.tag, work);
      for (const auto& [sh, t] : importer.Imported()) {
        if (const TopoDS_Shape* was = old.ShapeOf(t)) m->byShape.UnBind(*was);
        Record(*m, t, sh);
      }
      for (auto& g : importer.Geometry()) m->geometry.push_back(std::move(g));
      DropDeadGeometry(*m);
      NoteSurfaceCopies(*m, importer.Imported());
      KeepMade(body, m, made);
    }
    if (sink)
      for (Tag t : modifiedTags) sink->Modified(t);
    return;
  }

  // Empty the body (the void region stays first), then fill it again; the old
  // loops, fins, shells and regions wait to be refilled where they still stand.
  TopologyMatcher matcher(body);
  importer.ReuseTopology(&matcher);
  Journal::Touch(body);
  Tag voidRegion = body.regions.empty() ? 0 : body.regions[0];
  std::vector<Tag> oldTopo;
  for (const auto* l : {&body.regions, &body.shells, &body.loops, &body.fins})
    for (Tag t : *l)
      if (t != voidRegion) oldTopo.push_back(t);
  std::vector<Tag> oldFEV;
  for (const auto* l : {&body.faces, &body.edges, &body.vertices})
    oldFEV.insert(oldFEV.end(), l->begin(), l->end());
  body.regions = {voidRegion};
  body.shells.clear();
  body.loops.clear();
  body.fins.clear();
  body.faces.clear();
  body.edges.clear();
  body.vertices.clear();
  if (Region* r = s.Find<Region>(voidRegion)) {
    Journal::Touch(*r);
    r->shells.clear();
  }
  bool retype = (hints && hints->retype) || body.bodyType == LX_BODY_type_general_c;
  importer.Run(work, retype ? 0 : body.bodyType);
  // The body's lists stay in creation order, kept entities where they were.
  for (auto* l : {&body.shells, &body.faces, &body.loops, &body.fins, &body.edges, &body.vertices})
    std::sort(l->begin(), l->end());
  std::sort(body.regions.begin() + 1, body.regions.end());
  for (Tag rt : body.regions)
    if (Region* r = s.Find<Region>(rt)) {
      Journal::Touch(*r);
      std::sort(r->shells.begin(), r->shells.end());
    }
  std::vector<Tag> deletedTopo, createdTopo;
  for (Tag t : oldTopo)
    if (!matcher.Used().count(t))
      if (Entity* e = s.Find(t)) {
        StateHooks::Get().EntityDying(*e);
        Journal::Kill(*e);
        deletedTopo.push_back(t);
      }
  for (const auto* l : {&body.regions, &body.shells, &body.loops, &body.fins})
    for (Tag t : *l)
      if (t != voidRegion && !matcher.Used().count(t)) createdTopo.push_back(t);

  // Faces, edges and vertices not carried over die; so does geometry left unused.
  std::set<Tag> alive;
  for (const auto& [sh, t] : importer.Imported()) alive.insert(t);
  std::vector<Tag> deleted;
  for (Tag t : oldFEV)
    if (!alive.count(t))
      if (Entity* e = s.Find(t)) {
        StateHooks::Get().EntityDying(*e);
        Journal::Kill(*e);
        bool merged = false;
        for (const auto& [sv, lost] : mergedInto)
          merged = merged || std::find(lost.begin(), lost.end(), t) != lost.end();
        if (!merged) deleted.push_back(t);
      }
  KillUnused(body, oldOwned);

  // The incoming body's entities: copies where they are new, else the body's
  // entity they joined.
  std::vector<std::pair<Tag, Tag>> copies;  // incoming tag, the body's tag
  std::set<Tag> copyTags;
  if (!incomingAt.IsEmpty())
    for (const auto& [sh, t] : importer.Imported())
      if (const std::vector<Tag>* from = incomingAt.Seek(sh))
        for (Tag f : *from) {
          incoming->images[f].push_back(t);
          copies.emplace_back(f, t);
          copyTags.insert(t);
        }
  if (incoming && incoming->body && !copies.empty()) {
    TopologyMatcher theirs(*incoming->body, [&](Tag t) {
      auto it = incoming->images.find(t);
      return it == incoming->images.end() ? Tag(0) : it->second.front();
    });
    std::set<Tag> fresh(createdTopo.begin(), createdTopo.end());
    for (const auto& [from, t] : theirs.Counterparts(body, &fresh)) {
      incoming->images[from].push_back(t);
      copies.emplace_back(from, t);
      copyTags.insert(t);
    }
  }

  // The result as the body's mirror, when its parameters agree with our records
  // (recognised geometry differs from the result's).
  std::shared_ptr<Mirror> kept = KeepSource(body, work, importer);
  if (made && !(hints && hints->recognise)) *made = kept;

  if (!sink) return;
  std::vector<std::pair<Tag, std::vector<Tag>>> splitTags;
  for (const auto& [orig, pieces] : splits) {
    std::vector<Tag> t;
    for (const TopoDS_Shape& p : pieces)
      for (const auto& [sh, tag] : importer.Imported())
        if (sh.IsSame(p)) {
          t.push_back(tag);
          break;
        }
    splitTags.emplace_back(orig, t);
  }
  std::set<Tag> pieceTags;
  for (const auto& [o, t] : splitTags) pieceTags.insert(t.begin(), t.end());
  std::set<Tag> keptTags;
  for (const auto& [t, sh] : keeperShape) keptTags.insert(t);
  for (const auto& [sh, t] : importer.Imported())
    if (!keptTags.count(t) && !pieceTags.count(t) && !copyTags.count(t)) {
      Tag origin = 0;
      if (!history.IsNull())
        for (const auto& [ot, os] : oldSorted)
          for (const TopoDS_Shape& g : history->Generated(os))
            if (g.IsSame(sh) && !origin) origin = ot;
      sink->Created(t, origin);
    }
  for (Tag t : createdTopo)
    if (!copyTags.count(t)) sink->Created(t, 0);
  for (const auto& [from, t] : copies) sink->Copied(from, t);
  for (Tag t : modifiedTags) sink->Modified(t);
  for (const auto& [o, t] : splitTags) sink->Split(o, t);
  for (const auto& [sv, lost] : mergedInto) sink->Merged(lost, sv);
  for (Tag t : deleted) sink->Deleted(t);
  for (Tag t : deletedTopo) sink->Deleted(t);
}

void ShapeBridge::Regeometrise(Body& body, std::shared_ptr<const Mirror> oldMirror, const TopoDS_Shape& result,
                               const std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>>& changed,
                               TrackingSink* sink, std::shared_ptr<Mirror>* made,
                               std::vector<Tag>* killed,
                               const std::vector<std::pair<TopoDS_Shape, double>>* raised) {
  Session& s = Session::Get();
  const Mirror& old = *oldMirror;
  Require(!result.IsNull() && result.ShapeType() == old.shape.ShapeType(), LX_ERROR_bad_argument);
  // The tagged ones in tag order (deterministic answers); helpers (seams,
  // degenerate edges) have no entity of their own.
  std::vector<std::pair<Tag, const std::pair<TopoDS_Shape, TopoDS_Shape>*>> tagged;
  // The changed faces as the result holds them (only faces are looked up in it).
  // (looked up only; unplaced is walked for whether it holds a vertex)
  // (sized for what they may hold: no rehash on the way; their entries in one arena)
  Handle(NCollection_BaseAllocator) arena = new NCollection_IncAllocator();
  NCollection_DataMap<TopoDS_Shape, TopoDS_Shape, lxs::ShapeHasher> now(1, arena);
  NCollection_Map<TopoDS_Shape, lxs::ShapeHasher> unplaced(1, arena);
  std::vector<const TopoDS_Shape*> helpers;  // the untagged ones' images
  // Untagged edges none of whose vertices the last change tagged: asked down the chain of bases
  // only when no changed face holds them (a ring's seam has untagged ends, and the walk down
  // the bases for its far one, unchanged since the body was loaded, costs more than the faces').
  std::vector<const TopoDS_Shape*> deferred;
  now.ReSize(int(changed.size()));
  unplaced.ReSize(int(changed.size()));
  // (room for every one changed: no growth on the way, each step copying what it held)
  tagged.reserve(changed.size());
  helpers.reserve(changed.size());
  deferred.reserve(changed.size());
  for (const auto& c : changed) {
    Require(!c.first.IsNull() && !c.second.IsNull() && c.first.ShapeType() == c.second.ShapeType(),
            LX_ERROR_bad_argument);
    if (c.first.ShapeType() == TopAbs_FACE) now.Bind(c.first, c.second);
    if (Tag t = old.TagOf(c.first)) {
      Entity* e = s.Find(t);
      Require(e && e->owner == body.tag, LX_ERROR_bad_argument);
      tagged.emplace_back(t, &c);
    } else {
      // Only a helper of the body has no tag: a seam or degenerate edge, a
      // ring's vertex. One with a tagged vertex is the body's; the others are
      // looked for in the changed faces.
      Require(c.first.ShapeType() != TopAbs_FACE, LX_ERROR_bad_argument);
      helpers.push_back(&c.second);
      bool placed = false;  // (a vertex without a tag: by nothing of its own)
      if (c.first.ShapeType() == TopAbs_EDGE) {  // (its vertices are its children)
        for (TopoDS_Iterator x(c.first); x.More() && !placed; x.Next())
          if (const Tag* own = old.byShape.Seek(x.Value())) placed = *own != 0;
        if (!placed) deferred.push_back(&c.first);
      } else if (c.first.ShapeType() != TopAbs_VERTEX)
        for (TopExp_Explorer x(c.first, TopAbs_VERTEX); x.More() && !placed; x.Next()) placed = old.TagOf(x.Current()) != 0;
      if (!placed) unplaced.Add(c.first);
    }
  }
  if (!unplaced.IsEmpty()) {
    // A changed edge's vertices are the body's; seams and degenerate edges lie
    // on curved faces, so planes (often of many loops) are walked last.
    // (an edge's vertices are its children: no explorer needed)
    for (const auto& [t, c] : tagged)
      if (c->first.ShapeType() == TopAbs_EDGE)
        for (TopoDS_Iterator x(c->first); x.More(); x.Next())
          unplaced.Remove(x.Value());
    bool vertices = false;
    for (NCollection_Map<TopoDS_Shape, lxs::ShapeHasher>::Iterator x(unplaced); x.More() && !vertices;
         x.Next())
      vertices = x.Key().ShapeType() == TopAbs_VERTEX;
    // (a plane told by its type record: no class derives from it)
    for (bool planes : {false, true})
      for (const auto& [t, c] : tagged)
        if (!unplaced.IsEmpty() && c->first.ShapeType() == TopAbs_FACE &&
            (lxs::FaceSurface::Of(TopoDS::Face(c->first))->DynamicType() == lxs::TypeOf<Geom_Plane>()) == planes)
          RemoveEdgesAndVertices(c->first, unplaced, vertices);
    // An edge no changed face holds is the body's by a tagged vertex.
    for (const TopoDS_Shape* e : deferred)
      if (unplaced.Contains(*e)) {
        bool placed = false;
        for (TopoDS_Iterator x(*e); x.More() && !placed; x.Next()) placed = old.TagOf(x.Value()) != 0;
        if (placed) unplaced.Remove(*e);
      }
    Require(unplaced.IsEmpty(), LX_ERROR_bad_argument);
  }
  std::sort(tagged.begin(), tagged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  auto geomOf = [&](Tag t) -> Tag {
    if (const Face* f = s.Find<Face>(t)) return f->surface;
    if (const Edge* e = s.Find<Edge>(t)) return e->curve;
    if (const Vertex* v = s.Find<Vertex>(t)) return v->point;
    return 0;
  };
  // The first two faces an edge lies on, as the result holds them, and how many it lies on (past
  // two, not counted on: only an edge between two faces is asked of them). No block an edge.
  struct Faces {
    TopoDS_Shape two[2];
    int n = 0;
  };
  auto facesOf = [&](const Edge& e) {
    Faces out;
    for (Tag fin : e.fins)
      if (const Fin* f = s.Find<Fin>(fin); f && out.n <= 2)
        if (const Loop* l = s.Find<Loop>(f->loop))
          if (const TopoDS_Shape* was = old.ShapeOf(l->face)) {
            if (out.n < 2) {
              const TopoDS_Shape* is = now.Seek(*was);
              out.two[out.n] = is ? *is : *was;
            }
            ++out.n;
          }
    return out;
  };

  ShapeImporter importer(body);
  importer.Reserve(tagged.size());
  std::vector<Tag> before;
  before.reserve(tagged.size());
  for (const auto& [t, c] : tagged) {
    Tag g = geomOf(t);
    before.push_back(g);
    if (!g) continue;
    importer.ReuseGeometryOf(c->first, g);
    // Only a handle the record holds already can be in the result: one built now would be
    // nobody's (and would stay with the record when it dies).
    if (const Geom* geom = s.Find<Geom>(g); geom && !geom->handle.IsNull()) {
      if (geom->IsCurve() && !geom->Curve().IsNull())
        importer.ReuseGeometry(geom->Curve().get(), g);
      else if (geom->IsSurface() && !geom->Surface().IsNull())
        importer.ReuseGeometry(geom->Surface().get(), g);
    }
  }
  for (const auto& [t, c] : tagged) {
    // Smooth edges say so, as a rebuild's result would.
    if (const Edge* e = s.Find<Edge>(t)) {
      const Faces faces = facesOf(*e);
      // (faces whose forms meet at an angle stay sharp: nothing to sample)
      if (faces.n == 2 && !faces.two[0].IsSame(faces.two[1]) &&
          !SharpByForm(TopoDS::Face(faces.two[0]), TopoDS::Face(faces.two[1]))) {
        TopoDS_Edge edge = TopoDS::Edge(c->second);
        BRepLib::EncodeRegularity(edge, TopoDS::Face(faces.two[0]), TopoDS::Face(faces.two[1]), 1e-10);
      }
    }
    importer.Refresh(c->second, t, true);
  }
  // Edges and vertices the result shares with the old mirror whose tolerances the change raised in
  // place: their records take the new ones, and the old mirror keeps what they were.
  if (raised) MirrorTolerances::Follow(old, *raised);

  // Geometry the refreshed entities held and none holds now dies.
  // (ascending and unique, as a set would hold them: one block, not a node each)
  std::vector<Tag> dropped;
  dropped.reserve(tagged.size());
  // users each geometry gained or lost (the new mirror's counts: their blocks go with it)
  Mirror::TagMap<int> moved(0, std::hash<Tag>(), std::equal_to<Tag>(),
                            lxs::ArenaAllocator<std::pair<const Tag, int>>::Fresh());
  moved.reserve(2 * tagged.size());
  for (size_t i = 0; i < tagged.size(); ++i) {
    const Tag now = geomOf(tagged[i].first);
    if (before[i] == now) continue;
    if (before[i]) {
      dropped.push_back(before[i]);
      --moved[before[i]];
    }
    if (now) ++moved[now];
  }
  std::sort(dropped.begin(), dropped.end());
  dropped.erase(std::unique(dropped.begin(), dropped.end()), dropped.end());
  std::erase_if(moved, [](const auto& c) { return c.second == 0; });
  // Takes out the geometry still held (erase-remove: the order of the rest stays).
  auto stillHeld = [&](auto held) { std::erase_if(dropped, held); };
  auto heldBy = [&](const std::vector<Tag>& kept) {
    if (kept.empty() || dropped.empty()) return;
    std::vector<Tag> sorted(kept);
    std::sort(sorted.begin(), sorted.end());
    stillHeld([&](Tag g) { return std::binary_search(sorted.begin(), sorted.end(), g); });
  };
  if (!dropped.empty() && old.UsersKnown()) {
    // The old mirror counts who used each: no walk of the body.
    stillHeld([&](Tag g) {
      auto change = moved.find(g);
      return old.Users(g) + (change != moved.end() ? change->second : 0) > 0;
    });
    heldBy(body.constructionGeoms);
  } else if (!dropped.empty()) {
    // Each list holds one class: its geometry without trying the others.
    std::vector<Tag> held;
    for (Tag t : body.faces)
      if (const Face* f = s.Find<Face>(t)) held.push_back(f->surface);
    for (Tag t : body.edges)
      if (const Edge* e = s.Find<Edge>(t)) held.push_back(e->curve);
    for (Tag t : body.vertices)
      if (const Vertex* v = s.Find<Vertex>(t)) held.push_back(v->point);
    held.insert(held.end(), body.constructionGeoms.begin(), body.constructionGeoms.end());
    heldBy(held);
  }
  for (Tag g : dropped)
    if (Geom* geom = s.Find<Geom>(g); geom && geom->owner != 0) {
      if (Geom* dep = s.Find<Geom>(geom->base); dep && dep->owner == g) {
        Journal::Kill(*dep);
        if (killed) killed->push_back(dep->tag);
      }
      Journal::Kill(*geom);
      if (killed) killed->push_back(g);
    }

  // Only new surfaces and curves can disagree with our records (a face that
  // keeps its surface handle agreed before).
  std::vector<std::pair<TopoDS_Shape, Tag>> fresh;
  fresh.reserve(tagged.size());
  for (const auto& [t, c] : tagged) {
    const TopoDS_Shape &was = c->first, &is = c->second;
    bool same = false;
    if (is.ShapeType() == TopAbs_FACE)
      same = lxs::FaceSurface::Of(TopoDS::Face(was)) == lxs::FaceSurface::Of(TopoDS::Face(is)) &&
             was.Location().IsEqual(is.Location());
    else if (is.ShapeType() == TopAbs_EDGE) {
      double a0, a1, b0, b1;
      same = lxs::EdgeCurve::Of(TopoDS::Edge(was), a0, a1) == lxs::EdgeCurve::Of(TopoDS::Edge(is), b0, b1) &&
             was.Location().IsEqual(is.Location()) && a0 == b0 && a1 == b1;
    }
    if (!same) fresh.emplace_back(is, t);
  }
  // The old mirror as the new one's base (no copy of the body's entries); the
  // chain is folded into one now and then so that lookups stay short.
  if (SameParameters(fresh)) {
    auto m = std::make_shared<Mirror>();
    m->base = oldMirror;
    m->depth = old.depth + 1;
    m->users = std::move(moved);
    m->usersKnown = true;  // known when the base's are
    m->shape = result;
    // (sized for what it records: no rehash on the way)
    m->byTag.reserve(importer.Imported().size() + 1);
    m->byShape.ReSize(int(importer.Imported().size() + helpers.size()) + 1);
    Record(*m, body.tag, result);
    for (const auto& [sh, t] : importer.Imported()) Record(*m, t, sh);
    // The new helpers are found untagged here, not looked for down the whole chain (the next
    // change of the same shapes asks for each of them).
    for (const TopoDS_Shape* h : helpers)
      if (!m->byShape.IsBound(*h)) m->byShape.Bind(*h, 0);
    // Dragged again, the same shapes change call after call: the lookups then pass the old
    // mirror by (each of its tags has its new shape here), and stay as short as its own.
    m->gives.reserve(tagged.size() + 1);
    for (const auto& [t, c] : tagged) m->gives.push_back(t);  // (ascending)
    m->gives.insert(std::lower_bound(m->gives.begin(), m->gives.end(), body.tag), body.tag);
    m->gives.erase(std::unique(m->gives.begin(), m->gives.end()), m->gives.end());
    m->givesListed = true;
    if (old.base && old.givesListed && old.gives.size() <= m->gives.size() &&
        std::includes(m->gives.begin(), m->gives.end(), old.gives.begin(), old.gives.end())) {
      m->from = std::move(m->base);
      m->base = old.base;
    }
    for (auto& g : importer.Geometry()) m->geometry.push_back(std::move(g));
    NoteSurfaceCopies(*m, importer.Imported());
    if (raised) MirrorTolerances::Hold(*m, *raised);
    if (m->depth > kMirrorDepth) {
      m->Flatten();
      DropDeadGeometry(*m);
    }
    KeepMade(body, m, made);
  }
  if (sink)
    for (const auto& [t, c] : tagged) sink->Modified(t);
}

}  // namespace lxk
