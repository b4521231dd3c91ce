// A group by keep whose edge to a face that stays slides past that face's surface bound. On Top, a
// rib's round (at z = -24.0) dragged across its axis, as the solver moves it: the rib's side plane
// 0.30 in and the plane beside the round 0.30 across it, the nine rounds about them made again. The cone's five patches below the side plane meet the other half's patches across a seam
// at those patches' own bound; every try by keep slid the seam past it (5e-3 and 1.3e-2, keep
// 7.8e-5), met its samples and missed between them there: the change was refused as the tangency
// lost along the seam. Held at the bound there, the group meets its neighbours. At twice the step
// the group so held meets its samples and turns between them along the edge between two of its
// patches a hair past what that edge allows (1.15e-4 rad against 1.106e-4, the fold check's
// reading): the change is refused there unless worked out once more with the turns aimed inside.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace kwmtest;

namespace {

// The drag's call at k times its first step: the rib's side plane and the plane beside the round
// moved as the solver moves them, the nine rounds about them made again.
void AddRibSideDrag(int body, ChangeCall &call, double k)
{
    // (as the solver gives them at the drag's first step)
    const std::array<double, 12> side = {1, 3.3314153980073437e-16, -2.0269804878679109e-15, -0.24520117456219737,
                                         -3.3314153980073486e-16, 1, -2.4060218491879486e-16, -1.4210854715202004e-14,
                                         2.0269804878679109e-15, 2.4060218491879555e-16, 1, -0.17708970901546195};
    const std::array<double, 12> end = {1, 7.0477034438456691e-17, 6.2368053357222404e-17, -0.1578361671194628,
                                        -7.0477034438456691e-17, 1, 1.5177938326391778e-16, -0.1371544241127225,
                                        -6.2368053357222404e-17, -1.5177938326391778e-16, 1, 0.21854242000408419};
    const int sidePlane = FaceNear(body, -41.992637158, -67.521621083, -25.733372045, LX_CLASS_plane);
    const int endPlane = FaceNear(body, -45.123658530, -59.885462513, -24.814050321, LX_CLASS_plane);
    ASSERT_NE(sidePlane, 0);
    ASSERT_NE(endPlane, 0);
    const std::vector<RoundAt> sideRounds = {{{-33.510945527, -88.464190807, -37.977507365}, LX_CLASS_cyl},
                                             {{-32.794314751, -93.176297584, -38.172043145}, LX_CLASS_cyl},
                                             {{-35.237069389, -87.566324149, -35.901187545}, LX_CLASS_torus},
                                             {{-49.440610902, -68.465042928, -15.014829864}, LX_CLASS_cyl},
                                             {{-34.011515288, -97.881333299, -36.288907720}, LX_CLASS_cyl},
                                             {{-50.906478667, -51.516621143, -12.994525116}, LX_CLASS_cyl},
                                             {{-44.013680092, -60.064849790, -24.034027867}, LX_CLASS_cyl}};
    const std::vector<RoundAt> endRounds = {{{-36.433028333, -87.433716567, -36.847232510}, LX_CLASS_cyl},
                                            {{-46.255597950, -60.048952469, -25.623614548}, LX_CLASS_cyl}};
    const int sideMotion = SolvedMotion(side, k), endMotion = SolvedMotion(end, k);
    ASSERT_NE(sideMotion, 0);
    ASSERT_NE(endMotion, 0);
    static const Reblend again;
    call.Add(sidePlane, Transform(sideMotion));
    for (const RoundAt &r : sideRounds) {
        const int f = FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls);
        ASSERT_NE(f, 0);
        call.Add(f, again.change);
    }
    call.Add(endPlane, Transform(endMotion));
    for (const RoundAt &r : endRounds) {
        const int f = FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls);
        ASSERT_NE(f, 0);
        call.Add(f, again.change);
    }
}

// The body's change at the last step on the trend V = a t + b t^2 the first two give, within a
// two-hundredth.
void ExpectLastOnTrend(const std::vector<double> &steps, const std::vector<double> &grown)
{
    ASSERT_EQ(grown.size(), 3u);
    const double t0 = steps[0], t1 = steps[1], t2 = steps[2];
    const double b = (grown[1] / t1 - grown[0] / t0) / (t1 - t0), a = grown[0] / t0 - b * t0;
    EXPECT_NEAR(grown[2], a * t2 + b * t2 * t2, 5e-3 * std::abs(grown[2])) << a << " " << b;
    // The side goes into the body: it loses volume.
    EXPECT_LT(grown[0], 0);
}

} // namespace

// Each step from the body as read (RunCorpusSteps' checks: faults as read, tags live, smooth at
// 512 and 2048 points an edge, no gap past what an edge held), the last on the trend.
TEST_F(ToolkitTest, CorpusRibSideDraggedHoldsTheConeSeamAtTheBoundOfThePatchesBeyond)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // A quarter of the step, the step and a quarter more.
    const std::vector<double> steps{0.25, 1, 1.25};
    std::vector<double> grown;
    RunCorpusSteps(body, steps, [&](ChangeCall &call, double k) { AddRibSideDrag(body, call, k); }, &grown);
    ExpectLastOnTrend(steps, grown);
}

// At twice the step (the drag's second), the turns aimed inside: the step, a quarter more and twice
// it, the body at twice on the trend the first two give.
TEST_F(ToolkitTest, CorpusRibSideDraggedTwiceAimsTheConeSeamGroupsTurnsInside)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::vector<double> steps{1, 1.25, 2};
    std::vector<double> grown;
    RunCorpusSteps(body, steps, [&](ChangeCall &call, double k) { AddRibSideDrag(body, call, k); }, &grown);
    ExpectLastOnTrend(steps, grown);
}
