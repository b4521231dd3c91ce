// A group of patches solved by keep holds each sample's tangency as the sines its derivatives make
// with the neighbour's tangent plane as read, which stand for the normal as read only while the
// derivatives keep their directions. Here drags of Bottom's walls move two of them, their rounds
// made again, and a pair of free-form patches beside the rounds is solved by keep: holding the
// sines, every solve turned their normal over or stalled past what the edges keep, so the change
// was refused. Held as the normal itself, in a square frame of each neighbour's tangent plane, the
// pair meets its neighbours.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

struct Moved {
    std::array<double, 3> at; // the face's centre
    std::array<double, 3> by; // its translation at the drag's first step
};

struct Drag {
    const char *name;
    std::vector<Moved> moved; // the two walls, as the solved motion takes them at the first step
    std::vector<RoundAt> rounds;
    std::vector<double> steps; // shares of that motion, each from the body as read
};

const std::vector<Drag> &Drags()
{
    static const std::vector<Drag> drags = {
        // A corner's two walls, with the fourteen rounds along them (a patch pair at the corner
        // stalled past what its edges keep).
        {"corner",
         {{{-61.544915952, -199.671294987, -22.601844900}, {-0.38142331607178193, -1.5631940186722204e-13, 2.8796659405327642e-08}},
          {{-55.321881783, -218.171297588, -0.018511135}, {1.4210854715202004e-14, -0.38142331607241431, -5.7593318381760072e-08}}},
         {{{-61.252023215, -178.464186433, -28.986421941}, LX_CLASS_cyl},
          {{-61.837810082, -187.799240306, -34.666993044}, LX_CLASS_cyl},
          {{-61.740812085, -198.411923825, -33.725288124}, LX_CLASS_torus},
          {{-61.291454806, -204.169048675, -12.615422999}, LX_CLASS_cyl},
          {{-61.308659773, -219.671296569, -14.163332677}, LX_CLASS_cyl},
          {{-61.837808671, -220.878404369, -15.983762900}, LX_CLASS_cyl},
          {{-61.252021914, -217.878402598, -11.753436364}, LX_CLASS_cyl},
          {{-61.974844790, -218.030033142, -21.613340258}, LX_CLASS_torus},
          {{-61.328239913, -211.002842904, -10.109234299}, LX_CLASS_cyl},
          {{-61.837809696, -207.741185780, -29.563653546}, LX_CLASS_cyl},
          {{-61.252022748, -187.451540766, -22.792893354}, LX_CLASS_cyl},
          {{-51.038774806, -219.068406643, -0.018511451}, LX_CLASS_torus},
          {{-61.252020142, -217.878406141, 11.716414290}, LX_CLASS_cyl},
          {{-53.037646918, -217.284563111, -0.018511212}, LX_CLASS_torus}},
         {1}}};
    return drags;
}

} // namespace

// Each drag's steps, each from the body as read: valid, every tag live, every free-form pair as
// smooth as read, no edge covering a gap past what it held, and the volume in proportion to the
// step.
TEST_F(ToolkitTest, CorpusPatchesHeldByTheirNormalsMeetTheirNeighboursByKeep)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    for (const Drag &drag : Drags()) {
        SCOPED_TRACE(drag.name);
        const std::vector<Moved> &moved = drag.moved;
        const std::vector<double> &steps = drag.steps;
        std::vector<int> faces, rounds;
        for (const Moved &m : moved) {
            faces.push_back(FaceNear(body, m.at[0], m.at[1], m.at[2], LX_CLASS_plane));
            ASSERT_NE(faces.back(), 0);
        }
        for (const RoundAt &r : drag.rounds) {
            rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
            ASSERT_NE(rounds.back(), 0);
        }
        const std::vector<int> tags = AllTags(body);
        const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
        ASSERT_FALSE(smooth.empty());
        const double volume = Volume(body);
        LX_TAG_t partition = 0, mark = 0;
        ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
        ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
        const Reblend again;
        std::vector<double> grown;
        for (double k : steps) {
            SCOPED_TRACE("step " + std::to_string(k));
            ClearReport();
            const std::map<int, EdgeCover> asRead = EdgeCovers(body);
            ChangeCall call;
            for (size_t i = 0; i < moved.size(); ++i)
                call.Add(faces[i], Transform(Translation(k * moved[i].by[0], k * moved[i].by[1], k * moved[i].by[2])));
            for (int r : rounds)
                call.Add(r, again.change);
            ASSERT_EQ(call.Run(), 0) << LastReport().cause;
            EXPECT_TRUE(Valid(body));
            EXPECT_TRUE(AllLive(tags));
            ExpectAsSmooth(body, smooth);
            ExpectNoGapPastWhatItHeld(body, asRead);
            grown.push_back(Volume(body) - volume);
            ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
            EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
        }
        // Both walls move into the body, and what follows them (their rounds and the patches
        // beside) with them: the body loses at least what the two walls sweep.
        double swept = 0;
        for (size_t i = 0; i < moved.size(); ++i) {
            LX_VECTOR_t normal;
            double offset = 0;
            FacePlane(faces[i], &normal, &offset);
            const std::array<double, 3> &by = moved[i].by;
            swept += Area(FaceShape(body, faces[i])) * (normal.coord[0] * by[0] + normal.coord[1] * by[1] + normal.coord[2] * by[2]);
        }
        ASSERT_LT(swept, 0);
        for (size_t i = 0; i < grown.size(); ++i)
            EXPECT_LT(grown[i], steps[i] * swept) << grown[i] << " " << swept;
    }
}
