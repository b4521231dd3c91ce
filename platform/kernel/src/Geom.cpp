/*
 * Evaluates points, curves and surfaces from their records. Curve() and Surface() build an Open
 * CASCADE handle from the record fields on first use and cache it, and most evaluation runs
 * through that handle, so an analytic record whose fields change has to go through RecordChanged()
 * before it is evaluated again. Offset and swept surfaces reach their base through the session by
 * tag when the handle is built. On a cone this code measures v along the axis while OCCT measures
 * it along the slant; SurfPoint, SurfDeriv and SurfParams convert, so code that evaluates the
 * handle directly must convert too.
 */
#include "Geom.h"

#include <lithocore/lx_tokens.h>

#include <ElCLib.hxx>
#include <ElSLib.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <cmath>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>

#include "KernelError.h"
#include "KindCast.h"
#include "Session.h"

namespace lxk {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

// Brings an angle into [0, 2pi). fmod keeps the sign, so -pi/2 stays negative and gets one turn
// added, giving 3pi/2. A tiny negative such as -1e-20 rounds to exactly 2pi by that addition,
// which the last test turns into 0.
double Wrap(double t) {
  if (!std::isfinite(t)) return t;
  double w = std::fmod(t, kTwoPi);
  if (w < 0) w += kTwoPi;
  if (w >= kTwoPi) w = 0.0;
  return w;
}

}  // namespace

bool Geom::IsPoint() const { return cls == LX_CLASS_point; }

// A range test on the class tokens: it holds only while the curve classes are numbered together
// from line to trcurve.
bool Geom::IsCurve() const { return cls >= LX_CLASS_line && cls <= LX_CLASS_trcurve; }

bool Geom::IsSurface() const { return cls >= LX_CLASS_plane && cls <= LX_CLASS_fsurf; }

void Geom::RecordChanged() {
  switch (cls) {
    case LX_CLASS_bcurve:
    case LX_CLASS_bsurf:
    case LX_CLASS_blendsf:
    case LX_CLASS_spun:
      // Dropping it would lose the geometry, since Curve() and Surface() have no case that could
      // rebuild these classes.
      break;  // the handle is the record
    default:
      handle.Nullify();
  }
}

Handle(Geom_Curve) Geom::Curve() const {
  if (!IsCurve()) return nullptr;
  if (handle.IsNull()) {
    switch (cls) {
      case LX_CLASS_line:
        handle = new Geom_Line(gp_Ax1(location, axis));
        break;
      case LX_CLASS_circle:
        handle = new Geom_Circle(Frame(), radius);
        break;
      case LX_CLASS_ellipse:
        handle = new Geom_Ellipse(Frame(), radius, radius2);
        break;
      default:
        break;
    }
  }
  return KindCast<Geom_Curve>(handle);
}

Handle(Geom_Surface) Geom::Surface() const {
  if (!IsSurface()) return nullptr;
  if (handle.IsNull()) {
    switch (cls) {
      case LX_CLASS_plane:
        handle = new Geom_Plane(Frame3());
        break;
      case LX_CLASS_cyl:
        handle = new Geom_CylindricalSurface(Frame3(), radius);
        break;
      case LX_CLASS_cone:
        // The radius is that of the section through location, where v is 0.
        handle = new Geom_ConicalSurface(Frame3(), angle, radius);
        break;
      case LX_CLASS_sphere:
        handle = new Geom_SphericalSurface(Frame3(), radius);
        break;
      case LX_CLASS_torus:
        handle = new Geom_ToroidalSurface(Frame3(), radius, radius2);
        break;
      case LX_CLASS_offset: {
        Geom* b = Session::Get().Find<Geom>(base);
        // If the base is gone or has no surface the handle stays null, and the next call tries
        // again. Once built, the handle no longer looks at the base's record.
        if (b && b->Surface()) handle = new Geom_OffsetSurface(b->Surface(), distance);
        break;
      }
      case LX_CLASS_swept: {
        Geom* p = Session::Get().Find<Geom>(base);
        if (p && p->Curve()) handle = new Geom_SurfaceOfLinearExtrusion(p->Curve(), axis);
        break;
      }
      default:
        break;
    }
  }
  return KindCast<Geom_Surface>(handle);
}

void Geom::Interval(double& t0, double& t1) const {
  switch (cls) {
    case LX_CLASS_line:
      t0 = -kUnbounded;
      t1 = kUnbounded;
      return;
    case LX_CLASS_circle:
    case LX_CLASS_ellipse:
      t0 = 0.0;
      t1 = kTwoPi;
      return;
    default: {
      Handle(Geom_Curve) c = Curve();
      Require(!c.IsNull(), LX_ERROR_general);
      t0 = c->FirstParameter();
      t1 = c->LastParameter();
    }
  }
}

