// Blend identification by geometry and by label, on filleted, chamfered,
// holed, bossed and slotted blocks.
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <kwm/kwm.h>

#include <algorithm>
#include <cstring>
#include <set>

using namespace kwmtest;
using zem::fixtures::Faces;

namespace {

// One identification, copied out and released.
struct Answer {
    // The return code of the call. Check it before reading the chains, because a failed call and
    // one that finds nothing can both leave them empty.
    int code = 0;
    std::vector<std::vector<int>> chains;
    std::vector<std::vector<KWM_blend_data_s>> details; // raw copies: pointers valid only in Check
    // Joins all chains into one set, dropping order and grouping. A test that cares how the faces
    // are split must look at the chains themselves.
    std::set<int> Faces() const
    {
        std::set<int> out;
        for (const auto &c : chains)
            out.insert(c.begin(), c.end());
        return out;
    }
};

// Runs one identification and copies the chains out before the result is released. The details are
// not copied: check sees them while the result is still alive and must not keep pointers into it.
// It is skipped when the call fails, so a test relying on it must also test the code, or its
// expectations pass unseen.
Answer Identify(std::vector<int> faces, int kind, int convexity = KWM_convexity_any_c, bool labelled = true,
                bool unlabelled = true, bool chamfers = false,
                const std::function<void(const KWM_FACE_identify_blends_r_s &)> &check = nullptr)
{
    // Filled by position, so the order here has to follow the struct's fields. The chamfer flag
    // comes before the two label flags, unlike in this function's parameters.
    KWM_FACE_identify_blends_o_s o{4, KWM_VERSION, convexity, 1, chamfers, labelled, unlabelled, 1e-6, 51130};
    // Zeroed, so that a call that fails without touching the result leaves no chains to loop over
    // and nothing but nulls to release.
    KWM_FACE_identify_blends_r_s r{};
    Answer a;
    a.code = KWM_FACE_identify_blends(int(faces.size()), faces.data(), kind, &o, &r);
    for (int i = 0; i < r.n_chains; ++i)
        a.chains.emplace_back(r.chains[i].faces, r.chains[i].faces + r.chains[i].n_faces);
    if (check && a.code == 0)
        check(r);
    KWM_FACE_identify_blends_r_f(&r);
    return a;
}

// For comparisons in which the order of the faces doesn't matter.
std::set<int> Set(const std::vector<int> &v) { return std::set<int>(v.begin(), v.end()); }

// The plane faces a cylinder fillet of the block rests on: the planes sharing an edge with it.
std::set<int> PlanesBeside(int face)
{
    // The top and bottom faces also share an edge with a vertical fillet, at its ends. Their
    // centres lie at z = 40 and z = 0, so the height test drops them and leaves the two side
    // faces.
    std::set<int> out;
    int n = 0;
    int *adj = nullptr;
    LX_FACE_ask_faces_adjacent(face, nullptr, &n, &adj);
    for (int f : zem::fixtures::Take(n, adj))
        if (SurfaceClass(f) == LX_CLASS_plane) {
            LX_VECTOR_t c = Centre(f);
            // The side faces are vertical: their centres lie at mid height.
            if (std::abs(c.coord[2] - 20) < 1e-6)
                out.insert(f);
        }
    return out;
}

} // namespace

