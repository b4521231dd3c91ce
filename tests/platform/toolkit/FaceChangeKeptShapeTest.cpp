// The face change keeps what it knows of a body's shape (face boxes, topology,
// volume) from one change to the next: after a roll back, a change made by
// another call or on a copy, it must work on the body as it stands.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

// Nine holes r 2 at pitch 10 through a plate 30 x 30 x 10: centres at 5, 15 and 25.
int Plate() { return zem::fixtures::BlockWithHoleGrid(3, 3, 10, 2, 10); }
const double kPlate = 30.0 * 30 * 10 - 9 * M_PI * 4 * 10;

int Hole(int body, double x, double y) { return FaceNear(body, x, y, 5, LX_CLASS_cyl); }

int Move(int face, double dx, double dy)
{
    ChangeCall call;
    call.Add(face, Transform(Translation(dx, dy, 0)));
    return call.Run();
}

void ExpectPlate(int body, double volume = kPlate)
{
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), volume, 1e-6 * volume);
}

} // namespace

TEST_F(ToolkitTest, FaceChangeAfterARollBackSeesTheBodyRolledBackTo)
{
    int body = Plate();
    int middle = Hole(body, 15, 15), right = Hole(body, 25, 15);
    int start = Mark();
    // The right hole out of the middle one's way, then back: the middle one
    // carried 7 towards it must meet it again.
    ASSERT_EQ(Move(right, 0, 4.5), 0);
    ExpectPlate(body);
    ExpectCylinder(right, 25, 19.5, 2);
    ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
    ExpectCylinder(right, 25, 15, 2);
    std::string before = zem::fixtures::Describe(body);
    EXPECT_EQ(Move(middle, 7, 0), KWM_ERROR_clash);
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    ASSERT_EQ(Move(middle, 0.5, 0), 0);
    ExpectPlate(body);
    ExpectCylinder(middle, 15.5, 15, 2);
    ExpectCylinder(right, 25, 15, 2);

    // Forward again to a state made before: the change there starts from it.
    int moved = Mark();
    ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
    ASSERT_EQ(Move(right, 0, -4.5), 0);
    ASSERT_EQ(LX_PMARK_goto_2(moved, nullptr, nullptr), 0);
    ASSERT_EQ(Move(middle, 0.5, 0), 0);
    ExpectPlate(body);
    ExpectCylinder(middle, 16, 15, 2);
    ExpectCylinder(right, 25, 15, 2);
}

TEST_F(ToolkitTest, FaceChangeAfterAnotherCallMovedTheBodySeesItMoved)
{
    int body = Plate();
    int middle = Hole(body, 15, 15), right = Hole(body, 25, 15);
    ASSERT_EQ(Move(middle, 0.5, 0), 0);
    // The hole put in a group, and the body moved by the kernel, between two changes.
    int group = 0;
    LX_GROUP_create_o_t go;
    ASSERT_EQ(LX_GROUP_create_from_entities(body, 1, &middle, &go, &group), 0);
    LX_VECTOR_t by = zem::fixtures::Vec(100, 0, 0);
    int shift = 0;
    ASSERT_EQ(LX_TRANSF_create_translation(&by, &shift), 0);
    LX_BODY_transform_o_s o;
    ASSERT_EQ(LX_BODY_transform_2(body, shift, 1e-6, &o, nullptr, nullptr), 0);
    ASSERT_EQ(Move(middle, 0.5, 0), 0);
    ExpectPlate(body);
    ExpectCylinder(middle, 116, 15, 2);
    EXPECT_EQ(Move(middle, 6, 0), KWM_ERROR_clash);
    ExpectCylinder(right, 125, 15, 2);
}

TEST_F(ToolkitTest, FaceChangeOfACopyLeavesTheOriginalAndTheOtherWayRound)
{
    int body = Plate();
    ASSERT_EQ(Move(Hole(body, 15, 15), 0.5, 0), 0);
    int copy = 0;
    ASSERT_EQ(LX_ENTITY_copy(body, &copy), 0);
    int mine = Hole(copy, 15.5, 15);
    ASSERT_EQ(Move(mine, 0, 1), 0);
    ExpectPlate(copy);
    ExpectCylinder(mine, 15.5, 16, 2);
    ExpectCylinder(Hole(body, 15.5, 15), 15.5, 15, 2);
    ASSERT_EQ(Move(Hole(body, 15.5, 15), 0, -1), 0);
    ExpectPlate(body);
    ExpectCylinder(Hole(body, 15.5, 14), 15.5, 14, 2);
    ExpectCylinder(mine, 15.5, 16, 2);
    EXPECT_TRUE(Valid(copy));
}

// Every hole of a plate moved along x at once moves nearly every kept box; a later change still
// meets each hole where it now is (its box as it was would miss it), whether it asks for one
// face's neighbours or for many.
TEST_F(ToolkitTest, FaceChangeAfterEveryBoxMovedStillFindsTheClash)
{
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> holes; // (column, row) of the holes carried 7.5 back along x
    };
    const Case cases[] = {
        {"one hole into the one before it", {{3, 2}}},
        {"a block of nine holes into the column before them",
         {{3, 1}, {4, 1}, {5, 1}, {3, 2}, {4, 2}, {5, 2}, {3, 3}, {4, 3}, {5, 3}}},
    };
    // Thirty-six holes r 2 at pitch 10 through a plate 60 x 60 x 10.
    const double plate = 60.0 * 60 * 10 - 36 * M_PI * 4 * 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int body = zem::fixtures::BlockWithHoleGrid(6, 6, 10, 2, 10);
        auto hole = [&](int column, int row) { return Hole(body, 7.5 + 10 * column, 5 + 10 * row); };
        ChangeCall all;
        for (int column = 0; column < 6; ++column)
            for (int row = 0; row < 6; ++row)
                all.Add(Hole(body, 5 + 10 * column, 5 + 10 * row), Transform(Translation(2.5, 0, 0)));
        ASSERT_EQ(all.Run(), 0);
        ExpectPlate(body, plate);
        ExpectCylinder(hole(2, 2), 27.5, 25, 2);
        const std::string before = zem::fixtures::Describe(body);
        ChangeCall back;
        for (const auto &[column, row] : c.holes)
            back.Add(hole(column, row), Transform(Translation(-7.5, 0, 0)));
        EXPECT_EQ(back.Run(), KWM_ERROR_clash);
        EXPECT_TRUE(zem::fixtures::Describe(body) == before) << "the refused change left the body changed";
        // A move that keeps clear of the holes before them goes through.
        ChangeCall aside;
        for (const auto &[column, row] : c.holes)
            aside.Add(hole(column, row), Transform(Translation(-0.5, 0, 0)));
        ASSERT_EQ(aside.Run(), 0);
        ExpectPlate(body, plate);
        ExpectCylinder(Hole(body, 37, 25), 37, 25, 2);
    }
}
