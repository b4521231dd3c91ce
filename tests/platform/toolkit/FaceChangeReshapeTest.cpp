// A free-form face the request leaves, beside faces the change turns, is reshaped to meet them
// as before: a block whose top front edge is rounded by a B-spline face, the top or the front
// turned about its far edge. No rigid motion keeps the round on both (nothing follows a turned
// face), so before the round stayed and the change was refused as a lost tangency; now its poles
// move, it keeps its kind, its edges and its tangency to both faces, and the block stays a prism
// along x (its volume its end face's area times its length).
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include <lithocore/lx_testing_occt.h>

#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

// The turns of the block's top or front: the cases of both rounds.
struct Turn {
    const char *name;
    double y, z;   // the turned face's middle
    double py, pz; // a point of the line along x it turns about
    double angle;
    double span; // of the turned face across x, from the line
};
const Turn kTurns[] = {
    {"top turned about its back edge, its front up", 20, 30, 40, 30, -0.004, 40},
    {"top turned about its back edge, its front down", 20, 30, 40, 30, 0.004, 40},
    {"front turned about its bottom edge, out at the top", 0, 15, 0, 0, 0.005, 30},
};

int TurnsRun()
{
#if defined(__SANITIZE_ADDRESS__)
    return 1; // each change costs many times as much under the sanitizers
#else
    return int(std::size(kTurns));
#endif
}

// The plane the case turns, the one beside the round that stays, and the turn itself.
int Turned(int body, const Turn &c)
{
    return FaceNear(body, 30, c.y, c.z, LX_CLASS_plane);
}

int Staying(int body, const Turn &c)
{
    return FaceNear(body, 30, c.y == 0 ? 20 : 0, c.y == 0 ? 30 : 15, LX_CLASS_plane);
}

int TurnFace(int face, const Turn &c)
{
    ChangeCall call;
    call.Add(face, Transform(Rotation(zem::fixtures::Vec(0, c.py, c.pz), zem::fixtures::Vec(1, 0, 0), c.angle)));
    return call.Run();
}

} // namespace

TEST_F(ToolkitTest, FaceChangeFreeFormRoundReshapedBetweenATurnedFaceAndOneThatStays)
{
    for (int i = 0; i < TurnsRun(); ++i) {
        const Turn &c = kTurns[i];
        SCOPED_TRACE(c.name);
        const int body = FreeFormRoundBlock();
        ASSERT_NE(body, 0);
        ASSERT_TRUE(Valid(body));
        const int turned = Turned(body, c);
        const int round = FaceNear(body, 30, 1.5, 28.5, LX_CLASS_bsurf);
        const int other = Staying(body, c);
        const int end = FaceNear(body, 0, 20, 15, LX_CLASS_plane);
        ASSERT_TRUE(turned && round && other && end);
        const std::vector<int> tags = AllTags(body);
        const double before = Volume(body);
        ASSERT_EQ(TurnFace(turned, c), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        // The round keeps its kind and meets both faces tangentially along its edges with them.
        EXPECT_EQ(SurfaceClass(round), LX_CLASS_bsurf);
        const TopoDS_Face r = FaceShape(body, round);
        for (int f : {turned, other}) {
            const Meeting m = Along(r, FaceShape(body, f));
            EXPECT_LT(m.off, 1e-7) << "face " << f;
            EXPECT_LT(m.angle, 1e-7) << "face " << f;
        }
        // Still a prism along x: the volume is the end face's area times the length; and it moved
        // by about the wedge the turned face swept, less
        // than the round's corner can take or give.
        const double volume = Volume(body);
        EXPECT_NEAR(volume, 60 * Area(FaceShape(body, end)), 1e-7 * volume);
        const double wedge = 60 * 0.5 * c.span * c.span * std::tan(std::abs(c.angle));
        const double sign = c.y == 0 ? (c.angle > 0 ? 1 : -1) : (c.angle < 0 ? 1 : -1);
        EXPECT_NEAR(volume - before, sign * wedge, 60 * 25 * (1 - M_PI / 4)) << "from " << before;
        EXPECT_GT((volume - before) * sign, 0);
    }
}

// The same round split at x = 30 into two B-spline faces meeting along a smooth edge. Neither can
// be reshaped alone: at its corner with the other and the turned face, the one that stays holds
// it where the turned face takes it away. The two are reshaped together, their shared edge kept
// where both meet it and tangent across; the block stays a prism along x.
TEST_F(ToolkitTest, FaceChangeSplitFreeFormRoundReshapedTogetherBetweenATurnedFaceAndOneThatStays)
{
    for (int i = 0; i < TurnsRun(); ++i) {
        const Turn &c = kTurns[i];
        SCOPED_TRACE(c.name);
        const int body = SplitFreeFormRoundBlock();
        ASSERT_NE(body, 0);
        ASSERT_TRUE(Valid(body));
        const int turned = Turned(body, c);
        const int left = FaceNear(body, 15, 1.5, 28.5, LX_CLASS_bsurf);
        const int right = FaceNear(body, 45, 1.5, 28.5, LX_CLASS_bsurf);
        const int other = Staying(body, c);
        const int end = FaceNear(body, 0, 20, 15, LX_CLASS_plane);
        const int farEnd = FaceNear(body, 60, 20, 15, LX_CLASS_plane);
        ASSERT_TRUE(turned && left && right && left != right && other && end && farEnd);
        // As read the halves meet along one smooth edge.
        const Meeting was = Along(FaceShape(body, left), FaceShape(body, right));
        ASSERT_LT(was.off, 1e-7);
        ASSERT_LT(was.angle, 1e-7);
        const std::vector<int> tags = AllTags(body);
        const double before = Volume(body);
        ASSERT_EQ(TurnFace(turned, c), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        // Each half keeps its kind and meets the turned face, the one that stays and the other
        // half tangentially along its edges with them.
        for (int half : {left, right}) {
            EXPECT_EQ(SurfaceClass(half), LX_CLASS_bsurf);
            const TopoDS_Face h = FaceShape(body, half);
            for (int f : {turned, other, half == left ? right : left}) {
                const Meeting m = Along(h, FaceShape(body, f));
                EXPECT_LT(m.off, 1e-7) << "faces " << half << ", " << f;
                EXPECT_LT(m.angle, 1e-7) << "faces " << half << ", " << f;
            }
        }
        // Still a prism along x: both ends alike, the volume their area times the length; it moved
        // the way the turned face's wedge says.
        const double volume = Volume(body), area = Area(FaceShape(body, end));
        EXPECT_NEAR(Area(FaceShape(body, farEnd)), area, 1e-7 * area);
        EXPECT_NEAR(volume, 60 * area, 1e-7 * volume);
        const double sign = c.y == 0 ? (c.angle > 0 ? 1 : -1) : (c.angle < 0 ? 1 : -1);
        EXPECT_GT((volume - before) * sign, 0) << "from " << before;
    }
}
