// A flat plate 2 thick whose one end is a half round: x from 0 to 40 between the sides
// y = -10 and y = 10, closed at x = 40 by a half cylinder of radius 10 about the line x = 40,
// y = 0 along z; top z = 2, bottom z = 0, a flat end at x = 0.
#pragma once

#include <lithocore/lx.h>

namespace kwmtest {

struct RoundEndPlateFaces {
    LX_TAG_t top = 0, bottom = 0;        // the layers
    LX_TAG_t end = 0, round = 0;         // the flat end and the half-round one
    LX_TAG_t side[2] = {0, 0};           // y = -10, y = 10
};

// Labelled as the toolkit reads sheet metal: one plate of the two layers, its four other
// faces its borders. 0 in body when the body cannot be made.
struct LabelledRoundEndPlate {
    int body = 0;
    RoundEndPlateFaces f{};
    int plate = 0;
};
LabelledRoundEndPlate LabelRoundEndPlate();
// 2 times the outline's area: the 40 by 20 rectangle and the half disc of radius 10.
double RoundEndPlateVolume();

} // namespace kwmtest
