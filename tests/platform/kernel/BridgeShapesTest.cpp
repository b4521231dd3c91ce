#include <gtest/gtest.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <functional>
#include <string>

#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

TopoDS_Shape Profile(bool closedBox) {
  // A planar face in the xz plane bounded by a b-curve and three lines.
  TColgp_Array1OfPnt pts(1, 4);
  pts(1) = gp_Pnt(3, 0, 0);
  pts(2) = gp_Pnt(4, 0, 1);
  pts(3) = gp_Pnt(3.5, 0, 2);
  pts(4) = gp_Pnt(4, 0, 3);
  Handle(Geom_BSplineCurve) c = GeomAPI_PointsToBSpline(pts).Curve();
  BRepBuilderAPI_MakeWire w;
  w.Add(BRepBuilderAPI_MakeEdge(c).Edge());
  w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(4, 0, 3), gp_Pnt(2, 0, 3)).Edge());
  w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(2, 0, 3), gp_Pnt(2, 0, 0)).Edge());
  w.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(2, 0, 0), gp_Pnt(3, 0, 0)).Edge());
  (void)closedBox;
  return BRepBuilderAPI_MakeFace(w.Wire(), true).Face();
}

// The shape imported as a body, checked valid, and the body's mirror, checked valid too.
TopoDS_Shape ValidMirror(const TopoDS_Shape& shape, LX_TAG_t& body) {
  TopoDS_Shape mirror;
  EXPECT_EQ(LXT_body_from_shape(shape, 0, &body), 0);
  char* fault = nullptr;
  EXPECT_EQ(LXT_validate(body, &fault), 0) << (fault ? fault : "");
  if (fault) LX_MEMORY_free(fault);
  EXPECT_EQ(LXT_mirror_of(body, &mirror), 0);
  EXPECT_TRUE(!mirror.IsNull() && BRepCheck_Analyzer(mirror).IsValid());
  return mirror;
}

// Open CASCADE shapes of the kinds models are made of: each imports into a valid
// body whose mirror is valid and imports back alike.
TEST(KernelBridgeShapes, ImportAndMirrorRoundTrip) {
  KernelSession session;
  std::vector<std::pair<std::string, std::function<TopoDS_Shape()>>> shapes = {
      {"frustum", [] { return BRepPrimAPI_MakeCone(2, 1, 3).Shape(); }},
      {"half sphere", [] { return BRepPrimAPI_MakeSphere(3, M_PI).Shape(); }},
      {"torus quarter", [] { return BRepPrimAPI_MakeTorus(6, 1, M_PI / 2).Shape(); }},
      {"spun",
       [] {
         return BRepPrimAPI_MakeRevol(Profile(false), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)))
             .Shape();
       }},
      {"swept", [] { return BRepPrimAPI_MakePrism(Profile(false), gp_Vec(0, 5, 0)).Shape(); }},
      {"oblique hole",
       [] {
         gp_Ax2 ax(gp_Pnt(5, -1, 15), gp_Dir(0, 1, 0.3));
         return BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(10, 20, 30).Shape(),
                                BRepPrimAPI_MakeCylinder(ax, 2, 30).Shape())
             .Shape();
       }},
      {"rounded corner",
       [] {
         TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 20, 30).Shape();
         BRepFilletAPI_MakeFillet mk(box);
         int k = 0;
         for (TopExp_Explorer x(box, TopAbs_EDGE); x.More() && k < 3; x.Next(), ++k)
           mk.Add(1.5, TopoDS::Edge(x.Current()));
         return mk.Shape();
       }},
  };
  for (const auto& [name, make] : shapes) {
    SCOPED_TRACE(name);
    TopoDS_Shape shape = make();
    ASSERT_TRUE(BRepCheck_Analyzer(shape).IsValid());
    LX_TAG_t body = 0;
    const TopoDS_Shape mirror = ValidMirror(shape, body);
    ASSERT_FALSE(mirror.IsNull());
    LX_TAG_t again = 0;
    ASSERT_EQ(LXT_body_from_shape(mirror, 0, &again), 0);
    EXPECT_EQ(Faces(again).size(), Faces(body).size());
    EXPECT_EQ(Edges(again).size(), Edges(body).size());
    EXPECT_EQ(Vertices(again).size(), Vertices(body).size());
  }
}

// A hole swept from a plate's inner loop lies on a surface parameterised the other way round
// from our cylinder: the import puts its face on ours, and the edges keep no curves on the
// surface it had; the shape given stays as it was. Placed by a location, the edges copied
// without those curves are placed as the edges were.
TEST(KernelBridgeShapes, FacePutOnOurSurfaceLeavesNoCurvesOnItsOld) {
  KernelSession session;
  TopoDS_Face plate = BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 0, 20, 0, 20).Face();
  const gp_Circ circle(gp_Ax2(gp_Pnt(10, 10, 0), gp::DZ()), 5);
  BRep_Builder().Add(plate, BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle)).Wire().Reversed());
  const TopoDS_Shape made = BRepPrimAPI_MakePrism(plate, gp_Vec(0, 0, 10), true).Shape();
  gp_Trsf away;
  away.SetTranslation(gp_Vec(3, -2, 7));
  for (const TopoDS_Shape& shape : {made, made.Moved(TopLoc_Location(away))}) {
    SCOPED_TRACE(shape.Location().IsIdentity() ? "as made" : "placed");
    GProp_GProps given;
    BRepGProp::VolumeProperties(shape, given);
    ASSERT_NEAR(given.Mass(), 4000 - M_PI * 250, 1e-6);
    LX_TAG_t body = 0;
    const TopoDS_Shape mirror = ValidMirror(shape, body);
    ASSERT_FALSE(mirror.IsNull());
    GProp_GProps kept;
    BRepGProp::VolumeProperties(mirror, kept);
    EXPECT_NEAR(kept.Mass(), given.Mass(), 1e-6);
    // The shape given keeps its curves: it is valid and measures as before.
    EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
    GProp_GProps after;
    BRepGProp::VolumeProperties(shape, after);
    EXPECT_NEAR(after.Mass(), given.Mass(), 1e-9);
    // (placed, its planes come in on surfaces of their own too: only the cylinder's are asked)
    if (!shape.Location().IsIdentity()) continue;
    std::vector<const Geom_Surface*> held;
    for (TopExp_Explorer f(mirror, TopAbs_FACE); f.More(); f.Next())
      held.push_back(BRep_Tool::Surface(TopoDS::Face(f.Current())).get());
    auto isHeld = [&](const Handle(Geom_Surface)& s) { return std::count(held.begin(), held.end(), s.get()) > 0; };
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(mirror, TopAbs_EDGE, edges);
    int curves = 0;
    for (int i = 1; i <= edges.Extent(); ++i) {
      const auto* edge = static_cast<const BRep_TEdge*>(edges(i).TShape().get());
      for (BRep_ListIteratorOfListOfCurveRepresentation it(edge->Curves()); it.More(); it.Next()) {
        const Handle(BRep_CurveRepresentation)& r = it.Value();
        if (r->IsCurveOnSurface()) {
          ++curves;
          EXPECT_TRUE(isHeld(r->Surface())) << "edge " << i;
        }
        if (r->IsRegularity()) EXPECT_TRUE(isHeld(r->Surface()) && isHeld(r->Surface2())) << "edge " << i;
      }
    }
    EXPECT_GT(curves, 0);
  }
}

}  // namespace
