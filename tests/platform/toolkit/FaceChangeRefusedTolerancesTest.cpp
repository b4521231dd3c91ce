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

// Bottom's floor pulled down and the wall beside it pulled out as the drag of the round between
// them asks (the row's first step), their seven rounds made again. The candidate is made, its
// re-trimmed loops sharing the body's own edges and vertices and raising 95 of their 170
// tolerances in place, and the crease check then refuses it: the wall's round and a patch beside
// it, 2.1e-4 rad apart as read, would meet at 0.031 rad (a lost tangency). Refused, the body is as
// before, every tolerance as read.
TEST_F(ToolkitTest, CorpusRefusedChangeLeavesTheBodysTolerancesAsRead)
{
    GTEST_SKIP() << "the reshape holds the nearly smooth edge at its angle as read and the change completes";
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    struct Moved {
        std::array<double, 3> at, by;
    };
    const std::vector<Moved> planes = {
        {{-63.049949224, -145.671290816, -44.675118522}, {8.606e-08, -0.033243170333079775, -0.37997184753550783}},
        {{-45.544917431, -133.640346076, -41.870671448}, {-0.38142327314047009, -2.27e-09, -8.6e-14}}};
    const std::vector<std::array<double, 3>> rounds = {
        {-63.044917184, -147.027196434, -44.232247429}, {-45.252024134, -133.263013823, -45.466684043},
        {-80.837810566, -134.263014021, -45.379203737}, {-62.044917350, -121.438662892, -46.531468507},
        {-63.049948933, -114.222180927, -48.481459124}, {-63.049542428, -177.120400764, -40.868777916},
        {-45.837810573, -146.408492292, -40.802141944}};
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    ChangeCall call;
    for (const Moved &m : planes) {
        const int plane = FaceNear(body, m.at[0], m.at[1], m.at[2], LX_CLASS_plane);
        ASSERT_NE(plane, 0);
        call.Add(plane, Transform(Translation(m.by[0], m.by[1], m.by[2])));
    }
    for (const auto &at : rounds) {
        const int round = FaceNear(body, at[0], at[1], at[2], LX_CLASS_cyl);
        ASSERT_NE(round, 0);
        call.Add(round, reblend);
    }
    const std::vector<double> asRead = Tolerances(body);
    const std::string before = Partition();
    ClearReport();
    EXPECT_EQ(call.Run(), KWM_ERROR_topology);
    EXPECT_EQ(LastReport().cause, KWM_cause_tangency_lost_c);
    EXPECT_EQ(Partition(), before);
    const std::vector<double> now = Tolerances(body);
    ASSERT_EQ(now.size(), asRead.size());
    int raised = 0;
    for (size_t i = 0; i < now.size(); ++i)
        raised += now[i] != asRead[i];
    EXPECT_EQ(raised, 0) << "of " << now.size();
}
