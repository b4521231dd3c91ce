// Evaluation and parameters of curves and surfaces, in kernel parameters.
#include <lithocore/lx_geometry.h>
#include <lithocore/lx_tokens.h>

#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomLProp_CLProps.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <cmath>
#include <vector>

#include "Boundary.h"
#include "Convert.h"
#include "GeomStore.h"
#include "Session.h"

using namespace lxk;

namespace {

bool Finite(double x) { return std::isfinite(x); }

// A non-periodic b-curve may not be evaluated beyond its knot range.
void CheckCurveParam(const Geom& g, double t) {
  // NaN and infinity are refused for every curve; the range test below is for non-periodic
  // b-curves alone.
  Require(Finite(t), LX_ERROR_bad_argument);
  if (g.cls == LX_CLASS_bcurve && !g.PeriodicCurve()) {
    // The ends are widened by the session precision so that rounding at an end isn't refused. With
    // an interval of 0 to 2 and a precision of 1e-8, 2.000000005 passes and 2.1 fails.
    double t0, t1, tol = Session::Get().precision;
    g.Interval(t0, t1);
    Require(t >= t0 - tol && t <= t1 + tol, LX_ERROR_bad_argument);
  }
}

// The knot span to use for a one-sided evaluation at t, or false when t is no
// interior knot (then ordinary evaluation is one-sided enough).
bool HandedSpan(const Handle(Geom_BSplineCurve) & c, double t, int hand, int& k1, int& k2) {
  // LocateU gives equal indices when t lies on a knot within 1e-12, and the two neighbours
  // otherwise. With knots 0, 1, 2 at indices 1 to 3, t = 1 gives 2 and 2: the left hand takes span
  // 1-2, the right hand 2-3. The first and last knots have a span on one side only, so they answer
  // false.
  int i1 = 0, i2 = 0;
  c->LocateU(t, 1e-12, i1, i2, false);
  if (i1 != i2 || i1 <= c->FirstUKnotIndex() || i1 >= c->LastUKnotIndex()) return false;
  if (hand == LX_hand_left_c)
    k1 = i1 - 1, k2 = i1;
  else
    k1 = i1, k2 = i1 + 1;
  return true;
}

// Vectors in the order of LX_SURF_eval, from a derivative function.
template <class D>
std::vector<gp_Vec> SurfVectors(int nu, int nv, bool triangular, D deriv) {
  // The u order runs fastest. Triangular with n = 2 gives (0,0), (1,0), (2,0), (0,1), (1,1),
  // (0,2), that is (n+1)(n+2)/2 vectors; the rectangular form gives (nu+1)(nv+1). Callers size
  // their array by these counts, so the order and number are part of the interface.
  std::vector<gp_Vec> out;
  if (triangular) {
    int n = nu;
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n - j; ++i) out.push_back(deriv(i, j));
  } else {
    for (int j = 0; j <= nv; ++j)
      for (int i = 0; i <= nu; ++i) out.push_back(deriv(i, j));
  }
  return out;
}

// Orders stop at 3 each way, so at most 16 vectors are written. The triangular form reads only the
// u order, hence the demand that both be equal.
void CheckSurfArgs(LX_UV_t uv, int nu, int nv, LX_LOGICAL_t triangular, const void* p) {
  Require(p != nullptr && Finite(uv.param[0]) && Finite(uv.param[1]), LX_ERROR_bad_argument);
  Require(nu >= 0 && nv >= 0 && nu <= 3 && nv <= 3 && triangular <= 1, LX_ERROR_bad_argument);
  if (triangular) Require(nu == nv, LX_ERROR_bad_argument);
}

// The array behind p must have room for v.size() vectors, the count SurfVectors made.
void Write(const std::vector<gp_Vec>& v, LX_VECTOR_t* p) {
  for (size_t k = 0; k < v.size(); ++k) p[k] = FromVec(v[k]);
}

