// Plates and joints follow the operations that change their body: a face change
// that lengthens a flange keeps every answer; copies and cuts of plate faces
// take no plate along.
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <kwm/kwm.h>

using namespace kwmtest;
using zem::fixtures::Take;

namespace {

struct PlateAnswers {
    std::vector<int> side1, side2, border, joints;
    double thickness = 0;
    // The defaulted comparison goes through the vectors element by element, in order, and compares
    // the thickness exactly. The same faces in another order, or a thickness off in its last
    // digit, count as a change.
    bool operator==(const PlateAnswers &) const = default;
};

// Puts the answers of four queries about one plate into one value, so that a test can ask before
// and after an operation and compare the two. The checks are EXPECT because gtest's ASSERT cannot
// stand in a function that returns a value.
PlateAnswers Ask(int plate)
{
    PlateAnswers a;
    int n1 = 0, n2 = 0, nb = 0, nj = 0;
    int *s1 = nullptr, *s2 = nullptr, *b = nullptr, *j = nullptr;
    EXPECT_EQ(KWM_PLATE_ask_layer_faces(plate, nullptr, &n1, &s1, &n2, &s2), 0);
    EXPECT_EQ(KWM_PLATE_ask_border_faces(plate, nullptr, &nb, &b), 0);
    EXPECT_EQ(KWM_PLATE_ask_joints(plate, nullptr, &nj, &j), 0);
    EXPECT_EQ(KWM_PLATE_ask_thickness(plate, nullptr, &a.thickness), 0);
    a.side1 = Take(n1, s1);
    a.side2 = Take(n2, s2);
    a.border = Take(nb, b);
    a.joints = Take(nj, j);
    return a;
}

} // namespace

TEST_F(ToolkitTest, LengtheningAFlangeKeepsThePlatesAndTheJoint)
{
    LabelledPlate l = LabelBentPlate();
    ASSERT_NE(l.joint, 0);
    PlateAnswers flat = Ask(l.flat), upright = Ask(l.upright);
    double volume = Volume(l.body);
    // Collected before the change, so that AllLive afterwards speaks of the entities the body had
    // then and not of replacements.
    std::vector<int> tags = AllTags(l.body);

    ChangeCall call;
    call.Add(l.f.end1, Transform(Translation(10, 0, 0)));
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(Valid(l.body));
    EXPECT_TRUE(AllLive(tags));
    // The flange grows by 10, over a sheet 2 thick and 40 wide, so the body gains 10 * 2 * 40 =
    // 800.
    EXPECT_NEAR(Volume(l.body), volume + 10 * 2 * 40, 1e-6 * volume);
    EXPECT_TRUE(Ask(l.flat) == flat);
    EXPECT_TRUE(Ask(l.upright) == upright);
    int p1 = 0, p2 = 0;
    ASSERT_EQ(KWM_JOINT_ask_plates(l.joint, nullptr, &p1, &p2), 0);
    EXPECT_EQ(p1, l.flat);
    EXPECT_EQ(p2, l.upright);
    int plate = 0;
    ASSERT_EQ(KWM_FACE_ask_plate(l.f.end1, nullptr, &plate), 0);
    EXPECT_EQ(plate, l.flat);
}

TEST_F(ToolkitTest, CopiedPlateFacesTakeNoPlateAlong)
{
    LabelledPlate l = LabelBentPlate();
    int faces[] = {l.f.top, l.f.end1};
    int copy = 0;
    ASSERT_EQ(KWM_FACE_copy(2, faces, nullptr, &copy, nullptr), 0);
    int n = 0;
    int *plates = nullptr;
    ASSERT_EQ(KWM_BODY_find_plates_by_id(copy, 0, nullptr, &n, &plates), 0);
    EXPECT_TRUE(Take(n, plates).empty());
    for (int f : zem::fixtures::Faces(copy)) {
        // Starts at 1, so that the 0 expected below must have been written by the call.
        KWM_logical_t layer = 1;
        ASSERT_EQ(KWM_FACE_is_layer_face(f, nullptr, &layer), 0);
        EXPECT_EQ(layer, 0);
    }
    // The copy has taken nothing from the original either: its top face is still the flat plate's
    // whole first side.
    EXPECT_TRUE(Ask(l.flat).side1 == std::vector<int>{l.f.top});
}
