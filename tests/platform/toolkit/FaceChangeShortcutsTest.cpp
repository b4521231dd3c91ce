// The face change answers a few questions in closed form where the general way samples or casts:
// whether an edge is a seam of a face, whether two faces can be tangent along an edge, whether a
// circle lies on a plane or a cylinder. Each must give the general way's answer: on every edge and
// face of real bodies (holes, bosses, rounds, a bent plate), and on circles put just within and
// just past the tolerance.
#include "ToolkitFixtures.h"

#include "FaceChangeTools.h"

#include <fixtures/Fixtures.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Circle.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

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

} // namespace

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
