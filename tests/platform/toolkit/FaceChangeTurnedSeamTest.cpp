// A boss moved across its axis takes its foot round with it, rolled again on the floor in its old
// section planes. The round is split where the boss's seam meets it, so the split's vertex lies
// where the rolled round and the moved boss place it, off the line the boss carries its seam to:
// the seam turns about the boss's new axis through that vertex, its end on the top ring going
// round with it. On Bottom, the boss 3100 moved as the drags of the boss itself and of a round at
// its top move it, the rounds about it made again.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

struct SeamCase {
    const char *what;
    // The boss first, then the faces moved with it: each by its centre and class, and its motion
    // at the drag's first step as the solver gave it.
    struct Moved {
        std::array<double, 3> at;
        int cls;
        std::array<double, 12> solved;
    };
    std::vector<Moved> moved;
    std::vector<RoundAt> rounds;
};

// The six rounds at the boss's foot and top that its drag makes again.
const std::vector<RoundAt> &BossRounds()
{
    static const std::vector<RoundAt> rounds{{{-48.663230543, -193.129303778, 22.763602804}, LX_CLASS_torus},
                                             {{-61.298948168, -200.571321881, 39.753751218}, LX_CLASS_cyl},
                                             {{-61.298947033, -165.771273295, 54.784492980}, LX_CLASS_cyl},
                                             {{-64.790874321, -200.571321881, 39.753751481}, LX_CLASS_cyl},
                                             {{-77.426594679, -193.129303536, 22.763604976}, LX_CLASS_torus},
                                             {{-64.790873186, -165.771273295, 54.784492488}, LX_CLASS_cyl}};
    return rounds;
}

} // namespace

// The drag's first step from the body as read: its faults as read, every tag live, every free-form
// pair as smooth as read at 512 points an edge, no edge covering a gap wider than it held; the
// volume as the moved faces sweep it.
TEST_F(ToolkitTest, CorpusBossMovedAcrossItsAxisTurnsItsSeamToTheSplitOfItsFootRound)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::array<double, 3> boss{-45.815810800, -183.171297792, 55.259340118};
    std::vector<RoundAt> withPlane = BossRounds();
    withPlane.push_back({{-64.837804019, -153.702806560, 44.229463435}, LX_CLASS_cyl});
    withPlane.push_back({{-64.252016785, -153.148050503, 56.178814274}, LX_CLASS_cyl});
    const SeamCase cases[] = {
        // Along the seam's tangent: the split stays 0.51 round the boss from the carried seam.
        {"boss dragged",
         {{boss, LX_CLASS_cyl, {1, 0, 0, 0.53925652529389367, 0, 1, 0, 0.013034263115428418, 0, 0, 1, -4.0712735158215802e-08}}},
         BossRounds()},
        // Mostly across the seam, with the plane beside its top: 0.045 off.
        {"round at its top dragged",
         {{boss, LX_CLASS_cyl, {1, -3.9029205034955593e-23, 4.5031527201891924e-16, 0.047349032289538684, 3.9029204802161738e-23, 1,
                                5.1695748978099878e-16, -0.40042704401028573, -4.5031527201891924e-16, -5.1695748978099878e-16, 1,
                                -3.5748826121562161e-09}},
          {{-64.544910109, -153.764435072, 54.784492470}, LX_CLASS_plane,
           {1, -1.6552133875103717e-15, 4.5031527201891905e-16, 0.40673803938491915, 1.6552133875103717e-15, 1,
            -1.2496513470925021e-22, 1.1368683772161603e-13, -4.5031527201891905e-16, 1.2496513545461809e-22, 1,
            -3.0707897112385942e-08}}},
         withPlane}};
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<std::pair<int, int>, double> fine = AnglesByCurves(body, smooth, 512);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    for (const SeamCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> moved, rounds;
        for (size_t i = 0; i < c.moved.size(); ++i) {
            moved.push_back(FaceNear(body, c.moved[i].at[0], c.moved[i].at[1], c.moved[i].at[2], c.moved[i].cls));
            ASSERT_NE(moved.back(), 0);
        }
        for (const RoundAt &r : c.rounds) {
            rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
            ASSERT_NE(rounds.back(), 0);
        }
        // What the moved faces sweep at the first step (each face's area vector along its move).
        double swept = 0;
        for (size_t i = 0; i < moved.size(); ++i) {
            const std::array<double, 12> &m = c.moved[i].solved;
            swept += gp_Vec(m[3], m[7], m[11]).Dot(AreaVector(FaceShape(body, moved[i])));
        }
        ClearReport();
        const std::map<int, EdgeCover> covers = EdgeCovers(body);
        ChangeCall call;
        for (size_t i = 0; i < moved.size(); ++i) {
            const int motion = SolvedMotion(c.moved[i].solved, 1);
            ASSERT_NE(motion, 0);
            call.Add(moved[i], Transform(motion));
        }
        for (int r : rounds)
            call.Add(r, again.change);
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmoothByCurves(body, fine, 512);
        ExpectNoGapPastWhatItHeld(body, covers);
        const double grown = Volume(body) - volume;
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
        // The rounds rolled again about the boss's foot and top give back about a fifth of what the
        // moved faces sweep (0.79 of it in both drags).
        ASSERT_NE(swept, 0);
        EXPECT_GT(grown / swept, 0.7) << grown << " " << swept;
        EXPECT_LT(grown / swept, 0.9) << grown << " " << swept;
    }
}

