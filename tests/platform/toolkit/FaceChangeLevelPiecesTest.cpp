// A plane piece on the level of a moved plane goes along with the round that follows it. The
// corpus sink's rim top (z = 82) has a round along its back edge (r 0.4, down to the back wall),
// and a post (r 1.5, up to z = 87) stands on the top so near that edge that its foot overhangs
// the round: there the post's underside is a sliver of plane at z = 82 facing down, meeting the
// round along the round's top line. Moved up or down, the top takes the round along by the same
// translation (its wall is vertical), and the round can only go if the sliver goes too; the post
// stays and its foot slides along it. Left, the sliver held the round, the round held the top,
// and the change was refused as two tangent faces coming apart at the top's edge.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using FaceChangeLevelPieces = ToolkitTest;

// The face's area seen along z, signed by its outward normal: the loop integral of x dy round
// its edges as they run on it (Gauss, five points on each of 32 spans of an edge).
double ShadowAlongZ(const TopoDS_Face &face)
{
    static const double node[5] = {-0.9061798459386640, -0.5384693101056831, 0, 0.5384693101056831, 0.9061798459386640};
    static const double weight[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                     0.2369268850561891};
    double sum = 0;
    for (TopExp_Explorer it(face, TopAbs_EDGE); it.More(); it.Next()) {
        const TopoDS_Edge &e = TopoDS::Edge(it.Current());
        if (BRep_Tool::Degenerated(e))
            continue;
        BRepAdaptor_Curve c(e);
        const double a = c.FirstParameter(), b = c.LastParameter(), span = (b - a) / 32;
        double edge = 0;
        for (int k = 0; k < 32; ++k)
            for (int i = 0; i < 5; ++i) {
                gp_Pnt p;
                gp_Vec d;
                c.D1(a + span * (k + 0.5 + 0.5 * node[i]), p, d);
                edge += 0.5 * span * weight[i] * p.X() * d.Y();
            }
        sum += e.Orientation() == TopAbs_REVERSED ? -edge : edge;
    }
    return sum;
}

// How far the point lies off the face's surface.
double Off(int body, int face, const gp_Pnt &p)
{
    GeomAPI_ProjectPointOnSurf on(p, BRep_Tool::Surface(FaceShape(body, face)));
    return on.NbPoints() > 0 ? on.LowerDistance() : 1e100;
}

// A plane or cylinder along z: it sweeps nothing along z whatever its edges do.
bool Upright(int face)
{
    if (SurfaceClass(face) == LX_CLASS_plane) {
        LX_VECTOR_t n{};
        double offset = 0;
        FacePlane(face, &n, &offset);
        return std::abs(n.coord[2]) < 1e-12;
    }
    if (SurfaceClass(face) == LX_CLASS_cyl) {
        const LX_VECTOR_t &a = CylinderOf(face).basis_set.axis;
        return std::hypot(a.coord[0], a.coord[1]) < 1e-12;
    }
    return false;
}

// The sink's rim: the top, the round along its back edge where the post stands, and the post's
// underside over that round.
struct Rim {
    int body = 0, top = 0, edgeRound = 0, underside = 0;
};

void ReadRim(Rim &r)
{
    const std::vector<int> bodies = CorpusBodies("MODERN_Sink_1");
    ASSERT_FALSE(bodies.empty());
    r.body = bodies[0];
    r.top = FaceNear(r.body, 157.98, 362.35, 82.0, LX_CLASS_plane);
    r.edgeRound = FaceNear(r.body, 150.0, 382.23, 81.88, LX_CLASS_cyl);
    r.underside = FaceNear(r.body, 172.98, 381.99, 82.0, LX_CLASS_plane);
    ASSERT_NE(r.top, 0);
    ASSERT_NE(r.edgeRound, 0);
    ASSERT_NE(r.underside, 0);
    ASSERT_NE(r.underside, r.top);
    LX_VECTOR_t n{};
    double offset = 0;
    FacePlane(r.top, &n, &offset);
    ASSERT_NEAR(n.coord[2], 1, 1e-12);
    ASSERT_NEAR(offset, 82, 1e-6);
    // The underside lies on the top's plane and faces the other way.
    FacePlane(r.underside, &n, &offset);
    ASSERT_NEAR(n.coord[2], -1, 1e-12);
    ASSERT_NEAR(offset, -82, 1e-6);
    const LX_CYL_sf_t c = CylinderOf(r.edgeRound);
    ASSERT_NEAR(c.radius, 0.4, 1e-6); // as written, in single precision
    ASSERT_NEAR(c.basis_set.location.coord[2], 81.6, 1e-6);
}

} // namespace

