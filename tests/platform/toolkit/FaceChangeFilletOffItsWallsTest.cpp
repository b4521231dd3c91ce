// A round moved alone off the faces it rounds cannot stay tangent to them: a face would be needed
// between them, so the change is refused as losing the tangency, the body left as read.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace kwmtest;

// Top's r 1 fillets between an r 7 half round along y and a plane: each fillet's axis lies 8 from
// the half round's and 1 from the plane. A drag of a fillet alone translates it across its axis
// as the solver moves it, about 0.43, its end torus made again and the two faces it rounds
// staying: its axis then lies 0.27 to 0.36 off where either face would have it, so no cylinder so
// placed touches them. Refused where the reading first finds a tangent edge torn (with the half
// round or the plane), the body as read. A thousandth of that motion (off by some 3e-4, far past
// the edges' tolerance) is refused the same way.
TEST_F(ToolkitTest, CorpusFilletsMovedAloneOffTheFacesTheyRoundAreRefusedAsLosingTangency)
{
    struct Case {
        std::array<double, 3> fillet, torus;
        std::array<double, 12> solved;
        std::array<double, 3> named; // the face the fillet is named torn from
        int namedClass;
    };
    const std::vector<Case> cases{
        // Beside the z = -47.5 plane, moved towards the half round and off the plane.
        {{-37.626920630, -93.171297588, -47.130594549},
         {-37.605571636, -88.938363182, -47.147940610},
         {1, 0, 0, 0.32960231935503703, 0, 1, 0, 0, 0, 0, 1, -0.27263725564854335},
         {-37.426240295, -93.171297588, -43.716492206},
         LX_CLASS_cyl},
        // Beside the inclined plane of the z > 0 side.
        {{-36.159802471, -93.171176603, 40.485284163},
         {-36.122564296, -88.901247617, 40.508791745},
         {1, 0, 0, 0.42768727455075595, 0, 1, 0, 0, 0, 0, 1, -0.0072358329954302593},
         {-37.401985169, -93.171297588, 43.592683878},
         LX_CLASS_cyl},
        // Beside the inclined plane of the z < 0 side, moved away from the half round.
        {{-36.319505874, -93.171297588, -40.714765162},
         {-36.067652641, -88.506967008, -40.690780149},
         {1, 0, 0, -0.42752557103983685, 0, 1, 0, 0, 0, 0, 1, -0.013807541376026454},
         {-45.235354249, -67.516621088, -28.075334016},
         LX_CLASS_plane},
        // The far half round's, beside its inclined plane.
        {{-89.770322617, -93.171297588, 40.714765162},
         {-90.459029345, -88.220621642, 40.672091630},
         {1, 0, 0, -0.42752557103983702, 0, 1, 0, 0, 0, 0, 1, -0.013807541376078163},
         {-88.663588196, -93.171297588, 43.716492206},
         LX_CLASS_cyl},
    };
    const std::vector<int> bodies = CorpusBodies("Top");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const Reblend again;
    for (const Case &c : cases) {
        const int fillet = FaceNear(body, c.fillet[0], c.fillet[1], c.fillet[2], LX_CLASS_cyl);
        const int torus = FaceNear(body, c.torus[0], c.torus[1], c.torus[2], LX_CLASS_torus);
        const int named = FaceNear(body, c.named[0], c.named[1], c.named[2], c.namedClass);
        ASSERT_NE(fillet, 0);
        ASSERT_NE(torus, 0);
        ASSERT_NE(named, 0);
        const int edge = EdgeBetween(fillet, named);
        ASSERT_NE(edge, 0);
        for (double k : {1.0, 1e-3}) {
            SCOPED_TRACE(testing::Message() << "fillet " << fillet << " at step " << k);
            ChangeCall call;
            call.Add(fillet, Transform(SolvedMotion(c.solved, k)));
            call.Add(torus, again.change);
            ExpectRefusedNaming(body, call, KWM_cause_tangency_lost_c, edge, fillet, named);
        }
    }
}
