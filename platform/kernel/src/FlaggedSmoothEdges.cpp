#include "FlaggedSmoothEdges.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <gp_Vec.hxx>

namespace lxk {

namespace {

// Samples inside the edge; its ends are left out (a corner patch's normal is no measure there).
constexpr int kSamples = 8;
// Normals standing apart by more than this at every sample meet sharply: a file's truly smooth
// edges are off by a few tenths of a milliradian, no tangency reading allows this much.
constexpr double kSharpAngle = 0.1;
// Below this the surface's normal is not defined at the point (a pole, a degenerate patch side).
constexpr double kNormalResolution = 1e-9;

// The face's normal at the edge's parameter t (the edge's curve on that face); false where it
// has none or no normal is defined there.
bool NormalAt(const TopoDS_Edge& e, const TopoDS_Face& f, double share, gp_Dir& normal) {
  double first = 0, last = 0;
  const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, first, last);
  if (pc.IsNull()) return false;
  const gp_Pnt2d uv = pc->Value(first + (last - first) * share);
  BRepAdaptor_Surface surface(f, false);
  BRepLProp_SLProps props(surface, uv.X(), uv.Y(), 1, kNormalResolution);
  if (!props.IsNormalDefined()) return false;
  normal = props.Normal();
  return true;
}

// Whether the two faces' normals stand apart (as lines: orientation aside) by more than the
// sharp angle at every sample inside the edge.
bool MeetSharplyAllAlong(const TopoDS_Edge& e, const TopoDS_Face& a, const TopoDS_Face& b) {
  const double least = std::sin(kSharpAngle);
  for (int i = 0; i < kSamples; ++i) {
    const double share = (i + 0.5) / kSamples;
    gp_Dir na, nb;
    if (!NormalAt(e, a, share, na) || !NormalAt(e, b, share, nb)) return false;
    if (gp_Vec(na).Crossed(gp_Vec(nb)).Magnitude() <= least) return false;
  }
  return true;
}

}  // namespace

int FlaggedSmoothEdges::MarkSharpOnes(const TopoDS_Shape& shape) {
  TopTools_IndexedDataMapOfShapeListOfShape faces;
  TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
  BRep_Builder builder;
  int marked = 0;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Edge& e = TopoDS::Edge(faces.FindKey(i));
    const TopTools_ListOfShape& around = faces(i);
    if (around.Extent() != 2 || BRep_Tool::Degenerated(e)) continue;
    const TopoDS_Face& a = TopoDS::Face(around.First());
    const TopoDS_Face& b = TopoDS::Face(around.Last());
    if (a.IsSame(b) || !BRep_Tool::HasContinuity(e, a, b) ||
        BRep_Tool::Continuity(e, a, b) < GeomAbs_G1)
      continue;
    if (!MeetSharplyAllAlong(e, a, b)) continue;
    builder.Continuity(e, a, b, GeomAbs_C0);
    ++marked;
  }
  return marked;
}

}  // namespace lxk
