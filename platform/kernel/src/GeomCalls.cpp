// Geometry creators and record asks.
#include <lithocore/lx_geometry.h>
#include <lithocore/lx_tokens.h>

#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <cmath>

#include "Arrays.h"
#include "Boundary.h"
#include "Convert.h"
#include "GeomStore.h"
#include "Journal.h"
#include "Session.h"

using namespace lxk;

namespace {

struct Frame {
  gp_Pnt location;
  gp_Dir axis;
  gp_Dir ref;
};

Frame ReadFrame(const LX_AXIS2_sf_t& b) {
  // The X given here only fills the place: the real reference direction is worked out from the
  // axis, which must be read first.
  Frame f{ToPnt(b.location), ToDir(b.axis), gp_Dir(1, 0, 0)};
  f.ref = NormalTo(f.axis, b.ref_direction);
  return f;
}

// Answers the frame as stored, so the reference direction is the one NormalTo gave at creation,
// which need not be the caller's.
LX_AXIS2_sf_t WriteFrame(const Geom& g) {
  LX_AXIS2_sf_t b;
  b.location = FromPnt(g.location);
  b.axis = FromDir(g.axis);
  b.ref_direction = FromDir(g.refDirection);
  return b;
}

// The finite test is there for infinity, which would pass r > 0.
bool Positive(double r) { return std::isfinite(r) && r > 0.0; }

// The common body of the creators whose record comes from one struct. fill checks the struct and
// writes into a local proto, and the entity is made only after that, so input refused in fill
// leaves no new entity behind and the caller's tag unwritten.
template <class SF, class Fill>
LX_ERROR_t Create(const SF* sf, LX_TAG_t* out, int cls, Fill fill) {
  return Call([&]() -> LX_ERROR_t {
    Require(sf != nullptr && out != nullptr, LX_ERROR_bad_argument);
    Geom proto;
    fill(*sf, proto);  // checks before anything is made
    Geom& g = GeomStore::Make(cls);
    // Only the fields listed here reach the new entity. A fill that sets another one, such as base
    // or distance, would lose it without notice; the offset and swept creators set those
    // themselves.
    g.location = proto.location;
    g.axis = proto.axis;
    g.refDirection = proto.refDirection;
    g.radius = proto.radius;
    g.radius2 = proto.radius2;
    g.angle = proto.angle;
    g.handle = proto.handle;
    *out = g.tag;
    return LX_ERROR_none;
  });
}

// The common body of the asks. read fills a local struct that starts zeroed and is copied out at
// the end, so a failing read leaves the caller's struct as it was, and a member that read does not
// set is answered as 0.
template <class SF, class Read>
LX_ERROR_t Ask(LX_TAG_t tag, SF* sf, int cls, Read read) {
  return Call([&]() -> LX_ERROR_t {
    Require(sf != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetOf(tag, cls);
    SF out{};
    read(g, out);
    *sf = out;
    return LX_ERROR_none;
  });
}

void SetFrame(Geom& g, const LX_AXIS2_sf_t& b) {
  Frame f = ReadFrame(b);
  g.location = f.location;
  g.axis = f.axis;
  g.refDirection = f.ref;
}

// ---- B-splines ---------------------------------------------------------------

void ReadKnots(int n, const int* mults, const double* knots, TColStd_Array1OfReal& k,
               TColStd_Array1OfInteger& m) {
  // Knots come as distinct rising values, each with its multiplicity: 0, 0, 1 is refused, while 0,
  // 1 with multiplicities 2, 1 passes here. The record counts from 0, the OCCT arrays from 1.
  for (int i = 0; i < n; ++i) {
    Require(std::isfinite(knots[i]) && mults[i] > 0, LX_ERROR_bad_argument);
    if (i > 0) Require(knots[i] > knots[i - 1], LX_ERROR_bad_argument);
    k(i + 1) = knots[i];
    m(i + 1) = mults[i];
  }
}

// Checks that the multiplicities fit the number of vertices. Not periodic: they add up to vertices
// + degree + 1, so degree 3 with 5 vertices takes 4, 1, 4. Periodic: the first and last knot are
// the same point of the curve and must have equal multiplicity, counted once, so 1, 1, 1, 1, 1
// goes with 4 vertices.
void CheckMults(int degree, int nVertices, bool periodic, const TColStd_Array1OfInteger& m) {
  int sum = 0;
  for (int i = m.Lower(); i <= m.Upper(); ++i) {
    sum += m(i);
    // An inner knot of multiplicity degree + 1 would let the curve break apart there; at the ends
    // that many is what clamps it.
    if (i != m.Lower() && i != m.Upper()) Require(m(i) <= degree, LX_ERROR_bad_argument);
  }
  if (periodic)
    Require(m(m.Lower()) == m(m.Upper()) && sum - m(m.Lower()) == nVertices, LX_ERROR_bad_argument);
  else
    Require(
        sum == nVertices + degree + 1 && m(m.Lower()) <= degree + 1 && m(m.Upper()) <= degree + 1,
        LX_ERROR_bad_argument);
}

// Homogeneous vertex i of a record into a pole and its weight.
void ReadVertex(const double* v, int dim, gp_Pnt& p, double& w) {
  // With dim 4 the coordinates come multiplied by the weight: 2, 4, 6, 2 is the pole (1, 2, 3) of
  // weight 2. With dim 3 the weight is 1 and the division changes nothing. A zero weight is
  // refused before it can divide, a negative one with it.
  for (int k = 0; k < dim; ++k) Require(std::isfinite(v[k]), LX_ERROR_bad_argument);
  w = dim == 4 ? v[3] : 1.0;
  Require(w > 0.0, LX_ERROR_bad_argument);
  p.SetCoord(v[0] / w, v[1] / w, v[2] / w);
}

double* HandOutDoubles(const std::vector<double>& v) { return HandOut(v); }

}  // namespace

extern "C" {

LX_ERROR_t LX_POINT_create(const LX_POINT_sf_t* sf, LX_TAG_t* point) {
  return Create(sf, point, LX_CLASS_point,
                [](const LX_POINT_sf_t& s, Geom& g) { g.location = ToPnt(s.position); });
}

LX_ERROR_t LX_POINT_ask(LX_TAG_t point, LX_POINT_sf_t* sf) {
  return Ask(point, sf, LX_CLASS_point,
             [](const Geom& g, LX_POINT_sf_t& s) { s.position = FromPnt(g.location); });
}

LX_ERROR_t LX_LINE_create(const LX_LINE_sf_t* sf, LX_TAG_t* line) {
  return Create(sf, line, LX_CLASS_line, [](const LX_LINE_sf_t& s, Geom& g) {
    // A line has no reference direction: the record keeps the default X, and the curve is built
    // from location and axis alone.
    g.location = ToPnt(s.basis_set.location);
    g.axis = ToDir(s.basis_set.axis);
  });
}

LX_ERROR_t LX_LINE_ask(LX_TAG_t line, LX_LINE_sf_t* sf) {
  return Ask(line, sf, LX_CLASS_line, [](const Geom& g, LX_LINE_sf_t& s) {
    s.basis_set.location = FromPnt(g.location);
    s.basis_set.axis = FromDir(g.axis);
  });
}

LX_ERROR_t LX_CIRCLE_create(const LX_CIRCLE_sf_t* sf, LX_TAG_t* circle) {
  return Create(sf, circle, LX_CLASS_circle, [](const LX_CIRCLE_sf_t& s, Geom& g) {
    Require(Positive(s.radius), LX_ERROR_bad_argument);
    SetFrame(g, s.basis_set);
    g.radius = s.radius;
  });
}

LX_ERROR_t LX_CIRCLE_ask(LX_TAG_t circle, LX_CIRCLE_sf_t* sf) {
  return Ask(circle, sf, LX_CLASS_circle, [](const Geom& g, LX_CIRCLE_sf_t& s) {
    s.basis_set = WriteFrame(g);
    s.radius = g.radius;
  });
}

LX_ERROR_t LX_ELLIPSE_create(const LX_ELLIPSE_sf_t* sf, LX_TAG_t* ellipse) {
  return Create(sf, ellipse, LX_CLASS_ellipse, [](const LX_ELLIPSE_sf_t& s, Geom& g) {
    // OCCT wants the major radius first and not below the minor one. The curve itself is built
    // only on first use, so a wrong pair has to be refused here to be reported by this call. Equal
    // radii are accepted.
    Require(Positive(s.R1) && Positive(s.R2) && s.R1 >= s.R2, LX_ERROR_bad_argument);
    SetFrame(g, s.basis_set);
    g.radius = s.R1;
    g.radius2 = s.R2;
  });
}

LX_ERROR_t LX_ELLIPSE_ask(LX_TAG_t ellipse, LX_ELLIPSE_sf_t* sf) {
  return Ask(ellipse, sf, LX_CLASS_ellipse, [](const Geom& g, LX_ELLIPSE_sf_t& s) {
    s.basis_set = WriteFrame(g);
    s.R1 = g.radius;
    s.R2 = g.radius2;
  });
}

LX_ERROR_t LX_PLANE_create(const LX_PLANE_sf_t* sf, LX_TAG_t* plane) {
  return Create(sf, plane, LX_CLASS_plane,
                [](const LX_PLANE_sf_t& s, Geom& g) { SetFrame(g, s.basis_set); });
}

LX_ERROR_t LX_PLANE_ask(LX_TAG_t plane, LX_PLANE_sf_t* sf) {
  return Ask(plane, sf, LX_CLASS_plane,
             [](const Geom& g, LX_PLANE_sf_t& s) { s.basis_set = WriteFrame(g); });
}

LX_ERROR_t LX_CYL_create(const LX_CYL_sf_t* sf, LX_TAG_t* cyl) {
  return Create(sf, cyl, LX_CLASS_cyl, [](const LX_CYL_sf_t& s, Geom& g) {
    Require(Positive(s.radius), LX_ERROR_bad_argument);
    SetFrame(g, s.basis_set);
    g.radius = s.radius;
  });
}

LX_ERROR_t LX_CYL_ask(LX_TAG_t cyl, LX_CYL_sf_t* sf) {
  return Ask(cyl, sf, LX_CLASS_cyl, [](const Geom& g, LX_CYL_sf_t& s) {
    s.basis_set = WriteFrame(g);
    s.radius = g.radius;
  });
}

LX_ERROR_t LX_CONE_create(const LX_CONE_sf_t* sf, LX_TAG_t* cone) {
  return Create(sf, cone, LX_CLASS_cone, [](const LX_CONE_sf_t& s, Geom& g) {
    // A radius of 0 is allowed and puts the apex at the location.
    Require(std::isfinite(s.radius) && s.radius >= 0.0, LX_ERROR_bad_argument);
    // Both limits are left out because evaluation divides by them: the parameter box by
    // tan(angle), which is 0 at 0, and SurfPoint by cos(angle), which vanishes at pi/2. With a
    // positive angle the cone widens along its axis.
    Require(std::isfinite(s.semi_angle) && s.semi_angle > 0.0 && s.semi_angle < M_PI / 2,
            LX_ERROR_bad_argument);
    SetFrame(g, s.basis_set);
    g.radius = s.radius;
    g.angle = s.semi_angle;
  });
}

LX_ERROR_t LX_CONE_ask(LX_TAG_t cone, LX_CONE_sf_t* sf) {
  return Ask(cone, sf, LX_CLASS_cone, [](const Geom& g, LX_CONE_sf_t& s) {
    s.basis_set = WriteFrame(g);
    s.radius = g.radius;
    s.semi_angle = g.angle;
  });
}

LX_ERROR_t LX_SPHERE_create(const LX_SPHERE_sf_t* sf, LX_TAG_t* sphere) {
  return Create(sf, sphere, LX_CLASS_sphere, [](const LX_SPHERE_sf_t& s, Geom& g) {
    Require(Positive(s.radius), LX_ERROR_bad_argument);
    SetFrame(g, s.basis_set);
    g.radius = s.radius;
  });
}

LX_ERROR_t LX_SPHERE_ask(LX_TAG_t sphere, LX_SPHERE_sf_t* sf) {
  return Ask(sphere, sf, LX_CLASS_sphere, [](const Geom& g, LX_SPHERE_sf_t& s) {
    s.basis_set = WriteFrame(g);
    s.radius = g.radius;
  });
}

LX_ERROR_t LX_TORUS_create(const LX_TORUS_sf_t* sf, LX_TAG_t* torus) {
  return Create(sf, torus, LX_CLASS_torus, [](const LX_TORUS_sf_t& s, Geom& g) {
    // The major radius must be strictly the larger, which leaves only ring tori that do not touch
    // themselves at the axis: 5 and 5 is refused.
    Require(Positive(s.minor_radius) && std::isfinite(s.major_radius) &&
                s.major_radius > s.minor_radius,
            LX_ERROR_bad_argument);
    SetFrame(g, s.basis_set);
    g.radius = s.major_radius;
    g.radius2 = s.minor_radius;
  });
}

LX_ERROR_t LX_TORUS_ask(LX_TAG_t torus, LX_TORUS_sf_t* sf) {
  return Ask(torus, sf, LX_CLASS_torus, [](const Geom& g, LX_TORUS_sf_t& s) {
    s.basis_set = WriteFrame(g);
    s.major_radius = g.radius;
    s.minor_radius = g.radius2;
  });
}

LX_ERROR_t LX_BCURVE_create(const LX_BCURVE_sf_t* sf, LX_TAG_t* bcurve) {
  return Create(sf, bcurve, LX_CLASS_bcurve, [](const LX_BCURVE_sf_t& s, Geom& g) {
    // 25 is the highest degree OCCT's B-splines take.
    Require(s.degree >= 1 && s.degree <= 25 && s.n_vertices >= 2 && s.n_knots >= 2,
            LX_ERROR_bad_argument);
    Require(s.vertex_dim == 3 || s.vertex_dim == 4, LX_ERROR_bad_argument);
    Require(s.vertex && s.knot && s.knot_mult, LX_ERROR_bad_argument);
    // The flag must say the same as the vertex size, as exactly 1 with four components and 0 with
    // three; any other non-zero value is refused.
    Require(s.is_rational == (s.vertex_dim == 4 ? 1 : 0), LX_ERROR_bad_argument);
    TColStd_Array1OfReal k(1, s.n_knots);
    TColStd_Array1OfInteger m(1, s.n_knots);
    ReadKnots(s.n_knots, s.knot_mult, s.knot, k, m);
    CheckMults(s.degree, s.n_vertices, s.is_periodic != 0, m);
    TColgp_Array1OfPnt poles(1, s.n_vertices);
    TColStd_Array1OfReal weights(1, s.n_vertices);
    for (int i = 0; i < s.n_vertices; ++i) {
      gp_Pnt p;
      double w;
      // Vertices lie one after another without gaps, so vertex i starts at i * vertex_dim.
      ReadVertex(s.vertex + i * s.vertex_dim, s.vertex_dim, p, w);
      poles(i + 1) = p;
      weights(i + 1) = w;
    }
    if (s.is_rational)
      g.handle = new Geom_BSplineCurve(poles, weights, k, m, s.degree, s.is_periodic != 0);
    else
      g.handle = new Geom_BSplineCurve(poles, k, m, s.degree, s.is_periodic != 0);
  });
}

LX_ERROR_t LX_BCURVE_ask(LX_TAG_t bcurve, LX_BCURVE_sf_t* sf) {
  return Ask(bcurve, sf, LX_CLASS_bcurve, [](const Geom& g, LX_BCURVE_sf_t& s) {
    Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(g.handle);
    Require(!c.IsNull(), LX_ERROR_general);
    // Asked of the curve, not remembered from its creation: OCCT drops weights that are all equal,
    // so a curve made from four-component vertices can be answered with three.
    bool rational = c->IsRational();
    int dim = rational ? 4 : 3;
    std::vector<double> v;
    for (int i = 1; i <= c->NbPoles(); ++i) {
      gp_Pnt p = c->Pole(i);
      double w = rational ? c->Weight(i) : 1.0;
      // The reverse of ReadVertex: the pole (1, 2, 3) of weight 2 goes out as 2, 4, 6, 2.
      v.insert(v.end(), {p.X() * w, p.Y() * w, p.Z() * w});
      if (rational) v.push_back(w);
    }
    std::vector<double> k;
    std::vector<int> m;
    for (int i = 1; i <= c->NbKnots(); ++i) {
      k.push_back(c->Knot(i));
      m.push_back(c->Multiplicity(i));
    }
    s.degree = c->Degree();
    // Counts vertices, not numbers: 5 rational vertices make a vertex array of 20 doubles.
    s.n_vertices = c->NbPoles();
    s.vertex_dim = dim;
    s.is_rational = rational;
    s.form = 0;
    s.n_knots = c->NbKnots();
    s.is_periodic = c->IsPeriodic();
    s.is_closed = c->IsClosed();
    s.vertex = HandOutDoubles(v);
    s.knot = HandOutDoubles(k);
    s.knot_mult = HandOut(m);
  });
}

// Adds one to the multiplicity of the knot at the parameter, or puts a new knot there; the curve
// keeps its shape and gains a vertex.
LX_ERROR_t LX_BCURVE_add_knot(LX_TAG_t bcurve, double parameter) {
  return Call([&]() -> LX_ERROR_t {
    Geom& g = GeomStore::GetOf(bcurve, LX_CLASS_bcurve);
    Handle(Geom_BSplineCurve) c = Handle(Geom_BSplineCurve)::DownCast(g.handle);
    Require(!c.IsNull(), LX_ERROR_general);
    Require(std::isfinite(parameter) && parameter >= c->FirstParameter() &&
                parameter <= c->LastParameter(),
            LX_ERROR_bad_argument);
    // Relative for parameters beyond 1, absolute below: 1e-9 at 1000, 1e-12 at 0.5. The same
    // tolerance serves the search here and the insertion, so both agree on whether a knot is
    // already there.
    double tol = 1e-12 * std::max(1.0, std::abs(parameter));
    int existing = 0;
    for (int i = 1; i <= c->NbKnots(); ++i)
      if (std::abs(c->Knot(i) - parameter) <= tol) {
        existing = c->Multiplicity(i);
        Require(i != 1 && i != c->NbKnots(), LX_ERROR_bad_argument);  // clamped ends are full
      }
    // A knot may reach the degree but not pass it: on a cubic, one of multiplicity 2 can be raised
    // to 3, one of 3 is refused. A new knot starts from 0 and passes at any degree.
    Require(existing + 1 <= c->Degree(), LX_ERROR_bad_argument);
    // Worked on a copy because copies of this entity may share the handle; inserting in place
    // would change them too.
    Handle(Geom_BSplineCurve) n = Handle(Geom_BSplineCurve)::DownCast(c->Copy());
    // The last argument makes OCCT add 1 to the multiplicity already there; without it a knot
    // present once would stay as it is.
    n->InsertKnot(parameter, 1, tol, true);
    // Comes after the last check and the insertion, so a refused knot never gets this far, and
    // before the assignment, while the entity still holds its old curve.
    Journal::Touch(g);
    g.handle = n;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_BSURF_create(const LX_BSURF_sf_t* sf, LX_TAG_t* bsurf) {
  return Create(sf, bsurf, LX_CLASS_bsurf, [](const LX_BSURF_sf_t& s, Geom& g) {
    Require(s.u_degree >= 1 && s.v_degree >= 1 && s.u_degree <= 25 && s.v_degree <= 25,
            LX_ERROR_bad_argument);
    Require(s.n_u_vertices >= 2 && s.n_v_vertices >= 2 && s.n_u_knots >= 2 && s.n_v_knots >= 2,
            LX_ERROR_bad_argument);
    // The vertex size alone decides whether the surface gets weights; is_rational is not read
    // here.
    Require(s.vertex_dim == 3 || s.vertex_dim == 4, LX_ERROR_bad_argument);
    Require(s.vertex && s.u_knot && s.v_knot && s.u_knot_mult && s.v_knot_mult,
            LX_ERROR_bad_argument);
    TColStd_Array1OfReal uk(1, s.n_u_knots), vk(1, s.n_v_knots);
    TColStd_Array1OfInteger um(1, s.n_u_knots), vm(1, s.n_v_knots);
    ReadKnots(s.n_u_knots, s.u_knot_mult, s.u_knot, uk, um);
    ReadKnots(s.n_v_knots, s.v_knot_mult, s.v_knot, vk, vm);
    CheckMults(s.u_degree, s.n_u_vertices, s.is_u_periodic != 0, um);
    CheckMults(s.v_degree, s.n_v_vertices, s.is_v_periodic != 0, vm);
    TColgp_Array2OfPnt poles(1, s.n_u_vertices, 1, s.n_v_vertices);
    TColStd_Array2OfReal weights(1, s.n_u_vertices, 1, s.n_v_vertices);
    for (int i = 0; i < s.n_u_vertices; ++i)
      for (int j = 0; j < s.n_v_vertices; ++j) {
        gp_Pnt p;
        double w;
        // v runs fastest: with 4 vertices in v and dim 3, vertex (2, 1) starts at (2 * 4 + 1) * 3
        // = 27.
        ReadVertex(s.vertex + (i * s.n_v_vertices + j) * s.vertex_dim, s.vertex_dim, p, w);
        poles(i + 1, j + 1) = p;
        weights(i + 1, j + 1) = w;
      }
    if (s.vertex_dim == 4)
      g.handle = new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, s.u_degree, s.v_degree,
                                         s.is_u_periodic != 0, s.is_v_periodic != 0);
    else
      g.handle = new Geom_BSplineSurface(poles, uk, vk, um, vm, s.u_degree, s.v_degree,
                                         s.is_u_periodic != 0, s.is_v_periodic != 0);
  });
}

LX_ERROR_t LX_BSURF_ask(LX_TAG_t bsurf, LX_BSURF_sf_t* sf) {
  return Ask(bsurf, sf, LX_CLASS_bsurf, [](const Geom& g, LX_BSURF_sf_t& s) {
    Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(g.handle);
    Require(!b.IsNull(), LX_ERROR_general);
    // There is one weight for each pole, not one for each direction, so being rational in either
    // is enough to send four components for all of them.
    bool rational = b->IsURational() || b->IsVRational();
    std::vector<double> v;
    // Runs u outside and v inside, the order the creator reads, so the array can be given back to
    // it unchanged.
    for (int i = 1; i <= b->NbUPoles(); ++i)
      for (int j = 1; j <= b->NbVPoles(); ++j) {
        gp_Pnt p = b->Pole(i, j);
        double w = rational ? b->Weight(i, j) : 1.0;
        v.insert(v.end(), {p.X() * w, p.Y() * w, p.Z() * w});
        if (rational) v.push_back(w);
      }
    std::vector<double> uk, vk;
    std::vector<int> um, vm;
    for (int i = 1; i <= b->NbUKnots(); ++i)
      uk.push_back(b->UKnot(i)), um.push_back(b->UMultiplicity(i));
    for (int i = 1; i <= b->NbVKnots(); ++i)
      vk.push_back(b->VKnot(i)), vm.push_back(b->VMultiplicity(i));
    s.u_degree = b->UDegree();
    s.v_degree = b->VDegree();
    s.n_u_vertices = b->NbUPoles();
    s.n_v_vertices = b->NbVPoles();
    s.vertex_dim = rational ? 4 : 3;
    s.is_rational = rational;
    // Degree 1 with just two vertices in one direction means straight segments joining two border
    // curves. Three vertices at degree 1 are two strips with a crease between them and count as
    // arbitrary.
    bool ruled =
        (s.u_degree == 1 && s.n_u_vertices == 2) || (s.v_degree == 1 && s.n_v_vertices == 2);
    s.form = ruled ? LX_BSURF_form_ruled_c : LX_BSURF_form_arbitrary_c;
    s.n_u_knots = b->NbUKnots();
    s.n_v_knots = b->NbVKnots();
    s.is_u_periodic = b->IsUPeriodic();
    s.is_v_periodic = b->IsVPeriodic();
    s.is_u_closed = b->IsUClosed();
    s.is_v_closed = b->IsVClosed();
    s.self_intersection = 0.0;
    s.vertex = HandOutDoubles(v);
    s.u_knot = HandOutDoubles(uk);
    s.v_knot = HandOutDoubles(vk);
    s.u_knot_mult = HandOut(um);
    s.v_knot_mult = HandOut(vm);
  });
}

LX_ERROR_t LX_OFFSET_create(LX_TAG_t surf, double distance, LX_TAG_t* offset) {
  return Call([&]() -> LX_ERROR_t {
    Require(offset != nullptr && std::isfinite(distance), LX_ERROR_bad_argument);
    Geom& base = GeomStore::GetSurface(surf);
    // The offset's own surface is built later from this one, so a base that cannot give a surface
    // is refused now, before anything is made. The distance may be negative or 0.
    Require(!base.Surface().IsNull(), LX_ERROR_general);
    Geom& g = GeomStore::Make(LX_CLASS_offset);
    // Refers to the caller's surface itself, by tag; no copy is taken, unlike the profile of a
    // swept surface.
    g.base = base.tag;
    g.distance = distance;
    *offset = g.tag;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_OFFSET_ask(LX_TAG_t offset, LX_TAG_t* underlying, double* distance) {
  return Call([&]() -> LX_ERROR_t {
    Require(underlying != nullptr && distance != nullptr, LX_ERROR_bad_argument);
    const Geom& g = GeomStore::GetOf(offset, LX_CLASS_offset);
    *underlying = g.base;
    *distance = g.distance;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SWEPT_create(LX_TAG_t curve, const LX_VECTOR_t* direction, LX_TAG_t* swept) {
  return Call([&]() -> LX_ERROR_t {
    Require(direction != nullptr && swept != nullptr, LX_ERROR_bad_argument);
    const Geom& c = GeomStore::GetCurve(curve);
    // Converted before Make, so a direction that cannot be converted leaves no half-made surface.
    gp_Dir d = ToDir(*direction);
    Geom& g = GeomStore::Make(LX_CLASS_swept);
    // The swept surface gets its own copy of the curve, in its own partition and owned by it, so a
    // later change to the caller's curve does not reach the surface. The base is the copy's tag,
    // and that is what an ask answers, not the tag given here.
    Geom& profile = GeomStore::Copy(c, g.partition);
    profile.owner = g.tag;
    g.base = profile.tag;
    g.axis = d;
    *swept = g.tag;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SWEPT_ask(LX_TAG_t swept, LX_TAG_t* profile, LX_VECTOR_t* direction) {
  return Call([&]() -> LX_ERROR_t {
    Require(profile != nullptr && direction != nullptr, LX_ERROR_bad_argument);
    // The profile is looked up again at each ask: once the session no longer finds it, 0 is
    // answered rather than a dead tag.
    const Geom& g = GeomStore::GetOf(swept, LX_CLASS_swept);
    *profile = Session::Get().Find(g.base) ? g.base : 0;
    *direction = FromDir(g.axis);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_SPUN_ask(LX_TAG_t spun, LX_TAG_t* profile, LX_AXIS1_sf_t* axis) {
  return Call([&]() -> LX_ERROR_t {
    Require(profile != nullptr && axis != nullptr, LX_ERROR_bad_argument);
    // The axis and profile come from the record's fields, while the surface itself is the handle.
    // Code that sets the handle of a spun surface must fill location, axis and base to match, as
    // nothing here derives them from it.
    const Geom& g = GeomStore::GetOf(spun, LX_CLASS_spun);
    *profile = Session::Get().Find(g.base) ? g.base : 0;
    axis->location = FromPnt(g.location);
    axis->axis = FromDir(g.axis);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_BLENDSF_ask(LX_TAG_t blendsf, LX_BLENDSF_sf_t* sf) {
  // Answers the blend fields as recorded; the surface handle is not consulted. Fields never set
  // read as 0.
  return Ask(blendsf, sf, LX_CLASS_blendsf, [](const Geom& g, LX_BLENDSF_sf_t& s) {
    s.kind = g.blendKind;
    s.radius1 = g.blendRadius[0];
    s.radius2 = g.blendRadius[1];
    s.supports[0] = g.blendSupport[0];
    s.supports[1] = g.blendSupport[1];
  });
}

LX_ERROR_t LX_GEOM_ask_geom_category(LX_TAG_t geom, const LX_GEOM_ask_geom_category_o_t* options,
                                     int* category) {
  return Call([&]() -> LX_ERROR_t {
    Require(category != nullptr, LX_ERROR_bad_argument);
    // Options may be left out; if given, they must be of version 1.
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    // Called only for its check of the tag, its result is not used: each geometry it accepts is
    // answered as classic.
    GeomStore::Get(geom);
    *category = LX_GEOM_category_classic_c;
    return LX_ERROR_none;
  });
}

}  // extern "C"

#include "Coincidence.h"

// Compares within the session's precision, so the same pair may be answered differently once that
// precision changes.
extern "C" LX_ERROR_t LX_GEOM_is_coincident(LX_TAG_t geom1, LX_TAG_t geom2,
                                            LX_LOGICAL_t* coincident) {
  return Call([&]() -> LX_ERROR_t {
    Require(coincident != nullptr, LX_ERROR_bad_argument);
    const Geom& a = GeomStore::Get(geom1);
    const Geom& b = GeomStore::Get(geom2);
    *coincident = Coincidence::Test(a, b, Session::Get().precision) ? 1 : 0;
    return LX_ERROR_none;
  });
}
