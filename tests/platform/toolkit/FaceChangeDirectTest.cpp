// The touched faces rebuilt straight from the change (a moved face and its rim edges) against
// the general modifier: each change runs on two copies of one body, once each way, and the two
// results must be the same body, entity for entity (geometry, intervals, precisions), valid and
// of the expected volume, every old tag kept.
#include "FaceChangeSupportTest.h"

#include "FaceChangeDirect.h"
#include "fixtures/Fixtures.h"

#include <cmath>
#include <functional>
#include <string>

using namespace kwmtest;

namespace {

const double kPi = 3.14159265358979323846;

struct Case {
    const char *name;
    std::function<int()> make;
    // The faces and their change; answers the expected volume change.
    std::function<double(int body, ChangeCall &)> setup;
    bool direct; // whether the rebuild goes straight
};

// The radius of a cylindrical face.
double Radius(int face)
{
    int surf = 0;
    EXPECT_EQ(LX_FACE_ask_surf(face, &surf), 0);
    LX_CYL_sf_t sf{};
    EXPECT_EQ(LX_CYL_ask(surf, &sf), 0);
    return sf.radius;
}

struct Outcome {
    int code = -1;
    std::string text;
    double before = 0, after = 0, expected = 0;
    bool valid = false, live = false;
};

Outcome ChangeOnce(const Case &c, bool direct)
{
    kwm::FaceChangeDirect::Enabled() = direct;
    Outcome o;
    const int body = c.make();
    const std::vector<int> tags = AllTags(body);
    ChangeCall call;
    o.before = Volume(body);
    o.expected = o.before + c.setup(body, call);
    o.code = call.Run();
    o.after = Volume(body);
    o.valid = Valid(body);
    o.live = AllLive(tags);
    o.text = zem::fixtures::Describe(body, true);
    kwm::FaceChangeDirect::Enabled() = true;
    return o;
}

TEST_F(ToolkitTest, FaceChangeStraightRebuildGivesTheBodyTheGeneralModifierGives)
{
    const std::vector<Case> cases = {
        {"holed block, top up",
         [] { return zem::fixtures::BlockWithHoleGrid(3, 3); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 15, 15, 30, LX_CLASS_plane), Transform(Translation(0, 0, 2)));
             return (900 - 9 * kPi * 4) * 2;
         },
         true},
        {"holed block, bottom offset out",
         [] { return zem::fixtures::BlockWithHoleGrid(3, 2); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 15, 10, 0, LX_CLASS_plane), Offset(1.5));
             return (600 - 6 * kPi * 4) * 1.5;
         },
         true},
        {"holed block, side across",
         [] { return zem::fixtures::BlockWithHoleGrid(2, 2); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 20, 10, 15, LX_CLASS_plane), Transform(Translation(3, 0, 0)));
             return 20.0 * 30 * 3;
         },
         true},
        {"boss top up",
         [] { return zem::fixtures::BlockWithBoss(); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 5, 10, 34, LX_CLASS_plane), Transform(Translation(0, 0, 1)));
             return kPi * 9;
         },
         true},
        {"hole widened",
         [] { return zem::fixtures::BlockWithHole(); },
         [](int body, ChangeCall &call) {
             const int hole = FaceNear(body, 5, 10, 15, LX_CLASS_cyl);
             const double r = Radius(hole);
             call.Add(hole, Offset(0.5));
             // The hole's face looks towards its axis: out along it narrows the hole.
             return kPi * (r * r - (r - 0.5) * (r - 0.5)) * 30;
         },
         true},
        {"top of a block with a filleted edge up",
         [] { return zem::fixtures::FilletedTopBlock(100, 60, 40, 5, 10); },
         [](int body, ChangeCall &call) {
             call.Add(FaceNear(body, 50, 30, 0, LX_CLASS_plane), Transform(Translation(0, 0, -2)));
             return (100.0 * 60 - kPi * 100) * 2;
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const long built = kwm::FaceChangeDirect::Built();
        const Outcome general = ChangeOnce(c, false);
        EXPECT_EQ(kwm::FaceChangeDirect::Built(), built);
        const Outcome direct = ChangeOnce(c, true);
        EXPECT_EQ(kwm::FaceChangeDirect::Built() > built, c.direct);
        EXPECT_EQ(direct.code, 0);
        EXPECT_EQ(general.code, 0);
        EXPECT_TRUE(direct.valid);
        EXPECT_TRUE(direct.live);
        EXPECT_NEAR(direct.after, direct.expected, 1e-6 * direct.before);
        EXPECT_NEAR(direct.after, general.after, 1e-9 * direct.before);
        EXPECT_EQ(direct.text, general.text);
    }
}

} // namespace
