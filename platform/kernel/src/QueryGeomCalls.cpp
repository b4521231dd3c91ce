// Queries of geometry: polylines and discontinuities of curves, the nearest
// point of a geometry, intersections of surfaces with curves and surfaces.
#include <lithocore/lx_query.h>

#include <Bnd_OBB.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <TopoDS_Shape.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <algorithm>
#include <cmath>

#include "Arrays.h"
#include "Boundary.h"
#include "Convert.h"
#include "GeomStore.h"
#include "Session.h"

using namespace lxk;

namespace {

// Limits a polyline as a whole and also the parts one span is cut into.
constexpr int kMaxPoints = 100000;

// A free curve entity for an intersection curve over [t0, t1] (b-curves get
// their own parameters).
Tag MakeCurve(const Handle(Geom_Curve) & c, double& t0, double& t1) {
  // Lines, circles and ellipses stay analytic, and t0 and t1 are left as passed. The entity
  // belongs to the session from here on.
  if (auto l = Handle(Geom_Line)::DownCast(c)) {
    Geom& g = GeomStore::Make(LX_CLASS_line);
    g.location = l->Position().Location();
    g.axis = l->Position().Direction();
    g.RecordChanged();
    return g.tag;
  }
  if (auto ci = Handle(Geom_Circle)::DownCast(c)) {
    Geom& g = GeomStore::Make(LX_CLASS_circle);
    g.location = ci->Position().Location();
    g.axis = ci->Position().Direction();
    g.refDirection = ci->Position().XDirection();
    g.radius = ci->Radius();
    g.RecordChanged();
    return g.tag;
  }
  if (auto el = Handle(Geom_Ellipse)::DownCast(c)) {
    Geom& g = GeomStore::Make(LX_CLASS_ellipse);
    g.location = el->Position().Location();
    g.axis = el->Position().Direction();
    g.refDirection = el->Position().XDirection();
    g.radius = el->MajorRadius();
    g.radius2 = el->MinorRadius();
    g.RecordChanged();
    return g.tag;
  }
  // Other kinds are cut to the range and converted. The b-curve's own ends then replace t0 and t1,
  // so that the interval a caller reports fits the curve it was given.
  Handle(Geom_BSplineCurve) b = GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(c, t0, t1));
  Geom& g = GeomStore::Make(LX_CLASS_bcurve);
  g.SetHandle(b);
  t0 = b->FirstParameter();
  t1 = b->LastParameter();
  return g.tag;
}

// The oriented box of points.
void BoxOf(const TColgp_Array1OfPnt& pts, LX_geom_nabox_t* box) {
  Bnd_OBB obb;
  obb.ReBuild(pts);
  // No box can be reported if the fit comes out void; the caller's struct is then left unwritten.
  Require(!obb.IsVoid(), LX_ERROR_not_found);
  LX_geom_nabox_t out{};
  out.result = 1;
  out.centre = FromXYZ(obb.Center().X(), obb.Center().Y(), obb.Center().Z());
  const gp_XYZ dirs[3] = {obb.XDirection(), obb.YDirection(), obb.ZDirection()};
  // The extents are half lengths from the centre: a side of length 4 is reported as 2.
  const double half[3] = {obb.XHSize(), obb.YHSize(), obb.ZHSize()};
  for (int i = 0; i < 3; ++i) {
    out.axes[i] = FromDir(gp_Dir(dirs[i]));
    out.extents[i] = half[i];
  }
  *box = out;
}

// Whether the surface's normal turns across a knot line (u when inU) at value w.
bool NormalBreaks(const Handle(Geom_BSplineSurface) & s, bool inU, int k, double tol) {
  const int n = 9;
  // The knot line runs along the other parameter, so lo and hi span the whole of that direction.
  double lo = inU ? s->VKnot(s->FirstVKnotIndex()) : s->UKnot(s->FirstUKnotIndex());
  double hi = inU ? s->VKnot(s->LastVKnotIndex()) : s->UKnot(s->LastUKnotIndex());
  // k must be an interior knot, since the spans on both sides of it are evaluated; the caller
  // loops from first + 1 to last - 1.
  double w = inU ? s->UKnot(k) : s->VKnot(k);
  for (int i = 0; i <= n; ++i) {
    double x = lo + (hi - lo) * i / n;
    int f = inU ? s->FirstVKnotIndex() : s->FirstUKnotIndex();
    int l = inU ? s->LastVKnotIndex() : s->LastUKnotIndex();
    gp_Pnt p;
    gp_Vec su[2], sv[2];
    // LocalD1 evaluates with the polynomial of the knot span it is given, even at the span's end.
    // For k = 3, side 0 uses knots 2 to 3 and side 1 uses 3 to 4, giving the derivatives just
    // before and just after the knot line.
    for (int side = 0; side < 2; ++side) {
      int k1 = side == 0 ? k - 1 : k, k2 = k1 + 1;
      if (inU)
        s->LocalD1(w, x, k1, k2, f, l, p, su[side], sv[side]);
      else
        s->LocalD1(x, w, f, l, k1, k2, p, su[side], sv[side]);
    }
    gp_Vec n0 = su[0].Crossed(sv[0]), n1 = su[1].Crossed(sv[1]);
    // Where a derivative vanishes, as at a pole, there is no normal to compare, so that station is
    // passed over.
    if (n0.Magnitude() < 1e-300 || n1.Magnitude() < 1e-300) continue;
    // Normals are compared instead of derivatives, so a mere change in parameter speed across the
    // knot is not a break.
    if (n0.Angle(n1) > tol) return true;
  }
  return false;
}

