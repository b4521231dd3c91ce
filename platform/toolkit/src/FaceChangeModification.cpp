#include "FaceChangeModification.h"

#include "FaceChangeAlongPatchCurve2d.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeSlide.h"
#include "FaceChangeTools.h"
#include "PlaneCurveStore.h"

#include <BRep_Tool.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomProjLib.hxx>
#include <Precision.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <ShapeConstruct_ProjectCurveOnSurface.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopAbs.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt2d.hxx>
#include <gp_Vec2d.hxx>

#include <algorithm>
#include <cmath>
#include <lithocore/lx_face_surface.h>
#include <lithocore/lx_edge_curve.h>
#include <lithocore/lx_type_of.h>

namespace kwm {

namespace {

// How far the parameter curve on the surface strays from the curve at the same parameters (at
// 17 points along the range).
double Strays(const Handle(Geom2d_Curve) &c2, const Handle(Geom_Curve) &c3, double first, double last,
              const Handle(Geom_Surface) &s)
{
    constexpr int kSamples = 16;
    double most = 0;
    for (int k = 0; k <= kSamples; ++k) {
        const double t = first + (last - first) * k / kSamples;
        const gp_Pnt2d uv = c2->Value(t);
        most = std::max(most, s->Value(uv.X(), uv.Y()).Distance(c3->Value(t)));
    }
    return most;
}

} // namespace

Standard_Boolean FaceChangeModification::NewSurface(const TopoDS_Face &F, Handle(Geom_Surface) & S,
                                                    TopLoc_Location &L, Standard_Real &Tol,
                                                    Standard_Boolean &RevWires, Standard_Boolean &RevFace)
{
    const Handle(Geom_Surface) *s = surfaces.Seek(F);
    if (!s)
        return Standard_False;
    S = *s;
    L = TopLoc_Location();
    Tol = BRep_Tool::Tolerance(F);
    // New surfaces are built with the old surface's sense, so the face keeps
    // its orientation and its wires.
    RevWires = Standard_False;
    RevFace = Standard_False;
    return Standard_True;
}

Standard_Boolean FaceChangeModification::NewCurve(const TopoDS_Edge &E, Handle(Geom_Curve) & C, TopLoc_Location &L,
                                                  Standard_Real &Tol)
{
    const Handle(Geom_Curve) *c = curves.Seek(E);
    if (!c)
        return Standard_False;
    C = *c;
    L = TopLoc_Location();
    Tol = BRep_Tool::Tolerance(E);
    return Standard_True;
}

Standard_Boolean FaceChangeModification::NewPoint(const TopoDS_Vertex &V, gp_Pnt &P, Standard_Real &Tol)
{
    const gp_Pnt *p = points.Seek(V);
    if (!p)
        return Standard_False;
    P = *p;
    Tol = BRep_Tool::Tolerance(V);
    return Standard_True;
}

Handle(Geom_Curve) FaceChangeModification::CurveOf(const TopoDS_Edge &E, double &first, double &last) const
{
    TopLoc_Location loc;
    Handle(Geom_Curve) c = lxs::EdgeCurve::Of(E, loc, first, last);
    if (!c.IsNull() && !loc.IsIdentity())
        c = Handle(Geom_Curve)::DownCast(c->Transformed(loc.Transformation()));
    if (const Handle(Geom_Curve) *nc = curves.Seek(E))
        c = *nc;
    if (const std::pair<double, double> *r = ranges.Seek(E)) {
        first = r->first;
        last = r->second;
    }
    return c;
}

Handle(Geom_Surface) FaceChangeModification::SurfaceOf(const TopoDS_Face &F) const
{
    if (const Handle(Geom_Surface) *s = surfaces.Seek(F))
        return *s;
    return OldSurface(F);
}

Handle(Geom_Surface) FaceChangeModification::OldSurface(const TopoDS_Face &F)
{
    TopLoc_Location loc;
    Handle(Geom_Surface) s = lxs::FaceSurface::Of(F, loc);
    if (!loc.IsIdentity())
        s = Handle(Geom_Surface)::DownCast(s->Transformed(loc.Transformation()));
    // Faces carry trimmed analytic surfaces: work on the unbounded ones.
    // (asked by type: a failed cast walks every class up from the surface's)
    while (!s.IsNull() && s->DynamicType() == lxs::TypeOf<Geom_RectangularTrimmedSurface>())
        s = static_cast<const Geom_RectangularTrimmedSurface &>(*s).BasisSurface();
    return s;
}

Standard_Boolean FaceChangeModification::NewCurve2d(const TopoDS_Edge &E, const TopoDS_Face &F, const TopoDS_Edge &,
                                                    const TopoDS_Face &, Handle(Geom2d_Curve) & C, Standard_Real &Tol)
{
    if (BentSeamCurve2d(E, F, C, Tol))
        return Standard_True;
    bool faceChanged = surfaces.IsBound(F);
    bool curveChanged = curves.IsBound(E);
    if (!faceChanged && !curveChanged) {
        // Only a new range can call for a new parameter curve (the old one read once for both).
        const std::pair<double, double> *range = ranges.Seek(E);
        if (!range)
            return Standard_False;
        double f0 = 0, f1 = 0;
        const Handle(Geom2d_Curve) old = PlaneCurveStore::CurveOnSurface(E, F, f0, f1);
        if (LengthenedStraight(E, old, *range, C, Tol))
            return Standard_True;
        // Else the old parameter curve still fits, unless the edge's new range runs past it (a
        // file's parameter curve shorter than its edge's curve, a vertex sliding past its end):
        // then made again from the curve below, over the new range.
        if (!RangePastCurve2d(old, f0, f1, *range))
            return Standard_False;
    }
    if (BRep_Tool::Degenerated(E)) {
        // A pole: the new surface keeps the old one's parameters, and so the
        // degenerate edge its parameter curve.
        double f0, f1;
        Handle(Geom2d_Curve) old = PlaneCurveStore::CurveOnSurface(E, F, f0, f1);
        if (old.IsNull())
            return Standard_False;
        C = Handle(Geom2d_Curve)::DownCast(old->Copy());
        Tol = BRep_Tool::Tolerance(E);
        return Standard_True;
    }
    // An edge moved rigidly with its face keeps its parameter curve exactly.
    const gp_Trsf *ft = faceTransforms.Seek(F);
    const gp_Trsf *et = edgeTransforms.Seek(E);
    if (ft && et && FaceChangeGeometry::SameTransform(*ft, *et) && std::abs(ft->ScaleFactor() - 1) < 1e-12) {
        double f0, f1;
        Handle(Geom2d_Curve) old = PlaneCurveStore::CurveOnSurface(E, F, f0, f1);
        if (!old.IsNull()) {
            C = facechange::As<Geom2d_Curve>(old->Copy());
            Tol = BRep_Tool::Tolerance(E);
            m_kept.push_back(C);
            m_keptSet.insert(C.get());
            return Standard_True;
        }
    }
    // An edge whose motion slides its unchanged face along itself keeps its parameter
    // curve there, shifted as the motion shifts the surface's parameters.
    gp_Vec2d slide;
    if (et && !faceChanged && std::abs(et->ScaleFactor() - 1) < 1e-12 &&
        FaceChangeSlide::InParameters(OldSurface(F), *et, slide)) {
        double f0, f1;
        Handle(Geom2d_Curve) old = PlaneCurveStore::CurveOnSurface(E, F, f0, f1);
        if (!old.IsNull()) {
            C = facechange::As<Geom2d_Curve>(old->Translated(slide));
            Tol = BRep_Tool::Tolerance(E);
            m_kept.push_back(C);
            m_slidSet.insert(C.get());
            return Standard_True;
        }
    }
    double first = 0, last = 0;
    Handle(Geom_Curve) c3 = CurveOf(E, first, last);
    Handle(Geom_Surface) s = SurfaceOf(F);
    if (c3.IsNull() || s.IsNull())
        return Standard_False;
    // A patch reshaped about its edges keeps its parameters, and the curves taken along its old
    // parameter curves fit them still: kept, where projecting would lose where a curve ends on a
    // pole (any parameter there is the same point, and the loop no longer closes there).
    if (alongPatches.IsBound(E) && OldCurve2dFits(E, F, c3, first, last, s, C)) {
        // (but on a patch the curve was not taken along, a projection where that runs nearer)
        facechange::ProjectedWhereNearer(c3, first, last, s, m_tolerance, std::max(BRep_Tool::Tolerance(E), m_tolerance), C);
        Tol = BRep_Tool::Tolerance(E);
        return Standard_True;
    }
    // The projection takes its closed forms from the kinds alone: a circle on a torus comes back
    // as one of the torus's meridians even where it is none (a plane's section a hair beside one:
    // 9.4e-3 off it on a tube of radius 3, though the circle lies within 1.3e-6 of the torus), and
    // the reach it answers is the closed form's. Where the answer strays from the curve past what
    // the edge held, or there is none, the curve's points are projected one by one, and the nearer
    // kept. The old curve shifted, where no projection answers, holds only where the new curve
    // runs along it (a curve taken from a reshaped patch beside a carried one need not: 0.43 off).
    const double near = std::max(BRep_Tool::Tolerance(E), m_tolerance);
    double reached = 0;
    Handle(Geom2d_Curve) c2 = GeomProjLib::Curve2d(c3, first, last, s, reached);
    Handle(Geom2d_Curve) shifted;
    if (c2.IsNull() && ShiftedOldCurve2d(E, F, et, shifted) && Strays(shifted, c3, first, last, s) <= near) {
        C = shifted;
        Tol = BRep_Tool::Tolerance(E);
        return Standard_True;
    }
    const double strays = c2.IsNull() ? Precision::Infinite() : Strays(c2, c3, first, last, s);
    if (strays > near) {
        Handle(Geom2d_Curve) byPoints;
        try {
            ShapeConstruct_ProjectCurveOnSurface project;
            project.Init(s, m_tolerance);
            double reachFirst = -1, reachLast = -1;
            if (!project.Perform(c3, first, last, byPoints, reachFirst, reachLast))
                byPoints.Nullify();
        } catch (const Standard_Failure &) {
            byPoints.Nullify();
        }
        const double other = byPoints.IsNull() ? Precision::Infinite() : Strays(byPoints, c3, first, last, s);
        if (other < strays) {
            c2 = byPoints;
            reached = std::max(reached, other);
        } else if (!c2.IsNull()) {
            reached = std::max(reached, strays);
        }
    }
    if (c2.IsNull() && !shifted.IsNull()) {
        C = shifted; // as near as any
        Tol = BRep_Tool::Tolerance(E);
        return Standard_True;
    }
    if (c2.IsNull())
        return Standard_False;
    // Keep the curve in the period its old one lay in, so wires stay closed and
    // the two curves of a seam stay one period apart.
    // The edge comes oriented as the face holds it: ask the old curve the same way.
    double of = 0, ol = 0;
    Handle(Geom2d_Curve) old = PlaneCurveStore::CurveOnSurface(E, F, of, ol);
    if (!old.IsNull()) {
        gp_Pnt2d po = old->Value(0.5 * (of + ol));
        gp_Pnt2d pn = c2->Value(0.5 * (first + last));
        const gp_Vec2d shift = facechange::WholePeriodShift(s, pn, po);
        if (shift.Magnitude() > 0)
            c2 = Handle(Geom2d_Curve)::DownCast(c2->Translated(shift));
    }
    C = c2;
    Tol = std::max(reached, m_tolerance * 1e-3);
    Tol = std::max(Tol, BRep_Tool::Tolerance(E));
    return Standard_True;
}

bool FaceChangeModification::OldCurve2dFits(const TopoDS_Edge &E, const TopoDS_Face &F, const Handle(Geom_Curve) &c3,
                                            double first, double last, const Handle(Geom_Surface) &s,
                                            Handle(Geom2d_Curve) &C) const
{
    double f0 = 0, f1 = 0;
    Handle(Geom2d_Curve) old = PlaneCurveStore::CurveOnSurface(E, F, f0, f1);
    const double slack = 1e-9 * (1 + std::abs(f1 - f0));
    if (old.IsNull() || std::min(first, last) < std::min(f0, f1) - slack || std::max(first, last) > std::max(f0, f1) + slack)
        return false;
    const double near = std::max(BRep_Tool::Tolerance(E), m_tolerance);
    constexpr int kChecks = 16;
    for (int k = 0; k <= kChecks; ++k) {
        const double t = first + (last - first) * k / kChecks;
        const gp_Pnt2d q = old->Value(t);
        if (s->Value(q.X(), q.Y()).Distance(c3->Value(t)) > near)
            return false;
    }
    C = Handle(Geom2d_Curve)::DownCast(old->Copy());
    return true;
}

bool FaceChangeModification::RangePastCurve2d(const Handle(Geom2d_Curve) &old, double f0, double f1,
                                              const std::pair<double, double> &range)
{
    if (old.IsNull() || old->IsPeriodic())
        return false;
    const double slack = 1e-9 * (1 + std::abs(f1 - f0));
    return std::min(range.first, range.second) < old->FirstParameter() - slack ||
           std::max(range.first, range.second) > old->LastParameter() + slack;
}

bool FaceChangeModification::LengthenedStraight(const TopoDS_Edge &E, const Handle(Geom2d_Curve) &old,
                                                const std::pair<double, double> &range, Handle(Geom2d_Curve) &C,
                                                double &Tol)
{
    auto straight = facechange::AsLeaf<Geom2d_BSplineCurve>(old);
    if (straight.IsNull() || straight->Degree() != 1 || straight->NbPoles() != 2 || straight->IsRational())
        return false;
    const double k0 = straight->FirstParameter(), k1 = straight->LastParameter();
    const double lo = std::min(range.first, range.second), hi = std::max(range.first, range.second);
    if (lo >= k0 && hi <= k1)
        return false;
    // The same line at the same parameters, its ends where the new range needs them.
    const double a = std::min(lo, k0), b = std::max(hi, k1);
    const gp_Pnt2d p0 = straight->Value(k0);
    const gp_Vec2d step(p0, straight->Value(k1));
    TColgp_Array1OfPnt2d poles(1, 2);
    poles(1) = p0.Translated(step * ((a - k0) / (k1 - k0)));
    poles(2) = p0.Translated(step * ((b - k0) / (k1 - k0)));
    TColStd_Array1OfReal knots(1, 2);
    knots(1) = a;
    knots(2) = b;
    TColStd_Array1OfInteger mults(1, 2);
    mults.Init(2);
    C = new Geom2d_BSplineCurve(poles, knots, mults, 1);
    Tol = BRep_Tool::Tolerance(E);
    return true;
}

bool FaceChangeModification::ShiftedOldCurve2d(const TopoDS_Edge &E, const TopoDS_Face &F, const gp_Trsf *motion,
                                               Handle(Geom2d_Curve) &C) const
{
    double f0 = 0, f1 = 0;
    Handle(Geom2d_Curve) old = PlaneCurveStore::CurveOnSurface(E, F, f0, f1);
    const Handle(Geom_Surface) was = OldSurface(F), now = SurfaceOf(F);
    if (old.IsNull() || was.IsNull() || now.IsNull() ||
        (motion && motion->Form() != gp_Identity && !facechange::OnlyTranslates(*motion)))
        return false;
    const gp_Vec t = motion ? gp_Vec(motion->TranslationPart()) : gp_Vec(0, 0, 0);
    // The shift that takes the middle where the motion takes it, found on the new surface.
    const gp_Pnt2d mid = old->Value(0.5 * (f0 + f1));
    GeomAPI_ProjectPointOnSurf onto(was->Value(mid.X(), mid.Y()).Translated(t), now);
    if (!onto.IsDone() || onto.NbPoints() == 0)
        return false;
    double u = 0, v = 0;
    onto.LowerDistanceParameters(u, v);
    const gp_Vec2d shift(u - mid.X(), v - mid.Y());
    // It must hold all along the edge, and a little past its ends where its vertices slide.
    const double tol = std::max(BRep_Tool::Tolerance(E), 1e-9);
    for (int k = -2; k <= 18; ++k) {
        const double at = f0 + (f1 - f0) * k / 16.0;
        if (at < old->FirstParameter() || at > old->LastParameter())
            continue;
        const gp_Pnt2d q = old->Value(at);
        if (was->Value(q.X(), q.Y()).Translated(t).Distance(now->Value(q.X() + shift.X(), q.Y() + shift.Y())) > tol)
            return false;
    }
    C = Handle(Geom2d_Curve)::DownCast(shift.Magnitude() > 0 ? old->Translated(shift) : old->Copy());
    return !C.IsNull();
}

Standard_Boolean FaceChangeModification::NewParameter(const TopoDS_Vertex &V, const TopoDS_Edge &E, Standard_Real &P,
                                                      Standard_Real &Tol)
{
    const std::pair<double, double> *r = ranges.Seek(E);
    if (!r)
        return Standard_False;
    TopoDS_Vertex vf, vl;
    TopExp::Vertices(TopoDS::Edge(E.Oriented(TopAbs_FORWARD)), vf, vl);
    if (!vf.IsSame(vl)) {
        P = V.IsSame(vf) ? r->first : r->second;
    } else {
        // A closed edge: the vertex's orientation within the forward edge tells the end.
        TopAbs_Orientation o = V.Orientation();
        if (E.Orientation() == TopAbs_REVERSED)
            o = TopAbs::Reverse(o);
        P = o == TopAbs_REVERSED ? r->second : r->first;
    }
    Tol = BRep_Tool::Tolerance(V);
    return Standard_True;
}

GeomAbs_Shape FaceChangeModification::Continuity(const TopoDS_Edge &E, const TopoDS_Face &F1, const TopoDS_Face &F2,
                                                 const TopoDS_Edge &, const TopoDS_Face &, const TopoDS_Face &)
{
    if (const GeomAbs_Shape *c = continuities.Seek(E))
        return *c;
    return BRep_Tool::Continuity(E, F1, F2);
}

} // namespace kwm
