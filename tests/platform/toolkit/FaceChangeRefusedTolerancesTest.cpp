// A face change refused once its candidate is made (by the result check) leaves the body's own
// edges and vertices as read: the candidate shares them in its re-trimmed loops and raises their
// tolerances in place to cover the new curves. Left raised, they carried into the body's later
// changes, and one of them was refused for it.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace kwmtest;

namespace {

// Every edge's and vertex's tolerance, in the order the body's shape holds them.
std::vector<double> Tolerances(int body)
{
    TopoDS_Shape shape;
    EXPECT_EQ(LXT_mirror_of(body, &shape), 0);
    std::vector<double> out;
    for (TopExp_Explorer x(shape, TopAbs_EDGE); x.More(); x.Next())
        out.push_back(BRep_Tool::Tolerance(TopoDS::Edge(x.Current())));
    for (TopExp_Explorer x(shape, TopAbs_VERTEX); x.More(); x.Next())
        out.push_back(BRep_Tool::Tolerance(TopoDS::Vertex(x.Current())));
    return out;
}

} // namespace

// A plane on Top's underside raised 0.428 as the class find moves it at a drag's first step, the
// three rounds along it made again. Worked out again with a lone patch solved in its group and
// the groups by keep, the candidate is made, its re-trimmed loops sharing the body's own edges and
// vertices and raising 50 of their 148 tolerances in place, and the fold check then refuses it: a
// patch's edge runs past the end of its neighbour, which the call lets no face grow to hold.
// Refused, the body is as before, every tolerance as read.
TEST_F(ToolkitTest, CorpusRefusedChangeLeavesTheBodysTolerancesAsRead)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const std::array<double, 12> raised{1, 0, 0, 3.2294111792081801e-08, 0, 1, 0, -7.909515111349453e-24,
                                        0, 0, 1, 0.42774847994094412};
    const std::vector<std::array<double, 3>> rounds = {{-80.279787961, -49.304850700, 4.203169093},
                                                       {-82.455462685, -49.304850666, 3.760887376},
                                                       {-81.345282830, -32.731296931, 3.707108175}};
    const Reblend again;
    ChangeCall call;
    call.options.grow_token = KWM_grow_no_c;
    const int plane = FaceNear(body, -81.345282807, -49.304850700, 4.000001382, LX_CLASS_plane);
    ASSERT_NE(plane, 0);
    call.Add(plane, Transform(SolvedMotion(raised, 1)));
    for (const auto &at : rounds) {
        const int round = FaceNear(body, at[0], at[1], at[2], LX_CLASS_cyl);
        ASSERT_NE(round, 0);
        call.Add(round, again.change);
    }
    const std::vector<double> asRead = Tolerances(body);
    const std::vector<int> tags = AllTags(body);
    const double volume = Volume(body);
    const std::string before = Partition();
    ClearReport();
    EXPECT_EQ(call.Run(), KWM_ERROR_topology);
    EXPECT_EQ(LastReport().cause, KWM_cause_tangency_lost_c);
    EXPECT_EQ(Partition(), before);
    EXPECT_TRUE(AllLive(tags));
    EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
    const std::vector<double> now = Tolerances(body);
    ASSERT_EQ(now.size(), asRead.size());
    int raisedNow = 0;
    for (size_t i = 0; i < now.size(); ++i)
        raisedNow += now[i] != asRead[i];
    EXPECT_EQ(raisedNow, 0) << "of " << now.size();
}