// The top moved along its normal by d, nothing else asked. Every face of the body either stays
// or moves by d along z (the round, the sliver and the other rim rounds with the top), or is
// upright (the walls and the post, whose edges slide), so the volume grows by d times the area
// the moved faces show along z. Lowered by twice as much, the slot's straight walls by the top
// (0.4 between their rounds) would shrink past nothing: refused, the body as before.
TEST_F(FaceChangeLevelPieces, CorpusSinkRimTopTakesTheRoundUnderAPostFootAlong)
{
    Rim rim;
    ASSERT_NO_FATAL_FAILURE(ReadRim(rim));
    const int body = rim.body;
    // Each face's area along z and a point on its surface (and how far off it the point is found),
    // as read.
    std::vector<int> faces;
    std::vector<double> shadows, found;
    std::vector<gp_Pnt> points;
    for (int f : zem::fixtures::Faces(body)) {
        if (Upright(f))
            continue;
        const TopoDS_Face shape = FaceShape(body, f);
        double u0, u1, v0, v1;
        BRepTools::UVBounds(shape, u0, u1, v0, v1);
        faces.push_back(f);
        shadows.push_back(ShadowAlongZ(shape));
        points.push_back(BRep_Tool::Surface(shape)->Value(0.5 * (u0 + u1), 0.5 * (v0 + v1)));
        found.push_back(Off(body, f, points.back()));
    }
    const double volume = Volume(body);
    const LX_CYL_sf_t asRead = CylinderOf(rim.edgeRound);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = Partition();
    struct Case {
        double d;
        bool made;
    };
    for (const Case &c : {Case{-0.261914, true}, Case{0.261914, true}, Case{0.523828, true}, Case{-0.523828, false}}) {
        SCOPED_TRACE("by " + std::to_string(c.d));
        ChangeCall call;
        call.Add(rim.top, Transform(Translation(0, 0, c.d)));
        ClearReport();
        if (!call.RunExpecting(c.made, body)) {
            EXPECT_EQ(LastReport().cause, KWM_cause_edge_vanishes_c);
            // An upright edge of a slot, between its straight wall and its rounded end, shorter
            // than the motion.
            const std::vector<int> named = LastReport().a;
            ASSERT_EQ(named.size(), 1u);
            int n = 0;
            LX_TAG_t *fs = nullptr;
            ASSERT_EQ(LX_EDGE_ask_faces(named[0], &n, &fs), 0);
            for (int g : zem::fixtures::Take(n, fs))
                EXPECT_TRUE(Upright(g)) << "face " << g;
            TopoDS_Shape edge;
            ASSERT_EQ(LXT_mirror_subshape(body, named[0], &edge), 0);
            TopoDS_Vertex v0, v1;
            TopExp::Vertices(TopoDS::Edge(edge), v0, v1);
            const gp_Vec span(BRep_Tool::Pnt(v0), BRep_Tool::Pnt(v1));
            EXPECT_NEAR(std::abs(span.Z()), span.Magnitude(), 1e-9);
            EXPECT_LT(span.Magnitude(), std::abs(c.d));
            continue;
        }
        ExpectPlane(rim.top, 0, 0, 1, 82 + c.d);
        ExpectPlane(rim.underside, 0, 0, -1, -82 - c.d);
        const LX_CYL_sf_t now = CylinderOf(rim.edgeRound);
        EXPECT_NEAR(now.radius, asRead.radius, 1e-12);
        EXPECT_NEAR(now.basis_set.location.coord[1], asRead.basis_set.location.coord[1], 1e-9);
        EXPECT_NEAR(now.basis_set.location.coord[2], asRead.basis_set.location.coord[2] + c.d, 1e-9);
        double shown = 0;
        int moved = 0;
        for (size_t i = 0; i < faces.size(); ++i) {
            const double along = ShadowAlongZ(FaceShape(body, faces[i]));
            const bool went = Off(body, faces[i], points[i].Translated(gp_Vec(0, 0, c.d))) < found[i] + 1e-9;
            const bool stayed = Off(body, faces[i], points[i]) < found[i] + 1e-9;
            EXPECT_NE(went, stayed) << "face " << faces[i];
            EXPECT_NEAR(along, shadows[i], 1e-9 * std::max(1.0, std::abs(shadows[i]))) << "face " << faces[i];
            if (went) {
                shown += along;
                ++moved;
            }
        }
        EXPECT_GT(moved, 3);
        EXPECT_NEAR(Volume(body) - volume, c.d * shown, 1e-6 * std::abs(c.d * shown));
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(Partition(), before);
    }
    int left = 0;
    LX_TAG_t *kept = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &mark, &left, &kept), 0);
    LX_MEMORY_free(kept);
}
