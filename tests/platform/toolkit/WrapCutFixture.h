// The bent plate with a slot cut across its bend: straight in the flat pattern, where the
// neutral layer (radius 4: inner radius 3, thickness 2, factor 0.5) is unrolled, and at the
// given slope to the bend-perpendicular direction there (0 for a slot square to the bend). The
// slot runs from x = 20 on the flat flange over the bend to z = 25 on the upright one, 6 wide;
// its walls are planes on each flange and one swept face each in the bend zone.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <vector>

#include "ToolkitFixtures.h"

namespace kwmtest {

struct WrapCutFaces {
    LX_TAG_t top = 0, bottom = 0, end1 = 0;      // the flat flange's layers and end
    LX_TAG_t inner = 0, outer = 0, end2 = 0;     // the upright flange's layers and end
    LX_TAG_t flatWall[2] = {0, 0};               // slot walls on the flat flange, low y first
    LX_TAG_t uprightWall[2] = {0, 0};            // and on the upright flange, partners in order
    LX_TAG_t bendWall[2] = {0, 0};               // the walls in the bend zone
    LX_TAG_t flatEnd = 0, uprightEnd = 0;        // the slot's ends
    std::vector<LX_TAG_t> bends;                 // the bend cylinders, inner ones first
};

// 0 when the body cannot be made.
LX_TAG_t WrapCutPlate(double slope);
WrapCutFaces FacesOfWrapCutPlate(LX_TAG_t body);

// Labelled as the toolkit reads sheet metal: two plates whose borders are their ends and slot
// faces, one complex feature of the bend cylinders and the bend-zone walls, and one joint of
// the axis type given.
struct LabelledWrapCut {
    int body = 0;
    WrapCutFaces f{};
    int flat = 0, upright = 0, joint = 0, bend = 0;
};
LabelledWrapCut LabelWrapCutPlate(double slope, int axisType = KWM_axis_inside_plus_offset_c);

// A channel: the flat flange, the upright and a top flange turned back over the flat one at
// z = 30, both bends of inner radius 3 about lines along y (x = 0, z = 5 and z = 30), thickness
// 2. One slot, straight in the flat pattern at the given slope, runs from x = 20 on the flat
// flange over the upright (z from 5 to 30) to x = 15 on the top flange, 6 wide.
struct TwoBendWrapCutFaces {
    LX_TAG_t top = 0, bottom = 0, end1 = 0;      // the flat flange's layers and end
    std::vector<LX_TAG_t> inner, outer;          // the upright's layers, each cut in two by the slot
    LX_TAG_t under = 0, over = 0, end3 = 0;      // the top flange's layers and end
    LX_TAG_t flatWall[2] = {0, 0};               // slot walls, low y first on each plate
    LX_TAG_t uprightWall[2] = {0, 0};
    LX_TAG_t topWall[2] = {0, 0};
    LX_TAG_t lowerBendWall[2] = {0, 0};          // the walls in the bend zones
    LX_TAG_t upperBendWall[2] = {0, 0};
    LX_TAG_t flatEnd = 0, topEnd = 0;            // the slot's ends
    std::vector<LX_TAG_t> lowerBends, upperBends; // the bend cylinders, inner ones first
};

// 0 when the body cannot be made.
LX_TAG_t TwoBendWrapCutPlate(double slope);
TwoBendWrapCutFaces FacesOfTwoBendWrapCutPlate(LX_TAG_t body);

// Labelled: three plates, a complex feature and a joint for each bend.
struct LabelledTwoBendWrapCut {
    int body = 0;
    TwoBendWrapCutFaces f{};
    int flat = 0, upright = 0, topFlange = 0;
    int lowerJoint = 0, upperJoint = 0, lowerBend = 0, upperBend = 0;
};
LabelledTwoBendWrapCut LabelTwoBendWrapCutPlate(double slope, int axisType = KWM_axis_inside_plus_offset_c);

} // namespace kwmtest
