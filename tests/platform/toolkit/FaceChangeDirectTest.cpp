// The touched faces rebuilt straight from the change (a moved face and its rim edges) against
// the general modifier: each change runs on two copies of one body, once each way, and the two
// results must be the same body, entity for entity (geometry, intervals, precisions), valid and
// of the expected volume, every old tag kept.
#include "FaceChangeSupportTest.h"

#include "FaceChangeDirect.h"
#include "FaceChangeModification.h"
#include "fixtures/Fixtures.h"

#include <lithocore/lx_state_occt.h>

#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_DataMapOfShapeShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <functional>
#include <string>

using namespace kwmtest;

namespace {

const double kPi = 3.14159265358979323846;

struct Case {
    const char *name;
    std::function<int()> make;
    // The faces and their change; answers the expected volume change.
    std::function<double(int body, ChangeCall &)> setup;
    bool direct; // whether the rebuild goes straight
};

// The radius of a cylindrical face.
double Radius(int face)
{
    int surf = 0;
    EXPECT_EQ(LX_FACE_ask_surf(face, &surf), 0);
    LX_CYL_sf_t sf{};
    EXPECT_EQ(LX_CYL_ask(surf, &sf), 0);
    return sf.radius;
}

struct Outcome {
    int code = -1;
    std::string text;
    double before = 0, after = 0, expected = 0;
    bool valid = false, live = false;
};

Outcome ChangeOnce(const Case &c, bool direct)
{
    kwm::FaceChangeDirect::Enabled() = direct;
    Outcome o;
    const int body = c.make();
    const std::vector<int> tags = AllTags(body);
    ChangeCall call;
    o.before = Volume(body);
    o.expected = o.before + c.setup(body, call);
    o.code = call.Run();
    o.after = Volume(body);
    o.valid = Valid(body);
    o.live = AllLive(tags);
    o.text = zem::fixtures::Describe(body, true);
    kwm::FaceChangeDirect::Enabled() = true;
    return o;
}

TEST_F(ToolkitTest, FaceChangeStraightRebuildGivesTheBodyTheGeneralModifierGives)
{
    const std::vector<Case> cases = {
        {"holed block, top up",
         [] { return zem::fixtures::BlockWithHoleGrid(3, 3); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 15, 15, 30, LX_CLASS_plane), Transform(Translation(0, 0, 2)));
             return (900 - 9 * kPi * 4) * 2;
         },
         true},
        {"holed block, bottom offset out",
         [] { return zem::fixtures::BlockWithHoleGrid(3, 2); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 15, 10, 0, LX_CLASS_plane), Offset(1.5));
             return (600 - 6 * kPi * 4) * 1.5;
         },
         true},
        {"holed block, side across",
         [] { return zem::fixtures::BlockWithHoleGrid(2, 2); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 20, 10, 15, LX_CLASS_plane), Transform(Translation(3, 0, 0)));
             return 20.0 * 30 * 3;
         },
         true},
        {"boss top up",
         [] { return zem::fixtures::BlockWithBoss(); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 5, 10, 34, LX_CLASS_plane), Transform(Translation(0, 0, 1)));
             return kPi * 9;
         },
         true},
        {"hole widened",
         [] { return zem::fixtures::BlockWithHole(); },
         [](int body, ChangeCall &call) {
             const int hole = FaceNear(body, 5, 10, 15, LX_CLASS_cyl);
             const double r = Radius(hole);
             call.Add(hole, Offset(0.5));
             // The hole's face looks towards its axis: out along it narrows the hole.
             return kPi * (r * r - (r - 0.5) * (r - 0.5)) * 30;
         },
         true},
        {"top of a block with a filleted edge up",
         [] { return zem::fixtures::FilletedTopBlock(100, 60, 40, 5, 10); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 50, 30, 0, LX_CLASS_plane), Transform(Translation(0, 0, -2)));
             return (100.0 * 60 - kPi * 100) * 2;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const long built = kwm::FaceChangeDirect::Built();
        const Outcome general = ChangeOnce(c, false);
        EXPECT_EQ(kwm::FaceChangeDirect::Built(), built);
        const Outcome direct = ChangeOnce(c, true);
        EXPECT_EQ(kwm::FaceChangeDirect::Built() > built, c.direct);
        EXPECT_EQ(direct.code, 0);
        EXPECT_EQ(general.code, 0);
        EXPECT_TRUE(direct.valid);
        EXPECT_TRUE(direct.live);
        EXPECT_NEAR(direct.after, direct.expected, 1e-6 * direct.before);
        EXPECT_NEAR(direct.after, general.after, 1e-9 * direct.before);
        EXPECT_EQ(direct.text, general.text);
    }
}

