#include "KindCast.h"
#include "SameFrameAndForm.h"
#include "ShapeImporter.h"

#include <unordered_set>
#include <utility>

#include <lithocore/lx_tokens.h>

#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomConvert.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <algorithm>
#include <cmath>
#include <gp_Vec2d.hxx>
#include <set>

#include "BodyStore.h"
#include "CanonicalForm.h"
#include "FinCurves.h"
#include "Journal.h"
#include "TopoBuilder.h"
#include <lithocore/lx_face_surface.h>
#include <lithocore/lx_edge_curve.h>
#include <lithocore/lx_type_of.h>

namespace lxk {

namespace {

// Our frames are right-handed. A left-handed one keeps its X and Y (so u runs as
// before) and takes the opposite axis; a cone keeps its axis (it opens along it).
void SetAx3(Geom& g, const gp_Ax3& a, bool keepAxis = false) {
  g.location = a.Location();
  g.axis = a.Direct() || keepAxis ? a.Direction() : a.Direction().Reversed();
  g.refDirection = a.XDirection();
}

void SetAx2(Geom& g, const gp_Ax2& a) {
  g.location = a.Location();
  g.axis = a.Direction();
  g.refDirection = a.XDirection();
}

// (asked of every curve and surface a change re-records: neither trimmed kind has a subclass, so
// its type record alone tells it)
Handle(Geom_Curve) Unwrap(Handle(Geom_Curve) c) {
  while (auto t = LeafCast<Geom_TrimmedCurve>(c)) c = t->BasisCurve();
  return c;
}

Handle(Geom_Surface) Unwrap(Handle(Geom_Surface) s) {
  while (auto t = LeafCast<Geom_RectangularTrimmedSurface>(s)) s = t->BasisSurface();
  return s;
}

// A b-surface closed in a direction without being periodic in it becomes
// periodic there (same parameters): its faces then take winding loops and no
// seam, as every closed surface of ours.
// A file's b-surface whose first and last rows of poles (and weights) agree but
// for rounding (2e-13 on a sink's bowl) is closed by Open CASCADE's test only
// once they agree exactly: the last row is made the first.
void CloseRounded(Geom_BSplineSurface& b, bool inU) {
  const int n = inU ? b.NbVPoles() : b.NbUPoles(), last = inU ? b.NbUPoles() : b.NbVPoles();
  auto at = [&](int row, int k) { return inU ? std::pair(row, k) : std::pair(k, row); };
  for (int k = 1; k <= n; ++k) {
    auto [i0, j0] = at(1, k);
    auto [i1, j1] = at(last, k);
    if (b.Pole(i0, j0).Distance(b.Pole(i1, j1)) > Precision::Confusion() ||
        std::abs(b.Weight(i0, j0) - b.Weight(i1, j1)) > 1e-9 * b.Weight(i0, j0))
      return;
  }
  for (int k = 1; k <= n; ++k) {
    auto [i0, j0] = at(1, k);
    auto [i1, j1] = at(last, k);
    b.SetPole(i1, j1, b.Pole(i0, j0), b.Weight(i0, j0));
  }
}

Handle(Geom_BSplineSurface) ClosedMadePeriodic(Handle(Geom_BSplineSurface) b) {
  try {
    if (!b->IsUPeriodic() && !b->IsUClosed()) CloseRounded(*b, true);
    if (!b->IsVPeriodic() && !b->IsVClosed()) CloseRounded(*b, false);
    if (!b->IsUPeriodic() && b->IsUClosed()) b->SetUPeriodic();
    if (!b->IsVPeriodic() && b->IsVClosed()) b->SetVPeriodic();
  } catch (const Standard_Failure&) {
  }
  return b;
}

// A closed b-curve becomes periodic (same parameters), as the STEP reader makes
// it: an edge that runs all round it alone is then a ring edge either way.
Handle(Geom_BSplineCurve) ClosedMadePeriodic(Handle(Geom_BSplineCurve) b) {
  try {
    if (!b->IsPeriodic() && b->IsClosed()) b->SetPeriodic();
  } catch (const Standard_Failure&) {
  }
  return b;
}

bool PeriodicOrClosedBCurve(const Handle(Geom_Curve) & c) {
  return c->IsPeriodic() || (c->IsKind(lxs::TypeOf<Geom_BSplineCurve>()) && c->IsClosed());
}

// Our record of an OCCT curve; false when it had to become a b-curve over [t0, t1]
// (then t0, t1 are the b-curve's). (The line, circle and b-curve told by their type records: no
// class derives from them.)
void FillCurve(Geom& g, const Handle(Geom_Curve) & c, double& t0, double& t1) {
  if (auto l = LeafCast<Geom_Line>(c)) {
    g.cls = LX_CLASS_line;
    g.location = l->Position().Location();
    g.axis = l->Position().Direction();
  } else if (auto ci = LeafCast<Geom_Circle>(c)) {
    g.cls = LX_CLASS_circle;
    SetAx2(g, ci->Position());
    g.radius = ci->Radius();
  } else if (auto e = KindCast<Geom_Ellipse>(c)) {
    g.cls = LX_CLASS_ellipse;
    SetAx2(g, e->Position());
    g.radius = e->MajorRadius();
    g.radius2 = e->MinorRadius();
  } else if (auto b = LeafCast<Geom_BSplineCurve>(c)) {
    g.cls = LX_CLASS_bcurve;
    g.handle = ClosedMadePeriodic(Handle(Geom_BSplineCurve)::DownCast(b->Copy()));
  } else if (auto z = KindCast<Geom_BezierCurve>(c)) {
    g.cls = LX_CLASS_bcurve;
    g.handle = GeomConvert::CurveToBSplineCurve(z);
  } else {
    g.cls = LX_CLASS_bcurve;
    Handle(Geom_BSplineCurve) b2 =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(c, t0, t1));
    g.handle = b2;
    t0 = b2->FirstParameter();
    t1 = b2->LastParameter();
  }
}

// Our record of an OCCT surface (the elementary ones and the b-surface told by their type records:
// no class derives from them).
void FillSurface(Geom& g, const Handle(Geom_Surface) & s, ShapeImporter*, Body& body,
                 const std::function<Tag(const Handle(Geom_Curve) &)>& dependentCurve,
                 const std::function<Tag(const Handle(Geom_Surface) &)>& dependentSurf) {
  (void)body;
  if (auto p = LeafCast<Geom_Plane>(s)) {
    g.cls = LX_CLASS_plane;
    SetAx3(g, p->Position());
  } else if (auto c = LeafCast<Geom_CylindricalSurface>(s)) {
    g.cls = LX_CLASS_cyl;
    SetAx3(g, c->Position());
    g.radius = c->Radius();
  } else if (auto k = LeafCast<Geom_ConicalSurface>(s)) {
    g.cls = LX_CLASS_cone;
    SetAx3(g, k->Position(), true);
    g.radius = k->RefRadius();
    g.angle = k->SemiAngle();
    if (g.angle < 0) {  // narrowing along its axis: the same cone seen from the other end
      g.axis.Reverse();
      g.angle = -g.angle;
    }
  } else if (auto sp = LeafCast<Geom_SphericalSurface>(s)) {
    g.cls = LX_CLASS_sphere;
    SetAx3(g, sp->Position());
    g.radius = sp->Radius();
  } else if (auto t = LeafCast<Geom_ToroidalSurface>(s)) {
    g.cls = LX_CLASS_torus;
    SetAx3(g, t->Position());
    g.radius = t->MajorRadius();
    g.radius2 = t->MinorRadius();
  } else if (auto b = LeafCast<Geom_BSplineSurface>(s)) {
    g.cls = LX_CLASS_bsurf;
    g.handle = ClosedMadePeriodic(Handle(Geom_BSplineSurface)::DownCast(b->Copy()));
  } else if (auto z = KindCast<Geom_BezierSurface>(s)) {
    g.cls = LX_CLASS_bsurf;
    g.handle = GeomConvert::SurfaceToBSplineSurface(z);
  } else if (auto o = KindCast<Geom_OffsetSurface>(s)) {
    g.cls = LX_CLASS_offset;
    g.distance = o->Offset();
    g.base = dependentSurf(o->BasisSurface());
  } else if (auto x = KindCast<Geom_SurfaceOfLinearExtrusion>(s)) {
    g.cls = LX_CLASS_swept;
    g.axis = x->Direction();
    g.base = dependentCurve(x->BasisCurve());
  } else if (auto r = KindCast<Geom_SurfaceOfRevolution>(s)) {
    g.cls = LX_CLASS_spun;
    g.location = r->Axis().Location();
    g.axis = r->Axis().Direction();
    g.handle = r->Copy();
    g.base = dependentCurve(r->BasisCurve());
  } else {
    g.cls = LX_CLASS_bsurf;
    double u0, u1, v0, v1;
    s->Bounds(u0, u1, v0, v1);
    auto clamp = [](double x) { return std::max(-2000.0, std::min(2000.0, x)); };
    g.handle = GeomConvert::SurfaceToBSplineSurface(
        new Geom_RectangularTrimmedSurface(s, clamp(u0), clamp(u1), clamp(v0), clamp(v1)));
  }
}

// Whether our record's normal is opposite to the OCCT surface's, by a sample.
// sameParams: our surface is parameterised as theirs (a free-form copy), so the
// sample needs no projection, which on b-surfaces is most of an import's time.
// sameParams answers whether the surface keeps our record's parameters (asked only where our
// record is framed or formed otherwise than the surface).
template <class SameParams>
bool NormalFlipped(const Geom& g, const Handle(Geom_Surface) & s, SameParams&& sameParams) {
  // (one plane or cylinder to the last bit faces one way at every point: nothing to evaluate)
  const Handle(Geom_Surface) mine = g.Surface();
  if (SameFrameAndForm(s, mine)) return false;
  double u0, u1, v0, v1;
  s->Bounds(u0, u1, v0, v1);
  auto mid = [](double a, double b) {
    a = std::max(a, -1.0), b = std::min(b, 1.0);
    return a + 0.37 * (b - a);
  };
  double u = mid(u0, u1), v = mid(v0, v1);
  // The normal from the first derivatives where they plainly span the tangent plane (the
  // properties' own answer there, without their set-up); at a near-singular point theirs.
  auto normal = [](const Handle(Geom_Surface) & surface, double a, double b, gp_Dir& n) {
    gp_Pnt p;
    gp_Vec du, dv;
    surface->D1(a, b, p, du, dv);
    const gp_Vec cross = du.Crossed(dv);
    if (cross.SquareMagnitude() > 1e-12 * du.SquareMagnitude() * dv.SquareMagnitude() &&
        cross.SquareMagnitude() > 1e-18) {
      n = gp_Dir(cross);
      return true;
    }
    GeomLProp_SLProps props(surface, a, b, 1, 1e-12);
    if (!props.IsNormalDefined()) return false;
    n = props.Normal();
    return true;
  };
  gp_Dir theirs, ours;
  if (!normal(s, u, v, theirs)) return false;
  double ou = u, ov = v;
  // Our plane's derivatives are the same everywhere: no projection needed to find where.
  if (!KindCast<Geom_Plane>(mine) && !sameParams()) {
    gp_Pnt p = s->Value(u, v);
    double d;
    g.SurfParams(p, ou, ov, d);
    if (g.cls == LX_CLASS_cone) ov /= std::cos(g.angle);
  }
  if (!normal(mine, ou, ov, ours)) return false;
  return ours.Dot(theirs) < 0;
}

// Surfaces whose record keeps the file's own surface and parameters (unless
// recognised as analytic).
bool KeptAsIs(const Handle(Geom_Surface) & s) {
  return s->IsKind(lxs::TypeOf<Geom_BSplineSurface>()) || s->IsKind(lxs::TypeOf<Geom_BezierSurface>()) ||
         s->IsKind(lxs::TypeOf<Geom_SurfaceOfRevolution>());
}

double Period(const Handle(Geom_Curve) & c) { return c->IsPeriodic() ? c->Period() : 0.0; }

}  // namespace

