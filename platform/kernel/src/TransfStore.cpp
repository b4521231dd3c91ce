/*
 * Creates transform entities through the journal, finds them by tag and applies them to geometry
 * records. Apply takes one of two paths. A conformal transform keeps the geometry's class, maps
 * its fields and then recurses into the base of a swept, spun or offset geometry. Any other
 * transform turns a curve or surface into a b-spline and maps its poles. Journal::Touch comes
 * before the first write on both paths.
 */
#include "TransfStore.h"

#include <lithocore/lx_tokens.h>

#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>

#include "Journal.h"
#include "KernelError.h"
#include "Session.h"

namespace lxk {

Transf& TransfStore::Make(const double m[16]) {
  auto t = std::make_unique<Transf>();
  t->cls = LX_CLASS_transf;
  for (int i = 0; i < 16; ++i) t->m[i] = m[i];
  return Journal::Create(std::move(t));
}

// A tag that finds nothing and a tag of some other kind of entity give different errors.
Transf& TransfStore::Get(Tag tag) {
  Entity* e = Session::Get().Find(tag);
  Require(e != nullptr, LX_ERROR_not_entity);
  Transf* t = dynamic_cast<Transf*>(e);
  Require(t != nullptr, LX_ERROR_wrong_class);
  return *t;
}

namespace {

// Uses the linear part only. The division by m[15] can be left out, because gp_Dir normalises and
// a positive divisor does not turn the direction.
gp_Dir MapDir(const Transf& t, const gp_Dir& d) {
  const double* m = t.m;
  gp_Vec v(m[0] * d.X() + m[1] * d.Y() + m[2] * d.Z(), m[4] * d.X() + m[5] * d.Y() + m[6] * d.Z(),
           m[8] * d.X() + m[9] * d.Y() + m[10] * d.Z());
  return gp_Dir(v);
}

// The geometry as a b-spline (unbounded directions trimmed to the reported range).
Handle(Geom_Geometry) ToBSpline(const Geom& g) {
  if (g.IsCurve()) {
    Handle(Geom_Curve) c = g.Curve();
    double t0, t1;
    g.Interval(t0, t1);
    if (!c->IsPeriodic() &&
        (Precision::IsInfinite(c->FirstParameter()) || Precision::IsInfinite(c->LastParameter())))
      c = new Geom_TrimmedCurve(c, t0, t1);
    return GeomConvert::CurveToBSplineCurve(c);
  }
  Handle(Geom_Surface) s = g.Surface();
  double box[4];
  g.UVBox(box);
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
  if (Precision::IsInfinite(u0) || Precision::IsInfinite(u1) || Precision::IsInfinite(v0) ||
      Precision::IsInfinite(v1)) {
    double vb0 = box[1], vb1 = box[3];
    // The reported range of a cone runs along its axis, while Open CASCADE's v runs along the
    // slant. At a half angle of 60 degrees a height of 3 becomes v = 3 / 0.5 = 6.
    if (g.cls == LX_CLASS_cone) vb0 /= std::cos(g.angle), vb1 /= std::cos(g.angle);
    // A surface periodic in u is trimmed in v alone, which keeps its full turn.
    if (g.PeriodicU())
      s = new Geom_RectangularTrimmedSurface(s, vb0, vb1, false);
    else
      s = new Geom_RectangularTrimmedSurface(s, box[0], box[2], vb0, vb1);
  }
  return GeomConvert::SurfaceToBSplineSurface(s);
}

}  // namespace

void TransfStore::Apply(Geom& g, const Transf& t) {
  Session& s = Session::Get();
  Journal::Touch(g);
  if (!t.IsConformal()) {
    if (g.IsPoint()) {
      g.location = t.Apply(g.location);
      return;
    }
    Handle(Geom_Geometry) b = ToBSpline(g);
    gp_GTrsf gt = t.ToGTrsf();
    if (auto c = Handle(Geom_BSplineCurve)::DownCast(b)) {
      // Mapping the poles maps the whole curve exactly, as b-splines are invariant under affine
      // maps; knots and weights stay as they are.
      for (int i = 1; i <= c->NbPoles(); ++i) {
        gp_XYZ p = c->Pole(i).XYZ();
        gt.Transforms(p);
        c->SetPole(i, gp_Pnt(p));
      }
      g.cls = LX_CLASS_bcurve;
    } else if (auto bs = Handle(Geom_BSplineSurface)::DownCast(b)) {
      for (int i = 1; i <= bs->NbUPoles(); ++i)
        for (int j = 1; j <= bs->NbVPoles(); ++j) {
          gp_XYZ p = bs->Pole(i, j).XYZ();
          gt.Transforms(p);
          bs->SetPole(i, j, gp_Pnt(p));
        }
      g.cls = LX_CLASS_bsurf;
    } else {
      Fail(LX_ERROR_general);
    }
    g.handle = b;
    // The b-spline stands by itself, so the link to a profile or offset base is cut and that base
    // is not transformed.
    g.base = 0;
    return;
  }
  double k = t.Scale();
  gp_Trsf trsf = t.ToTrsf();
  g.location = t.Apply(g.location);
  if (g.IsPoint()) return;
  g.axis = MapDir(t, g.axis);
  gp_Dir ref = MapDir(t, g.refDirection);
  // Keep the reference direction exactly normal to the mapped axis.
  gp_Vec r = gp_Vec(ref) - gp_Vec(g.axis) * gp_Vec(ref).Dot(gp_Vec(g.axis));
  // If almost nothing is left after the projection, the previous reference direction stays, since
  // gp_Dir cannot be built from a zero vector.
  if (r.Magnitude() > 1e-12) g.refDirection = gp_Dir(r);
  // Lengths take the scale factor, which is positive even for a reflection. Angles are unchanged
  // by a conformal map and are not touched.
  g.radius *= k;
  g.radius2 *= k;
  g.distance *= k;
  switch (g.cls) {
    case LX_CLASS_bcurve:
    case LX_CLASS_bsurf:
    case LX_CLASS_blendsf:
    case LX_CLASS_spun:
      // Transformed returns a new object, so other holders of the old handle do not see it move.
      g.handle = g.handle->Transformed(trsf);
      break;
    default:
      g.RecordChanged();
  }
  if (g.cls == LX_CLASS_swept || g.cls == LX_CLASS_spun || g.cls == LX_CLASS_offset)
    if (Geom* dep = s.Find<Geom>(g.base)) Apply(*dep, t);
  g.RecordChanged();
}

}  // namespace lxk
