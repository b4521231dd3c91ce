// How a group of reshaped patches reads what it must keep beyond its own patches: whether an
// edge the file marks sharp was tangent as read.
#pragma once

#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <utility>
#include <vector>

namespace kwm::facechange {

// Whether the normals along an edge agreed as read, from each sample's angle between the two
// normals and the patch's spread across the edge there (the length of its derivative across),
// the widest of them given: within what a file's smooth edges keep, where the patch is as wide
// as anywhere along the edge. Where it narrows towards a point (a corner patch of three sides) the
// same gap in the file's fit turns its normal the more, so the angle is weighed by how narrow the
// patch is there.
bool NormalsAgreeAsRead(const std::vector<std::pair<double, double>> &readings, double widest);

// Whether a surface with these derivatives nearly closes to a point there: one of them a
// ten-thousandth of the other or less. Its normal turns with the smaller one's noise and is no
// measure (a corner patch of three sides at its point, as files keep them).
bool NearlyClosing(const gp_Vec &su, const gp_Vec &sv);

// For a patch that closes to a point (a face with a degenerate edge), the poles (row by row along
// v, nu by nv) each moves as: where a side row of them lies at one point (within a millionth of
// the patch's widest side row, as files keep such points), every pole of it moves as the middle
// one, so that no displacement opens the point; elsewhere, or where no row closes, none (empty).
std::vector<int> PolesMovingAsOne(const std::vector<gp_Pnt> &poles, int nu, int nv);

} // namespace kwm::facechange
