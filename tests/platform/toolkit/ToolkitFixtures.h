// Bodies for the toolkit's tests, built with Open CASCADE's blend, chamfer and
// boolean tools and brought into the kernel (each in the current partition;
// 0 on failure). All start from a 100 x 60 x 40 block at the origin.
#pragma once

#include <lithocore/lx.h>

#include <vector>

namespace kwmtest {

// The block with its four vertical edges rounded (r 5), or all twelve.
LX_TAG_t FilletedBlock(bool allEdges = false);
// The filleted block (four vertical edges, r 5) with its top outline then
// rounded r 3: four cylinders and four tori in one tangent chain.
LX_TAG_t RoundedBlock();
// The block with its top edge at y = 0 chamfered 4 x 4 and the one at y = 60 3 x 6.
LX_TAG_t ChamferedBlock();
// The block with a through hole of radius 8 along z at its middle.
LX_TAG_t BlockWithHole();
// The block with a boss of radius 10 and height 10 on its top, its base rounded (r 2).
LX_TAG_t BlockWithFilletedBoss();
// The block with a through slot of width 10 whose far end is a half cylinder.
LX_TAG_t BlockWithSlot();

// An L-shaped sheet-metal part extruded 40 along y, thickness 2: a flange on
// z in [0, 2] out to x = 50, a flange on x in [-5, -3] up to z = 35, and a bend
// about the line x = 0, z = 5 with inner radius 3 and outer radius 5.
LX_TAG_t BentPlate();
// Its faces found by where they lie.
struct BentPlateFaces {
    LX_TAG_t top, bottom, end1;       // the flat flange: z = 2, z = 0, x = 50
    LX_TAG_t inner, outer, end2;      // the upright flange: x = -3, x = -5, z = 35
    LX_TAG_t bendInner, bendOuter;    // the bend cylinders, r 3 and r 5
};
BentPlateFaces FacesOfBentPlate(LX_TAG_t body);
// The bent plate labelled: two plates with their end faces as borders, the bend
// cylinders as a complex feature, one joint through the inner bend face.
struct LabelledPlate {
    int body = 0;
    BentPlateFaces f{};
    int flat = 0, upright = 0, joint = 0, bend = 0;
};
LabelledPlate LabelBentPlate();
// Its volume from its shape: flanges 50 and 30 long, the bend a quarter ring from radius 3 to
// 5, all 40 deep.
double BentPlateVolume();

// A box corner, thickness 2: a base on z in [0, 2] over x in [5, 60], y in [5, 40], and two
// flanges bent up (inner radius 3, outer 5, up to z = 30) along its edges y = 5 and x = 5: flange
// A has its layers at y = 0 and y = 2, flange B at x = 0 and x = 2. They are mitred about the
// plane x = y with a gap: A keeps x - y >= 1, B keeps y - x >= 1. With sharp set the flanges
// stand straight on the base's edges without bends (the base then starts at x, y = 2).
LX_TAG_t BoxCorner(bool sharp = false);
struct BoxCornerFaces {
    LX_TAG_t baseTop, baseBottom;                // z = 2, z = 0
    LX_TAG_t aInner, aOuter, aTop;               // y = 2, y = 0, z = 30
    LX_TAG_t bInner, bOuter, bTop;               // x = 2, x = 0, z = 30
    LX_TAG_t aBendInner, aBendOuter, bBendInner, bBendOuter;  // 0 when sharp
    LX_TAG_t aMitre, bMitre;                     // x - y = 1, y - x = 1
};
BoxCornerFaces FacesOfBoxCorner(LX_TAG_t body);
// The box corner labelled: three plates (inner layers first), the top faces as the flanges'
// borders and, when bent, each bend's cylinders as a complex feature and a joint through the
// inner bend face.
struct LabelledBoxCorner {
    int body = 0;
    BoxCornerFaces f{};
    int base = 0, a = 0, b = 0;
    int jointA = 0, jointB = 0, bendA = 0, bendB = 0;
};
LabelledBoxCorner LabelBoxCorner(bool sharp = false);
// The bent box corner's volume from its shape: the base, each upright and each quarter-annulus
// bend, every cross-section running from its mitre (x - y = 1 or y - x = 1) to its far end.
double BoxCornerVolume();

// The box corner with a rim: each flange of BoxCorner stands only up to z = 25, where a second
// bend (inner radius 3, outer 5) turns it inwards into a return flange, thickness 2, on z in
// [28, 30], 10 wide (A's over y in [5, 15], B's over x in [5, 15]). Mitred as BoxCorner, each
// part's mitre its own face: the lower bend's, the upright's, the upper bend's and the return's.
LX_TAG_t RimmedBoxCorner();
struct RimmedBoxCornerFaces {
    LX_TAG_t baseTop, baseBottom;                               // z = 2, z = 0
    LX_TAG_t aInner, aOuter, bInner, bOuter;                    // y = 2, y = 0; x = 2, x = 0
    LX_TAG_t aBendInner, aBendOuter, bBendInner, bBendOuter;    // about z = 5
    LX_TAG_t aRimBendInner, aRimBendOuter, bRimBendInner, bRimBendOuter;  // about z = 25
    LX_TAG_t aRimInner, aRimOuter, bRimInner, bRimOuter;        // z = 28, z = 30
    LX_TAG_t aRimEnd, bRimEnd;                                  // y = 15; x = 15
    LX_TAG_t aMitre, bMitre, aRimMitre, bRimMitre;              // the uprights' and the returns'
};
RimmedBoxCornerFaces FacesOfRimmedBoxCorner(LX_TAG_t body);
// The rimmed corner labelled: five plates (inner layers first), the returns' ends as their
// borders, each bend's cylinders a complex feature with a joint through its inner face; the
// upper bends stand on the upright's and the return's mitres as their unders.
struct LabelledRimmedBoxCorner {
    int body = 0;
    RimmedBoxCornerFaces f{};
    int base = 0, a = 0, b = 0, aRim = 0, bRim = 0;
    int jointA = 0, jointB = 0, jointARim = 0, jointBRim = 0;
    int bendA = 0, bendB = 0, bendARim = 0, bendBRim = 0;
};
LabelledRimmedBoxCorner LabelRimmedBoxCorner();
// Its volume from its shape, every cross-section running from its mitre to its far end.
double RimmedBoxCornerVolume();

// A quarter turn.
inline constexpr double kQuarterTurn = 1.5707963267948966;

// A closed rimmed tray, thickness 2: a base on z in [0, 2] over x, y in [5, 55] and four walls
// bent up from its edges, each as a flange of RimmedBoxCorner (a bend of inner radius 3 and
// outer 5, an upright to z = 25, a second bend turning inwards into a return on z in [28, 30],
// 10 wide). Wall 0 stands along y = 0 (its outer layer); walls 1, 2, 3 are it turned a quarter
// turn each about the base's centre (x = 60, y = 60, x = 0), so each wall meets the next at a
// corner. Each wall is cut as sheet metal is, square to its layers where its inner layer meets
// the plane 1 off a corner's diagonal: the upright's ends are planes x = 3 and x = 57 (in its
// frame), the returns are mitred on those planes, each part's end its own face, and each bend's
// caps run square to its faces from its inner face's ellipses (ruled b-surfaces). With a turn
// past a quarter (up to a third of a half turn more, where neighbouring caps would meet over
// the diagonal) the upper bends turn on, each return running down into the tray, and each
// upper bend's caps are split across the sheet where its faces are level (above the axis):
// two half-bends, whose near-side layers lie on different cylinders.
LX_TAG_t RimmedTray(double rimTurn = kQuarterTurn);
// One wall's faces, as wall 0's are named (the others' by the same rule in their own frame).
struct RimmedTrayWallFaces {
    LX_TAG_t inner, outer;                    // y = 2, y = 0
    LX_TAG_t bendInner, bendOuter;            // about y = z = 5
    LX_TAG_t rimBendInner, rimBendOuter;      // about y = 5, z = 25
    LX_TAG_t rimInner, rimOuter, rimEnd;      // z = 28, z = 30; y = 15
    LX_TAG_t mitre[2], rimMitre[2];           // the upright's and the return's ends, towards the
    LX_TAG_t bendCap[2], rimBendCap[2];       // previous wall (0) and the next (1); the bends' caps
    LX_TAG_t rimBendCapBeyond[2];             // past a quarter turn: the caps' halves beyond level
};
struct RimmedTrayFaces {
    LX_TAG_t baseTop, baseBottom;             // z = 2, z = 0
    RimmedTrayWallFaces wall[4];
};
// The return's faces are named as they lie before the turn past a quarter.
RimmedTrayFaces FacesOfRimmedTray(LX_TAG_t body, double rimTurn = kQuarterTurn);
// The tray labelled: nine plates (inner layers first), the returns' ends and the walls' mitres
// as their borders, each bend a complex feature of its cylinders and caps with a joint through
// its inner face; an upper bend stands on the upright's and the return's mitres.
struct LabelledRimmedTray {
    int body = 0;
    RimmedTrayFaces f{};
    int base = 0;
    int wall[4] = {}, rim[4] = {};
    int joint[4] = {}, rimJoint[4] = {};
    int bend[4] = {}, rimBend[4] = {};
};
LabelledRimmedTray LabelRimmedTray(double rimTurn = kQuarterTurn);
// Its volume from its shape: each part's cross-section times its length between its ends.
double RimmedTrayVolume(double rimTurn = kQuarterTurn);

// The block with every face's surface converted to a B-spline surface.
LX_TAG_t NurbsBlock();
// The same block of two halves [0, 50] and [50, 100] along x: each face the halves share a
// plane with split at x = 50, so the top, the bottom and the sides along x are pairs of tangent
// B-spline faces.
LX_TAG_t SplitNurbsBlock();
// A block [0, 60] x [0, 40] x [0, 30] whose edge along x between its top and its front (y = 0)
// is rounded at radius 5 by a B-spline face (the round's cylinder converted), its other faces
// planes.
LX_TAG_t FreeFormRoundBlock();
// The same block with its round split at x = 30 into two B-spline faces meeting along a
// smooth edge (the top's and the front's edges with the round split there too).
LX_TAG_t SplitFreeFormRoundBlock();
// The same block with its top left edge (x = 0) rounded at radius 5 too, by a cylinder: the two
// rounds meet in a mitre across the corner, tangent to each other and to the top where it ends.
LX_TAG_t MitreRoundBlock();
// A block [0, 60] x [0, 40] x [0, 30] whose three edges at the corner (0, 0, 30) are rounded at
// radius 5, the rounds and the corner patch where they meet B-spline faces (their surfaces
// converted), its other faces planes.
LX_TAG_t CornerBallBlock();
// A block [0, 60] x [0, 40] x [0, 30] with a ridge along x on its top: a cylinder of radius 8
// whose axis lies at y = 20, z = 26 + lift, rounded to the top at radius 2 on either side. With
// freeForm the front round (y < 20) is a B-spline face (the round's cylinder converted), and with
// split it is two faces across its middle (x = 30) on that one surface; with corner as well, the
// cut runs instead from where the round leaves the ridge at x = 60 to where it meets the top at
// x = 50, so that the corner piece it cuts off touches the ridge at that one point.
LX_TAG_t RidgeBlock(double lift, bool freeForm, bool split = false, bool corner = false);
// An arm [0, 48] x [0, 20] x [0, 10] ending in a boss: a cylinder of radius 12 and height 10
// about the vertical axis through (bossX, bossY) (48, 10 as made). The arm's front side is the
// plane y = 0, or with a wall radius it bulges out, a cylinder of that radius about the vertical
// axis through (24, wall); it is rounded to the boss at radius 2 along its height (the round a
// cylinder, made exactly). With freeFormWall the front side is a B-spline face (its surface
// converted), which ends where the round touches it.
LX_TAG_t BossArmBlock(double bossX, double bossY, double wall, bool freeFormWall);

// A block [0, 48] x [0, 20] x [0, height], its top front edge (top z = height, front y = 0)
// rounded at radius 2; with freeForm the front wall and the round are B-spline faces (their
// plane and cylinder converted), the wall ending where the round touches it.
LX_TAG_t RoundedFrontBlock(double height, bool freeForm);

// The body's faces whose surface is of the kernel class (4001 plane, 4002 cylinder ...).
std::vector<LX_TAG_t> FacesOfClass(LX_TAG_t body, int surfaceClass);
int SurfaceClass(LX_TAG_t face);
// A point of the face's surface near the face's middle (its box centre projected).
LX_VECTOR_t Centre(LX_TAG_t face);

// The face whose middle lies at the point (0 when none).
LX_TAG_t FaceAt(LX_TAG_t body, double x, double y, double z);

// The body's construction bodies as the toolkit lists them.
std::vector<LX_TAG_t> Constructions(LX_TAG_t body);

} // namespace kwmtest

#include <gtest/gtest.h>

#include <lithocore/lx_testing.h>

namespace kwmtest {

// A kernel session per test; nothing handed out may be left over at the end.
class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(LX_SESSION_start(nullptr), 0); }
    void TearDown() override
    {
        EXPECT_EQ(LXT_memory_outstanding(), 0);
        LX_SESSION_stop();
    }
};

} // namespace kwmtest
