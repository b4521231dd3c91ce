// A patch's tilt against a neighbour's tangent plane in a square frame of it (see the header).
#include "FaceChangeTilt.h"

#include "FaceChangeGroupRows.h"

namespace kwm::facechange {

namespace {

// An edge within this sine of its neighbour's normal lays no direction in its tangent plane.
constexpr double kLaid = 1e-6;

} // namespace

bool TiltFrame(const gp_Vec &edge, const gp_Dir &n, gp_Vec t[2])
{
    const double l = edge.Magnitude();
    if (!(l > 1e-300))
        return false;
    const gp_Vec nv(n);
    const gp_Vec laid = edge / l - nv * nv.Dot(edge / l);
    if (laid.Magnitude() <= kLaid)
        return false;
    t[1] = laid.Normalized();
    t[0] = nv.Crossed(t[1]);
    return true;
}

bool TiltAgainst(const gp_Vec &su, const gp_Vec &sv, double sense, const gp_Dir &n, const gp_Vec &edge,
                 double tilt[2])
{
    gp_Vec t[2];
    if (!WellDefinedNormal(su, sv) || !TiltFrame(edge, n, t))
        return false;
    const gp_Vec p = su.Crossed(sv).Normalized() * sense;
    tilt[0] = p.Dot(t[0]);
    tilt[1] = p.Dot(t[1]);
    return true;
}

bool TiltRowAlong(const gp_Vec &su, const gp_Vec &sv, double sense, const gp_Vec &t, const Handle(Geom_Surface) &s,
                  double u, double v, bool turned, TiltRow &row)
{
    if (!WellDefinedNormal(su, sv))
        return false;
    const gp_Vec p = su.Crossed(sv).Normalized() * sense;
    row.now = p.Dot(t);
    NormalTurnOfDerivatives(su, sv, t, row.a, row.b);
    row.a *= sense;
    row.b *= sense;
    // As the foot slides, the frame turns with the neighbour's normal: with the patch's normal
    // near the neighbour's, p . dt = -t . dn, n the neighbour's normal as it faced.
    row.slides = NormalTurn(s, u, v, t, row.w);
    if (row.slides)
        row.w *= turned ? 1 : -1;
    return true;
}

} // namespace kwm::facechange
