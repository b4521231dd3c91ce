// Two faces that meet nearly tangent, moved into each other. On Top, a round between the plane
// facing along y (at y = -88.17) and a slanted plane meets a free-form patch with their normals a
// sine of 2e-5 apart along the middle of their edge and 4.6e-3 at its ends (not tangent as the
// files read). The faces' common point nearest the edge's middle hardly moves when the round does
// (the two, nearly tangent, pull it back), so the reach that motion gave was no measure of where
// their crossing went. Driven into the patch by 0.428, the round crosses it again 0.85 to 0.97
// beside every point of the old edge, and that crossing is the edge: it was refused as lost, 0.97
// past a reach of 0.0076.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

// That plane lowered and the slanted plane moved as the solver moves them, the slanted plane's
// rounds made again too: the round between them goes by a translation of 0.428, into the patch.
FacesDrag FinRootDrag()
{
    FacesDrag drag;
    drag.solved = {{1, 3.1555298825537382e-15, -7.6890956949728968e-30, 2.7711166694643907e-13, -3.1555298825537382e-15, 1,
                    -4.2185515225691997e-15, -0.36464864776715444, -5.6226696955867852e-30, 4.2185515225691997e-15, 1,
                    3.7195516168789791e-13},
                   {1, 3.9568368417996856e-15, 4.6947246027624209e-17, -0.19177644344313904, -3.9568368417996856e-15, 1,
                    -5.3733134543792074e-15, -0.16535257074289689, -4.6947246027645472e-17, 5.3733134543792074e-15, 1,
                    -0.26239085236927728}};
    drag.moved = {{{-63.044087975, -88.171297588, 0.000000000}, {0, -0.36464864776715444, 0}},
                  {{-44.983321704, -59.885462513, 24.712089645}, {-0.19177644344313904, -0.16535257074289689, -0.26239085236927728}}};
    drag.movedClass = LX_CLASS_plane;
    drag.rounds = TopRoofRounds();
    drag.rounds.push_back({{-35.188414615, -87.449913846, 35.819086212}, LX_CLASS_torus});
    drag.rounds.push_back({{-43.752812809, -60.033197136, 23.479043636}, LX_CLASS_cyl});
    drag.rounds.push_back({{-46.496972002, -60.038727385, 25.519657348}, LX_CLASS_cyl});
    return drag;
}

// The drag's call at the step (each face's motion scaled by it), the rounds made again as `again`
// asks.
void AddDrag(ChangeCall &call, int body, const FacesDrag &drag, double k, const Reblend &again)
{
    for (size_t i = 0; i < drag.moved.size(); ++i) {
        const FacesDrag::Moved &m = drag.moved[i];
        const int face = FaceNear(body, m.at[0], m.at[1], m.at[2], drag.movedClass);
        ASSERT_NE(face, 0);
        const int motion = SolvedMotion(drag.solved[i], k);
        ASSERT_NE(motion, 0);
        call.Add(face, Transform(motion));
    }
    for (const RoundAt &r : drag.rounds) {
        const int face = FaceNear(body, r.at[0], r.at[1], r.at[2], r.cls);
        ASSERT_NE(face, 0);
        call.Add(face, again.change);
    }
}

// The round between the two planes and the patch it meets nearly tangent, and their edge.
struct NearlyTangent {
    int round = 0, patch = 0, edge = 0;
};
NearlyTangent FinRootRound(int body)
{
    NearlyTangent n;
    n.round = FaceNear(body, -36.225524974, -87.433716567, 36.696476340, LX_CLASS_cyl);
    n.patch = FaceNear(body, -37.03287, -87.43370, 37.28656, LX_CLASS_bsurf);
    n.edge = EdgeBetween(n.round, n.patch);
    return n;
}

} // namespace

// Made, the edge is still there and the body keeps its shape (its faults as read, every tag live,
// every free-form pair as smooth as read, no gap past what an edge held, the volume changed the way
// the planes sweep); refused, it is for something past that edge, the body as read.
TEST_F(ToolkitTest, CorpusRoundDrivenIntoANearlyTangentPatchCrossesItBeside)
{
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const NearlyTangent at = FinRootRound(body);
    ASSERT_NE(at.edge, 0);
    const FacesDrag drag = FinRootDrag();
    double swept = 0;
    for (const FacesDrag::Moved &m : drag.moved) {
        const int face = FaceNear(body, m.at[0], m.at[1], m.at[2], drag.movedClass);
        LX_VECTOR_t normal;
        double offset = 0;
        FacePlane(face, &normal, &offset);
        swept += Area(FaceShape(body, face)) *
                 (normal.coord[0] * m.by[0] + normal.coord[1] * m.by[1] + normal.coord[2] * m.by[2]);
    }
    const std::vector<int> tags = AllTags(body);
    const std::vector<std::pair<int, int>> faults = BodyFaults(body);
    const std::map<std::pair<int, int>, double> smooth = SmoothFreeFormPairs(body);
    const std::map<int, EdgeCover> covers = EdgeCovers(body);
    const double volume = Volume(body);
    const Reblend again;
    ClearReport();
    ChangeCall call;
    AddDrag(call, body, drag, 1, again);
    if (HasFatalFailure())
        return;
    const std::string before = Partition();
    if (call.Run() != 0) {
        const ReportRecord r = LastReport();
        EXPECT_NE(r.cause, KWM_cause_edge_lost_c);
        // An edge past it turning over (a short edge of the floor plane to a round, its ends on
        // rounds and tori only) names that edge alone.
        if (r.cause == KWM_cause_edge_vanishes_c)
            EXPECT_EQ(r.a.size(), 1u);
        EXPECT_EQ(std::count(r.a.begin(), r.a.end(), at.edge), 0) << r.cause;
        EXPECT_EQ(Partition(), before);
        EXPECT_EQ(BodyFaults(body), faults);
        EXPECT_NEAR(Volume(body), volume, 1e-12 * volume);
        return;
    }
    EXPECT_NE(EdgeBetween(at.round, at.patch), 0);
    EXPECT_EQ(BodyFaults(body), faults);
    EXPECT_TRUE(AllLive(tags));
    ExpectAsSmooth(body, smooth);
    ExpectNoGapPastWhatItHeld(body, covers);
    EXPECT_GT((Volume(body) - volume) * swept, 0) << Volume(body) - volume << " " << swept;
}
