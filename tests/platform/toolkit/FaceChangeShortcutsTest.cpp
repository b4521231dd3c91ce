// The face change answers a few questions in closed form where the general way samples or casts:
// whether an edge is a seam of a face, whether two faces can be tangent along an edge, whether a
// circle lies on a plane or a cylinder, the foot of a point on a line, the box of a cylinder's band
// and of a face moved whole. Each must give the general way's answer (a box: hold the general box
// and exceed it by no more than rounding): on every edge and face of real bodies (holes, bosses,
// rounds, a bent plate), and on circles put just within and just past the tolerance. The boxes kept
// with a body answer which faces a box reaches the same whichever way they are asked: by their
// tree, by looking at each box, or by a sweep once many moved.
#include "FaceChangeSupportTest.h"

#include "FaceBoxes.h"
#include "FaceChangeTools.h"

#include <fixtures/Fixtures.h>
#include <lithocore/lx_state_occt.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Line.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace kwmtest;
namespace fc = kwm::facechange;

namespace {

struct Body {
    std::string name;
    std::function<LX_TAG_t()> make;
};

const std::vector<Body> &Bodies()
{
    static const std::vector<Body> bodies = {
        {"plate of 3 x 2 holes", [] { return zem::fixtures::SweptHoleGrid(3, 2); }},
        {"block with a grid of bosses", [] { return zem::fixtures::BlockWithBossGrid(40, 30, 10, 3, 2, 3, 4); }},
        {"block rounded on all edges", [] { return FilletedBlock(true); }},
        {"rounded outline", [] { return RoundedBlock(); }},
        {"boss with its base round", [] { return BlockWithFilletedBoss(); }},
        {"bent plate", [] { return BentPlate(); }},
    };
    return bodies;
}

TopoDS_Shape CopyOf(LX_TAG_t body)
{
    TopoDS_Shape mirror;
    EXPECT_EQ(LXT_mirror_of(body, &mirror), 0);
    return mirror.IsNull() ? mirror : BRepBuilderAPI_Copy(mirror).Shape();
}

// The general answer to "does the circle lie on the surface": five points along it, each within
// the tolerance of the surface by the general projection.
bool SampledOn(const Handle(Geom_Curve) &c, double first, double last, const Handle(Geom_Surface) &s, double tol)
{
    for (int i = 0; i <= 4; ++i) {
        GeomAPI_ProjectPointOnSurf p(c->Value(first + (last - first) * i / 4.0), s);
        if (p.NbPoints() == 0 || p.LowerDistance() > tol)
            return false;
    }
    return true;
}

// The box of the bounds, with the gap.
Bnd_Box MadeBox(double x0, double y0, double z0, double x1, double y1, double z1, double gap = 0)
{
    Bnd_Box b;
    b.Update(x0, y0, z0, x1, y1, z1);
    b.SetGap(gap);
    return b;
}

// The general box of a face.
Bnd_Box GeneralBox(const TopoDS_Shape &face)
{
    Bnd_Box b;
    BRepBndLib::Add(face, b, false);
    return b;
}

// Whether the box holds the general one and exceeds it on no side by more than slack.
void ExpectHolds(const Bnd_Box &box, const Bnd_Box &general, double slack)
{
    ASSERT_FALSE(box.IsVoid());
    ASSERT_FALSE(general.IsVoid());
    double a[6], g[6];
    box.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
    general.Get(g[0], g[1], g[2], g[3], g[4], g[5]);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(a[k], g[k]);
        EXPECT_GE(a[k + 3], g[k + 3]);
        EXPECT_NEAR(a[k], g[k], slack);
        EXPECT_NEAR(a[k + 3], g[k + 3], slack);
    }
}

} // namespace

