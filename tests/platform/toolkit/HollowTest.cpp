// Hollowing with local faces, and walls that would cross: the clash goes to
// the caller's callback once per cluster and the body is left as it was.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <set>
#include <string>

using namespace kwmtest;
using zem::fixtures::Describe;
using zem::fixtures::Faces;
using zem::fixtures::Take;

namespace {

// Holds face ids for four of the block's six faces. The two ends at x = 0 and x = 100 have no
// field, so checks that go through this struct say nothing about them.
struct Walls {
    int top, bottom, front, back; // z = 40, z = 0, y = 0, y = 60
};

// The points are the face centres of a block 100 by 60 by 40 with one corner at the origin, so
// this only suits blocks of that size and place.
Walls WallsOf(int body)
{
    return {FaceAt(body, 50, 30, 40), FaceAt(body, 50, 30, 0), FaceAt(body, 50, 0, 20), FaceAt(body, 50, 60, 20)};
}

// The local token starts as the one that ignores local faces, so a test that doesn't care about
// them gets a plain hollow and sets only the fields it needs.
KWM_BODY_hollow_o_s HollowOptions()
{
    KWM_BODY_hollow_o_s o{};
    o.format = 3;
    o.local_token = 50282;
    o.grow_token = 50440;
    return o;
}

// One call of the clash callback. The two face groups are held by value, so they can be read after
// the hollow has returned.
struct Clash {
    int type;
    std::vector<int> g1, g2;
};

// The data pointer must be the address of a std::vector<Clash>, because the cast can't check it.
// Each call appends one entry, so the vector's size is the number of times the callback ran.
void OnClash(int type, int n1, const int *g1, int n2, const int *g2, int, const int *, void *data, int *answer)
{
    static_cast<std::vector<Clash> *>(data)->push_back({type, {g1, g1 + n1}, {g2, g2 + n2}});
    *answer = 50721;
}

} // namespace

TEST_F(ToolkitTest, LocalFacesOpenOrCloseTheWall)
{
    // The cavity is 96 by 56 (2 off each side) by 38 with one end open or 40 with both. A front
    // wall of 5 leaves 60 - 5 - 2 = 53 in depth. One open end gives 6 outer faces and 5 inner
    // ones, 11 in all; two give 6 and 4, as the pierced faces live on as rims.
    struct Case {
        const char *what;
        bool pierceBoth; // top and bottom pierced, else none
        int token;
        bool localTop, localBottom;
        double ownFront; // the front wall's own thickness, 0 for the common one
        double volume;
        size_t faces;
    } cases[] = {
        {"a local face added opens the wall", false, 50280, true, false, 0, kBlock - 96.0 * 56 * 38, 11},
        {"with a wall of its own beside it", false, 50280, true, false, 5, kBlock - 96.0 * 53 * 38, 11},
        {"an excluded face stays closed", true, 50281, false, true, 0, kBlock - 96.0 * 56 * 38, 11},
        {"no local token ignores them", true, 50282, false, true, 0, kBlock - 96.0 * 56 * 40, 10},
    };
    for (const Case &c : cases) {
        int body = zem::fixtures::Block(100, 60, 40);
        Walls w = WallsOf(body);
        std::vector<int> faces = Faces(body);
        std::string before = Describe(body);
        // The mark comes after the block is made, so going back to it undoes the hollow and keeps
        // the block for the comparison with its description.
        int mark = Mark();
        KWM_BODY_hollow_o_s o = HollowOptions();
        std::vector<int> pierce, local;
        if (c.pierceBoth)
            pierce = {w.top, w.bottom};
        if (c.localTop)
            local.push_back(w.top);
        if (c.localBottom)
            local.push_back(w.bottom);
        // The pointers are taken only once both vectors are filled, since a later push_back could
        // move their storage.
        o.n_pierce = int(pierce.size());
        o.pierce_faces = pierce.data();
        o.local_token = c.token;
        o.n_local = int(local.size());
        o.local_faces = local.data();
        if (c.ownFront > 0) {
            o.n_offset_in = 1;
            // The options hold plain pointers to w.front and the case's own value, so both must
            // outlive the hollow call.
            o.offset_in_faces = &w.front;
            o.offset_in_values = &c.ownFront;
        }
        Tracking t;
        ASSERT_EQ(KWM_BODY_hollow(body, 0, 2, 1e-6, &o, &t.r), 0) << c.what;
        EXPECT_TRUE(Valid(body)) << c.what;
        EXPECT_NEAR(Volume(body), c.volume, 1e-6 * kBlock) << c.what;
        EXPECT_EQ(Faces(body).size(), c.faces) << c.what;
        // Every face the block had must keep its id, the pierced ones included.
        for (int f : faces)
            EXPECT_TRUE(Live(f)) << c.what;
        int n1 = 0, n2 = 0;
        int *s1 = nullptr, *s2 = nullptr;
        double thickness = 0;
        ASSERT_EQ(KWM_FACE_find_shell_sides(w.front, nullptr, &n1, &s1, &n2, &s2, &thickness), 0) << c.what;
        Take(n1, s1);
        // The inner side of the front wall is a single face, whichever ends are open.
        EXPECT_EQ(Take(n2, s2).size(), 1u) << c.what;
        EXPECT_NEAR(thickness, c.ownFront > 0 ? c.ownFront : 2, 1e-9) << c.what;
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_TRUE(Describe(body) == before) << c.what;
    }
}