// A surface's handle over a kernel uv box (cones take their own v scale).
Handle(Geom_Surface) Bounded(const Geom& g, const double box[4]) {
  double b[4] = {box[0], box[1], box[2], box[3]};
  // The kernel measures a cone's v along the axis and Open CASCADE along the slant, hence the
  // division by the cosine: at a half angle of 60 degrees, v = 3 becomes 6.
  if (g.cls == LX_CLASS_cone) b[1] /= std::cos(g.angle), b[3] /= std::cos(g.angle);
  // The constructor takes both u values before both v values, while the box alternates them.
  return new Geom_RectangularTrimmedSurface(g.Surface(), b[0], b[2], b[1], b[3]);
}

// The geometry as OCCT sees it for a range: curves over their reported range,
// surfaces over their reported box or the bound given.
Handle(Geom_Surface) RangeSurface(const Geom& g, const LX_range_bound_t& bound, bool local) {
  double box[4];
  g.UVBox(box);
  // The caller's box counts only in local scope and replaces the surface's own box entirely; in
  // global scope it is ignored.
  if (local && bound.have_bound && bound.kind == LX_range_bound_uvbox_c)
    for (int i = 0; i < 4; ++i) box[i] = bound.uvbox.param[i];
  // An empty or reversed box is refused here, because a trimmed surface cannot be built over it.
  Require(box[0] < box[2] && box[1] < box[3], LX_ERROR_bad_argument);
  return Bounded(g, box);
}

// The curve cut to the interval it reports for itself, which gives the edge in LX_GEOM_range its
// ends.
Handle(Geom_Curve) RangeCurve(const Geom& g) {
  double t0 = 0, t1 = 0;
  g.Interval(t0, t1);
  return new Geom_TrimmedCurve(g.Curve(), t0, t1);
}

}  // namespace