TEST_F(ToolkitTest, FaceChangeLineFeetAreTheGeneralProjections)
{
    // Lines every way, near the origin and far off; points on them, off them, far behind their
    // origin: parameter and distance bit for bit those of the general projection.
    const std::vector<gp_Lin> lines = {
        gp_Lin(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)),
        gp_Lin(gp_Pnt(5, 15, -3), gp_Dir(0, 0, -1)),
        gp_Lin(gp_Pnt(1.25, -7.5, 30), gp_Dir(1, 2, 3)),
        gp_Lin(gp_Pnt(-1234.5, 987.25, 0.001), gp_Dir(-0.3, 0.0001, 1)),
        gp_Lin(gp_Pnt(1e5, -1e5, 3e4), gp_Dir(1, 1, 0)),
    };
    const std::vector<gp_Pnt> points = {gp_Pnt(0, 0, 0),          gp_Pnt(5, 15, 7.25),       gp_Pnt(-3, 2, -1e3),
                                        gp_Pnt(1e-9, -1e-9, 1e-9), gp_Pnt(1e5, -1e5 + 3, 2e4), gp_Pnt(12.5, 12.5, 12.5)};
    auto same = [](const Handle(Geom_Curve) &c, const gp_Pnt &p) {
        GeomAPI_ProjectPointOnCurve general(p, c);
        ASSERT_GT(general.NbPoints(), 0);
        double t = 0, d = 0;
        ASSERT_TRUE(fc::ProjectOnCurve(c, p, t, d));
        EXPECT_EQ(t, general.LowerDistanceParameter());
        EXPECT_EQ(d, general.LowerDistance());
    };
    for (const gp_Lin &l : lines) {
        const Handle(Geom_Line) line = new Geom_Line(l);
        for (const gp_Pnt &p : points) {
            same(line, p);
            same(line, l.Location().Translated(gp_Vec(l.Direction()) * 17.5)); // on it
        }
    }
    // Every straight edge of real bodies, its ends and its middle lifted off it.
    int straight = 0;
    for (const Body &body : Bodies()) {
        SCOPED_TRACE(body.name);
        const TopoDS_Shape shape = CopyOf(body.make());
        TopTools_IndexedMapOfShape edges;
        TopExp::MapShapes(shape, TopAbs_EDGE, edges);
        for (int k = 1; k <= edges.Extent(); ++k) {
            double first = 0, last = 0;
            const Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(edges(k)), first, last);
            if (c.IsNull() || c->DynamicType() != STANDARD_TYPE(Geom_Line))
                continue;
            ++straight;
            same(c, c->Value(first));
            same(c, c->Value(last));
            same(c, c->Value(0.5 * (first + last)).Translated(gp_Vec(0.3, -0.7, 1.1)));
        }
    }
    EXPECT_GT(straight, 0);
}

TEST_F(ToolkitTest, FaceChangeBandAndMovedBoxesHoldTheGeneralBoxes)
{
    const double tol = 1e-6;
    int bands = 0;
    // Each body as made (its holes and bosses along z) and turned about a skew line (their axes
    // then along no axis, nor in a plane of two).
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(3, -2, 5), gp_Dir(0.3, -0.7, 0.65)), 0.9);
    for (const Body &body : Bodies())
        for (const bool turned : {false, true}) {
        SCOPED_TRACE(body.name + (turned ? ", turned" : ""));
        const TopoDS_Shape made = CopyOf(body.make());
        ASSERT_FALSE(made.IsNull());
        const TopoDS_Shape shape = turned ? BRepBuilderAPI_Transform(made, turn, true).Shape() : made;
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
            const TopoDS_Face &face = TopoDS::Face(f.Current());
            const Bnd_Box general = GeneralBox(face);
            Bnd_Box band;
            if (fc::BandBox(face, 10 * tol, band)) {
                ++bands;
                ExpectHolds(band, general, 1e-9);
            }
            // Carried whole by a translation: the old box moved holds the moved face's box.
            gp_Trsf along;
            along.SetTranslation(gp_Vec(2.5, -40, 7.125));
            const TopoDS_Face moved = TopoDS::Face(BRepBuilderAPI_Transform(face, along, true).Shape());
            ExpectHolds(fc::MovedBox(general, along, moved), GeneralBox(moved), 1e-9);
        }
        }
    EXPECT_GT(bands, 0); // the holes' and the bosses' sides
    // Only a band between two whole circles, held where it lies, is one: a quarter of a cylinder
    // (a round) is not, nor a band placed elsewhere by a location.
    const TopoDS_Shape rounded = CopyOf(RoundedBlock());
    for (TopExp_Explorer f(rounded, TopAbs_FACE); f.More(); f.Next()) {
        Bnd_Box box;
        EXPECT_FALSE(fc::BandBox(TopoDS::Face(f.Current()), 10 * tol, box));
    }
    const TopoDS_Shape plate = CopyOf(zem::fixtures::SweptHoleGrid(3, 2));
    gp_Trsf lift;
    lift.SetTranslation(gp_Vec(0, 0, 3));
    int placed = 0;
    for (TopExp_Explorer f(plate, TopAbs_FACE); f.More(); f.Next()) {
        Bnd_Box box;
        const TopoDS_Face at = TopoDS::Face(f.Current().Moved(TopLoc_Location(lift)));
        if (fc::SurfaceOfFace(TopoDS::Face(f.Current()))->DynamicType() == STANDARD_TYPE(Geom_CylindricalSurface)) {
            ++placed;
            EXPECT_FALSE(fc::BandBox(at, 10 * tol, box));
        }
    }
    EXPECT_GT(placed, 0);
}

