// Bodies made from nothing or from geometry.
#include <lithocore/lx_body.h>

#include <cmath>

#include "Arrays.h"
#include "BodyStore.h"
#include "Boundary.h"
#include "Convert.h"
#include "GeomStore.h"
#include "Journal.h"
#include "TopoBuilder.h"

using namespace lxk;

extern "C" {

// Builds the cylinder's topology directly: three faces and two ring edges, with no vertices and no
// seam. Bad input is refused before anything is made. The location is the centre of the bottom
// circle, and the body grows from there along the axis.
LX_ERROR_t LX_BODY_create_solid_cyl(double radius, double height, const LX_AXIS2_sf_t* basis,
                                    LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(
        basis && body && std::isfinite(radius) && radius > 0 && std::isfinite(height) && height > 0,
        LX_ERROR_bad_argument);
    gp_Pnt loc = ToPnt(basis->location);
    gp_Dir axis = ToDir(basis->axis);
    gp_Dir ref = NormalTo(axis, basis->ref_direction);
    Body& b = BodyStore::MakeBody(LX_BODY_type_solid_c);
    TopoBuilder tb(b);
    Region& voidRegion = *BodyStore::Find<Region>(b.regions[0]);
    Region& solid = tb.AddRegion(true);
    Shell& outer = tb.AddShell(voidRegion);
    Shell& inner = tb.AddShell(solid);

    auto frame = [&](Geom& g, const gp_Pnt& at) {
      g.location = at;
      g.axis = axis;
      g.refDirection = ref;
    };
    // The axis is a unit vector, so the height is a true distance: from (0, 0, 0) along z with
    // height 5, the top centre is (0, 0, 5).
    gp_Pnt top = loc.Translated(gp_Vec(axis) * height);
    Geom& cyl = tb.AddGeom(LX_CLASS_cyl);
    frame(cyl, loc);
    cyl.radius = radius;
    Geom& bottomPlane = tb.AddGeom(LX_CLASS_plane);
    frame(bottomPlane, loc);
    Geom& topPlane = tb.AddGeom(LX_CLASS_plane);
    frame(topPlane, top);
    Geom& bottomCircle = tb.AddGeom(LX_CLASS_circle);
    frame(bottomCircle, loc);
    bottomCircle.radius = radius;
    Geom& topCircle = tb.AddGeom(LX_CLASS_circle);
    frame(topCircle, top);
    topCircle.radius = radius;

    Face& side = tb.AddFace(cyl.tag, true);
    // Both cap planes share the cylinder's axis as normal. At the bottom that points into the
    // solid, so the sense is false there to turn the face normal outwards.
    Face& bottom = tb.AddFace(bottomPlane.tag, false);
    Face& topFace = tb.AddFace(topPlane.tag, true);
    const double twoPi = 2 * M_PI;
    // Vertex tags 0, 0 make a ring edge, its parameters covering the full turn from 0 to 2 pi.
    Edge& bottomEdge = tb.AddEdge(0, 0, bottomCircle.tag, true, 0, twoPi);
    Edge& topEdge = tb.AddEdge(0, 0, topCircle.tag, true, 0, twoPi);
    // Face on the left of each loop seen from outside: the side face runs the
    // bottom circle forward and the top circle backward; the caps the opposite.
    tb.AddLoop(side, {{bottomEdge.tag, true}}, LX_LOOP_type_winding_c);
    tb.AddLoop(side, {{topEdge.tag, false}}, LX_LOOP_type_winding_c);
    tb.AddLoop(bottom, {{bottomEdge.tag, false}}, LX_LOOP_type_outer_c);
    tb.AddLoop(topFace, {{topEdge.tag, true}}, LX_LOOP_type_outer_c);
    // Every face has its normal out of the solid, so its front belongs to the void's shell and its
    // back to the solid's.
    for (Face* f : {&side, &bottom, &topFace}) {
      tb.AddFaceSide(outer, *f, true);
      tb.AddFaceSide(inner, *f, false);
    }
    *body = b.tag;
    return LX_ERROR_none;
  });
}

// The body takes over the caller's point itself, not a copy, so the point must have no owner and
// not be in use.
LX_ERROR_t LX_POINT_make_minimum_body(LX_TAG_t point, LX_TAG_t* body) {
  return Call([&]() -> LX_ERROR_t {
    Require(body != nullptr, LX_ERROR_bad_argument);
    Geom& p = GeomStore::Get(point);
    Require(p.IsPoint(), LX_ERROR_wrong_class);
    Require(p.owner == 0 && !GeomStore::InUse(p), LX_ERROR_in_use);
    Session& s = Session::Get();
    Tag keep = s.currentPartition;
    // MakeBody works in the session's current partition, so the point's partition stands in for it
    // during that call, keeping body and point together.
    s.currentPartition = p.partition;
    Body& b = BodyStore::MakeBody(LX_BODY_type_minimum_c);
    s.currentPartition = keep;
    TopoBuilder tb(b);
    tb.Attach(p);
    // Made by hand because AddVertex starts from a position, while this vertex has to refer to the
    // existing point.
    Vertex& v = BodyStore::Make<Vertex>(b, LX_CLASS_vertex);
    v.point = p.tag;
    Journal::Append(b, b.vertices, v.tag);
    Shell& sh = tb.AddShell(*BodyStore::Find<Region>(b.regions[0]));
    sh.acornVertex = v.tag;
    *body = b.tag;
    return LX_ERROR_none;
  });
}

