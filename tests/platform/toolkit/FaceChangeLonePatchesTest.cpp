// A patch the change leaves that gathers no group is solved alone; where that stalls past its
// first step, its try stands as a group's and gets the same retry by keep. Here one of Top's rib
// tops (the one facing down, at z = -4) is lowered by a tenth of the table's drag and a little
// more, its three rounds made again: the patches by the rib's far end are solved alone.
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