double ShapeImporter::Measure(const TopoDS_Shape& s) {
  GProp_GProps props;
  if (s.ShapeType() == TopAbs_FACE)
    BRepGProp::SurfaceProperties(s, props);
  else if (s.ShapeType() == TopAbs_EDGE)
    BRepGProp::LinearProperties(s, props);
  else
    return 0.0;
  return props.Mass();
}

double ShapeImporter::Winding(const Geom& surf, const TopoDS_Shape&,
                              const std::vector<TopoDS_Shape>& edges, bool inU) {
  double total = 0, last = 0;
  bool first = true;
  for (const TopoDS_Shape& sh : edges) {
    const TopoDS_Edge& e = TopoDS::Edge(sh);
    double f, l;
    Handle(Geom_Curve) c = lxs::EdgeCurve::Of(e, f, l);
    if (c.IsNull()) continue;
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
      double s = e.Orientation() == TopAbs_REVERSED ? l - (l - f) * i / n : f + (l - f) * i / n;
      double u, v, d;
      surf.SurfParams(c->Value(s), u, v, d);
      double x = inU ? u : v;
      if (!first) {
        double dx = x - last;
        dx -= 2 * M_PI * std::round(dx / (2 * M_PI));
        total += dx;
      }
      last = x;
      first = false;
    }
  }
  return total;
}

