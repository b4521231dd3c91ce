// What a group of reshaped patches takes in, and how it reads a patch that closes to a point.
// A block whose three edges at one corner are rounded, the rounds and their corner piece
// B-spline faces, the corner piece closing to a point where it touches the top: turned about its
// back edge, the top takes the two rounds beside it away from the corner piece, which the change
// leaves and which no face the change moves meets along an edge. Left out of the rounds' group,
// the corner piece holds them where the top takes them away (the change was refused as a lost
// tangency); taken in, it is reshaped with them, its point kept a point.
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include "FaceChangeGroupMembers.h"

#include <lithocore/lx_testing_occt.h>

#include <gtest/gtest.h>

#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;
using namespace kwm::facechange;

namespace {

Handle(Geom_BSplineSurface) BSplineOf(const TopoDS_Face &f)
{
    return Handle(Geom_BSplineSurface)::DownCast(BRep_Tool::Surface(f));
}

std::vector<gp_Pnt> PolesOf(const Handle(Geom_BSplineSurface) &s)
{
    std::vector<gp_Pnt> poles;
    for (int i = 1; i <= s->NbUPoles(); ++i)
        for (int j = 1; j <= s->NbVPoles(); ++j)
            poles.push_back(s->Pole(i, j));
    return poles;
}

// The widest spread of the poles any one pole stands for (0 where every pole moves as itself).
double WidestSharedRow(const Handle(Geom_BSplineSurface) &s)
{
    const std::vector<gp_Pnt> poles = PolesOf(s);
    const std::vector<int> as = PolesMovingAsOne(poles, s->NbUPoles(), s->NbVPoles());
    double widest = 0;
    for (size_t k = 0; k < as.size(); ++k)
        widest = std::max(widest, poles[k].Distance(poles[as[k]]));
    return widest;
}

bool HasDegenerateEdge(const TopoDS_Face &f)
{
    for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next())
        if (BRep_Tool::Degenerated(TopoDS::Edge(x.Current())))
            return true;
    return false;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeCornerPieceTakenInWhereTheTopCarriesItsRoundsAway)
{
    const int body = CornerRoundBlock();
    ASSERT_NE(body, 0);
    ASSERT_TRUE(Valid(body));
    const int top = FaceNear(body, 30, 20, 30, LX_CLASS_plane);
    const int front = FaceNear(body, 30, 0, 15, LX_CLASS_plane);
    const int left = FaceNear(body, 0, 20, 15, LX_CLASS_plane);
    const int along = FaceNear(body, 32, 1.5, 28.5, LX_CLASS_bsurf);  // the round along x
    const int across = FaceNear(body, 1.5, 22, 28.5, LX_CLASS_bsurf); // the round along y
    const int corner = FaceNear(body, 1.5, 1.5, 28.5, LX_CLASS_bsurf);
    ASSERT_TRUE(top && front && left && along && across && corner);
    ASSERT_TRUE(along != across && across != corner && corner != along);
    // As read the corner piece closes to a point: a side row of its poles lies at one point.
    const Handle(Geom_BSplineSurface) was = BSplineOf(FaceShape(body, corner));
    ASSERT_FALSE(was.IsNull());
    ASSERT_TRUE(HasDegenerateEdge(FaceShape(body, corner)));
    const std::vector<gp_Pnt> wasPoles = PolesOf(was);
    ASSERT_FALSE(PolesMovingAsOne(wasPoles, was->NbUPoles(), was->NbVPoles()).empty());
    const double wasRow = WidestSharedRow(was);
    const Meeting wasAlong = Along(FaceShape(body, along), FaceShape(body, corner));
    const Meeting wasAcross = Along(FaceShape(body, across), FaceShape(body, corner));

    const std::vector<int> tags = AllTags(body);
    const double before = Volume(body);
    constexpr double kAngle = 0.004; // the top's front down
    ChangeCall call;
    call.Add(top, Transform(Rotation(zem::fixtures::Vec(0, 40, 30), zem::fixtures::Vec(1, 0, 0), kAngle)));
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    EXPECT_EQ(AllTags(body).size(), tags.size());
    // The rounds meet the turned top, the sides that stay and each other's corner piece as they
    // did: tangent along their edges with the planes, the corner piece's edges with them no less
    // tangent than as read (its normal turns all about its point).
    for (int round : {along, across}) {
        EXPECT_EQ(SurfaceClass(round), LX_CLASS_bsurf);
        for (int plane : {top, round == along ? front : left}) {
            const Meeting m = Along(FaceShape(body, round), FaceShape(body, plane));
            EXPECT_LT(m.off, 1e-7) << "faces " << round << ", " << plane;
            EXPECT_LT(m.angle, 1e-7) << "faces " << round << ", " << plane;
        }
        const Meeting m = Along(FaceShape(body, round), FaceShape(body, corner));
        const Meeting &asRead = round == along ? wasAlong : wasAcross;
        EXPECT_LT(m.off, 1e-7) << "round " << round;
        EXPECT_LT(m.angle, asRead.angle + 1e-4) << "round " << round;
    }
    // The corner piece was reshaped, and its point is still one.
    EXPECT_EQ(SurfaceClass(corner), LX_CLASS_bsurf);
    const Handle(Geom_BSplineSurface) now = BSplineOf(FaceShape(body, corner));
    ASSERT_FALSE(now.IsNull());
    double moved = 0;
    double u0, u1, v0, v1;
    was->Bounds(u0, u1, v0, v1);
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
            const double u = u0 + (u1 - u0) * i / 4, v = v0 + (v1 - v0) * j / 4;
            moved = std::max(moved, now->Value(u, v).Distance(was->Value(u, v)));
        }
    EXPECT_GT(moved, 1e-3);
    const std::vector<gp_Pnt> nowPoles = PolesOf(now);
    EXPECT_FALSE(PolesMovingAsOne(nowPoles, now->NbUPoles(), now->NbVPoles()).empty());
    EXPECT_LE(WidestSharedRow(now), wasRow + 1e-12);
    // The body lost about the wedge the top swept over the 40 across (60 long), less what the
    // rounds' corners take or give.
    const double volume = Volume(body);
    const double wedge = 60 * 0.5 * 40 * 40 * std::tan(kAngle);
    EXPECT_LT(volume, before);
    EXPECT_NEAR(before - volume, wedge, 60 * 25 * (1 - M_PI / 4) + 40 * 25 * (1 - M_PI / 4)) << "from " << before;
}

