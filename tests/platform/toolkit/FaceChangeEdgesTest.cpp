// Curves of re-made edges on real parts. Where two faces cross in more than one curve (two
// cylinders of one radius whose axes meet cross in two ellipses), the edge takes the one through
// its new vertices: the corpus table's top raised and one slanted side moved out, the top's
// rounds rolled again at their radius, the mitre between two of them sliding along the top by
// more than the rounds are wide. Where vertices slide along a kept edge past the ends of its
// curve, a bounded b-spline that is a circle, they slide along the circle: the corpus motor's
// housing cut by a plane just off its axes, the plane moved across them.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using FaceChangeEdges = ToolkitTest;

double ExactAmount(int topol)
{
    double a = 0;
    EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &topol, 1e-9, nullptr, &a, nullptr, nullptr, nullptr, nullptr), 0);
    return a;
}

// The planar face whose outward normal is the direction, of the largest area.
int PlaneFacing(int body, double nx, double ny, double nz)
{
    int best = 0;
    double most = 0;
    for (int f : zem::fixtures::Faces(body)) {
        if (SurfaceClass(f) != LX_CLASS_plane)
            continue;
        LX_VECTOR_t n{};
        double offset = 0;
        FacePlane(f, &n, &offset);
        if (n.coord[0] * nx + n.coord[1] * ny + n.coord[2] * nz > 1 - 1e-6 && ExactAmount(f) > most)
            most = ExactAmount(f), best = f;
    }
    return best;
}

// The cylinders across the face's edges.
std::vector<int> Rounds(int face)
{
    std::vector<int> out;
    for (int e : zem::fixtures::FaceEdges(face)) {
        int n = 0;
        LX_TAG_t *fs = nullptr;
        EXPECT_EQ(LX_EDGE_ask_faces(e, &n, &fs), 0);
        for (int g : zem::fixtures::Take(n, fs))
            if (g != face && SurfaceClass(g) == LX_CLASS_cyl && std::find(out.begin(), out.end(), g) == out.end())
                out.push_back(g);
    }
    return out;
}

TEST_F(FaceChangeEdges, MitredRoundsFollowARaisedTopAndAMovedSide)
{
    const std::vector<int> bodies = CorpusBodies("MODERN_Table_1");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const double side[3] = {-0.8944271909999159, 0.4472135954999579, 0};
    const int top = PlaneFacing(body, 0, 0, 1), slanted = PlaneFacing(body, side[0], side[1], side[2]);
    ASSERT_NE(top, 0);
    ASSERT_NE(slanted, 0);
    const std::vector<int> rounds = Rounds(top);
    ASSERT_EQ(rounds.size(), 6u);
    double roundArea = 0;
    for (int r : rounds)
        roundArea += ExactAmount(r);
    const double volume = ExactAmount(body), topArea = ExactAmount(top), sideArea = ExactAmount(slanted);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = Partition();
    static KWM_FACE_change_blend_o_s rolled{};
    rolled.format = 3;
    rolled.version = KWM_VERSION;
    rolled.word = KWM_blend_change_word_c;
    rolled.cross_section = KWM_xsection_rolling_ball_c;
    rolled.parameter_type = KWM_param_none_c;
    KWM_FACE_change_s reblend{};
    reblend.kind = KWM_change_blend_c;
    reblend.options = &rolled;
    // Up to more than half the rounds' radius: the mitre's top vertex slides along the top by
    // more than the rounds are wide.
    for (double d : {0.27, 0.54, 0.81}) {
        SCOPED_TRACE("by " + std::to_string(d));
        ChangeCall call;
        call.Add(top, Transform(Translation(0, 0, d)));
        for (int r : rounds)
            call.Add(r, reblend);
        call.Add(slanted, Transform(Translation(d * side[0], d * side[1], d * side[2])));
        ASSERT_EQ(call.Run(), 0);
        EXPECT_TRUE(Valid(body));
        ExpectPlane(top, 0, 0, 1, 60 + d);
        // The two planes sweep their areas (which grow or shrink along the way by the rounds'
        // slide), the rounds their own share: at most their area times the longest slide.
        const double swept = (topArea + ExactAmount(top)) / 2 * d + (sideArea + ExactAmount(slanted)) / 2 * d;
        EXPECT_NEAR(ExactAmount(body) - volume, swept, 2 * d * roundArea);
        EXPECT_GT(ExactAmount(body) - volume, swept - 2 * d * roundArea);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(Partition(), before);
    }
    int left = 0;
    LX_TAG_t *kept = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &mark, &left, &kept), 0);
    LX_MEMORY_free(kept);
}

// The body's planar face of the outward normal and offset.
int PlaneAt(int body, double nx, double ny, double nz, double offset)
{
    for (int f : zem::fixtures::Faces(body)) {
        if (SurfaceClass(f) != LX_CLASS_plane)
            continue;
        LX_VECTOR_t n{};
        double d = 0;
        FacePlane(f, &n, &d);
        if (n.coord[0] * nx + n.coord[1] * ny + n.coord[2] * nz > 1 - 1e-9 && std::abs(d - offset) < 1e-9)
            return f;
    }
    return 0;
}

TEST_F(FaceChangeEdges, ACutPlaneMovesAcrossTheAxesOfTheRoundsItCuts)
{
    const std::vector<int> bodies = CorpusBodies("Motor-c");
    int body = 0, cut = 0;
    for (int b : bodies)
        if (int f = PlaneAt(b, 0, 1, 0, -0.1); f != 0 && !cut && std::abs(ExactAmount(f) - 453.2) < 0.1)
            body = b, cut = f;
    ASSERT_NE(cut, 0);
    const double volume = ExactAmount(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = Partition();
    // The plane's area after a move by each distance, for the volume it sweeps.
    auto move = [&](double d, double &area) {
        ChangeCall call;
        call.Add(cut, Transform(Translation(0, d, 0)));
        const int code = call.Run();
        area = code == 0 ? ExactAmount(cut) : 0;
        return code;
    };
    const double area0 = ExactAmount(cut);
    // Past the axes (at y = 0) by more than the cut was short of them, and back the other way.
    for (double d : {1.48652, -1.48652}) {
        SCOPED_TRACE("by " + std::to_string(d));
        double half = 0, area1 = 0;
        ASSERT_EQ(move(d / 2, half), 0);
        EXPECT_TRUE(Valid(body));
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        ASSERT_EQ(move(d, area1), 0);
        EXPECT_TRUE(Valid(body));
        ExpectPlane(cut, 0, 1, 0, -0.1 + d);
        // Simpson's rule over the area, which the cut's moving edges change smoothly.
        const double swept = d * (area0 + 4 * half + area1) / 6;
        EXPECT_NEAR(ExactAmount(body) - volume, swept, 1e-6 * std::abs(swept) + 1e-8 * volume);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(Partition(), before);
    }
    int left = 0;
    LX_TAG_t *kept = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &mark, &left, &kept), 0);
    LX_MEMORY_free(kept);
}

} // namespace
