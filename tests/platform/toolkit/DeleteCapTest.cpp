// Deleting faces without extending their neighbours: no healing leaves a
// sheet, planar caps and capping surfaces close the wound again, blend caps
// close a blend's wound with their entity, kept or not. Each result is valid
// with the volume it should have, tracked, and undone exactly by a roll back.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <string>

using namespace kwmtest;
using zem::fixtures::Describe;
using zem::fixtures::Faces;

namespace {

// The value-initialised struct starts with no capping surfaces, blend faces or blend caps, their
// counts zero and pointers null, so a case sets just the ones it needs. The arrays it then points
// to belong to the caller and must stay alive until the delete call returns.
KWM_FACE_delete_o_s DeleteOptions(int heal)
{
    KWM_FACE_delete_o_s o{};
    o.format = 7;
    o.allow_negated = 50400;
    o.report_methods = 50420;
    o.heal_token = heal;
    o.dependent_blends = 1;
    return o;
}

// A failed query is recorded but does not stop the test, and the type then reads as 0 unless the
// call wrote something.
int TypeOf(int body)
{
    int type = 0;
    EXPECT_EQ(LX_BODY_ask_type(body, &type), 0);
    return type;
}

} // namespace

TEST_F(ToolkitTest, DeletingTheHoleWithEachHealAction)
{
    // The face counts follow from the body: six planes and the hole make seven, the delete leaves
    // 6, and a cap at each end makes 8.
    struct Case {
        const char *what;
        int heal;
        bool surfaces; // the top and bottom faces given as capping surfaces
        bool sheet;
        size_t faces, caps;
    } cases[] = {
        {"no healing leaves the wound open", 50761, false, true, 6, 0},
        {"planar caps close both ends", 50762, false, false, 8, 2},
        {"capping surfaces close both ends", 50763, true, false, 8, 2},
        {"planar caps take the surfaces given", 50762, true, false, 8, 2},
    };
    for (const Case &c : cases) {
        int body = BlockWithHole();
        int hole = FacesOfClass(body, LX_CLASS_cyl).at(0);
        std::vector<int> planes = FacesOfClass(body, LX_CLASS_plane);
        int top = FaceNear(body, 50, 30, 40, LX_CLASS_plane), bottom = FaceNear(body, 50, 30, 0, LX_CLASS_plane);
        std::string before = Describe(body);
        // The mark comes after the body is built and described, so going back to it undoes the
        // delete and not the body itself.
        int mark = Mark();

        KWM_FACE_delete_o_s o = DeleteOptions(c.heal);
        // Surfaces and capped faces are matched by index under one count: the hole appears twice
        // because each of its two ends gets its own surface. The arrays are declared outside the
        // if because the options still point to them during the delete.
        int surfaces[] = {top, bottom};
        KWM_capped_faces_s capped[] = {{&hole, 1}, {&hole, 1}};
        if (c.surfaces) {
            o.n_capping_surfaces = 2;
            o.capping_surfaces = surfaces;
            o.capped_faces = capped;
        }
        Tracking t;
        // A failure here ends the test, since the checks below read the changed body and its
        // tracking.
        ASSERT_EQ(KWM_FACE_delete(1, &hole, &o, &t.r), 0) << c.what;
        EXPECT_TRUE(Valid(body)) << c.what;
        EXPECT_EQ(TypeOf(body), c.sheet ? LX_BODY_type_sheet_c : LX_BODY_type_solid_c) << c.what;
        // The volume is compared only for solids. With both ends closed the hole is filled, so the
        // body has the volume of the full block, to one part in a million.
        if (!c.sheet) {
            EXPECT_NEAR(Volume(body), kBlock, 1e-6 * kBlock) << c.what;
        }
        EXPECT_EQ(Faces(body).size(), c.faces) << c.what;
        EXPECT_FALSE(Live(hole)) << c.what;
        // The planes keep their tags even when two of them were given as capping surfaces: they
        // lend their geometry and are not used up or merged with the caps, which is why 8 faces
        // remain and not 6.
        for (int p : planes)
            EXPECT_TRUE(Live(p)) << c.what;
        EXPECT_TRUE(Has(t.Sources(KWM_track_deleted_c), hole)) << c.what;
        // Each cap is made from the hole, and lies in the plane of the end it closes.
        std::vector<int> caps = t.Products(KWM_track_created_from_c);
        EXPECT_EQ(caps.size(), c.caps) << c.what;
        for (int cap : caps) {
            EXPECT_EQ(SurfaceClass(cap), LX_CLASS_plane) << c.what;
            LX_VECTOR_t at = Centre(cap);
            EXPECT_NEAR(at.coord[0], 50, 1e-6) << c.what;
            EXPECT_TRUE(std::abs(at.coord[2]) < 1e-6 || std::abs(at.coord[2] - 40) < 1e-6) << c.what;
        }
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        // Comparing inside EXPECT_TRUE makes a mismatch print the case name and not two whole body
        // descriptions.
        EXPECT_TRUE(Describe(body) == before) << c.what;
    }
}