std::vector<std::pair<Handle(Geom_Geometry), Tag>> ShapeImporter::Geometry() const {
  std::vector<std::pair<Handle(Geom_Geometry), Tag>> out;
  PointerMap<bool> seen;
  seen.Reserve(m_geoms.size());  // (it holds no more than m_geoms)
  out.reserve(m_geoms.size());
  for (const Handle(Geom_Geometry) & h : m_keepAlive) {
    Handle(Geom_Geometry) g = h;
    // (only a trimmed curve unwraps: told by its type record alone)
    if (auto t = LeafCast<Geom_TrimmedCurve>(h)) g = Unwrap(Handle(Geom_Curve)(t));
    if (seen.Find(g.get())) continue;  // (given already)
    // A recognised one's record is not its handle's: a later import of the
    // handle must recognise it again.
    const Tag* it = m_geoms.Find(g.get());
    if (Recognised(g.get())) continue;
    if (it && !std::exchange(seen[g.get()], true)) out.emplace_back(g, *it);
  }
  return out;
}

template <class T>
T& ShapeImporter::Obtain(const TopoDS_Shape& s, int cls) {
  return BodyStore::MakeOrReuse<T>(m_body, cls, m_chooser ? m_chooser(s) : 0);
}

Tag ShapeImporter::SurfaceFor(const Handle(Geom_Surface) & s, bool& flip) {
  m_keepAlive.push_back(s);
  const Tag* kept = m_oldGeoms.Find(s.get());
  const Tag* done = m_geoms.Find(s.get());
  Tag tag = kept ? *kept : done ? *done : 0;
  if (tag) {
    Geom& g = BodyStore::Get<Geom>(tag);
    // Our record's own surface faces its own way (a face that kept its surface).
    flip = g.Surface().get() != s.get() && NormalFlipped(g, s, [&] { return KeptAsIs(s) && !Recognised(s.get()); });
    m_geoms[s.get()] = tag;
    return tag;
  }
  TopoBuilder tb(m_body);
  Geom& g = tb.AddGeom(LX_CLASS_plane);
  m_newGeoms.push_back(g.tag);
  auto depCurve = [&](const Handle(Geom_Curve) & c) {
    Geom& d = BodyStore::Make<Geom>(m_body, LX_CLASS_line);
    double t0 = c->FirstParameter(), t1 = c->LastParameter();
    FillCurve(d, Unwrap(c), t0, t1);
    d.owner = g.tag;
    return d.tag;
  };
  std::function<Tag(const Handle(Geom_Surface)&)> depSurf = [&](const Handle(Geom_Surface) & b) {
    Geom& d = BodyStore::Make<Geom>(m_body, LX_CLASS_plane);
    FillSurface(d, Unwrap(b), this, m_body, depCurve, depSurf);
    d.owner = g.tag;
    return d.tag;
  };
  Handle(Geom_Surface) canon =
      m_recogniseTol > 0 ? CanonicalForm::Surface(s, m_recogniseTol) : nullptr;
  m_recognised[s.get()] = !canon.IsNull();
  FillSurface(g, canon.IsNull() ? s : canon, this, m_body, depCurve, depSurf);
  g.RecordChanged();
  if (g.cls == LX_CLASS_offset || g.cls == LX_CLASS_swept || g.cls == LX_CLASS_spun) {
    // The handle of dependent classes is built from the record (spun keeps its own).
    if (g.cls != LX_CLASS_spun) g.handle.Nullify();
  }
  flip = NormalFlipped(g, s, [&] { return KeptAsIs(s) && canon.IsNull(); });
  m_geoms[s.get()] = g.tag;
  return g.tag;
}

