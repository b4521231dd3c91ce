// A group that goes with its carried member draws in the patch it leaves behind. On Top, a rib's
// round (r 3, at y = -97.9) dragged across its axis, as the solver moves it: the rib's top plane
// 0.30 in along its normal and the rib's end 0.30 along -y, the sixteen rounds about them made
// again. The group at the rib's corner (a round patch carried with the top, the three patches it
// meets smoothly) missed its plain first step along its edge to the rib side's patch by 0.305, the
// whole of the top's motion, and every try by keep missed it so: the change was refused as the
// tangency lost there. With the side's patch drawn in, the group stalls past its first step and by
// keep meets its neighbours. At twice the step a short straight edge between two rounds by the
// top (0.161 long) runs back 0.085 past its other end: refused there as the edge vanishing.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

struct LeftBehindDrag {
    int top = 0, end = 0;
    std::vector<int> topRounds, endRounds; // in the order the front lists them
};

LeftBehindDrag TopRibRoundDrag(int body)
{
    LeftBehindDrag d;
    d.top = FaceNear(body, -41.807529315, -67.521621083, 25.667849441, LX_CLASS_plane);
    d.end = FaceNear(body, -25.656479948, -98.171297588, 0.005343871, LX_CLASS_plane);
    const std::vector<RoundAt> top = {{{-33.256584040, -88.464190807, 37.863722137}, LX_CLASS_cyl},
                                      {{-35.188414615, -87.449913846, 35.819086212}, LX_CLASS_torus},
                                      {{-32.520778637, -93.176297584, 38.100484024}, LX_CLASS_cyl},
                                      {{-43.752812809, -60.033197136, 23.479043636}, LX_CLASS_cyl},
                                      {{-49.355700352, -68.465043115, 14.936972940}, LX_CLASS_cyl},
                                      {{-33.766715288, -97.881333299, 36.177986405}, LX_CLASS_cyl},
                                      {{-50.832999949, -51.516621143, 12.925032517}, LX_CLASS_cyl}};
    const std::vector<RoundAt> end = {{{-32.552830349, -97.813364289, 37.810208471}, LX_CLASS_torus},
                                      {{-31.332854081, -97.861431397, 37.772207051}, LX_CLASS_torus},
                                      {{-27.905263747, -97.674812377, 38.374702381}, LX_CLASS_torus},
                                      {{-17.517591840, -97.301461227, 0.004733532}, LX_CLASS_torus},
                                      {{-27.911922130, -97.675715932, -38.371501273}, LX_CLASS_torus},
                                      {{-31.474235308, -97.853672893, -37.796342990}, LX_CLASS_torus},
                                      {{-32.824542133, -97.818532123, -37.881305667}, LX_CLASS_torus},
                                      {{-34.011515288, -97.881333299, -36.288907720}, LX_CLASS_cyl},
                                      {{-22.975467012, -94.662950582, -0.095790678}, LX_CLASS_torus}};
    for (const RoundAt &r : top)
        d.topRounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
    for (const RoundAt &r : end)
        d.endRounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
    return d;
}

} // namespace

// A quarter of the step, the step and a quarter more, each from the body as read: its faults as
// read, every tag live, every free-form pair as smooth as read (at 512 and 2048 points an edge
// too), no edge further off its faces than it was, and the body's change at the last on the trend
// V = a t + b t^2 the first two give, within a two-hundredth. At twice the step (the drag's second),
// refused as the short edge vanishing, with the body as before.
TEST_F(ToolkitTest, CorpusRibRoundDraggedDrawsInTheSidePatchItsCornerGroupLeftBehind)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const LeftBehindDrag drag = TopRibRoundDrag(body);
    ASSERT_NE(drag.top, 0);
    ASSERT_NE(drag.end, 0);
    for (const std::vector<int> *rounds : {&drag.topRounds, &drag.endRounds})
        for (int r : *rounds)
            ASSERT_NE(r, 0);
    // (as the solver gives them at the drag's first step)
    const std::array<double, 12> top = {1, -1.1159818693632411e-16, -6.8968174457469371e-16, -0.2441936454673197,
                                        1.1159818693632406e-16, 1, -8.1564975272959917e-17, 0,
                                        6.8968174457469371e-16, 8.1564975272959843e-17, 1, 0.17847645379512755};
    const std::array<double, 12> end = {1, -1.8747943501265811e-16, 5.6457780217508847e-32, -2.1316282072803006e-14,
                                        1.8747943501265811e-16, 1, 3.7344357827245093e-16, -0.30246385080849336,
                                        -1.2647077128113331e-31, -3.7344357827245093e-16, 1, -3.6661440655013176e-14};
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 512);
    const std::map<std::pair<int, int>, double> finer = AnglesByCurves(body, smooth, 2048);
    const std::map<int, EdgeGap> gaps = EdgeGaps(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    std::vector<double> grown;
    const std::vector<double> steps{0.25, 1, 1.25, 2};
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        const int topMotion = SolvedMotion(top, k), endMotion = SolvedMotion(end, k);
        ASSERT_NE(topMotion, 0);
        ASSERT_NE(endMotion, 0);
        ChangeCall call;
        call.Add(drag.top, Transform(topMotion));
        for (int r : drag.topRounds)
            call.Add(r, again.change);
        call.Add(drag.end, Transform(endMotion));
        for (int r : drag.endRounds)
            call.Add(r, again.change);
        const std::string before = Partition();
        const int code = call.Run();
        if (k > 1.5) {
            const ReportRecord report = LastReport();
            EXPECT_EQ(code, KWM_ERROR_topology);
            EXPECT_EQ(report.cause, KWM_cause_edge_vanishes_c);
            ASSERT_EQ(report.a.size(), 1u);
            int cls = 0;
            ASSERT_EQ(LX_ENTITY_ask_class(report.a[0], &cls), 0);
            EXPECT_EQ(cls, LX_CLASS_edge);
            EXPECT_EQ(Partition(), before);
            EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
            continue;
        }
        ASSERT_EQ(code, 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        ExpectAsSmoothByCurves(body, fine, 512);
        ExpectAsSmoothByCurves(body, finer, 2048);
        ExpectGapsAsRead(body, gaps);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    ASSERT_EQ(grown.size(), 3u);
    const double t0 = steps[0], t1 = steps[1], t2 = steps[2];
    const double b = (grown[1] / t1 - grown[0] / t0) / (t1 - t0), a = grown[0] / t0 - b * t0;
    EXPECT_NEAR(grown[2], a * t2 + b * t2 * t2, 5e-3 * std::abs(grown[2])) << a << " " << b;
    // The top goes into the body: it loses volume.
    EXPECT_LT(grown[0], 0);
}
