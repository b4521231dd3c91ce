// A patch change whose sheet is named by its body, by a shell of it, or matched to the model
// face through the option record: the top of a block 100 x 60 x 40 takes the plane of a sheet
// at z = 45 (volume 100 x 60 x 45) and keeps its tag.
#include "FaceChangeSupportTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

constexpr int kPatch = 50047;
constexpr int kPatchWhole = 50320;
constexpr int kPatchMatch = 50321;

// A 200 x 200 sheet over the block, its face's normal +z, at z = 45.
int SheetAbove()
{
    const int sheet = zem::fixtures::Sheet(false, 200, 200);
    EXPECT_EQ(LX_BODY_transform_2(sheet, Translation(-50, -50, 45), 1e-6, nullptr, nullptr, nullptr), 0);
    return sheet;
}

TEST_F(ToolkitTest, PatchBySheetBodyShellOrMatchedFace)
{
    for (int way = 0; way < 3; ++way) {
        const int block = zem::fixtures::Block(100, 60, 40);
        const int top = FaceNear(block, 50, 30, 40);
        const int sheet = SheetAbove();
        const int sheetFace = zem::fixtures::Faces(sheet).at(0);
        LX_TAG_t shells[2] = {0, 0};
        ASSERT_EQ(LX_FACE_ask_shells(sheetFace, shells), 0);
        const int shell = shells[0];
        KWM_FACE_change_patch_o_s options{3, 0, kPatchWhole, 0, nullptr, nullptr, 0, nullptr, 50820};
        KWM_FACE_change_s change = Kind(kPatch);
        change.data.patch.sheet_face = way == 0 ? sheet : way == 1 ? shell : 0;
        if (way == 2) {
            options.token = kPatchMatch;
            options.n_matches = 1;
            options.model_entities = &top;
            options.sheet_entities = &sheetFace;
        }
        change.options = &options;
        const std::vector<int> before = AllTags(block);
        ChangeCall call;
        call.Add(top, change);
        ASSERT_EQ(call.Run(), 0) << way;
        EXPECT_TRUE(Valid(block)) << way;
        EXPECT_NEAR(Volume(block), 100.0 * 60 * 45, 1e-9 * 270000) << way;
        EXPECT_TRUE(AllLive(before)) << way;
        ExpectPlane(top, 0, 0, 1, 45);
    }
}

TEST_F(ToolkitTest, PatchByAnEdgeIsRefused)
{
    const int block = zem::fixtures::Block(100, 60, 40);
    const int top = FaceNear(block, 50, 30, 40);
    const int sheet = SheetAbove();
    KWM_FACE_change_s change = Kind(kPatch);
    change.data.patch.sheet_face = zem::fixtures::Edges(sheet).at(0);
    const std::string before = zem::fixtures::Describe(block);
    ChangeCall call;
    call.Add(top, change);
    EXPECT_EQ(call.Run(), KWM_ERROR_wrong_class);
    EXPECT_EQ(zem::fixtures::Describe(block), before);
}

} // namespace
