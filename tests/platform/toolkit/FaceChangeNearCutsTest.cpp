// A vertex's place is cut from its edges' curves by the faces around it; a b-spline curve is cut
// first over its stretch near the expected place only, with the least distance of the rest of the
// curve, so that a nearer cut beyond the stretch is never missed. On Bottom's b-spline edges, from
// a hair off each end and from the middle, against the faces around each end: the near cuts are
// cuts within the stretch, no cut of the whole curve beyond it lies nearer than the rest, and where
// the curve beyond the stretch is told apart from another edge's curve at the vertex, no point of
// it comes within the tolerance of that curve.
#include "FaceChangeSupportTest.h"

#include "FaceChangeNearCuts.h"
#include "FaceChangeReshapedEdges.h"
#include "FaceChangeTools.h"

#include <lithocore/lx_state_occt.h>

#include <BRep_Tool.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace kwmtest;
namespace fc = kwm::facechange;

namespace {

} // namespace

TEST_F(ToolkitTest, CorpusNearCutsMissNoNearerCutOfTheWholeCurve)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    TopoDS_Shape shape;
    ASSERT_EQ(lxs::BodyShape(bodies[0], &shape), 0);
    TopTools_IndexedMapOfShape edges;
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
    TopTools_IndexedDataMapOfShapeListOfShape facesOfVertex, facesOfEdge, edgesOfVertex;
    TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_FACE, facesOfVertex);
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, facesOfEdge);
    TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_EDGE, edgesOfVertex);
    int asked = 0, near = 0, beyond = 0, apart = 0;
    for (int i = 1; i <= edges.Extent(); ++i) {
        const TopoDS_Edge &e = TopoDS::Edge(edges(i));
        double f0, f1;
        Handle(Geom_Curve) c = BRep_Tool::Curve(e, f0, f1);
        if (c.IsNull() || !fc::Basis(c)->IsKind(STANDARD_TYPE(Geom_BSplineCurve)))
            continue;
        TopoDS_Vertex ends[2];
        TopExp::Vertices(e, ends[0], ends[1]);
        const gp_Pnt mid = c->Value((f0 + f1) / 2);
        for (const TopoDS_Vertex &v : ends) {
            if (v.IsNull())
                continue;
            bool apartAsked[2] = {false, false}; // (from each place, once: it holds for every face)
            for (const TopoDS_Shape &f : facesOfVertex.FindFromKey(v)) {
                bool holds = false;
                for (const TopoDS_Shape &g : facesOfEdge.FindFromKey(e))
                    holds = holds || g.IsSame(f);
                if (holds)
                    continue;
                const Handle(Geom_Surface) s = fc::SurfaceOfFace(TopoDS::Face(f));
                std::vector<fc::FaceChangeNearCuts::Cut> whole;
                if (!fc::FaceChangeNearCuts::Whole(c, s, whole))
                    continue;
                // A hair off the vertex (where a vertex is expected), and the edge's middle.
                const gp_Pnt at = BRep_Tool::Pnt(v);
                const gp_Pnt places[2] = {gp_Pnt(at.XYZ() + gp_XYZ(0.01, -0.02, 0.015)), mid};
                for (int pi = 0; pi < 2; ++pi) {
                    const gp_Pnt &p = places[pi];
                    ++asked;
                    std::vector<fc::FaceChangeNearCuts::Cut> cuts;
                    double rest = 0, a = 0, b = 0;
                    if (!fc::FaceChangeNearCuts::Near(c, s, p, cuts, rest, a, b))
                        continue;
                    ++near;
                    for (const fc::FaceChangeNearCuts::Cut &k : cuts) {
                        EXPECT_NEAR(c->Value(k.t).Distance(k.point), 0, 1e-6) << "edge " << i;
                        EXPECT_LT(fc::Distance(s, k.point), 1e-6) << "edge " << i;
                        EXPECT_TRUE(k.t >= a - 1e-9 && k.t <= b + 1e-9) << "edge " << i;
                    }
                    // Every cut of the whole curve beyond the stretch lies no nearer than the rest.
                    for (const fc::FaceChangeNearCuts::Cut &w : whole)
                        if (w.t < a - 1e-9 || w.t > b + 1e-9) {
                            ++beyond;
                            EXPECT_GE(w.point.Distance(p), rest - 1e-9) << "edge " << i;
                        }
                    // Curves apart beyond the stretch: no point there comes within the tolerance.
                    if (apartAsked[pi])
                        continue;
                    apartAsked[pi] = true;
                    for (const TopoDS_Shape &o : edgesOfVertex.FindFromKey(v)) {
                        double o0, o1;
                        Handle(Geom_Curve) oc = BRep_Tool::Curve(TopoDS::Edge(o), o0, o1);
                        if (o.IsSame(e) || oc.IsNull() || !fc::FaceChangeNearCuts::Apart(c, a, b, oc, 1e-4))
                            continue;
                        ++apart;
                        for (int n = 0; n <= 60; ++n) {
                            const double t = c->FirstParameter() + (c->LastParameter() - c->FirstParameter()) * n / 60;
                            double ot, od;
                            if ((t < a - 1e-9 || t > b + 1e-9) && fc::FootOrEnd(oc, c->Value(t), ot, od)) {
                                EXPECT_GT(od, 1e-4) << "edge " << i;
                            }
                        }
                    }
                }
            }
        }
    }
    // Cuts both within the stretch and only beyond it were asked about.
    EXPECT_GT(near, 0);
    EXPECT_GT(beyond, 0);
    EXPECT_GT(apart, 0);
    EXPECT_GE(asked, near);
}