// Bottom's boss beside its wall (cylinder r 4.3 on the axis x = -114.05, y = -153.17, its seam
// from a ring at each end to the free-form patches between its rounds) moved across its axis, or
// the wall beside it dragged so that the boss follows: the patches' corner where each seam ends
// slides 0.1 round the boss, past where the boss's seam can be held (held there, the patches fold
// or the boss's loop crosses itself). Each seam turns through its corner, and the seam of the
// round at its foot or top, running on from the ring, turns with it. Each drag at the half, the
// whole and twice the first step, as RunCorpusSteps checks them, the volume on the trend of the
// first two.
TEST_F(ToolkitTest, CorpusBossSeamEndingAtSlidCornersTurnsWithTheSeamsOfItsRounds)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const SeamCase cases[] = {
        {"boss moved",
         {{{-114.046084691, -153.171302118, -0.018477955},
           LX_CLASS_cyl,
           {1, 0, 0, 0.48390578945811585, 0, 1, 0, -0.23833312614051194, 0, 0, 1, 7.3614296477232155e-08}}},
         {{{-118.367551841, -153.171299838, -15.956677315}, LX_CLASS_torus},
          {{-118.367558924, -153.171304398, 15.919719785}, LX_CLASS_torus},
          {{-114.046077929, -153.171297610, -29.768478027}, LX_CLASS_torus},
          {{-114.046091486, -153.171306648, 29.731522113}, LX_CLASS_torus},
          {{-114.651121710, -157.848501277, -0.018478798}, LX_CLASS_cyl},
          {{-114.651121710, -148.494102959, -0.018477420}, LX_CLASS_cyl}}},
        {"wall dragged",
         {{{-115.044910552, -159.779051444, -0.018479179},
           LX_CLASS_plane,
           {1, 0, 0, 0.53941402659459925, 0, 1, 0, -1.8579856348888719e-14, 0, 0, 1, 1.2217387828170061e-07}}},
         {{{-114.810954996, -161.339326107, -0.018479383}, LX_CLASS_cyl},
          {{-115.337800462, -159.578434166, -14.725586017}, LX_CLASS_cyl},
          {{-115.337807102, -159.578438683, 14.688627566}, LX_CLASS_cyl},
          {{-114.651121710, -157.848501277, -0.018478798}, LX_CLASS_cyl}}}};
    const Reblend again;
    for (const SeamCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> moved, rounds;
        for (const SeamCase::Moved &m : c.moved) {
            moved.push_back(FaceNear(body, m.at[0], m.at[1], m.at[2], m.cls));
            ASSERT_NE(moved.back(), 0);
        }
        for (const RoundAt &r : c.rounds) {
            rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
            ASSERT_NE(rounds.back(), 0);
        }
        std::vector<double> grown;
        RunCorpusSteps(
            body, {0.5, 1, 2},
            [&](ChangeCall &call, double k) {
                for (size_t i = 0; i < moved.size(); ++i) {
                    const int motion = SolvedMotion(c.moved[i].solved, k);
                    ASSERT_NE(motion, 0);
                    call.Add(moved[i], Transform(motion));
                }
                for (int r : rounds)
                    call.Add(r, again.change);
            },
            &grown, false, nullptr);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(grown.size(), 3u);
        ExpectOnTrend(grown, 5e-3);
    }
}

