#include "FaceChangeNearEnds.h"

#include "FaceChangeEndTurns.h"

#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>

namespace kwm::facechange {

namespace {

// Where one derivative is this share of the other or less, the surface closes to a point: its
// normal there depends on the way in.
constexpr double kAtAPole = 1e-5;

} // namespace

const std::array<double, 12> &SharesNearEnds()
{
    static const std::array<double, 12> shares = [] {
        std::array<double, 12> out{};
        for (int k = 0; k < 6; ++k) {
            out[2 * k] = std::ldexp(1.0, -8 - k);
            out[2 * k + 1] = 1.0 - out[2 * k];
        }
        return out;
    }();
    return shares;
}

std::optional<double> AngleAlongCurves(const TopoDS_Shape &a, const TopoDS_Shape &b, const TopoDS_Shape &edge,
                                       double share)
{
    gp_Vec n[2];
    const TopoDS_Shape faces[2] = {a, b};
    for (int k = 0; k < 2; ++k) {
        const TopoDS_Face &face = TopoDS::Face(faces[k]);
        const TopoDS_Edge e = EdgeInFace(face, edge);
        if (e.IsNull() || BRep_Tool::IsClosed(e, face))
            return std::nullopt;
        double f = 0, l = 0;
        const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, face, f, l);
        const Handle(Geom_Surface) s = BRep_Tool::Surface(face);
        if (pc.IsNull() || s.IsNull())
            return std::nullopt;
        const gp_Pnt2d q = pc->Value(share <= 0 ? f : share >= 1 ? l : f + (l - f) * share);
        gp_Pnt p;
        gp_Vec su, sv;
        s->D1(q.X(), q.Y(), p, su, sv);
        const double lo = std::min(su.Magnitude(), sv.Magnitude()), hi = std::max(su.Magnitude(), sv.Magnitude());
        n[k] = su.Crossed(sv);
        if (lo <= kAtAPole * hi || n[k].Magnitude() <= 0)
            return std::nullopt;
    }
    const double t = n[0].Angle(n[1]);
    return std::min(t, M_PI - t);
}

} // namespace kwm::facechange
