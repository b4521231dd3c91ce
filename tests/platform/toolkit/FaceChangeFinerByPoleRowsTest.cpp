// A group that every try by keep fails, the grown try too, with a member of more pole rows along a
// side than the samples an edge, is solved by keep once more on the finer field with a sample at
// each pole row along its edges, and where that stalls on angle alone along a face outside the
// group, once more so with its directions of degree below three raised to three. Both cases drag
// Bottom's rib side (x = -64.54) and a second face as the solver moves them, eleven rounds about
// the rib's foot and two more made again; the thin strip (74 pole rows along it, 3 across), the
// round patch beside it and the corner patch at the strip's end are reshaped together.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <vector>

using namespace kwmtest;

namespace {

// Each moved face's motion at each step, as the solver gives it: the rib side's, then the second's.
using SolvedSteps = std::map<double, std::array<std::array<double, 12>, 2>>;

// The half, the whole and twice the step, each from the body as read: its faults as read, every
// tag live, every free-form pair as smooth as read at 512 and at 2048 points an edge, no edge
// covering a gap past what it held, and the body grown on the trend of its first two steps. The
// rounds made again in the order the front lists them: eleven of the rib's foot round drag's, the
// second face, then the two more. Where given, cylinders (by a point on each) that stay on their axes.
void ExpectRibAndSecondDragOnTrend(const std::array<double, 3> &secondAt, int secondClass,
                                   const std::array<RoundAt, 2> &more, const SolvedSteps &solved,
                                   const std::vector<std::array<double, 3>> &staying = {})
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int rib = FaceNear(body, -64.544915952, -199.671294987, -22.601650482, LX_CLASS_plane);
    const int second = FaceNear(body, secondAt[0], secondAt[1], secondAt[2], secondClass);
    ASSERT_NE(rib, 0);
    ASSERT_NE(second, 0);
    const FacesDrag foot = BottomRibFootRoundDrag();
    std::vector<RoundAt> at;
    for (size_t i : {3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12})
        at.push_back(foot.rounds[i]);
    at.insert(at.end(), more.begin(), more.end());
    std::vector<int> rounds;
    for (const RoundAt &r : at) {
        rounds.push_back(FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls));
        ASSERT_NE(rounds.back(), 0);
    }
    std::vector<int> stay;
    for (const std::array<double, 3> &p : staying)
        stay.push_back(FaceNear(body, p[0], p[1], p[2], LX_CLASS_cyl));
    const std::function<void()> onMade = stay.empty() ? std::function<void()>() : CylindersStayOnTheirAxes(stay);
    const Reblend again;
    const std::vector<double> steps{0.5, 1, 2};
    std::vector<double> grown;
    RunCorpusSteps(
        body, steps,
        [&](ChangeCall &call, double k) {
            const auto &motions = solved.at(k);
            AddMovedAndRounds(call, rib, SolvedMotion(motions[0], 1), second, SolvedMotion(motions[1], 1), rounds, 11,
                              again);
        },
        &grown, false, onMade);
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    EXPECT_GT(grown[0], 0);
    ExpectOnTrend(grown, 5e-3);
}

} // namespace

