// A group's first aimed step holds each sample on its neighbour's new surface along that
// surface's normal only: the sample may slide within the tangent plane, which only the field's
// smoothness holds. Where the neighbour is carried rigidly (or left) and so are the corners of the
// edge, the aim is the sample's own point carried with it, and a patch edge along a face that stays
// may slide off that face's end while the patch's far side goes with the motion (a long patch on
// Top, its edge 1.1 along a face that stays, off its end). Where such a step misses by a good
// share of the motion, most at such a sample, the group is solved once more holding those samples
// at their aims along the tangent plane too, in the aimed step alone (past it, each sample goes to
// its nearest point as before): at once, as a trial that writes nothing. Where the change's passes
// fail having had a trial go through, they are worked out once more with such groups solved so. A
// change the first try makes is made as before.
#pragma once

#include <gp_Vec.hxx>

namespace kwm::facechange {

// Two unit directions across n (of some length), at right angles to each other; false where n has
// no length.
bool AcrossNormal(const gp_Vec &n, gp_Vec across[2]);

} // namespace kwm::facechange