Tag ShapeImporter::CurveFor(const TopoDS_Shape& edge, double& t0, double& t1, bool& sense) {
  sense = true;
  const TopoDS_Edge& e = TopoDS::Edge(edge);
  Handle(Geom_Curve) raw = lxs::EdgeCurve::Of(e, t0, t1);
  if (raw.IsNull()) {
    BRepLib::BuildCurve3d(e);
    raw = lxs::EdgeCurve::Of(e, t0, t1);
  }
  Require(!raw.IsNull(), LX_ERROR_occt);
  Handle(Geom_Curve) c = Unwrap(raw);
  m_keepAlive.push_back(raw);
  const Tag* kept = m_oldGeoms.Find(c.get());
  const Tag* done = m_geoms.Find(c.get());
  Tag tag = kept ? *kept : done ? *done : 0;
  if (!tag) {
    TopoBuilder tb(m_body);
    Geom& g = tb.AddGeom(LX_CLASS_line);
    m_newGeoms.push_back(g.tag);
    // An offset's approximated curve may stray past the session's precision and still be the
    // conic its edge is, within the edge's own tolerance.
    const double within =
        m_withinEdgeTol ? std::max(m_recogniseTol, BRep_Tool::Tolerance(e)) : m_recogniseTol;
    Handle(Geom_Curve) canon =
        m_recogniseTol > 0 ? CanonicalForm::Curve(c, t0, t1, within, m_withinEdgeTol) : nullptr;
    m_recognised[c.get()] = !canon.IsNull();
    double a = t0, b = t1;
    FillCurve(g, canon.IsNull() ? c : canon, a, b);
    if (canon.IsNull()) t0 = a, t1 = b;
    g.RecordChanged();
    tag = g.tag;
    m_geoms[c.get()] = tag;
  }
  if (Recognised(c.get())) {
    // The edge's interval on the recognised curve, and which way it runs on it.
    const Geom& g = BodyStore::Get<Geom>(tag);
    gp_Pnt ps = c->Value(t0), pe = c->Value(t1), pm = c->Value(0.5 * (t0 + t1));
    double d = 0;
    double ts = g.CurveParam(ps, d), te = g.CurveParam(pe, d), tm = g.CurveParam(pm, d);
    gp_Vec mine = c->DN(0.5 * (t0 + t1), 1), theirs = g.Curve()->DN(tm, 1);
    sense = mine.Dot(theirs) >= 0;
    double lo = sense ? ts : te, hi = sense ? te : ts;
    if (g.PeriodicCurve()) {
      double per = 2 * M_PI;
      while (hi <= lo + 1e-12) hi += per;
    }
    t0 = lo;
    t1 = hi;
    return tag;
  }
  if (double per = Period(c); per > 0) {
    double shift = std::floor((t0 - c->FirstParameter()) / per) * per;
    t0 -= shift;
    t1 -= shift;
  }
  return tag;
}

void ShapeImporter::ReuseGeometryOf(const TopoDS_Shape& s, Tag geom) {
  // A placed shape answers a placed copy: it stays alive so that no later
  // handle takes its address.
  Handle(Geom_Geometry) h;
  if (s.ShapeType() == TopAbs_FACE) {
    if (Handle(Geom_Surface) f = lxs::FaceSurface::Of(TopoDS::Face(s)); !f.IsNull()) h = Unwrap(f);
  } else if (s.ShapeType() == TopAbs_EDGE) {
    double t0, t1;
    if (Handle(Geom_Curve) c = lxs::EdgeCurve::Of(TopoDS::Edge(s), t0, t1); !c.IsNull()) h = Unwrap(c);
  }
  if (h.IsNull()) return;
  m_keepAlive.push_back(h);
  ReuseGeometry(h.get(), geom);
}

namespace {

// Curves kept against geometry that has just changed.
void ForgetFinCurves(const std::vector<Tag>& fins) {
  for (Tag t : fins)
    if (Fin* f = Session::Get().Find<Fin>(t); f && !f->pcurve.IsNull()) {
      Journal::Touch(*f);
      f->pcurve.Nullify();
    }
}

}  // namespace

