#include "FinCurves.h"

#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_ElementarySurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_Surface.hxx>
#include <ShapeAnalysis_Curve.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <Standard_Failure.hxx>
#include <gp_Ax2d.hxx>
#include <gp_Trsf2d.hxx>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lxk {

namespace {

// Closer than this to the edge's curve, a projection gives the same face.
constexpr double kStray = 1e-7;
// How far past the edge's tolerance a kept curve may have strayed.
constexpr double kLeeway = 5;

}  // namespace

bool FinCurves::SimilarParameters(const Handle(Geom_Surface) & theirs, const Handle(Geom_Surface) & ours,
                                  const gp_Pnt2d& c, const std::vector<gp_Pnt2d>& checks, gp_Trsf2d& map,
                                  bool& turned) {
  ShapeAnalysis_Surface sas(ours);
  auto image = [&](const gp_Pnt2d& q) { return sas.ValueOfUV(theirs->Value(q.X(), q.Y()), kStray); };
  double pu = ours->IsUPeriodic() ? ours->UPeriod() : 0, pv = ours->IsVPeriodic() ? ours->VPeriod() : 0;
  auto wrap = [](double d, double per) { return per > 0 ? d - per * std::round(d / per) : d; };
  gp_Pnt2d ic = image(c);
  const double h = 1e-3;
  gp_Pnt2d iu = image(gp_Pnt2d(c.X() + h, c.Y())), iv = image(gp_Pnt2d(c.X(), c.Y() + h));
  gp_Vec2d eu(wrap(iu.X() - ic.X(), pu) / h, wrap(iu.Y() - ic.Y(), pv) / h);
  gp_Vec2d ev(wrap(iv.X() - ic.X(), pu) / h, wrap(iv.Y() - ic.Y(), pv) / h);
  auto unit = [](double x) { return std::abs(std::abs(x) - 1) < 1e-6; };
  if (!unit(eu.X()) || !unit(ev.Y()) || std::abs(eu.Y()) > 1e-6 || std::abs(ev.X()) > 1e-6) return false;
  gp_Trsf2d turn;
  bool su = eu.X() < 0, sv = ev.Y() < 0;
  if (su && sv)
    turn.SetRotation(gp_Pnt2d(0, 0), M_PI);
  else if (su || sv)
    turn.SetMirror(gp_Ax2d(gp_Pnt2d(0, 0), su ? gp_Dir2d(0, 1) : gp_Dir2d(1, 0)));
  turned = su || sv;
  gp_Trsf2d shift;
  shift.SetTranslation(gp_Vec2d(c.Transformed(turn), ic));
  map = shift * turn;
  for (const gp_Pnt2d& q : checks) {
    gp_Pnt2d m = q.Transformed(map);
    gp_Pnt p = theirs->Value(q.X(), q.Y());
    if (p.Distance(ours->Value(m.X(), m.Y())) > 1e-9 * std::max(1.0, p.XYZ().Modulus())) return false;
  }
  return true;
}

FinCurves::OfFace::OfFace(const TopoDS_Face& F, const Geom& surface)
    : m_face(F), m_theirs(BRep_Tool::Surface(F)), m_ours(surface.Surface()) {
  m_freeForm = !m_ours.IsNull() && !m_ours->IsKind(STANDARD_TYPE(Geom_ElementarySurface));
}

Handle(Geom2d_Curve) FinCurves::OfFace::Capture(const TopoDS_Edge& E, const Edge& edge) {
  if (m_theirs.IsNull() || m_ours.IsNull() || m_carry == 0 || BRep_Tool::IsClosed(E, m_face) ||
      BRep_Tool::Degenerated(E))
    return nullptr;
  try {
    double a, z;
    Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(E, m_face, a, z);
    if (pc.IsNull() || !(z > a)) return nullptr;
    // On a free-form surface a projection of the edge's curve may stray in its
    // own way (recognised curves, surfaces of uneven parameters): the shape's
    // curve is kept there always.
    if (!m_freeForm) {
      double c0, c1;
      Handle(Geom_Curve) theirs = BRep_Tool::Curve(E, c0, c1);
      if (theirs.IsNull()) return nullptr;
      double worst = 0;
      for (int i = 0; i <= 16 && worst <= kStray; ++i) {
        gp_Pnt2d uv = pc->Value(a + (z - a) * i / 16);
        worst = std::max(worst, m_theirs->Value(uv.X(), uv.Y()).Distance(theirs->Value(c0 + (c1 - c0) * i / 16)));
      }
      if (worst <= kStray) return nullptr;
    }
    if (m_carry < 0) {
      bool same = true;
      for (int i = 0; same && i <= 16; ++i) {
        gp_Pnt2d uv = pc->Value(a + (z - a) * i / 16);
        gp_Pnt p = m_theirs->Value(uv.X(), uv.Y());
        same = p.Distance(m_ours->Value(uv.X(), uv.Y())) <= 1e-9 * std::max(1.0, p.XYZ().Modulus());
      }
      std::vector<gp_Pnt2d> along;
      for (int i = 0; i <= 16; ++i) along.push_back(pc->Value(a + (z - a) * i / 16));
      bool turned = false;
      m_carry = same ? 1 : SimilarParameters(m_theirs, m_ours, along[8], along, m_map, turned) ? 2 : 0;
      if (m_carry == 0) return nullptr;
    }
    Handle(Geom2d_Curve) ours = Handle(Geom2d_Curve)::DownCast(m_carry == 1 ? pc->Copy() : pc->Transformed(m_map));
    // Running with our curve (a recognised curve may run against the shape's).
    if (!edge.sense) {
      double ra = ours->ReversedParameter(z), rz = ours->ReversedParameter(a);
      ours = ours->Reversed();
      a = ra;
      z = rz;
    }
    return new Geom2d_TrimmedCurve(ours, a, z);
  } catch (const Standard_Failure&) {
    return nullptr;
  }
}

