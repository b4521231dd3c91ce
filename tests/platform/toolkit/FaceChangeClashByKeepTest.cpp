// A change whose groups the plain solves leave stalled and the solve by keep meets, every one, and
// whose result then crosses faces it does not touch: the refusal is that clash, not where the plain
// pass, having given a group up, lost a tangency. On Bottom two planes move as the solver moves
// them for a drag of one of a wall's two rounds, nine rounds made again. At the drag's first step
// the change is made; at twice that the two rounds (radius 4, tangent to a plane that rises 0.80
// and level as read with the faces round four holes beside it, which stay) rise with it and come
// through those faces and holes.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using Point = std::array<double, 3>;

struct FaceAt {
    Point at;
    int cls;
};

// The two planes the solver moves, with their motions at the drag's first step.
const FaceAt kPlanes[] = {{{-63.044910090, -113.171297588, -0.018495092}, LX_CLASS_plane},
                          {{-63.039871031, -145.671304302, 44.638118522}, LX_CLASS_plane}};
const std::array<double, 12> kSolved[] = {
    {1, 1.4252823906365156e-15, 2.1521165558648191e-22, 1.6342482922482304e-13, -1.4252823906365156e-15, 1,
     2.164087621217285e-15, 0.39769773650296258, -2.1521165250204595e-22, -2.164087621217285e-15, 1,
     6.0050442611536692e-08},
    {1, 1.8028861643837515e-16, -2.0607051933041325e-15, 8.9732921537688526e-08, -1.8028861643837544e-16, 1,
     -1.5502856946395858e-16, 0.034661700430376641, 2.0607051933041325e-15, 1.5502856946395897e-16, 1,
     -0.39618437140139662}};
// The rounds made again; the wall's two first.
const FaceAt kRounds[] = {{{-63.039871322, -114.222195562, 48.444468621}, LX_CLASS_cyl},
                          {{-63.049948933, -114.222180927, -48.481459124}, LX_CLASS_cyl},
                          {{-110.628692207, -115.390132617, -0.018563427}, LX_CLASS_torus},
                          {{-15.736322919, -116.110369717, -0.021045350}, LX_CLASS_torus},
                          {{-85.530847890, -177.120413100, 40.831763324}, LX_CLASS_cyl},
                          {{-40.554340416, -177.120413100, 40.831773511}, LX_CLASS_cyl},
                          {{-61.252017581, -153.702807332, 44.229464393}, LX_CLASS_cyl},
                          {{-63.044910668, -139.950891180, 45.218107555}, LX_CLASS_cyl},
                          {{-64.837803940, -153.702806557, 44.229463515}, LX_CLASS_cyl}};

// A hole by each of the wall's rounds, and the floor round it, the rounds come through.
const FaceAt kCrossed[] = {{{-95.544900360, -108.171304383, 44.981513023}, LX_CLASS_cyl},
                           {{-95.544900360, -113.171304383, 44.981512268}, LX_CLASS_plane},
                           {{-95.544900360, -108.171290793, -45.018501699}, LX_CLASS_cyl},
                           {{-95.544900360, -113.171290793, -45.018502454}, LX_CLASS_plane}};

TEST_F(ToolkitTest, CorpusWallRoundsRaisedThroughTheHolesBesideAreRefusedAsThatClash)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    std::vector<int> planes, rounds;
    for (const FaceAt &p : kPlanes) {
        planes.push_back(FaceNear(body, p.at[0], p.at[1], p.at[2], p.cls));
        ASSERT_NE(planes.back(), 0);
    }
    for (const FaceAt &r : kRounds) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    ASSERT_EQ(std::set<int>(rounds.begin(), rounds.end()).size(), rounds.size());
    for (int i = 0; i < 2; ++i)
        ASSERT_NEAR(CylinderOf(rounds[i]).radius, 4, 1e-9);
    const Reblend again;
    auto add = [&](ChangeCall &call, double k) {
        for (size_t i = 0; i < planes.size(); ++i)
            call.Add(planes[i], Transform(SolvedMotion(kSolved[i], k)));
        for (int r : rounds)
            call.Add(r, again.change);
    };
    // The first step is made (valid, smooth, gaps as read).
    std::vector<double> grown;
    RunCorpusSteps(body, {1}, add, &grown);
    ASSERT_EQ(grown.size(), 1u);
    // Twice that is refused as the clash, the body as read.
    const std::string before = zem::fixtures::Describe(body);
    const double volume = Volume(body);
    ChangeCall call;
    add(call, 2);
    ClearReport();
    EXPECT_EQ(call.Run(), KWM_ERROR_clash);
    const ReportRecord rec = LastReport();
    EXPECT_EQ(rec.cause, KWM_cause_clash_distant_c);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(std::find(rec.a.begin(), rec.a.end(), rounds[i]), rec.a.end())
            << "round " << rounds[i] << " not named";
    for (const FaceAt &x : kCrossed) {
        const int f = FaceNear(body, x.at[0], x.at[1], x.at[2], x.cls);
        ASSERT_NE(f, 0);
        EXPECT_NE(std::find(rec.a.begin(), rec.a.end(), f), rec.a.end()) << "face " << f << " crossed, not named";
    }
    EXPECT_TRUE(Valid(body));
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    EXPECT_DOUBLE_EQ(Volume(body), volume);
}

} // namespace
