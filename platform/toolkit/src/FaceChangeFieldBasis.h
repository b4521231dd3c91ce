// The basis of a reshape's field of pole moves along one direction of a patch.
#pragma once

#include <vector>

namespace kwm::facechange {

// The clamped b-spline basis of the field along one direction: degree up to 3 on `nodes` values
// spread evenly over [a, b], at the parameter t (clamped to the interval).
void FieldBasis(int nodes, double a, double b, double t, std::vector<double> &out);

} // namespace kwm::facechange