// Bottom's boss that stays (cylinder r 17.2 about z), the rib beside it thinned: the rib's side
// and sloped top moved 0.38 into it at the first step, the round between them dragged, its
// rounds made again. The flat of the rib's top ends against the boss in two patches whose corner
// there ends the boss's seam; the round's end patches push them aside, and from about 1.6 times
// the first step the corner must slide round the boss, past where the seam can be held (0.5 off
// it at twice the step). The seam turns about the boss's axis through the corner, the boss as it
// was. The drag at the half, the whole and twice the first step, as RunCorpusSteps checks them,
// the boss on its axis, the volume on the trend of the first two.
TEST_F(ToolkitTest, CorpusRibEndSlidRoundAStayingBossTurnsTheBossSeam)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const SeamCase drag{
        "round dragged",
        {{{-63.044909988, -152.951267844, 56.395847510},
          LX_CLASS_plane,
          {1, 2.0417612298247251e-17, 2.3525513083854058e-17, -2.1748093104179134e-08, -2.041761229824727e-17, 1,
           8.1973867926006062e-16, -0.25000777342066272, -2.3525513083854039e-17, -8.1973867926006062e-16, 1,
           -0.28806224895478749}},
         {{-64.544910109, -153.764435072, 54.784492470},
          LX_CLASS_plane,
          {1, -2.8532441699087431e-16, 7.5249553833599003e-16, 0.38142331607221536, 2.8532441699087431e-16, 1,
           -2.1541394406534884e-23, 1.4210854715202004e-14, -7.5249553833599003e-16, 2.1541394621240232e-23, 1,
           -2.87967079817459e-08}}},
        {{{-63.044910668, -139.950891180, 45.218107555}, LX_CLASS_cyl},
         {{-61.837803223, -153.148050559, 56.178814140}, LX_CLASS_cyl},
         {{-64.252016785, -153.148050503, 56.178814274}, LX_CLASS_cyl},
         {{-64.837803940, -153.702806557, 44.229463515}, LX_CLASS_cyl},
         {{-64.790873186, -165.771273295, 54.784492488}, LX_CLASS_cyl}}};
    std::vector<int> moved, rounds;
    for (const SeamCase::Moved &m : drag.moved) {
        moved.push_back(FaceNear(body, m.at[0], m.at[1], m.at[2], m.cls));
        ASSERT_NE(moved.back(), 0);
    }
    for (const RoundAt &r : drag.rounds) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    const int boss = FaceNear(body, -45.815810800, -183.171297792, 55.259340118, LX_CLASS_cyl);
    ASSERT_NE(boss, 0);
    const Reblend again;
    std::vector<double> grown;
    RunCorpusSteps(
        body, {0.5, 1, 2},
        [&](ChangeCall &call, double k) {
            for (size_t i = 0; i < moved.size(); ++i) {
                const int motion = SolvedMotion(drag.moved[i].solved, k);
                ASSERT_NE(motion, 0);
                call.Add(moved[i], Transform(motion));
            }
            for (int r : rounds)
                call.Add(r, again.change);
        },
        &grown, false, CylindersStayOnTheirAxes({boss}));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    ExpectOnTrend(grown, 2e-3);
}
