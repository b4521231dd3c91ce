// The sense and span of an edge's new curve, told apart from an edge that shrinks to nothing or
// turns over. A curve made anew where two faces cross (a free-form intersection above all) may
// be parameterised either way along the edge, whatever its tangent at one point says, so its
// vertices' parameters can come out in the reverse order although the edge keeps its length and
// its way. An arc whose ends each move on a little may grow or shrink by much more than a
// quarter turn (a half hole whose cutting plane moves across its axis) and still be the arc it
// was.
#include "FaceChangeBody.h"
#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <Geom_Circle.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

namespace kwm {

using namespace facechange;

bool FaceChangeBody::RunAsBefore(const TopoDS_Edge &edge, Handle(Geom_Curve) &curve, const gp_Pnt &first,
                                 const gp_Pnt &last, double &tf, double &tl)
{
    const double least = 10 * m_tol;
    if (curve.IsNull() || curve->IsPeriodic() || !m_mod->curves.IsBound(edge))
        return false;
    TopoDS_Vertex vf, vl;
    TopExp::Vertices(edge, vf, vl);
    if (vf.IsNull() || vl.IsNull() || vf.IsSame(vl))
        return false;
    // The vertices keep their order along the edge: the chord between them runs as it ran, and
    // as each moved face's motion takes it (a face turned over in its own plane turns its edges).
    const gp_Vec was(BRep_Tool::Pnt(vf), BRep_Tool::Pnt(vl)), now(first, last);
    if (was.Magnitude() <= least || now.Magnitude() <= least || was.Dot(now) <= 0)
        return false;
    const int e = m_ix->edges.FindIndex(edge);
    for (int f : FacesOfEdge(e))
        if (St(f).changed && St(f).trsf && was.Transformed(*St(f).trsf).Dot(now) <= 0)
            return false;
    Handle(Geom_Curve) reversed = curve->Reversed();
    double rf, rl, df, dl;
    if (!ProjectOnCurve(reversed, first, rf, df) || !ProjectOnCurve(reversed, last, rl, dl) || rl - rf < least)
        return false;
    curve = reversed;
    m_mod->curves.ChangeFind(edge) = curve;
    m_mod->edgeTransforms.UnBind(edge);
    tf = rf;
    tl = rl;
    return true;
}

bool FaceChangeBody::ArcGoesOn(const TopoDS_Edge &edge, const Handle(Geom_Curve) &curve, double of, double ol,
                               double tf, double tl) const
{
    double a = 0, b = 0;
    auto was = Handle(Geom_Circle)::DownCast(Basis(BRep_Tool::Curve(edge, a, b)));
    auto now = Handle(Geom_Circle)::DownCast(Basis(curve));
    // Only where the old and new parameters measure the same turn: circles of one sense and
    // origin (the same circle, or one carried along without turning).
    if (was.IsNull() || now.IsNull() ||
        was->Position().Direction().Dot(now->Position().Direction()) < 1 - 1e-9 ||
        was->Position().XDirection().Dot(now->Position().XDirection()) < 1 - 1e-9)
        return false;
    const double T = 2 * M_PI, least = 10 * m_tol / now->Radius();
    // Each end's own move along the circle, less than a quarter turn, and the span they leave
    // between them: the arc of the old one carried on, neither closed up nor gone round.
    const double df = ElCLib::InPeriod(tf - of, -M_PI, M_PI), dl = ElCLib::InPeriod(tl - ol, -M_PI, M_PI);
    const double span = (ol - of) + dl - df;
    return std::abs(df) < M_PI / 2 && std::abs(dl) < M_PI / 2 && span > least && span < T - least &&
           std::abs(span - (tl - tf)) < 1e-6;
}

} // namespace kwm
