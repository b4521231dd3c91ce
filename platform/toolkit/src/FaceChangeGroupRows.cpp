// What the group reshape asks of its fields at a sample (see the header).
#include "FaceChangeGroupRows.h"

#include "FaceChangeTools.h"

#include <algorithm>
#include <cmath>

namespace kwm::facechange {

namespace {

// A normal whose derivatives' cross is smaller than this share of their lengths' product is no
// measure: the surface folds to a point or a line there.
constexpr double kWellDefined = 1e-6;

} // namespace

bool WellDefinedNormal(const gp_Vec &su, const gp_Vec &sv)
{
    const double m = su.Crossed(sv).Magnitude(), l = su.Magnitude() * sv.Magnitude();
    return l > 1e-300 && m > kWellDefined * l;
}

void NormalTurnOfDerivatives(const gp_Vec &su, const gp_Vec &sv, const gp_Vec &across, gp_Vec &a, gp_Vec &b)
{
    // N = m / |m| with m = su x sv: dN = (dm - N (N . dm)) / |m|, and across . dN = t . dm with
    // t = (across - N (N . across)) / |m|; t . (dsu x sv) = dsu . (sv x t), t . (su x dsv) = dsv . (t x su).
    const gp_Vec m = su.Crossed(sv);
    const double l = m.Magnitude();
    a = b = gp_Vec(0, 0, 0);
    if (!(l > 1e-300))
        return;
    const gp_Vec N = m / l;
    const gp_Vec t = (across - N * N.Dot(across)) / l;
    a = sv.Crossed(t);
    b = t.Crossed(su);
}

bool NormalTurn(const Handle(Geom_Surface) &s, double u, double v, const gp_Vec &across, gp_Vec &w)
{
    gp_Pnt p;
    gp_Vec su, sv, suu, svv, suv;
    s->D2(u, v, p, su, sv, suu, svv, suv);
    if (!WellDefinedNormal(su, sv))
        return false;
    // The foot slides by the motion's tangential part: (du, dv) from the first fundamental form.
    const double E = su.Dot(su), F = su.Dot(sv), G = sv.Dot(sv), det = E * G - F * F;
    if (!(det > 1e-300))
        return false;
    // du = (G su - F sv) . dx / det, dv = (E sv - F su) . dx / det.
    const gp_Vec ru = (su * G - sv * F) / det, rv = (sv * E - su * F) / det;
    // d(su) = suu du + suv dv, d(sv) = suv du + svv dv; across . dN = a . d(su) + b . d(sv).
    gp_Vec a, b;
    NormalTurnOfDerivatives(su, sv, across, a, b);
    w = ru * (a.Dot(suu) + b.Dot(suv)) + rv * (a.Dot(suv) + b.Dot(svv));
    return true;
}

double Across(const gp_Vec &across, const gp_Vec &normal)
{
    const double l = across.Magnitude() * normal.Magnitude();
    return l > 1e-300 ? across.Dot(normal) / l : 0;
}

gp_Vec SquareToEdge(const gp_Vec &across, const gp_Vec &along)
{
    const double l = along.Magnitude();
    if (l <= 1e-300)
        return across;
    const gp_Vec a = along / l;
    return across - a * across.Dot(a);
}

double AcrossHeld(const gp_Vec &across, const gp_Vec &along, double square, double alongSin)
{
    const double l = along.Magnitude();
    if (l <= 1e-300)
        return across.Magnitude() * square;
    return SquareToEdge(across, along).Magnitude() * square + across.Dot(along) / l * alongSin;
}

double KeptDistance(double asRead, double edgeTol)
{
    return std::max(0.1 * edgeTol, std::min(asRead, kKeptGap));
}

bool Kept(double share, double angle)
{
    return share <= 1 && angle <= kTangentAsRead;
}

bool StillClosing(double share, double lastShare, double angle)
{
    constexpr double kNearShare = 4;   // how far past its keep a stall may still be settling
    constexpr double kFalling = 0.98;  // what a round must take the worst share down to at least
    return share > 1 && share < kNearShare && share < kFalling * lastShare && angle <= kTangentAsRead;
}

gp_Dir Facing(const gp_Dir &n, const gp_Dir &ref)
{
    return n.Dot(ref) < 0 ? n.Reversed() : n;
}

} // namespace kwm::facechange
