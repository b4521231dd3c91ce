// Plates and joints on the bent plate: what is stored comes back, thickness is
// computed, the opposed relation of the two sides answers the offset queries.
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <kwm/kwm.h>

#include <set>
#include <tuple>

using namespace kwmtest;
using zem::fixtures::Take;


// The checks read first and change afterwards: end1 is asked as a border face before it is removed
// from its plate, and the joint is read in full before it is deleted. A new check of the labelled
// state belongs above the removal.
TEST_F(ToolkitTest, BentPlateAnswersWhatItWasMadeOf)
{
    LabelledPlate l = LabelBentPlate();
    ASSERT_NE(l.joint, 0);
    int n1 = 0, n2 = 0;
    int *s1 = nullptr, *s2 = nullptr;
    ASSERT_EQ(KWM_PLATE_ask_layer_faces(l.flat, nullptr, &n1, &s1, &n2, &s2), 0);
    EXPECT_EQ(Take(n1, s1), std::vector<int>{l.f.top});
    EXPECT_EQ(Take(n2, s2), std::vector<int>{l.f.bottom});
    int nb = 0;
    int *border = nullptr;
    ASSERT_EQ(KWM_PLATE_ask_border_faces(l.upright, nullptr, &nb, &border), 0);
    EXPECT_EQ(Take(nb, border), std::vector<int>{l.f.end2});
    double thickness = 0;
    ASSERT_EQ(KWM_PLATE_ask_thickness(l.upright, nullptr, &thickness), 0);
    // Thickness is worked out from the geometry and so gets a tolerance, while the joint's radius
    // below is a stored number and must come back exactly.
    EXPECT_NEAR(thickness, 2, 1e-9);

    int p1 = 0, p2 = 0;
    ASSERT_EQ(KWM_JOINT_ask_plates(l.joint, nullptr, &p1, &p2), 0);
    EXPECT_EQ(p1, l.flat);
    EXPECT_EQ(p2, l.upright);
    double radius = 0;
    ASSERT_EQ(KWM_JOINT_ask_radius(l.joint, nullptr, &radius), 0);
    EXPECT_EQ(radius, 3);
    // A second value is set and read back, 4.5 after 3, so the answer is shown to follow the
    // stored value and not the radius the joint was made with.
    ASSERT_EQ(KWM_JOINT_set_radius(l.joint, 4.5, nullptr), 0);
    ASSERT_EQ(KWM_JOINT_ask_radius(l.joint, nullptr, &radius), 0);
    EXPECT_EQ(radius, 4.5);
    ASSERT_EQ(KWM_JOINT_set_axis_type(l.joint, KWM_axis_outside_plus_offset_c, nullptr), 0);
    int axis = 0;
    ASSERT_EQ(KWM_JOINT_ask_axis_type(l.joint, nullptr, &axis), 0);
    EXPECT_EQ(axis, KWM_axis_outside_plus_offset_c);
    int nj = 0;
    int *joints = nullptr;
    ASSERT_EQ(KWM_PLATE_ask_joints(l.upright, nullptr, &nj, &joints), 0);
    EXPECT_EQ(Take(nj, joints), std::vector<int>{l.joint});

    int plate = 0;
    KWM_logical_t layer = 0, isBorder = 0;
    ASSERT_EQ(KWM_FACE_ask_plate(l.f.outer, nullptr, &plate), 0);
    EXPECT_EQ(plate, l.upright);
    ASSERT_EQ(KWM_FACE_is_layer_face(l.f.outer, nullptr, &layer), 0);
    EXPECT_EQ(layer, 1);
    ASSERT_EQ(KWM_FACE_is_border_face(l.f.end1, nullptr, &isBorder), 0);
    EXPECT_EQ(isBorder, 1);
    // The bend belongs to the joint's region and to neither plate. Asking for its plate is no
    // error: the call succeeds and answers 0, which differs from the upright plate's tag left in
    // the variable by the query above.
    ASSERT_EQ(KWM_FACE_ask_plate(l.f.bendInner, nullptr, &plate), 0);
    EXPECT_EQ(plate, 0);

    // The sides are opposed offsets by the thickness, and each other's shell side.
    KWM_FACE_find_offset_relns_o_s oo{2, KWM_VERSION, KWM_alignment_opposed_c};
    // The record starts zeroed and is filled by the call. The count is asserted before the first
    // relation is read, because indexing an empty answer would read through a null or stale
    // pointer.
    KWM_FACE_find_offset_relns_r_s r{};
    ASSERT_EQ(KWM_FACE_find_offset_relns(l.f.bottom, &oo, &r), 0);
    ASSERT_EQ(r.n_relations, 1);
    EXPECT_NEAR(r.relations[0].value, 2, 1e-9);
    EXPECT_EQ(r.relations[0].type, KWM_offset_none_c);
    EXPECT_EQ(r.relations[0].kind, KWM_alignment_opposed_c);
    // The relation's values are all read above this line, since the record gives up its arrays
    // here.
    KWM_FACE_find_offset_relns_r_f(&r);
    double shell = 0;
    ASSERT_EQ(KWM_FACE_find_shell_sides(l.f.bottom, nullptr, &n1, &s1, &n2, &s2, &shell), 0);
    // The sides are told from the face asked: for the bottom face the first side is the bottom and
    // the second the top, the reverse of the order in which the plate itself lists them.
    EXPECT_EQ(Take(n1, s1), std::vector<int>{l.f.bottom});
    EXPECT_EQ(Take(n2, s2), std::vector<int>{l.f.top});
    EXPECT_NEAR(shell, 2, 1e-9);

    // Removed faces leave the plate; deleting the joint leaves both plates.
    ASSERT_EQ(KWM_FACE_remove_from_plate(1, &l.f.end1, nullptr), 0);
    // The variable still holds the 1 answered before the removal, so the 0 expected next is a
    // fresh answer.
    ASSERT_EQ(KWM_FACE_is_border_face(l.f.end1, nullptr, &isBorder), 0);
    EXPECT_EQ(isBorder, 0);
    ASSERT_EQ(KWM_JOINT_delete(l.joint, nullptr), 0);
    ASSERT_EQ(KWM_PLATE_ask_joints(l.flat, nullptr, &nj, &joints), 0);
    EXPECT_EQ(nj, 0);
    int np = 0;
    int *plates = nullptr;
    ASSERT_EQ(KWM_BODY_find_plates_by_id(l.body, 0, nullptr, &np, &plates), 0);
    EXPECT_EQ(Take(np, plates), (std::vector<int>{l.flat, l.upright}));
}

