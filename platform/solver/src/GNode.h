// A geometry node: plain geometry (its kind and data come through the numerical table), a set,
// a spline given by its record, or a relative-transform, pattern or equal-distance node.
#pragma once

#include "Geometry.h"
#include "Node.h"

#include <vector>

#include <tesk/tesk.h>

namespace TESK150101 {

// Construction: geometry the library made itself (desired motions, relationships); it carries its
// own data, since the application that adopts it never names an owner for it.
enum class GClass { Plain, SplineCurve, SplineSurface, RelativeTransform, Pattern, EqualDistance, Construction };

struct GNode : Node {
    GClass gclass = GClass::Plain;
    bool fixed = false;
    GNode* set = nullptr;                  // the set this geometry is in
    std::vector<GNode*> members;           // for a set: its members, in the order moved in
    GNode* patternBase = nullptr;
    int patternKind = 0;
    std::vector<double> controlPoints;     // spline curve or surface, 3 per point (u-major)
    TESK_bcurve_record curve;              // sizes and flags of a spline curve (arrays not kept)
    TESK_bsurface_record surface;          // sizes and flags of a spline surface (arrays not kept)
    std::vector<double> knots, weights;    // knots of a curve, or the u knots of a surface
    std::vector<double> knotsV;
    Geometry<double> own;                  // construction geometry's data
};

} // namespace TESK150101
