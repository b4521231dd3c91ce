// Where a group's corner lies on two curves the change keeps: the kept edge between two faces
// that stay tangent to each other (a strip on the cylinder under it) and the new contact of a
// round made again on one of them. Three surfaces tangent to each other pairwise there read
// alike along both curves, so the search for where they all touch drifts along them and misses;
// the curves themselves cross at an angle on the face they share, and their crossing is the
// corner. Past the end of the kept edge its curve runs on along its face (as an edge grown there
// would), and may lie a few microns off the other face there: within what the edges' ends keep.
#include "FaceChangeGroupCorners.h"

#include "FaceChangeGroupReadings.h"
#include "FaceChangeTools.h"

#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kwm::facechange {

namespace {

// Sweeps of projections onto each curve in turn: where two cross at an angle each sweep takes a
// good share off the distance to their crossing.
constexpr int kSweeps = 100;

} // namespace

bool KeptCrossing(const CornerFaces &faces, const gp_Pnt &from, gp_Pnt &at)
{
    std::vector<const KeptCurve *> curves;
    for (const KeptCurve &k : faces.kept)
        if (!k.seam)
            curves.push_back(&k);
    if (curves.size() != 2)
        return false;
    gp_Pnt p = from;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        const gp_Pnt was = p;
        for (const KeptCurve *k : curves) {
            double t = 0, d = 0;
            if (!ProjectOnCurve(k->curve, p, t, d))
                return false;
            p = k->curve->Value(t);
        }
        if (p.Distance(was) <= 1e-13 * (1 + p.XYZ().Modulus()))
            break;
    }
    // Of the two feet there, the one nearest every surface; each curve within what its edge's
    // end keeps, every surface within the least of those, and the normals of each pair that
    // touches agreeing as the point of touch asks.
    double keeps = std::numeric_limits<double>::infinity();
    for (const KeptCurve *k : curves)
        keeps = std::min(keeps, k->tolerance);
    double best = std::numeric_limits<double>::infinity();
    gp_Pnt foot;
    for (const KeptCurve *k : curves) {
        double t = 0, d = 0;
        if (!ProjectOnCurve(k->curve, p, t, d))
            return false;
        const gp_Pnt q = k->curve->Value(t);
        double worst = 0;
        for (const Handle(Geom_Surface) &s : faces.surfaces)
            worst = std::max(worst, Distance(s, q));
        if (worst < best) {
            best = worst;
            foot = q;
        }
    }
    if (!(best <= keeps))
        return false;
    for (const KeptCurve *k : curves) {
        double t = 0, d = 0;
        if (!ProjectOnCurve(k->curve, foot, t, d) || d > k->tolerance)
            return false;
    }
    std::vector<gp_Dir> n(faces.surfaces.size());
    for (size_t k = 0; k < faces.surfaces.size(); ++k) {
        gp_Pnt q;
        double u = 0, v = 0;
        if (!Project(faces.surfaces[k], foot, q, &u, &v) || !Nearest(faces.surfaces[k], foot, u, v, q, n[k]))
            return false;
    }
    for (const auto &[a, b] : faces.touching)
        if (gp_Vec(n[a]).Crossed(gp_Vec(n[b])).Magnitude() > kTouchAngle + faces.angle)
            return false;
    at = foot;
    return true;
}

} // namespace kwm::facechange
