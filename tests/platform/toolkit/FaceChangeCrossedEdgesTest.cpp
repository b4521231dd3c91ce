// A group by keep whose every try stalls where two of its patches' edges cross between the
// samples is tried once more with the derivative along those edges held too. Top's rib top raised
// along its normal as the solver moves it (its end cylinder with it), twelve rounds made again:
// at 0.15 of the step the group of the three strips under the top and their two corner patches
// between faces that stay stalled on the strip's edge beside the corner where the round made
// again meets the staying plane, its normals parting there about the derivative across, and no
// try fitted: the change was refused.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace kwmtest;

namespace {

struct RibTopFace {
    std::array<double, 3> at; // a point on it
    int cls;
    bool end; // moved with the end cylinder; else the top (the first) or a round made again
};

} // namespace

// A tenth, 0.15 and a fifth of the step, each from the body as read: its faults as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held; the body shrunk, and at 0.15 on the trend V = a k + b k^2 of
// the other two.
TEST_F(ToolkitTest, CorpusTopRibTopRaisedHoldsItsStripsAlongTheirCrossedEdge)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::array<double, 12> top = {1, -8.4775542149623406e-18, 4.9523605972959573e-15, 0.28752386337326641,
                                        8.4775542149623098e-18, 1, 6.1226770702541036e-18, 0,
                                        -4.9523605972959573e-15, -6.122677070254062e-18, 1, 0.2076560905168634};
    const std::array<double, 12> end = {1, -1.755895190004201e-17, -1.5234848181727205e-33, -0.094400602115399579,
                                        1.755895190004201e-17, 1, -6.4515678784002575e-18, 0,
                                        1.6367675882294067e-33, 6.4515678784002575e-18, 1, 0.33799655868734391};
    // The top, then the rounds and the end cylinder in the order the front lists them.
    const std::vector<RibTopFace> all = {{{-84.097191333, -67.616621112, 25.733372045}, LX_CLASS_plane, false},
                                         {{-92.578882964, -88.464190807, 37.977507365}, LX_CLASS_cyl, false},
                                         {{-90.852759102, -87.566324149, 35.901187545}, LX_CLASS_torus, false},
                                         {{-93.295337075, -93.271297612, 38.171979399}, LX_CLASS_cyl, false},
                                         {{-82.076148399, -60.064849790, 24.034027867}, LX_CLASS_cyl, false},
                                         {{-76.649217348, -68.603938246, 15.014832931}, LX_CLASS_cyl, false},
                                         {{-92.036797579, -97.936983027, 36.326472587}, LX_CLASS_cyl, false},
                                         {{-75.183349264, -51.516618508, 12.994533117}, LX_CLASS_cyl, false},
                                         {{-93.133416739, -88.523020957, 38.363934989}, LX_CLASS_torus, false},
                                         {{-93.397396408, -97.719852811, 37.694083897}, LX_CLASS_torus, false},
                                         {{-94.703144507, -93.271297612, 38.050798943}, LX_CLASS_cyl, true},
                                         {{-94.681410863, -88.440814177, 38.373093141}, LX_CLASS_torus, false},
                                         {{-94.632876073, -97.908054209, 37.851150488}, LX_CLASS_torus, false}};
    std::vector<int> faces;
    for (const RibTopFace &f : all) {
        faces.push_back(FaceNear(body, f.at[0], f.at[1], f.at[2], f.cls));
        ASSERT_NE(faces.back(), 0);
    }
    const Reblend again;
    const std::vector<double> steps{0.1, 0.15, 0.2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            const int topMotion = SolvedMotion(top, k), endMotion = SolvedMotion(end, k);
            ASSERT_NE(topMotion, 0);
            ASSERT_NE(endMotion, 0);
            call.Add(faces[0], Transform(topMotion));
            for (size_t i = 1; i < faces.size(); ++i)
                call.Add(faces[i], all[i].end ? Transform(endMotion) : again.change);
        },
        &grown);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_LT(grown[0], 0);
    // V = a k + b k^2 through the tenth and the fifth, read at 0.15.
    const double k0 = steps[0], k2 = steps[2];
    const double b = (grown[2] / k2 - grown[0] / k0) / (k2 - k0), a = grown[0] / k0 - b * k0;
    EXPECT_NEAR(grown[1], a * steps[1] + b * steps[1] * steps[1], 5e-3 * std::abs(grown[1])) << a << " " << b;
}
