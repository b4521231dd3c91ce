/*
 * Carries the result of a modelling algorithm back into a body, with the argument checks and
 * helper faces that body operations need around it. An operation such as thickening builds its
 * result on a mirror of the body, passes the algorithm's history through CompleteHistory so that
 * shapes rebuilt with unchanged geometry still count as images of the old ones, then calls Commit.
 * Commit rebuilds the body, merges duplicate surfaces, and only then collects the events and fills
 * the tracking record.
 */
#include "OpSupport.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <Precision.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>

#include "BodyStore.h"
#include "GeomStore.h"
#include "Journal.h"
#include "KernelError.h"
#include "Session.h"
#include "ShapeBridge.h"
#include "StateTrackingSink.h"

namespace lxk {

// Thickening passes its record version with {10}, so 10 alone is accepted, and each option with
// {0, constant}, so an unset option passes.
void OpSupport::Accept(int value, std::initializer_list<int> allowed) {
  Require(std::find(allowed.begin(), allowed.end(), value) != allowed.end(), LX_ERROR_bad_option);
}

void OpSupport::RequireNotInCallback() {
  Require(!lxstate::StateCommit::InCallback(), LX_ERROR_reentrant);
}

// Planes get a square placed over the box, while other surfaces keep their own finite parameter
// bounds and have only the infinite ones cut off. A void box leaves the centre at the origin and
// the reach at Geom::kUnbounded.
TopoDS_Face OpSupport::BoundedFace(const Geom& surface, const Bnd_Box& around) {
  Handle(Geom_Surface) s = surface.Surface();
  Require(!s.IsNull(), LX_ERROR_bad_argument);
  double reach = Geom::kUnbounded;
  gp_Pnt centre(0, 0, 0);
  if (!around.IsVoid()) {
    double x0, y0, z0, x1, y1, z1;
    around.Get(x0, y0, z0, x1, y1, z1);
    centre = gp_Pnt((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    // kUnbounded is the floor, which a large or distant box raises. A 3 x 4 x 12 box with a corner
    // at the origin has diagonal 13 and centre distance 6.5, giving 4 * 13 + 6.5 = 58.5.
    reach = std::max(reach, 4 * std::hypot(x1 - x0, y1 - y0, z1 - z0) + centre.Distance(gp_Pnt()));
  }
  if (auto plane = Handle(Geom_Plane)::DownCast(s)) {
    // Centred on the box so that the square surely covers the body.
    gp_Pln p = plane->Pln();
    // Half the side of the square. Diagonal 13 gives 53, and the added 1 keeps the face from
    // collapsing when the box is a single point.
    double h = around.IsVoid() ? reach : 4 * std::sqrt(around.SquareExtent()) + 1.0;
    // Drops the box centre onto the plane along its normal, so the frame moves but the plane does
    // not. For the plane z = 10 and centre (1.5, 2, 6) the offset is +4, giving (1.5, 2, 10).
    gp_Ax3 frame = p.Position();
    frame.SetLocation(centre.Translated(gp_Vec(p.Axis().Direction()) *
                                        -gp_Vec(p.Location(), centre).Dot(p.Axis().Direction())));
    BRepBuilderAPI_MakeFace mf(gp_Pln(frame), -h, h, -h, h);
    Require(mf.IsDone(), LX_ERROR_occt);
    return mf.Face();
  }
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
  // Each end is tested alone, so a cylinder keeps its 0 to 2 pi in u and is cut to -reach and
  // reach in v.
  auto clamp = [reach](double& a, double& b) {
    if (Precision::IsInfinite(a)) a = -reach;
    if (Precision::IsInfinite(b)) b = reach;
  };
  clamp(u0, u1);
  clamp(v0, v1);
  BRepBuilderAPI_MakeFace mf(s, u0, u1, v0, v1, Precision::Confusion());
  Require(mf.IsDone(), LX_ERROR_occt);
  return mf.Face();
}

namespace {

// An absolute distance for points; for lengths, areas and centroids it grows with the size
// measured.
constexpr double kSame = 1e-7;

bool SameGeometry(const TopoDS_Shape& a, const TopoDS_Shape& b) {
  if (a.ShapeType() != b.ShapeType()) return false;
  if (a.ShapeType() == TopAbs_VERTEX)
    return BRep_Tool::Pnt(TopoDS::Vertex(a)).Distance(BRep_Tool::Pnt(TopoDS::Vertex(b))) < kSame;
  GProp_GProps pa, pb;
  if (a.ShapeType() == TopAbs_EDGE) {
    TopoDS_Vertex a0, a1, b0, b1;
    TopExp::Vertices(TopoDS::Edge(a), a0, a1);
    TopExp::Vertices(TopoDS::Edge(b), b0, b1);
    if (a0.IsNull() != b0.IsNull()) return false;
    if (!a0.IsNull()) {
      gp_Pnt pa0 = BRep_Tool::Pnt(a0), pa1 = BRep_Tool::Pnt(a1);
      gp_Pnt pb0 = BRep_Tool::Pnt(b0), pb1 = BRep_Tool::Pnt(b1);
      // Either pairing of the ends counts, since a rebuilt edge may run the other way.
      bool ends = (pa0.Distance(pb0) < kSame && pa1.Distance(pb1) < kSame) ||
                  (pa0.Distance(pb1) < kSame && pa1.Distance(pb0) < kSame);
      if (!ends) return false;
    }
    BRepGProp::LinearProperties(a, pa);
    BRepGProp::LinearProperties(b, pb);
  } else {
    BRepGProp::SurfaceProperties(a, pa);
    BRepGProp::SurfaceProperties(b, pb);
  }
  // Mass is the length of an edge or the area of a face. Above 1 the tolerance becomes relative:
  // an area of 200 allows a difference of 2e-5, in the area and in the centroid position alike.
  double scale = std::max(1.0, std::abs(pa.Mass()));
  return std::abs(pa.Mass() - pb.Mass()) < kSame * scale &&
         pa.CentreOfMass().Distance(pb.CentreOfMass()) < kSame * scale;
}

}  // namespace

Handle(BRepTools_History)
    OpSupport::CompleteHistory(const TopoDS_Shape& old, const TopoDS_Shape& result,
                               const Handle(BRepTools_History) & history) {
  // Works on a fresh history so that the caller's stays unchanged; a null one leaves geometry as
  // the only source of matches.
  Handle(BRepTools_History) out = new BRepTools_History;
  if (!history.IsNull()) out->Merge(history);
  for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
    TopTools_IndexedMapOfShape olds, news;
    TopExp::MapShapes(old, kind, olds);
    TopExp::MapShapes(result, kind, news);
    // Indexed maps count from 1, hence the extra slot. Shapes that survive unchanged are marked
    // first, so that no replaced shape can claim one of them as its image.
    std::vector<bool> taken(news.Extent() + 1, false);
    for (int i = 1; i <= olds.Extent(); ++i)
      if (news.Contains(olds(i))) taken[news.FindIndex(olds(i))] = true;
    for (int i = 1; i <= olds.Extent(); ++i) {
      const TopoDS_Shape& o = olds(i);
      if (news.Contains(o)) continue;
      bool imaged = false;
      // An image the algorithm reported counts only if the result really holds it; otherwise the
      // geometric search below still runs.
      for (const TopoDS_Shape& m : out->Modified(o)) imaged = imaged || news.Contains(m);
      if (imaged) continue;
      for (int j = 1; j <= news.Extent(); ++j)
        if (!taken[j] && SameGeometry(o, news(j))) {
          // Marking the match makes two coincident old shapes pair with two different new ones
          // instead of sharing the first.
          taken[j] = true;
          out->AddModified(o, news(j));
          break;
        }
    }
  }
  return out;
}

namespace {

// The same analytic surface with the same parameterisation.
bool SameRecord(const Geom& a, const Geom& b) {
  // Tight enough to accept only copies of a record, not surfaces that merely lie close together.
  constexpr double eps = 1e-12;
  switch (a.cls) {
    case LX_CLASS_plane:
    case LX_CLASS_cyl:
    case LX_CLASS_cone:
    case LX_CLASS_sphere:
    case LX_CLASS_torus: break;
    default: return false;
  }
  return a.cls == b.cls && a.location.Distance(b.location) < eps && a.axis.IsEqual(b.axis, eps) &&
         a.refDirection.IsEqual(b.refDirection, eps) && std::abs(a.radius - b.radius) < eps &&
         std::abs(a.radius2 - b.radius2) < eps && std::abs(a.angle - b.angle) < eps;
}

}  // namespace

// Algorithms that rebuild faces (the seam healing) may hand back copies of a
// surface: faces on equal copies share one entity (the body's own when it still
// lives), so that faces split from one surface still share it.
void OpSupport::ShareSurfaces(Body& body, const std::vector<Tag>& before) {
  Session& s = Session::Get();
  std::vector<Tag> shared = before;  // the body's own, then new ones kept
  std::vector<Geom*> dropped;
  for (Tag ft : body.faces) {
    Face* f = s.Find<Face>(ft);
    Geom* g = f ? s.Find<Geom>(f->surface) : nullptr;
    if (!g || std::find(shared.begin(), shared.end(), g->tag) != shared.end()) continue;
    bool replaced = false;
    for (Tag t : shared)
      if (Geom* o = s.Find<Geom>(t); o && SameRecord(*o, *g)) {
        Journal::SetField(*f, f->surface, o->tag);
        dropped.push_back(g);
        replaced = true;
        break;
      }
    if (!replaced) shared.push_back(g->tag);
  }
  // Killing waits until every face has been redirected, as a later face may still refer to the
  // copy. Two faces on one copy list it twice, and the alive test stops the second kill.
  for (Geom* g : dropped)
    if (g->alive && !GeomStore::InUse(*g)) Journal::Kill(*g);
}

std::vector<lxs::EntityEvent> OpSupport::Commit(Body& body, const Mirror& old,
                                                const TopoDS_Shape& result,
                                                const Handle(BRepTools_History) & history,
                                                LX_TOPOL_track_r_s* tracking,
                                                bool recognise, bool withinEdgeTolerance) {
  lxstate::StateTrackingSink sink;
  RebuildHints hints;
  hints.recognise = recognise;
  hints.withinEdgeTolerance = withinEdgeTolerance;
  // Gathered before Rebuild replaces the body's content, so that ShareSurfaces can prefer the
  // surfaces the body already had.
  std::vector<Tag> surfaces;
  for (Tag t : BodyStore::Owned(body))
    if (const Geom* g = Session::Get().Find<Geom>(t); g && g->IsSurface()) surfaces.push_back(t);
  ShapeBridge::Rebuild(body, old, result, history, &sink, &hints);
  ShareSurfaces(body, surfaces);
  std::vector<lxs::EntityEvent> events = sink.commit.Events();
  sink.commit.Finish(tracking);
  return events;
}

}  // namespace lxk
