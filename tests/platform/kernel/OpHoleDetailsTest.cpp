// Hole recognition and classification on real holes: each kind against the
// components expected from the entry to the far end, bodies without holes, and
// the component groups undone by a roll.
#include "OpTestSupport.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx_testing_holes.h>

#include <cmath>

using namespace optest;
namespace fx = zem::fixtures;

namespace {

using OpHoleDetails = optest::Session;

// Recognition runs for the hole kind alone, and each hole's face tags are copied into a vector of
// their own before the kernel's result is released. Callers therefore hold plain values, one inner
// vector per hole, and an empty outer vector means no hole was found. The checks in here are
// EXPECTs, so a failing call still returns a list and callers assert its size before indexing.
std::vector<std::vector<LX_TAG_t>> Identify(LX_TAG_t body)
{
    int kind = LX_detail_hole_c;
    LX_BODY_identify_details_o_t o;
    LX_identify_details_r_s r{};
    EXPECT_EQ(LX_BODY_identify_details(body, 1, &kind, &o, &r), 0);
    std::vector<std::vector<LX_TAG_t>> out;
    for (int i = 0; i < r.n_details; ++i) {
        EXPECT_EQ(r.details[i].kind, LX_detail_hole_c);
        out.emplace_back(r.details[i].faces, r.details[i].faces + r.details[i].n_faces);
    }
    EXPECT_EQ(LX_identify_details_r_f(&r), 0);
    return out;
}

// One component as the classifier should report it. The depth is where the component ends,
// measured from the entry. The value is a radius on cylinders and blends, a half angle in radians
// on cones, and 0 on flat components.
struct Expected {
    int token;
    double depth, value;
};

// The hole record goes to the body builder as it stands, and the components are compared index by
// index, so their order from entry to far end is part of the expectation.
struct Row {
    const char *name;
    LXT_hole_t hole;
    std::vector<Expected> components;
    bool eitherEnd; // a plain through hole may start at either end
};

// Length of the drill tip's cone: radius 2 over the tangent of its 59 degree half angle, about
// 1.2017. The cone of the drilled row, whose cylinder ends at 10, thus ends at about 11.2017.
const double kDrillPoint = 2 / std::tan(59.0 * M_PI / 180.0);

// Each row builds its own block, recognises the hole, classifies its faces and then rolls the
// classification back. The blocks themselves stay in the partition, which does not disturb later
// rows because recognition is asked about one body at a time.
TEST_F(OpHoleDetails, EachHoleKindGivesItsComponents)
{
    // The depths follow from the hole's sizes and the block's height of 30. The countersink
    // narrows from radius 4 to 2 at 45 degrees, so its cone ends at (4 - 2) / tan 45 = 2. With
    // blends of 1 and 0.5 at the two ends, the cylinder ends at 30 - 0.5 = 29.5 and the second
    // blend at 30.
    const Row rows[] = {
        {"through", {LXT_hole_through, 2, 0, 0, 0, 0, 0}, {{22679, 0, 0}, {22670, 30, 2}, {22679, 30, 0}}, true},
        {"blind flat", {LXT_hole_blind_flat, 2, 10, 0, 0, 0, 0}, {{22679, 0, 0}, {22670, 10, 2}, {22680, 10, 0}}, false},
        {"blind drilled",
         {LXT_hole_blind_drilled, 2, 10, 0, 0, 0, 0},
         {{22679, 0, 0}, {22670, 10, 2}, {22671, 10 + kDrillPoint, 59.0 * M_PI / 180.0}},
         false},
        {"counterbored",
         {LXT_hole_counterbored, 2, 0, 4, 5, 0, 0},
         {{22679, 0, 0}, {22670, 5, 4}, {22677, 5, 0}, {22670, 30, 2}, {22679, 30, 0}},
         false},
        {"countersunk",
         {LXT_hole_countersunk, 2, 0, 4, 0, 0, 0},
         {{22679, 0, 0}, {22671, 2, M_PI / 4}, {22670, 30, 2}, {22679, 30, 0}},
         false},
        {"entry blend",
         {LXT_hole_through_blended, 2, 0, 0, 0, 1, 0},
         {{22679, 0, 0}, {22673, 1, 1}, {22670, 30, 2}, {22679, 30, 0}},
         false},
        {"both ends blended",
         {LXT_hole_through_blended, 2, 0, 0, 0, 1, 0.5},
         {{22679, 0, 0}, {22673, 1, 1}, {22670, 29.5, 2}, {22674, 30, 0.5}, {22679, 30, 0}},
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LX_TAG_t body = 0;
        ASSERT_EQ(LXT_block_with_hole(20, 20, 30, &row.hole, &body), 0);
        std::vector<std::vector<LX_TAG_t>> details = Identify(body);
        ASSERT_EQ(details.size(), 1u);
        // Components with token 22679 name a face that recognition does not count among the hole's
        // own, so they are left out. The counterbored row has five components but three hole
        // faces.
        size_t holeFaces = 0;
        for (const Expected &e : row.components)
            holeFaces += e.token != 22679;
        EXPECT_EQ(details[0].size(), holeFaces);

        // Marked after recognition and before classification, so that the roll at the end of the
        // row undoes what classifying made and nothing of the block.
        LX_TAG_t mark = statetest::Mark(partition);
        std::string before = fx::Describe(partition);
        // The array points into the vector, which must stay alive and unresized until the call
        // returns. The cast is needed because braces do not allow narrowing from size_t to int.
        LX_FACE_array_s array{int(details[0].size()), details[0].data()};
        int kind = LX_detail_hole_c;
        LX_hole_classify_o_t sub;
        LX_FACE_classify_details_o_t o;
        o.hole_options = &sub;
        LX_FACE_classify_details_r_s r{};
        ASSERT_EQ(LX_FACE_classify_details(1, &array, &kind, &o, &r), 0);
        ASSERT_EQ(r.n_entries, 1);
        // This points into the result, so every read through it has to come before the result is
        // released below.
        const LX_hole_t *h = r.entries[0].hole;
        ASSERT_NE(h, nullptr);
        // The block is 30 high, so an entry above z = 15 is the one at the top. The axis points
        // from the entry into the material: down from the top, up from the bottom.
        bool fromTop = h->location.coord[2] > 15;
        if (!row.eitherEnd) {
            EXPECT_TRUE(fromTop);
        }
        // The hole sits in the middle of the 20 by 20 footprint.
        EXPECT_NEAR(h->location.coord[0], 10, 1e-9);
        EXPECT_NEAR(h->location.coord[1], 10, 1e-9);
        EXPECT_NEAR(h->axis.coord[2], fromTop ? -1 : 1, 1e-12);
        // The last component ends where the hole ends, so its depth is the depth of the whole
        // hole. In the drilled row that includes the tip, giving about 11.2017 and not 10.
        EXPECT_NEAR(h->depth, row.components.back().depth, 1e-6);
        EXPECT_EQ(h->profile, 0);
        // This has to be an ASSERT: the loop runs to the kernel's count but also indexes the row's
        // components, and a larger count would read past their end.
        ASSERT_EQ(size_t(h->n_components), row.components.size());
        for (int i = 0; i < h->n_components; ++i) {
            SCOPED_TRACE(i);
            const LX_hole_component_t &c = h->components[i];
            EXPECT_EQ(c.token, row.components[i].token);
            EXPECT_NEAR(c.depth, row.components[i].depth, 1e-6);
            EXPECT_NEAR(c.value, row.components[i].value, 1e-9);
            if (c.token == 22679) {
                EXPECT_EQ(ClassOf(c.entity), LX_CLASS_face);
                continue;
            }
            // A group of the hole's faces, then their surface.
            ASSERT_EQ(ClassOf(c.entity), LX_CLASS_group);
            std::vector<LX_TAG_t> members = statetest::Members(c.entity);
            // At least one face and the surface. With a single member, the first and the last
            // would be the same entity and the comparison below would mean nothing.
            ASSERT_GE(members.size(), 2u);
            LX_TAG_t surf = 0;
            LX_FACE_ask_surf(members[0], &surf);
            EXPECT_EQ(members.back(), surf);
        }
        EXPECT_EQ(LX_FACE_classify_details_r_f(&r), 0);
        ASSERT_EQ(statetest::Goto(mark), 0);
        EXPECT_EQ(fx::Describe(partition), before);
    }
}

// Finding no hole is an ordinary answer, whereas an unknown kind or a changed options record is an
// error.
TEST_F(OpHoleDetails, BodiesWithoutHolesAndOtherKinds)
{
    EXPECT_TRUE(Identify(fx::Block()).empty());
    EXPECT_TRUE(Identify(fx::BlockWithBoss()).empty());
    EXPECT_TRUE(Identify(fx::Sheet(false)).empty());

    LX_TAG_t body = fx::BlockWithHole();
    std::vector<std::vector<LX_TAG_t>> details = Identify(body);
    ASSERT_EQ(details.size(), 1u);
    LX_FACE_array_s array{int(details[0].size()), details[0].data()};
    int other = LX_detail_hole_2_c;
    LX_FACE_classify_details_o_t o;
    LX_FACE_classify_details_r_s r{};
    // Classifying against a different kind still succeeds and still gives an entry for the array.
    // Callers must test the hole pointer, not the return code or the number of entries.
    ASSERT_EQ(LX_FACE_classify_details(1, &array, &other, &o, &r), 0);
    ASSERT_EQ(r.n_entries, 1);
    EXPECT_EQ(r.entries[0].hole, nullptr);
    LX_FACE_classify_details_r_f(&r);

    // A block face is no hole.
    LX_TAG_t face = fx::FaceOfClass(body, LX_CLASS_plane);
    LX_FACE_array_s plain{1, &face};
    int kind = LX_detail_hole_c;
    ASSERT_EQ(LX_FACE_classify_details(1, &plain, &kind, &o, &r), 0);
    EXPECT_EQ(r.entries[0].hole, nullptr);
    LX_FACE_classify_details_r_f(&r);

    int bad = 5;
    LX_BODY_identify_details_o_t io;
    LX_identify_details_r_s ir{};
    EXPECT_EQ(LX_BODY_identify_details(body, 1, &bad, &io, &ir), LX_ERROR_bad_option);
    // The body and the kind are ones that recognition accepts, so the changed option is what this
    // call is refused for.
    io.option_c = 0;
    EXPECT_EQ(LX_BODY_identify_details(body, 1, &kind, &io, &ir), LX_ERROR_bad_option);
}

// A bore split in two by an imprint stays one hole whose cylinder component
// holds both pieces.
TEST_F(OpHoleDetails, ABoreInPiecesIsOneComponent)
{
    LX_TAG_t body = fx::BlockWithHole(10, 20, 30, 2);
    // The plane x = 5 runs lengthwise through the bore, so recognition should give one hole with
    // two faces.
    LX_TAG_t plane = PlaneAt({{5, 10, 0}}, {{1, 0, 0}});
    LX_BODY_imprint_plane_o_t io;
    ASSERT_EQ(LX_BODY_imprint_plane_2(body, plane, &io, nullptr), 0);
    std::vector<std::vector<LX_TAG_t>> details = Identify(body);
    ASSERT_EQ(details.size(), 1u);
    ASSERT_EQ(details[0].size(), 2u);
    LX_FACE_array_s array{2, details[0].data()};
    int kind = LX_detail_hole_c;
    LX_FACE_classify_details_o_t o;
    LX_FACE_classify_details_r_s r{};
    ASSERT_EQ(LX_FACE_classify_details(1, &array, &kind, &o, &r), 0);
    const LX_hole_t *h = r.entries[0].hole;
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->n_components, 3);
    EXPECT_EQ(h->components[1].token, LX_hole_cylinder_c);
    EXPECT_NEAR(h->components[1].depth, 30, 1e-9);
    // Two face pieces and the one surface they share. Had the split given each piece a surface or
    // a component of its own, this count would differ.
    EXPECT_EQ(statetest::Members(h->components[1].entity).size(), 3u);
    EXPECT_EQ(h->components[2].token, LX_hole_end_face_c);
    LX_FACE_classify_details_r_f(&r);
}

} // namespace