TEST_F(ToolkitTest, FaceChangeStraightRebuildListsWhatItMadeAsTheInputIsWalked)
{
    // A face carried up by a translation (the holed block's top, a boss's top, the holed block's
    // top on a slant), its edges and vertices with it, and every face round them: what the
    // rebuild made anew, listed as a walk of the input meets each vertex and edge first (in that
    // order, with that sense), as the history is noted.
    struct Row {
        const char *name;
        std::function<int()> make;
        double x, y, z; // a point of the face moved
        gp_Vec by;
    };
    const std::vector<Row> rows = {
        {"holed block's top up", [] { return zem::fixtures::BlockWithHoleGrid(3, 3); }, 15, 15, 30, gp_Vec(0, 0, 2)},
        {"holed block's top on a slant", [] { return zem::fixtures::BlockWithHoleGrid(2, 3); }, 10, 15, 30,
         gp_Vec(0.5, 0.25, 1)},
        {"boss top up", [] { return zem::fixtures::BlockWithBoss(); }, 5, 10, 34, gp_Vec(0, 0, 1)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int body = row.make();
        const int tag = FaceNear(body, row.x, row.y, row.z, LX_CLASS_plane);
        TopoDS_Shape shape, moved;
        ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
        ASSERT_EQ(lxs::ShapeOfTag(body, tag, &moved), 0);
        gp_Trsf t;
        t.SetTranslation(row.by);
        Handle(kwm::FaceChangeModification) mod = new kwm::FaceChangeModification(1e-6);
        const TopoDS_Face top = TopoDS::Face(moved);
        mod->surfaces.Bind(top, Handle(Geom_Surface)::DownCast(BRep_Tool::Surface(top)->Transformed(t)));
        mod->faceTransforms.Bind(top, t);
        for (TopExp_Explorer e(top, TopAbs_EDGE); e.More(); e.Next()) {
            double first = 0, last = 0;
            const Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(e.Current()), first, last);
            mod->curves.Bind(e.Current(), Handle(Geom_Curve)::DownCast(c->Transformed(t)));
            mod->edgeTransforms.Bind(e.Current(), t);
        }
        for (TopExp_Explorer v(top, TopAbs_VERTEX); v.More(); v.Next())
            mod->points.Bind(v.Current(), BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).Transformed(t));
        // The moved face and every face round it, in the body's order.
        TopTools_IndexedMapOfShape near;
        TopExp::MapShapes(top, TopAbs_VERTEX, near);
        BRep_Builder builder;
        TopoDS_Compound input;
        builder.MakeCompound(input);
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
            bool round = false;
            for (TopExp_Explorer v(f.Current(), TopAbs_VERTEX); v.More() && !round; v.Next())
                round = near.Contains(v.Current());
            if (round)
                builder.Add(input, f.Current());
        }
        kwm::FaceChangeDirect direct(input, *mod, [](const TopoDS_Shape &) { return true; });
        ASSERT_TRUE(direct.IsDone());
        // What the result holds: a shape of the input missing from it was made anew.
        TopTools_IndexedMapOfShape result;
        TopExp::MapShapes(direct.Result(), result);
        // The walk: each vertex and edge when first met, as met; kept those made anew.
        std::vector<TopoDS_Shape> vertices, edges;
        TopTools_IndexedMapOfShape seen;
        auto first = [&](const TopoDS_Shape &s) {
            const int had = seen.Extent();
            return seen.Add(s) > had && !result.Contains(s);
        };
        for (TopExp_Explorer v(input, TopAbs_VERTEX); v.More(); v.Next())
            if (first(v.Current()))
                vertices.push_back(v.Current());
        for (TopExp_Explorer e(input, TopAbs_EDGE); e.More(); e.Next())
            if (first(e.Current()))
                edges.push_back(e.Current());
        EXPECT_EQ(vertices.size(), size_t(mod->points.Extent()));
        EXPECT_GE(edges.size(), size_t(mod->curves.Extent()));
        for (const auto &[made, walked] : {std::pair(&direct.RebuiltVertices(), &vertices),
                                           std::pair(&direct.RebuiltEdges(), &edges)}) {
            ASSERT_EQ(made->size(), walked->size());
            for (size_t k = 0; k < made->size(); ++k) {
                const auto &[was, now] = (*made)[k];
                EXPECT_TRUE(was.IsEqual((*walked)[k])) << k;
                // Its image is in the result, in the sense listed.
                EXPECT_TRUE(result.Contains(now)) << k;
                EXPECT_EQ(now.Orientation(), was.Orientation()) << k;
                EXPECT_FALSE(now.IsSame(was)) << k;
            }
        }
        // Each face's image is the result's face at its place; the images of its loops stand
        // in its loops' places: the k-th holds the k-th loop's edges in turn, each kept or made
        // anew from it.
        TopTools_DataMapOfShapeShape imageOf;
        for (const auto &[was, now] : direct.RebuiltEdges())
            imageOf.Bind(was, now);
        size_t at = 0;
        TopoDS_Iterator made(direct.Result());
        for (TopoDS_Iterator f(input); f.More(); f.Next(), made.Next(), ++at) {
            ASSERT_TRUE(made.More());
            EXPECT_TRUE(direct.FaceImage(at).IsEqual(made.Value())) << at;
            EXPECT_EQ(direct.FaceImage(at).Orientation(), f.Value().Orientation()) << at;
            size_t k = 0;
            for (TopoDS_Iterator w(f.Value().Oriented(TopAbs_FORWARD)); w.More(); w.Next(), ++k) {
                ASSERT_LT(k, direct.LoopImages(at).size()) << at;
                const TopoDS_Shape &loop = direct.LoopImages(at)[k];
                EXPECT_EQ(loop.Orientation(), w.Value().Orientation()) << at << " " << k;
                TopoDS_Iterator e(w.Value()), n(loop.Oriented(w.Value().Orientation()));
                for (; e.More() && n.More(); e.Next(), n.Next()) {
                    const TopoDS_Shape *image = imageOf.Seek(e.Value());
                    EXPECT_TRUE(n.Value().IsSame(image ? *image : e.Value())) << at << " " << k;
                    EXPECT_EQ(n.Value().Orientation(), e.Value().Orientation()) << at << " " << k;
                }
                EXPECT_EQ(e.More(), n.More()) << at << " " << k;
            }
            EXPECT_EQ(k, direct.LoopImages(at).size()) << at;
        }
        EXPECT_FALSE(made.More());
    }
}


