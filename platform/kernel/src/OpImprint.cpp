// Imprints on bodies: a plane's section curves, and curves projected onto faces
// along their normals. Both split faces and edges on the mirror with the general
// fuse splitter and come back through the commit.
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepAlgo_NormalProjection.hxx>
#include <BRepBndLib.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <GeomConvert.hxx>
#include <Geom_Conic.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntAna_IntConicQuad.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include <lithocore/lx_ops.h>

#include <cmath>
#include <map>
#include <vector>

#include "BodyStore.h"
#include "GeomStore.h"
#include "OpSupport.h"
#include "ShapeBridge.h"
#include "StateCall.h"

using namespace lxk;

namespace {

// Splits the body's faces and edges by the edges (lying on its faces) and
// commits the result; answers the commit's events.
std::vector<lxs::EntityEvent> SplitBy(Body& body, const Mirror& mirror,
                                      const TopTools_ListOfShape& edges,
                                      LX_TOPOL_track_r_s* tracking) {
  // The splitter takes the whole mirror as its one argument and the edges as tools, so only the
  // body is divided and the tools themselves add no loose edges to the result.
  BRepAlgoAPI_Splitter splitter;
  TopTools_ListOfShape args;
  args.Append(mirror.shape);
  splitter.SetArguments(args);
  splitter.SetTools(edges);
  // The inputs must stay as they are: after the build the mirror is still walked for its seams,
  // and its tags are looked up again in the commit.
  splitter.SetNonDestructive(true);
  splitter.Build();
  Require(splitter.IsDone() && !splitter.HasErrors(), LX_ERROR_occt);
  // The splitter also cuts periodic faces along the mirror's seams; those cuts
  // are joined again (our faces have no seams), every other edge kept.
  TopTools_IndexedMapOfShape seams;
  // A mirror edge without a tag counts as a seam. The edge is added as well as its images, because
  // Modified gives an empty list for an edge the splitter left whole.
  for (TopExp_Explorer e(mirror.shape, TopAbs_EDGE); e.More(); e.Next())
    if (!mirror.TagOf(e.Current())) {
      seams.Add(e.Current());
      for (const TopoDS_Shape& img : splitter.Modified(e.Current())) seams.Add(img);
    }
  const TopoDS_Shape& split = splitter.Shape();
  // The flags switch edge merging off, face merging on and the joining of B-splines off, so only
  // faces on the same surface are put together again.
  ShapeUpgrade_UnifySameDomain unify(split, false, true, false);
  // The two sides of an imprinted edge lie on the same surface, so without KeepShape the unifier
  // would merge them and undo the split. The edges have to be named before Build.
  for (TopExp_Explorer e(split, TopAbs_EDGE); e.More(); e.Next())
    if (!seams.Contains(e.Current())) unify.KeepShape(e.Current());
  unify.Build();
  // The histories are chained in the order the steps ran, first the split and then the joining.
  // The result leads from a mirror shape straight to its final pieces, which the commit needs to
  // carry tags over.
  Handle(BRepTools_History) history = new BRepTools_History;
  history->Merge(splitter.History());
  history->Merge(unify.History());
  return OpSupport::Commit(body, mirror, unify.Shape(), history, tracking);
}

// The edges the commit made that run along the shape (their middles lie on it).
std::vector<Tag> EdgesAlong(Body& body, const std::vector<lxs::EntityEvent>& events,
                            const TopoDS_Shape& along, double tolerance) {
  std::vector<Tag> out;
  // The caller's mirror dates from before the commit, so the body is mirrored again to find shapes
  // for the tags in the events.
  auto now = ShapeBridge::ToOcct(body);
  for (const lxs::EntityEvent& ev : events) {
    if (ev.kind != lxs::EventKind::Created) continue;
    Entity* e = Session::Get().Find(ev.entity);
    const TopoDS_Shape* s = now->ShapeOf(ev.entity);
    if (!e || e->cls != LX_CLASS_edge || !s) continue;
    BRepAdaptor_Curve ac(TopoDS::Edge(*s));
    // Testing the middle rather than an end keeps out edges that merely start or finish on the
    // shape. The middle is taken by parameter, so it need not halve the length.
    gp_Pnt mid = ac.Value((ac.FirstParameter() + ac.LastParameter()) / 2);
    BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(mid).Vertex(), along);
    if (d.IsDone() && d.Value() < tolerance && std::find(out.begin(), out.end(), ev.entity) == out.end())
      out.push_back(ev.entity);
  }
  return out;
}