TEST_F(ToolkitTest, CrossingWallsGoThroughTheClashCallback)
{
    int body = zem::fixtures::Block(100, 60, 40);
    Walls w = WallsOf(body);
    int holed = BlockWithHole(); // radius 8 through (50, 30): 22 from the front and back
    Walls h = WallsOf(holed);
    int hole = FacesOfClass(holed, LX_CLASS_cyl).at(0);
    std::string before = Describe(body), beforeHoled = Describe(holed);
    // A front wall of 59 reaches y = 59 while the back wall of 2 starts at y = 58, so they overlap
    // by 1.
    double own = 59;
    // At 35 the front and back need 70 of the 60 there is, while the ends leave 30 of 100 and the
    // floor 5 of 40, so no other pair meets. At 12 the hole's wall and a side wall need 24 of the
    // 22 between them, yet front and back alone would fit.
    struct Case {
        const char *what;
        int body;
        int top;
        double inward;
        bool ownFront;   // the front wall 59 thick, the others 2
        bool callback;
        std::set<int> clashing;
    } cases[] = {
        {"front and back walls cross", body, w.top, 35, false, true, {w.front, w.back}},
        {"one wall of its own reaches the other", body, w.top, 2, true, true, {w.front, w.back}},
        {"without a callback", body, w.top, 35, false, false, {w.front, w.back}},
        {"the hole's wall reaches the front and back", holed, h.top, 12, false, true, {hole, h.front, h.back}},
    };
    for (const Case &c : cases) {
        std::vector<Clash> seen;
        KWM_BODY_hollow_o_s o = HollowOptions();
        o.n_pierce = 1;
        o.pierce_faces = &c.top;
        // The wall of its own is w.front, a face of the plain block, so this flag can only be set
        // in a case that hollows that block.
        if (c.ownFront) {
            o.n_offset_in = 1;
            o.offset_in_faces = &w.front;
            o.offset_in_values = &own;
        }
        if (c.callback) {
            o.clash_callback = reinterpret_cast<void *>(&OnClash);
            o.clash_data = &seen;
        }
        // Cleared before each call, so that the report read below can't be one left by the case
        // before.
        ClearReport();
        Tracking t;
        EXPECT_EQ(KWM_BODY_hollow(c.body, 0, c.inward, 1e-6, &o, &t.r), KWM_ERROR_clash) << c.what;
        EXPECT_EQ(t.r.n_track_records, 0) << c.what;
        // Both bodies are compared in every case. The cases share them with no mark to go back to,
        // so a refused hollow that changed one would spoil those after it.
        EXPECT_TRUE(Describe(body) == before) << c.what;
        EXPECT_TRUE(Describe(holed) == beforeHoled) << c.what;
        ReportRecord r = LastReport();
        EXPECT_EQ(r.value, KWM_ERROR_clash) << c.what;
        EXPECT_EQ(std::set<int>(r.a.begin(), r.a.end()), c.clashing) << c.what;
        // With no callback the clash is told through the return code and the report alone, and
        // both are checked by now.
        if (!c.callback)
            continue;
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0].type, 50740) << c.what;
        // The two groups are joined before comparing, so the test doesn't fix which face lands in
        // which group.
        std::set<int> both(seen[0].g1.begin(), seen[0].g1.end());
        both.insert(seen[0].g2.begin(), seen[0].g2.end());
        EXPECT_EQ(both, c.clashing) << c.what;
    }
    // Walls that just fit are no clash.
    KWM_BODY_hollow_o_s o = HollowOptions();
    o.n_pierce = 1;
    o.pierce_faces = &w.top;
    std::vector<Clash> seen;
    o.clash_callback = reinterpret_cast<void *>(&OnClash);
    o.clash_data = &seen;
    // At 19 the front and back leave 60 - 38 = 22, the ends 100 - 38 = 62 and the floor 40 - 19 =
    // 21, which gives the volume below. The null last argument asks for no tracking.
    EXPECT_EQ(KWM_BODY_hollow(body, 0, 19, 1e-6, &o, nullptr), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_NEAR(Volume(body), kBlock - 62.0 * 22 * 21, 1e-6 * kBlock);
}

