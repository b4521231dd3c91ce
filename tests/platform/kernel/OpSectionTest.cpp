// Sections of a block with planes: the wire body made, its tracking to the
// block's faces and the surface, misses, the face form, and the inputs unchanged.
#include "OpTestSupport.h"

#include "fixtures/Fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <set>

using namespace optest;
namespace fx = zem::fixtures;

namespace {

using OpSection = optest::Session;

// A section's result copied out of the kernel's records, so that it can be read after they are
// released. Of each fault, just the status is kept.
struct Sectioned {
    LX_ERROR_t code;
    std::vector<LX_TAG_t> bodies;
    std::vector<int> faults;
    std::vector<Track> tracks;
};

// Both forms fill the same kind of result, so they differ in the call and its options alone. The
// code is handed back unchecked, since a caller may want to look at a failure.
Sectioned Section(std::vector<LX_TAG_t> targets, std::vector<LX_TAG_t> surfs, bool faces = false)
{
    // Both records start zeroed, so a call that fails without filling them still yields empty
    // lists below.
    LX_TOPOL_track_r_s track{};
    LX_BODY_make_section_r_s r{};
    Sectioned out;
    if (faces) {
        LX_FACE_make_sect_o_t o;
        o.want_tracking = 1;
        out.code = LX_FACE_make_sect_with_sfs(int(targets.size()), targets.data(), int(surfs.size()), surfs.data(),
                                              &o, &track, &r);
    } else {
        LX_BODY_make_section_o_t o;
        o.want_tracking = 1;
        out.code = LX_BODY_make_section_with_surfs(int(targets.size()), targets.data(), int(surfs.size()),
                                                   surfs.data(), &o, &track, &r);
    }
    out.bodies.assign(r.bodies, r.bodies + r.n_bodies);
    for (int i = 0; i < r.n_faults; ++i)
        out.faults.push_back(r.faults[i].status);
    EXPECT_EQ(LX_BODY_make_section_r_f(&r), 0);
    // Records also releases the tracking, so it must not be read or released again after this.
    out.tracks = Records(track);
    return out;
}

// The default block measures 10 by 20 by 30, so the cut at half height is a rectangle with a
// perimeter of 2 * (10 + 20) = 60.
TEST_F(OpSection, MidPlaneOfABlockGivesAFourEdgeWireTrackedToTheSideFaces)
{
    LX_TAG_t block = fx::Block();
    LX_TAG_t plane = PlaneAt({{0, 0, 15}}, {{0, 0, 1}});
    std::string before = fx::Describe(block);
    Sectioned s = Section({block}, {plane});
    ASSERT_EQ(s.code, 0);
    ASSERT_EQ(s.bodies.size(), 1u);
    EXPECT_TRUE(s.faults.empty());
    LX_TAG_t wire = s.bodies[0];
    EXPECT_EQ(BodyType(wire), LX_BODY_type_wire_c);
    std::vector<LX_TAG_t> edges = fx::Edges(wire);
    EXPECT_EQ(edges.size(), 4u);
    EXPECT_EQ(fx::Vertices(wire).size(), 4u);
    EXPECT_NEAR(Amount({wire}), 60.0, 1e-9);
    ExpectValid(wire);
    // Sectioning must not imprint the block or alter it in any other way.
    EXPECT_EQ(fx::Describe(block), before);

    // Every section edge, and nothing else: one creation record from the one
    // side face it lies on and the plane, so that faces and edges pair one to one.
    std::vector<LX_TAG_t> blockFaces = fx::Faces(block);
    ASSERT_EQ(s.tracks.size(), 4u);
    // A set, so that two edges claiming the same side face would leave fewer than four entries at
    // the end.
    std::set<LX_TAG_t> sources;
    for (const Track &t : s.tracks) {
        ASSERT_EQ(t.track, LX_TOPOL_track_create_c);
        ASSERT_EQ(t.products.size(), 1u);
        EXPECT_EQ(ClassOf(t.products[0]), LX_CLASS_edge);
        ASSERT_EQ(t.originals.size(), 2u);
        // The face comes first and the cutting surface second.
        EXPECT_EQ(t.originals[1], plane);
        EXPECT_NE(std::find(blockFaces.begin(), blockFaces.end(), t.originals[0]), blockFaces.end());
        sources.insert(t.originals[0]);
    }
    EXPECT_EQ(sources.size(), 4u) << "each side face once";
}

TEST_F(OpSection, MissesCurvedSurfacesAndTheFaceForm)
{
    LX_TAG_t block = fx::Block();
    // A cylinder standing in the block: one ring edge.
    LX_CYL_sf_t cyl{LX_AXIS2_sf_t{{{5, 10, 0}}, {{0, 0, 1}}, {{1, 0, 0}}}, 3};
    LX_TAG_t surf = 0;
    ASSERT_EQ(LX_CYL_create(&cyl, &surf), 0);
    Sectioned ring = Section({block}, {surf});
    ASSERT_EQ(ring.bodies.size(), 1u);
    EXPECT_NEAR(Amount({ring.bodies[0]}), 2 * M_PI * 3 * 2, 1e-6);
    EXPECT_EQ(fx::Edges(ring.bodies[0]).size(), 2u);

    // The plane lies well above the block's top at 30. A miss counts as success with no bodies and
    // no faults, so callers must check the number of bodies before using one.
    Sectioned miss = Section({block}, {PlaneAt({{0, 0, 100}}, {{0, 0, 1}})});
    EXPECT_EQ(miss.code, 0);
    EXPECT_TRUE(miss.bodies.empty());
    EXPECT_TRUE(miss.faults.empty());

    // Two side faces (normals along x) cut by the mid plane: two edges.
    std::vector<LX_TAG_t> sides;
    for (LX_TAG_t f : fx::Faces(block)) {
        LX_TAG_t surf = 0;
        LX_LOGICAL_t same = 0;
        LX_FACE_ask_oriented_surf(f, &surf, &same);
        LX_PLANE_sf_t sf;
        LX_PLANE_ask(surf, &sf);
        // The normals at the two ends of x point opposite ways, so the absolute value is needed to
        // catch both faces.
        if (std::abs(sf.basis_set.axis.coord[0]) > 0.5)
            sides.push_back(f);
    }
    ASSERT_EQ(sides.size(), 2u);
    // With just these two faces as targets, the cut gives two separate edges of length 20 and not
    // the closed rectangle that the whole block gives.
    Sectioned s = Section(sides, {PlaneAt({{0, 0, 15}}, {{0, 0, 1}})}, true);
    ASSERT_EQ(s.code, 0);
    ASSERT_EQ(s.bodies.size(), 1u);
    EXPECT_EQ(fx::Edges(s.bodies[0]).size(), 2u);
    EXPECT_NEAR(Amount({s.bodies[0]}), 40.0, 1e-9);
}

TEST_F(OpSection, RollsBackAndRefusesBadInput)
{
    LX_TAG_t block = fx::Block();
    LX_TAG_t plane = PlaneAt({{0, 0, 15}}, {{0, 0, 1}});
    // The block and the plane exist before the mark, so the roll takes away the section's wire but
    // leaves its inputs.
    LX_TAG_t mark = statetest::Mark(partition);
    std::string before = fx::Describe(partition);
    Sectioned s = Section({block}, {plane});
    ASSERT_EQ(s.bodies.size(), 1u);
    ASSERT_EQ(statetest::Goto(mark), 0);
    EXPECT_EQ(fx::Describe(partition), before);
    // The vector still holds the tag, but after the roll it no longer names a live entity.
    EXPECT_FALSE(statetest::Live(s.bodies[0]));

    LX_BODY_make_section_r_s r{};
    LX_BODY_make_section_o_t bad;
    bad.result_type = LX_BODY_type_sheet_c;
    // The inputs are the ones that have just been sectioned successfully, so the sheet result type
    // is what gets refused.
    EXPECT_EQ(LX_BODY_make_section_with_surfs(1, &block, 1, &plane, &bad, nullptr, &r), LX_ERROR_bad_option);
    LX_BODY_make_section_o_t o;
    // First a body is passed where a surface belongs, then a surface where a body belongs.
    EXPECT_EQ(LX_BODY_make_section_with_surfs(1, &block, 1, &block, &o, nullptr, &r), LX_ERROR_wrong_class);
    EXPECT_EQ(LX_BODY_make_section_with_surfs(1, &plane, 1, &plane, &o, nullptr, &r), LX_ERROR_wrong_class);
    // One result record served all three refused calls and must still show no bodies.
    EXPECT_EQ(r.n_bodies, 0);
}

// The section has to run between the start and the stop of the report to be listed in it.
TEST_F(OpSection, TheDebugReportListsTheCall)
{
    LX_TAG_t block = fx::Block();
    LX_TAG_t plane = PlaneAt({{0, 0, 15}}, {{0, 0, 1}});
    std::string name = ::testing::TempDir() + "op_section_report.xml";
    LX_DEBUG_report_start_o_t o;
    ASSERT_EQ(LX_DEBUG_report_start(name.c_str(), &o), 0);
    Sectioned s = Section({block}, {plane});
    // Stopped before the file is opened, so that the report is complete when it is read.
    ASSERT_EQ(LX_DEBUG_report_stop(), 0);
    ASSERT_EQ(s.bodies.size(), 1u);
    std::FILE *f = std::fopen(name.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buffer[4096];
    // Only the bytes actually read are appended, since the last block is usually shorter than the
    // buffer; a count of 0 ends the loop.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    // Removed before the text is checked, so a failed search does not leave the report behind.
    std::remove(name.c_str());
    EXPECT_NE(text.find("LX_BODY_make_section_with_surfs"), std::string::npos);
}

} // namespace