bool Geom::PeriodicCurve() const {
  Handle(Geom_Curve) c = Curve();
  return !c.IsNull() && c->IsPeriodic();
}

// The box is ordered low corner, high corner: u0, v0, u1, v1.
void Geom::UVBox(double box[4]) const {
  const double U = kUnbounded;
  switch (cls) {
    case LX_CLASS_plane:
      box[0] = -U, box[1] = -U, box[2] = U, box[3] = U;
      return;
    case LX_CLASS_cyl:
      box[0] = 0, box[1] = -U, box[2] = kTwoPi, box[3] = U;
      return;
    case LX_CLASS_cone:
      // The lowest v is the apex, where radius + v * tan(angle) reaches 0: radius 5 at 45 degrees
      // gives -5.
      box[0] = 0, box[1] = -radius / std::tan(angle), box[2] = kTwoPi, box[3] = U;
      return;
    case LX_CLASS_sphere:
      box[0] = 0, box[1] = -M_PI / 2, box[2] = kTwoPi, box[3] = M_PI / 2;
      return;
    case LX_CLASS_torus:
      box[0] = 0, box[1] = 0, box[2] = kTwoPi, box[3] = kTwoPi;
      return;
    case LX_CLASS_offset: {
      Geom* b = Session::Get().Find<Geom>(base);
      Require(b != nullptr, LX_ERROR_general);
      b->UVBox(box);
      return;
    }
    case LX_CLASS_swept: {
      Geom* p = Session::Get().Find<Geom>(base);
      Require(p != nullptr, LX_ERROR_general);
      // The profile's parameter is the surface's u, so its interval fills slots 0 and 2.
      p->Interval(box[0], box[2]);
      box[1] = -U, box[3] = U;
      return;
    }
    default: {
      Handle(Geom_Surface) s = Surface();
      Require(!s.IsNull(), LX_ERROR_general);
      // Bounds answers u0, u1, v0, v1; passing the slots as 0, 2, 1, 3 puts them in the box's
      // order. The clamp after it turns OCCT's infinite bounds into +-kUnbounded.
      s->Bounds(box[0], box[2], box[1], box[3]);
      for (int i = 0; i < 4; ++i) box[i] = std::max(-U, std::min(U, box[i]));
    }
  }
}

bool Geom::PeriodicU() const {
  Handle(Geom_Surface) s = Surface();
  return !s.IsNull() && s->IsUPeriodic();
}

bool Geom::PeriodicV() const {
  Handle(Geom_Surface) s = Surface();
  return !s.IsNull() && s->IsVPeriodic();
}

gp_Pnt Geom::CurvePoint(double t) const {
  if (IsPoint()) return location;
  Handle(Geom_Curve) c = Curve();
  Require(!c.IsNull(), LX_ERROR_general);
  return c->Value(t);
}

// out needs room for n + 1 vectors: the point itself goes into out[0].
void Geom::CurveDerivs(double t, int n, gp_Vec* out) const {
  Handle(Geom_Curve) c = Curve();
  Require(!c.IsNull(), LX_ERROR_general);
  out[0] = gp_Vec(c->Value(t).XYZ());
  for (int k = 1; k <= n; ++k) out[k] = c->DN(t, k);
}

gp_Pnt Geom::SurfPoint(double u, double v) const {
  Handle(Geom_Surface) s = Surface();
  Require(!s.IsNull(), LX_ERROR_general);
  // From axial to slant v: at a half-angle of 60 degrees, 1 along the axis is 2 along the slant.
  if (cls == LX_CLASS_cone) v /= std::cos(angle);
  return s->Value(u, v);
}

gp_Vec Geom::SurfDeriv(double u, double v, int i, int j) const {
  Handle(Geom_Surface) s = Surface();
  Require(!s.IsNull(), LX_ERROR_general);
  double scale = 1.0;
  if (cls == LX_CLASS_cone) {
    double c = std::cos(angle);
    v /= c;
    // Chain rule: each derivative in v brings a factor 1/cos, so at 60 degrees the second one is
    // scaled by 4. Derivatives in u alone keep their size.
    scale = std::pow(1.0 / c, j);
  }
  if (i == 0 && j == 0) return gp_Vec(s->Value(u, v).XYZ());
  if (i + j <= 3) {
    // D3 rather than DN: DN of some elementary surfaces is wrong for pure v orders.
    gp_Pnt p;
    gp_Vec d[9];
    s->D3(u, v, p, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8]);
    // d: U, V, UU, VV, UV, UUU, VVV, UUV, UVV
    static const int index[4][4] = {{-1, 1, 3, 6}, {0, 4, 8, -1}, {2, 7, -1, -1}, {5, -1, -1, -1}};
    // Row i is the order in u, column j the order in v: i = 1, j = 2 picks d[8], UVV. The -1
    // entries are not reached, as (0, 0) and sums above 3 go elsewhere.
    return d[index[i][j]] * scale;
  }
  return s->DN(u, v, i, j) * scale;
}

