// Faces that a change takes clear of each other: the corpus chair's plane z = 51.343 (facing
// down) cuts a cylinder of radius 0.5 whose top lies at z = 51.44, along a line. Lifted by less
// than the 0.097 between them, it still cuts the cylinder and the change completes; lifted past
// the cylinder's top, the two surfaces meet nowhere, the edge between them would go, and the
// change is refused as a topology change naming that edge, the body as before.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_query.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusPlaneLiftedClearOfTheCylinderItCutsLosesTheirEdge)
{
    // The plane facing down at z = 51.343 and the cylinder along y it cuts at x = 185.404.
    int body = 0, plane = 0, cylinder = 0;
    double offset = 0;
    for (int b : CorpusBodies("MODERN_Chair_1"))
        for (int p : zem::fixtures::Faces(b)) {
            if (SurfaceClass(p) != LX_CLASS_plane)
                continue;
            LX_VECTOR_t n{};
            double h = 0;
            FacePlane(p, &n, &h);
            if (n.coord[2] > -0.999 || std::abs(h + 51.343) > 1e-3)
                continue;
            for (int g : zem::fixtures::Faces(b))
                if (SurfaceClass(g) == LX_CLASS_cyl && std::abs(CylinderOf(g).basis_set.location.coord[0] - 185.7) < 1e-3 &&
                    std::abs(CylinderOf(g).basis_set.axis.coord[1]) > 0.999 && EdgeBetween(p, g))
                    body = b, plane = p, cylinder = g, offset = h;
        }
    ASSERT_NE(body, 0);
    ASSERT_NE(cylinder, 0);
    const LX_CYL_sf_t c = CylinderOf(cylinder);
    ASSERT_NEAR(c.radius, 0.5, 1e-9);
    const double clearance = c.basis_set.location.coord[2] + c.radius + offset;
    ASSERT_NEAR(clearance, 0.097, 1e-3);
    const int edge = EdgeBetween(plane, cylinder);
    ASSERT_NE(edge, 0);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = Partition();
    const double volume = Volume(body), area = Amount(plane);
    {
        // Half the clearance: the plane still cuts the cylinder, its edge with it a line nearer
        // the cylinder's top. The face grows as it rises (towards the cylinder's axis), so the
        // volume lost lies between its areas before and after times the lift.
        SCOPED_TRACE("within the clearance");
        const double d = clearance / 2;
        ChangeCall call;
        call.Add(plane, Offset(-d));
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        ExpectPlane(plane, 0, 0, -1, offset - d);
        EXPECT_EQ(EdgeBetween(plane, cylinder), edge);
        const double lost = volume - Volume(body), after = Amount(plane);
        EXPECT_GT(after, area);
        EXPECT_GE(lost, area * d * (1 - 1e-9));
        EXPECT_LE(lost, after * d * (1 + 1e-9));
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(Partition(), before);
    }
    // Past the cylinder's top, by as much as a drag of the chair's table asks.
    for (double d : {2 * clearance, 0.261992}) {
        SCOPED_TRACE("lifted by " + std::to_string(d));
        ClearReport();
        ChangeCall call;
        call.Add(plane, Offset(-d));
        EXPECT_EQ(call.Run(), KWM_ERROR_topology);
        const ReportRecord rec = LastReport();
        EXPECT_EQ(rec.cause, KWM_cause_edge_vanishes_c);
        EXPECT_EQ(rec.a, std::vector<int>{edge});
        EXPECT_EQ(Partition(), before);
        EXPECT_DOUBLE_EQ(Volume(body), volume);
    }
    int left = 0;
    LX_TAG_t *kept = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &mark, &left, &kept), 0);
    LX_MEMORY_free(kept);
}
