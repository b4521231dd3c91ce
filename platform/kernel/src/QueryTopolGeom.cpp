#include "QueryTopolGeom.h"

#include <algorithm>
#include <cmath>

#include "BodyStore.h"
#include "GeomStore.h"

namespace lxk {

const Geom& QueryTopolGeom::SurfaceOf(const Face& f) {
  Geom* g = Session::Get().Find<Geom>(f.surface);
  Require(g != nullptr && g->IsSurface(), LX_ERROR_not_found);
  return *g;
}

const Geom& QueryTopolGeom::CurveOf(const Edge& e) {
  Geom* g = Session::Get().Find<Geom>(e.curve);
  Require(g != nullptr && g->IsCurve(), LX_ERROR_not_found);
  return *g;
}

gp_Vec QueryTopolGeom::FaceNormal(const Face& f, const gp_Pnt& p) {
  const Geom& s = SurfaceOf(f);
  double u = 0, v = 0, d = 0;
  s.SurfParams(p, u, v, d);
  gp_Vec n = s.SurfDeriv(u, v, 1, 0).Crossed(s.SurfDeriv(u, v, 0, 1));
  Require(n.Magnitude() > 1e-300, LX_ERROR_general);
  n.Normalize();
  return f.sense ? n : -n;
}

gp_Vec QueryTopolGeom::EdgeTangent(const Edge& e, double t) {
  gp_Vec d[2];
  CurveOf(e).CurveDerivs(t, 1, d);
  Require(d[1].Magnitude() > 1e-300, LX_ERROR_general);
  d[1].Normalize();
  return e.sense ? d[1] : -d[1];
}

std::vector<double> QueryTopolGeom::EdgeSamples(const Edge& e, int n) {
  std::vector<double> ts;
  for (int i = 1; i <= n; ++i) ts.push_back(e.t0 + (e.t1 - e.t0) * i / (n + 1));
  return ts;
}

double QueryTopolGeom::IntoInterval(const Edge& e, double t) {
  const Geom& c = CurveOf(e);
  if (!c.PeriodicCurve()) return t;
  double a = 0, b = 0;
  c.Interval(a, b);
  double period = b - a;
  if (period <= 0) return t;
  double mid = 0.5 * (e.t0 + e.t1);
  while (t < mid - 0.5 * period) t += period;
  while (t > mid + 0.5 * period) t -= period;
  return t;
}

gp_Pnt QueryTopolGeom::VertexPoint(Tag vertex) {
  const Vertex& v = BodyStore::Get<Vertex>(vertex);
  Geom* p = Session::Get().Find<Geom>(v.point);
  Require(p != nullptr, LX_ERROR_not_found);
  return p->location;
}

double QueryTopolGeom::Tolerance(double own) { return std::max(Session::Get().precision, own); }

Tag QueryTopolGeom::EdgeContains(const Edge& e, const gp_Pnt& p, double tol) {
  for (Tag vt : e.vertices) {
    Vertex* v = Session::Get().Find<Vertex>(vt);
    if (!v) continue;
    if (VertexPoint(vt).Distance(p) <= std::max(tol, v->precision)) return vt;
  }
  Geom* c = Session::Get().Find<Geom>(e.curve);
  if (!c) return 0;
  double dist = 0;
  double t = IntoInterval(e, c->CurveParam(p, dist));
  double slack = 1e-12 * std::max(1.0, std::fabs(e.t1 - e.t0));
  if (dist <= std::max(tol, e.precision) && t >= e.t0 - slack && t <= e.t1 + slack) return e.tag;
  return 0;
}

}  // namespace lxk
