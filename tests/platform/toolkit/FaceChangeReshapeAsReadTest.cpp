// A free-form round that was not quite tangent to a neighbour as read (the file calls the edge
// smooth; the round leaves the front at a small angle that comes and goes along its middle) is
// reshaped as the top turns: it keeps to the front as closely as it did as read, angle for angle
// along the edge, and stays tangent to the top. Before, the reshape asked it tangent to the front
// outright, which no smooth field of the reshape gives so locally, and the change was refused.
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include <lithocore/lx_testing_occt.h>

#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_BSplineSurface.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

// The block 60 x 40 x 30 with its top front edge (y = 0, z = 30) rounded at r 5 by a B-spline
// face whose second row of poles from the front, over the middle of its length, is pushed in by
// the share `bend` of its distance from the first: the round leaves the front at up to about that
// angle there and tangent elsewhere, its edges as they were. The edge with the front is marked
// smooth, as a file marks it. With off, the round's edge row of poles over the middle is pushed
// out of the front by that much as well: the round ends up to that far off the front there, as a
// file's round may, and its edge with the front (and that edge's ends) carry the tolerance tol.
LX_TAG_t BentRoundBlock(double bend, double off = 0, double tol = 0)
{
    try {
        TopoDS_Shape box = BRepPrimAPI_MakeBox(60, 40, 30).Shape();
        BRepFilletAPI_MakeFillet fillet(box);
        for (TopExp_Explorer x(box, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge &e = TopoDS::Edge(x.Current());
            const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(e)), b = BRep_Tool::Pnt(TopExp::LastVertex(e));
            if (std::abs(a.Y()) < 1e-9 && std::abs(b.Y()) < 1e-9 && std::abs(a.Z() - 30) < 1e-9 && std::abs(b.Z() - 30) < 1e-9)
                fillet.Add(5, e);
        }
        BRepBuilderAPI_Sewing sew(std::max(1e-6, 2 * off));
        for (TopExp_Explorer x(fillet.Shape(), TopAbs_FACE); x.More(); x.Next()) {
            const TopoDS_Face &f = TopoDS::Face(x.Current());
            if (BRepAdaptor_Surface(f).GetType() != GeomAbs_Cylinder) {
                sew.Add(f);
                continue;
            }
            const TopoDS_Face round = TopoDS::Face(BRepBuilderAPI_NurbsConvert(f, true).Shape());
            const Handle(Geom_BSplineSurface) s = Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(round));
            if (s.IsNull())
                return 0;
            double u0, u1, v0, v1;
            s->Bounds(u0, u1, v0, v1);
            // Which parameter runs along x, and which end of the other lies on the front.
            const bool alongV = std::abs(s->Value(u0, v1).X() - s->Value(u0, v0).X()) > 1;
            if (alongV) {
                s->IncreaseDegree(std::max(3, s->UDegree()), 3);
                for (int k = 1; k <= 2; ++k)
                    s->InsertUKnot(u0 + (u1 - u0) * k / 3, 1, 1e-12);
                for (int k = 1; k < 6; ++k)
                    s->InsertVKnot(v0 + (v1 - v0) * k / 6, 1, 1e-12);
            } else {
                s->IncreaseDegree(3, std::max(3, s->VDegree()));
                for (int k = 1; k <= 2; ++k)
                    s->InsertVKnot(v0 + (v1 - v0) * k / 3, 1, 1e-12);
                for (int k = 1; k < 6; ++k)
                    s->InsertUKnot(u0 + (u1 - u0) * k / 6, 1, 1e-12);
            }
            const int across = alongV ? s->NbUPoles() : s->NbVPoles(), along = alongV ? s->NbVPoles() : s->NbUPoles();
            auto pole = [&](int i, int j) -> gp_Pnt { return alongV ? s->Pole(i, j) : s->Pole(j, i); };
            const bool frontFirst = std::abs(pole(1, 1).Y()) < 1e-9;
            const int first = frontFirst ? 1 : across, second = frontFirst ? 2 : across - 1;
            // The middle column of poles along x, pushed in (along +y) from the front.
            const int mid = (along + 1) / 2;
            const gp_Pnt p = pole(second, mid);
            const double push = bend * pole(first, mid).Distance(p);
            const gp_Pnt q(p.X(), p.Y() + push, p.Z());
            if (alongV)
                s->SetPole(second, mid, q);
            else
                s->SetPole(mid, second, q);
            const gp_Pnt e = pole(first, mid), out(e.X(), e.Y() - off, e.Z());
            if (alongV)
                s->SetPole(first, mid, out);
            else
                s->SetPole(mid, first, out);
            sew.Add(round);
        }
        sew.Perform();
        TopExp_Explorer shells(sew.SewedShape(), TopAbs_SHELL);
        if (!shells.More())
            return 0;
        BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(shells.Current()));
        if (!solid.IsDone())
            return 0;
        ShapeFix_Shape fix(solid.Solid());
        fix.Perform();
        const TopoDS_Shape shape = fix.Shape();
        // The round's edge with the front marked smooth.
        TopTools_IndexedDataMapOfShapeListOfShape faces;
        TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
        BRep_Builder build;
        for (int i = 1; i <= faces.Extent(); ++i) {
            const TopoDS_Edge &e = TopoDS::Edge(faces.FindKey(i));
            const TopTools_ListOfShape &two = faces(i);
            if (two.Extent() != 2)
                continue;
            const TopoDS_Face &a = TopoDS::Face(two.First()), &b = TopoDS::Face(two.Last());
            auto isFront = [](const TopoDS_Face &f) {
                const BRepAdaptor_Surface s(f);
                return s.GetType() == GeomAbs_Plane && s.Plane().Axis().Direction().IsParallel(gp::DY(), 1e-9) &&
                       std::abs(s.Plane().Location().Y()) < 1e-9;
            };
            const bool aRound = BRepAdaptor_Surface(a).GetType() == GeomAbs_BSplineSurface;
            const bool bRound = BRepAdaptor_Surface(b).GetType() == GeomAbs_BSplineSurface;
            if ((aRound && isFront(b)) || (bRound && isFront(a))) {
                build.Continuity(e, a, b, GeomAbs_G1);
                if (tol > BRep_Tool::Tolerance(e)) {
                    build.UpdateEdge(e, tol);
                    for (TopExp_Explorer v(e, TopAbs_VERTEX); v.More(); v.Next())
                        build.UpdateVertex(TopoDS::Vertex(v.Current()), std::max(tol, BRep_Tool::Tolerance(TopoDS::Vertex(v.Current()))));
                }
            }
        }
        LX_TAG_t body = 0;
        return LXT_body_from_shape(shape, 0, &body) == 0 ? body : 0;
    } catch (...) {
        return 0;
    }
}

