// Pole rows of a patch that, given nodes of their own where the reshape's field is made finer,
// move as one. A file's patch may keep a knot a few thousandths of its box from an end (Bottom's
// degree-nine patch beside a boss: its first span 0.012 of 5.34 long, eight rows in it). The
// smoothness ties neighbouring rows' own nodes alike by row, not by their distance, so the rows
// in so short a span part as freely as rows a tenth of the box apart, and the patch's normal
// twists within the span (7e-3 rad between two samples 1/512 of its edge apart). Tied by their own
// nodes only, the rows still part by the coarse field, and where a knot goes into the span the rows
// past it part freely again; so where that fails too, every pole of such a span moves as the pole
// on its end row by the whole field, and no knot goes into the span: the span keeps its shape as
// read and goes where its end goes.
#pragma once

#include <Geom_BSplineSurface.hxx>

#include <set>
#include <vector>

namespace kwm::facechange {

// Gives the freed poles of s (by index i * NbVPoles + j) nodes of their own in `extra` (-1 where a
// pole has none), counting on from `extras`. Where `tie`, each pole in the rows of an end span of
// the box [u0, u1] x [v0, v1] narrower than a hundredth of it takes the node of the pole on its
// end row, every other pole one of its own (every pole its own where poles already move as one).
// Sets `thin` where a freed pole lies in such a row. Gives the number of nodes added.
int GiveOwnNodes(const Handle(Geom_BSplineSurface) &s, const double box[4], bool movingAsOne, bool tie,
                 const std::set<int> &freed, std::vector<int> &extra, int &extras, bool &thin);

// The pole each pole of s moves as, where they move as `as` gives (each its own where empty), with
// every pole in the rows of a thin end span of the box moving as the pole on the span's end row.
std::vector<int> ThinEndsAsOne(const Handle(Geom_BSplineSurface) &s, const double box[4], const std::vector<int> &as);

// Whether t lies in a thin end span of [a, b] along one direction of s.
bool InThinEndSpan(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b, double t);

} // namespace kwm::facechange
