// A patch the change leaves that gathers no group is solved alone; where that stalls past its
// first step, its try stands as a group's and gets the same retry by keep, and where it misses its
// first step, it is solved once more alone as a group. Here one of Top's rib tops (the one facing
// down, at z = -4) is lowered by a tenth of the table's drag and a little more, its three rounds
// made again: the patches by the rib's far end are solved alone; once a lone one goes on as a
// group, the group beside them by keep slides a corner past the end of a neighbour's surface,
// 1.1e-5 off the face (and folds a patch's sliver end span unless it is merged first).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

// The body's volume integrated to a relative accuracy well inside what a step sweeps (the plain
// integration reads this body's reshaped rib end 19 mm³ off).
double FineVolume(int body)
{
    TopoDS_Shape s;
    if (LXT_mirror_of(body, &s) != 0)
        return -1;
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props, 1e-9);
    return props.Mass();
}

} // namespace

// Each step from the body as read: refused with the body as before, or completed with the body's
// faults as read, every tag live, every free-form pair as smooth as read, no edge further off its
// faces than it was, and the body grown (the top faces down) by at least what the top sweeps and
// at most what the top and its three rounds would sweep carried whole.
TEST_F(ToolkitTest, CorpusRibTopLoweredPastALonePatchIsRightOrRefused)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int top = FaceNear(body, -81.345283411, -49.304850700, -3.999998618, LX_CLASS_plane);
    const std::vector<int> rounds = {FaceNear(body, -80.279788596, -49.304850700, -4.203166491, LX_CLASS_cyl),
                                     FaceNear(body, -82.455463253, -49.304850666, -3.760884445, LX_CLASS_cyl),
                                     FaceNear(body, -81.345283389, -32.731296919, -3.707105400, LX_CLASS_cyl)};
    ASSERT_NE(top, 0);
    for (int r : rounds)
        ASSERT_NE(r, 0);
    const double dz = -0.42774847994094412; // the table's drag of the top
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> asRead = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    ASSERT_FALSE(smooth.empty());
    const std::map<int, EdgeGap> gaps = EdgeGaps(body);
    const double volume = FineVolume(body);
    const double topArea = Area(FaceShape(body, top));
    double roundsArea = 0;
    for (int r : rounds)
        roundsArea += Area(FaceShape(body, r));
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const Reblend again;
    for (double k : {0.1, 0.12}) {
        SCOPED_TRACE("step " + std::to_string(k));
        ClearReport();
        ChangeCall call;
        call.Add(top, Transform(Translation(0, 0, k * dz)));
        for (int r : rounds)
            call.Add(r, again.change);
        if (call.Run() != 0) {
            EXPECT_NEAR(FineVolume(body), volume, 1e-12 * volume);
            EXPECT_EQ(BodyFaults(body), asRead);
            EXPECT_TRUE(AllLive(tags));
            continue;
        }
        EXPECT_EQ(BodyFaults(body), asRead);
        EXPECT_TRUE(AllLive(tags));
        ExpectAsSmooth(body, smooth);
        ExpectGapsAsRead(body, gaps);
        const double grown = FineVolume(body) - volume, swept = -k * dz;
        EXPECT_GT(grown, topArea * swept) << swept;
        EXPECT_LT(grown, (topArea + roundsArea) * swept) << swept;
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_NEAR(FineVolume(body), volume, 1e-12 * volume);
    }
}

// A lone patch cut short at its first step that gathers no group is at its last try: solved once
// more alone, its first step is judged as a group's. On Bottom, a round at the corner of two side
// planes dragged as the solver moves it (both planes moved into the body, thirteen rounds made
// again): at the second step a patch beside the rounds missed its lone first step, met no other
// patch smoothly, and the change was refused. Rounds between the side plane and the boss's
// cylinders are rolled on them as read, and the boss stays: carried on past the patches beside
// those rounds by the rounds' own rolls, its two cylinders went apart across the axis they share
// and the body shrank by 240 mm³ past the trend of its half steps. Steps of half, the whole and
// twice the motion, each from the body as read: valid, every tag live, every free-form pair as
// smooth as read (at 512 points an edge along the parameter curves too), no edge covering a gap
// past what it held, the boss where it was, and the body shrunk by at least what the planes
// sweep; at twice the motion, by what the first two give for a change growing with the motion and
// its square, or refused with the body as before.
TEST_F(ToolkitTest, CorpusCornerRoundDraggedSolvesItsLonePatchOnceMoreAsAGroup)
{
    FacesDrag drag;
    // (as the solver gives them)
    drag.solved = {{1, 2.5350468193996266e-15, -1.4557872598556123e-16, -0.38142331607166824, -2.5350468193996266e-15, 1,
                    1.913907117357498e-22, -1.5631940186722204e-13, 1.4557872598556123e-16, -1.913907113667009e-22, 1,
                    2.8796668371574908e-08},
                   {1, -4.5268682212702963e-17, -2.681661584994925e-32, -1.4210854715202004e-14, 4.5268682212702963e-17, 1,
                    -1.455787294032511e-16, 0.38142331607218694, 3.3406773088234099e-32, 1.455787294032511e-16, 1,
                    3.1974423109204508e-14}};
    // The side plane and the end plane.
    drag.moved = {{{-61.544915952, -199.671294987, -22.601844900}, {-0.38142331607166824, -1.5631940186722204e-13, 2.8796668371574908e-08}},
                  {{-63.044915460, -221.171297588, -16.084410998}, {-1.4210854715202004e-14, 0.38142331607218694, 3.1974423109204508e-14}}};
    drag.movedClass = LX_CLASS_plane;
    drag.rounds = BottomSidePlaneRounds();
    drag.rounds.push_back({{-63.044915943, -219.632600173, -22.488435799}, LX_CLASS_cyl});
    drag.rounds.push_back({{-64.252022234, -220.878404369, -15.983622032}, LX_CLASS_cyl});
    drag.curvePoints = 512;
    std::vector<double> grown;
    std::vector<bool> made;
    double swept = 0;
    RunBottomDragKeepingItsBoss(drag, {0.5, 1, 2}, &grown, &swept, &made);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(grown.size(), 3u);
    ASSERT_TRUE(made[0] && made[1]);
    // The body shrinks by more than the planes sweep (the rounds and the patches beside them go
    // with the planes).
    EXPECT_LT(grown[1], swept);
    // V = a t + b t^2 through the half and the whole step (b is small: the faces that sweep shrink
    // a little going in).
    const double b = 2 * grown[1] - 4 * grown[0], a = grown[1] - b;
    if (made[2])
        EXPECT_NEAR(grown[2], 2 * a + 4 * b, 2e-3 * std::abs(grown[2])) << a << " " << b;
}
