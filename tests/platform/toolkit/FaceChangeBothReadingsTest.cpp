// Where the reading of cylinders beside free-form faces as walls finds no change and the other
// reading (such cylinders followed as rounds) finds none either, the refusal is the walls
// reading's: the other rolls rounds on cylinders the geometry shows are walls, and what it runs
// into there is no fault of the change asked. On Top, four bosses moved along their axes as the
// solver moves them, their rounds made again: at the drag's whole motion the patches beside a boss
// twist past their tangency as read between samples, and the other reading turns an edge over
// that the change leaves where it was.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>
#include <lithocore/lx_transf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

// Each step from the body as read: completed, with the faults it had as read, every tag live,
// every smooth free-form pair as smooth as read at 512 points an edge and the body losing between
// what the bosses sweep and twice that; or, unless every step must complete, refused as losing a
// tangency, naming a free-form face.
void ExpectBossesMovedAlongTheirAxes(bool complete)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    struct Boss {
        std::array<double, 3> at;
        std::array<double, 12> solved; // its motion at the first step, as the solver gives it
        std::vector<RoundAt> rounds;
    };
    const Boss bosses[] = {
        {{-95.544910848, -95.921297588, 45.000002454},
         {1.0, 2.3161261625038464e-28, 5.226345454969956e-47, 3.229411404959137e-08, -2.3161261625038464e-28, 1.0, 1.7486314479167387e-35, 0.0, -5.226345454969956e-47, -1.7486314479167387e-35, 1.0, 0.427748479940945},
         {{{-95.544910848, -88.347787960, 45.000002454}, LX_CLASS_torus}}},
        {{-88.825740838, -93.171297588, 43.734584659},
         {1.0, 2.3210565431623445e-28, -7.488419705573561e-47, 3.2294167340296553e-08, -2.3210565431623445e-28, 1.0, -3.0574803414201915e-31, 0.0, 7.488419705566465e-47, 3.0574803414201915e-31, 1.0, 0.427748479940945},
         {{{-89.160843715, -88.547783109, 43.797694410}, LX_CLASS_torus},
          {{-88.464591937, -97.819729171, 43.666569675}, LX_CLASS_torus}}},
        {{-94.705181629, -93.271297612, 38.067616403},
         {1.0, 2.3210565431623445e-28, -7.488419705573561e-47, 3.2294167340296553e-08, -2.3210565431623445e-28, 1.0, -3.0574803414201915e-31, 0.0, 7.488419705566465e-47, 3.0574803414201915e-31, 1.0, 0.427748479940945},
         {{{-94.747061158, -88.547783109, 38.413352931}, LX_CLASS_torus},
          {{-93.309827891, -93.271297612, 38.115930196}, LX_CLASS_cyl},
          {{-94.669310969, -97.888228337, 37.771486108}, LX_CLASS_torus}}},
        {{-97.959396833, -93.271297612, 38.590092951},
         {1.0, 2.3210565431623445e-28, -7.488419705573561e-47, 3.2294167340296553e-08, -2.3210565431623445e-28, 1.0, -3.0574803414201915e-31, 0.0, 7.488419705566465e-47, 3.0574803414201915e-31, 1.0, 0.427748479940945},
         {{{-97.838979996, -88.547783109, 38.909772184}, LX_CLASS_torus},
          {{-98.062536278, -97.888228337, 38.316281254}, LX_CLASS_torus}}},
    };
    std::vector<int> moved, rounds;
    double swept = 0; // at the first step
    for (const Boss &b : bosses) {
        moved.push_back(FaceNear(body, b.at[0], b.at[1], b.at[2], LX_CLASS_cyl));
        ASSERT_NE(moved.back(), 0);
        swept += gp_Vec(b.solved[3], b.solved[7], b.solved[11]).Dot(AreaVector(FaceShape(body, moved.back())));
        for (const RoundAt &r : b.rounds) {
            rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
            ASSERT_NE(rounds.back(), 0);
        }
    }
    const std::map<std::pair<int, int>, double> pairs = SmoothFreeFormPairs(body);
    ASSERT_FALSE(pairs.empty());
    const std::map<std::pair<int, int>, double> asRead = AnglesByCurves(body, pairs, 512);
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> faults = BodyFaults(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    for (double k : {1.0, 2.0}) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        for (size_t i = 0; i < moved.size(); ++i) {
            const int t = SolvedMotion(bosses[i].solved, k);
            ASSERT_NE(t, 0);
            call.Add(moved[i], Transform(t));
        }
        for (int r : rounds)
            call.Add(r, again.change);
        const std::string before = Partition();
        if (const int code = call.Run(); code != 0) {
            EXPECT_FALSE(complete) << "refused with " << code;
            const ReportRecord report = LastReport();
            EXPECT_EQ(code, KWM_ERROR_topology);
            EXPECT_EQ(report.cause, KWM_cause_tangency_lost_c);
            EXPECT_TRUE(std::any_of(report.a.begin(), report.a.end(), [](int x) {
                return SurfaceClass(x) == LX_CLASS_bsurf;
            }));
            EXPECT_EQ(Partition(), before);
            continue;
        }
        EXPECT_EQ(BodyFaults(body), faults);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmoothByCurves(body, asRead, 512);
        // The bosses sink into the body, their rounds and the patches beside them with them.
        const double grown = Volume(body) - volume;
        EXPECT_LT(grown, k * swept);
        EXPECT_GT(grown, 2 * k * swept);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
}

} // namespace

TEST_F(ToolkitTest, CorpusBossesMovedAlongTheirAxesAreSmoothOrRefusedAsLosingTangency)
{
    ExpectBossesMovedAlongTheirAxes(false);
}

// At the drag's whole motion the group solve by keep of the patches beside a boss closes in on
// what its edges keep by less than half a round at a time: given its rounds, it meets them.
TEST_F(ToolkitTest, CorpusBossesMovedAlongTheirAxesCompleteWhereTheSolveByKeepStillCloses)
{
    ExpectBossesMovedAlongTheirAxes(true);
}
