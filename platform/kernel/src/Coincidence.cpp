/*
 * Compares two geometries first by their defining data and, where that gives no verdict, by
 * sampling points of one and measuring how far they lie from the other. Test drives it: equal tags
 * settle the question at once, Analytic handles pairs of one analytic class, and the rest goes to
 * LiesIn, in one direction for mixed dimensions and in both for equal ones. No state is kept
 * between calls.
 */
#include "Coincidence.h"

#include <lithocore/lx_tokens.h>

#include <cmath>
#include <vector>

namespace lxk {

namespace {

// Used times ten, so directions count as parallel when the sine of their angle is at most 1e-10,
// whatever linear tolerance the caller gives.
constexpr double kAngTol = 1e-11;

// Opposite directions pass too, since their cross product also vanishes; a caller that cares about
// the way must test the dot product as well.
bool Parallel(const gp_Dir& a, const gp_Dir& b) {
  return gp_Vec(a).Crossed(gp_Vec(b)).Magnitude() <= kAngTol * 10;
}

bool OnLine(const gp_Pnt& p, const gp_Pnt& l, const gp_Dir& d, double tol) {
  gp_Vec v(l, p);
  return v.Crossed(gp_Vec(d)).Magnitude() <= tol;
}

bool SameAxisLine(const Geom& a, const Geom& b, double tol) {
  return Parallel(a.axis, b.axis) && OnLine(b.location, a.location, a.axis, tol);
}

// Sample points of a curve over its reported range or of a surface over its box.
std::vector<gp_Pnt> Samples(const Geom& g) {
  std::vector<gp_Pnt> pts;
  const int n = 9;
  if (g.IsPoint()) {
    pts.push_back(g.location);
  } else if (g.IsCurve()) {
    double t0, t1;
    g.Interval(t0, t1);
    // The clamp gives an unbounded line finite samples. The 0.37 shift keeps samples off the ends:
    // over 0 to 9 they fall at 0.37, 1.37 and so on up to 8.37.
    t0 = std::max(t0, -100.0), t1 = std::min(t1, 100.0);
    for (int i = 0; i < n; ++i) pts.push_back(g.CurvePoint(t0 + (t1 - t0) * (i + 0.37) / n));
  } else {
    double box[4];
    g.UVBox(box);
    for (int k = 0; k < 4; ++k) box[k] = std::max(-100.0, std::min(100.0, box[k]));
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        pts.push_back(g.SurfPoint(box[0] + (box[2] - box[0]) * (i + 0.37) / n,
                                  box[1] + (box[3] - box[1]) * (j + 0.41) / n));
  }
  return pts;
}

double DistanceTo(const Geom& g, const gp_Pnt& p) {
  double d = 0;
  if (g.IsPoint()) return g.location.Distance(p);
  if (g.IsCurve()) {
    g.CurveParam(p, d);
    return d;
  }
  double u, v;
  g.SurfParams(p, u, v, d);
  return d;
}

bool LiesIn(const Geom& low, const Geom& high, double tol) {
  for (const gp_Pnt& p : Samples(low))
    if (DistanceTo(high, p) > tol) return false;
  return true;
}

int Dimension(const Geom& g) { return g.IsPoint() ? 0 : g.IsCurve() ? 1 : 2; }

// Returns whether a verdict was reached; answer means something only then. A line against a
// b-curve differs in class and so falls through to sampling.
bool Analytic(const Geom& a, const Geom& b, double tol, bool& answer) {
  if (a.cls != b.cls) return false;
  switch (a.cls) {
    case LX_CLASS_point:
      answer = a.location.Distance(b.location) <= tol;
      return true;
    case LX_CLASS_line:
      answer = SameAxisLine(a, b, tol);
      return true;
    case LX_CLASS_circle:
    case LX_CLASS_sphere:
      answer = a.location.Distance(b.location) <= tol && std::abs(a.radius - b.radius) <= tol &&
               (a.cls == LX_CLASS_sphere || Parallel(a.axis, b.axis));
      return true;
    case LX_CLASS_ellipse:
      answer = a.location.Distance(b.location) <= tol && Parallel(a.axis, b.axis) &&
               std::abs(a.radius - b.radius) <= tol && std::abs(a.radius2 - b.radius2) <= tol &&
               (std::abs(a.radius - a.radius2) <= tol || Parallel(a.refDirection, b.refDirection));
      return true;
    case LX_CLASS_plane:
      answer = Parallel(a.axis, b.axis) &&
               std::abs(gp_Vec(a.location, b.location).Dot(gp_Vec(a.axis))) <= tol;
      return true;
    case LX_CLASS_cyl:
      answer = SameAxisLine(a, b, tol) && std::abs(a.radius - b.radius) <= tol;
      return true;
    case LX_CLASS_torus:
      answer = a.location.Distance(b.location) <= tol && Parallel(a.axis, b.axis) &&
               std::abs(a.radius - b.radius) <= tol && std::abs(a.radius2 - b.radius2) <= tol;
      return true;
    case LX_CLASS_cone: {
      // The apexes are compared because cones may be stored at different heights: radius 1 and a
      // half angle of 45 degrees put the apex one unit back along the axis.
      gp_Pnt apexA = a.location.Translated(gp_Vec(a.axis) * (-a.radius / std::tan(a.angle)));
      gp_Pnt apexB = b.location.Translated(gp_Vec(b.axis) * (-b.radius / std::tan(b.angle)));
      answer = apexA.Distance(apexB) <= tol && a.axis.Dot(b.axis) > 0 && Parallel(a.axis, b.axis) &&
               std::abs(a.angle - b.angle) <= kAngTol * 10;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool Coincidence::Test(const Geom& a, const Geom& b, double tol) {
  if (a.tag == b.tag) return true;
  bool answer = false;
  if (Analytic(a, b, tol, answer)) return answer;
  int da = Dimension(a), db = Dimension(b);
  if (da != db) return da < db ? LiesIn(a, b, tol) : LiesIn(b, a, tol);
  // Both directions are needed, since a short curve can lie wholly within a longer one.
  return LiesIn(a, b, tol) && LiesIn(b, a, tol);
}

}  // namespace lxk