TEST_F(ToolkitTest, FaceChangeStraightRebuildRangesAnEdgeBeforeItsParameterCurvesAsAfter)
{
    // The rebuild gives a new edge its range before its parameter curves go in: each edge of the
    // holed block (circles, seams, lines), made again with its curve, a new range and the
    // parameter curves on its faces, is the same whichever comes first: the range of the curve
    // and of each parameter curve, their end points and whether the edge closes.
    const int body = zem::fixtures::BlockWithHoleGrid(2, 2);
    TopoDS_Shape shape;
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    TopTools_IndexedDataMapOfShapeListOfShape holders;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, holders);
    BRep_Builder b;
    int compared = 0;
    for (int k = 1; k <= holders.Extent(); ++k) {
        const TopoDS_Edge was = TopoDS::Edge(holders.FindKey(k).Oriented(TopAbs_FORWARD));
        double first = 0, last = 0;
        const Handle(Geom_Curve) curve = BRep_Tool::Curve(was, first, last);
        ASSERT_FALSE(curve.IsNull());
        const double to = last - 0.25 * (last - first); // shorter, so that it differs
        TopoDS_Edge made[2];
        for (int order = 0; order < 2; ++order) {
            b.MakeEdge(made[order]);
            b.UpdateEdge(made[order], curve, TopLoc_Location(), BRep_Tool::Tolerance(was));
            if (order == 0)
                b.Range(made[order], first, to);
            for (const TopoDS_Shape &f : holders(k)) {
                const TopoDS_Face face = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
                TopLoc_Location l;
                const Handle(Geom_Surface) s = BRep_Tool::Surface(face, l);
                double a = 0, z = 0;
                if (BRep_Tool::IsClosed(was, face))
                    b.UpdateEdge(made[order], BRep_Tool::CurveOnSurface(was, face, a, z),
                                 BRep_Tool::CurveOnSurface(TopoDS::Edge(was.Reversed()), face, a, z), s, l, 1e-7);
                else
                    b.UpdateEdge(made[order], BRep_Tool::CurveOnSurface(was, face, a, z), s, l, 1e-7);
            }
            if (order == 1)
                b.Range(made[order], first, to);
        }
        SCOPED_TRACE(k);
        double f0 = 0, l0 = 0, f1 = 0, l1 = 0;
        BRep_Tool::Range(made[0], f0, l0);
        BRep_Tool::Range(made[1], f1, l1);
        EXPECT_EQ(f0, f1);
        EXPECT_EQ(l0, l1);
        EXPECT_EQ(l0, to);
        EXPECT_EQ(BRep_Tool::IsClosed(made[0]), BRep_Tool::IsClosed(made[1]));
        for (const TopoDS_Shape &f : holders(k))
            for (const TopAbs_Orientation o : {TopAbs_FORWARD, TopAbs_REVERSED}) {
                const TopoDS_Face face = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
                double a[2], z[2];
                gp_Pnt2d p[2], q[2];
                for (int order = 0; order < 2; ++order) {
                    const TopoDS_Edge e = TopoDS::Edge(made[order].Oriented(o));
                    ASSERT_FALSE(BRep_Tool::CurveOnSurface(e, face, a[order], z[order]).IsNull());
                    BRep_Tool::UVPoints(e, face, p[order], q[order]);
                }
                EXPECT_EQ(a[0], a[1]);
                EXPECT_EQ(z[0], z[1]);
                EXPECT_EQ(z[0], to);
                EXPECT_EQ(p[0].Distance(p[1]), 0.0);
                EXPECT_EQ(q[0].Distance(q[1]), 0.0);
                ++compared;
            }
    }
    EXPECT_GT(compared, 40);
}

} // namespace