TEST_F(ToolkitTest, FourVerticalFilletsAreConvexBlendsOfRadiusFive)
{
    int body = FilletedBlock();
    ASSERT_NE(body, 0);
    std::vector<int> cyls = FacesOfClass(body, LX_CLASS_cyl);
    ASSERT_EQ(cyls.size(), 4u);
    Answer a = Identify(Faces(body), KWM_identify_is_blend_c, KWM_convexity_any_c, true, true, false,
                        [&](const KWM_FACE_identify_blends_r_s &r) {
                            // A failed ASSERT in here leaves only the lambda; the test itself goes
                            // on to the checks after the call.
                            ASSERT_NE(r.details, nullptr);
                            for (int i = 0; i < r.n_chains; ++i) {
                                ASSERT_EQ(r.chains[i].n_faces, 1);
                                ASSERT_EQ(r.details[i].n_details, 1);
                                const KWM_blend_data_s &d = r.details[i].details[0];
                                ASSERT_EQ(d.n_face_sets, 2);
                                // One parameter for each side, both equal to the radius.
                                ASSERT_EQ(d.n_parameters, 2);
                                EXPECT_NEAR(d.parameters[0], 5, 1e-7);
                                EXPECT_NEAR(d.parameters[1], 5, 1e-7);
                                EXPECT_EQ(d.parameter_type, KWM_param_face_offset_c);
                                EXPECT_EQ(d.cross_section, KWM_xsection_rolling_ball_c);
                                EXPECT_EQ(d.convexity, KWM_convexity_convex_c);
                                // Gathered in a set because the order of the two sides is left
                                // open; only the pair has to match.
                                std::set<int> sides;
                                for (int k = 0; k < 2; ++k) {
                                    // For a convex fillet both side faces are told as behind. The
                                    // concave torus at the boss's base is the opposite case, in
                                    // front for both.
                                    EXPECT_EQ(d.orientations[k], KWM_orientation_behind_c);
                                    ASSERT_EQ(d.face_sets[k].n_faces, 1);
                                    sides.insert(d.face_sets[k].faces[0]);
                                }
                                EXPECT_EQ(sides, PlanesBeside(r.chains[i].faces[0]));
                            }
                        });
    // This also guards the lambda above, which never runs if the call fails.
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(a.Faces(), Set(cyls));
    // No two of the vertical fillets touch, so each makes a chain of its own.
    EXPECT_EQ(a.chains.size(), 4u);
}

TEST_F(ToolkitTest, ChainKindsOnTheFullyFilletedBlock)
{
    int body = FilletedBlock(true);
    ASSERT_NE(body, 0);
    std::vector<int> cyls = FacesOfClass(body, LX_CLASS_cyl);
    std::vector<int> spheres = FacesOfClass(body, LX_CLASS_sphere);
    // A block has 12 edges and 8 corners. The counts come first because the chain lengths below
    // are built from them.
    ASSERT_EQ(cyls.size(), 12u);
    ASSERT_EQ(spheres.size(), 8u) << "the corners are expected as spheres";

    // The corner spheres cut every exclusive chain.
    Answer exclusive = Identify({cyls[0]}, KWM_identify_exclusive_c);
    ASSERT_EQ(exclusive.code, 0);
    ASSERT_EQ(exclusive.chains.size(), 1u);
    EXPECT_EQ(exclusive.chains[0], std::vector<int>{cyls[0]});

    // The same single seed face, but now the chain runs on through the corner spheres and takes in
    // the whole network: 12 cylinders and 8 spheres make 20.
    Answer inclusive = Identify({cyls[0]}, KWM_identify_inclusive_c);
    ASSERT_EQ(inclusive.chains.size(), 1u);
    EXPECT_EQ(inclusive.chains[0].size(), 20u);

    // Spheres are vertex blends of radius 5 over the three faces of their corner.
    Answer corner = Identify({spheres[0]}, KWM_identify_is_blend_c, KWM_convexity_any_c, true, true, false,
                             [](const KWM_FACE_identify_blends_r_s &r) {
                                 const KWM_blend_data_s &d = r.details[0].details[0];
                                 EXPECT_EQ(d.n_face_sets, 3);
                                 EXPECT_NEAR(d.parameters[0], 5, 1e-7);
                                 EXPECT_EQ(d.convexity, KWM_convexity_convex_c);
                             });
    EXPECT_EQ(corner.chains.size(), 1u);

    // The fillets resting on a side face, not the face itself.
    int side = 0;
    // The front face is found by its centre at y = 0. Rounding its edges makes it smaller but
    // doesn't move it out of its plane.
    for (int f : FacesOfClass(body, LX_CLASS_plane))
        if (std::abs(Centre(f).coord[1]) < 1e-6)
            side = f;
    ASSERT_NE(side, 0);
    Answer dependants = Identify({side}, KWM_identify_dependent_c);
    ASSERT_EQ(dependants.code, 0);
    std::set<int> found = dependants.Faces();
    EXPECT_FALSE(found.count(side));
    // The expected faces are worked out from the topology alone, as the cylinders that share an
    // edge with the side face. That keeps the comparison independent of the identification being
    // tested.
    std::set<int> expected;
    for (int c : cyls) {
        int n = 0;
        int *e = nullptr;
        LX_FACE_find_edges_common(c, side, &n, &e);
        if (n > 0)
            expected.insert(c);
        // Taken whether or not an edge was found, so it stays outside the test on the count.
        zem::fixtures::TakeValues(n, e);
    }
    EXPECT_EQ(expected.size(), 4u);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(dependants.chains.size(), 4u) << "the spheres between them cut the chains";
}