// The point where the line crosses the plane of a conic edge near the point, else the point.
gp_Pnt OnConicNear(const gp_Lin& line, const gp_Pnt& near, const TopoDS_Shape& face,
                   double tolerance) {
  // Looks through the edges of this face alone and takes the first conic that passes every test.
  // Lines and free-form edges are passed over, as they give no conic plane to cross.
  for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next()) {
    const TopoDS_Edge& e = TopoDS::Edge(x.Current());
    double t0, t1;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, t0, t1);
    while (auto trimmed = Handle(Geom_TrimmedCurve)::DownCast(c)) c = trimmed->BasisCurve();
    auto conic = Handle(Geom_Conic)::DownCast(c);
    if (conic.IsNull()) continue;
    // The distance is measured to the edge itself and not to its full conic, so an arc whose
    // circle passes by the point but which ends elsewhere is not used.
    BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(near).Vertex(), e);
    if (!d.IsDone() || d.Value() > tolerance) continue;
    const gp_Pln plane(conic->Position());
    // The crossing is accepted only if the line meets the plane in a single point within the
    // tolerance of the given one, so an end can be refined but never moved far.
    IntAna_IntConicQuad meet(line, plane, Precision::Angular());
    if (meet.IsDone() && !meet.IsParallel() && meet.NbPoints() == 1 &&
        meet.Point(1).Distance(near) <= tolerance)
      return meet.Point(1);
  }
  return near;
}

// A plane that touches a cylinder meets it in one line, which the section finds only to about
// the square root of its precision: each section edge along such a line is made on the line
// itself, its ends where the line crosses the conic edges they lie on.
void OnTangentLines(const TopoDS_Shape& body, const gp_Pln& plane, TopTools_ListOfShape& edges) {
  // Two scales are at work: section edges may stray from the line by 1e-6, while the plane must
  // touch the cylinder to about 1e-9, or the edges stay as the section made them.
  const double tolerance = 1e-6;
  const gp_Dir n = plane.Axis().Direction();
  for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next()) {
    BRepAdaptor_Surface surface(TopoDS::Face(f.Current()), false);
    if (surface.GetType() != GeomAbs_Cylinder) continue;
    const gp_Cylinder cylinder = surface.Cylinder();
    const gp_Ax1 axis = cylinder.Axis();
    // The plane can touch along a line only if the axis runs parallel to it, that is, at a right
    // angle to its normal.
    if (std::abs(axis.Direction().Dot(n)) > Precision::Angular()) continue;
    // Signed distance of the axis from the plane along the normal. With the plane at z = 0, normal
    // +z, radius 5 and the axis at z = 5, the height is 5 and the plane touches; at z = -5 it is
    // -5, hence the absolute value below.
    const double height = gp_Vec(plane.Location(), axis.Location()).Dot(gp_Vec(n));
    if (std::abs(std::abs(height) - cylinder.Radius()) > 1e-9 * std::max(1.0, cylinder.Radius()))
      continue;
    // Moving the axis back by the signed height puts the line in the plane from either side: z = 5
    // becomes 5 - 5 = 0, and z = -5 becomes -5 + 5 = 0.
    const gp_Lin line(axis.Location().Translated(-gp_Vec(n) * height), axis.Direction());
    for (TopoDS_Shape& shape : edges) {
      const TopoDS_Edge& e = TopoDS::Edge(shape);
      BRepAdaptor_Curve c(e);
      const double t0 = c.FirstParameter(), t1 = c.LastParameter();
      const gp_Pnt ends[2] = {c.Value(t0), c.Value(t1)};
      // Both ends and the middle must be on the line, as an arc can have just its ends there.
      // Edges shorter than the tolerance, closed ones included, are left alone because a straight
      // edge needs two distinct ends.
      if (line.Distance(ends[0]) > tolerance || line.Distance(ends[1]) > tolerance ||
          line.Distance(c.Value((t0 + t1) / 2)) > tolerance || ends[0].Distance(ends[1]) < tolerance)
        continue;
      gp_Pnt on[2];
      for (int k = 0; k < 2; ++k) {
        // Drops the end square onto the line, then lets OnConicNear shift it along the line to
        // where a bounding circle or other conic of the face is crossed.
        const double along = gp_Vec(line.Location(), ends[k]).Dot(gp_Vec(line.Direction()));
        on[k] = OnConicNear(line, line.Location().Translated(gp_Vec(line.Direction()) * along),
                            f.Current(), tolerance);
      }
      BRepBuilderAPI_MakeEdge made(on[0], on[1]);
      // The list entry is replaced in place, so the splitter later receives the exact edge. If no
      // edge can be made, the section's own edge stays.
      if (made.IsDone()) shape = made.Edge();
    }
  }
}

}  // namespace