// Takes the surface's own normal where it is defined, and otherwise one from a point just beside
// the singular one. Parameters are the kernel's, not those of the underlying surface.
gp_Dir SurfNormal(const Geom& g, double u, double v) {
  Handle(Geom_Surface) s = g.Surface();
  // The kernel measures a cone's v along the axis, the underlying surface along the slanted line,
  // so v is divided by the cosine of the half angle: at 60 degrees, v = 1 becomes 2.
  double vo = g.cls == LX_CLASS_cone ? v / std::cos(g.angle) : v;
  GeomLProp_SLProps props(s, u, vo, 1, 1e-12);
  if (props.IsNormalDefined()) {
    gp_Dir n = props.Normal();
    return n;
  }
  // Singular points (cone apex, sphere pole): the limit from inside the range.
  double box[4];
  g.UVBox(box);
  // The step grows with the v range, but is never under 1e-7: a range of 10 gives 1e-6.
  double step = 1e-7 * std::max(1.0, box[3] - box[1]);
  // Steps towards the farther end of the range so as to stay inside it. At a sphere's upper pole
  // the distance to the upper end is 0, so the step goes down.
  double v2 = v + (v - box[1] < box[3] - v ? step : -step);
  double vo2 = g.cls == LX_CLASS_cone ? v2 / std::cos(g.angle) : v2;
  GeomLProp_SLProps p2(s, u, vo2, 1, 1e-12);
  Require(p2.IsNormalDefined(), LX_ERROR_general);
  gp_Dir n = p2.Normal();
  // The normal a step away is slightly tilted; for a sphere the exact one is known, along the axis
  // at the upper pole and against it at the lower.
  if (g.cls == LX_CLASS_sphere)  // a pole's normal is the axis itself
    n = v > 0 ? g.axis : g.axis.Reversed();
  return n;
}

}  // namespace

