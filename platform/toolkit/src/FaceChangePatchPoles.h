// How the group reshape's field may move a patch's poles where the patch closes to a point.
#pragma once

#include <Geom_BSplineSurface.hxx>

#include <vector>

namespace kwm::facechange {

// For each row of poles across one direction (alongU: the rows at each v index, running along u;
// otherwise those at each u index, running along v), whether its poles all lie within `within`
// of each other: the side of a corner patch closed to a point. A field that moves such a row's
// poles apart opens the point into a curve, so they must move as one.
std::vector<char> ClosedRows(const Handle(Geom_BSplineSurface) &s, bool alongU, double within);

// The mean of the rows' weights: what every pole of a closed row takes, so that it moves as the
// field's mean along the row.
std::vector<double> MeanWeights(const std::vector<std::vector<double>> &rows);

} // namespace kwm::facechange
