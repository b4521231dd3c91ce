// Corners of a group of reshaped patches that the patches' own edges do not pin, the faces there
// tangent to each other: a face outside the group meets the corner but borders none of its
// patches there, or the corner ends an edge the change keeps between two faces outside. The
// corner stays on that face, or on that edge's curve; before, it slid along the faces it was held
// to (5e-5 mm off a face a corner patch closes to a point on, 4.5e-4 mm off the edge of two faces
// that stay, 1.9e-3 mm off a cone's edge with a torus) and the change was refused as needing a
// new edge.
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

// A drag's first step on Bottom as the front asks it: a plane translated, the rounds beside it
// (cylinders and tori, by centre and class) made again as blends on their unders.
struct RoundAt {
    std::array<double, 3> at;
    int cls;
};
struct Drag {
    const char *what;
    std::array<double, 3> plane; // the plane's centre
    std::array<double, 3> by;    // its translation
    std::vector<RoundAt> rounds;
    // Each step from the body as read, as the drag's two steps are (the first step and twice
    // it), and half the first; under the sanitizers the first alone.
    std::vector<double> steps{1, 2, 0.5};
};

const Drag kDrags[] = {
    // A boss's top pulled down: a corner patch between two rounds closes to a point on a face
    // it only touches there, and another group's corner lies on the edge of two faces that stay.
    {"corner on a face it only touches",
     {-74.195285287, -190.945530608, 22.500000842},
     {-4.0724626291466408e-08, 9.9743266008932549e-24, -0.53941402659460636},
     {{{-81.626264688, -178.434904966, 22.763605341}, LX_CLASS_cyl},
      {{-78.350766429, -194.106590332, 21.589643315}, LX_CLASS_torus},
      {{-77.212229980, -192.984133241, 23.307919517}, LX_CLASS_torus},
      {{-64.837805744, -201.973477387, 22.792893354}, LX_CLASS_cyl}}},
};

// A floor of Bottom's pulled down with its rounds made again: the corner patches between the
// rounds and the wall close to a point on the edge of a cone and a torus that stay, tangent to
// each other there, and that point slides along the edge as the patches follow.
const Drag kAlongKeptEdges[] = {
    {"corners on the edge of a cone and a torus that stay",
     {-63.049949224, -145.671290816, -44.675118522},
     {8.606097878782748e-08, -0.033243170333079775, -0.37997184753550783},
     {{{-63.044917184, -147.027196434, -44.232247429}, LX_CLASS_cyl},
      {{-80.837810566, -134.263014021, -45.379203737}, LX_CLASS_cyl},
      {{-62.044917350, -121.438662892, -46.531468507}, LX_CLASS_cyl},
      {{-63.049948933, -114.222180927, -48.481459124}, LX_CLASS_cyl},
      {{-63.049542428, -177.120400764, -40.868777916}, LX_CLASS_cyl}},
     // At twice the motion the patches lose their tangency to the rounds.
     {1, 0.5}},
};

// Each drag at 1, 2 and 0.5 times its motion from Bottom as read: valid, every tag live, every
// smooth free-form pair as smooth as read, no edge covering a gap wider than it held, the volume
// in proportion to the step.
template <size_t N>
void ExpectDragsKeepShape(const Drag (&drags)[N])
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    KWM_FACE_change_blend_o_s again = RollingBall();
    KWM_FACE_change_s reblend{};
    reblend.kind = KWM_change_blend_c;
    reblend.options = &again;
    for (const Drag &drag : drags) {
        SCOPED_TRACE(drag.what);
        const int plane = FaceNear(body, drag.plane[0], drag.plane[1], drag.plane[2], LX_CLASS_plane);
        ASSERT_NE(plane, 0);
        std::vector<int> rounds;
        for (const RoundAt &r : drag.rounds) {
            rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
            ASSERT_NE(rounds.back(), 0);
        }
        // The plane's outward normal along the translation: the share of the plane's area
        // swept out of the body (a volume it gains) or into it.
        LX_VECTOR_t normal;
        double offset = 0;
        FacePlane(plane, &normal, &offset);
        const double along = normal.coord[0] * drag.by[0] + normal.coord[1] * drag.by[1] + normal.coord[2] * drag.by[2];
        const double area = Area(FaceShape(body, plane));
        ASSERT_GT(area, 0);
#if defined(__SANITIZE_ADDRESS__)
        const std::vector<double> steps{1};
#else
        const std::vector<double> &steps = drag.steps;
#endif
        std::vector<double> grown;
        for (double k : steps) {
            SCOPED_TRACE("step " + std::to_string(k));
            ClearReport();
            const std::map<int, EdgeCover> asRead = EdgeCovers(body);
            ChangeCall call;
            call.Add(plane, Transform(Translation(k * drag.by[0], k * drag.by[1], k * drag.by[2])));
            for (int r : rounds)
                call.Add(r, reblend);
            ASSERT_EQ(call.Run(), 0) << LastReport().cause;
            EXPECT_TRUE(Valid(body));
            EXPECT_TRUE(AllLive(tags));
            ExpectAsSmooth(body, smooth);
            ExpectNoGapPastWhatItHeld(body, asRead);
            grown.push_back(Volume(body) - volume);
            ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
            EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
        }
        // The plane moves out of the body or into it, and what follows it (its rounds, the faces
        // they carry, the patches between) with it: the body grows or shrinks as the plane's
        // swept volume says, in proportion to how far within a hundredth (the patches' share
        // bends it by a few thousandths over these steps).
        for (size_t i = 0; i < grown.size(); ++i) {
            EXPECT_GT(grown[i] * area * along, 0) << grown[i] << " " << area * along;
            EXPECT_NEAR(grown[i], steps[i] * grown[0], 1e-2 * std::abs(steps[i] * grown[0])) << grown[i] << " " << grown[0];
        }
    }
}

} // namespace

TEST_F(ToolkitTest, CorpusGroupCornersStayOnTheFacesTheyOnlyTouch)
{
    ExpectDragsKeepShape(kDrags);
}

TEST_F(ToolkitTest, CorpusGroupCornersStayOnTheEdgesTheChangeKeeps)
{
    ExpectDragsKeepShape(kAlongKeptEdges);
}
