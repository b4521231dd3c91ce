// A slot cut across a bend whose angle the change turns: the upright flange turned about the
// bend's axis, its slot walls shifted along the axis as the flat pattern asks (the slot runs on
// straight there over the longer or shorter bend), and the walls through the bend, which the
// request leaves, grown again over the bend's new angle at their pitch. Walls on the upright
// left where the slot would kink in the flat pattern are refused.
#include "FaceChangeSupportTest.h"
#include "WrapCutFixture.h"

#include <gtest/gtest.h>

#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <numbers>

namespace {

using namespace kwmtest;

constexpr double kPi = std::numbers::pi;

// The turn about the bend's axis (the line x = 0, z = 5 along y), closing the bend for a
// positive angle, then the shift along the axis.
int TurnAboutTheBend(double angle, double shift)
{
    const double c = std::cos(angle), s = std::sin(angle);
    LX_TRANSF_sf_t sf{};
    const double rows[4][4] = {{c, 0, s, -5 * s}, {0, 1, 0, shift}, {-s, 0, c, 5 - 5 * c}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            sf.matrix[i][j] = rows[i][j];
    LX_TAG_t transf = 0;
    EXPECT_EQ(LX_TRANSF_create(&sf, &transf), 0);
    return transf;
}

// A point of the bend at the angle from the flat flange, the radius and y.
gp_Pnt InTheBend(double phi, double rho, double y)
{
    return gp_Pnt(-rho * std::sin(phi), y, 5 - rho * std::cos(phi));
}

struct TurnCase {
    const char *name;
    double slope, angle;
    bool wallsShifted; // the upright's walls shifted along the axis as the flat pattern asks
    bool regrows;
};

TEST_F(ToolkitTest, AWallThroughATurnedBendGrowsAgainOverItsNewAngle)
{
    const TurnCase cases[] = {
        {"a square slot, the bend closed", 0.0, 0.1, true, true},
        {"a slanted slot, the bend closed", 0.2, 0.1, true, true},
        {"a slanted slot, the bend opened", 0.2, -0.15, true, true},
        {"a slanted slot, the bend closed far", 0.2, 0.5, true, true},
        {"the upright's walls left: the slot would kink", 0.2, 0.1, false, false},
    };
    for (const TurnCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int body = WrapCutPlate(c.slope);
        ASSERT_NE(body, 0);
        const WrapCutFaces f = FacesOfWrapCutPlate(body);
        ASSERT_NE(f.bendWall[0], 0);
        ASSERT_NE(f.bendWall[1], 0);
        const double volume = Volume(body);
        // Over the bend of neutral radius 4 turned by the angle, the flat pattern's slot runs
        // 4 angle further: at its slope, that far along y on the upright.
        const double shift = -4 * c.slope * c.angle;
        const int turn = TurnAboutTheBend(c.angle, 0);
        const int walls = TurnAboutTheBend(c.angle, c.wallsShifted ? shift : 0);
        ChangeCall call;
        for (int face : {f.inner, f.outer, f.end2, f.uprightEnd})
            call.Add(face, Transform(turn));
        for (int face : f.uprightWall)
            call.Add(face, Transform(walls));
        if (call.RunExpecting(c.regrows, body)) {
            // The bend's ring between radii 3 and 5, 40 long less the slot's 6, over the angle
            // more; the flanges keep theirs.
            EXPECT_NEAR(Volume(body) - volume, 8 * c.angle * (40 - 6), 1e-6 * volume);
            // Each wall through the bend: the helicoid y = c - 4 slope phi over the new angle,
            // its corners at its ends and its edges and middle on it.
            const double bend = kPi / 2 + c.angle;
            for (int k = 0; k < 2; ++k) {
                SCOPED_TRACE(k);
                const double low = k == 0 ? 17 : 23;
                TopoDS_Shape wall;
                ASSERT_EQ(LXT_mirror_subshape(body, f.bendWall[k], &wall), 0);
                const Handle(Geom_Surface) surface = BRep_Tool::Surface(TopoDS::Face(wall));
                double farthest = 0;
                TopTools_IndexedMapOfShape corners;
                TopExp::MapShapes(wall, TopAbs_VERTEX, corners);
                for (int i = 1; i <= corners.Extent(); ++i) {
                    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(corners(i)));
                    const double phi = std::atan2(-p.X(), 5 - p.Z());
                    const double rho = std::hypot(p.X(), 5 - p.Z());
                    EXPECT_TRUE(std::abs(rho - 3) < 1e-7 || std::abs(rho - 5) < 1e-7) << rho;
                    EXPECT_TRUE(std::abs(phi) < 1e-7 || std::abs(phi - bend) < 1e-7) << phi;
                    EXPECT_NEAR(p.Y(), low - 4 * c.slope * phi, 1e-7);
                    farthest = std::max(farthest, phi);
                }
                EXPECT_EQ(corners.Extent(), 4);
                EXPECT_NEAR(farthest, bend, 1e-7);
                for (TopExp_Explorer x(wall, TopAbs_EDGE); x.More(); x.Next()) {
                    BRepAdaptor_Curve edge(TopoDS::Edge(x.Current()));
                    for (double t : {0.25, 0.5, 0.75}) {
                        const gp_Pnt p = edge.Value(edge.FirstParameter() + t * (edge.LastParameter() - edge.FirstParameter()));
                        const double phi = std::atan2(-p.X(), 5 - p.Z());
                        EXPECT_NEAR(p.Y(), low - 4 * c.slope * phi, 1e-7) << "along an edge";
                    }
                }
                for (double t : {0.2, 0.5, 0.8}) {
                    const double phi = t * bend;
                    GeomAPI_ProjectPointOnSurf on(InTheBend(phi, 4, low - 4 * c.slope * phi), surface);
                    ASSERT_GT(on.NbPoints(), 0);
                    EXPECT_LT(on.LowerDistance(), 1e-7) << "inside, at " << phi;
                }
            }
        }
        LX_TAG_t gone = body;
        LX_ENTITY_delete(1, &gone);
    }
}

} // namespace
