// A face change refused once its candidate is made (a clash found by the check) leaves the
// body's own edges and vertices as read: the candidate shares them in its re-trimmed loops and
// raises their tolerances in place to cover the new curves. Left raised (158 of 4,416 here),
// they carried into the body's later changes, and one of them was refused for it.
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

TEST_F(ToolkitTest, CorpusRefusedChangeLeavesTheBodysTolerancesAsRead)
{
    // The clash this push met came of a parameter curve made off its edge; made right, the
    // push stands, and the case stands until another change refused once its candidate is made
    // is found.
    GTEST_SKIP() << "the push is no longer refused";
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    // A rib's side pushed by half of 1.079 along its normal, the three rounds along it made
    // again: the rib's round then runs into a wall across the rib (refused, a clash).
    const int side = FaceNear(body, -111.965017, -165.124982, -22.518480, LX_CLASS_plane);
    ASSERT_NE(side, 0);
    std::vector<int> rounds;
    for (const std::array<double, 3> &at : {std::array<double, 3>{-113.736961, -164.525715, -15.321952},
                                            std::array<double, 3>{-111.711568, -164.872259, -29.725586},
                                            std::array<double, 3>{-122.810950, -162.974987, -22.518481}}) {
        rounds.push_back(FaceNear(body, at[0], at[1], at[2], LX_CLASS_cyl));
        ASSERT_NE(rounds.back(), 0);
    }
    LX_VECTOR_t normal{};
    double offset = 0;
    FacePlane(side, &normal, &offset);
    const double by = -0.5 * 1.07883;
    const int push = Translation(by * normal.coord[0], by * normal.coord[1], by * normal.coord[2]);
    const std::vector<double> asRead = Tolerances(body);
    const std::string before = Partition();
    const Reblend again;
    const KWM_FACE_change_s &reblend = again.change;
    ChangeCall call;
    call.Add(side, Transform(push));
    for (int r : rounds)
        call.Add(r, reblend);
    EXPECT_NE(call.Run(), 0);
    EXPECT_EQ(Partition(), before);
    const std::vector<double> now = Tolerances(body);
    ASSERT_EQ(now.size(), asRead.size());
    int raised = 0;
    for (size_t i = 0; i < now.size(); ++i)
        raised += now[i] != asRead[i];
    EXPECT_EQ(raised, 0) << "of " << now.size();
}
