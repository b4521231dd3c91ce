// A change worked out again on grown faces names what the pass before found when the grown pass
// computes less. A flat top of the corpus link rods (facing up) lowered by 0.014 takes one
// free-form piece of its edge round along (tangent as read) but not the next (1e-3 rad off
// tangent, so it stays): at their corner with the top and a torus round, the point on the moved
// faces lies the whole motion off the piece that stays. A vertex there asks a new edge. The
// faces about it were grown and the change worked out again, and the grown piece's curve with
// the top could not be computed at all: the change was refused for a curve not found, not for
// the new edge that growing could not mend (the grown piece is still as far off the point).
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;

TEST_F(ToolkitTest, CorpusTopLoweredPastARoundPieceNamesTheNewEdgeGrowingCouldNotMend)
{
    const std::vector<int> bodies = CorpusBodies("linkrods");
    ASSERT_FALSE(bodies.empty());
    const int body = bodies[0];
    const int top = FaceNear(body, 5.959870975, 3.171411633, 1.474930816, LX_CLASS_plane);
    const int a = FaceNear(body, 7.315116969, 3.241029097, 1.496497351, LX_CLASS_torus);
    const int b = FaceNear(body, 4.765115661, 3.015250354, 1.483525710, LX_CLASS_torus);
    ASSERT_NE(top, 0);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    LX_VECTOR_t n{};
    double offset = 0;
    FacePlane(top, &n, &offset);
    ASSERT_NEAR(std::abs(n.coord[2]), 1, 1e-12);
    // Lowered as the drag's first step asks, its two torus rounds made again.
    const Reblend again;
    ChangeCall call;
    call.Add(top, Transform(Translation(0, 0, -0.014020801945832773)));
    call.Add(a, again.change);
    call.Add(b, again.change);
    ClearReport();
    ASSERT_FALSE(call.RunExpecting(false, body));
    const ReportRecord r = LastReport();
    EXPECT_EQ(r.cause, KWM_cause_new_edge_c);
    ASSERT_EQ(r.a.size(), 1u);
    int cls = 0;
    ASSERT_EQ(LX_ENTITY_ask_class(r.a[0], &cls), 0);
    ASSERT_EQ(cls, LX_CLASS_vertex);
    // The corner of the top, the torus round at its end and the two free-form pieces.
    int count = 0;
    LX_TAG_t *faces = nullptr;
    ASSERT_EQ(LX_VERTEX_ask_faces(r.a[0], &count, &faces), 0);
    const std::vector<int> around = zem::fixtures::Take(count, faces);
    ASSERT_EQ(around.size(), 4u);
    int planes = 0, tori = 0, free = 0;
    for (int f : around) {
        const int kind = SurfaceClass(f);
        planes += f == top;
        tori += f == a;
        free += kind != LX_CLASS_plane && kind != LX_CLASS_torus && kind != LX_CLASS_cyl;
    }
    EXPECT_EQ(planes, 1);
    EXPECT_EQ(tori, 1);
    EXPECT_EQ(free, 2);
}