TEST_F(ToolkitTest, FaceChangeSeamAndTangencyShortcutsGiveTheGeneralAnswers)
{
    int seams = 0, apart = 0, tangent = 0; // over all the bodies
    for (const Body &row : Bodies()) {
        SCOPED_TRACE(row.name);
        const LX_TAG_t body = row.make();
        ASSERT_NE(body, 0);
        TopoDS_Shape shape = CopyOf(body);
        ASSERT_FALSE(shape.IsNull());
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next())
            for (TopExp_Explorer e(f.Current(), TopAbs_EDGE); e.More(); e.Next()) {
                const TopoDS_Edge &edge = TopoDS::Edge(e.Current());
                const TopoDS_Face &face = TopoDS::Face(f.Current());
                const bool closed = BRep_Tool::IsClosed(edge, face);
                EXPECT_EQ(fc::ClosedOn(edge, face), closed);
                seams += closed;
            }
        // Two faces said never tangent have normals apart at every edge they share.
        TopTools_IndexedDataMapOfShapeListOfShape faces;
        TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces);
        for (int k = 1; k <= faces.Extent(); ++k) {
            const TopoDS_Edge &edge = TopoDS::Edge(faces.FindKey(k));
            const TopTools_ListOfShape &holders = faces(k);
            if (holders.Extent() != 2 || BRep_Tool::Degenerated(edge))
                continue;
            const Handle(Geom_Surface) a = fc::SurfaceOfFace(TopoDS::Face(holders.First()));
            const Handle(Geom_Surface) b = fc::SurfaceOfFace(TopoDS::Face(holders.Last()));
            const gp_Pnt mid = fc::EdgeMid(edge);
            gp_Dir na, nb;
            const bool parallel = fc::NormalAt(a, mid, na) && fc::NormalAt(b, mid, nb) && na.IsParallel(nb, 1e-7);
            tangent += parallel;
            if (fc::NeverTangent(a, b)) {
                ++apart;
                EXPECT_FALSE(parallel);
            }
        }
    }
    EXPECT_GT(seams, 0); // the holes' and bosses' sides
    EXPECT_GT(apart, 0);
    EXPECT_GT(tangent, 0);
}

TEST_F(ToolkitTest, FaceChangeCirclesLieOnPlanesAndCylindersAsTheirSamplesSay)
{
    const double tol = 1e-6;
    const gp_Ax3 base(gp_Pnt(3, -2, 7), gp_Dir(0.2, 0.3, 1), gp_Dir(1, 0, -0.2));
    const Handle(Geom_Plane) plane = new Geom_Plane(base);
    const Handle(Geom_CylindricalSurface) cylinder = new Geom_CylindricalSurface(base, 4.0);
    const gp_Dir z = base.Direction(), x = base.XDirection(), y = base.YDirection();
    struct Row {
        std::string what;
        bool onCylinder; // or on the plane
        gp_Vec shift;  // of the circle's centre
        double tilt;   // of the circle's axis about the base's x direction
        double radius;
        bool on;
    };
    const std::vector<Row> rows = {
        {"plane: on it", false, gp_Vec(0, 0, 0), 0, 4, true},
        {"plane: a third of the tolerance over", false, 0.3 * tol * gp_Vec(z), 0, 4, true},
        {"plane: across, within its plane", false, gp_Vec(x) * 2.5 + gp_Vec(y), 0, 4, true},
        {"plane: twice the tolerance over", false, 2 * tol * gp_Vec(z), 0, 4, false},
        {"plane: tilted by a tenth of the tolerance over its radius", false, gp_Vec(0, 0, 0), 0.1 * tol / 4, 4, true},
        {"plane: tilted by twice the tolerance over its radius", false, gp_Vec(0, 0, 0), 2 * tol / 4, 4, false},
        {"plane: far over it", false, 0.5 * gp_Vec(z), 0, 4, false},
        {"plane: its centre far over it, tilted to touch it", false, gp_Vec(z), M_PI / 6, 2, false},
        {"cylinder: a rim of it", true, gp_Vec(z) * 5, 0, 4, true},
        {"cylinder: a third of the tolerance wider", true, gp_Vec(z) * 5, 0, 4 + 0.3 * tol, true},
        {"cylinder: twice the tolerance wider", true, gp_Vec(z) * 5, 0, 4 + 2 * tol, false},
        {"cylinder: off its axis by a third of the tolerance", true, gp_Vec(x) * 0.3 * tol, 0, 4, true},
        {"cylinder: off its axis by twice the tolerance", true, gp_Vec(y) * 2 * tol, 0, 4, false},
        {"cylinder: tilted a little", true, gp_Vec(0, 0, 0), 1e-5, 4, true},
        {"cylinder: tilted by a tenth", true, gp_Vec(0, 0, 0), 0.1, 4, false},
        {"cylinder: a circle round a smaller one", true, gp_Vec(0, 0, 0), 0, 1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        gp_Ax2 at(base.Location().Translated(row.shift), z, x);
        at.Rotate(gp_Ax1(at.Location(), x), row.tilt);
        const Handle(Geom_Circle) circle = new Geom_Circle(at, row.radius);
        const Handle(Geom_Surface) surface = row.onCylinder ? Handle(Geom_Surface)(cylinder) : Handle(Geom_Surface)(plane);
        EXPECT_EQ(SampledOn(circle, 0, 2 * M_PI, surface, tol), row.on);
        EXPECT_EQ(fc::LiesOn(circle, 0, 2 * M_PI, surface, tol), row.on);
        EXPECT_EQ(fc::LiesOn(circle, 0.5, 2.0, surface, tol), SampledOn(circle, 0.5, 2.0, surface, tol));
        // At a point of it alone (the tilted one touches the plane at three quarters of a turn).
        for (double t : {0.0, M_PI / 2, M_PI, 1.5 * M_PI})
            EXPECT_EQ(fc::LiesOn(circle, t, t, surface, tol), SampledOn(circle, t, t, surface, tol)) << "at " << t;
    }
    // Every circle of real bodies against every plane and cylinder of the body.
    for (const Body &body : Bodies()) {
        SCOPED_TRACE(body.name);
        const TopoDS_Shape shape = CopyOf(body.make());
        ASSERT_FALSE(shape.IsNull());
        std::vector<Handle(Geom_Surface)> surfaces;
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
            Handle(Geom_Surface) s = fc::SurfaceOfFace(TopoDS::Face(f.Current()));
            if (s->DynamicType() == STANDARD_TYPE(Geom_Plane) || s->DynamicType() == STANDARD_TYPE(Geom_CylindricalSurface))
                surfaces.push_back(s);
        }
        TopTools_IndexedMapOfShape edges;
        TopExp::MapShapes(shape, TopAbs_EDGE, edges);
        int on = 0;
        for (int k = 1; k <= edges.Extent(); ++k) {
            double first = 0, last = 0;
            const Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(edges(k)), first, last);
            if (c.IsNull() || c->DynamicType() != STANDARD_TYPE(Geom_Circle))
                continue;
            for (const Handle(Geom_Surface) &s : surfaces) {
                const bool sampled = SampledOn(c, first, last, s, tol);
                EXPECT_EQ(fc::LiesOn(c, first, last, s, tol), sampled);
                on += sampled;
            }
        }
        EXPECT_GT(on, 0);
    }
}