extern "C" {

LX_ERROR_t LX_BODY_imprint_plane_2(LX_TAG_t body, LX_TAG_t plane,
                                   const LX_BODY_imprint_plane_o_t* options,
                                   LX_TOPOL_track_r_s* tracking) {
  return lxstate::Call("LX_BODY_imprint_plane_2", [&] {
    LX_BODY_imprint_plane_o_t o = options ? *options : LX_BODY_imprint_plane_o_t{};
    OpSupport::Accept(o.o_t_version, {1});
    OpSupport::Accept(o.option, {LX_imprint_option_c});
    OpSupport::RequireNotInCallback();
    Body& b = BodyStore::Get<Body>(body);
    const Geom& p = GeomStore::GetOf(plane, LX_CLASS_plane);
    auto mirror = ShapeBridge::ToOcct(b);
    // A plane has no bounds, so the body's box gives the size of the face that stands in for it in
    // the section.
    Bnd_Box box;
    BRepBndLib::Add(mirror->shape, box);
    // The last argument holds back the computation, so that the settings below are in force when
    // Build runs.
    BRepAlgoAPI_Section sec(mirror->shape, OpSupport::BoundedFace(p, box), false);
    sec.SetNonDestructive(true);
    sec.Approximation(true);
    sec.Build();
    Require(sec.IsDone() && !sec.HasErrors(), LX_ERROR_occt);
    TopTools_IndexedMapOfShape cut;
    TopExp::MapShapes(sec.Shape(), TopAbs_EDGE, cut);
    // Cleared before the early return, so that a plane which misses the body leaves the caller an
    // empty record and not old contents.
    if (tracking) *tracking = LX_TOPOL_track_r_s{};
    if (cut.IsEmpty()) return 0;  // the plane misses: nothing changes
    TopTools_ListOfShape edges;
    // The map holds each section edge once and counts from 1.
    for (int i = 1; i <= cut.Extent(); ++i) edges.Append(cut(i));
    OnTangentLines(mirror->shape, gp_Pln(p.location, p.axis), edges);
    SplitBy(b, *mirror, edges, tracking);
    return 0;
  });
}

LX_ERROR_t LX_CURVE_project(int n_curves, const LX_TAG_t* curves, const LX_INTERVAL_t* intervals,
                            int n_faces, const LX_TAG_t* faces, const LX_CURVE_project_o_t* options,
                            LX_CURVE_project_r_s* result, LX_ENTITY_track_r_s* tracking) {
  return lxstate::Call("LX_CURVE_project", [&] {
    LX_CURVE_project_o_t o = options ? *options : LX_CURVE_project_o_t{};
    OpSupport::Accept(o.o_t_version, {5});
    OpSupport::Accept(o.option, {0, LX_CURVE_project_imprint_c});
    Require(o.tolerance > 0, LX_ERROR_bad_option);
    Require(n_curves > 0 && curves && intervals && n_faces > 0 && faces && result,
            LX_ERROR_bad_argument);
    OpSupport::RequireNotInCallback();

    struct Pair {
      Tag curve, face;
      TopoDS_Compound projection;
    };
    std::vector<Pair> pairs;
    std::vector<Body*> bodies;
    std::vector<TopoDS_Edge> given;
    // Every curve is turned into an edge before a body is touched, so a bad tag or an interval
    // such as [2, 2] or [3, 1] ends the call with nothing changed.
    for (int i = 0; i < n_curves; ++i) {
      const Geom& c = GeomStore::GetCurve(curves[i]);
      double t0 = intervals[i].value[0], t1 = intervals[i].value[1];
      Require(t0 < t1, LX_ERROR_bad_argument);
      BRepBuilderAPI_MakeEdge me(c.Curve(), t0, t1);
      Require(me.IsDone(), LX_ERROR_bad_argument);
      given.push_back(me.Edge());
    }
    // Lists each body once, however many of the faces belong to it, because the imprint below runs
    // once per body.
    for (int j = 0; j < n_faces; ++j) {
      Body& b = BodyStore::BodyOf(BodyStore::Get<Face>(faces[j]));
      if (std::find(bodies.begin(), bodies.end(), &b) == bodies.end()) bodies.push_back(&b);
    }
    // All projections are made before the first imprint, while the given faces are still whole.
    // The pairs come out face by face: curves A, B on faces F, G give AF, BF, AG, BG.
    for (int j = 0; j < n_faces; ++j) {
      Body& b = BodyStore::BodyOf(BodyStore::Get<Face>(faces[j]));
      auto mirror = ShapeBridge::ToOcct(b);
      const TopoDS_Shape* f = mirror->ShapeOf(faces[j]);
      Require(f != nullptr, LX_ERROR_general);
      for (int i = 0; i < n_curves; ++i) {
        BRepAlgo_NormalProjection proj(*f);
        proj.Add(given[i]);
        // The option's tolerance serves both in space and in the face's parameters; the projected
        // curves are fitted with C2 continuity, up to degree 14 and 16 segments.
        proj.SetParams(o.tolerance, o.tolerance, GeomAbs_C2, 14, 16);
        proj.SetLimit(true);
        proj.Build();
        Require(proj.IsDone(), LX_ERROR_occt);
        Pair p{curves[i], faces[j], {}};
        BRep_Builder builder;
        builder.MakeCompound(p.projection);
        TopTools_IndexedMapOfShape es;
        TopExp::MapShapes(proj.Projection(), TopAbs_EDGE, es);
        for (int k = 1; k <= es.Extent(); ++k) builder.Add(p.projection, es(k));
        // A curve that does not project onto a face gives no pair and so no tracking record. The
        // list is not changed after this loop, which lets edgesOf and facesOf use its indices as
        // keys.
        if (es.Extent() > 0) pairs.push_back(p);
      }
    }
    // Imprint body by body; new edges go to the pair whose projection holds them.
    // Without the imprint, each projection becomes free b-curves.
    std::map<size_t, std::vector<Tag>> edgesOf, facesOf;
    std::vector<Tag> allEdges, allCurves;
    bool imprint = o.option == LX_CURVE_project_imprint_c;
    for (size_t k = 0; k < pairs.size() && !imprint; ++k)
      for (TopExp_Explorer x(pairs[k].projection, TopAbs_EDGE); x.More(); x.Next()) {
        double f, l;
        Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(x.Current()), f, l);
        if (c.IsNull()) continue;
        Geom& g = GeomStore::Make(LX_CLASS_bcurve);
        // Trimming to the edge's range first makes the B-spline end where the projected edge ends.
        g.SetHandle(GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(c, f, l)));
        edgesOf[k].push_back(g.tag);
        allCurves.push_back(g.tag);
      }
    for (Body* b : bodies) {
      if (!imprint) break;
      TopTools_ListOfShape tools;
      std::vector<size_t> mine;
      // Collects the projections on all the given faces of this body for one split. Splitting pair
      // by pair would change the body between steps and could leave a later pair's face already
      // divided.
      for (size_t k = 0; k < pairs.size(); ++k)
        if (&BodyStore::BodyOf(BodyStore::Get<Face>(pairs[k].face)) == b) {
          tools.Append(pairs[k].projection);
          mine.push_back(k);
        }
      if (tools.IsEmpty()) continue;
      auto mirror = ShapeBridge::ToOcct(*b);
      std::vector<lxs::EntityEvent> events = SplitBy(*b, *mirror, tools, nullptr);
      for (size_t k : mine) {
        // A Split event names the old face as entity and the new piece as other. Every pair on
        // that face lists the same pieces, whichever curve cut them.
        for (const lxs::EntityEvent& ev : events)
          if (ev.kind == lxs::EventKind::Split && ev.entity == pairs[k].face)
            facesOf[k].push_back(ev.other);
        // The match is a thousand times wider than the fit: a tolerance of 1e-5 accepts middles
        // within 1e-2. An edge near two projections is listed under both pairs but enters allEdges
        // once.
        for (Tag e : EdgesAlong(*b, events, pairs[k].projection, 1e3 * o.tolerance)) {
          edgesOf[k].push_back(e);
          if (std::find(allEdges.begin(), allEdges.end(), e) == allEdges.end()) allEdges.push_back(e);
        }
      }
    }
    // The results are built in locals and handed over only when every allocation has succeeded; on
    // failure they are freed and the caller's structures are not written.
    LX_CURVE_project_r_s r{};
    LX_ENTITY_track_r_s t{};
    try {
      r.edges = lxstate::CopyArray(allEdges);
      r.n_edges = int(allEdges.size());
      r.curves = lxstate::CopyArray(allCurves);
      r.n_curves = int(allCurves.size());
      if (tracking) {
        t.records = lxstate::AllocArray<LX_ENTITY_track_record_r_s>(pairs.size());
        t.n_records = int(pairs.size());
        for (size_t k = 0; k < pairs.size(); ++k) {
          // The sources are always the curve and then the face. The products are the edges or free
          // curves first, followed by the pieces split off the face.
          std::vector<Tag> sources{pairs[k].curve, pairs[k].face};
          std::vector<Tag> products = edgesOf[k];
          products.insert(products.end(), facesOf[k].begin(), facesOf[k].end());
          LX_ENTITY_track_record_r_s& rec = t.records[k];
          rec.track = LX_ENTITY_track_projected_c;
          rec.sources = lxstate::CopyArray(sources);
          rec.n_sources = 2;
          rec.products = lxstate::CopyArray(products);
          rec.n_products = int(products.size());
        }
      }
    } catch (...) {
      LX_CURVE_project_r_f(&r);
      LX_ENTITY_track_r_f(&t);
      throw;
    }
    *result = r;
    if (tracking) *tracking = t;
    return 0;
  });
}