void ShapeImporter::Refresh(const TopoDS_Shape& shape, Tag tag, bool edgesRefreshed) {
  Session& s = Session::Get();
  // An entity whose record the shape leaves as it is is not touched: no journal image, no
  // stamp (a re-trimmed face on its own surface, an edge whose curve and range stay).
  auto precisionOf = [](double tol) { return tol <= Precision::Confusion() ? 0.0 : tol; };
  if (shape.ShapeType() == TopAbs_VERTEX) {
    Vertex& vx = BodyStore::Get<Vertex>(tag);
    const TopoDS_Vertex& v = TopoDS::Vertex(shape);
    Geom* keep = s.Find<Geom>(vx.point);
    const bool moved = !keep || keep->location.Distance(BRep_Tool::Pnt(v)) != 0.0;
    const double precision = precisionOf(BRep_Tool::Tolerance(v));
    if (moved || vx.precision != precision) {
      Journal::Touch(vx);
      if (moved) {
        Geom& pt = TopoBuilder(m_body).AddGeom(LX_CLASS_point);
        pt.location = BRep_Tool::Pnt(v);
        vx.point = pt.tag;
        m_newGeoms.push_back(pt.tag);
      }
      vx.precision = precision;
    }
  } else if (shape.ShapeType() == TopAbs_EDGE) {
    Edge& ed = BodyStore::Get<Edge>(tag);
    TopoDS_Edge e = TopoDS::Edge(shape.Oriented(TopAbs_FORWARD));
    double t0, t1;
    bool sense = true;
    const Tag curve = CurveFor(e, t0, t1, sense);
    const double precision = precisionOf(BRep_Tool::Tolerance(e));
    // (a fin holding its own parameter curve is forgotten as before: the edge is touched)
    bool same = curve == ed.curve && sense == ed.sense && t0 == ed.t0 && t1 == ed.t1 && precision == ed.precision;
    for (Tag t : ed.fins)
      if (const Fin* f = same ? s.Find<Fin>(t) : nullptr; f && !f->pcurve.IsNull()) same = false;
    if (!same) {
      Journal::Touch(ed);
      ed.curve = curve;
      ed.sense = sense;
      ed.t0 = t0;
      ed.t1 = t1;
      ed.precision = precision;
      ForgetFinCurves(ed.fins);
    }
  } else if (shape.ShapeType() == TopAbs_FACE) {
    Face& face = BodyStore::Get<Face>(tag);
    const TopoDS_Face& f = TopoDS::Face(shape);
    bool flip = false;
    const Tag was = face.surface;
    const Tag surface = SurfaceFor(Unwrap(lxs::FaceSurface::Of(f)), flip);
    const bool sense = (f.Orientation() != TopAbs_REVERSED) != flip;
    if (surface != face.surface || sense != face.sense) {
      Journal::Touch(face);
      face.surface = surface;
      face.sense = sense;
    }
    // On the same surface the curves of the edges kept stand (a changed edge
    // forgets its own): a plane of many loops is not walked for one of them.
    if (!edgesRefreshed || face.surface != was)
      for (Tag lt : face.loops)
        if (const Loop* l = s.Find<Loop>(lt)) ForgetFinCurves(l->fins);
  }
  m_imported.emplace_back(shape, tag);
}

