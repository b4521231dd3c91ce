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

#include "KernelError.h"
#include "ShapeBridge.h"
#include "StateTrackingSink.h"

namespace lxk {

void OpSupport::Accept(int value, std::initializer_list<int> allowed) {
  Require(std::find(allowed.begin(), allowed.end(), value) != allowed.end(), LX_ERROR_bad_option);
}

void OpSupport::RequireNotInCallback() {
  Require(!lxstate::StateCommit::InCallback(), LX_ERROR_reentrant);
}

TopoDS_Face OpSupport::BoundedFace(const Geom& surface, const Bnd_Box& around) {
  Handle(Geom_Surface) s = surface.Surface();
  Require(!s.IsNull(), LX_ERROR_bad_argument);
  double reach = Geom::kUnbounded;
  gp_Pnt centre(0, 0, 0);
  if (!around.IsVoid()) {
    double x0, y0, z0, x1, y1, z1;
    around.Get(x0, y0, z0, x1, y1, z1);
    centre = gp_Pnt((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    reach = std::max(reach, 4 * std::hypot(x1 - x0, y1 - y0, z1 - z0) + centre.Distance(gp_Pnt()));
  }
  if (auto plane = Handle(Geom_Plane)::DownCast(s)) {
    // Centred on the box so that the square surely covers the body.
    gp_Pln p = plane->Pln();
    double h = around.IsVoid() ? reach : 4 * std::sqrt(around.SquareExtent()) + 1.0;
    gp_Ax3 frame = p.Position();
    frame.SetLocation(centre.Translated(gp_Vec(p.Axis().Direction()) *
                                        -gp_Vec(p.Location(), centre).Dot(p.Axis().Direction())));
    BRepBuilderAPI_MakeFace mf(gp_Pln(frame), -h, h, -h, h);
    Require(mf.IsDone(), LX_ERROR_occt);
    return mf.Face();
  }
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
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
  double scale = std::max(1.0, std::abs(pa.Mass()));
  return std::abs(pa.Mass() - pb.Mass()) < kSame * scale &&
         pa.CentreOfMass().Distance(pb.CentreOfMass()) < kSame * scale;
}

}  // namespace

Handle(BRepTools_History)
    OpSupport::CompleteHistory(const TopoDS_Shape& old, const TopoDS_Shape& result,
                               const Handle(BRepTools_History) & history) {
  Handle(BRepTools_History) out = new BRepTools_History;
  if (!history.IsNull()) out->Merge(history);
  for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
    TopTools_IndexedMapOfShape olds, news;
    TopExp::MapShapes(old, kind, olds);
    TopExp::MapShapes(result, kind, news);
    std::vector<bool> taken(news.Extent() + 1, false);
    for (int i = 1; i <= olds.Extent(); ++i)
      if (news.Contains(olds(i))) taken[news.FindIndex(olds(i))] = true;
    for (int i = 1; i <= olds.Extent(); ++i) {
      const TopoDS_Shape& o = olds(i);
      if (news.Contains(o)) continue;
      bool imaged = false;
      for (const TopoDS_Shape& m : out->Modified(o)) imaged = imaged || news.Contains(m);
      if (imaged) continue;
      for (int j = 1; j <= news.Extent(); ++j)
        if (!taken[j] && SameGeometry(o, news(j))) {
          taken[j] = true;
          out->AddModified(o, news(j));
          break;
        }
    }
  }
  return out;
}

std::vector<lxs::EntityEvent> OpSupport::Commit(Body& body, const Mirror& old,
                                                const TopoDS_Shape& result,
                                                const Handle(BRepTools_History) & history,
                                                LX_TOPOL_track_r_s* tracking,
                                                bool recognise) {
  lxstate::StateTrackingSink sink;
  RebuildHints hints;
  hints.recognise = recognise;
  ShapeBridge::Rebuild(body, old, result, history, &sink, &hints);
  std::vector<lxs::EntityEvent> events = sink.commit.Events();
  sink.commit.Finish(tracking);
  return events;
}

}  // namespace lxk