LX_ERROR_t LX_FACE_split_at_param(LX_TAG_t face, double param, int direction,
                                  const LX_FACE_split_at_param_o_t* options, int* n_edges,
                                  LX_TAG_t** edges, int* n_faces, LX_TAG_t** faces) {
  return lxstate::Call("LX_FACE_split_at_param", [&] {
    OpSupport::Accept(options ? options->o_t_version : 1, {1});
    OpSupport::Accept(direction, {LX_PARAM_direction_u_c, LX_PARAM_direction_v_c});
    Require(std::isfinite(param), LX_ERROR_bad_argument);
    OpSupport::RequireNotInCallback();
    Face& f = BodyStore::Get<Face>(face);
    Body& b = BodyStore::BodyOf(f);
    const Geom* g = Session::Get().Find<Geom>(f.surface);
    Require(g != nullptr, LX_ERROR_bad_argument);
    auto mirror = ShapeBridge::ToOcct(b);
    const TopoDS_Shape* shape = mirror->ShapeOf(face);
    Require(shape != nullptr, LX_ERROR_general);
    TopoDS_Face F = TopoDS::Face(*shape);
    Handle(Geom_Surface) surf = BRep_Tool::Surface(F);
    double u0, u1, v0, v1;
    // The bounds are those of the trimmed face, so the parameter is checked against the part in
    // use and not the whole surface.
    BRepTools::UVBounds(F, u0, u1, v0, v1);
    bool inU = direction == LX_PARAM_direction_u_c;
    // Kernel parameters to Open CASCADE's: the cone's v runs along its generator there.
    double p = param;
    // For a cone with an angle of 60 degrees, a v of 2 becomes 2 / 0.5 = 4 along the generator.
    if (!inU && g->cls == LX_CLASS_cone) p = param / std::cos(g->angle);
    double lo = inU ? u0 : v0, hi = inU ? u1 : v1;
    if (inU ? surf->IsUPeriodic() : surf->IsVPeriodic()) {
      // Shifts the parameter by whole periods towards the face's range. With bounds 5 to 7 and a
      // period of 6.283, 0.5 becomes 6.783 and 12 becomes 5.717.
      double period = inU ? surf->UPeriod() : surf->VPeriod();
      while (p < lo) p += period;
      while (p > hi && p - period > lo) p -= period;
    }
    double eps = 1e-9 * std::max(1.0, hi - lo);
    // A parameter on or next to a bound is refused, as its curve would run along the face's border
    // and divide nothing. The margin grows with the range: 1e-7 for a span of 100.
    Require(p > lo + eps && p < hi - eps, LX_ERROR_bad_argument);
    Handle(Geom_Curve) iso = inU ? surf->UIso(p) : surf->VIso(p);
    // A curve of constant u runs along v and the other way round, so the edge takes its ends from
    // the opposite direction's bounds.
    BRepBuilderAPI_MakeEdge me(iso, inU ? v0 : u0, inU ? v1 : u1);
    Require(me.IsDone(), LX_ERROR_occt);
    TopTools_ListOfShape tools;
    tools.Append(me.Edge());
    std::vector<lxs::EntityEvent> events = SplitBy(b, *mirror, tools, nullptr);
    std::vector<Tag> newFaces;
    for (const lxs::EntityEvent& ev : events)
      if (ev.kind == lxs::EventKind::Split && ev.entity == face) newFaces.push_back(ev.other);
    std::vector<Tag> newEdges = EdgesAlong(b, events, me.Edge(), 1e-6);
    lxk::HandOut(newEdges, n_edges, edges);
    try {
      lxk::HandOut(newFaces, n_faces, faces);
    } catch (...) {
      // The edges are already handed out when the second array fails, so they are freed here
      // before the error goes on.
      if (edges) LX_MEMORY_free(*edges);
      throw;
    }
    return 0;
  });
}

LX_ERROR_t LX_CURVE_project_r_f(LX_CURVE_project_r_s* result) {
  return lxk::CallAlways([&] {
    // Null is accepted. The structure is cleared after the frees, so the released arrays can't be
    // reached through it again.
    if (!result) return 0;
    LX_MEMORY_free(result->curves);
    LX_MEMORY_free(result->edges);
    *result = LX_CURVE_project_r_s{};
    return 0;
  });
}

}  // extern "C"
