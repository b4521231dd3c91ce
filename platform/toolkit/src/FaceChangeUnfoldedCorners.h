// A corner patch rolled as a ball's path may turn over beside an end: where the ball's centre
// curves more sharply than its radius (a ball rolling on a face and along a sharp edge that its
// contact hardly slides along), the path of its arcs folds near the edge. Such a corner is bent
// off the path there, by the least shift of its arcs' middle poles along the ends' roll, so that
// it meets the end round facing one way along the whole arc.
#pragma once

#include <Geom_BSplineCurve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Pnt.hxx>

#include <functional>
#include <vector>

namespace kwm::facechange {

// The ball's arc at the share of its path and its centre there; false where it has none.
using ArcAt = std::function<bool(double share, Handle(Geom_BSplineCurve) &arc, gp_Pnt &centre)>;

// The arcs (rational quadratics from the contact with the face to the contact with the edge) at
// their shares of the path, ends included, with their centres: where the path turns over beside
// an end, the arcs' middle poles shifted so that it does not (each end's arc, and the rates across
// the ends and along the face, as they were). False where no such shift keeps it facing one way.
bool UnfoldCornerEnds(const Handle(Geom_Surface) &face, const std::vector<double> &shares, const std::vector<gp_Pnt> &centres,
                      std::vector<Handle(Geom_BSplineCurve)> &arcs, const ArcAt &arcAt);

} // namespace kwm::facechange