// Nothing pierced: the wall closes round a void, made inwards, outwards or both ways, and every
// face of the void comes from a face of the block.
TEST_F(ToolkitTest, AClosedHollowLeavesAVoidInsideTheWall)
{
    // Going outwards, the block itself becomes the void and the outside grows by 2 on every side
    // to 104 by 64 by 44. Both ways puts 1 on each side of the old faces, so the thickness is 2 in
    // all three cases.
    struct Case {
        const char *what;
        double out, in;
        double volume;
    } cases[] = {
        {"inwards", 0, 2, kBlock - 96.0 * 56 * 36},
        {"outwards", 2, 0, 104.0 * 64 * 44 - kBlock},
        {"both ways", 1, 1, 102.0 * 62 * 42 - 98.0 * 58 * 38},
    };
    for (const Case &c : cases) {
        int body = zem::fixtures::Block(100, 60, 40);
        Walls w = WallsOf(body);
        std::string before = Describe(body);
        int mark = Mark();
        KWM_BODY_hollow_o_s o = HollowOptions();
        Tracking t;
        ASSERT_EQ(KWM_BODY_hollow(body, c.out, c.in, 1e-6, &o, &t.r), 0) << c.what;
        EXPECT_TRUE(Valid(body)) << c.what;
        EXPECT_NEAR(Volume(body), c.volume, 1e-6 * kBlock) << c.what;
        // Six faces outside and six round the void; with nothing pierced there are no rims.
        EXPECT_EQ(Faces(body).size(), 12u) << c.what;
        std::vector<int> from = t.Sources(KWM_track_created_from_c);
        for (int f : {w.top, w.bottom, w.front, w.back})
            EXPECT_TRUE(Has(from, f)) << c.what;
        int n1 = 0, n2 = 0;
        int *s1 = nullptr, *s2 = nullptr;
        double thickness = 0;
        ASSERT_EQ(KWM_FACE_find_shell_sides(w.top, nullptr, &n1, &s1, &n2, &s2, &thickness), 0) << c.what;
        // The first side is the one holding the face asked about, the second the one across the
        // wall.
        EXPECT_EQ(Take(n1, s1), std::vector<int>{w.top}) << c.what;
        EXPECT_EQ(Take(n2, s2).size(), 1u) << c.what;
        EXPECT_NEAR(thickness, 2, 1e-9) << c.what;
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_TRUE(Describe(body) == before) << c.what;
    }
}

// A wall moved by a face change: its sides tell the thickness it has now.
TEST_F(ToolkitTest, ShellSidesTellTheThicknessAfterTheWallMoves)
{
    int body = zem::fixtures::Block(100, 60, 40);
    Walls w = WallsOf(body);
    KWM_BODY_hollow_o_s o = HollowOptions();
    o.n_pierce = 1;
    o.pierce_faces = &w.top;
    ASSERT_EQ(KWM_BODY_hollow(body, 0, 2, 1e-6, &o, nullptr), 0);
    // The cavity runs from z = 2 to z = 40, so the centre of the front wall's inner face lies at y
    // = 2 and z = 21.
    int inner = FaceAt(body, 50, 2, 21);
    ASSERT_NE(inner, 0);
    ChangeCall call;
    // The offset moves the inner face 3 further into the cavity, taking the wall from 2 to 5 and
    // the cavity's depth from 56 to 53.
    call.Add(inner, Offset(3));
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), kBlock - 96.0 * 53 * 38, 1e-6 * kBlock);
    int n1 = 0, n2 = 0;
    int *s1 = nullptr, *s2 = nullptr;
    double thickness = 0;
    ASSERT_EQ(KWM_FACE_find_shell_sides(w.front, nullptr, &n1, &s1, &n2, &s2, &thickness), 0);
    Take(n1, s1);
    EXPECT_EQ(Take(n2, s2), std::vector<int>{inner});
    // 5 and not the 2 given to the hollow: the answer follows the faces where they stand now.
    EXPECT_NEAR(thickness, 5, 1e-9);
}