bool FinCurves::Put(const TopoDS_Edge& E, const TopoDS_Face& F, const Handle(Geom2d_Curve) & pcurve) {
  if (pcurve.IsNull() || BRep_Tool::IsClosed(E, F)) return false;
  try {
    double t0, t1;
    Handle(Geom_Curve) c = BRep_Tool::Curve(E, t0, t1);
    Handle(Geom_Surface) surf = BRep_Tool::Surface(F);
    if (c.IsNull() || surf.IsNull()) return false;
    const double p0 = pcurve->FirstParameter(), p1 = pcurve->LastParameter();
    const double eps = 1e-12 * std::max({1.0, std::abs(t0), std::abs(t1)});
    const double tol = BRep_Tool::Tolerance(E);
    // The shape's curve may have strayed a little past its edge's tolerance
    // (the file's checker looks at fewer points): the edge then takes the
    // stray as its tolerance. Far past it, the curve is no longer the edge's.
    auto near = [&](double worst) { return worst <= kLeeway * tol + 1e-9; };
    // Over the edge's interval at the same parameters (an edge split since
    // keeps a part of its curve's).
    double worst = 0;
    bool sameParameter = p0 <= t0 + eps && t1 <= p1 + eps;
    for (int i = 0; sameParameter && i <= 32; ++i) {
      double t = t0 + (t1 - t0) * i / 32;
      gp_Pnt2d uv = pcurve->Value(t);
      worst = std::max(worst, surf->Value(uv.X(), uv.Y()).Distance(c->Value(t)));
      sameParameter = near(worst);
    }
    if (!sameParameter) {
      // Our curve parameterised otherwise (a recognised curve): the whole of
      // the kept curve must lie along the edge, end to end.
      if (std::abs(p0 - t0) <= eps && std::abs(p1 - t1) <= eps) return false;
      ShapeAnalysis_Curve sac;
      worst = 0;
      for (int i = 0; i <= 32 && near(worst); ++i) {
        gp_Pnt2d uv = pcurve->Value(p0 + (p1 - p0) * i / 32);
        gp_Pnt p = surf->Value(uv.X(), uv.Y()), on;
        double t = t0 + (t1 - t0) * i / 32;
        worst = std::max(worst, i == 0 || i == 32 ? p.Distance(c->Value(t)) : sac.Project(c, p, tol, on, t, t0, t1, false));
      }
      if (!near(worst)) return false;
    }
    Handle(Geom2d_Curve) put = Handle(Geom2d_Curve)::DownCast(pcurve->Copy());
    double a, z;
    Handle(Geom2d_Curve) had = BRep_Tool::CurveOnSurface(E, F, a, z);
    if (!had.IsNull()) {
      gp_Vec2d shift(put->Value(sameParameter ? t0 : p0), had->Value(a));
      Handle(Geom_Surface) base = surf;  // a trimmed periodic surface keeps its period
      while (auto tr = Handle(Geom_RectangularTrimmedSurface)::DownCast(base)) base = tr->BasisSurface();
      double pu = base->IsUPeriodic() ? base->UPeriod() : 0, pv = base->IsVPeriodic() ? base->VPeriod() : 0;
      shift.SetX(pu > 0 ? pu * std::round(shift.X() / pu) : 0);
      shift.SetY(pv > 0 ? pv * std::round(shift.Y() / pv) : 0);
      if (shift.Magnitude() > 0) put->Translate(shift);
    }
    BRep_Builder B;
    if (sameParameter) {
      B.UpdateEdge(E, put, F, std::max(tol, worst));
      B.Range(E, F, t0, t1);
      return true;
    }
    // Made to run with our curve, its trace kept.
    B.UpdateEdge(E, put, F, tol);
    B.Range(E, F, p0, p1);
    B.SameRange(E, false);
    B.SameParameter(E, false);
    BRepLib::SameParameter(E, tol);
    if (BRep_Tool::SameParameter(E) && near(BRep_Tool::Tolerance(E))) return true;
    if (!had.IsNull()) {  // as it was
      B.UpdateEdge(E, had, F, tol);
      B.Range(E, F, a, z);
    }
    B.SameRange(E, true);
    B.SameParameter(E, true);
    return false;
  } catch (const Standard_Failure&) {
    return false;
  }
}

}  // namespace lxk