// Bottom's round along the rib's foot at z = -10.1 dragged: the rib's side goes 0.85 out at twice
// the step and the cylinder under the strip (r 10) 0.24 in x and 0.83 down, the two rounds at the
// strip's end made again too. The group stalled on angle at twice the step on every try (closest
// 1.05 x keep along the first round), and the change was refused.
TEST_F(ToolkitTest, CorpusRibFootRoundDraggedSolvesTheStripGroupAtItsPoleRows)
{
    // The cylinder's motion not in proportion to the step.
    const SolvedSteps solved = {
        {0.5,
         {{{1, -9.3049727047934294e-15, 1.4801022291505302e-16, -0.2112813519677843,
            9.3049727047934294e-15, 1, -7.0250589903162557e-22, 5.9685589803848416e-13,
            -1.4801022291505302e-16, 7.0250590040885657e-22, 1, 1.5951288881464421e-08},
           {1, 2.0948928737655276e-15, 3.163200269108289e-22, -0.051408363535344392,
            -2.0948928737655276e-15, 1, 2.6403040984942925e-15, 3.1138739586822339e-08,
            -3.1632002137967461e-22, -2.6403040984942925e-15, 1, -0.20622348586269545}}}},
        {1,
         {{{1, -9.0625850768922033e-15, 3.0057538350130902e-16, -0.42256270393326645,
            9.0625850768922033e-15, 1, -6.8420614147925954e-22, 5.8264504332328215e-13,
            -3.0057538350130902e-16, 6.8420614420324952e-22, 1, 3.1902577533224689e-08},
           {1, 2.3372805016393002e-15, 3.5291954122488067e-22, -0.10935911061636006,
            -2.3372805016393002e-15, 1, 2.9457980238944444e-15, 6.239994831958029e-08,
            -3.5291953433972438e-22, -2.9457980238944444e-15, 1, -0.41325721347511557}}}},
        {2,
         {{{1, -8.5983754380491059e-15, 6.1936618975087757e-16, -0.84512540786417389,
            8.5983754380491059e-15, 1, -6.4915928731851346e-22, 5.5422333389287814e-13,
            -6.1936618975087757e-16, 6.4915929264405657e-22, 1, 6.3805154159976993e-08},
           {1, 2.8014901444470614e-15, 4.2301324883611948e-22, -0.24369410663394575,
            -2.8014901444470614e-15, 1, 3.5308659468488096e-15, 1.251774790489435e-07,
            -4.2301323894443336e-22, -3.5308659468488096e-15, 1, -0.82901418690535111}}}}};
    ExpectRibAndSecondDragOnTrend({-73.044082163, -209.578739770, -0.018509369}, LX_CLASS_cyl,
                                  {{{{-64.761539893, -211.002844334, 10.071887547}, LX_CLASS_cyl},
                                    {{-73.050519622, -217.284582528, -0.018510641}, LX_CLASS_torus}}},
                                  solved);
}

// Bottom's rib end round dragged: the rib's side and the plane at the rib's end (y = -221.17) go
// 0.76 out at twice the step, the two rounds about the rib's end made again, while the cylinder
// under the strip stays. At each pole row the group stalled 2.19e-4 rad off the rib's side, its
// distances within 0.57 of what that edge keeps, and the change was refused.
TEST_F(ToolkitTest, CorpusRibEndRoundDraggedSolvesTheStripGroupRaisedAtItsPoleRows)
{
    const SolvedSteps solved = {
        {0.5,
         {{{1, 1.2630722827547488e-15, -7.2533750597433583e-17, -0.19071165803579504, -1.2630722827547488e-15, 1,
            9.5359305083934417e-23, -8.5265128291212022e-14, 7.2533750597433583e-17, -9.5359304992319044e-23, 1,
            1.4398334387654185e-08},
           {1, 1.127742561988705e-17, 1.6793014194118732e-32, 0, -1.127742561988705e-17, 1, 7.2533751448853759e-17,
            -0.19071165803609347, -1.5975020207222908e-32, -7.2533751448853759e-17, 1, -1.7763568394002505e-14}}}},
        {1,
         {{{1, 2.5261445655096184e-15, -1.4506750119486761e-16, -0.3814233160716185, -2.5261445655096184e-15, 1,
            1.9071861025949331e-22, -1.5631940186722204e-13, 1.4506750119486761e-16, -1.9071860989303181e-22, 1,
            2.8796668775309734e-08},
           {1, 2.2554851239774399e-17, 3.440402237513354e-32, 0, -2.2554851239774399e-17, 1, 1.450675028977086e-16,
            -0.38142331607218694, -3.1132046427550178e-32, -1.450675028977086e-16, 1, -3.1974423109204508e-14}}}},
        {2,
         {{{1, 5.0522891310193582e-15, -2.9013500238973557e-16, -0.76284663214325121, -5.0522891310193582e-15, 1,
            3.8143722088545718e-22, -3.2684965844964609e-13, 2.9013500238973557e-16, -3.814372194196113e-22, 1,
            5.7593337550620805e-08},
           {1, 4.5109702479549088e-17, 7.2080020697850792e-32, 1.4210854715202004e-14, -4.5109702479549088e-17, 1,
            2.9013500579541829e-16, -0.76284663214437387, -5.8992116907517213e-32, -2.9013500579541829e-16, 1,
            -6.3948846218409017e-14}}}}};
    ExpectRibAndSecondDragOnTrend({-63.044915460, -221.171297588, -16.084411169}, LX_CLASS_plane,
                                  {{{{-61.837808671, -220.878404369, -15.983762900}, LX_CLASS_cyl},
                                    {{-63.044915943, -219.632600173, -22.488435799}, LX_CLASS_cyl}}},
                                  solved, {{-73.044082163, -209.578739770, -0.018509369}});
}
