// A group's first aimed step holds each sample on its neighbour's new surface along that surface's
// normal only, and a patch's edge samples slide within the tangent plane as the field drags them.
// Where a patch is thin along an edge (its derivative across the edge nearly along the edge, so
// that its far side lies a hair beside it), that slide pushes the edge across the patch's thin side
// and every step that lowers the misfit folds the patch over there (the cone group on Top beside
// the moved upper side plane, at its corner rounds). Where every such step of a group of two or
// more folds, the group is solved once more holding its thin sides' samples along the neighbour's
// tangent plane too, in the aimed step alone: at their point as the neighbour's motion carries it,
// the corners' slides left out (spread along the edge, those slides push the edge across the thin
// side as well). Failing so before any step, the group fails as first found; further on, its stall
// stands for the tries that follow.
#pragma once

#include <Geom_BSplineSurface.hxx>

namespace kwm::facechange {

// Below this skew sine a patch's side is thin.
constexpr double kThinSide = 0.5;

// The sine of the angle between the surface's derivatives across an edge (the parameter direction
// (cu, cv)) and along it (square to that in the parameters) at (u, v): 1 where the parameters lie
// square, near nothing where the patch is thin there. 1 where either derivative has no length.
double SkewSine(const Handle(Geom_BSplineSurface) &s, double u, double v, double cu, double cv);

} // namespace kwm::facechange
