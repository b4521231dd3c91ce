// A plane split in two along a smooth line (the bottle's flat side, its two halves mirrored) with
// its rounds made again, as the front asks a drag of it: one half moved along its normal while
// the other stays leaves two parallel planes that no edge joins, so the change is refused as
// losing the tangency between the halves, not between the rounds that only follow them (the
// rounds of the halves, or the shoulder round split with them when the drag of that round moves
// the top and one half); both halves moved together complete, their rounds rolled along.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

// The bottle's flat side at x = -35: its two halves, and the three rounds of each (to the
// shoulder, to the arc and to the base).
const std::array<double, 3> kHalves[2] = {{-35, 2.932601406, 25}, {-35, -2.932601406, 25}};
const std::vector<RoundAt> kRounds[2] = {
    {{{-34.091549431, 2.932601406, 49.091549431}, LX_CLASS_cyl},
     {{-34.469080546, 7.166619232, 25}, LX_CLASS_cyl},
     {{-34.091549431, 2.932601406, 0.908450569}, LX_CLASS_cyl}},
    {{{-34.091549431, -2.932601406, 49.091549431}, LX_CLASS_cyl},
     {{-34.469080546, -7.166619232, 25}, LX_CLASS_cyl},
     {{-34.091549431, -2.932601406, 0.908450569}, LX_CLASS_cyl}}};
// The drag's first step, out of the body along the side's normal.
constexpr double kStep = -0.23485367867568385;

// Every pair of faces meeting smoothly along an edge, with the largest angle between their normals
// there as read.
std::map<std::pair<int, int>, double> SmoothPairs(int body)
{
    std::map<std::pair<int, int>, double> pairs;
    for (int f : zem::fixtures::Faces(body))
        for (int e : zem::fixtures::FaceEdges(f)) {
            int n = 0;
            LX_TAG_t *fs = nullptr;
            LX_EDGE_ask_faces(e, &n, &fs);
            for (int g : zem::fixtures::Take(n, fs))
                if (g > f && !pairs.count({f, g})) {
                    const Meeting m = Along(FaceShape(body, f), FaceShape(body, g));
                    if (m.angle < 1e-3)
                        pairs[{f, g}] = m.angle;
                }
        }
    return pairs;
}

} // namespace

TEST_F(ToolkitTest, CorpusSplitPlaneHalvesMovedApartAreRefusedThereAndMovedTogetherComplete)
{
    const std::vector<int> bodies = CorpusBodies("bottle");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    int halves[2] = {0, 0};
    std::vector<int> rounds[2];
    for (int h = 0; h < 2; ++h) {
        halves[h] = FaceNear(body, kHalves[h][0], kHalves[h][1], kHalves[h][2], LX_CLASS_plane);
        ASSERT_NE(halves[h], 0);
        for (const RoundAt &r : kRounds[h]) {
            rounds[h].push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
            ASSERT_NE(rounds[h].back(), 0);
        }
    }
    const int between = EdgeBetween(halves[0], halves[1]);
    ASSERT_NE(between, 0);
    // The shoulder rounds of the two halves are one round split as the side is.
    ASSERT_NE(EdgeBetween(rounds[0][0], rounds[1][0]), 0);
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> faults = BodyFaults(body);
    const std::map<std::pair<int, int>, double> asRead = AnglesByCurves(body, SmoothPairs(body), 512);
    ASSERT_FALSE(asRead.empty());
    const double volume = Volume(body);
    const double swept = -kStep * (Area(FaceShape(body, halves[0])) + Area(FaceShape(body, halves[1])));
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    // Refused as a topology change, the tangency lost at the edge between the halves, named with them.
    const auto ExpectPartedBetweenTheHalves = [&](ChangeCall &call) {
        EXPECT_FALSE(call.RunExpecting(false, body));
        const ReportRecord report = LastReport();
        EXPECT_EQ(report.value, KWM_ERROR_topology);
        EXPECT_EQ(report.cause, KWM_cause_tangency_lost_c);
        ASSERT_EQ(report.a.size(), 3u);
        EXPECT_EQ(report.a[0], between);
        EXPECT_EQ(std::min(report.a[1], report.a[2]), std::min(halves[0], halves[1]));
        EXPECT_EQ(std::max(report.a[1], report.a[2]), std::max(halves[0], halves[1]));
    };
    // Either half alone, at each step.
    for (int h = 0; h < 2; ++h)
        for (double k : {1.0, 2.0}) {
            SCOPED_TRACE("half " + std::to_string(h) + " alone, step " + std::to_string(k));
            ClearReport();
            ChangeCall call;
            call.Add(halves[h], Transform(Translation(k * kStep, 0, 0)));
            for (int r : rounds[h])
                call.Add(r, again.change);
            ExpectPartedBetweenTheHalves(call);
        }
    // The shoulder round above the first half dragged across its axis, as the front asks it: the top
    // goes up and that half out, each by half the drag, with every round of the top made again
    // and the half's own.
    const int top = FaceNear(body, 0, 0, 50, LX_CLASS_plane);
    ASSERT_NE(top, 0);
    std::vector<int> shoulder = {rounds[0][1], rounds[0][2]};
    for (const RoundAt &r : std::vector<RoundAt>{{{-34.091549431, 2.932601406, 49.091549431}, LX_CLASS_cyl},
                                                 {{0, 11.832057598, 49.085117005}, LX_CLASS_torus},
                                                 {{-34.091549431, -2.932601406, 49.091549431}, LX_CLASS_cyl},
                                                 {{34.091549431, 2.932601406, 49.091549431}, LX_CLASS_cyl},
                                                 {{0, -11.832057598, 49.085117005}, LX_CLASS_torus},
                                                 {{34.091549431, -2.932601406, 49.091549431}, LX_CLASS_cyl}}) {
        shoulder.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(shoulder.back(), 0);
    }
    for (double k : {1.0, 2.0}) {
        SCOPED_TRACE("shoulder round, step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        const double half = 0.16606662877814671;
        call.Add(top, Transform(Translation(0, 0, k * half)));
        call.Add(halves[0], Transform(Translation(-k * half, 0, 0)));
        for (int r : shoulder)
            call.Add(r, again.change);
        ExpectPartedBetweenTheHalves(call);
    }
    // Both halves, each step from the body as read.
    std::vector<double> grown;
    for (double k : {1.0, 2.0}) {
        SCOPED_TRACE("both halves, step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        for (int h = 0; h < 2; ++h) {
            call.Add(halves[h], Transform(Translation(k * kStep, 0, 0)));
            for (int r : rounds[h])
                call.Add(r, again.change);
        }
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_EQ(BodyFaults(body), faults);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmoothByCurves(body, asRead, 512);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // The side and its rounds go out together: more than the halves sweep, less than twice that,
    // and in proportion to the step but for the rounds' rolling on the arcs.
    EXPECT_GT(grown[0], swept);
    EXPECT_LT(grown[0], 2 * swept);
    EXPECT_NEAR(grown[1], 2 * grown[0], 1e-2 * grown[1]);
}