TEST_F(ToolkitTest, FaceChangeArcsCoverCylinderReadsAsTheAdaptorsDo)
{
    // Every two faces sharing edges in real bodies (holes' and bosses' sides on their plates, a
    // slot's half cylinder and the outline's quarter cylinders on their floors and tops, rounds
    // between planes), as they are, with the round turned on its axis (its shared arcs then cover
    // only part of its reach), and placed by a location (the adaptors' way): the same answer as
    // reading the surfaces and circles through the adaptors.
    const double tol = 1e-6;
    std::vector<Body> bodies = Bodies();
    bodies.push_back({"block with a slot", [] { return BlockWithSlot(); }});
    int covered = 0, uncovered = 0, turned = 0;
    for (const Body &body : bodies) {
        SCOPED_TRACE(body.name);
        const TopoDS_Shape shape = CopyOf(body.make());
        ASSERT_FALSE(shape.IsNull());
        TopTools_IndexedDataMapOfShapeListOfShape holders;
        TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, holders);
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(shape, TopAbs_FACE, faces);
        gp_Trsf lift;
        lift.SetTranslation(gp_Vec(0, 0, 3));
        for (int i = 1; i <= faces.Extent(); ++i)
            for (int j = 1; j <= faces.Extent(); ++j) {
                if (i == j)
                    continue;
                const TopoDS_Face &a = TopoDS::Face(faces(i)), &b = TopoDS::Face(faces(j));
                std::vector<TopoDS_Edge> shared;
                for (TopExp_Explorer e(a, TopAbs_EDGE); e.More(); e.Next())
                    for (const TopoDS_Shape &h : holders.FindFromKey(e.Current()))
                        if (h.IsSame(b))
                            shared.push_back(TopoDS::Edge(e.Current()));
                if (shared.empty())
                    continue;
                const bool general = fc::ArcsCoverCylinder(a, b, shared, 10 * tol, true);
                EXPECT_EQ(fc::ArcsCoverCylinder(a, b, shared, 10 * tol), general);
                (general ? covered : uncovered) += 1;
                const TopoDS_Face la = TopoDS::Face(a.Moved(TopLoc_Location(lift)));
                const TopoDS_Face lb = TopoDS::Face(b.Moved(TopLoc_Location(lift)));
                EXPECT_EQ(fc::ArcsCoverCylinder(la, lb, shared, 10 * tol),
                          fc::ArcsCoverCylinder(la, lb, shared, 10 * tol, true));
                const Handle(Geom_CylindricalSurface) round =
                    Handle(Geom_CylindricalSurface)::DownCast(fc::SurfaceOfFace(b));
                if (!general || round.IsNull())
                    continue;
                // The same arcs on circles about the axis the other way (run from their far end).
                std::vector<TopoDS_Edge> against;
                for (const TopoDS_Edge &e : shared) {
                    double first = 0, last = 0;
                    const Handle(Geom_Circle) c = Handle(Geom_Circle)::DownCast(BRep_Tool::Curve(e, first, last));
                    if (c.IsNull())
                        continue;
                    const Handle(Geom_Circle) back = Handle(Geom_Circle)::DownCast(c->Reversed());
                    against.push_back(
                        BRepBuilderAPI_MakeEdge(back, c->ReversedParameter(last), c->ReversedParameter(first)).Edge());
                }
                if (!against.empty()) {
                    EXPECT_TRUE(fc::ArcsCoverCylinder(a, b, against, 10 * tol, true));
                    EXPECT_TRUE(fc::ArcsCoverCylinder(a, b, against, 10 * tol));
                }
                gp_Trsf spin;
                spin.SetRotation(round->Axis(), 0.3);
                const TopoDS_Face spun = TopoDS::Face(BRepBuilderAPI_Transform(b, spin, true).Shape());
                const bool spunGeneral = fc::ArcsCoverCylinder(a, spun, shared, 10 * tol, true);
                EXPECT_EQ(fc::ArcsCoverCylinder(a, spun, shared, 10 * tol), spunGeneral);
                turned += !spunGeneral;
            }
    }
    EXPECT_GT(covered, 0);
    EXPECT_GT(uncovered, 0);
    EXPECT_GT(turned, 0); // a part of a turn turned off its arcs
}

