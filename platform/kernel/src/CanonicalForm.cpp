#include "CanonicalForm.h"

#include <GeomLProp_SLProps.hxx>
#include <GeomLib_IsPlanarSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <cmath>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>
#include <gp_Lin.hxx>
#include <Precision.hxx>
#include <algorithm>
#include <math_Gauss.hxx>
#include <math_Jacobi.hxx>
#include <math_Matrix.hxx>
#include <math_Vector.hxx>
#include <vector>

namespace lxk {

namespace {

bool FreeForm(const Handle(Geom_Surface) & s) {
  return s->IsKind(STANDARD_TYPE(Geom_BSplineSurface)) ||
         s->IsKind(STANDARD_TYPE(Geom_BezierSurface));
}

bool FreeForm(const Handle(Geom_Curve) & c) {
  return c->IsKind(STANDARD_TYPE(Geom_BSplineCurve)) || c->IsKind(STANDARD_TYPE(Geom_BezierCurve));
}

// The circle through three points, false when they are (nearly) collinear.
bool CircleThrough(const gp_Pnt& a, const gp_Pnt& b, const gp_Pnt& c, gp_Pnt& centre,
                   gp_Dir& normal, double& r) {
  gp_Vec ab(a, b), ac(a, c);
  gp_Vec n = ab.Crossed(ac);
  double n2 = n.SquareMagnitude();
  if (n2 < 1e-20 * ab.SquareMagnitude() * ac.SquareMagnitude() || n2 < 1e-30) return false;
  gp_Vec u =
      (n.Crossed(ab) * ac.SquareMagnitude() + ac.Crossed(n) * ab.SquareMagnitude()) / (2 * n2);
  centre = a.Translated(u);
  normal = gp_Dir(n);
  r = u.Magnitude();
  return true;
}

// The ellipse through the points when they lie in one plane on one (the conic fitted through
// five of them in the plane's frame, or through every point by least squares when asked, every
// point checked within tol); false otherwise. With pinEnds (fitting every point) the plane and
// the conic hold the first and the last point.
bool EllipseThrough(const std::vector<gp_Pnt>& pts, double tol, bool everyPoint, bool pinEnds,
                    gp_Elips& out) {
  const size_t n = pts.size();
  gp_Pnt centre;
  gp_Dir normal;
  double r = 0;
  if (n < 5 || !CircleThrough(pts[0], pts[n / 3], pts[2 * n / 3], centre, normal, r)) return false;
  gp_Pnt mean(0, 0, 0);
  for (const gp_Pnt& p : pts) mean.ChangeCoord() += p.XYZ() / double(n);
  // Asked to, the plane fitted through all the points (three of them tilt it by their own noise,
  // enough to refuse an approximated offset curve), turned the way the three-point one faces.
  if (everyPoint) {
    math_Matrix spread(1, 3, 1, 3, 0.0);
    for (const gp_Pnt& p : pts) {
      const gp_XYZ d = p.XYZ() - mean.XYZ();
      for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) spread(i, j) += d.Coord(i) * d.Coord(j);
    }
    math_Jacobi jacobi(spread);
    if (jacobi.IsDone()) {
      int least = 1;
      for (int i = 2; i <= 3; ++i)
        if (jacobi.Value(i) < jacobi.Value(least)) least = i;
      math_Vector v(1, 3);
      jacobi.Vector(least, v);
      const gp_Vec fitted(v(1), v(2), v(3));
      if (fitted.Magnitude() > 0.5)
        normal = gp_Dir(fitted.Dot(gp_Vec(normal)) < 0 ? fitted.Reversed() : fitted);
    }
  }
  if (pinEnds) {
    const gp_Vec chord(pts.front(), pts.back());
    const gp_Vec n = gp_Vec(normal) - chord * (gp_Vec(normal).Dot(chord) / chord.SquareMagnitude());
    if (n.Magnitude() < 0.5) return false;
    normal = gp_Dir(n);
    mean.Translate(-gp_Vec(normal) * gp_Vec(pts.front(), mean).Dot(gp_Vec(normal)));
  }
  for (const gp_Pnt& p : pts)
    if (std::abs(gp_Vec(mean, p).Dot(gp_Vec(normal))) > tol) return false;
  const gp_Dir xd(gp_Vec(mean, pts[0]).Crossed(gp_Vec(normal)).Crossed(gp_Vec(normal)).Reversed());
  const gp_Dir yd = normal.Crossed(xd);
  auto local = [&](const gp_Pnt& p, double& x, double& y) {
    const gp_Vec d(mean, p);
    x = d.Dot(gp_Vec(xd));
    y = d.Dot(gp_Vec(yd));
  };
  // a x^2 + b xy + c y^2 + d x + e y = 1 through five spread points, or fitted through every
  // point (least squares: five of them carry an approximated curve's noise into the conic).
  math_Matrix m(1, 5, 1, 5, 0.0);
  math_Vector rhs(1, 5, 0.0);
  if (everyPoint) {
    for (const gp_Pnt& p : pts) {
      double x, y;
      local(p, x, y);
      const double row[5] = {x * x, x * y, y * y, x, y};
      for (int j = 0; j < 5; ++j) {
        rhs(j + 1) += row[j];
        for (int k = 0; k < 5; ++k) m(j + 1, k + 1) += row[j] * row[k];
      }
    }
  } else {
    for (int i = 0; i < 5; ++i) {
      double x, y;
      local(pts[i * (n - 1) / 5], x, y);  // (fifths: a closed curve ends where it starts)
      m(i + 1, 1) = x * x;
      m(i + 1, 2) = x * y;
      m(i + 1, 3) = y * y;
      m(i + 1, 4) = x;
      m(i + 1, 5) = y;
      rhs(i + 1) = 1.0;
    }
  }
  math_Vector k(1, 5);
  if (pinEnds) {
    // The least squares with the two ends as constraints (their multipliers last).
    math_Matrix kkt(1, 7, 1, 7, 0.0);
    math_Vector full(1, 7, 0.0);
    for (int j = 1; j <= 5; ++j) {
      full(j) = rhs(j);
      for (int i = 1; i <= 5; ++i) kkt(j, i) = m(j, i);
    }
    const gp_Pnt ends[2] = {pts.front(), pts.back()};
    for (int e = 0; e < 2; ++e) {
      double x, y;
      local(ends[e], x, y);
      const double row[5] = {x * x, x * y, y * y, x, y};
      for (int j = 0; j < 5; ++j) kkt(6 + e, j + 1) = kkt(j + 1, 6 + e) = row[j];
      full(6 + e) = 1.0;
    }
    math_Gauss gauss(kkt);
    if (!gauss.IsDone()) return false;
    math_Vector solution(1, 7);
    gauss.Solve(full, solution);
    for (int j = 1; j <= 5; ++j) k(j) = solution(j);
  } else {
    math_Gauss gauss(m);
    if (!gauss.IsDone()) return false;
    gauss.Solve(rhs, k);
  }
  const double a = k(1), b = k(2) / 2, c = k(3), d = k(4), e = k(5);
  const double det = a * c - b * b;
  if (det <= 1e-14 * (a * a + c * c)) return false;  // not an ellipse
  const double x0 = (-d * c + e * b) / (2 * det), y0 = (-e * a + d * b) / (2 * det);
  const double scale = 1 + a * x0 * x0 + 2 * b * x0 * y0 + c * y0 * y0;
  if (scale <= 0) return false;
  // The principal axes of the quadratic part over the scale.
  const double angle = 0.5 * std::atan2(2 * b, a - c);
  const double ca = std::cos(angle), sa = std::sin(angle);
  const double l1 = (a * ca * ca + 2 * b * ca * sa + c * sa * sa) / scale;
  const double l2 = (a * sa * sa - 2 * b * ca * sa + c * ca * ca) / scale;
  if (l1 <= 0 || l2 <= 0) return false;
  double major = 1 / std::sqrt(l1), minor = 1 / std::sqrt(l2);
  gp_Vec majorDir = gp_Vec(xd) * ca + gp_Vec(yd) * sa;
  if (major < minor) {
    std::swap(major, minor);
    majorDir = gp_Vec(xd) * -sa + gp_Vec(yd) * ca;
  }
  const gp_Pnt middle = mean.Translated(gp_Vec(xd) * x0 + gp_Vec(yd) * y0);
  out = gp_Elips(gp_Ax2(middle, normal, gp_Dir(majorDir)), major, minor);
  const gp_Dir minorDir = normal.Crossed(gp_Dir(majorDir));
  for (const gp_Pnt& p : pts) {
    const gp_Vec v(middle, p);
    const double u = v.Dot(gp_Vec(majorDir)) / major, w = v.Dot(gp_Vec(minorDir)) / minor;
    if (std::abs(std::sqrt(u * u + w * w) - 1) * minor > tol) return false;
  }
  return true;
}

// A circle spun about an axis in its plane is a torus (a file's spindle torus,
// written so): with the axis as the torus's, u runs as the spin does.
Handle(Geom_Surface) SpunCircle(const Geom_SurfaceOfRevolution& s, double tol) {
  Handle(Geom_Curve) basis = s.BasisCurve();
  while (auto t = Handle(Geom_TrimmedCurve)::DownCast(basis)) basis = t->BasisCurve();
  auto circle = Handle(Geom_Circle)::DownCast(basis);
  if (circle.IsNull()) return nullptr;
  gp_Ax1 axis = s.Axis();
  gp_Circ c = circle->Circ();
  gp_Vec fromAxis(axis.Location(), c.Location());
  if (std::abs(c.Axis().Direction().Dot(axis.Direction())) > 1e-9 ||
      std::abs(fromAxis.Dot(gp_Vec(c.Axis().Direction()))) > tol)
    return nullptr;
  gp_Pnt centre = axis.Location().Translated(gp_Vec(axis.Direction()) * fromAxis.Dot(gp_Vec(axis.Direction())));
  gp_Vec out(centre, c.Location());
  if (out.Magnitude() <= tol) return nullptr;
  return new Geom_ToroidalSurface(gp_Ax3(centre, axis.Direction(), gp_Dir(out)), out.Magnitude(),
                                  c.Radius());
}

}  // namespace

