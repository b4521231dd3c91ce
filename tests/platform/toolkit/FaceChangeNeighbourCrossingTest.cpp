// The pair clash check on neighbours whose section curves are the unfitted walks: a b-spline top
// bent down through the side it shares an edge with is still found crossing it away from that
// edge, and the same top left flat meets the side only along it (as the face change reads the
// pair's meetings against the edges the two share).
#include "FaceChangeSupportTest.h"

#include "BodyOp.h"
#include "FaceChangeTools.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <string>
#include <vector>

using namespace kwmtest;

namespace {

// The face of the shape whose centre of box is nearest the point.
TopoDS_Face FaceNearest(const TopoDS_Shape &shape, const gp_Pnt &p)
{
    TopoDS_Face best;
    double least = 1e300;
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
        BRepAdaptor_Surface s(TopoDS::Face(x.Current()));
        const gp_Pnt c = s.Value(0.5 * (s.FirstUParameter() + s.LastUParameter()),
                                 0.5 * (s.FirstVParameter() + s.LastVParameter()));
        if (c.Distance(p) < least) {
            least = c.Distance(p);
            best = TopoDS::Face(x.Current());
        }
    }
    return best;
}

struct Bend {
    std::string name;
    double dx, dz;   // the top's inner poles moved by these (out past the side, and down)
    bool crossing;   // the top then crosses the side away from their shared edge
};

} // namespace

TEST_F(ToolkitTest, FaceChangePairCheckFindsANeighbourCrossedAwayFromTheirEdge)
{
    const double w = 20, d = 10, h = 8, tol = 1e-6;
    const std::vector<Bend> bends = {
        {"top left flat", 0, 0, false},
        {"top bent down through the side", -0.6 * w, -0.5 * h, true},
    };
    for (const Bend &bend : bends) {
        SCOPED_TRACE(bend.name);
        // Every face a b-spline, the top's of degree 3 so that its inner poles move and its
        // boundary (the edges it shares) stays.
        const TopoDS_Shape box =
            BRepBuilderAPI_Copy(BRepBuilderAPI_NurbsConvert(BRepPrimAPI_MakeBox(w, d, h).Shape()).Shape()).Shape();
        const TopoDS_Face top = FaceNearest(box, gp_Pnt(w / 2, d / 2, h));
        const TopoDS_Face side = FaceNearest(box, gp_Pnt(0, d / 2, h / 2));
        ASSERT_FALSE(top.IsNull() || side.IsNull() || top.IsSame(side));
        TopLoc_Location at;
        Handle(Geom_BSplineSurface) s =
            Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(top, at)->Copy());
        ASSERT_FALSE(s.IsNull());
        s->IncreaseDegree(3, 3);
        for (int i = 2; i < s->NbUPoles(); ++i)
            for (int j = 2; j < s->NbVPoles(); ++j) {
                const gp_Pnt p = s->Pole(i, j);
                s->SetPole(i, j, gp_Pnt(p.X() + bend.dx, p.Y(), p.Z() + bend.dz));
            }
        // The edges' curves on the top laid on its new surface: the same parameters.
        std::vector<std::pair<TopoDS_Edge, Handle(Geom2d_Curve)>> onTop;
        for (TopExp_Explorer x(top, TopAbs_EDGE); x.More(); x.Next()) {
            double f, l;
            onTop.emplace_back(TopoDS::Edge(x.Current()), BRep_Tool::CurveOnSurface(TopoDS::Edge(x.Current()), top, f, l));
        }
        BRep_Builder builder;
        builder.UpdateFace(top, s, at, BRep_Tool::Tolerance(top));
        for (const auto &[e, c] : onTop)
            builder.UpdateEdge(e, c, top, BRep_Tool::Tolerance(e));
        TopoDS_Compound two;
        builder.MakeCompound(two);
        builder.Add(two, top);
        builder.Add(two, side);
        EXPECT_TRUE(BRepCheck_Analyzer(top).IsValid()) << "the bent top keeps its edges";

        std::vector<std::vector<gp_Pnt>> meetings;
        bool failed = true;
        const auto found = kwm::BodyOp::SelfInterferences(two, &meetings, false, &failed);
        EXPECT_FALSE(failed);
        std::vector<TopoDS_Edge> shared;
        TopTools_IndexedMapOfShape sideEdges;
        TopExp::MapShapes(side, TopAbs_EDGE, sideEdges);
        for (TopExp_Explorer x(top, TopAbs_EDGE); x.More(); x.Next())
            if (sideEdges.Contains(x.Current()))
                shared.push_back(TopoDS::Edge(x.Current()));
        ASSERT_EQ(shared.size(), 1u);
        // As the face change reads a neighbour pair: faces meeting as faces, somewhere off the
        // edges they share.
        bool crossing = false;
        for (size_t k = 0; k < found.size(); ++k)
            if (found[k].first.ShapeType() == TopAbs_FACE && found[k].second.ShapeType() == TopAbs_FACE &&
                !kwm::facechange::OnEdges(meetings[k], shared, 10 * tol)) {
                crossing = true;
                // The crossing's points lie on both faces, below the shared edge.
                for (const gp_Pnt &p : meetings[k]) {
                    EXPECT_NEAR(p.X(), 0, 1e-4);
                    EXPECT_LT(p.Z(), h + 1e-4);
                }
            }
        EXPECT_EQ(crossing, bend.crossing);
    }
}
