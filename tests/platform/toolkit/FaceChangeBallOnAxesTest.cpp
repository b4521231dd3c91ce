// A corner ball where three rounds of its own radius meet sits on each round's axis, where the
// distance from the axis has no slope. On Bottom, wall x = -61.54 moved out along x as the
// solver moves it (a drag of round 3945's first step), with the two rounds on it (along y and
// along z) rolled again: the ball where they meet the round along x that stays goes along that
// round's axis to where the three axes meet again.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx_geometry.h>
#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <gp_Lin.hxx>

using namespace kwmtest;

namespace {

gp_Lin AxisOf(int face)
{
    const LX_CYL_sf_t c = CylinderOf(face);
    const LX_VECTOR_t &p = c.basis_set.location, &d = c.basis_set.axis;
    return gp_Lin(gp_Pnt(p.coord[0], p.coord[1], p.coord[2]), gp_Dir(d.coord[0], d.coord[1], d.coord[2]));
}

} // namespace

TEST_F(ToolkitTest, CorpusBallWhereThreeRoundsMeetGoesWhereTheirAxesMeetAgain)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int wall = FaceNear(body, -61.544915952, -199.671294987, -22.601844900, LX_CLASS_plane);
    const int alongZ = FaceNear(body, -61.252023215, -178.464186433, -28.986421949, LX_CLASS_cyl);
    const int alongY = FaceNear(body, -61.252022748, -187.451540766, -22.792893354, LX_CLASS_cyl);
    ASSERT_NE(wall, 0);
    ASSERT_NE(alongZ, 0);
    ASSERT_NE(alongY, 0);
    // The ball at the end of both, and the round along x it meets there.
    int ball = 0, alongX = 0;
    for (int f : zem::fixtures::Faces(body)) {
        LX_TAG_t surf = 0;
        int cls = 0;
        if (EdgeBetween(f, alongZ) == 0 || EdgeBetween(f, alongY) == 0 || LX_FACE_ask_surf(f, &surf) != 0 ||
            LX_ENTITY_ask_class(surf, &cls) != 0 || cls != LX_CLASS_sphere)
            continue;
        ball = f;
        for (int g : zem::fixtures::Faces(body)) {
            LX_TAG_t gs = 0;
            int gc = 0;
            if (g != alongZ && g != alongY && EdgeBetween(g, f) != 0 && LX_FACE_ask_surf(g, &gs) == 0 &&
                LX_ENTITY_ask_class(gs, &gc) == 0 && gc == LX_CLASS_cyl)
                alongX = g;
        }
    }
    ASSERT_NE(ball, 0);
    ASSERT_NE(alongX, 0);
    EXPECT_NEAR(SphereOf(ball).radius, 1, 1e-9);
    // The wall's motion at the drag's first step, as the solver gave it: 0.381 along x.
    const std::array<double, 12> solved{1, -1.2307010821909849e-15, -1.1231150102654451e-15, 0.38142331607192403,
                                        1.2307010821909849e-15, 1, -9.2915347770170924e-23, 7.1054273576010019e-14,
                                        1.1231150102654451e-15, 9.2915346387952068e-23, 1, -2.8796590289946999e-08};
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    for (int f : {alongX, alongY, alongZ})
        smooth[{ball, f}] = 0;
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 512);
    const std::map<int, EdgeCover> covers = EdgeCovers(body);
    const double volume = Volume(body);
    const double wallArea = AreaVector(FaceShape(body, wall)).X();
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    // One step, and two half steps.
    std::vector<double> grown;
    for (const std::vector<double> &steps : {std::vector<double>{1}, std::vector<double>{0.5, 1}}) {
        SCOPED_TRACE(steps.size());
        double done = 0;
        for (double k : steps) {
            ClearReport();
            ChangeCall call;
            const int motion = SolvedMotion(solved, k - done);
            ASSERT_NE(motion, 0);
            call.Add(wall, Transform(motion));
            call.Add(alongZ, again.change);
            call.Add(alongY, again.change);
            ASSERT_EQ(call.Run(), 0) << LastReport().cause;
            done = k;
            EXPECT_EQ(BodyFaults(body), asRead);
            EXPECT_TRUE(AllLive(tags));
            ExpectAsSmoothByCurves(body, fine, 512);
            ExpectNoGapPastWhatItHeld(body, covers);
            // The ball's centre on all three axes.
            const LX_VECTOR_t c = SphereOf(ball).basis_set.location;
            const gp_Pnt centre(c.coord[0], c.coord[1], c.coord[2]);
            for (int f : {alongX, alongY, alongZ})
                EXPECT_LT(AxisOf(f).Distance(centre), 1e-7);
            grown.push_back(Volume(body) - volume);
        }
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The wall moved straight out grows the body in proportion, by more than its own sweep (the
    // faces beside it are drawn out with it): half a step, half the growth; two halves, one
    // step's, but for what the patches reshaped on the way keep of the path (5e-5 of it).
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], solved[3] * std::abs(wallArea));
    EXPECT_NEAR(grown[1], grown[0] / 2, 1e-3 * grown[0]);
    EXPECT_NEAR(grown[2], grown[0], 1e-4 * grown[0]);
}