TEST_F(ToolkitTest, FaceChangeSweptMeetingsAreTheBoxesThatMeet)
{
    // The boxes of every face of real bodies (a plate's top as wide as all its holes together,
    // rows of bosses), grown as the clash search grows them, against themselves and against the
    // boxes of another body; with boxes that meet only within their gaps, touch at one bound, lie
    // apart by a hair (along x, the sweep's axis, and along y, which it tells first), are empty,
    // open on a side or whole: the sweep finds exactly the boxes each asked box meets by the
    // boxes' own test.
    std::vector<Bnd_Box> boxes;
    for (const Body &body : Bodies()) {
        const TopoDS_Shape shape = CopyOf(body.make());
        ASSERT_FALSE(shape.IsNull());
        for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
            boxes.push_back(GeneralBox(f.Current()));
            boxes.back().Enlarge(1e-5);
        }
    }
    const auto box = [](auto... bounds) { return MadeBox(bounds...); };
    std::vector<Bnd_Box> odd = {
        box(200, 0, 0, 201, 1, 1, 0.25), box(201.4, 0, 0, 202, 1, 1, 0.25), // meet within their gaps
        box(210, 0, 0, 211, 1, 1), box(211, 0, 0, 212, 1, 1),               // touch at x = 211
        box(220, 0, 0, 221, 1, 1), box(221 + 1e-7, 0, 0, 222, 1, 1),        // apart by a hair
        box(230, 0, 0, 231, 1, 1, 0.25), box(230.5, 1.4, 0, 231, 2, 1, 0.25), // the same in y
        box(240, 0, 0, 241, 1, 1), box(240.5, 1, 0, 241, 2, 1),
        box(250, 0, 0, 251, 1, 1), box(250.5, 1 + 1e-7, 0, 251, 2, 1),
        box(-1e5, -1e5, -1e5, 1e5, 1e5, 1e5),                                 // over everything
        Bnd_Box(),                                                            // empty
    };
    Bnd_Box open = box(50, 10, 10, 60, 20, 20);
    open.OpenXmax();
    odd.push_back(open);
    Bnd_Box openBelow = box(245, 10, 10, 246, 20, 20);
    openBelow.OpenYmin();
    odd.push_back(openBelow);
    Bnd_Box whole;
    whole.SetWhole();
    odd.push_back(whole);
    boxes.insert(boxes.end(), odd.begin(), odd.end());
    std::vector<Bnd_Box> others = [&] {
        std::vector<Bnd_Box> b;
        const TopoDS_Shape plate = CopyOf(zem::fixtures::SweptHoleGrid(4, 3));
        for (TopExp_Explorer f(plate, TopAbs_FACE); f.More(); f.Next())
            b.push_back(GeneralBox(f.Current()));
        b.insert(b.end(), odd.begin(), odd.end());
        return b;
    }();
    int met = 0;
    for (const std::vector<Bnd_Box> *asked : std::vector<const std::vector<Bnd_Box> *>{&boxes, &others}) {
        const std::vector<std::vector<int>> swept = kwm::FaceBoxes::SweptMeetings(boxes, *asked);
        const std::vector<std::vector<int>> found = kwm::FaceBoxes::Meetings(boxes, *asked);
        ASSERT_EQ(swept.size(), asked->size());
        for (size_t k = 0; k < asked->size(); ++k) {
            std::vector<int> all;
            for (size_t i = 0; i < boxes.size(); ++i)
                if (!(*asked)[k].IsOut(boxes[i]))
                    all.push_back(int(i));
            EXPECT_EQ(swept[k], all) << "box asked " << k;
            std::vector<int> sorted = found[k];
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, all) << "box asked " << k;
            met += int(all.size());
        }
    }
    EXPECT_GT(met, int(boxes.size() + others.size())); // more than each box meeting itself
}