// The angle between the two faces' normals at 21 points of the edge they share, along it.
std::vector<double> AnglesAlong(const TopoDS_Face &a, const TopoDS_Face &b)
{
    TopTools_IndexedMapOfShape ea, eb;
    TopExp::MapShapes(a, TopAbs_EDGE, ea);
    TopExp::MapShapes(b, TopAbs_EDGE, eb);
    std::vector<double> out;
    for (int i = 1; i <= ea.Extent() && out.empty(); ++i) {
        if (!eb.Contains(ea(i)))
            continue;
        double f, l;
        const Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(ea(i)), f, l);
        if (c.IsNull())
            continue;
        // Taken from the end at x = 0, so that two readings of a changed edge compare.
        const bool reversed = c->Value(f).X() > c->Value(l).X();
        for (int k = 0; k <= 20; ++k) {
            const gp_Pnt p = c->Value(reversed ? l - (l - f) * k / 20 : f + (l - f) * k / 20);
            gp_Dir n[2];
            int side = 0;
            for (const TopoDS_Face *face : {&a, &b}) {
                const Handle(Geom_Surface) s = BRep_Tool::Surface(*face);
                GeomAPI_ProjectPointOnSurf proj(p, s);
                if (proj.NbPoints() == 0)
                    return {};
                double u, v;
                proj.LowerDistanceParameters(u, v);
                GeomLProp_SLProps props(s, u, v, 1, 1e-9);
                if (!props.IsNormalDefined())
                    return {};
                n[side++] = props.Normal();
            }
            const double angle = n[0].Angle(n[1]);
            out.push_back(angle > M_PI / 2 ? M_PI - angle : angle);
        }
    }
    return out;
}

int TurnTop(int body, double angle)
{
    ChangeCall call;
    call.Add(FaceNear(body, 30, 20, 30, LX_CLASS_plane),
             Transform(Rotation(zem::fixtures::Vec(0, 40, 30), zem::fixtures::Vec(1, 0, 0), angle)));
    return call.Run();
}

} // namespace

