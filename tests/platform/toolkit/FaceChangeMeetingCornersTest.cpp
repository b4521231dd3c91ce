// Two corners of the same three surfaces at the ends of one edge that run together and go: the
// edge between them shrinks to nothing, and the refusal names that edge, not either corner as
// wanting a new edge.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace kwmtest;

// Pump_Nut's hex side through (66.57, 263.02, 21.42) moved out by 0.215 (the table's first
// step): the line where it cuts the end face, 2 mm long between two corners on the chamfer
// cone (held in two faces), moves 0.20 clear of the chamfer's circle. Both corners go, so the
// end face's edge with the side vanishes; the body is as before.
TEST_F(ToolkitTest, CorpusSideClearOfAChamferCircleSaysItsEdgeVanishes)
{
    const std::vector<int> bodies = CorpusBodies("Pump_Nut");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int side = FaceNear(body, 66.5693, 266.0, 21.4238, LX_CLASS_plane);
    const int end = FaceNear(body, 81.3, 263.023, 0, LX_CLASS_plane);
    ASSERT_NE(side, 0);
    LX_VECTOR_t n{};
    double offset = 0;
    FacePlane(side, &n, &offset);
    ASSERT_NEAR(n.coord[0], -0.534492, 1e-4);
    ASSERT_NEAR(n.coord[2], 0.845173, 1e-4);
    const int top = EdgeBetween(side, end);
    ASSERT_NE(top, 0);
    const std::string before = zem::fixtures::Describe(body);
    const double volume = Volume(body);
    ClearReport();
    ChangeCall call;
    call.Add(side, Offset(0.215421));
    EXPECT_EQ(call.Run(), KWM_ERROR_topology);
    const ReportRecord rec = LastReport();
    EXPECT_EQ(rec.cause, KWM_cause_edge_vanishes_c);
    EXPECT_EQ(rec.a, std::vector<int>{top});
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    EXPECT_DOUBLE_EQ(Volume(body), volume);
}

} // namespace