TEST_F(ToolkitTest, FaceChangeBandSharesAreTheGeneralShares)
{
    // The holes' and bosses' sides of real bodies, carried far from the origin, and bands made on
    // cylinders whose frames turn either way, each held either way: a band's share in closed form
    // is the general sum over its loop.
    const double tol = 1e-6;
    std::vector<TopoDS_Face> faces;
    gp_Trsf far;
    far.SetTranslation(gp_Vec(1e3, -2e3, 500));
    for (const Body &body : Bodies()) {
        const TopoDS_Shape shape = CopyOf(body.make());
        ASSERT_FALSE(shape.IsNull());
        const TopoDS_Shape moved = BRepBuilderAPI_Transform(shape, far, true).Shape();
        for (const TopoDS_Shape *s : {&shape, &moved})
            for (TopExp_Explorer f(*s, TopAbs_FACE); f.More(); f.Next())
                faces.push_back(TopoDS::Face(f.Current()));
    }
    for (const bool direct : {true, false}) {
        gp_Ax3 frame(gp_Pnt(-30, 12, 7), gp_Dir(0.3, -0.2, 1), gp_Dir(1, 0, -0.3));
        if (!direct)
            frame.YReverse();
        const Handle(Geom_CylindricalSurface) c = new Geom_CylindricalSurface(frame, 2.5);
        faces.push_back(BRepBuilderAPI_MakeFace(c, 0, 2 * M_PI, -3, 4.5, tol).Face());
    }
    int bands = 0;
    for (const TopoDS_Face &f : faces)
        for (const TopoDS_Face &face : {f, TopoDS::Face(f.Reversed())}) {
            Bnd_Box box;
            double share = 0;
            if (!fc::BandBox(face, 10 * tol, box, nullptr, &share))
                continue;
            ++bands;
            const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
            TopoDS_Iterator loop(forward);
            ASSERT_TRUE(loop.More());
            const double general = fc::LoopShare(forward, loop.Value());
            EXPECT_NEAR(share, general, 1e-9 * (1 + std::abs(general)));
            EXPECT_NEAR(face.Orientation() == TopAbs_REVERSED ? -share : share, fc::VolumeShare(face),
                        1e-9 * (1 + std::abs(general)));
        }
    EXPECT_GT(bands, 4);
}