extern "C" {

// Writes n_derivs + 1 vectors: the position first, then the derivatives in rising order. The limit
// of 3 matches the local array of four.
LX_ERROR_t LX_CURVE_eval(LX_TAG_t curve, double t, int n_derivs, LX_VECTOR_t* p) {
  return Call([&]() -> LX_ERROR_t {
    Require(p != nullptr && n_derivs >= 0 && n_derivs <= 3, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetCurve(curve);
    CheckCurveParam(g, t);
    gp_Vec out[4];
    g.CurveDerivs(t, n_derivs, out);
    for (int k = 0; k <= n_derivs; ++k) p[k] = FromVec(out[k]);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_eval_with_tangent(LX_TAG_t curve, double t, LX_VECTOR_t* p,
                                      LX_VECTOR_t* tangent) {
  return Call([&]() -> LX_ERROR_t {
    Require(p != nullptr && tangent != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetCurve(curve);
    CheckCurveParam(g, t);
    gp_Vec out[3];
    g.CurveDerivs(t, 2, out);
    // Where the first derivative vanishes, the second gives the direction in which the curve
    // leaves the point as t grows. For (t², t³) at 0 the first is (0, 0) and the second (2, 0), so
    // the tangent is (1, 0). If the second vanishes too, the call fails.
    gp_Vec d = out[1].Magnitude() > 1e-14 ? out[1] : out[2];
    Require(d.Magnitude() > 1e-300, LX_ERROR_general);
    *p = FromVec(out[0]);
    *tangent = FromVec(d.Normalized());
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_eval_handed(LX_TAG_t curve, double t, int n_derivs, int hand, LX_VECTOR_t* p) {
  return Call([&]() -> LX_ERROR_t {
    Require(p != nullptr && n_derivs >= 0 && n_derivs <= 3, LX_ERROR_bad_argument);
    Require(hand == LX_hand_left_c || hand == LX_hand_right_c, LX_ERROR_bad_option);
    const Geom& g = GeomStore::GetCurve(curve);
    CheckCurveParam(g, t);
    gp_Vec out[4];
    // Null for a curve that isn't a b-spline. Handedness then has no effect, and neither has it
    // away from interior knots: both hands get the ordinary evaluation.
    Handle(Geom_BSplineCurve) b = Handle(Geom_BSplineCurve)::DownCast(g.Curve());
    int k1 = 0, k2 = 0;
    if (!b.IsNull() && HandedSpan(b, t, hand, k1, k2)) {
      gp_Pnt q;
      // Evaluates with the polynomial of the chosen span alone, so a derivative that jumps at the
      // knot gets its value from that side. The position has its own call because LocalDN takes
      // orders from 1 up.
      b->LocalD0(t, k1, k2, q);
      out[0] = gp_Vec(q.XYZ());
      for (int k = 1; k <= n_derivs; ++k) out[k] = b->LocalDN(t, k1, k2, k);
    } else {
      g.CurveDerivs(t, n_derivs, out);
    }
    for (int k = 0; k <= n_derivs; ++k) p[k] = FromVec(out[k]);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_eval_curvature(LX_TAG_t curve, double t, LX_VECTOR_t* tangent,
                                   LX_VECTOR_t* normal, LX_VECTOR_t* binormal, double* curvature) {
  return Call([&]() -> LX_ERROR_t {
    Require(tangent && normal && binormal && curvature, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetCurve(curve);
    CheckCurveParam(g, t);
    // Order 2, as curvature needs the second derivative.
    GeomLProp_CLProps props(g.Curve(), t, 2, 1e-12);
    Require(props.IsTangentDefined(), LX_ERROR_general);
    gp_Dir tan;
    props.Tangent(tan);
    double k = props.Curvature();
    LX_VECTOR_t zero = FromXYZ(0, 0, 0), n = zero, b = zero;
    // A straight stretch has no principal normal, and asking for one would raise an exception. Up
    // to 1e-12 the normal and binormal are therefore zero vectors and the curvature exactly 0;
    // callers must not take them for unit vectors. A circle of radius 5 takes this branch with
    // 0.2.
    if (k > 1e-12) {
      gp_Dir nd;
      props.Normal(nd);
      n = FromDir(nd);
      b = FromDir(tan.Crossed(nd));
    } else {
      k = 0.0;
    }
    *tangent = FromDir(tan);
    *normal = n;
    *binormal = b;
    *curvature = k;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_ask_interval(LX_TAG_t curve, LX_INTERVAL_t* interval) {
  return Call([&]() -> LX_ERROR_t {
    Require(interval != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetCurve(curve);
    double t0, t1;
    g.Interval(t0, t1);
    interval->value[0] = t0;
    interval->value[1] = t1;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_ask_param(LX_TAG_t curve, LX_PARAM_sf_t* param) {
  return Call([&]() -> LX_ERROR_t {
    Require(param != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetCurve(curve);
    LX_PARAM_sf_t out{};
    g.Interval(out.bounds.value[0], out.bounds.value[1]);
    bool periodic = g.PeriodicCurve();
    out.periodic = periodic ? LX_PARAM_periodic_yes_c : LX_PARAM_periodic_no_c;
    // A periodic curve counts as closed without asking; otherwise the underlying curve decides.
    out.is_closed = periodic || g.Curve()->IsClosed();
    *param = out;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_parameterise_vector(LX_TAG_t curve, const LX_VECTOR_t* position, double* t) {
  return Call([&]() -> LX_ERROR_t {
    Require(position != nullptr && t != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetCurve(curve);
    double dist = 0.0;
    double param = g.CurveParam(ToPnt(*position), dist);
    // CurveParam answers a parameter and the distance from the point to the curve there. Beyond
    // the session precision the point is off the curve, and t is left unwritten.
    if (dist > Session::Get().precision) return static_cast<LX_ERROR_t>(LX_ERROR_not_on_curve);
    *t = param;
    return LX_ERROR_t{LX_ERROR_none};
  });
}

LX_ERROR_t LX_CURVE_find_length(LX_TAG_t curve, LX_INTERVAL_t interval, double* length) {
  return Call([&]() -> LX_ERROR_t {
    Require(length != nullptr && Finite(interval.value[0]) && Finite(interval.value[1]),
            LX_ERROR_bad_argument);
    // The interval must run forwards: 2 to 1 is refused, while 1 to 1 passes.
    Require(interval.value[0] <= interval.value[1], LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetCurve(curve);
    GeomAdaptor_Curve a(g.Curve());
    // To the session precision: the untoleranced length is a fixed rule, a thousandth off on an
    // ellipse.
    *length = GCPnts_AbscissaPoint::Length(a, interval.value[0], interval.value[1], 1e-9);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_eval(LX_TAG_t surf, LX_UV_t uv, int n_u, int n_v, LX_LOGICAL_t triangular,
                        LX_VECTOR_t* p) {
  return Call([&]() -> LX_ERROR_t {
    CheckSurfArgs(uv, n_u, n_v, triangular, p);
    const Geom& g = GeomStore::GetSurface(surf);
    double u = uv.param[0], v = uv.param[1];
    Write(SurfVectors(n_u, n_v, triangular, [&](int i, int j) { return g.SurfDeriv(u, v, i, j); }),
          p);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_eval_with_normal(LX_TAG_t surf, LX_UV_t uv, int n_u, int n_v,
                                    LX_LOGICAL_t triangular, LX_VECTOR_t* p, LX_VECTOR_t* normal) {
  return Call([&]() -> LX_ERROR_t {
    CheckSurfArgs(uv, n_u, n_v, triangular, p);
    Require(normal != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetSurface(surf);
    double u = uv.param[0], v = uv.param[1];
    auto vecs =
        SurfVectors(n_u, n_v, triangular, [&](int i, int j) { return g.SurfDeriv(u, v, i, j); });
    // The normal is found before anything is written, so a failure at a singular point leaves both
    // outputs untouched.
    gp_Dir n = SurfNormal(g, u, v);
    Write(vecs, p);
    *normal = FromDir(n);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_eval_handed(LX_TAG_t surf, LX_UV_t uv, int n_u, int n_v, LX_LOGICAL_t triangular,
                               int u_hand, int v_hand, LX_VECTOR_t* p) {
  return Call([&]() -> LX_ERROR_t {
    CheckSurfArgs(uv, n_u, n_v, triangular, p);
    // Both hands are checked even when the surface turns out not to be a b-spline and they have no
    // effect.
    for (int h : {u_hand, v_hand})
      Require(h == LX_hand_left_c || h == LX_hand_right_c, LX_ERROR_bad_option);
    const Geom& g = GeomStore::GetSurface(surf);
    double u = uv.param[0], v = uv.param[1];
    Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(g.Surface());
    int u1 = 0, u2 = 0, v1 = 0, v2 = 0;
    bool local = false;
    if (!b.IsNull()) {
      int i1, i2, j1, j2;
      b->LocateU(u, 1e-12, i1, i2, false);
      b->LocateV(v, 1e-12, j1, j2, false);
      // Picks the knot span for one direction and tells whether the hand mattered. Unlike
      // HandedSpan it fills k1 and k2 in either case, because the local evaluation needs a span in
      // both directions even when only one parameter lies on an interior knot.
      auto span = [](int a1, int a2, int first, int last, int hand, int& k1, int& k2) {
        if (a1 == a2 && a1 > first && a1 < last) {
          k1 = hand == LX_hand_left_c ? a1 - 1 : a1;
          k2 = k1 + 1;
          return true;
        }
        // On the last knot the span before it is used: with last = 4 and a1 = a2 = 4, k1 is 3 and
        // k2 is 4. The next line keeps a parameter below the first knot in the first span.
        k1 = a1 == a2 ? std::min(a1, last - 1) : a1;
        k1 = std::max(k1, first);
        k2 = k1 + 1;
        return false;
      };
      bool su = span(i1, i2, b->FirstUKnotIndex(), b->LastUKnotIndex(), u_hand, u1, u2);
      bool sv = span(j1, j2, b->FirstVKnotIndex(), b->LastVKnotIndex(), v_hand, v1, v2);
      // One direction on an interior knot is enough; with neither, the ordinary derivatives are
      // used below.
      local = su || sv;
    }
    auto vecs = SurfVectors(n_u, n_v, triangular, [&](int i, int j) {
      if (!local) return g.SurfDeriv(u, v, i, j);
      // The position is evaluated apart, since LocalDN needs a total order of at least 1.
      if (i == 0 && j == 0) {
        gp_Pnt q;
        b->LocalD0(u, v, u1, u2, v1, v2, q);
        return gp_Vec(q.XYZ());
      }
      return b->LocalDN(u, v, u1, u2, v1, v2, i, j);
    });
    Write(vecs, p);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_eval_curvature(LX_TAG_t surf, LX_UV_t uv, LX_VECTOR_t* normal,
                                  LX_VECTOR_t* direction1, LX_VECTOR_t* direction2,
                                  double* curvature1, double* curvature2) {
  return Call([&]() -> LX_ERROR_t {
    Require(normal && direction1 && direction2 && curvature1 && curvature2, LX_ERROR_bad_argument);
    Require(Finite(uv.param[0]) && Finite(uv.param[1]), LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetSurface(surf);
    double u = uv.param[0], v = uv.param[1];
    // The same change from axial to slant v as in SurfNormal, which is handed the kernel's v below
    // and converts it itself.
    double vo = g.cls == LX_CLASS_cone ? v / std::cos(g.angle) : v;
    GeomLProp_SLProps props(g.Surface(), u, vo, 2, 1e-12);
    Require(props.IsCurvatureDefined(), LX_ERROR_general);
    gp_Dir dmax, dmin;
    // The first direction belongs to the maximum curvature and the second to the minimum; the
    // outputs below keep that pairing.
    props.CurvatureDirections(dmax, dmin);
    *normal = FromDir(SurfNormal(g, u, v));
    *direction1 = FromDir(dmax);
    *direction2 = FromDir(dmin);
    *curvature1 = props.MaxCurvature();
    *curvature2 = props.MinCurvature();
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_parameterise_vector(LX_TAG_t surf, const LX_VECTOR_t* position, LX_UV_t* uv) {
  return Call([&]() -> LX_ERROR_t {
    Require(position != nullptr && uv != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetSurface(surf);
    double u = 0, v = 0, dist = 0;
    g.SurfParams(ToPnt(*position), u, v, dist);
    // As for curves, a point farther off than the session precision is an error, and uv stays
    // unwritten.
    if (dist > Session::Get().precision) return static_cast<LX_ERROR_t>(LX_ERROR_not_on_surf);
    uv->param[0] = u;
    uv->param[1] = v;
    return LX_ERROR_t{LX_ERROR_none};
  });
}

LX_ERROR_t LX_SURF_ask_uvbox(LX_TAG_t surf, LX_UVBOX_t* uvbox) {
  return Call([&]() -> LX_ERROR_t {
    Require(uvbox != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetSurface(surf);
    double box[4];
    g.UVBox(box);
    for (int i = 0; i < 4; ++i) uvbox->param[i] = box[i];
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_ask_params(LX_TAG_t surf, LX_PARAM_sf_t* u_param, LX_PARAM_sf_t* v_param) {
  return Call([&]() -> LX_ERROR_t {
    Require(u_param != nullptr && v_param != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetSurface(surf);
    double box[4];
    g.UVBox(box);
    Handle(Geom_Surface) s = g.Surface();
    LX_PARAM_sf_t pu{}, pv{};
    // The box holds low u, low v, high u, high v, so each direction takes every second value: 0,
    // -1, 6, 1 gives u from 0 to 6 and v from -1 to 1.
    pu.bounds.value[0] = box[0], pu.bounds.value[1] = box[2];
    pv.bounds.value[0] = box[1], pv.bounds.value[1] = box[3];
    pu.periodic = g.PeriodicU() ? LX_PARAM_periodic_yes_c : LX_PARAM_periodic_no_c;
    pv.periodic = g.PeriodicV() ? LX_PARAM_periodic_yes_c : LX_PARAM_periodic_no_c;
    // Closure is asked of the underlying surface and kept apart from periodicity: a surface can
    // close on itself without being periodic.
    pu.is_closed = s->IsUClosed();
    pv.is_closed = s->IsVClosed();
    *u_param = pu;
    *v_param = pv;
    return LX_ERROR_none;
  });
}

}  // extern "C"