// Whether an edge the file marks sharp was tangent as read: each sample's angle between the two
// normals weighed by how narrow the patch is there against its widest along the edge.
TEST(FaceChangeGroupMembers, NormalsAgreeAsReadWhereThePatchNarrowsTowardsAPoint)
{
    struct Case {
        const char *name;
        std::vector<std::pair<double, double>> readings; // (angle, spread)
        double widest;
        bool agree;
    };
    const Case cases[] = {
        {"none read", {}, 1, true},
        {"within what smooth edges keep", {{2e-5, 1}, {9e-5, 0.8}, {1e-5, 0.5}}, 1, true},
        {"past it where the patch is wide", {{2e-5, 1}, {2e-4, 0.9}}, 1, false},
        {"past it only where the patch narrows (a corner piece's point)",
         {{0.97, 3.9e-7}, {2.0e-4, 0.09}, {1.3e-4, 0.18}, {2.7e-5, 0.27}, {1e-5, 1}}, 1, true},
        {"past what its narrowness allows", {{2e-3, 0.09}, {1e-5, 1}}, 1, false},
        {"a truly sharp edge", {{0.5, 1}, {0.5, 0.5}}, 1, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NormalsAgreeAsRead(c.readings, c.widest), c.agree) << c.name;
}

// On real parts: every B-spline face with a degenerate edge whose side row of poles lies at its
// point has that row moving as one pole, which lies at the point; faces that close nowhere have
// none, and the surface nearly closes there (its normal no measure) and nowhere inside.
TEST_F(ToolkitTest, FaceChangeCornerPiecesOfARealPartMoveTheirPointAsOne)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    int n = 0;
    LX_TAG_t *list = nullptr;
    ASSERT_EQ(LX_BODY_ask_faces(bodies[0], &n, &list), 0);
    int closing = 0, open = 0;
    for (int face : zem::fixtures::Take(n, list)) {
        const TopoDS_Face f = FaceShape(bodies[0], face);
        const Handle(Geom_BSplineSurface) s = BSplineOf(f);
        if (s.IsNull())
            continue;
        const std::vector<gp_Pnt> poles = PolesOf(s);
        const std::vector<int> as = PolesMovingAsOne(poles, s->NbUPoles(), s->NbVPoles());
        if (!HasDegenerateEdge(f)) {
            // A face of four sides may still shrink a row a long way, never to a point.
            open += as.empty();
            continue;
        }
        SCOPED_TRACE(face);
        ASSERT_FALSE(as.empty());
        ++closing;
        for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
            const TopoDS_Edge &e = TopoDS::Edge(x.Current());
            if (!BRep_Tool::Degenerated(e))
                continue;
            const TopoDS_Vertex v = TopExp::FirstVertex(e);
            ASSERT_FALSE(v.IsNull());
            const gp_Pnt point = BRep_Tool::Pnt(v);
            const double tol = BRep_Tool::Tolerance(v);
            // The poles moving as another lie at the point, and so does the one they move as.
            int shared = 0;
            for (size_t p = 0; p < as.size(); ++p)
                if (as[p] != int(p)) {
                    ++shared;
                    EXPECT_LT(poles[p].Distance(point), tol + 1e-9);
                    EXPECT_LT(poles[as[p]].Distance(point), tol + 1e-9);
                }
            EXPECT_GT(shared, 0);
            // At the point the surface nearly closes; at the face's middle it does not.
            double f0, l0;
            const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, f0, l0);
            ASSERT_FALSE(pc.IsNull());
            const gp_Pnt2d q = pc->Value(0.5 * (f0 + l0));
            gp_Pnt at;
            gp_Vec su, sv;
            s->D1(q.X(), q.Y(), at, su, sv);
            EXPECT_TRUE(NearlyClosing(su, sv));
        }
        double u0, u1, v0, v1;
        s->Bounds(u0, u1, v0, v1);
        gp_Pnt at;
        gp_Vec su, sv;
        s->D1(0.5 * (u0 + u1), 0.5 * (v0 + v1), at, su, sv);
        EXPECT_FALSE(NearlyClosing(su, sv));
    }
    // Bottom's rib corners (two such pieces at least) and many patches of four sides.
    EXPECT_GE(closing, 2);
    EXPECT_GT(open, 10);
}
