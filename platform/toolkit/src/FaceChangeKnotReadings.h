// Where the group reshape's check between samples reads an edge inside the patch's knot spans.
// A reshaped patch waves only within its knot spans, and where the solve put knots in finer than
// the readings' spacing along an edge, a span between two readings twists off tangent unseen (a
// patch by keep beside a hole's cylinder, knots put in half a unit from the corner, a
// two-thousandth of its edge: 1.3e-3 rad off the cylinder inside that span, where the corner's
// sample and the end reading beside it read under the 9.5e-5 it may keep). A sliver span at a
// corner, however short, is read too: the field moves the sliver's poles by what it gives at
// their Greville points, one of them a span away, and the sliver hooks (Top's corner patch by keep
// beside a cylinder: a last span of 4.2e-8 in 1.10, 2e-5 of a unit, where the patch's derivative
// along the edge grew from 0.69 to 210 and its normal turned 0.24 rad off the cylinder's at the
// corner). Across a knot line where the patch is only once differentiable (degree 2, or a knot put
// in twice in a cubic) its normal's turn along the edge breaks, and the angle between the faces
// peaks sharply on the line itself, a span's middle reading well below (a patch of Bottom's beside
// the boss's cylinder, degree 2 along their edge: 1.18e-4 rad on the line, where the readings
// about it read under the 1.04e-4 it may keep).
#pragma once

#include "FaceChangeCheckUnits.h"

#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>

#include <vector>

namespace kwm::facechange {

// A reading put midway (in the edge's parameter) in each knot span of the surface that the edge's
// parameter curve on it crosses, between its first and last parameters, where none of out falls
// inside that span already: the first and the last however short (but where the curve's end lies
// a rounding past a knot line), the others past a thousandth of a unit; and one on each knot line
// the curve crosses between two samples where the surface is at most once differentiable across
// it. Places are in units along the edge, whose samples lie at these units (from 0 to its last
// unit, given).
void AddKnotReadings(const Handle(Geom_BSplineSurface) &surface, const Handle(Geom2d_Curve) &pc, double first, double last,
                     const std::vector<int> &units, int lastUnit, std::vector<CheckReading> &out);

} // namespace kwm::facechange
