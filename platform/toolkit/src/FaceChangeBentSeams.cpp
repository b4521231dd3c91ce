// A seam no vertex of the body ends (one from a ring to a ring, as Open CASCADE needs it on a
// closed face the body's own loops do not cut) is no edge of the body's: where the change places
// one of its ends off its curve, the seam runs on its face from its other end to that one. A
// boss moved across its axis carries its seam, and the ring where the boss meets a round the
// change leaves takes the boss's carried seam's end with it (0.54 round from the round's own
// seam): the round's seam, from its ring above to there, bends round its face by that much.
#include "FaceChangeBody.h"

#include "FaceChangeModification.h"
#include "FaceChangeTools.h"
#include "PlaneCurveStore.h"

#include <BRep_Tool.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <lithocore/lx_edge_curve.h>

namespace kwm {

using namespace facechange;

namespace {

// Points the bent seam is fitted through, and its fit.
constexpr int kPoints = 33;
constexpr double kFit = 1e-9;

} // namespace

void FaceChangeBody::BendSeams()
{
    const double onTol = std::max(10 * m_tol, 1e-7);
    auto pointOf = [&](const TopoDS_Vertex &v) {
        const gp_Pnt *p = m_mod->points.Seek(v);
        return p ? *p : BRep_Tool::Pnt(v);
    };
    for (int edge = 1; edge <= m_ix->edges.Extent(); ++edge) {
        const std::vector<int> &faces = FacesOfEdge(edge);
        const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
        if (faces.size() != 1 || BRep_Tool::Degenerated(e) || m_mod->curves.IsBound(e))
            continue;
        const TopoDS_Vertex *ends[2];
        TopoDS_Vertex held[2];
        EndsOfEdge(edge, ends, held);
        if (ends[0]->IsNull() || ends[1]->IsNull() || ends[0]->IsSame(*ends[1]))
            continue;
        double f0 = 0, f1 = 0;
        const Handle(Geom_Curve) was = lxs::EdgeCurve::Of(e, f0, f1);
        if (was.IsNull())
            continue;
        // One end on the curve, the other the change placed off it (asked before the tags,
        // which are looked up in the body: a seam whose ends stay on it is most seams).
        double t = 0, d[2] = {0, 0};
        bool projected = true;
        for (int k = 0; k < 2; ++k)
            projected = projected && ProjectOnCurve(was, pointOf(*ends[k]), t, d[k]);
        if (!projected || (d[0] <= onTol) == (d[1] <= onTol))
            continue;
        const int moved = d[0] > onTol ? 0 : 1;
        if (Tag(e) != 0)
            continue;
        const TopoDS_Face &face = TopoDS::Face(m_ix->faces(faces[0]));
        if (St(faces[0]).changed || !ClosedOn(e, face) || Tag(*ends[0]) != 0 || Tag(*ends[1]) != 0)
            continue;
        const Handle(Geom_Surface) s = St(faces[0]).surface;
        const gp_Pnt to = pointOf(*ends[moved]);
        double u = 0, v = 0;
        gp_Pnt foot;
        if (!m_mod->points.IsBound(*ends[moved]) || !Project(s, to, foot, &u, &v) || foot.Distance(to) > onTol)
            continue;
        double a0 = 0, a1 = 0;
        const Handle(Geom2d_Curve) line =
            PlaneCurveStore::CurveOnSurface(TopoDS::Edge(e.Oriented(TopAbs_FORWARD)), face, a0, a1);
        if (line.IsNull())
            continue;
        // Its end in the face's parameters as read at the end that stays, the moved end's taken
        // in the same period as read there.
        gp_Pnt2d at[2] = {line->Value(a0), line->Value(a1)};
        const gp_Pnt2d moving(u, v);
        at[moved] = moving.Translated(WholePeriodShift(s, moving, at[moved]));
        TColgp_Array1OfPnt points(1, kPoints);
        TColStd_Array1OfReal params(1, kPoints);
        for (int k = 0; k < kPoints; ++k) {
            const double share = double(k) / (kPoints - 1);
            const gp_XY q = at[0].XY() * (1 - share) + at[1].XY() * share;
            points(k + 1) = s->Value(q.X(), q.Y());
            params(k + 1) = a0 + (a1 - a0) * share;
        }
        Handle(Geom_BSplineCurve) bent;
        try {
            GeomAPI_PointsToBSpline fit(points, params, 3, 8, GeomAbs_C2, kFit);
            if (!fit.IsDone())
                continue;
            bent = fit.Curve();
        } catch (const Standard_Failure &) {
            continue;
        }
        // On the face between the points too.
        bool on = true;
        for (int k = 0; k + 1 < kPoints && on; ++k)
            on = Distance(s, bent->Value(0.5 * (params(k + 1) + params(k + 2)))) <= onTol;
        if (!on)
            continue;
        TColgp_Array1OfPnt2d ends2d(1, 2);
        ends2d(1) = at[0];
        ends2d(2) = at[1];
        TColStd_Array1OfReal knots(1, 2);
        knots(1) = a0;
        knots(2) = a1;
        TColStd_Array1OfInteger mults(1, 2);
        mults.Init(2);
        m_mod->curves.Bind(e, bent);
        m_mod->edgeTransforms.UnBind(e);
        m_mod->bentSeams.Bind(e.Oriented(TopAbs_FORWARD), new Geom2d_BSplineCurve(ends2d, knots, mults, 1));
    }
}

bool FaceChangeModification::BentSeamCurve2d(const TopoDS_Edge &E, const TopoDS_Face &F, Handle(Geom2d_Curve) &C,
                                             double &Tol) const
{
    const Handle(Geom2d_Curve) *line = bentSeams.Seek(E);
    if (!line)
        return false;
    // The use asked one period from the forward one's as read.
    double f0 = 0, f1 = 0, g0 = 0, g1 = 0;
    const Handle(Geom2d_Curve) asked = PlaneCurveStore::CurveOnSurface(E, F, f0, f1);
    const Handle(Geom2d_Curve) forward =
        PlaneCurveStore::CurveOnSurface(TopoDS::Edge(E.Oriented(TopAbs_FORWARD)), F, g0, g1);
    if (asked.IsNull() || forward.IsNull())
        return false;
    const gp_Vec2d shift(forward->Value(0.5 * (g0 + g1)), asked->Value(0.5 * (f0 + f1)));
    C = Handle(Geom2d_Curve)::DownCast((*line)->Translated(shift));
    Tol = std::max(BRep_Tool::Tolerance(E), m_tolerance);
    return true;
}

double FaceChangeBody::OldPeriod(const TopoDS_Edge &edge, double period)
{
    double a = 0, b = 0;
    const Handle(Geom_Curve) was = lxs::EdgeCurve::Of(edge, a, b);
    return !was.IsNull() && was->IsPeriodic() ? was->Period() : period;
}

} // namespace kwm
