// An edge between two corners of the same two faces, each corner cut by a third face of its own,
// that shrinks to nothing as one corner runs past the other: the refusal names that edge, not the
// corner that finds no point as wanting a new edge.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace kwmtest;

struct At {
    double x, y, z;
};

// Motor-c's rib (a box from x = -47 to 43, y = -40 to -0.1, z = -64.4 to 0.6, rounds of radius 1
// along its edges) on the hub's cylinder of radius 32 about the line y = 0, z = -32. Where the
// rib's round along its bottom or top meets the hub at x = -47, the round's edge with the hub runs
// from a corner on the rib's side (on the round's tangent line there) to one on the plane y = -0.1
// across. The table's first steps:
// - the bottom moved down by 0.743 takes the round's tangent line 0.143 below the hub: the side's
//   corner ran along it through y = -0.1 past the other corner (at a move of 0.600), and the
//   round's edge with the hub vanished;
// - the top round moved out by 0.743 (the side and the top by 0.526 each) takes its tangent line
//   0.126 above the hub: the same at the top (met at 0.400 of 0.526);
// - the top moved down by 0.743 sinks 0.143 into the hub, which comes through it: the corner on
//   the plane across runs along the hub's line there to the round's corner with the top, not
//   towards the side's corner (its line leaves through the side only across the edge's way), and
//   the round's arc on that plane, now wholly inside the hub by 0.143, vanishes.
// The refusal names the edge, and the body is as before.
struct Moved {
    At at; // a point of the plane
    At by;
};

struct RunOffCase {
    const char *name;
    std::vector<Moved> planes;
    std::vector<At> rounds; // made again, in the table's order
    int meets;              // the round whose edge vanishes
    bool across;            // with the plane across, not the hub
};

const RunOffCase kRunOffCases[] = {
    {"BottomDown",
     {{{-2, -19.55, -64.4}, {0, 0, -0.743258}}},
     {{-46.7071, -19.55, -64.1071}, {-2, -39.7071, -64.1071}, {42.7071, -19.55, -64.1071}},
     0, false},
    {"TopRoundOut",
     {{{-47, -22.0219, -31.9}, {-0.525563, 0, 0}}, {{-2, -19.55, 0.6}, {0, 0, 0.525563}}},
     {{-46.7071, -19.55, -64.1071},
      {-46.7071, -39.7071, -31.9},
      {-46.7071, -19.55, 0.3071},
      {42.7071, -19.55, 0.3071},
      {-2, -39.7071, 0.3071}},
     2, false},
    {"TopDown",
     {{{-2, -19.55, 0.6}, {0, 0, -0.743258}}},
     {{42.7071, -19.55, 0.3071}, {-46.7071, -19.55, 0.3071}, {-2, -39.7071, 0.3071}},
     1, true},
};

class CornerRunOff : public ToolkitTest, public ::testing::WithParamInterface<RunOffCase> {};

TEST_P(CornerRunOff, CorpusRibRoundPastTheHubSaysWhichEdgeVanishes)
{
    const RunOffCase &c = GetParam();
    auto planeAt = [](int b, const At &p) {
        const int f = FaceNear(b, p.x, p.y, p.z, LX_CLASS_plane);
        if (f == 0)
            return 0;
        const LX_VECTOR_t at = Centre(f);
        const double d = std::hypot(at.coord[0] - p.x, at.coord[1] - p.y, at.coord[2] - p.z);
        return d < 1e-3 ? f : 0;
    };
    int body = 0;
    for (int b : CorpusBodies("Motor-c"))
        if (body == 0 && planeAt(b, c.planes[0].at) != 0)
            body = b;
    ASSERT_NE(body, 0);
    const int hub = FaceNear(body, -53.4, -32, -32, LX_CLASS_cyl);
    ASSERT_EQ(CylinderOf(hub).radius, 32);
    std::vector<int> planes, rounds;
    for (const Moved &m : c.planes) {
        planes.push_back(planeAt(body, m.at));
        ASSERT_NE(planes.back(), 0);
    }
    for (const At &r : c.rounds) {
        rounds.push_back(FaceNear(body, r.x, r.y, r.z, LX_CLASS_cyl));
        ASSERT_NEAR(CylinderOf(rounds.back()).radius, 1, 1e-9);
    }
    const int across = FaceNear(body, -48, -0.1, 5, LX_CLASS_plane);
    ASSERT_NEAR(Centre(across).coord[1], -0.1, 1e-6);
    const int edge = EdgeBetween(rounds[c.meets], c.across ? across : hub);
    ASSERT_NE(edge, 0);
    const std::string before = zem::fixtures::Describe(body);
    const double volume = Volume(body);
    std::vector<Reblend> again(rounds.size());
    ChangeCall call;
    for (size_t i = 0; i < planes.size(); ++i)
        call.Add(planes[i], Transform(Translation(c.planes[i].by.x, c.planes[i].by.y, c.planes[i].by.z)));
    for (size_t i = 0; i < rounds.size(); ++i)
        call.Add(rounds[i], again[i].change);
    ClearReport();
    EXPECT_EQ(call.Run(), KWM_ERROR_topology);
    const ReportRecord rec = LastReport();
    EXPECT_EQ(rec.cause, KWM_cause_edge_vanishes_c);
    EXPECT_EQ(rec.a, std::vector<int>{edge});
    EXPECT_TRUE(Valid(body));
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    EXPECT_DOUBLE_EQ(Volume(body), volume);
}

INSTANTIATE_TEST_SUITE_P(Motor, CornerRunOff, ::testing::ValuesIn(kRunOffCases),
                         [](const ::testing::TestParamInfo<RunOffCase> &i) { return std::string(i.param.name); });

} // namespace
