/*
 * Records, mirror by mirror, which tolerance a shared edge or vertex had in that mirror's state,
 * and writes it back on demand. Follow files the earlier values in the old mirror and copies the
 * current ones into the edge and vertex records, Hold files the current values in the new mirror,
 * and GiveBack resets the shapes from a mirror and its Before() chain. Follow and Hold read the
 * current value off the shape itself, so they must run after the raise.
 */
#include "MirrorTolerances.h"

#include <lithocore/lx_shape_hasher.h>

#include <BRep_TEdge.hxx>
#include <BRep_TVertex.hxx>
#include <BRep_Tool.hxx>
#include <NCollection_Map.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>

#include "Body.h"
#include "Journal.h"
#include "Session.h"

namespace lxk {

namespace {

// A shape that is not an edge is read as a vertex, so callers may pass only these two kinds.
double ToleranceOf(const TopoDS_Shape& s) {
  return s.ShapeType() == TopAbs_EDGE ? BRep_Tool::Tolerance(TopoDS::Edge(s))
                                      : BRep_Tool::Tolerance(TopoDS::Vertex(s));
}

// Sets the shape's tolerance, down as well as up (the builder's updates only raise).
void SetTolerance(const TopoDS_Shape& s, double tolerance) {
  // The value goes into the TShape, so every shape built on the same TShape sees the change.
  if (s.ShapeType() == TopAbs_EDGE) {
    if (Handle(BRep_TEdge) te = Handle(BRep_TEdge)::DownCast(s.TShape()); !te.IsNull())
      te->Tolerance(tolerance);
  } else if (s.ShapeType() == TopAbs_VERTEX) {
    if (Handle(BRep_TVertex) tv = Handle(BRep_TVertex)::DownCast(s.TShape()); !tv.IsNull())
      tv->Tolerance(tolerance);
  }
}

// The shapes the mirror itself holds a tolerance for.
NCollection_Map<TopoDS_Shape, lxs::ShapeHasher> HeldBy(const Mirror& m) {
  // The argument is the starting bucket count; the extra one keeps it above zero when nothing is
  // held.
  NCollection_Map<TopoDS_Shape, lxs::ShapeHasher> out(int(m.held.size()) + 1);
  for (const auto& [shape, tolerance] : m.held) out.Add(shape);
  return out;
}

}  // namespace

void MirrorTolerances::Follow(const Mirror& old,
                              const std::vector<std::pair<TopoDS_Shape, double>>& raised) {
  Session& s = Session::Get();
  // (one the old state holds already stands: another branch raised it, from the same)
  NCollection_Map<TopoDS_Shape, lxs::ShapeHasher> holds = HeldBy(old);
  for (const auto& [shape, before] : raised) {
    if (shape.ShapeType() != TopAbs_EDGE && shape.ShapeType() != TopAbs_VERTEX) continue;
    // Add is true only for a shape not yet in the map, so one listed twice in raised keeps its
    // first earlier value.
    if (holds.Add(shape)) old.held.emplace_back(shape, before);
    const Tag t = old.TagOf(shape);
    Entity* e = t ? s.Find(t) : nullptr;
    // A tolerance up to Precision::Confusion(), which is 1e-7, is recorded as 0, and a larger one
    // as it is: 1e-7 gives 0, 3e-5 gives 3e-5.
    const double now = ToleranceOf(shape), precision = now <= Precision::Confusion() ? 0.0 : now;
    if (Edge* ed = As<Edge>(e); ed && ed->precision != precision) {
      Journal::Touch(*ed);
      ed->precision = precision;
    } else if (Vertex* v = As<Vertex>(e); v && v->precision != precision) {
      Journal::Touch(*v);
      v->precision = precision;
    }
  }
}

void MirrorTolerances::Hold(Mirror& made,
                            const std::vector<std::pair<TopoDS_Shape, double>>& raised) {
  NCollection_Map<TopoDS_Shape, lxs::ShapeHasher> holds = HeldBy(made);
  for (const auto& [shape, before] : raised)
    if (holds.Add(shape)) made.held.emplace_back(shape, ToleranceOf(shape));
}

void MirrorTolerances::GiveBack(const Mirror& mirror) {
  bool any = false;
  // Looks along the chain first, so that the usual work of building a map is skipped when no
  // mirror holds anything.
  for (const Mirror* m = &mirror; m && !any; m = m->Before()) any = !m->held.empty();
  if (!any) return;
  // (the nearest mirror's hold stands: it is this state's)
  NCollection_Map<TopoDS_Shape, lxs::ShapeHasher> done;
  // Walks from the nearest mirror outwards. A shape enters done even when its tolerance already
  // fits, so a base further out cannot overwrite it: with 1e-5 held here and 1e-7 in the base, the
  // shape ends at 1e-5.
  for (const Mirror* m = &mirror; m; m = m->Before())
    for (const auto& [shape, tolerance] : m->held)
      if (done.Add(shape) && ToleranceOf(shape) != tolerance) SetTolerance(shape, tolerance);
}

}  // namespace lxk
