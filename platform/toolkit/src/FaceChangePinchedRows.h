#pragma once

#include <Geom_BSplineSurface.hxx>

namespace kwm::facechange {

// A reshaped patch's end rows whose poles as read lie nearly at one point (the patch closes to a
// point there, what is left of the spread no more than 1e-5 of the step to the next row):
// the solve moves such a row's poles alike, so what is left of its spread keeps its direction as
// read while the patch beside turns, and the normal near the point turns against its neighbours'
// (0.06 rad at the point, 7.5e-4 a hundredth of a sample's step in). Each such row of now is put
// back at its mean with the spread it had, turned as the patch's tangent plane there turned.
void TurnPinchedRows(const Handle(Geom_BSplineSurface) &was, const Handle(Geom_BSplineSurface) &now);

} // namespace kwm::facechange
