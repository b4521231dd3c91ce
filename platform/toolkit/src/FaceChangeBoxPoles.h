// How many poles a patch's parameter box holds along each direction before the reshape lays its
// field on them, and the knots put in where it holds fewer.
#pragma once

#include <Geom_BSplineSurface.hxx>

namespace kwm::facechange {

// Poles the box holds along each direction before the field is laid on them (knots are put in
// where it holds fewer, so that rows near opposite sides move apart).
constexpr int kPolesInBox = 8;

// The number of poles whose Greville point lies in [a, b] along one direction.
int PolesWithin(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b);

// Knots put in across [a, b] (the middle of its widest span each time) until the box holds
// enough poles along the direction.
void Refine(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b);

} // namespace kwm::facechange
