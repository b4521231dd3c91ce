// Spans of a patch far narrower than the patch (files keep a knot a few 1e-8 from an end): a
// reshape moves their poles apart by as much as anywhere else on the patch, and a span that short
// then folds over within itself (rows 4e-8 apart as read end 1e-4 apart, the normal turned over
// between). Before a reshape such an end span is taken into the span beside it.
#pragma once

#include <Geom_BSplineSurface.hxx>

namespace kwm::facechange {

// The surface with each end span narrower than a millionth of its range along that direction
// taken into its neighbour (the surface cut at the sliver's inner knot and stretched back over
// its range), where no point of it moves by more than the tolerance; the surface as it was where
// no span is merged.
Handle(Geom_BSplineSurface) MergeSliverSpans(const Handle(Geom_BSplineSurface) &s, double tolerance);

} // namespace kwm::facechange
