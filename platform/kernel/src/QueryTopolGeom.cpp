/*
 * Follows the tags of faces, edges and vertices to their geometry in the running session and
 * answers points, directions and parameter ranges from it. SurfaceOf, CurveOf and VertexPoint do
 * the lookup and fail with LX_ERROR_not_found when the geometry is gone, and much of the rest
 * builds on them. Parameters are those of the underlying curve or surface, while the sense flags
 * of face and edge only turn the resulting directions.
 */
#include "QueryTopolGeom.h"

#include <algorithm>
#include <cmath>

#include "BodyStore.h"
#include "GeomStore.h"
#include "Navigation.h"
#include "QueryShapes.h"

#include <BRepTools.hxx>
#include <TopoDS.hxx>

namespace lxk {

namespace {
constexpr double kTwoPi = 2.0 * M_PI;

// The smallest arc of the period holding every value (values in [0, period)).
void PeriodicRange(std::vector<double> values, double period, double& low, double& high) {
  std::sort(values.begin(), values.end());
  // The gap across the period's end is the first candidate. If no inner gap is wider, the plain
  // minimum and maximum stand.
  double gap = values.front() + period - values.back();
  low = values.front();
  high = values.back();
  for (size_t i = 1; i < values.size(); ++i) {
    double g = values[i] - values[i - 1];
    // The arc starts after the widest gap, so high may pass the period: 0.2, 0.4 and 6.0 with
    // period 6.283 have their widest gap from 0.4 to 6.0, giving 6.0 to 6.683.
    if (g > gap) gap = g, low = values[i], high = values[i - 1] + period;
  }
}

}  // namespace

void QueryTopolGeom::FaceUVBox(const Face& f, double box[4]) {
  const Geom& s = SurfaceOf(f);
  s.UVBox(box);
  if (f.loops.empty()) return;
  bool perU = s.PeriodicU(), perV = s.PeriodicV();
  if (!perU && !perV && s.cls != LX_CLASS_cone) {
    // Exact bounds from the parameter curves (kernel and mirror parameters agree).
    QueryShapes::Held h = QueryShapes::Of(f.tag);
    // The box is ordered low u, low v, high u, high v, while UVBounds takes both u bounds first,
    // hence the crossed indices.
    BRepTools::UVBounds(TopoDS::Face(h.shape), box[0], box[2], box[1], box[3]);
    return;
  }
  std::vector<double> us, vs;
  auto add = [&](const gp_Pnt& p) {
    double u = 0, v = 0, d = 0;
    s.SurfParams(p, u, v, d);
    us.push_back(u);
    vs.push_back(v);
  };
  Session& S = Session::Get();
  for (Tag lt : f.loops) {
    const Loop* l = S.Find<Loop>(lt);
    if (!l) continue;
    if (l->vertex) add(VertexPoint(l->vertex));
    for (Tag ft : l->fins) {
      const Fin* fin = S.Find<Fin>(ft);
      const Edge* e = fin ? S.Find<Edge>(fin->edge) : nullptr;
      if (!e) continue;
      const Geom& c = CurveOf(*e);
      const int n = 64;
      for (int i = 0; i <= n; ++i) add(c.CurvePoint(e->t0 + (e->t1 - e->t0) * i / n));
    }
  }
  // Loops and edges that no longer resolve are passed over. With no sample left, the range search
  // below would read from empty lists.
  Require(!us.empty(), LX_ERROR_not_found);
  auto span = [&](std::vector<double>& vals, bool periodic, bool wraps, double& lo, double& hi) {
    if (wraps) {
      // A face going right round has no meaningful widest gap between its samples, so it gets the
      // full turn.
      lo = 0.0, hi = kTwoPi;
    } else if (periodic) {
      PeriodicRange(vals, kTwoPi, lo, hi);
    } else {
      lo = *std::min_element(vals.begin(), vals.end());
      hi = *std::max_element(vals.begin(), vals.end());
    }
  };
  span(us, perU, Navigation::FacePeriodic(f, true), box[0], box[2]);
  span(vs, perV, Navigation::FacePeriodic(f, false), box[1], box[3]);
}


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
  // The two derivatives are parallel or zero where the surface is singular, such as a sphere's
  // pole. No normal exists there, and the check below fails before the division by its length.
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
  // Dividing by n + 1 leaves both ends out: n = 3 on the interval 0 to 8 gives 2, 4 and 6.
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
  // Shifting towards the middle handles edges that cross the period's end. For an edge from 1.5 pi
  // to 2.5 pi the middle is 2 pi, so t = 0.1 becomes 6.383, inside the interval.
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

// Vertices are tried before the curve, so a point near an end answers the vertex although it lies
// on the edge too.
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
  // Rounding slack in parameter units, growing with the interval: 1e-12 up to length 1, 1e-10 for
  // length 100.
  double slack = 1e-12 * std::max(1.0, std::fabs(e.t1 - e.t0));
  if (dist <= std::max(tol, e.precision) && t >= e.t0 - slack && t <= e.t1 + slack) return e.tag;
  return 0;
}

}  // namespace lxk
