// A vertex where faces on settled elementary surfaces meet off a face no change reaches is refused
// as a new edge there, before any patch is solved. Here Top's upper plane is dragged 0.43 along its
// normal as the solver moves it, its rounds made again: a cylinder round and a torus round on it
// end at a vertex of a free-form face they meet across sharp edges, a face whose patches meet no
// changed face across a smooth edge. Their contacts on the moved plane cross 0.42 off that face
// (the vertex's tolerance is 3.4e-3), so no point lies on all four faces. The tries by keep of a
// patch group elsewhere refused it instead as a tangency lost at one of that group's edges.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace kwmtest;

namespace {

// The vertex at one end of both edges, or 0.
int VertexOfBoth(int a, int b)
{
    LX_TAG_t ends[2][2] = {{0, 0}, {0, 0}};
    if (LX_EDGE_ask_vertices(a, ends[0]) != 0 || LX_EDGE_ask_vertices(b, ends[1]) != 0)
        return 0;
    for (LX_TAG_t v : ends[0])
        if (v != 0 && (v == ends[1][0] || v == ends[1][1]))
            return v;
    return 0;
}

} // namespace

TEST_F(ToolkitTest, CorpusPlaneDraggedRefusedWhereItsRoundsEndOffAPatchThatStays)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int plane = FaceNear(body, -63.044087975, -88.171297588, 0, LX_CLASS_plane);
    const int cylinder = FaceNear(body, -36.225524974, -87.433716567, 36.696476340, LX_CLASS_cyl);
    const int torus = FaceNear(body, -36.122564296, -88.901247617, 40.508791745, LX_CLASS_torus);
    ASSERT_NE(plane, 0);
    ASSERT_NE(cylinder, 0);
    ASSERT_NE(torus, 0);
    const int corner = VertexOfBoth(EdgeBetween(plane, cylinder), EdgeBetween(plane, torus));
    ASSERT_NE(corner, 0);
    const std::array<double, 12> up{1, 0, 0, 1.0476470127470858e-16, 0, 1, 0, 0.427748479940945,
                                    0, 0, 1, 1.898066548648832e-31};
    const Reblend again;
    ChangeCall call;
    call.Add(plane, Transform(SolvedMotion(up, 1)));
    for (const RoundAt &r : TopRoofRounds()) {
        const int round = FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls);
        ASSERT_NE(round, 0);
        call.Add(round, again.change);
    }
    // Refused naming the vertex alone, the body as before.
    ExpectRefusedNamingEdge(body, call, KWM_cause_new_edge_c, corner);
}