TEST_F(ToolkitTest, BossBaseTorusIsConcaveOverTopAndBoss)
{
    int body = BlockWithFilletedBoss();
    ASSERT_NE(body, 0);
    std::vector<int> tori = FacesOfClass(body, LX_CLASS_torus);
    ASSERT_EQ(tori.size(), 1u);
    // The block's top is told from the other planes, the boss's end among them, by its centre at z
    // = 40.
    int top = 0;
    for (int f : FacesOfClass(body, LX_CLASS_plane))
        if (std::abs(Centre(f).coord[2] - 40) < 1e-6)
            top = f;
    std::vector<int> boss = FacesOfClass(body, LX_CLASS_cyl);
    ASSERT_EQ(boss.size(), 1u);
    Answer a = Identify({tori[0]}, KWM_identify_is_blend_c, KWM_convexity_any_c, true, true, false,
                        [&](const KWM_FACE_identify_blends_r_s &r) {
                            const KWM_blend_data_s &d = r.details[0].details[0];
                            EXPECT_EQ(d.convexity, KWM_convexity_concave_c);
                            EXPECT_NEAR(d.parameters[0], 2, 1e-7);
                            ASSERT_EQ(d.n_face_sets, 2);
                            // The torus rests on one face on each side, so the first face of each
                            // set is enough to name the pair.
                            std::set<int> sides{d.face_sets[0].faces[0], d.face_sets[1].faces[0]};
                            EXPECT_EQ(sides, (std::set<int>{top, boss[0]}));
                            EXPECT_EQ(d.orientations[0], KWM_orientation_in_front_c);
                            EXPECT_EQ(d.orientations[1], KWM_orientation_in_front_c);
                        });
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(a.chains.size(), 1u);
    // The boss cylinder itself is a full turn: no blend.
    EXPECT_TRUE(Identify(boss, KWM_identify_is_blend_c).chains.empty());
}