void ShapeImporter::Run(const TopoDS_Shape& shape, int bodyType) {
  Session& s = Session::Get();
  TopoBuilder tb(m_body);
  TopTools_IndexedMapOfShape faces, edges, vertices;
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  TopTools_IndexedDataMapOfShapeListOfShape vertexEdges;
  TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges);

  // Edges to drop: seams (closed on every face that holds them) and degenerate ones.
  std::vector<bool> keepEdge(edges.Extent() + 1, true);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& e = TopoDS::Edge(edges(i));
    if (BRep_Tool::Degenerated(e)) {
      keepEdge[i] = false;
      continue;
    }
    // A seam lies in one face only: an edge between two faces that share one
    // surface answers closed on each but bounds both.
    const TopTools_ListOfShape* fl = edgeFaces.Seek(e);
    if (fl && !fl->IsEmpty()) {
      bool oneFace = true;
      for (const TopoDS_Shape& f : *fl) oneFace = oneFace && f.IsSame(fl->First());
      keepEdge[i] = !(oneFace && BRep_Tool::IsClosed(e, TopoDS::Face(fl->First())));
    }
  }
  // Vertex loops: degenerate edges on cones.
  std::set<int> apexVertices;
  for (int i = 1; i <= faces.Extent(); ++i) {
    const TopoDS_Face& f = TopoDS::Face(faces(i));
    if (Unwrap(lxs::FaceSurface::Of(f))->IsKind(lxs::TypeOf<Geom_ConicalSurface>()))
      for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next())
        if (BRep_Tool::Degenerated(TopoDS::Edge(x.Current())))
          apexVertices.insert(vertices.FindIndex(TopExp::FirstVertex(TopoDS::Edge(x.Current()))));
  }
  // Vertex uses by kept edges; a vertex held only by one closed periodic edge goes.
  std::vector<int> uses(vertices.Extent() + 1, 0);
  std::vector<int> onlyEdge(vertices.Extent() + 1, 0);
  for (int i = 1; i <= edges.Extent(); ++i)
    if (keepEdge[i]) {
      TopoDS_Edge e = TopoDS::Edge(edges(i).Oriented(TopAbs_FORWARD));
      for (const TopoDS_Vertex& v : {TopExp::FirstVertex(e), TopExp::LastVertex(e)}) {
        int vi = vertices.FindIndex(v);
        if (vi) {
          ++uses[vi];
          onlyEdge[vi] = i;
        }
      }
    }
  std::vector<bool> keepVertex(vertices.Extent() + 1, false);
  for (int vi = 1; vi <= vertices.Extent(); ++vi) {
    bool apex = apexVertices.count(vi) != 0;
    bool lone = uses[vi] == 0;
    if (uses[vi] == 2 && !apex) {
      TopoDS_Edge e = TopoDS::Edge(edges(onlyEdge[vi]).Oriented(TopAbs_FORWARD));
      double f, l;
      Handle(Geom_Curve) c = lxs::EdgeCurve::Of(e, f, l);
      bool closed = TopExp::FirstVertex(e).IsSame(TopExp::LastVertex(e));
      bool ring = closed && !c.IsNull() && PeriodicOrClosedBCurve(Unwrap(c));
      // Only when no other kept edge touches it.
      int others = 0;
      if (const TopTools_ListOfShape* around = vertexEdges.Seek(vertices(vi)))
        for (const TopoDS_Shape& o : *around) {
          int i = edges.FindIndex(o);
          others += i && keepEdge[i] && i != onlyEdge[vi];
        }
      if (ring && others == 0) continue;
    }
    // A vertex of no edge is kept only as an acorn (not inside a face or edge).
    keepVertex[vi] = apex || !lone;
  }
  for (TopExp_Explorer x(shape, TopAbs_VERTEX, TopAbs_EDGE); x.More(); x.Next())
    keepVertex[vertices.FindIndex(x.Current())] = true;

  // Vertices.
  std::vector<Tag> vTag(vertices.Extent() + 1, 0);
  for (int vi = 1; vi <= vertices.Extent(); ++vi) {
    if (!keepVertex[vi]) continue;
    const TopoDS_Vertex& v = TopoDS::Vertex(vertices(vi));
    Tag reused = m_chooser ? m_chooser(v) : 0;
    Tag oldPoint = 0;
    if (Vertex* old = reused ? s.Find<Vertex>(reused) : nullptr) oldPoint = old->point;
    Vertex& vx = Obtain<Vertex>(v, LX_CLASS_vertex);
    Geom* keep = s.Find<Geom>(oldPoint);
    if (keep && keep->location.Distance(BRep_Tool::Pnt(v)) == 0.0) {
      vx.point = keep->tag;  // a kept vertex that did not move keeps its point
    } else {
      Geom& pt = tb.AddGeom(LX_CLASS_point);
      pt.location = BRep_Tool::Pnt(v);
      vx.point = pt.tag;
      m_newGeoms.push_back(pt.tag);
    }
    double tol = BRep_Tool::Tolerance(v);
    vx.precision = tol <= Precision::Confusion() ? 0.0 : tol;
    Journal::Append(m_body, m_body.vertices, vx.tag);
    vTag[vi] = vx.tag;
    m_imported.emplace_back(v, vx.tag);
  }
  // Edges: each runs from its forward first vertex to its last, along its curve.
  std::vector<Tag> eTag(edges.Extent() + 1, 0);
  for (int i = 1; i <= edges.Extent(); ++i) {
    if (!keepEdge[i]) continue;
    TopoDS_Edge e = TopoDS::Edge(edges(i).Oriented(TopAbs_FORWARD));
    double t0, t1;
    bool sense = true;
    Tag curve = CurveFor(e, t0, t1, sense);
    Edge& ed = Obtain<Edge>(e, LX_CLASS_edge);
    ed.vertices[0] = vTag[vertices.FindIndex(TopExp::FirstVertex(e))];
    ed.vertices[1] = vTag[vertices.FindIndex(TopExp::LastVertex(e))];
    ed.curve = curve;
    ed.sense = sense;
    ed.t0 = t0;
    ed.t1 = t1;
    double tol = BRep_Tool::Tolerance(e);
    ed.precision = tol <= Precision::Confusion() ? 0.0 : tol;
    const TopTools_ListOfShape* fl = edgeFaces.Seek(e);
    if (fl && fl->Extent() == 2) {
      const TopoDS_Face &f1 = TopoDS::Face(fl->First()), &f2 = TopoDS::Face(fl->Last());
      ed.smooth =
          BRep_Tool::HasContinuity(e, f1, f2) && BRep_Tool::Continuity(e, f1, f2) >= GeomAbs_G1;
    }
    Journal::Append(m_body, m_body.edges, ed.tag);
    eTag[i] = ed.tag;
    m_imported.emplace_back(e, ed.tag);
  }
  // Faces and loops.
  std::vector<Tag> fTag(faces.Extent() + 1, 0);
  for (int fi = 1; fi <= faces.Extent(); ++fi) {
    const TopoDS_Face& f = TopoDS::Face(faces(fi));
    bool flip = false;
    // Once per face: a located face answers a new copy of its surface each time.
    Handle(Geom_Surface) gs = Unwrap(lxs::FaceSurface::Of(f));
    Tag surf = SurfaceFor(gs, flip);
    Face& face = Obtain<Face>(f, LX_CLASS_face);
    face.surface = surf;
    face.sense = (f.Orientation() != TopAbs_REVERSED) != flip;
    Journal::Append(m_body, m_body.faces, face.tag);
    fTag[fi] = face.tag;
    m_imported.emplace_back(f, face.tag);

    const Geom& our = BodyStore::Get<Geom>(surf);
    TopoDS_Wire outer = BRepTools::OuterWire(f);
    for (TopoDS_Iterator wit(f); wit.More(); wit.Next()) {
      if (wit.Value().ShapeType() != TopAbs_WIRE) continue;
      const TopoDS_Wire& w = TopoDS::Wire(wit.Value());
      struct Item {
        TopoDS_Edge edge;
        bool kept;
      };
      std::vector<Item> items;
      for (BRepTools_WireExplorer x(w, f); x.More(); x.Next())
        items.push_back({x.Current(), keepEdge[edges.FindIndex(x.Current())]});
      if (items.empty())
        for (TopoDS_Iterator it(w); it.More(); it.Next())
          items.push_back({TopoDS::Edge(it.Value()), keepEdge[edges.FindIndex(it.Value())]});
      // Apex vertex loops.
      for (const Item& it : items)
        if (BRep_Tool::Degenerated(it.edge)) {
          int vi = vertices.FindIndex(TopExp::FirstVertex(it.edge));
          if (apexVertices.count(vi) && vTag[vi])
            tb.AddVertexLoop(face, vTag[vi],
                             m_topology ? m_topology->Loop(face.tag, {}, vTag[vi],
                                                           LX_LOOP_type_vertex_c)
                                        : 0);
        }
      // The kept edges fall into loops by chaining end to start: each is
      // followed by the next one in wire order that starts where it ends (seams
      // between them are left out; one walked there and back is a detour).
      std::vector<Item> kept;
      for (const Item& it : items)
        if (it.kept) kept.push_back(it);
      const size_t nk = kept.size();
      std::vector<size_t> next(nk, nk);
      std::vector<bool> taken(nk, false);
      for (size_t i = 0; i < nk; ++i) {
        TopoDS_Vertex end = TopExp::LastVertex(kept[i].edge, true);
        for (size_t d = 1; d <= nk && next[i] == nk; ++d) {
          size_t j = (i + d) % nk;
          if (!taken[j] && TopExp::FirstVertex(kept[j].edge, true).IsSame(end)) {
            next[i] = j;
            taken[j] = true;
          }
        }
      }
      std::vector<std::vector<Item>> runs;
      std::vector<bool> placed(nk, false);
      for (size_t i = 0; i < nk; ++i) {
        if (placed[i]) continue;
        runs.emplace_back();
        for (size_t j = i; j < nk && !placed[j]; j = next[j]) {
          placed[j] = true;
          runs.back().push_back(kept[j]);
        }
      }
      for (const auto& run : runs) {
        if (run.empty()) continue;
        std::vector<std::pair<Tag, bool>> fins;
        double du = 0, dv = 0;
        for (const Item& it : run) {
          fins.emplace_back(eTag[edges.FindIndex(it.edge)],
                            it.edge.Orientation() == TopAbs_FORWARD);
          double a, b;
          Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(it.edge, f, a, b);
          if (!pc.IsNull()) {
            gp_Vec2d d(pc->Value(a), pc->Value(b));
            double sgn = it.edge.Orientation() == TopAbs_REVERSED ? -1 : 1;
            du += sgn * d.X();
            dv += sgn * d.Y();
          }
        }
        // A closed loop whose parameter curve does not close goes round the period.
        // (A closed surface made periodic keeps the file's parameters.)
        double su0, su1, sv0, sv1;
        gs->Bounds(su0, su1, sv0, sv1);
        bool windU = our.PeriodicU() && std::abs(du) > (su1 - su0) / 2;
        bool windV = our.PeriodicV() && std::abs(dv) > (sv1 - sv0) / 2;
        if (Recognised(gs.get())) {
          // The file's parameter curves belong to the free-form surface: wind on ours.
          std::vector<TopoDS_Shape> es;
          for (const Item& it : run) es.push_back(it.edge);
          windU = our.PeriodicU() && std::abs(Winding(our, f, es, true)) > M_PI;
          windV = our.PeriodicV() && std::abs(Winding(our, f, es, false)) > M_PI;
        }
        int type = (windU || windV)                      ? LX_LOOP_type_winding_c
                   : w.IsSame(outer) && runs.size() == 1 ? LX_LOOP_type_outer_c
                                                         : LX_LOOP_type_inner_c;
        Tag loopReuse = 0;
        std::vector<Tag> finReuse;
        if (m_topology) {
          loopReuse = m_topology->Loop(face.tag, fins, 0, type);
          for (const auto& [edge, positive] : fins)
            finReuse.push_back(m_topology->Fin(face.tag, loopReuse, edge, positive));
          // The cycle starts where the old one did: at its oldest fin.
          size_t first = 0;
          for (size_t k = 0; k < finReuse.size(); ++k)
            if (finReuse[k] && (!finReuse[first] || finReuse[k] < finReuse[first])) first = k;
          std::rotate(fins.begin(), fins.begin() + first, fins.end());
          std::rotate(finReuse.begin(), finReuse.begin() + first, finReuse.end());
        }
        tb.AddLoop(face, fins, type, loopReuse, finReuse);
      }
    }
    if (m_topology) {
      // Loops in their old order: the outer first, then as they were made.
      std::stable_sort(face.loops.begin(), face.loops.end(), [&](Tag a, Tag b) {
        bool outerA = s.Find<Loop>(a)->type == LX_LOOP_type_outer_c;
        bool outerB = s.Find<Loop>(b)->type == LX_LOOP_type_outer_c;
        return outerA != outerB ? outerA : a < b;
      });
    }
  }
  // Parameter curves that stray from their tolerant edges bound their faces,
  // and on free-form faces projections stray in their own way: each fin keeps
  // the shape's own there.
  for (int fi = 1; fi <= faces.Extent(); ++fi) {
    const TopoDS_Face& f = TopoDS::Face(faces(fi));
    const Face& face = BodyStore::Get<Face>(fTag[fi]);
    FinCurves::OfFace curves(f, BodyStore::Get<Geom>(face.surface));
    for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
      Tag et = eTag[edges.FindIndex(x.Current())];
      const Edge* ed = et ? s.Find<Edge>(et) : nullptr;
      if (!ed) continue;
      Fin* fin = nullptr;
      int onFace = 0;
      for (Tag ft : ed->fins)
        if (Fin* fn = s.Find<Fin>(ft))
          if (const Loop* l = s.Find<Loop>(fn->loop); l && l->face == face.tag) {
            fin = fn;
            ++onFace;
          }
      if (onFace != 1) continue;
      Handle(Geom2d_Curve) pc = curves.Capture(TopoDS::Edge(x.Current()), *ed);
      if (pc != fin->pcurve) {
        Journal::Touch(*fin);
        fin->pcurve = pc;
      }
    }
  }
  // Regions and shells; each shell's content is known before it is made, so
  // that a rebuild can hand it the old shell it matches.
  Region& voidRegion = *s.Find<Region>(m_body.regions[0]);
  int nSolids = 0, nFreeFaces = 0, nFreeEdges = 0, nAcorns = 0;
  auto sidesOf = [&](const TopoDS_Shape& holder, TopAbs_ShapeEnum avoid, bool front) {
    std::vector<FaceSide> out;
    for (TopExp_Explorer fx(holder, TopAbs_FACE, avoid); fx.More(); fx.Next())
      out.push_back({fTag[faces.FindIndex(fx.Current())], front});
    return out;
  };
  auto shell = [&](Region& region, const std::vector<FaceSide>& sides,
                   const std::vector<Tag>& wire, Tag acorn) -> Shell& {
    Shell& sh =
        tb.AddShell(region, m_topology ? m_topology->Shell(sides, wire, acorn) : 0);
    for (const FaceSide& side : sides) tb.AddFaceSide(sh, *s.Find<Face>(side.face), side.front);
    for (Tag e : wire) tb.AddWireEdge(sh, *s.Find<Edge>(e));
    sh.acornVertex = acorn;
    return sh;
  };
  for (TopExp_Explorer sx(shape, TopAbs_SOLID); sx.More(); sx.Next()) {
    ++nSolids;
    std::vector<TopoDS_Shape> shellShapes;
    std::vector<FaceSide> inside;
    for (TopoDS_Iterator it(sx.Current()); it.More(); it.Next())
      if (it.Value().ShapeType() == TopAbs_SHELL) {
        shellShapes.push_back(it.Value());
        std::vector<FaceSide> in = sidesOf(it.Value(), TopAbs_SHAPE, false);
        inside.insert(inside.end(), in.begin(), in.end());
      }
    Region& solid = tb.AddRegion(true, m_topology ? m_topology->Region(inside) : 0);
    for (const TopoDS_Shape& sh : shellShapes) {
      shell(voidRegion, sidesOf(sh, TopAbs_SHAPE, true), {}, 0);
      shell(solid, sidesOf(sh, TopAbs_SHAPE, false), {}, 0);
    }
  }
  // A sheet's shell holds both sides of each face.
  auto sheetShell = [&](const TopoDS_Shape& holder, TopAbs_ShapeEnum avoid) {
    std::vector<FaceSide> sides;
    for (const FaceSide& side : sidesOf(holder, avoid, true)) {
      sides.push_back(side);
      sides.push_back({side.face, false});
      ++nFreeFaces;
    }
    if (!sides.empty()) shell(voidRegion, sides, {}, 0);
  };
  for (TopExp_Explorer shx(shape, TopAbs_SHELL, TopAbs_SOLID); shx.More(); shx.Next())
    sheetShell(shx.Current(), TopAbs_SOLID);
  sheetShell(shape, TopAbs_SHELL);  // faces outside any shell
  {
    std::vector<Tag> wire;
    for (TopExp_Explorer ex(shape, TopAbs_EDGE, TopAbs_FACE); ex.More(); ex.Next()) {
      Tag t = eTag[edges.FindIndex(ex.Current())];
      Edge* e = s.Find<Edge>(t);
      if (!e || e->wireShell || std::find(wire.begin(), wire.end(), t) != wire.end()) continue;
      wire.push_back(t);
      ++nFreeEdges;
    }
    if (!wire.empty()) shell(voidRegion, {}, wire, 0);
  }
  for (TopExp_Explorer vx(shape, TopAbs_VERTEX, TopAbs_EDGE); vx.More(); vx.Next()) {
    shell(voidRegion, {}, {}, vTag[vertices.FindIndex(vx.Current())]);
    ++nAcorns;
  }
  if (!bodyType) {
    int kinds = (nSolids > 0) + (nFreeFaces > 0) + (nFreeEdges > 0) + (nAcorns > 0);
    bodyType = kinds != 1       ? LX_BODY_type_general_c
               : nSolids > 0    ? LX_BODY_type_solid_c
               : nFreeFaces > 0 ? LX_BODY_type_sheet_c
               : nFreeEdges > 0 ? LX_BODY_type_wire_c
               : nAcorns == 1   ? LX_BODY_type_minimum_c
                                : LX_BODY_type_general_c;
  }
  Journal::SetField(m_body, m_body.bodyType, bodyType);
}

}  // namespace lxk