// Each refusal is checked by its code, and where a call would hand out a tag or a number, also by
// the output being left as it was. The plate is deleted last because the refusals before it need
// the live plate and joint.
TEST_F(ToolkitTest, PlateAndJointRefusals)
{
    LabelledPlate l = LabelBentPlate();
    int plate = 0;
    EXPECT_EQ(KWM_FACE_make_plate(1, &l.f.top, 1, &l.f.end1, 0, nullptr, &plate), KWM_ERROR_inconsistent)
        << "a face already in a plate";
    // An empty first side is refused even though the second names a face: a plate needs faces on
    // both of its layers.
    EXPECT_EQ(KWM_FACE_make_plate(0, nullptr, 1, &l.f.end1, 0, nullptr, &plate), KWM_ERROR_inconsistent);
    EXPECT_EQ(plate, 0);
    int joint = 0;
    // A plate cannot be joined to itself.
    EXPECT_EQ(KWM_PLATE_make_joint(l.flat, l.flat, 0, nullptr, &joint), KWM_ERROR_options);
    EXPECT_EQ(joint, 0);
    EXPECT_EQ(KWM_JOINT_set_radius(l.joint, -1, nullptr), KWM_ERROR_non_positive);
    EXPECT_EQ(KWM_JOINT_set_axis_type(l.joint, 50670, nullptr), KWM_ERROR_inconsistent);
    // A value that no joint can have, since -1 is refused as a radius above. Finding it unchanged
    // shows that the failed query wrote nothing.
    double radius = -1;
    EXPECT_EQ(KWM_JOINT_ask_radius(0, nullptr, &radius), KWM_ERROR_not_live);
    EXPECT_EQ(radius, -1);
    // Deleting a plate takes its joints along.
    EXPECT_EQ(KWM_ENTITY_delete(l.flat, nullptr), 0);
    int cls = 0;
    // The tag of the deleted joint can still be asked for its class. The call succeeds and answers
    // the null class, which is how the test sees that the joint went with its plate.
    EXPECT_EQ(KWM_ITEM_ask_class(l.joint, nullptr, &cls), 0);
    EXPECT_EQ(cls, KWM_CLASS_null);
}

