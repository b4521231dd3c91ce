// A reshaped patch's inside against its own edges. A reshape holds a patch's edges on their
// neighbours and tangent where they were, at samples and between them, but nothing it checks
// bounds the field inside the patch: a solve that meets every edge may still swell the patch
// between them. A patch that follows its edges moves inside as a blend of their motions (one
// whose edges all go by one translation goes by it whole), so, the edges' mean motion taken off,
// no point inside may lie off the new surface, along its normal as read, farther than the
// farthest any edge's motion reaches along that normal, but for a share of that, a share of the
// farthest any edge moved and a tolerance.
#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <utility>
#include <vector>

namespace kwm::facechange {

// The face's edges, each as read and as made.
using EdgesMade = std::vector<std::pair<TopoDS_Edge, TopoDS_Edge>>;

// How far past what those edges allow the worst point inside the face as read lies, at points on
// a grid across its parameters within it, from the face as made (its surface); negative where
// every point lies within, 0 where no point is a measure.
double PastItsEdges(const TopoDS_Face &was, const TopoDS_Face &now, const EdgesMade &edges, double tol);

} // namespace kwm::facechange