// The sheet is made first by deleting the top of a solid block. The front shares its upper edge,
// at y 0 and z 40, with that opening, so its wound has no closed boundary of its own.
TEST_F(ToolkitTest, DeletingFromASheetLeavesItsOwnBoundaryOpen)
{
    int body = zem::fixtures::Block(100, 60, 40);
    int top = FaceAt(body, 50, 30, 40), front = FaceAt(body, 50, 0, 20);
    KWM_FACE_delete_o_s laminar = DeleteOptions(50764);
    ASSERT_EQ(KWM_FACE_delete(1, &top, &laminar, nullptr), 0);
    ASSERT_EQ(TypeOf(body), LX_BODY_type_sheet_c);
    // Taken after the first delete, so the refusal is held to the five-faced sheet and not to the
    // block.
    std::string before = Describe(body);
    // The front's wound runs out to the open top: no cap closes it.
    KWM_FACE_delete_o_s planar = DeleteOptions(50762);
    EXPECT_EQ(KWM_FACE_delete(1, &front, &planar, nullptr), KWM_ERROR_topology);
    EXPECT_TRUE(Describe(body) == before);
    KWM_FACE_delete_o_s open = DeleteOptions(50761);
    Tracking t;
    ASSERT_EQ(KWM_FACE_delete(1, &front, &open, &t.r), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_EQ(TypeOf(body), LX_BODY_type_sheet_c);
    // Six faces less the top and the front.
    EXPECT_EQ(Faces(body).size(), 4u);
    EXPECT_TRUE(Has(t.Sources(KWM_track_deleted_c), front));
}

// The boss's side and top are deleted with the torus at its foot named as a blend, and the cap
// entry ties that torus to the block's top face, whose surface closes the wound. Both keep values
// run on a fresh body and must give the full block.
TEST_F(ToolkitTest, BlendCapsCloseTheBlendsWound)
{
    for (int keep : {50921, 50920}) {
        int body = BlockWithFilletedBoss();
        int cylinder = FacesOfClass(body, LX_CLASS_cyl).at(0);
        int torus = FacesOfClass(body, LX_CLASS_torus).at(0);
        int bossTop = FaceAt(body, 50, 30, 50);
        int top = FaceNear(body, 50, 30, 40, LX_CLASS_plane);
        ASSERT_NE(top, 0);
        std::string before = Describe(body);
        int mark = Mark();

        KWM_FACE_delete_o_s o = DeleteOptions(50763);
        // The torus is handed over explicitly below, so the option that DeleteOptions turns on is
        // switched off here.
        o.dependent_blends = 0;
        o.n_blend_faces = 1;
        o.blend_faces = &torus;
        KWM_blend_delete_caps_s cap{torus, top, keep};
        o.n_blend_caps = 1;
        o.blend_caps = &cap;
        // The torus is not in this list. It goes because blend_faces names it, and the check that
        // it is dead covers that.
        int faces[] = {cylinder, bossTop};
        Tracking t;
        ASSERT_EQ(KWM_FACE_delete(2, faces, &o, &t.r), 0) << keep;
        EXPECT_TRUE(Valid(body)) << keep;
        EXPECT_NEAR(Volume(body), kBlock, 1e-6 * kBlock) << keep;
        EXPECT_FALSE(Live(torus)) << keep;
        // Kept, the top face stays with a disk in its hole; not kept, one new face is the whole top.
        EXPECT_EQ(Live(top), keep == 50921) << keep;
        // The body starts with nine faces, the block's six, cylinder, torus and boss top. Losing
        // three leaves 6, and the disk is a seventh when the top is kept; otherwise the new face
        // replaces the top and the count stays 6.
        EXPECT_EQ(Faces(body).size(), keep == 50921 ? 7u : 6u) << keep;
        std::vector<int> caps = t.Products(KWM_track_created_from_c);
        ASSERT_EQ(caps.size(), 1u) << keep;
        EXPECT_NEAR(Centre(caps[0]).coord[2], 40, 1e-6) << keep;
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_TRUE(Describe(body) == before) << keep;
    }
}

// One pair of bodies serves all the cases without a mark, because a refused delete must change
// nothing. A case that altered a body would also upset those after it.
TEST_F(ToolkitTest, CappedDeletesThatCannotBeMadeLeaveTheBodyAlone)
{
    int body = BlockWithHole();
    int hole = FacesOfClass(body, LX_CLASS_cyl).at(0);
    int top = FaceNear(body, 50, 30, 40, LX_CLASS_plane), side = FaceAt(body, 50, 0, 20);
    int fillets = FilletedBlock();
    int fillet = FacesOfClass(fillets, LX_CLASS_cyl).at(0);
    std::string before = Describe(body), beforeFillets = Describe(fillets);
    KWM_capped_faces_s capped{&hole, 1};
    KWM_blend_delete_caps_s strayCap{side, top, 50921}, badType{hole, top, 50922};
    // Each row breaks one condition. The side plane at y 0, for example, runs parallel to the
    // hole's axis and cannot close its ends, while the stray cap names that side as its blend
    // although only the hole is deleted.
    struct Case {
        const char *what;
        int face;
        int heal;
        int surface; // a capping surface for the hole, 0 none
        const KWM_blend_delete_caps_s *cap;
        int code;
    } cases[] = {
        {"a capping surface that does not fit", hole, 50763, side, nullptr, KWM_ERROR_no_geometry},
        {"a cap of a blend not deleted", hole, 50763, 0, &strayCap, KWM_ERROR_inconsistent},
        {"a cap of no delete type", hole, 50763, 0, &badType, KWM_ERROR_options},
        {"capping surfaces with healing", hole, 50760, top, nullptr, KWM_ERROR_options},
        {"a heal token of none", hole, 50765, 0, nullptr, KWM_ERROR_options},
        {"a fillet's wound is no plane", fillet, 50762, 0, nullptr, KWM_ERROR_no_geometry},
    };
    for (const Case &c : cases) {
        KWM_FACE_delete_o_s o = DeleteOptions(c.heal);
        if (c.surface) {
            o.n_capping_surfaces = 1;
            // This points into the case table itself, which outlives the call. The capped entry
            // names the hole, so a surface may be given only in rows that delete the hole.
            o.capping_surfaces = &c.surface;
            o.capped_faces = &capped;
        }
        if (c.cap) {
            o.n_blend_caps = 1;
            o.blend_caps = c.cap;
        }
        Tracking t;
        EXPECT_EQ(KWM_FACE_delete(1, &c.face, &o, &t.r), c.code) << c.what;
        // A refused call must hand back no tracking, so a caller never sees records of a change
        // that did not happen.
        EXPECT_EQ(t.r.n_track_records, 0) << c.what;
        EXPECT_TRUE(Describe(body) == before) << c.what;
        // Both bodies are checked each time, although a case deletes from just one of them.
        EXPECT_TRUE(Describe(fillets) == beforeFillets) << c.what;
    }
}