double Geom::CurveParam(const gp_Pnt& p, double& dist) const {
  Handle(Geom_Curve) c = Curve();
  Require(!c.IsNull(), LX_ERROR_general);
  double t = 0.0;
  switch (cls) {
    case LX_CLASS_line:
      t = ElCLib::Parameter(gp_Lin(location, axis), p);
      break;
    case LX_CLASS_circle:
      t = ElCLib::Parameter(gp_Circ(Frame(), radius), p);
      break;
    case LX_CLASS_ellipse:
      t = ElCLib::Parameter(gp_Elips(Frame(), radius, radius2), p);
      break;
    default: {
      GeomAPI_ProjectPointOnCurve proj(p, c);
      double best = 1e300;
      if (proj.NbPoints() > 0) {
        t = proj.LowerDistanceParameter();
        best = proj.LowerDistance();
      }
      // Projection finds only feet of perpendiculars, and the nearest point of an open curve may
      // be an end without one. With no foot at all, best is still 1e300 and an end is taken.
      for (double e : {c->FirstParameter(), c->LastParameter()})
        if (c->Value(e).Distance(p) < best) {
          best = c->Value(e).Distance(p);
          t = e;
        }
    }
  }
  if (c->IsPeriodic()) {
    double per = c->Period(), f = c->FirstParameter();
    // Moves t into [f, f + per). The inner fmod may be negative: with f = 0 and per = 4, t = -1
    // gives -1, then 3.
    t = f + std::fmod(std::fmod(t - f, per) + per, per);
    if (t >= f + per) t = f;
  }
  dist = c->Value(t).Distance(p);
  return t;
}

void Geom::SurfParams(const gp_Pnt& p, double& u, double& v, double& dist) const {
  Handle(Geom_Surface) s = Surface();
  Require(!s.IsNull(), LX_ERROR_general);
  switch (cls) {
    case LX_CLASS_plane:
      ElSLib::Parameters(gp_Pln(Frame3()), p, u, v);
      break;
    case LX_CLASS_cyl:
      ElSLib::Parameters(gp_Cylinder(Frame3(), radius), p, u, v);
      break;
    case LX_CLASS_cone: {
      ElSLib::Parameters(gp_Cone(Frame3(), angle, radius), p, u, v);
      v *= std::cos(angle);
      // u is meaningless at the apex: answer 0 there.
      gp_Vec d(location, p);
      // The part of p square to the axis. It vanishes at each point of the axis, not at the apex
      // alone, and u is set to 0 for them all.
      gp_Vec radial = d - gp_Vec(axis) * d.Dot(gp_Vec(axis));
      if (radial.Magnitude() < 1e-12) u = 0.0;
      break;
    }
    case LX_CLASS_sphere:
      ElSLib::Parameters(gp_Sphere(Frame3(), radius), p, u, v);
      if (std::abs(std::abs(v) - M_PI / 2) < 1e-12) u = 0.0;
      break;
    case LX_CLASS_torus:
      ElSLib::Parameters(gp_Torus(Frame3(), radius, radius2), p, u, v);
      break;
    default: {
      GeomAPI_ProjectPointOnSurf proj(p, s);
      if (proj.NbPoints() > 0) {
        proj.LowerDistanceParameters(u, v);
      } else {
        Handle(ShapeAnalysis_Surface) sas = new ShapeAnalysis_Surface(s);
        gp_Pnt2d uv = sas->ValueOfUV(p, Session::Get().precision);
        u = uv.X();
        v = uv.Y();
      }
    }
  }
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
  // Scales the period to 2pi so that Wrap can serve it: from u0 = 0 with period 4, u = -1 becomes
  // -pi/2, wraps to 3pi/2 and comes back as 3. A cone is not periodic in v, so its axial v never
  // meets the slant bounds here.
  if (PeriodicU()) u = u0 + Wrap((u - u0) * kTwoPi / s->UPeriod()) * s->UPeriod() / kTwoPi;
  if (PeriodicV()) v = v0 + Wrap((v - v0) * kTwoPi / s->VPeriod()) * s->VPeriod() / kTwoPi;
  // Measured with SurfPoint, not the handle, because v is already in kernel parameters.
  dist = SurfPoint(u, v).Distance(p);
}

}  // namespace lxk
