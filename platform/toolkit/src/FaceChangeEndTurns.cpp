#include "FaceChangeEndTurns.h"

#include "FaceChangeTools.h"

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
#include <optional>

namespace kwm::facechange {

namespace {

// Where one derivative is this share of the other or less, the surface closes to a point: its
// normal there depends on the way in.
constexpr double kAtAPole = 1e-5;

// The angle between the faces' normals (either sense) at the first or last end of the edge,
// along each face's parameter curve; none where either is no measure there.
std::optional<double> AngleAtEnd(const TopoDS_Shape &a, const TopoDS_Shape &b, const TopoDS_Shape &edge, bool last)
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
        const gp_Pnt2d q = pc->Value(last ? l : f);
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

} // namespace

TopoDS_Edge EdgeInFace(const TopoDS_Shape &face, const TopoDS_Shape &edge)
{
    TopoDS_Edge out;
    ForEachEdge(face, [&](const TopoDS_Edge &e) {
        if (out.IsNull() && e.IsSame(edge))
            out = e;
    });
    return out;
}

bool EndsMeetAsRead(const TopoDS_Shape &wasA, const TopoDS_Shape &wasB, const TopoDS_Shape &was, const TopoDS_Shape &isA,
                    const TopoDS_Shape &isB, const TopoDS_Shape &is, double widest, double turn)
{
    for (bool last : {false, true}) {
        const std::optional<double> after = AngleAtEnd(isA, isB, is, last);
        if (after && *after > std::max(widest, AngleAtEnd(wasA, wasB, was, last).value_or(0.0)) + turn)
            return false;
    }
    return true;
}

} // namespace kwm::facechange
