// The plane projections kept for a face change's readers: a reader gets what the shape tool
// gives (a curve of its own, changed by nobody else), and an edge changed or given a curve on the
// plane afterwards is read afresh.
#include "PlaneCurveStore.h"

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Plane.hxx>
#include <gp_Pln.hxx>

using kwm::PlaneCurveStore;

namespace {

// A plane face and a straight edge above it that holds no curve on it, read as the tool reads it.
struct EdgeOverPlane {
    TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), -10, 10, -10, 10).Face();
    TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(gp_Pnt(1, 2, 3), gp_Pnt(4, 6, 3)).Edge();
};

void ExpectSameCurve(const Handle(Geom2d_Curve) &made, double f0, double l0, const Handle(Geom2d_Curve) &read,
                     double f1, double l1)
{
    ASSERT_FALSE(made.IsNull());
    ASSERT_FALSE(read.IsNull());
    EXPECT_EQ(f0, f1);
    EXPECT_EQ(l0, l1);
    EXPECT_EQ(made->DynamicType(), read->DynamicType());
    for (double t : {f0, 0.5 * (f0 + l0), l0}) {
        EXPECT_EQ(made->Value(t).X(), read->Value(t).X());
        EXPECT_EQ(made->Value(t).Y(), read->Value(t).Y());
    }
}

} // namespace

TEST(PlaneCurveStore, EachReaderGetsTheToolsCurveOfItsOwn)
{
    EdgeOverPlane e;
    double f0, l0;
    const Handle(Geom2d_Curve) made = BRep_Tool::CurveOnSurface(e.edge, e.face, f0, l0);
    PlaneCurveStore store;
    for (int reading = 0; reading < 3; ++reading) {
        double f1, l1;
        Handle(Geom2d_Curve) read = PlaneCurveStore::CurveOnSurface(e.edge, e.face, f1, l1);
        ExpectSameCurve(made, f0, l0, read, f1, l1);
        EXPECT_NE(read.get(), made.get());
        read->Translate(gp_Vec2d(5, 5)); // a reader's own: the next reading must not see it
    }
}

TEST(PlaneCurveStore, AnEdgeChangedOrGivenACurveOnThePlaneIsReadAfresh)
{
    EdgeOverPlane e;
    PlaneCurveStore store;
    double f, l;
    ASSERT_FALSE(PlaneCurveStore::CurveOnSurface(e.edge, e.face, f, l).IsNull());
    // A new range: the projection's reach follows it.
    BRep_Builder().Range(e.edge, 0.25 * f + 0.75 * l, l);
    double f0, l0, f1, l1;
    Handle(Geom2d_Curve) made = BRep_Tool::CurveOnSurface(e.edge, e.face, f0, l0);
    const Handle(Geom2d_Curve) read = PlaneCurveStore::CurveOnSurface(e.edge, e.face, f1, l1);
    ExpectSameCurve(made, f0, l0, read, f1, l1);
    // A curve stored on the plane: that very curve is the answer, as the tool gives it.
    Handle(Geom2d_Curve) stored = new Geom2d_Line(gp_Pnt2d(7, 7), gp_Dir2d(1, 0));
    BRep_Builder().UpdateEdge(e.edge, stored, e.face, 1e-7);
    EXPECT_EQ(PlaneCurveStore::CurveOnSurface(e.edge, e.face, f1, l1).get(), stored.get());
}