TEST_F(ToolkitTest, BendsAreBlendsUntilTheyArePlateLayers)
{
    int body = BentPlate();
    BentPlateFaces f = FacesOfBentPlate(body);
    // Asks whether the two bend faces are blends and returns the convexity of each chain found, in
    // the order of the chains. It is run twice, before and after the faces become plate layers,
    // and the values are copied out before the record is released.
    auto convexities = [&] {
        std::vector<int> out;
        int faces[] = {f.bendInner, f.bendOuter};
        KWM_FACE_identify_blends_o_s o{4, KWM_VERSION, KWM_convexity_any_c, 1, 0, 1, 1, 1e-6, 51130};
        KWM_FACE_identify_blends_r_s r{};
        EXPECT_EQ(KWM_FACE_identify_blends(2, faces, KWM_identify_is_blend_c, &o, &r), 0);
        for (int i = 0; i < r.n_chains; ++i)
            out.push_back(r.details[i].details[0].convexity);
        KWM_FACE_identify_blends_r_f(&r);
        return out;
    };
    // One chain for each face, in the order the faces were passed: the inside of the bend is
    // concave, the outside convex.
    EXPECT_EQ(convexities(), (std::vector<int>{KWM_convexity_concave_c, KWM_convexity_convex_c}));
    int plate = 0;
    ASSERT_EQ(KWM_FACE_make_plate(1, &f.bendInner, 1, &f.bendOuter, 0, nullptr, &plate), 0);
    double thickness = 0;
    ASSERT_EQ(KWM_PLATE_ask_thickness(plate, nullptr, &thickness), 0);
    EXPECT_NEAR(thickness, 2, 1e-9);
    // The geometry is the same as at the first asking; being layers of a plate is all that has
    // changed, and it takes both faces out of the blend answer.
    EXPECT_TRUE(convexities().empty());
}

