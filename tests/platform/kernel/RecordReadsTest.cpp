// A face's surface and an edge's curve read from their records in place, against BRep_Tool's
// answers: the same handle, place and range for every face and edge of a corpus part as read,
// placed twice over, for a face whose surface is itself placed, and for edges whose curve is
// itself placed or that have no curve in space.
#include <lithocore/lx_edge_curve.h>
#include <lithocore/lx_face_surface.h>

#include "fixtures/Corpus.h"

#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Trsf.hxx>

#include <gtest/gtest.h>

namespace {

// Where a copy of a handle was made (a placed one): the same points at the ends and the middle.
template <class Handle>
void ExpectSamePlaces(const Handle &a, const Handle &b, double f, double l)
{
    ASSERT_FALSE(a.IsNull());
    ASSERT_FALSE(b.IsNull());
    for (double t : {f, 0.5 * (f + l), l})
        EXPECT_EQ(a->Value(t).Distance(b->Value(t)), 0.0);
}

} // namespace

TEST(KernelRecordReads, FaceSurfaceAndEdgeCurveAnswerAsBRepTool)
{
    const zem::fixtures::CorpusModel model = zem::fixtures::CorpusModelNamed("Top");
    ASSERT_TRUE(zem::fixtures::CorpusModelPresent(model)) << model.path << " is missing";
    TopoDS_Shape part;
    BRep_Builder b;
    ASSERT_TRUE(BRepTools::Read(part, model.path.c_str(), b));
    gp_Trsf moved, turned;
    moved.SetTranslation(gp_Vec(100, 0, 0));
    turned.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.7);
    // A sphere's poles: edges without a curve in space. An edge whose curve is placed in it.
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(5).Shape();
    TopoDS_Edge placedCurve;
    b.MakeEdge(placedCurve);
    b.UpdateEdge(placedCurve, new Geom_Line(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), TopLoc_Location(moved), 1e-7);
    b.Range(placedCurve, 0, 3);
    TopoDS_Face placedSurface;
    b.MakeFace(placedSurface, new Geom_Plane(gp::XOY()), TopLoc_Location(turned), 1e-7);
    TopoDS_Compound all;
    b.MakeCompound(all);
    for (const TopoDS_Shape &s : {part, sphere, TopoDS_Shape(placedCurve), TopoDS_Shape(placedSurface)}) {
        b.Add(all, s);
        b.Add(all, s.Moved(TopLoc_Location(moved)));
        b.Add(all, s.Moved(TopLoc_Location(turned) * TopLoc_Location(moved)));
    }
    int faces = 0, edges = 0, placedFaces = 0, placedSurfaces = 0, placedEdges = 0, curveless = 0, placedCurves = 0;
    for (TopExp_Explorer x(all, TopAbs_FACE); x.More(); x.Next(), ++faces) {
        const TopoDS_Face &f = TopoDS::Face(x.Current());
        placedFaces += !f.Location().IsIdentity();
        TopLoc_Location ours, theirs;
        const Handle(Geom_Surface) &s = lxs::FaceSurface::Of(f, ours);
        ASSERT_EQ(s, BRep_Tool::Surface(f, theirs));
        ASSERT_TRUE(ours.IsEqual(theirs));
        const Handle(Geom_Surface) mine = lxs::FaceSurface::Of(f), bare = BRep_Tool::Surface(f);
        placedSurfaces += f.Location().IsIdentity() && !ours.IsIdentity();
        if (ours.IsIdentity())
            ASSERT_EQ(mine, bare);
        else
            for (double u : {0.1, 0.7})
                ASSERT_EQ(mine->Value(u, 0.3).Distance(bare->Value(u, 0.3)), 0.0);
    }
    for (TopExp_Explorer x(all, TopAbs_EDGE); x.More(); x.Next(), ++edges) {
        const TopoDS_Edge &e = TopoDS::Edge(x.Current());
        placedEdges += !e.Location().IsIdentity();
        TopLoc_Location ours, theirs;
        double f1 = 1, l1 = 2, f2 = 3, l2 = 4;
        const Handle(Geom_Curve) &c = lxs::EdgeCurve::Of(e, ours, f1, l1);
        ASSERT_EQ(c, BRep_Tool::Curve(e, theirs, f2, l2));
        ASSERT_TRUE(ours.IsEqual(theirs));
        ASSERT_EQ(f1, f2);
        ASSERT_EQ(l1, l2);
        curveless += c.IsNull();
        double f3 = 5, l3 = 6, f4 = 7, l4 = 8;
        const Handle(Geom_Curve) mine = lxs::EdgeCurve::Of(e, f3, l3), bare = BRep_Tool::Curve(e, f4, l4);
        ASSERT_EQ(f3, f4);
        ASSERT_EQ(l3, l4);
        if (c.IsNull() || ours.IsIdentity()) {
            ASSERT_EQ(mine, bare);
        } else {
            placedCurves += e.Location().IsIdentity();
            ExpectSamePlaces(mine, bare, f3, l3);
        }
    }
    EXPECT_GT(faces, 100);
    EXPECT_GT(edges, 300);
    EXPECT_GT(placedFaces, faces / 2);
    EXPECT_GT(placedEdges, edges / 2);
    EXPECT_GT(placedSurfaces, 0);
    EXPECT_GT(curveless, 0);
    EXPECT_GT(placedCurves, 0);
}
