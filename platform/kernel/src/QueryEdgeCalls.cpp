// Queries of edges: end tangents, containment, smoothness, planarity, convexity.
#include <lithocore/lx_query.h>

#include <GProp_PEquation.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <algorithm>
#include <cmath>

#include "BodyStore.h"
#include "Boundary.h"
#include "Convert.h"
#include "GeomStore.h"
#include "Journal.h"
#include "Navigation.h"
#include "QueryTopolGeom.h"

using namespace lxk;

namespace {

// The two faces of a manifold edge with the fins that bound them.
bool TwoFaces(const Edge& e, const Face*& a, const Fin*& fa, const Face*& b, const Fin*& fb) {
  // Only an edge with exactly two fins qualifies. On false the outputs may be unset or null, so
  // callers must not read them.
  if (e.fins.size() != 2) return false;
  Session& s = Session::Get();
  fa = s.Find<Fin>(e.fins[0]);
  fb = s.Find<Fin>(e.fins[1]);
  if (!fa || !fb) return false;
  // Both fins may lie on one face, so a == b can come with a true result; LX_EDGE_ask_convexity
  // tests for that itself.
  a = s.Find<Face>(Navigation::FinFace(*fa));
  b = s.Find<Face>(Navigation::FinFace(*fb));
  return a && b;
}

// The angle between the faces' normals at curve parameter t.
double NormalAngle(const Face& a, const Face& b, const gp_Pnt& p) {
  // The angle is unsigned, from 0 to pi: it tells how far the normals turn, not whether the edge
  // is convex or concave.
  return QueryTopolGeom::FaceNormal(a, p).Angle(QueryTopolGeom::FaceNormal(b, p));
}

// Parameters along the edge where its faces are compared (ends included).
std::vector<double> Stations(const Edge& e) {
  // The ends are put around the samples, so a crease that opens only towards an end of the edge is
  // still met.
  std::vector<double> ts = QueryTopolGeom::EdgeSamples(e, 9);
  ts.insert(ts.begin(), e.t0);
  ts.push_back(e.t1);
  return ts;
}

// How far the face bends away from its tangent plane at p over a step h into
// the face (negative: away from its normal, as a convex surface does).
double Bend(const Face& f, const Fin& fin, const Edge& e, double t, const gp_Pnt& p, double h) {
  // The tangent is turned to the fin's direction, so that normal cross tangent points into this
  // face whichever way the curve runs: normal +z and tangent +x give +y.
  gp_Vec d = QueryTopolGeom::EdgeTangent(e, t);
  if (!fin.positive) d = -d;
  gp_Vec n = QueryTopolGeom::FaceNormal(f, p);
  gp_Vec inward = n.Crossed(d);  // the face lies on the left of its fins
  const Geom& s = QueryTopolGeom::SurfaceOf(f);
  double u = 0, v = 0, dist = 0;
  // The stepped point lies in the tangent plane and is projected back to the surface; its height
  // over that plane is the bend. On a sphere of radius 1 with an outward normal, a step of 1e-3
  // gives about -5e-7.
  s.SurfParams(p.Translated(inward * h), u, v, dist);
  gp_Pnt q = s.SurfPoint(u, v);
  return gp_Vec(p, q).Dot(n);
}

// Convexity at one parameter: sharp where the normals differ by more than tol, otherwise smooth
// and decided by how the faces bend. The result of TwoFaces is not tested here, so the caller must
// have had a true result for this edge.
int ConvexityAt(const Edge& e, double t, double tol) {
  const Face *a, *b;
  const Fin *fa, *fb;
  TwoFaces(e, a, fa, b, fb);
  gp_Pnt p = QueryTopolGeom::CurveOf(e).CurvePoint(t);
  gp_Vec na = QueryTopolGeom::FaceNormal(*a, p), nb = QueryTopolGeom::FaceNormal(*b, p);
  gp_Vec d = QueryTopolGeom::EdgeTangent(e, t);
  if (!fa->positive) d = -d;
  gp_Vec inwardA = na.Crossed(d);
  // The sign tells whether the second normal leans away from the first face. On a box's top edge
  // the first normal is +z, the way into the top face is -x and the side's normal is +x, so s is
  // -1 and the edge is convex.
  double s = nb.Dot(inwardA);
  if (na.Angle(nb) > tol) return s < 0 ? LX_convexity_convex_c : LX_convexity_concave_c;
  // The step grows with the distance from the origin, as the rounding of coordinates does: 1e-3
  // near the origin, 1 at a distance of 1000.
  double len = std::max(1e-3, 1e-3 * gp_Pnt(0, 0, 0).Distance(p));
  // The bends are added, so where a cylinder runs tangentially into a plane the cylinder alone
  // decides, the plane adding nothing.
  double bend = Bend(*a, *fa, e, t, p, len) + Bend(*b, *fb, e, t, p, len);
  double flat = 1e-9 * len;
  if (bend < -flat) return LX_convexity_smooth_convex_c;
  if (bend > flat) return LX_convexity_smooth_concave_c;
  return LX_convexity_smooth_flat_c;
}

// Picks one direction perpendicular to d, used as the normal of a plane through a line, which by
// itself fixes no plane. A component of zero makes that coordinate axis the answer: (0, 0, 1)
// gives (1, 0, 0). With no zero component, a cross product with a fixed skew vector serves.
gp_Dir PerpendicularAxis(const gp_Dir& d) {
  const double tight = 1e-11;
  if (std::fabs(d.X()) <= tight) return gp_Dir(1, 0, 0);
  if (std::fabs(d.Y()) <= tight) return gp_Dir(0, 1, 0);
  if (std::fabs(d.Z()) <= tight) return gp_Dir(0, 0, 1);
  return gp_Dir(gp_Vec(d).Crossed(gp_Vec(0.1198765432198765, -1.2229876543219877, -0.3333987654321988)));
}

// Creates a new plane entity in the session. The normal leaves the reference direction open, so
// gp_Ax2 chooses a perpendicular one; RecordChanged follows once the fields are filled.
Tag MakePlane(const gp_Pnt& at, const gp_Dir& normal) {
  Geom& g = GeomStore::Make(LX_CLASS_plane);
  g.location = at;
  g.axis = normal;
  gp_Ax2 frame(at, normal);
  g.refDirection = frame.XDirection();
  g.RecordChanged();
  return g.tag;
}

}  // namespace