namespace {

// The faces of the kept shape whose kept boxes meet the box, as a set of the shape's indices.
std::vector<int> MeetingBoxes(const kwm::FaceBoxes &boxes, const TopTools_IndexedMapOfShape &faces, const Bnd_Box &box)
{
    std::vector<int> out;
    for (int k = 1; k <= faces.Extent(); ++k) {
        const Bnd_Box *kept = boxes.Kept(faces(k));
        EXPECT_NE(kept, nullptr);
        if (kept && !box.IsOut(*kept))
            out.push_back(k);
    }
    return out;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeKeptBoxesReachTheFacesTheirBoxesMeet)
{
    // 8 x 8 bosses r 3, 4 high, on a block 80 x 80 x 10 (134 faces). One boss top moved moves few
    // boxes (the tree answers); all 64 tops moved up, on a slant and back move 128 boxes each
    // time, far more than the tree is kept for.
    const int body = zem::fixtures::BlockWithBossGrid(80, 80, 10, 8, 8, 3, 4);
    ASSERT_NE(body, 0);
    const double volume = 80.0 * 80 * 10 + 64 * M_PI * 9 * 4;
    ASSERT_NEAR(Volume(body), volume, 1e-6 * volume);
    std::vector<int> tops;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            tops.push_back(FaceNear(body, 5 + 10 * i, 5 + 10 * j, 14, LX_CLASS_plane));
    for (int t : tops)
        ASSERT_NE(t, 0);
    struct Step {
        std::string what;
        std::vector<int> faces;
        double dx, dy, dz;
    };
    const std::vector<Step> steps = {
        {"as made", {}, 0, 0, 0},
        {"one top up", {tops[9]}, 0, 0, 1},
        {"every top up", tops, 0, 0, 1.5},
        {"every top on a slant", tops, 0.5, -0.25, 1},
        {"every top back", tops, -0.5, 0.25, -2.5},
    };
    double dzOne = 0, dzAll = 0;
    int met = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.faces.empty()) {
            ChangeCall call;
            call.AddShared(step.faces, Transform(Translation(step.dx, step.dy, step.dz)));
            ASSERT_EQ(call.Run(), 0);
            ASSERT_TRUE(Valid(body));
            (step.faces.size() == 1 ? dzOne : dzAll) += step.dz;
            const double now = volume + M_PI * 9 * (dzOne + 64 * dzAll);
            EXPECT_NEAR(Volume(body), now, 1e-6 * now);
        }
        TopoDS_Shape shape;
        ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
        kwm::FaceBoxes &boxes = kwm::FaceBoxes::Of(body, shape);
        TopTools_IndexedMapOfShape faces;
        TopExp::MapShapes(shape, TopAbs_FACE, faces);
        // Each face's box grown as the clash search grows it, boxes meeting within a gap or by a
        // hair, a box over everything, an empty one, one open on a side and a whole one.
        std::vector<Bnd_Box> asked;
        for (int k = 1; k <= faces.Extent(); ++k) {
            asked.push_back(*boxes.Kept(faces(k)));
            asked.back().Enlarge(1e-5);
        }
        const auto box = [](auto... bounds) { return MadeBox(bounds...); };
        asked.push_back(box(7.75, 4, 10, 8, 6, 20, 0.01)); // a boss side at x = 8 within the gap
        asked.push_back(box(8 + 1e-7, 4, 10, 9, 6, 20));    // and apart from it by a hair
        asked.push_back(box(-1e3, -1e3, -1e3, 1e3, 1e3, 1e3));
        asked.push_back(Bnd_Box());
        Bnd_Box open = box(30, 30, 12, 31, 31, 13);
        open.OpenXmax();
        asked.push_back(open);
        Bnd_Box whole;
        whole.SetWhole();
        asked.push_back(whole);
        // All at once (swept once many moved), and eight at a time (every box looked at, or the tree).
        const std::vector<std::vector<TopoDS_Shape>> all = boxes.Reaching(asked);
        ASSERT_EQ(all.size(), asked.size());
        for (size_t from = 0; from < asked.size(); from += 8) {
            const std::vector<Bnd_Box> some(asked.begin() + from, asked.begin() + std::min(asked.size(), from + 8));
            const std::vector<std::vector<TopoDS_Shape>> few = boxes.Reaching(some);
            for (size_t k = 0; k < some.size(); ++k) {
                const std::vector<TopoDS_Shape> &reached = all[from + k];
                ASSERT_EQ(reached.size(), few[k].size()) << "box asked " << from + k;
                std::vector<int> found;
                for (size_t r = 0; r < reached.size(); ++r) {
                    EXPECT_TRUE(reached[r].IsSame(few[k][r])) << "box asked " << from + k << ", face " << r;
                    found.push_back(faces.FindIndex(reached[r]));
                }
                std::sort(found.begin(), found.end());
                EXPECT_EQ(found, MeetingBoxes(boxes, faces, asked[from + k])) << "box asked " << from + k;
                met += int(found.size());
            }
        }
    }
    EXPECT_GT(met, 5 * 134); // more than each face's box meeting its own
}