extern "C" {

LX_ERROR_t LX_CURVE_output_vectors(LX_TAG_t curve, LX_INTERVAL_t interval,
                                   const LX_CURVE_output_vectors_o_t* options, int* n_vectors,
                                   LX_VECTOR_t** vectors, double** params) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_vectors && vectors, LX_ERROR_bad_argument);
    LX_CURVE_output_vectors_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 1 && o.max_chord_length >= 0 && o.chord_tolerance >= 0 &&
                o.angular_tolerance >= 0,
            LX_ERROR_bad_option);
    const Geom& c = GeomStore::GetCurve(curve);
    double t0 = interval.value[0], t1 = interval.value[1];
    // The interval must be finite and ascending; an empty one with t0 equal to t1 is refused.
    Require(std::isfinite(t0) && std::isfinite(t1) && t0 < t1, LX_ERROR_bad_argument);
    std::vector<double> ts;
    // A straight line needs only its ends, whatever the angle and chord tolerances; the length
    // limit below may still divide it.
    if (c.cls == LX_CLASS_line) {
      ts = {t0, t1};
    } else {
      // A tolerance of 0 means not given, and is replaced by 0.1 radians for the angle and 1e-3
      // for the chord.
      double angle = o.angular_tolerance > 0 ? o.angular_tolerance : 0.1;
      double chord = o.chord_tolerance > 0 ? o.chord_tolerance : 1e-3;
      GeomAdaptor_Curve a(c.Curve(), t0, t1);
      GCPnts_TangentialDeflection td(a, t0, t1, angle, chord, 2, 1e-9, 0.0);
      Require(td.NbPoints() >= 2, LX_ERROR_occt);
      for (int i = 1; i <= td.NbPoints(); ++i) ts.push_back(td.Parameter(i));
      // The parameters are put in order and the outer two set to the exact interval ends, so that
      // the polyline starts and stops where the caller asked.
      std::sort(ts.begin(), ts.end());
      ts.front() = t0, ts.back() = t1;
    }
    // Each span is cut into enough parts, equal in parameter, for its chord: a chord of 2.5 with a
    // limit of 1 gives three parts. The first point is put in beforehand, since each part adds
    // only its far end.
    if (o.max_chord_length > 0) {
      std::vector<double> fine{ts.front()};
      for (size_t i = 1; i < ts.size(); ++i) {
        double len = c.CurvePoint(ts[i - 1]).Distance(c.CurvePoint(ts[i]));
        int parts = std::min(kMaxPoints, int(std::ceil(len / o.max_chord_length)));
        for (int k = 1; k <= parts; ++k) fine.push_back(ts[i - 1] + (ts[i] - ts[i - 1]) * k / parts);
      }
      ts = fine;
    }
    // The total is checked after the division, as many spans can together exceed the limit that
    // each one keeps.
    Require(int(ts.size()) <= kMaxPoints, LX_ERROR_bad_argument);
    std::vector<LX_VECTOR_t> pts;
    for (double t : ts) pts.push_back(FromPnt(c.CurvePoint(t)));
    HandOut(pts, n_vectors, vectors);
    // The parameters match the vectors index by index; a caller that does not want them passes
    // null.
    if (params) *params = HandOut(ts);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_find_discontinuity(LX_TAG_t curve, const LX_GEOM_find_discontinuity_o_t* options,
                                       int* n_params, double** params, int** levels) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_params && params && levels, LX_ERROR_bad_argument);
    LX_GEOM_find_discontinuity_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 1 &&
                (o.level == LX_discontinuity_g1_c || o.level == LX_discontinuity_g2_c),
            LX_ERROR_bad_option);
    const Geom& c = GeomStore::GetCurve(curve);
    std::vector<double> ts;
    std::vector<int> ls;
    auto b = Handle(Geom_BSplineCurve)::DownCast(c.Curve());
    // Only b-splines are searched, at their knots; within a span they are polynomial or rational
    // and smooth. Other curve kinds give empty lists and no error.
    if (!b.IsNull()) {
      double lo = o.have_interval ? o.interval.value[0] : -1e300;
      double hi = o.have_interval ? o.interval.value[1] : 1e300;
      // The session's angle precision applies, but never less than 1e-9, so that rounding in the
      // derivatives is not taken for a kink.
      double angTol = std::max(Session::Get().anglePrecision, 1e-9);
      // The first and last knots are the curve's ends and have a span on one side only, so the
      // loop leaves them out.
      for (int k = b->FirstUKnotIndex() + 1; k < b->LastUKnotIndex(); ++k) {
        double t = b->Knot(k);
        // The interval is open: a knot lying exactly on one of its ends is not reported.
        if (t <= lo || t >= hi) continue;
        gp_Pnt p;
        gp_Vec l1, l2, r1, r2;
        // The two calls evaluate the same knot with the span before it and the span after it,
        // which gives separate left and right derivatives.
        b->LocalD2(t, k - 1, k, p, l1, l2);
        b->LocalD2(t, k, k + 1, p, r1, r2);
        // A vanishing tangent on either side counts as a break in direction. These tests stand
        // before the angle, which is undefined for a null vector.
        if (l1.Magnitude() < 1e-300 || r1.Magnitude() < 1e-300 || l1.Angle(r1) > angTol) {
          ts.push_back(t);
          ls.push_back(LX_discontinuity_g1_c);
          continue;
        }
        // A knot with a tangent break has already been listed, so it appears once and its
        // curvature is not compared.
        if (o.level != LX_discontinuity_g2_c) continue;
        // Curvature vectors on both sides.
        auto kappa = [](const gp_Vec& d1, const gp_Vec& d2) {
          // Dropping the part of d2 along d1 and dividing by the squared speed makes the result
          // independent of the parametrisation. On a circle of radius 2, d1 = (0, 2) and d2 = (-2,
          // 0) give (-0.5, 0); at double speed, (0, 4) and (-8, 0) give the same.
          double s = d1.SquareMagnitude();
          return (d2 - d1 * (d1.Dot(d2) / s)) / s;
        };
        gp_Vec kl = kappa(l1, l2), kr = kappa(r1, r2);
        // The allowance is absolute up to a curvature of 1 and relative above it, so tight bends
        // are not reported for rounding alone.
        if ((kl - kr).Magnitude() > 1e-9 * std::max(1.0, kl.Magnitude())) {
          ts.push_back(t);
          ls.push_back(LX_discontinuity_g2_c);
        }
      }
    }
    // The parameters and levels are filled together, so entry i of one belongs to entry i of the
    // other.
    HandOut(ts, n_params, params);
    *levels = HandOut(ls);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_find_discontinuity(LX_TAG_t surf, const LX_GEOM_find_discontinuity_o_t* options,
                                      int* n_params, double** params, int** directions,
                                      int** levels) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_params && params, LX_ERROR_bad_argument);
    LX_GEOM_find_discontinuity_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 1 &&
                (o.level == LX_discontinuity_g1_c || o.level == LX_discontinuity_g2_c),
            LX_ERROR_bad_option);
    const Geom& g = GeomStore::GetSurface(surf);
    std::vector<double> ts;
    std::vector<int> ds, ls;
    auto b = Handle(Geom_BSplineSurface)::DownCast(g.Surface());
    if (!b.IsNull()) {
      // The same lower limit on the angle as for curves, here applied to the turn of the normal.
      double tol = std::max(Session::Get().anglePrecision, 1e-9);
      // Breaks in u come first, then those in v, each group in ascending order. Both go into one
      // parameter array, so the directions array is what tells them apart.
      for (bool inU : {true, false}) {
        int first = inU ? b->FirstUKnotIndex() : b->FirstVKnotIndex();
        int last = inU ? b->LastUKnotIndex() : b->LastVKnotIndex();
        for (int k = first + 1; k < last; ++k)
          if (NormalBreaks(b, inU, k, tol)) {
            ts.push_back(inU ? b->UKnot(k) : b->VKnot(k));
            ds.push_back(inU ? LX_PARAM_direction_u_c : LX_PARAM_direction_v_c);
            ls.push_back(LX_discontinuity_g1_c);
          }
      }
    }
    HandOut(ts, n_params, params);
    if (directions) *directions = HandOut(ds);
    if (levels) *levels = HandOut(ls);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_find_non_aligned_box(LX_TAG_t curve, LX_INTERVAL_t interval,
                                         LX_geom_nabox_t* box) {
  return Call([&]() -> LX_ERROR_t {
    Require(box != nullptr, LX_ERROR_bad_argument);
    const Geom& c = GeomStore::GetCurve(curve);
    double t0 = interval.value[0], t1 = interval.value[1];
    // Unlike LX_CURVE_output_vectors, this accepts t0 equal to t1; the samples then all fall on
    // one point.
    Require(std::isfinite(t0) && std::isfinite(t1) && t0 <= t1, LX_ERROR_bad_argument);
    const int n = 129;
    TColgp_Array1OfPnt pts(1, n);
    // The box is fitted to these 129 evenly spaced points, both ends included, and not to the
    // curve between them.
    for (int i = 0; i < n; ++i) pts(i + 1) = c.CurvePoint(t0 + (t1 - t0) * i / (n - 1));
    BoxOf(pts, box);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_find_non_aligned_box(LX_TAG_t surf, LX_UVBOX_t uvbox, LX_geom_nabox_t* box) {
  return Call([&]() -> LX_ERROR_t {
    Require(box != nullptr, LX_ERROR_bad_argument);
    const Geom& s = GeomStore::GetSurface(surf);
    const double* b = uvbox.param;
    for (int i = 0; i < 4; ++i) Require(std::isfinite(b[i]), LX_ERROR_bad_argument);
    // Equal bounds are allowed and shrink the grid to a curve or a single point.
    Require(b[0] <= b[2] && b[1] <= b[3], LX_ERROR_bad_argument);
    const int n = 33;
    TColgp_Array1OfPnt pts(1, n * n);
    // The 33 by 33 grid is stored row by row in an array counted from 1: i = 1, j = 0 goes to 34,
    // and the last point goes to 1089.
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        pts(i * n + j + 1) =
            s.SurfPoint(b[0] + (b[2] - b[0]) * i / (n - 1), b[1] + (b[3] - b[1]) * j / (n - 1));
    BoxOf(pts, box);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_GEOM_range_vector(LX_TAG_t geom, const LX_VECTOR_t* position,
                                const LX_GEOM_range_vector_o_t* options, LX_range_1_r_t* range) {
  return Call([&]() -> LX_ERROR_t {
    Require(position && range, LX_ERROR_bad_argument);
    LX_GEOM_range_vector_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 2 && o.bound >= 0 && o.tolerance >= 0 &&
                (o.option == LX_range_option_a_c || o.option == LX_range_option_b_c),
            LX_ERROR_bad_option);
    const Geom& g = GeomStore::Get(geom);
    gp_Pnt p = ToPnt(*position);
    LX_range_1_r_t out{};
    out.end.entity = geom;
    gp_Pnt q;
    // Each kind finds its parameters first and then the point from them, so position and
    // parameters agree. A point has none, and its parameters stay 0.
    if (g.IsPoint()) {
      q = g.location;
    } else if (g.IsCurve()) {
      double d = 0;
      out.end.parameters[0] = g.CurveParam(p, d);
      q = g.CurvePoint(out.end.parameters[0]);
    } else if (g.IsSurface()) {
      double d = 0;
      g.SurfParams(p, out.end.parameters[0], out.end.parameters[1], d);
      q = g.SurfPoint(out.end.parameters[0], out.end.parameters[1]);
    } else {
      Fail(LX_ERROR_wrong_class);
    }
    out.distance = p.Distance(q);
    out.end.position = FromPnt(q);
    // A geometry beyond the bound is not an error: the result says not found, while distance and
    // position are still filled in. Without have_bound the bound is ignored, even when it is 0.
    out.result = (o.have_bound && out.distance > o.bound) ? LX_range_not_found_c : LX_range_found_c;
    *range = out;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_GEOM_range_local_vector(LX_TAG_t geom, const LX_VECTOR_t* position,
                                      const LX_GEOM_range_local_vector_o_t* options, int* n_ranges,
                                      LX_range_1_r_t** ranges) {
  return Call([&]() -> LX_ERROR_t {
    Require(position && n_ranges && ranges, LX_ERROR_bad_argument);
    LX_GEOM_range_local_vector_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 2 && o.bound >= 0 &&
                (o.option == LX_range_option_a_c || o.option == LX_range_option_b_c),
            LX_ERROR_bad_option);
    const Geom& g = GeomStore::Get(geom);
    gp_Pnt p = ToPnt(*position);
    std::vector<LX_range_1_r_t> out;
    // Adds one result. Kind 0 is used for points and interior minima, kind 1 for the ends of a
    // curve; the sorting and filtering below depend on this.
    auto add = [&](const gp_Pnt& q, double a, double b, int kind) {
      LX_range_1_r_t r{};
      r.result = LX_range_found_c;
      r.distance = p.Distance(q);
      r.end.entity = geom;
      r.end.kind = kind;
      r.end.position = FromPnt(q);
      r.end.parameters[0] = a;
      r.end.parameters[1] = b;
      out.push_back(r);
    };
    if (g.IsPoint()) {
      add(g.location, 0, 0, 0);
    } else if (g.IsCurve()) {
      double t0 = 0, t1 = 0;
      g.Interval(t0, t1);
      // The projection gives every point where the line to p is perpendicular to the curve, so
      // maxima come along with minima.
      GeomAPI_ProjectPointOnCurve proj(p, g.Curve(), t0, t1);
      for (int i = 1; i <= proj.NbPoints(); ++i) {
        double t = proj.Parameter(i);
        gp_Vec d[3];
        g.CurveDerivs(t, 2, d);
        gp_Vec w = d[0] - gp_Vec(p.XYZ());
        // This is half the second derivative of the squared distance. For a unit circle and p =
        // (3, 0), the near point has w = (-2, 0) and d2 = (-1, 0), giving 1 + 2 = 3, and is kept;
        // the far point has w = (-4, 0) and d2 = (1, 0), giving 1 - 4 = -3, and is dropped.
        if (d[1].Dot(d[1]) + w.Dot(d[2]) <= 0) continue;  // a maximum
        double dist = 0;
        // On a periodic curve the parameter is taken again from the kernel, so that it follows the
        // kernel's own range.
        if (g.PeriodicCurve()) t = g.CurveParam(proj.Point(i), dist);
        add(proj.Point(i), t, 0, 0);
      }
      // The ends can be nearest without being perpendicular. A periodic curve has no ends, so only
      // others add them; the loop at the bottom drops those that are not needed.
      if (!g.PeriodicCurve()) {
        add(g.CurvePoint(t0), t0, 0, 1);
        add(g.CurvePoint(t1), t1, 0, 1);
      }
    } else if (g.IsSurface()) {
      // The surface is projected onto without a boundary, so surfaces add no results of kind 1.
      GeomAPI_ProjectPointOnSurf proj(p, g.Surface());
      for (int i = 1; i <= proj.NbPoints(); ++i) {
        double u = 0, v = 0, d = 0;
        // The parameters are those of the kernel, as SurfDeriv below expects them, not the
        // projector's own.
        g.SurfParams(proj.Point(i), u, v, d);
        // Only minima: the distance's Hessian is positive definite there.
        gp_Vec w = gp_Vec(p, proj.Point(i));
        gp_Vec su = g.SurfDeriv(u, v, 1, 0), sv = g.SurfDeriv(u, v, 0, 1);
        // Half the second derivatives of the squared distance in u and v. On a plane the
        // second-order terms vanish, leaving only the products of the tangents, and the point is
        // kept.
        double huu = su.Dot(su) + w.Dot(g.SurfDeriv(u, v, 2, 0));
        double huv = su.Dot(sv) + w.Dot(g.SurfDeriv(u, v, 1, 1));
        double hvv = sv.Dot(sv) + w.Dot(g.SurfDeriv(u, v, 0, 2));
        // A positive huu together with a positive determinant means the matrix is positive
        // definite, so hvv needs no test. Saddles and maxima are dropped, and so are points where
        // either value is zero.
        if (huu <= 0 || huu * hvv - huv * huv <= 0) continue;
        add(proj.Point(i), u, v, 0);
      }
    } else {
      Fail(LX_ERROR_wrong_class);
    }
    // Interior minima must come before the ends, because the loop below needs the nearest of them
    // before it meets the first end. Within each kind the nearer result comes first.
    std::stable_sort(out.begin(), out.end(), [](const LX_range_1_r_t& a, const LX_range_1_r_t& b) {
      return a.end.kind != b.end.kind ? a.end.kind < b.end.kind : a.distance < b.distance;
    });
    // Range ends only where they are nearer than every interior minimum.
    double nearest = 1e300;
    std::vector<LX_range_1_r_t> kept;
    // With an interior minimum at 2 and ends at 1.5 and 5, the end at 1.5 stays and the one at 5
    // goes; the list then reads 2, 1.5. With no interior minimum both ends stay.
    for (const LX_range_1_r_t& r : out) {
      // The nearest minimum is noted before the bound is applied, so even a minimum that the bound
      // removes can rule out an end.
      if (r.end.kind == 0) nearest = std::min(nearest, r.distance);
      if (r.end.kind == 1 && r.distance >= nearest) continue;
      if (o.have_bound && r.distance > o.bound) continue;
      kept.push_back(r);
    }
    HandOut(kept, n_ranges, ranges);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_CURVE_intersect_curve(LX_TAG_t curve_1, LX_INTERVAL_t interval_1, LX_TAG_t curve_2,
                                    LX_INTERVAL_t interval_2,
                                    const LX_CURVE_intersect_curve_o_t* options, int* n_points,
                                    LX_VECTOR_t** points, double** params_1, double** params_2,
                                    int** types) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_points != nullptr, LX_ERROR_bad_argument);
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    const Geom& a = GeomStore::GetCurve(curve_1);
    const Geom& b = GeomStore::GetCurve(curve_2);
    const double* ia = interval_1.value;
    const double* ib = interval_2.value;
    // Infinite intervals are refused, as both curves are searched between fixed ends.
    for (double x : {ia[0], ia[1], ib[0], ib[1]}) Require(std::isfinite(x), LX_ERROR_bad_argument);
    Require(ia[0] < ia[1] && ib[0] < ib[1], LX_ERROR_bad_argument);
    double tol = std::max(Session::Get().precision, 1e-9);
    struct Hit {
      double ta, tb;
      gp_Pnt p;
    };
    std::vector<Hit> hits;
    // Takes a pair of parameters only if the two points nearly meet, and drops it if a stored hit
    // is already that close. The same crossing is often found by both searches below; the first
    // one found wins.
    auto keep = [&](double ta, double tb) {
      gp_Pnt pa = a.CurvePoint(ta), pb = b.CurvePoint(tb);
      if (pa.Distance(pb) > tol * 10) return;
      for (const Hit& h : hits)
        if (h.p.Distance(pa) <= tol * 10) return;
      hits.push_back({ta, tb, pa});
    };
    // Extrema are places where the distance between the curves is stationary, not only where it is
    // zero, so most of the work of telling crossings from near passes falls to keep.
    GeomAPI_ExtremaCurveCurve ext(a.Curve(), b.Curve(), ia[0], ia[1], ib[0], ib[1]);
    // Parallel curves have no separate extrema to read; then only the ends of the intervals can
    // supply hits.
    if (!ext.Extrema().IsParallel())
      for (int i = 1; i <= ext.NbExtrema(); ++i) {
        double ta = 0, tb = 0;
        ext.Parameters(i, ta, tb);
        keep(ta, tb);
      }
    // Ends of either interval lying on the other curve (touching ends and
    // tangent contacts the extrema can miss).
    auto ends = [&](const Geom& from, const double* ifrom, const Geom& onto, const double* ionto,
                    bool first) {
      for (double t : {ifrom[0], ifrom[1]}) {
        GeomAPI_ProjectPointOnCurve proj(from.CurvePoint(t), onto.Curve(), ionto[0], ionto[1]);
        // The count is tested first, because there is no lowest distance to ask for when nothing
        // projects.
        if (proj.NbPoints() == 0 || proj.LowerDistance() > tol) continue;
        double u = proj.LowerDistanceParameter();
        // A hit stores the first curve's parameter first, so the pair is swapped when the ends
        // come from the second curve.
        first ? keep(t, u) : keep(u, t);
      }
    };
    ends(a, ia, b, ib, true);
    ends(b, ib, a, ia, false);
    // The hits come from several searches in no useful order; the caller gets them in order along
    // the first curve.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.ta < y.ta; });
    std::vector<LX_VECTOR_t> ps;
    std::vector<double> pa, pb;
    std::vector<int> ty;
    for (const Hit& h : hits) {
      gp_Vec da[2], db[2];
      a.CurveDerivs(h.ta, 1, da);
      b.CurveDerivs(h.tb, 1, db);
      // The length of the cross product against the product of lengths is the sine of the angle,
      // so directions within about 1e-9 count as touching, opposite ones included. Where a
      // derivative vanishes the hit is reported as a crossing.
      bool tangent = da[1].Magnitude() > 0 && db[1].Magnitude() > 0 &&
                     da[1].Crossed(db[1]).Magnitude() <= 1e-9 * da[1].Magnitude() * db[1].Magnitude();
      ps.push_back(FromPnt(h.p));
      pa.push_back(h.ta);
      pb.push_back(h.tb);
      ty.push_back(tangent ? LX_intersect_touch_c : LX_intersect_cross_c);
    }
    *n_points = int(hits.size());
    // The output arrays are optional and share one order, so entry i describes the same hit in
    // each. The count is set in any case.
    if (points) *points = HandOut(ps);
    if (params_1) *params_1 = HandOut(pa);
    if (params_2) *params_2 = HandOut(pb);
    if (types) *types = HandOut(ty);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_GEOM_range(LX_TAG_t geom_1, LX_TAG_t geom_2, const LX_GEOM_range_o_t* options,
                         LX_range_2_r_t* range) {
  return Call([&]() -> LX_ERROR_t {
    Require(range != nullptr, LX_ERROR_bad_argument);
    LX_GEOM_range_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 3 && o.tolerance >= 0 &&
                (o.scope == LX_range_global_c || o.scope == LX_range_local_c),
            LX_ERROR_bad_option);
    // The bound kinds are checked in both scopes, although only local scope uses the boxes.
    for (const LX_range_bound_t* b : {&o.bound_1, &o.bound_2})
      Require(b->kind == LX_range_bound_none_c || b->kind == LX_range_bound_uvbox_c,
              LX_ERROR_bad_option);
    bool local = o.scope == LX_range_local_c;
    // Each geometry as a vertex, an edge over its range or a face over its box.
    auto shape = [&](const Geom& g, const LX_range_bound_t& bound) -> TopoDS_Shape {
      // Anything other than a point, a curve or a surface stops with LX_ERROR_wrong_class. Only
      // surfaces take the caller's bound; a curve is always used over its own interval.
      if (g.IsPoint()) return BRepBuilderAPI_MakeVertex(g.location).Vertex();
      if (g.IsCurve()) return BRepBuilderAPI_MakeEdge(RangeCurve(g)).Edge();
      Require(g.IsSurface(), LX_ERROR_wrong_class);
      return BRepBuilderAPI_MakeFace(RangeSurface(g, bound, local), 1e-7).Face();
    };
    TopoDS_Shape a = shape(GeomStore::Get(geom_1), o.bound_1);
    TopoDS_Shape b = shape(GeomStore::Get(geom_2), o.bound_2);
    // Working on bounded shapes lets the nearest place be an edge or corner of a surface's box or
    // the end of a curve, not only a perpendicular foot.
    BRepExtrema_DistShapeShape dist(a, b);
    Require(dist.IsDone() && dist.NbSolution() > 0, LX_ERROR_occt);
    LX_range_2_r_t out{};
    out.result = LX_range_found_c;
    out.distance = dist.Value();
    out.ends[0].entity = geom_1;
    // Only the first solution is handed out where several places share the least distance. Both
    // ends are taken from the same solution, so they belong together.
    out.ends[0].position = FromPnt(dist.PointOnShape1(1));
    out.ends[1].entity = geom_2;
    out.ends[1].position = FromPnt(dist.PointOnShape2(1));
    *range = out;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_intersect_curve(LX_TAG_t surf, LX_TAG_t curve, LX_INTERVAL_t bounds,
                                   const LX_SURF_intersect_curve_o_t* options, int* n_points,
                                   LX_VECTOR_t** points, LX_UV_t** uvs, double** params,
                                   int** types) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_points != nullptr, LX_ERROR_bad_argument);
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    const Geom& s = GeomStore::GetSurface(surf);
    const Geom& c = GeomStore::GetCurve(curve);
    double t0 = bounds.value[0], t1 = bounds.value[1];
    Require(std::isfinite(t0) && std::isfinite(t1) && t0 < t1, LX_ERROR_bad_argument);
    // The curve is trimmed before the intersection, so only hits within the bounds are found; the
    // surface is used as it is.
    GeomAPI_IntCS inter(new Geom_TrimmedCurve(c.Curve(), t0, t1), s.Surface());
    Require(inter.IsDone(), LX_ERROR_occt);
    struct Hit {
      // One hit: its parameter on the curve, its point, and whether it is a crossing or the start
      // or end of a stretch lying in the surface.
      double t;
      gp_Pnt p;
      int type;
    };
    std::vector<Hit> hits;
    double dist = 0;
    for (int i = 1; i <= inter.NbPoints(); ++i) {
      gp_Pnt p = inter.Point(i);
      // The parameter comes from projecting the point onto the kernel's curve. The distance that
      // CurveParam also returns is not used.
      hits.push_back({c.CurveParam(p, dist), p, LX_intersect_cross_c});
    }
    // A segment is a stretch where the curve runs within the surface. It has no single point, so
    // it is reported as two hits, one at each of its ends.
    for (int i = 1; i <= inter.NbSegments(); ++i) {
      double a = 0, b = 0;
      Handle(Geom_Curve) seg = inter.Segment(i);
      a = seg->FirstParameter(), b = seg->LastParameter();
      hits.push_back({c.CurveParam(seg->Value(a), dist), seg->Value(a), LX_intersect_start_c});
      hits.push_back({c.CurveParam(seg->Value(b), dist), seg->Value(b), LX_intersect_end_c});
    }
    // Points and segment ends were gathered separately; sorting merges them into the order in
    // which they lie along the curve.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });
    std::vector<LX_VECTOR_t> ps;
    std::vector<LX_UV_t> us;
    std::vector<double> tv;
    std::vector<int> ty;
    for (const Hit& h : hits) {
      LX_UV_t uv;
      double d = 0;
      // The uv pair is computed by the kernel from the point, so it is in the kernel's parameters,
      // which for a cone differ from those of Open CASCADE.
      s.SurfParams(h.p, uv.param[0], uv.param[1], d);
      ps.push_back(FromPnt(h.p));
      us.push_back(uv);
      tv.push_back(h.t);
      ty.push_back(h.type);
    }
    *n_points = int(hits.size());
    if (points) *points = HandOut(ps);
    if (uvs) *uvs = HandOut(us);
    if (params) *params = HandOut(tv);
    if (types) *types = HandOut(ty);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SURF_intersect_surf(LX_TAG_t surf_1, LX_TAG_t surf_2,
                                  const LX_SURF_intersect_surf_o_t* options, int* n_curves,
                                  LX_TAG_t** curves, LX_INTERVAL_t** intervals, int** types,
                                  int* n_points, LX_VECTOR_t** points) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_curves && curves && intervals, LX_ERROR_bad_argument);
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    const Geom& a = GeomStore::GetSurface(surf_1);
    const Geom& b = GeomStore::GetSurface(surf_2);
    // The surfaces are intersected in full, without any box, with the session's precision as the
    // tolerance.
    GeomAPI_IntSS inter(a.Surface(), b.Surface(), Session::Get().precision);
    Require(inter.IsDone(), LX_ERROR_occt);
    std::vector<Tag> cs;
    std::vector<LX_INTERVAL_t> ivs;
    std::vector<int> ts;
    // Limits the parameters of endless results: the line where two planes meet is reported from -U
    // to U.
    const double U = Geom::kUnbounded;
    for (int i = 1; i <= inter.NbLines(); ++i) {
      Handle(Geom_Curve) c = inter.Line(i);
      double t0 = c->FirstParameter(), t1 = c->LastParameter();
      // Unbounded results are bounded to the reported ranges.
      t0 = std::max(t0, -U), t1 = std::min(t1, U);
      // A range that is empty after the limits is skipped before MakeCurve, so no entity is
      // created for it.
      if (t0 >= t1) continue;
      // Closure is read from the intersection curve itself, before MakeCurve converts it or
      // changes the range.
      bool closed = c->IsClosed() || c->IsPeriodic();
      // This must come before the interval is stored, since MakeCurve may replace t0 and t1 with
      // the range of the b-curve it makes.
      cs.push_back(MakeCurve(c, t0, t1));
      ivs.push_back(LX_INTERVAL_t{{t0, t1}});
      ts.push_back(closed ? LX_intersect_closed_c : LX_intersect_open_c);
    }
    // Curves, intervals and types were filled in step, so index i refers to the same curve in each
    // array; the types are handed out only if asked for.
    HandOut(cs, n_curves, curves);
    *intervals = HandOut(ivs);
    if (types) *types = HandOut(ts);
    if (n_points) *n_points = 0;
    if (points) *points = nullptr;
    return LX_ERROR_none;
  });
}

}  // extern "C"