TEST_F(ToolkitTest, FullHolesHalfCylindersAndFilteredConvexityAreNoBlends)
{
    int hole = BlockWithHole();
    ASSERT_NE(hole, 0);
    Answer h = Identify(Faces(hole), KWM_identify_is_blend_c);
    EXPECT_EQ(h.code, 0);
    EXPECT_TRUE(h.chains.empty());

    int slot = BlockWithSlot();
    ASSERT_NE(slot, 0);
    // Makes sure the slotted block really has its cylinder face; without one, the empty answer
    // below would prove nothing.
    std::vector<int> ends = FacesOfClass(slot, LX_CLASS_cyl);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(Identify(Faces(slot), KWM_identify_is_blend_c).chains.empty());

    int filleted = FilletedBlock();
    // The same body is asked twice with only the convexity changed. Finding four with convex shows
    // that it is the filter that empties the concave answer, and not a block without fillets.
    EXPECT_TRUE(Identify(Faces(filleted), KWM_identify_is_blend_c, KWM_convexity_concave_c).chains.empty());
    EXPECT_EQ(Identify(Faces(filleted), KWM_identify_is_blend_c, KWM_convexity_convex_c).chains.size(), 4u);

    // Bad input: a face given twice, a body for a face, an unknown kind.
    std::vector<int> f = Faces(filleted);
    EXPECT_EQ(Identify({f[0], f[0]}, KWM_identify_is_blend_c).code, KWM_ERROR_repeated);
    EXPECT_EQ(Identify({filleted}, KWM_identify_is_blend_c).code, KWM_ERROR_wrong_class);
    EXPECT_EQ(Identify({f[0]}, 50699).code, KWM_ERROR_inconsistent);
}

