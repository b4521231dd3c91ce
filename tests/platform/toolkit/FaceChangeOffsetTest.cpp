// KWM_BODY_make_offset on the bent plate: one side moved to the new thickness
// from the other, bend faces following as dependent offsets; and offsets with
// a reference face through the face change itself.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <cmath>

using namespace kwmtest;

namespace {

const double kPi = 3.14159265358979323846;

double BentPlateVolume(double t)
{
    // Flanges 50 and 30 long, the bend a quarter ring from radius 3 to 3 + t, 40 deep.
    return 40 * (50 * t + 30 * t + kPi / 4 * ((3 + t) * (3 + t) - 9));
}

} // namespace

TEST_F(ToolkitTest, MakeOffsetMovesSideTwoToTheThicknessFromSideOne)
{
    int body = BentPlate();
    ASSERT_NE(body, 0);
    BentPlateFaces f = FacesOfBentPlate(body);
    ASSERT_NEAR(Volume(body), BentPlateVolume(2), 1e-6 * BentPlateVolume(2));
    std::vector<int> tags = AllTags(body);
    std::vector<int> side1 = {f.top, f.bendInner, f.inner};
    std::vector<int> side2 = {f.bottom, f.bendOuter, f.outer};
    KWM_offset_record_s r{3, side1.data(), 3, side2.data(), 3.0, KWM_offset_first_c};
    KWM_BODY_make_offset_o_s o{3, KWM_VERSION, 1e-6, 0, 51001, KWM_alignment_opposed_c};
    ASSERT_EQ(KWM_BODY_make_offset(body, 1, &r, &o), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    EXPECT_NEAR(Volume(body), BentPlateVolume(3), 1e-6 * BentPlateVolume(3));
    ExpectPlane(f.top, 0, 0, 1, 2);    // side 1 stays
    ExpectPlane(f.bottom, 0, 0, -1, 1); // side 2 lies 3 away
    ExpectPlane(f.outer, -1, 0, 0, 6);
    int surf = 0;
    LX_CYL_sf_t cyl{};
    ASSERT_EQ(LX_FACE_ask_surf(f.bendOuter, &surf), 0);
    ASSERT_EQ(LX_CYL_ask(surf, &cyl), 0);
    EXPECT_NEAR(cyl.radius, 6, 1e-9);

    KWM_FACE_find_offset_relns_o_s fo{2, KWM_VERSION, KWM_alignment_opposed_c};
    KWM_FACE_find_offset_relns_r_s found{};
    ASSERT_EQ(KWM_FACE_find_offset_relns(f.top, &fo, &found), 0);
    ASSERT_GE(found.n_relations, 1);
    EXPECT_DOUBLE_EQ(found.relations[0].value, 3);
    EXPECT_EQ(found.relations[0].type, KWM_offset_first_c);
    KWM_FACE_find_offset_relns_r_f(&found);

    // Called again with the geometry already right, it only records the relation.
    std::string before = zem::fixtures::Describe(body);
    ASSERT_EQ(KWM_BODY_make_offset(body, 1, &r, &o), 0);
    EXPECT_EQ(zem::fixtures::Describe(body), before);
}

TEST_F(ToolkitTest, MakeOffsetOfOneFlangeAloneWouldTearTheBend)
{
    int body = BentPlate();
    ASSERT_NE(body, 0);
    BentPlateFaces f = FacesOfBentPlate(body);
    std::string before = zem::fixtures::Describe(body);
    KWM_offset_record_s r{1, &f.top, 1, &f.bottom, 3.0, KWM_offset_first_c};
    EXPECT_EQ(KWM_BODY_make_offset(body, 1, &r, nullptr), KWM_ERROR_topology);
    EXPECT_EQ(zem::fixtures::Describe(body), before);
}

TEST_F(ToolkitTest, FaceChangeOffsetFromAReferenceTakesTheSideFromTheGeometry)
{
    // The bottom of the block from its top at 25, whatever the sign the data carries.
    for (double d : {25.0, -25.0}) {
        SCOPED_TRACE(d);
        int body = zem::fixtures::Block(100, 60, 40);
        int top = FaceNear(body, 50, 30, 40), bottom = FaceNear(body, 50, 30, 0);
        KWM_FACE_change_offset_o_s o{3, top, 51080, KWM_alignment_opposed_c};
        std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(bottom, Offset(d, &o));
        ASSERT_EQ(call.Run(), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_NEAR(Volume(body), 100.0 * 60 * 25, 1e-6);
        ExpectPlane(bottom, 0, 0, -1, -15);
    }
}