// The closed rimmed tray: a valid body of its volume, every named face found once, nine plates,
// each wall's plates joined to the base and to its return, and the upper bends' caps on
// b-surfaces that their cylinders meet in ellipses; with the returns turned on past a quarter,
// the upper bends' caps in halves.
TEST_F(ToolkitTest, TheRimmedTrayIsNinePlatesJoinedRoundAClosedLoop)
{
#if defined(__SANITIZE_ADDRESS__)
    // (The quarter-turn tray is built by the tests through the front as well.)
    const double turns[] = {0.6 * std::numbers::pi};
#else
    // Two shapes are covered: returns turned by exactly a quarter, and by 0.6 pi (108 degrees),
    // where the caps of the upper bends come in two halves.
    const double turns[] = {kQuarterTurn, 0.6 * std::numbers::pi};
#endif
    for (const double turn : turns) {
        SCOPED_TRACE(turn);
        // Decides what the rest of the loop expects: 19 named faces at a wall instead of 17, and
        // four ellipses on an upper bend's cylinder instead of two.
        const bool halves = turn > kQuarterTurn;
        const LabelledRimmedTray l = LabelRimmedTray(turn);
        ASSERT_NE(l.body, 0);
        EXPECT_TRUE(Valid(l.body));
        EXPECT_NEAR(Volume(l.body), RimmedTrayVolume(turn), 1e-6 * RimmedTrayVolume(turn));
        // Collects the tags of all named faces. A set keeps a repeated tag once, so two names that
        // fell on the same face would make the final count too small.
        std::set<int> named{l.f.baseTop, l.f.baseBottom};
        for (const RimmedTrayWallFaces &w : l.f.wall) {
            std::vector<int> faces = {w.inner, w.outer, w.bendInner, w.bendOuter, w.rimBendInner, w.rimBendOuter,
                                      w.rimInner, w.rimOuter, w.rimEnd, w.mitre[0], w.mitre[1], w.rimMitre[0],
                                      w.rimMitre[1], w.bendCap[0], w.bendCap[1], w.rimBendCap[0], w.rimBendCap[1]};
            // The second halves of the caps exist just for the larger turn. At a quarter turn
            // their tags must both be 0, and they are kept out of the list, whose faces must all
            // be nonzero.
            if (halves)
                faces.insert(faces.end(), {w.rimBendCapBeyond[0], w.rimBendCapBeyond[1]});
            else
                EXPECT_EQ(w.rimBendCapBeyond[0] + w.rimBendCapBeyond[1], 0);
            for (int face : faces) {
                EXPECT_NE(face, 0);
                named.insert(face);
            }
        }
        // Two base faces and four walls: 2 + 4 * 17 = 70 at a quarter turn, 2 + 4 * 19 = 78 with
        // the caps in halves.
        EXPECT_EQ(named.size(), 2u + 4u * (halves ? 19u : 17u)) << "each named face is its own";

        int np = 0;
        int *plates = nullptr;
        ASSERT_EQ(KWM_BODY_find_plates_by_id(l.body, 0, nullptr, &np, &plates), 0);
        // One base, four walls and four returns make nine.
        EXPECT_EQ(Take(np, plates).size(), 9u);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const RimmedTrayWallFaces &w = l.f.wall[k];
            // Both joints of a wall are checked by one loop. The joint answers its plates in a
            // fixed order, the one nearer the base first: base then wall for the lower bend, wall
            // then return for the upper one.
            for (auto [joint, low, high] : {std::tuple{l.joint[k], l.base, l.wall[k]},
                                            std::tuple{l.rimJoint[k], l.wall[k], l.rim[k]}}) {
                int p1 = 0, p2 = 0;
                ASSERT_EQ(KWM_JOINT_ask_plates(joint, nullptr, &p1, &p2), 0);
                EXPECT_EQ(p1, low);
                EXPECT_EQ(p2, high);
            }
            int nj = 0;
            int *joints = nullptr;
            ASSERT_EQ(KWM_PLATE_ask_joints(l.wall[k], nullptr, &nj, &joints), 0);
            EXPECT_EQ(Take(nj, joints).size(), 2u) << "onto the base and onto the return";
            int nb = 0;
            int *border = nullptr;
            ASSERT_EQ(KWM_PLATE_ask_border_faces(l.rim[k], nullptr, &nb, &border), 0);
            EXPECT_EQ(Take(nb, border).size(), 3u) << "the end and the two mitres";
            double thickness = 0;
            ASSERT_EQ(KWM_PLATE_ask_thickness(l.rim[k], nullptr, &thickness), 0);
            EXPECT_NEAR(thickness, 2, 1e-9);
            for (int cap : {w.rimBendCap[0], w.rimBendCap[1], w.rimBendCapBeyond[0], w.rimBendCapBeyond[1]}) {
                // At a quarter turn the two further halves are 0 and have no surface to ask for.
                if (cap != 0) {
                    EXPECT_EQ(SurfaceClass(cap), LX_CLASS_bsurf);
                }
            }
            // Counts the elliptical edges around both faces of the upper bend. An edge whose curve
            // or class cannot be read adds nothing, so such a failure shows up as a count that is
            // too low.
            for (int cylinder : {w.rimBendInner, w.rimBendOuter}) {
                int n = 0;
                int *edges = nullptr;
                ASSERT_EQ(LX_FACE_ask_edges(cylinder, &n, &edges), 0);
                int ellipses = 0;
                for (int edge : Take(n, edges)) {
                    LX_TAG_t curve = 0;
                    int cls = 0;
                    if (LX_EDGE_ask_curve(edge, &curve) == 0 && LX_ENTITY_ask_class(curve, &cls) == 0)
                        ellipses += cls == LX_CLASS_ellipse;
                }
                // A cylinder has a cap at each of its two ends, hence 2; with each cap in halves
                // there are 2 * 2 = 4.
                EXPECT_EQ(ellipses, halves ? 4 : 2) << "one at each cap";
            }
        }
        LX_TAG_t body = l.body;
        LX_ENTITY_delete(1, &body);
    }
}