Handle(Geom_Surface) CanonicalForm::Surface(const Handle(Geom_Surface) & s, double tol) {
  if (s.IsNull()) return nullptr;
  if (auto spun = Handle(Geom_SurfaceOfRevolution)::DownCast(s)) return SpunCircle(*spun, tol);
  if (!FreeForm(s)) return nullptr;
  GeomLib_IsPlanarSurface planar(s, tol);
  if (planar.IsPlanar()) return new Geom_Plane(planar.Plan());
  // A cylinder: every normal is normal to one axis, every point at one distance from it.
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
  const int n = 7;
  std::vector<gp_Pnt> pts;
  std::vector<gp_Dir> normals;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double u = u0 + (u1 - u0) * i / (n - 1), v = v0 + (v1 - v0) * j / (n - 1);
      GeomLProp_SLProps p(s, u, v, 1, 1e-12);
      if (!p.IsNormalDefined()) return nullptr;
      pts.push_back(p.Value());
      normals.push_back(p.Normal());
    }
  gp_Vec axis(0, 0, 0);
  for (size_t i = 1; i < normals.size() && axis.Magnitude() < 1e-3; ++i)
    axis = gp_Vec(normals[0]).Crossed(gp_Vec(normals[i]));
  if (axis.Magnitude() < 1e-3) return nullptr;
  gp_Dir a(axis);
  for (const gp_Dir& nd : normals)
    if (std::abs(nd.Dot(a)) > 1e-7) return nullptr;
  // The axis line: where the normal lines through two points with distinct normals meet.
  gp_Pnt centre;
  gp_Dir planeNormal;
  double r = 0;
  // Project onto a plane normal to the axis and take the circle through three
  // points along one parameter direction (whichever runs round).
  auto proj = [&](const gp_Pnt& p) {
    gp_Vec d(pts[0], p);
    return p.Translated(-gp_Vec(a) * d.Dot(gp_Vec(a)));
  };
  gp_Pnt p0 = proj(pts[0]);
  // (Thirds, not ends: a full turn ends where it starts.)
  if (!CircleThrough(p0, proj(pts[(n / 3) * n]), proj(pts[(2 * n / 3) * n]), centre, planeNormal,
                     r) &&
      !CircleThrough(p0, proj(pts[n / 3]), proj(pts[2 * n / 3]), centre, planeNormal, r))
    return nullptr;
  for (const gp_Pnt& p : pts) {
    gp_Vec d(centre, p);
    double radial = (d - gp_Vec(a) * d.Dot(gp_Vec(a))).Magnitude();
    if (std::abs(radial - r) > tol) return nullptr;
  }
  gp_Vec x(centre, p0);
  if (x.Magnitude() < 1e-12) return nullptr;
  return new Geom_CylindricalSurface(gp_Ax3(centre, a, gp_Dir(x)), r);
}