extern "C" {

LX_ERROR_t LX_EDGE_find_end_tangents(LX_TAG_t edge, LX_VECTOR_t* start, LX_VECTOR_t* start_tangent,
                                     LX_VECTOR_t* end, LX_VECTOR_t* end_tangent) {
  return Call([&]() -> LX_ERROR_t {
    Require(start && start_tangent && end && end_tangent, LX_ERROR_bad_argument);
    const Edge& e = BodyStore::Get<Edge>(edge);
    const Geom& c = QueryTopolGeom::CurveOf(e);
    // Start and end follow the edge's sense, not its curve: with t0 = 0, t1 = 2 and sense false,
    // the start is taken at 2 and the end at 0.
    double ts = e.sense ? e.t0 : e.t1, te = e.sense ? e.t1 : e.t0;
    *start = FromPnt(c.CurvePoint(ts));
    *start_tangent = FromVec(QueryTopolGeom::EdgeTangent(e, ts));
    *end = FromPnt(c.CurvePoint(te));
    *end_tangent = FromVec(QueryTopolGeom::EdgeTangent(e, te));
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_contains_vector(LX_TAG_t edge, const LX_VECTOR_t* position, LX_TAG_t* topol) {
  return Call([&]() -> LX_ERROR_t {
    Require(position && topol, LX_ERROR_bad_argument);
    const Edge& e = BodyStore::Get<Edge>(edge);
    *topol = QueryTopolGeom::EdgeContains(e, ToPnt(*position), QueryTopolGeom::Tolerance());
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_is_smooth(LX_TAG_t edge, double angular_tolerance, LX_LOGICAL_t* is_smooth) {
  return Call([&]() -> LX_ERROR_t {
    Require(is_smooth && angular_tolerance >= 0.0, LX_ERROR_bad_argument);
    const Edge& e = BodyStore::Get<Edge>(edge);
    const Face *a, *b;
    const Fin *fa, *fb;
    // An edge that does not join two faces is answered as not smooth, without an error.
    if (!TwoFaces(e, a, fa, b, fb)) {
      *is_smooth = 0;
      return LX_ERROR_none;
    }
    // The edge's smooth mark settles the answer without sampling, unless the caller asks for a
    // tolerance below 1e-11.
    if (e.smooth && angular_tolerance >= 1e-11) {
      *is_smooth = 1;
      return LX_ERROR_none;
    }
    const Geom& c = QueryTopolGeom::CurveOf(e);
    bool smooth = true;
    // One station over the tolerance is enough for a no, and the remaining stations then skip the
    // normals.
    for (double t : Stations(e))
      smooth = smooth && NormalAngle(*a, *b, c.CurvePoint(t)) <= std::max(angular_tolerance, 1e-11);
    *is_smooth = smooth;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_is_planar(LX_TAG_t edge, LX_LOGICAL_t want_plane, LX_LOGICAL_t* is_planar,
                             LX_TAG_t* plane) {
  return Call([&]() -> LX_ERROR_t {
    Require(is_planar && (!want_plane || plane), LX_ERROR_bad_argument);
    const Edge& e = BodyStore::Get<Edge>(edge);
    const Geom& c = QueryTopolGeom::CurveOf(e);
    bool planar = false;
    gp_Pnt at;
    gp_Dir normal;
    if (c.cls == LX_CLASS_line) {
      planar = true, at = c.location, normal = PerpendicularAxis(c.axis);
    } else if (c.cls == LX_CLASS_circle || c.cls == LX_CLASS_ellipse) {
      planar = true, at = c.location, normal = c.axis;
    } else {
      const int n = 65;
      TColgp_Array1OfPnt pts(1, n);
      // The samples are evenly spaced in the parameter and include both ends: i = 0 gives t0 and i
      // = 64 gives t1.
      for (int i = 0; i < n; ++i) pts(i + 1) = c.CurvePoint(e.t0 + (e.t1 - e.t0) * i / (n - 1));
      GProp_PEquation eq(pts, QueryTopolGeom::Tolerance(e.precision));
      // The equation finds the points planar, linear, coincident or spread in space. Linear and
      // coincident sets lie in many planes, so they count as planar and one plane is picked for
      // them.
      if (eq.IsPlanar()) {
        planar = true, at = eq.Plane().Location(), normal = eq.Plane().Axis().Direction();
      } else if (eq.IsLinear()) {
        planar = true, at = eq.Line().Location(), normal = PerpendicularAxis(eq.Line().Direction());
      } else if (eq.IsPoint()) {
        planar = true, at = eq.Point(), normal = gp_Dir(0, 0, 1);
      }
    }
    Tag made = 0;
    // The plane is made only on request, because it adds an entity to the session; a curve that is
    // not planar hands back 0.
    if (planar && want_plane) made = MakePlane(at, normal);
    *is_planar = planar;
    if (want_plane) *plane = made;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_EDGE_ask_convexity(LX_TAG_t edge, const LX_EDGE_ask_convexity_o_t* options,
                                 int* convexity) {
  return Call([&]() -> LX_ERROR_t {
    Require(convexity != nullptr, LX_ERROR_bad_argument);
    LX_EDGE_ask_convexity_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 1 && o.angular_tolerance >= 0.0, LX_ERROR_bad_option);
    const Edge& e = BodyStore::Get<Edge>(edge);
    const Face *a, *b;
    const Fin *fa, *fb;
    if (!TwoFaces(e, a, fa, b, fb) || a == b) {
      *convexity = LX_convexity_unknown_c;
      return LX_ERROR_none;
    }
    // Without use_tolerance the caller's angle is ignored and 1e-11 applies.
    double tol = o.use_tolerance ? std::max(o.angular_tolerance, 1e-11) : 1e-11;
    if (e.smooth) tol = std::max(tol, 1e-6);  // tangent by construction
    int answer = 0;
    for (double t : QueryTopolGeom::EdgeSamples(e, 5)) {
      int here = ConvexityAt(e, t, tol);
      // Two different answers give mixed as soon as one of them is sharp, for example convex at
      // one station and smooth flat at the next. Among smooth answers a flat station never
      // replaces a curved one.
      if (answer && here != answer) {
        auto sharp = [](int k) { return k == LX_convexity_convex_c || k == LX_convexity_concave_c; };
        if (sharp(answer) || sharp(here)) {
          answer = LX_convexity_mixed_c;
          break;
        }
        if (here != LX_convexity_smooth_flat_c) answer = here;
        continue;
      }
      answer = here;
    }
    *convexity = answer;
    return LX_ERROR_none;
  });
}

}  // extern "C"