TEST_F(ToolkitTest, FaceChangeKeptSharesOutlastTheKeptSharesFillingUpOnce)
{
    // The volume share and band kept for a face (as a change keeps those of the faces it made,
    // which the next change starts from) are given back after the kept ones fill up once; the
    // share asked then is kept as new, and one not asked across two fillings is summed afresh.
    // What is forgotten is freed (the sanitizer build finds any arena kept past its map).
    const int body = zem::fixtures::BlockWithBossGrid(80, 80, 10, 8, 8, 3, 4);
    ASSERT_NE(body, 0);
    const int topTag = FaceNear(body, 15, 15, 14, LX_CLASS_plane);
    ASSERT_NE(topTag, 0);
    TopoDS_Shape shape, topShape;
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    ASSERT_EQ(LXT_mirror_subshape(body, topTag, &topShape), 0);
    const TopoDS_Face top = TopoDS::Face(topShape);
    TopTools_IndexedMapOfShape faces;
    TopExp::MapShapes(shape, TopAbs_FACE, faces);
    const int n = faces.Extent();
    ASSERT_EQ(n, 134);
    const double volume = 80.0 * 80 * 10 + 64 * M_PI * 9 * 4;
    kwm::FaceBoxes &boxes = kwm::FaceBoxes::Of(body, shape);
    // A boss top at height 14 of area 9 pi, facing up: a third of its height times its area.
    const double summed = boxes.Share(top);
    ASSERT_NEAR(summed, 14 * 9 * M_PI / 3, 1e-9);
    const double kept = summed + 1; // told apart from a sum
    boxes.KeepShare(top, kept);
    const Handle(Geom_Surface) &topSurface = BRep_Tool::Surface(top);
    boxes.KeepBand(top, 1e-7, true);
    ASSERT_NE(boxes.Band(top, topSurface, 1e-7), nullptr);
    // Shares, loop shares and bands kept for faces no change asks again (bare copies of the
    // body's faces, squares on a plane), each just past what is kept for a few changes; then
    // one more face asked.
    const Handle(Geom_Surface) plane = new Geom_Plane(gp::Origin(), gp::DZ());
    const auto fill = [&] {
        for (int k = 0; k <= 4 * n + 1024; ++k)
            boxes.KeepShare(TopoDS::Face(faces(1 + k % n).EmptyCopied()), 0);
        for (int k = 0; k <= 4 * n + 1024; ++k) {
            const TopoDS_Face square = BRepBuilderAPI_MakeFace(plane, 0, 1, 0, 1, 1e-7);
            boxes.KeepLoopShare(square, 0);
            boxes.KeepBand(square, 1e-7, true);
        }
        boxes.Share(TopoDS::Face(faces(1)));
    };
    // The other faces' shares, asked after each filling, with the top's summed: the body's volume.
    const auto othersAndTop = [&] {
        double sum = summed;
        for (int f = 1; f <= n; ++f)
            if (!faces(f).IsSame(top))
                sum += boxes.Share(TopoDS::Face(faces(f)));
        return sum;
    };
    fill();
    EXPECT_EQ(boxes.Share(top), kept);
    EXPECT_NE(boxes.Band(top, topSurface, 1e-7), nullptr);
    EXPECT_NEAR(othersAndTop(), volume, 1e-6 * volume);
    fill();
    EXPECT_EQ(boxes.Share(top), kept); // asked after the first filling: kept as new
    EXPECT_EQ(boxes.Band(top, topSurface, 1e-7), nullptr); // asked is not kept again
    EXPECT_NEAR(othersAndTop(), volume, 1e-6 * volume);
    fill();
    EXPECT_NEAR(othersAndTop(), volume, 1e-6 * volume);
    fill();
    EXPECT_EQ(boxes.Share(top), summed);
    EXPECT_NEAR(othersAndTop(), volume, 1e-6 * volume);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), volume, 1e-6 * volume);
}

TEST_F(ToolkitTest, FaceChangeKeptSharesLetGoOfTheLoopsAChangeMadeAFewChangesOn)
{
    // Each change of a plate's top makes its loops anew (the holes' rims and the outer one);
    // the shares and bands kept for them are let go of a few changes on, not held for scores:
    // what a forgotten generation held is freed at once, and the changes after it make their
    // shapes all over the room it took.
    const int body = zem::fixtures::SweptHoleGrid(10, 10, 20, 5, 10);
    ASSERT_NE(body, 0);
    const int top = FaceNear(body, 100, 100, 10, LX_CLASS_plane);
    ASSERT_NE(top, 0);
    const double volume = 200.0 * 200 * 10 - 100 * M_PI * 25 * 10;
    ASSERT_NEAR(Volume(body), volume, 1e-6 * volume);
    std::vector<TopoDS_Shape> made; // the top's loops the first change made
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE("change " + std::to_string(k));
        ChangeCall call;
        call.Add(top, Offset(k % 2 ? -0.5 : 0.5));
        ASSERT_EQ(call.Run(), 0);
        const double now = volume + (k % 2 ? 0 : 0.5 * (200.0 * 200 - 100 * M_PI * 25));
        ASSERT_NEAR(Volume(body), now, 1e-6 * now);
        if (k == 0) {
            ASSERT_TRUE(Valid(body));
            TopoDS_Shape face;
            ASSERT_EQ(LXT_mirror_subshape(body, top, &face), 0);
            for (TopoDS_Iterator w(face); w.More(); w.Next())
                made.push_back(w.Value());
            ASSERT_EQ(made.size(), 101u);
        }
    }
    EXPECT_TRUE(Valid(body));
    // Held here alone (the body, its kept copies and what the changes keep hold none of them).
    int held = 0;
    for (const TopoDS_Shape &loop : made)
        held += loop.TShape()->GetRefCount() > 1;
    EXPECT_EQ(held, 0);
}
