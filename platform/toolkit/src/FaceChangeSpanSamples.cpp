// A group solved by keep holds its edges at evenly spread samples. A patch of high degree can
// hold a short end span with a pole row of its own every few hundredths of a millimetre, where the
// samples lie tenths apart (Bottom's boss side patch: degree 11 along its edge, a last span a
// thirtieth of the edge with 11 rows 0.06 apart, two samples in it): the rows between samples
// move freely, and the patch turns off its neighbour there (1.25e-4 rad at 0.984 of the edge,
// 1e-4 kept). On the square-frame try by keep on the finer field, such an edge gets a sample at
// each pole row that has none.
#include "FaceChangeSpanSamples.h"

#include <TColStd_Array1OfReal.hxx>

#include <algorithm>
#include <cmath>
#include <set>

namespace kwm::facechange {

std::vector<double> Knots(const Handle(Geom_BSplineSurface) &s, bool alongU)
{
    std::vector<double> k(alongU ? s->NbUKnots() : s->NbVKnots());
    for (size_t i = 0; i < k.size(); ++i)
        k[i] = alongU ? s->UKnot(int(i) + 1) : s->VKnot(int(i) + 1);
    return k;
}

std::vector<double> Greville(const Handle(Geom_BSplineSurface) &s, bool alongU)
{
    const int n = alongU ? s->NbUPoles() : s->NbVPoles();
    const int degree = alongU ? s->UDegree() : s->VDegree();
    TColStd_Array1OfReal flat(1, n + degree + 1);
    if (alongU)
        s->UKnotSequence(flat);
    else
        s->VKnotSequence(flat);
    std::vector<double> out(n);
    for (int i = 1; i <= n; ++i) {
        double g = 0;
        for (int k = 1; k <= degree; ++k)
            g += flat(i + k);
        out[i - 1] = g / degree;
    }
    return out;
}

std::vector<int> PoleRowUnits(const Handle(Geom_BSplineSurface) &s, const Handle(Geom2d_Curve) &pc, double first,
                              double last, int units, int spacing)
{
    std::vector<int> out;
    if (s.IsNull() || pc.IsNull() || !(last > first) || units <= 0 || spacing <= 0)
        return out;
    const gp_Pnt2d a = pc->Value(first), b = pc->Value(last), m = pc->Value(0.5 * (first + last));
    double u0, u1, v0, v1;
    s->Bounds(u0, u1, v0, v1);
    // Along v where u stands still, along u where v does; the parameter curve a straight run.
    const double still = 1e-12 * std::max(1.0, std::max(u1 - u0, v1 - v0));
    bool alongV = false;
    if (std::abs(a.X() - b.X()) <= still && std::abs(a.X() - m.X()) <= still)
        alongV = true;
    else if (!(std::abs(a.Y() - b.Y()) <= still && std::abs(a.Y() - m.Y()) <= still))
        return out;
    const double wa = alongV ? a.Y() : a.X(), wb = alongV ? b.Y() : b.X(), wm = alongV ? m.Y() : m.X();
    if (std::abs(wb - wa) <= still || std::abs(wm - 0.5 * (wa + wb)) > 1e-9 * std::abs(wb - wa))
        return out;
    std::set<int> at;
    for (double g : Greville(s, !alongV)) {
        const double share = (g - wa) / (wb - wa);
        if (share <= 0 || share >= 1)
            continue;
        const int unit = int(std::lround(share * units));
        if (unit > 0 && unit < units && unit % spacing != 0)
            at.insert(unit);
    }
    out.assign(at.begin(), at.end());
    return out;
}

} // namespace kwm::facechange
