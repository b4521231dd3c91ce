/*
 * Strips from edges the curve representations that refer to surfaces no longer used by a face.
 * Surfaces still in use are first taken off the list, then each affected edge is copied without
 * those records, and a BRepTools_ReShape rebuilds what contains it. The input shape is replaced
 * only at the very end, and a null result means it was left alone.
 */
#include "UnheldEdgeCurves.h"

#include <BRep_Builder.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>

namespace lxk {

Handle(BRepTools_ReShape) UnheldEdgeCurves::DropFrom(TopoDS_Shape& shape, const std::vector<Placed>& left) {
  // The surfaces left that a face still holds stay.
  std::vector<Placed> unheld = left;
  TopTools_IndexedMapOfShape faces;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  for (int i = 1; i <= faces.Extent() && !unheld.empty(); ++i) {
    TopLoc_Location at;
    const Handle(Geom_Surface)& s = BRep_Tool::Surface(TopoDS::Face(faces(i)), at);
    // A surface counts as held only if both the handle and the placement agree; the same surface
    // at another location stays on the list.
    std::erase_if(unheld, [&](const Placed& p) { return p.first == s && p.second.IsEqual(at); });
  }
  if (unheld.empty()) return nullptr;
  Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  BRep_Builder B;
  bool any = false;
  for (int i = 1; i <= edges.Extent(); ++i) {
    // Taken forward so that the orientation in which the map met the edge does not pass to the
    // copy and its vertices.
    const TopoDS_Edge E = TopoDS::Edge(edges(i).Oriented(TopAbs_FORWARD));
    // A representation names its surfaces placed relative to the edge.
    auto onUnheld = [&](const Handle(BRep_CurveRepresentation)& r) {
      for (const auto& [surface, placed] : unheld) {
        const TopLoc_Location at = placed.Predivided(E.Location());
        // A continuity record names two surfaces, and one of them being unheld is enough to drop
        // it.
        if (r->IsCurveOnSurface(surface, at) ||
            (r->IsRegularity() && ((r->Surface() == surface && r->Location().IsEqual(at)) ||
                                   (r->Surface2() == surface && r->Location2().IsEqual(at)))))
          return true;
      }
      return false;
    };
    const auto* held = static_cast<const BRep_TEdge*>(E.TShape().get());
    bool on = false;
    // Looks first without changing anything, so that unaffected edges keep their identity and are
    // not copied.
    for (BRep_ListIteratorOfListOfCurveRepresentation it(held->Curves()); it.More() && !on; it.Next())
      on = onUnheld(it.Value());
    if (!on) continue;
    TopoDS_Edge copy = TopoDS::Edge(E.EmptyCopied());
    BRep_ListOfCurveRepresentation& curves = static_cast<BRep_TEdge*>(copy.TShape().get())->ChangeCurves();
    // Remove already moves the iterator to the next item, so Next is called only when a record is
    // kept. The list belongs to the copy, and E keeps its own.
    for (BRep_ListIteratorOfListOfCurveRepresentation it(curves); it.More();)
      if (onUnheld(it.Value()))
        curves.Remove(it);
      else
        it.Next();
    // (placed as E places them: the builder takes the copy's place off each)
    for (TopoDS_Iterator v(E, false, true); v.More(); v.Next()) B.Add(copy, v.Value());
    copy.Closed(E.Closed());
    reshape->Replace(E, copy);
    any = true;
  }
  if (!any) return nullptr;
  TopoDS_Shape result = reshape->Apply(shape);
  // A face made anew holds what an empty copy leaves out.
  for (int i = 1; i <= faces.Extent(); ++i) {
    // The reshape has recorded the faces it rebuilt above, so this answers the face that result
    // also holds, and what is set on its TShape shows up there.
    const TopoDS_Shape now = reshape->Apply(faces(i));
    if (now.IsSame(faces(i))) continue;
    const auto* was = static_cast<const BRep_TFace*>(faces(i).TShape().get());
    auto* is = static_cast<BRep_TFace*>(now.TShape().get());
    is->NaturalRestriction(was->NaturalRestriction());
    if (!was->Triangulations().IsEmpty()) is->Triangulations(was->Triangulations(), was->ActiveTriangulation());
  }
  shape = result;
  return reshape;
}

}  // namespace lxk