Handle(Geom_Curve) CanonicalForm::Curve(const Handle(Geom_Curve) & c, double t0, double t1,
                                        double tol, bool fitEveryPoint) {
  if (c.IsNull() || !FreeForm(c)) return nullptr;
  const int n = 17;
  std::vector<gp_Pnt> pts;
  for (int i = 0; i < n; ++i) pts.push_back(c->Value(t0 + (t1 - t0) * i / (n - 1)));
  gp_Vec chord(pts.front(), pts.back());
  if (chord.Magnitude() > 10 * tol) {
    gp_Lin line(pts.front(), gp_Dir(chord));
    bool straight = true;
    for (const gp_Pnt& p : pts) straight = straight && line.Distance(p) <= tol;
    if (straight) return new Geom_Line(line.Position());
  }
  gp_Pnt centre;
  gp_Dir normal;
  double r = 0;
  if (!CircleThrough(pts[0], pts[n / 3], pts[2 * n / 3], centre, normal, r)) return nullptr;
  bool round = true;
  for (const gp_Pnt& p : pts) {
    gp_Vec d(centre, p);
    round = round && std::abs(d.Dot(gp_Vec(normal))) <= tol && std::abs(d.Magnitude() - r) <= tol;
  }
  if (!round) {
    // An ellipse (a plane's cut of a cylinder, offset along the cylinder's normals).
    gp_Elips ellipse;
    // Within an edge's own tolerance: offset curves come back approximated to about 1e-8.
    // Fitted through every point, an open arc keeps its ends where it can, so that its edge's
    // vertices stay on it.
    const double within = std::max(tol, Precision::Confusion());
    const bool open = pts.front().Distance(pts.back()) > 10 * within;
    if (!(fitEveryPoint && open && EllipseThrough(pts, within, true, true, ellipse)) &&
        !EllipseThrough(pts, within, fitEveryPoint, false, ellipse))
      return nullptr;
    gp_Ax2 frame = ellipse.Position();
    if (gp_Vec(frame.Direction()).Crossed(gp_Vec(ellipse.Location(), pts[0])).Dot(c->DN(t0, 1)) < 0)
      frame.SetDirection(frame.Direction().Reversed());
    return new Geom_Ellipse(frame, ellipse.MajorRadius(), ellipse.MinorRadius());
  }
  // Orient the circle the way the curve runs.
  gp_Vec tangent = c->DN(t0, 1);
  gp_Vec radial(centre, pts[0]);
  if (gp_Vec(normal).Crossed(radial).Dot(tangent) < 0) normal.Reverse();
  return new Geom_Circle(gp_Ax2(centre, normal, gp_Dir(radial)), r);
}

}  // namespace lxk