TEST_F(ToolkitTest, FaceChangeFreeFormRoundReshapedKeepsTheAnglesItHadAsRead)
{
    struct Case {
        const char *name;
        double bend, turn;
    };
    const Case cases[] = {
        {"bent in by 1%, the top's front up", 0.01, -0.004},
        {"bent in by 3%, the top's front down", 0.03, 0.004},
    };
#if defined(__SANITIZE_ADDRESS__)
    const size_t run = 1; // each change costs many times as much under the sanitizers
#else
    const size_t run = std::size(cases);
#endif
    for (size_t i = 0; i < run; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        // The same block with its round not bent: the reshape's answer where nothing was off.
        const int plain = BentRoundBlock(0), body = BentRoundBlock(c.bend);
        ASSERT_TRUE(plain && body);
        ASSERT_TRUE(Valid(plain) && Valid(body));
        const int round = FaceNear(body, 30, 1.5, 28.5, LX_CLASS_bsurf);
        const int front = FaceNear(body, 30, 0, 12, LX_CLASS_plane);
        const int top = FaceNear(body, 30, 20, 30, LX_CLASS_plane);
        ASSERT_TRUE(round && front && top);
        const std::vector<double> was = AnglesAlong(FaceShape(body, round), FaceShape(body, front));
        ASSERT_EQ(was.size(), 21u);
        // As read: off the front along the middle, tangent at the ends.
        ASSERT_GT(*std::max_element(was.begin(), was.end()), 0.3 * c.bend);
        ASSERT_LT(was.front(), 1e-7);
        ASSERT_LT(was.back(), 1e-7);
        const double plainBefore = Volume(plain), before = Volume(body);
        const std::vector<int> tags = AllTags(body);

        ASSERT_EQ(TurnTop(plain, c.turn), 0);
        ASSERT_EQ(TurnTop(body, c.turn), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        EXPECT_EQ(SurfaceClass(round), LX_CLASS_bsurf);
        // Tangent to the top, on both; to the front as it was, point by point.
        const TopoDS_Face r = FaceShape(body, round);
        const Meeting onTop = Along(r, FaceShape(body, top)), onFront = Along(r, FaceShape(body, front));
        EXPECT_LT(onTop.off, 1e-7);
        EXPECT_LT(onTop.angle, 1e-7);
        EXPECT_LT(onFront.off, 1e-7);
        const std::vector<double> now = AnglesAlong(r, FaceShape(body, front));
        ASSERT_EQ(now.size(), was.size());
        for (size_t k = 0; k < was.size(); ++k) {
            EXPECT_LE(now[k], was[k] + 1e-6) << "at " << k << " of 20";
            EXPECT_NEAR(now[k], was[k], 1e-3 * was[k] + 1e-6) << "at " << k << " of 20";
        }
        // The bend's own volume is what it was: the two blocks differ after as before.
        const double plainAfter = Volume(plain), after = Volume(body);
        const double bendVolume = before - plainBefore;
        ASSERT_GT(std::abs(bendVolume), 0);
        EXPECT_NEAR(after - plainAfter, bendVolume, 1e-2 * std::abs(bendVolume) + 1e-9 * after);
        // And the plain block stays a prism along x, as the turn leaves it.
        EXPECT_NEAR(plainAfter, 60 * Amount(FaceNear(plain, 0, 20, 15, LX_CLASS_plane), 1e-10), 1e-7 * plainAfter);
    }
}

namespace {

// What a file's smooth edge keeps of its tangency, as the reshape holds it.
constexpr double kKeptAngle = 1e-4;

// How far the worst edge of the face (its points, at 21 along each) and the worst of their ends
// lie from the surfaces of the faces they bound, over its own tolerance: at most 1 when every
// edge and vertex there holds its faces within its tolerance.
double WorstOverTolerance(int body, int face)
{
    TopoDS_Shape shape;
    if (LXT_mirror_of(body, &shape) != 0)
        return INFINITY;
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces, vertexFaces;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_FACE, vertexFaces);
    auto off = [](const gp_Pnt &p, const TopTools_ListOfShape &faces) {
        double worst = 0;
        for (const TopoDS_Shape &f : faces) {
            GeomAPI_ProjectPointOnSurf proj(p, BRep_Tool::Surface(TopoDS::Face(f)));
            worst = std::max(worst, proj.NbPoints() > 0 ? proj.LowerDistance() : INFINITY);
        }
        return worst;
    };
    double worst = 0;
    for (TopExp_Explorer x(FaceShape(body, face), TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge &e = TopoDS::Edge(x.Current());
        double f, l;
        const Handle(Geom_Curve) c = BRep_Tool::Curve(e, f, l);
        if (c.IsNull() || !edgeFaces.Contains(e))
            return INFINITY;
        for (int k = 0; k <= 20; ++k)
            worst = std::max(worst, off(c->Value(f + (l - f) * k / 20), edgeFaces.FindFromKey(e)) / BRep_Tool::Tolerance(e));
        for (TopExp_Explorer v(e, TopAbs_VERTEX); v.More(); v.Next()) {
            const TopoDS_Vertex &vertex = TopoDS::Vertex(v.Current());
            worst = std::max(worst, off(BRep_Tool::Pnt(vertex), vertexFaces.FindFromKey(vertex)) / BRep_Tool::Tolerance(vertex));
        }
    }
    return worst;
}

} // namespace

// The round off the front as read by what its edge's tolerance says (a file's round, a little
// off the face it meets): the reshape pulls it onto the front as far as its field can and stops
// there, within what the edge keeps, where it asked a hundredth of a micrometre before and gave
// the change up. What is built from it holds every edge and vertex within its tolerance, and a
// second turn goes on from it. A round off by more than a sane tolerance is pulled on until it
// is within one (the field made finer where its solve stalls).
TEST_F(ToolkitTest, FaceChangeRoundOffItsNeighbourAsReadStopsWithinWhatItsEdgeKeeps)
{
    struct Case {
        const char *name;
        double off, turn;
    };
    const Case cases[] = {
        {"7e-6 off the front as read", 1e-5, 0.004},
        {"3.3e-5 off the front as read, the top turned the other way", 5e-5, -0.004},
        {"4e-4 off the front as read, the top turned ten times as far", 6e-4, 0.04},
    };
#if defined(__SANITIZE_ADDRESS__)
    const size_t first = 1; // each change costs many times as much under the sanitizers
#else
    const size_t first = 0;
#endif
    for (size_t i = first; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        const int plain = BentRoundBlock(0), body = BentRoundBlock(0, c.off);
        ASSERT_TRUE(plain && body);
        ASSERT_TRUE(Valid(plain) && Valid(body));
        const int round = FaceNear(body, 30, 1.5, 28.5, LX_CLASS_bsurf);
        const int front = FaceNear(body, 30, 0, 12, LX_CLASS_plane);
        const int top = FaceNear(body, 30, 20, 30, LX_CLASS_plane);
        ASSERT_TRUE(round && front && top);
        // As read: off the front by two thirds of the push, within the edge's tolerance.
        const Meeting was = Along(FaceShape(body, round), FaceShape(body, front));
        ASSERT_NEAR(was.off, c.off * 2 / 3, 0.05 * c.off);
        ASSERT_LE(WorstOverTolerance(body, round), 1);
        const std::vector<double> angles = AnglesAlong(FaceShape(body, round), FaceShape(body, front));
        ASSERT_EQ(angles.size(), 21u);
        const double plainBefore = Volume(plain), before = Volume(body);
        const double roundArea = Area(FaceShape(body, round));
        const std::vector<int> tags = AllTags(body);

        ASSERT_EQ(TurnTop(plain, c.turn), 0);
        ASSERT_EQ(TurnTop(body, c.turn), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        EXPECT_EQ(SurfaceClass(round), LX_CLASS_bsurf);
        // Nearer the front than as read, tangent to the top and to the front as it was.
        const TopoDS_Face r = FaceShape(body, round);
        const Meeting onTop = Along(r, FaceShape(body, top)), onFront = Along(r, FaceShape(body, front));
        EXPECT_LT(onFront.off, 0.5 * was.off);
        EXPECT_LT(onTop.off, 1e-7);
        EXPECT_LT(onTop.angle, kKeptAngle);
        const std::vector<double> now = AnglesAlong(r, FaceShape(body, front));
        ASSERT_EQ(now.size(), angles.size());
        for (size_t k = 0; k < now.size(); ++k)
            EXPECT_LE(now[k], angles[k] + kKeptAngle) << "at " << k << " of 20";
        EXPECT_LE(WorstOverTolerance(body, round), 1);
        // The volume as the plain block's, but for the round's pull onto the front: no more than
        // its area times how far off it was.
        const double plainAfter = Volume(plain), after = Volume(body);
        EXPECT_NEAR(after - plainAfter, before - plainBefore, roundArea * was.off);
        EXPECT_NEAR(plainAfter, 60 * Amount(FaceNear(plain, 0, 20, 15, LX_CLASS_plane), 1e-10), 1e-7 * plainAfter);

        // A second turn from the reshaped body: the round goes on with the top.
        ASSERT_EQ(TurnTop(plain, c.turn), 0);
        ASSERT_EQ(TurnTop(body, c.turn), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_LE(WorstOverTolerance(body, round), 1);
        const Meeting second = Along(FaceShape(body, round), FaceShape(body, top));
        EXPECT_LT(second.off, 1e-7);
        EXPECT_LT(second.angle, kKeptAngle);
        EXPECT_NEAR(Volume(body) - Volume(plain), before - plainBefore, roundArea * was.off);
    }
}

// The front round reshaped as the front tilts about its bottom edge, where it meets the left
// round (which stays) in a mitre: at the mitre's top the two rounds and the top are tangent, so
// the round's new edges cross the faces there at a graze and the corner has no sharp cut. The
// vertex is placed where the round's edges meet, on every edge within what it reaches; before, a
// cut a hair off the top's contact with the left round was taken and the change refused as
// needing a new edge there.
TEST_F(ToolkitTest, FaceChangeReshapedRoundMeetsItsMitreWhereItsNeighboursAreTangent)
{
    const double turns[] = {0.004, -0.004};
#if defined(__SANITIZE_ADDRESS__)
    const size_t run = 1; // each change costs many times as much under the sanitizers
#else
    const size_t run = std::size(turns);
#endif
    for (size_t i = 0; i < run; ++i) {
        const double turn = turns[i];
        SCOPED_TRACE(turn);
        // The same block without the left round: a prism along x, before and after.
        const int plain = FreeFormRoundBlock(), body = MitreRoundBlock();
        ASSERT_TRUE(plain && body);
        ASSERT_TRUE(Valid(body));
        const int round = FaceNear(body, 30, 1.5, 28.5, LX_CLASS_bsurf);
        const int left = FaceNear(body, 1.5, 20, 28.5, LX_CLASS_cyl);
        const int front = FaceNear(body, 30, 0, 12, LX_CLASS_plane);
        const int top = FaceNear(body, 30, 20, 30, LX_CLASS_plane);
        ASSERT_TRUE(round && left && front && top);
        const double plainBefore = Volume(plain), before = Volume(body);
        const std::vector<int> tags = AllTags(body);
        auto tilt = [&](int b) {
            ChangeCall call;
            call.Add(FaceNear(b, 30, 0, 12, LX_CLASS_plane),
                     Transform(Rotation(zem::fixtures::Vec(0, 0, 0), zem::fixtures::Vec(1, 0, 0), turn)));
            return call.Run();
        };
        ASSERT_EQ(tilt(plain), 0);
        ASSERT_EQ(tilt(body), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        EXPECT_EQ(SurfaceClass(round), LX_CLASS_bsurf);
        const TopoDS_Face r = FaceShape(body, round);
        for (int f : {top, front}) {
            const Meeting m = Along(r, FaceShape(body, f));
            EXPECT_LT(m.off, 1e-6) << "face " << f;
            EXPECT_LT(m.angle, kKeptAngle) << "face " << f;
        }
        EXPECT_LE(WorstOverTolerance(body, round), 1);
        // The plain block stays a prism. The two differ after as before but for where the front
        // sweeps through the corner the left round cuts off: at most that corner's section
        // ((1 - pi/4) r^2) over the sweep's depth there (the turn times the block's height).
        const double plainAfter = Volume(plain), after = Volume(body);
        EXPECT_NEAR(plainAfter, 60 * Amount(FaceNear(plain, 0, 20, 15, LX_CLASS_plane), 1e-10), 1e-7 * plainAfter);
        EXPECT_NEAR(after - plainAfter, before - plainBefore, (1 - M_PI / 4) * 25 * std::abs(turn) * 30);
        // And again from there.
        ASSERT_EQ(tilt(plain), 0);
        ASSERT_EQ(tilt(body), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_LE(WorstOverTolerance(body, round), 1);
        EXPECT_NEAR(Volume(body) - Volume(plain), before - plainBefore, 2 * (1 - M_PI / 4) * 25 * std::abs(turn) * 30);
    }
}
