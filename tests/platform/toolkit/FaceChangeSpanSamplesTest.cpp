// A group solved by keep holds its edges at samples spread evenly along them; where a patch's pole
// rows lie closer than that, the rows between samples move freely. On the square-frame try by
// keep on the finer field each edge along one parameter of a patch gets a sample at every pole
// row. On Bottom, a wall and a rib's end moved into the body as the solver moves them when a round between them is dragged,
// fifteen rounds made again, the boss round beside the wall carried with it: a patch beside that
// round, with the two small patches it meets smoothly, stalled in every try by
// keep (on the finer field at 1.6e-4 rad, 1e-4 kept), and the change was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

// The drag's two steps, each from the body as read: its faults as read, every tag live, every
// free-form pair as smooth as read and no edge further off its faces than it was.
TEST_F(ToolkitTest, CorpusWallAndRibEndMovedInMeetTheBossPatchesOnEveryPoleRow)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // The call's entries in the solver's order: the wall, the rounds, the rib's end, more rounds.
    // (as the solver gives them: 3 x 4 by rows, the turn the identity to rounding)
    const std::array<std::array<double, 12>, 2> solved{
        {{1, -2.5049782111594834e-15, -1.065488885654836e-19, 0.38142331607171798, 2.5049782111594834e-15, 1,
          -1.8912059473466786e-22, 1.5631940186722204e-13, 1.065488885654836e-19, 1.8912059473440095e-22, 1, -2.87966594050716e-08},
         {1, -5.7472751185805147e-17, -8.6781439916747123e-24, -1.4210854715202004e-14, 5.7472751185805147e-17, 1,
          -1.0657203314486794e-19, -0.38142331607224378, 8.6781439916808366e-24, 1.0657203314486794e-19, 1, -5.7593318381760072e-08}}};
    const SolvedEntry entries[] = {{{-64.544915952, -199.671294987, -22.601650482}, LX_CLASS_plane, 0},
                                   {{-64.837809653, -178.464186433, -28.986421679}, LX_CLASS_cyl, -1},
                                   {{-64.252023644, -187.799240306, -34.666992862}, LX_CLASS_cyl, -1},
                                   {{-64.798375590, -204.169048675, -12.615228542}, LX_CLASS_cyl, -1},
                                   {{-64.837809185, -187.451540766, -22.792893083}, LX_CLASS_cyl, -1},
                                   {{-64.761541416, -211.002842904, -10.108907015}, LX_CLASS_cyl, -1},
                                   {{-64.837808352, -217.878402598, -11.753078842}, LX_CLASS_cyl, -1},
                                   {{-64.781134542, -219.671296569, -14.163094088}, LX_CLASS_cyl, -1},
                                   {{-64.252022234, -220.878404369, -15.983622032}, LX_CLASS_cyl, -1},
                                   {{-64.252023583, -198.356836716, -33.856255772}, LX_CLASS_torus, -1},
                                   {{-64.252022713, -219.384774358, -22.332330605}, LX_CLASS_torus, -1},
                                   {{-64.252023259, -207.741185780, -29.563653364}, LX_CLASS_cyl, -1},
                                   {{-70.794496279, -218.171297588, -0.018511946}, LX_CLASS_plane, 1},
                                   {{-76.751188944, -218.464190807, -0.018509955}, LX_CLASS_torus, -1},
                                   {{-64.837806580, -217.878406141, 11.716057309}, LX_CLASS_cyl, -1},
                                   {{-73.336975382, -217.878404369, -0.018510125}, LX_CLASS_torus, -1}};
    std::vector<int> faces;
    // What the two planes sweep at the first step (each one's area times its motion along its
    // outward normal), and the boss round beside the wall, which the followers carry with it.
    double swept = 0;
    for (const SolvedEntry &e : entries) {
        faces.push_back(FaceNear(body, e.at[0], e.at[1], e.at[2], e.cls));
        ASSERT_NE(faces.back(), 0);
        if (e.moved < 0)
            continue;
        const std::array<double, 12> &m = solved[size_t(e.moved)];
        LX_VECTOR_t normal;
        double offset = 0;
        FacePlane(faces.back(), &normal, &offset);
        swept += Area(FaceShape(body, faces.back())) *
                 (normal.coord[0] * m[3] + normal.coord[1] * m[7] + normal.coord[2] * m[11]);
    }
    const int carried = FaceNear(body, -79.876984919, -195.402700068, 3.500001271, LX_CLASS_cyl);
    ASSERT_NE(carried, 0);
    const TopoDS_Face carriedShape = FaceShape(body, carried);
    ASSERT_EQ(carriedShape.Orientation(), TopAbs_FORWARD); // (the area vector's sense as read)
    swept += gp_Vec(solved[0][3], solved[0][7], solved[0][11]).Dot(AreaVector(carriedShape));
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<int, EdgeGap> gaps = EdgeGaps(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
#if defined(__SANITIZE_ADDRESS__)
    const std::vector<double> steps{1};
#else
    const std::vector<double> steps{1, 2};
#endif
    std::vector<double> grown;
    for (double k : steps) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        for (size_t i = 0; i < faces.size(); ++i) {
            if (entries[i].moved < 0) {
                call.Add(faces[i], again.change);
                continue;
            }
            const int motion = SolvedMotion(solved[size_t(entries[i].moved)], k);
            ASSERT_NE(motion, 0);
            call.Add(faces[i], Transform(motion));
        }
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        ExpectGapsAsRead(body, gaps);
        grown.push_back(Volume(body) - volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    }
    // Both move into the body with the boss round and the rounds along them: it loses more
    // than those three faces sweep and less than half as much again, and at the whole motion
    // twice as much within a hundredth.
    ASSERT_LT(swept, 0);
    ASSERT_EQ(grown.size(), steps.size());
    EXPECT_LT(grown[0], swept) << grown[0] << " " << swept;
    EXPECT_GT(grown[0], 1.5 * swept) << grown[0] << " " << swept;
    if (grown.size() == 2) {
        EXPECT_NEAR(grown[1], 2 * grown[0], -1e-2 * grown[1]);
    }
}
