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

// The fifty rounds about Top's plane facing along y at y = -88.17, which a drag of it makes again.
std::vector<RoundAt> RoofRounds()
{
    return {
        {{-114.545955559, -88.639046551, -0.000060695}, LX_CLASS_torus},
        {{-99.266132908, -88.427065494, -50.227900326}, LX_CLASS_torus},
        {{-99.297594732, -88.454652012, 50.191849000}, LX_CLASS_torus},
        {{-63.049912736, -88.317744198, -52.353553390}, LX_CLASS_cyl},
        {{-63.039914905, -88.317744198, 52.353553390}, LX_CLASS_cyl},
        {{-26.803367209, -88.454487226, -50.192473494}, LX_CLASS_torus},
        {{-26.781402277, -88.454811973, 50.191236666}, LX_CLASS_torus},
        {{-11.543876767, -88.639121487, -0.004560141}, LX_CLASS_torus},
        {{-33.256584040, -88.464190807, 37.863722137}, LX_CLASS_cyl},
        {{-36.225524974, -87.433716567, 36.696476340}, LX_CLASS_cyl},
        {{-32.693294748, -88.512367338, 38.296378900}, LX_CLASS_torus},
        {{-36.122564296, -88.901247617, 40.508791745}, LX_CLASS_torus},
        {{-31.277166490, -88.447551603, 38.350126029}, LX_CLASS_torus},
        {{-36.526516003, -88.182918448, 43.562078204}, LX_CLASS_torus},
        {{-28.169343938, -88.242573831, 39.088701327}, LX_CLASS_torus},
        {{-37.377159563, -88.427727448, 47.348565478}, LX_CLASS_torus},
        {{-63.044910637, -88.464190807, 47.792893219}, LX_CLASS_cyl},
        {{-15.539770176, -89.070024872, 0.004466606}, LX_CLASS_torus},
        {{-89.071865867, -88.194766285, 47.625373011}, LX_CLASS_torus},
        {{-89.488356471, -88.191498955, 43.674113001}, LX_CLASS_torus},
        {{-28.174445301, -88.243685218, -39.083675307}, LX_CLASS_torus},
        {{-90.459029345, -88.220621642, 40.672091630}, LX_CLASS_torus},
        {{-31.408417628, -88.440814177, -38.373093141}, LX_CLASS_torus},
        {{-89.811050796, -88.464190807, 39.976496945}, LX_CLASS_cyl},
        {{-32.956411752, -88.523020957, -38.363934989}, LX_CLASS_torus},
        {{-89.656800159, -87.433716567, 36.847232510}, LX_CLASS_cyl},
        {{-33.510945527, -88.464190807, -37.977507365}, LX_CLASS_cyl},
        {{-92.578882964, -88.464190807, 37.977507365}, LX_CLASS_cyl},
        {{-36.433028333, -87.433716567, -36.847232510}, LX_CLASS_cyl},
        {{-93.133416739, -88.523020957, 38.363934989}, LX_CLASS_torus},
        {{-36.278777695, -88.464190807, -39.976496945}, LX_CLASS_cyl},
        {{-94.681410863, -88.440814177, 38.373093141}, LX_CLASS_torus},
        {{-36.067652641, -88.506967008, -40.690780149}, LX_CLASS_torus},
        {{-97.917967982, -88.243121640, 39.086222861}, LX_CLASS_torus},
        {{-36.601472020, -88.191498955, -43.674113001}, LX_CLASS_torus},
        {{-37.605571636, -88.938363182, -47.147940610}, LX_CLASS_torus},
        {{-110.550061950, -89.069962949, 0.000066590}, LX_CLASS_torus},
        {{-63.044917854, -88.464190807, -47.792893219}, LX_CLASS_cyl},
        {{-89.033460458, -88.203659972, -47.613914642}, LX_CLASS_torus},
        {{-97.917901671, -88.243137352, -39.086146395}, LX_CLASS_torus},
        {{-89.123999041, -88.361816479, -43.529522895}, LX_CLASS_torus},
        {{-94.812662001, -88.447551603, -38.350126029}, LX_CLASS_torus},
        {{-90.242584707, -88.445123085, -40.511790416}, LX_CLASS_torus},
        {{-93.396533743, -88.512367338, -38.296378900}, LX_CLASS_torus},
        {{-89.865145550, -87.433990353, -36.696413998}, LX_CLASS_cyl},
        {{-92.833244451, -88.464190807, -37.863722137}, LX_CLASS_cyl},
        {{-30.544910848, -88.421297588, 44.999997546}, LX_CLASS_torus},
        {{-95.544910848, -88.421297588, 45.000002454}, LX_CLASS_torus},
        {{-95.544917643, -88.421297588, -44.999997546}, LX_CLASS_torus},
        {{-30.544917643, -88.421297588, -45.000002454}, LX_CLASS_torus}};
}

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
    drag.rounds = RoofRounds();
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