TEST_F(ToolkitTest, LabelledBlendsAndChamfersAreReportedFromTheirLabels)
{
    // Every face used here is flat, so none passes for a rolling ball blend by its shape. Whatever
    // is reported as a blend must come from the label set on it.
    int body = ChamferedBlock();
    ASSERT_NE(body, 0);
    std::vector<int> planes = FacesOfClass(body, LX_CLASS_plane);
    int plane = planes[0];
    // The face sets point into planes, which therefore must not be resized while the sets are in
    // use. The same sets serve the chamfer label further down.
    std::vector<KWM_face_list_s> sets{{&planes[1], 1}, {&planes[2], 1}};
    std::vector<int> orientations{KWM_orientation_in_front_c, KWM_orientation_behind_c};
    std::vector<double> params{3, 3};
    KWM_blend_data_s given{2, sets.data(), orientations.data(), KWM_param_face_offset_c, 2, params.data(),
                           KWM_xsection_rolling_ball_c, KWM_convexity_concave_c, 0, 0};
    ASSERT_EQ(KWM_FACE_set_blend(plane, &given, nullptr), 0);
    // Compares a blend record read back with the one given. Arrays are compared by content, since
    // the result has its own pointers; the plain fields between them are compared as runs of
    // bytes.
    auto same = [&](const KWM_blend_data_s &d) {
        ASSERT_EQ(d.n_face_sets, 2);
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(d.face_sets[k].n_faces, 1);
            EXPECT_EQ(d.face_sets[k].faces[0], planes[k + 1]);
            EXPECT_EQ(d.orientations[k], orientations[k]);
        }
        // Eight bytes cover the parameter type and the count after it. This and the 24 bytes from
        // the cross section on depend on the order and size of the struct's fields, so a change to
        // the struct has to be followed here.
        EXPECT_EQ(std::memcmp(&d.parameter_type, &given.parameter_type, 8), 0);
        EXPECT_EQ(std::memcmp(d.parameters, given.parameters, 2 * sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&d.cross_section, &given.cross_section, 24), 0);
    };
    // Labels only here, then geometry only, then labels again once the label is gone. Just the
    // first finds the face, which shows that the label was stored, that it was the only source and
    // that unsetting removes it.
    Answer labelled = Identify({plane}, KWM_identify_is_blend_c, KWM_convexity_any_c, true, false, false,
                               [&](const KWM_FACE_identify_blends_r_s &r) { same(r.details[0].details[0]); });
    EXPECT_EQ(labelled.chains.size(), 1u);
    EXPECT_TRUE(Identify({plane}, KWM_identify_is_blend_c, KWM_convexity_any_c, false, true).chains.empty());
    EXPECT_EQ(KWM_FACE_unset_blends(1, &plane, nullptr), 0);
    EXPECT_TRUE(Identify({plane}, KWM_identify_is_blend_c, KWM_convexity_any_c, true, false).chains.empty());

    // Chamfer mode: the label comes back with its type and parameters, as a chamfer record.
    int chamfer = 0;
    // Picks the bevel between the front and the top. One 4 wide each way has its centre near y = 2
    // and z = 38, whereas the front face lies too low and the top too far back to pass both tests.
    for (int f : planes) {
        LX_VECTOR_t c = Centre(f);
        if (c.coord[1] < 4 && c.coord[2] > 36)
            chamfer = f;
    }
    ASSERT_NE(chamfer, 0);
    std::vector<double> cp{4, 4};
    KWM_chamfer_data_s c{2, sets.data(), nullptr, KWM_param_face_offset_c, 2, cp.data(), KWM_chamfer_word_c, 0, 0};
    ASSERT_EQ(KWM_FACE_set_chamfer(chamfer, &c, nullptr), 0);
    // Both label flags are off and only the chamfer flag is on. The same request without it,
    // below, finds nothing, so the answer comes from chamfer mode alone.
    Answer mode = Identify({chamfer}, KWM_identify_is_blend_c, KWM_convexity_any_c, false, false, true,
                           [&](const KWM_FACE_identify_blends_r_s &r) {
                               // In chamfer mode the detail records are chamfer records, although
                               // the result declares them as blend data. They have to be cast
                               // before any field is read.
                               const auto *d = reinterpret_cast<const KWM_chamfer_data_s *>(&r.details[0].details[0]);
                               EXPECT_EQ(d->chamfer_type, KWM_param_face_offset_c);
                               EXPECT_EQ(d->n_parameters, 2);
                               EXPECT_EQ(d->parameters[0], 4);
                               EXPECT_EQ(d->word, KWM_chamfer_word_c);
                           });
    EXPECT_EQ(mode.chains.size(), 1u);
    EXPECT_TRUE(Identify({chamfer}, KWM_identify_is_blend_c, KWM_convexity_any_c, false, false, false).chains.empty());

    KWM_FACE_identify_chamfers_o_s co{1, KWM_VERSION, KWM_orientation_unknown_c, 1e-6, 1, 0, 0.0};
    KWM_FACE_identify_chamfers_r_s cr{};
    ASSERT_EQ(KWM_FACE_identify_chamfers(1, &chamfer, KWM_identify_is_blend_c, &co, &cr), 0);
    EXPECT_EQ(cr.n_chains, 1);
    KWM_FACE_identify_chamfers_r_f(&cr);
    // The plane's blend label was removed and it never had a chamfer label. That is a success with
    // no chains, not an error.
    ASSERT_EQ(KWM_FACE_identify_chamfers(1, &plane, KWM_identify_is_blend_c, &co, &cr), 0);
    EXPECT_EQ(cr.n_chains, 0);
    KWM_FACE_identify_chamfers_r_f(&cr);
    // Faces without a label are answered from the labels alone; the request is still checked.
    const int both[2] = {plane, chamfer}, twice[2] = {plane, plane};
    ASSERT_EQ(KWM_FACE_identify_chamfers(2, both, KWM_identify_is_blend_c, &co, &cr), 0);
    ASSERT_EQ(cr.n_chains, 1);
    ASSERT_EQ(cr.chains[0].n_faces, 1);
    KWM_FACE_identify_chamfers_r_f(&cr);
    // The plane carries no label, so an answer from labels alone would be empty; the repeated face
    // must still be refused.
    EXPECT_EQ(KWM_FACE_identify_chamfers(2, twice, KWM_identify_is_blend_c, &co, &cr), KWM_ERROR_repeated);
    EXPECT_EQ(KWM_FACE_identify_chamfers(1, &plane, KWM_identify_is_blend_c, &co, nullptr), KWM_ERROR_bad_input);
    const int dead = 999999;
    // Only a failure is asked for, not a certain code, for an id that names no face.
    EXPECT_NE(KWM_FACE_identify_chamfers(1, &dead, KWM_identify_is_blend_c, &co, &cr), 0);
}
