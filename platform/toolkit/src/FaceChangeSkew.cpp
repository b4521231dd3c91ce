#include "FaceChangeSkew.h"

#include <gp_Pnt.hxx>

namespace kwm::facechange {

bool SkewRowAgainst(const gp_Vec &su, const gp_Vec &sv, const gp_Vec &n, const Handle(Geom_Surface) &was, double u,
                    double v, const gp_Dir &wasNormal, SkewRow &row)
{
    gp_Pnt p;
    gp_Vec wu, wv;
    was->D1(u, v, p, wu, wv);
    const double l = su.Magnitude() * sv.Magnitude(), lw = wu.Magnitude() * wv.Magnitude();
    if (!(l > 1e-300) || !(lw > 1e-300))
        return false;
    // d((su x sv) . n) = d(su) . (sv x n) + d(sv) . (n x su), over the lengths as they stand.
    row.a = sv.Crossed(n) / l;
    row.b = n.Crossed(su) / l;
    row.off = su.Crossed(sv).Dot(n) / l - wu.Crossed(wv).Dot(gp_Vec(wasNormal)) / lw;
    return true;
}

} // namespace kwm::facechange