// Makes one edge per curve on a copy of it, leaving the caller's curves alone, and joins edges by
// letting ends that meet share a vertex.
LX_ERROR_t LX_CURVE_make_wire_body_2(int n_curves, const LX_TAG_t* curves,
                                     const LX_INTERVAL_t* intervals,
                                     const LX_CURVE_make_wire_body_o_t* options, LX_TAG_t* body,
                                     int* n_edges, LX_TAG_t** edges, int** indices) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_curves > 0 && curves && intervals && body, LX_ERROR_bad_argument);
    LX_CURVE_make_wire_body_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 3 && o.option == LX_CURVE_wire_body_option_c, LX_ERROR_bad_option);
    Require(std::isfinite(o.tolerance) && o.tolerance >= 0, LX_ERROR_bad_argument);
    Require(!o.want_edges || (n_edges && edges), LX_ERROR_bad_argument);
    Require(!o.want_indices || indices, LX_ERROR_bad_argument);
    // The curves and intervals are all checked in this first pass, so a bad one is refused before
    // a body exists.
    std::vector<Geom*> in;
    for (int i = 0; i < n_curves; ++i) {
      Geom& c = GeomStore::GetCurve(curves[i]);
      const LX_INTERVAL_t& iv = intervals[i];
      Require(std::isfinite(iv.value[0]) && std::isfinite(iv.value[1]) && iv.value[0] < iv.value[1],
              LX_ERROR_bad_argument);
      // Of the curves that are not periodic, only a b-curve limits its interval, with 1e-9 of
      // slack for rounding at either end.
      if (!c.PeriodicCurve()) {
        double t0, t1;
        c.Interval(t0, t1);
        if (c.cls == LX_CLASS_bcurve)
          Require(iv.value[0] >= t0 - 1e-9 && iv.value[1] <= t1 + 1e-9, LX_ERROR_bad_argument);
      }
      in.push_back(&c);
    }
    // The session precision is the floor, so a tolerance of 0 still joins ends that coincide to
    // within it.
    double tol = std::max(o.tolerance, Session::Get().precision);
    Body& b = BodyStore::MakeBody(LX_BODY_type_wire_c);
    TopoBuilder tb(b);
    Shell& shell = tb.AddShell(*BodyStore::Find<Region>(b.regions[0]));
    std::vector<Vertex*> vertices;
    // Takes the first vertex within tolerance, not the nearest, and never moves it. With tol 0.01
    // and ends at x = 0, 0.008 and 0.016, the second shares the first's vertex and the third gets
    // its own, being 0.016 from it.
    auto vertexAt = [&](const gp_Pnt& p) -> Tag {
      for (Vertex* v : vertices)
        if (BodyStore::Get<Geom>(v->point).location.Distance(p) <= tol) return v->tag;
      Vertex& v = tb.AddVertex(p);
      vertices.push_back(&v);
      return v.tag;
    };
    std::vector<Tag> made;
    std::vector<int> index;
    for (int i = 0; i < n_curves; ++i) {
      Geom& copy = GeomStore::Copy(*in[i], b.partition);
      tb.Attach(copy);
      double t0 = intervals[i].value[0], t1 = intervals[i].value[1];
      gp_Pnt p0 = copy.CurvePoint(t0), p1 = copy.CurvePoint(t1);
      // A ring edge is made only when the curve is alone. A full circle among several curves gets
      // one vertex as both start and end, so that other edges can join it there.
      bool ring = n_curves == 1 && copy.PeriodicCurve() && p0.Distance(p1) <= tol;
      Tag v0 = ring ? 0 : vertexAt(p0);
      Tag v1 = ring ? 0 : vertexAt(p1);
      Edge& e = tb.AddEdge(v0, v1, copy.tag, true, t0, t1);
      tb.AddWireEdge(shell, e);
      made.push_back(e.tag);
      // No curve is skipped or split, so the indices are simply 0 to n_curves - 1, in step with
      // the edges.
      index.push_back(i);
    }
    if (o.want_edges) HandOut(made, n_edges, edges);
    if (o.want_indices) *indices = HandOut(index);
    *body = b.tag;
    return LX_ERROR_none;
  });
}

}  // extern "C"
