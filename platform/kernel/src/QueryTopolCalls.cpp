// Queries over whole topologies: boxes, ranges, mass properties, redundancy.
#include <lithocore/lx_query.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <BndLib_Add3dCurve.hxx>
#include <BndLib_AddSurface.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Bnd_Box.hxx>
#include <GeomAdaptor_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <Bnd_OBB.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <algorithm>
#include <cmath>

#include "Arrays.h"
#include "BodyStore.h"
#include "Boundary.h"
#include "Convert.h"
#include "Navigation.h"
#include "QueryRedundancy.h"
#include "QueryShapes.h"
#include "QueryTopolGeom.h"
#include "Transf.h"
#include "TransfStore.h"

using namespace lxk;

namespace {

// The two false flags keep triangulation and shape tolerances out, so the box follows the geometry
// itself.
void TightBox(const TopoDS_Shape& s, Bnd_Box& box) {
  BRepBndLib::AddOptimal(s, box, false, false);
  Require(!box.IsVoid(), LX_ERROR_not_found);
}

// The tight box of held topology: its edges and vertices exactly, and each
// curved face's surface over the face's own uv box (a plane's extremes lie on
// its edges), so that no parameter-curve slack of the mirror widens it.
void HeldBox(const QueryShapes::Held& h, Bnd_Box& box) {
  // Helper seams and their vertices lie inside what the faces cover.
  for (TopExp_Explorer x(h.shape, TopAbs_EDGE); x.More(); x.Next())
    if (h.mirror->TagOf(x.Current()) || h.shape.ShapeType() == TopAbs_EDGE)
      BRepBndLib::AddOptimal(x.Current(), box, false, false);
  // Vertices are added as bare points, so their tolerance does not widen the box.
  for (TopExp_Explorer x(h.shape, TopAbs_VERTEX); x.More(); x.Next())
    if (h.mirror->TagOf(x.Current()) || h.shape.ShapeType() == TopAbs_VERTEX)
      box.Add(BRep_Tool::Pnt(TopoDS::Vertex(x.Current())));
  for (TopExp_Explorer x(h.shape, TopAbs_FACE); x.More(); x.Next()) {
    Face* f = Session::Get().Find<Face>(h.mirror->TagOf(x.Current()));
    // A mirror face without a kernel face has no uv box to work from, so its own shape is measured
    // instead.
    if (!f) {
      BRepBndLib::AddOptimal(x.Current(), box, false, false);
      continue;
    }
    const Geom& g = QueryTopolGeom::SurfaceOf(*f);
    // Skipping planes relies on the edge loop above having already added their boundary.
    if (g.cls == LX_CLASS_plane) continue;
    double uv[4];
    QueryTopolGeom::FaceUVBox(*f, uv);
    // Open CASCADE measures a cone's v along the slant, so heights along the axis are divided by
    // the cosine of the half angle: at 60 degrees a height of 2 becomes 4. The box holds u low, v
    // low, u high, v high, so only entries 1 and 3 change.
    if (g.cls == LX_CLASS_cone) uv[1] /= std::cos(g.angle), uv[3] /= std::cos(g.angle);
    // Only the arc from uv[0] to uv[2] is measured, not the full circle: a quarter cylinder of
    // radius 5 about the z axis, with u from 0 to pi / 2, adds x from 0 to 5 and not from -5.
    if (g.cls == LX_CLASS_cyl || g.cls == LX_CLASS_cone) {
      // Linear along v: the extremes lie on the two v-boundary circles.
      for (double v : {uv[1], uv[3]})
        BndLib_Add3dCurve::AddOptimal(GeomAdaptor_Curve(g.Surface()->VIso(v), uv[0], uv[2]), 0.0, box);
      continue;
    }
    // The call wants both u bounds before both v bounds, hence the reordered indices.
    BndLib_AddSurface::AddOptimal(GeomAdaptor_Surface(g.Surface()), uv[0], uv[2], uv[1], uv[3], 0.0,
                                  box);
  }
  // Reading the bounds of a void box throws in Open CASCADE, so callers may read them only after
  // this check.
  Require(!box.IsVoid(), LX_ERROR_not_found);
}

// The kernel parameters of a point on a face, edge or vertex entity.
void EndParameters(Tag entity, const gp_Pnt& p, double params[2]) {
  // Both start at zero because an edge fills only the first and a vertex neither.
  params[0] = params[1] = 0.0;
  Session& s = Session::Get();
  double d = 0;
  if (Face* f = s.Find<Face>(entity)) {
    if (Geom* g = s.Find<Geom>(f->surface)) g->SurfParams(p, params[0], params[1], d);
  } else if (Edge* e = s.Find<Edge>(entity)) {
    if (Geom* g = s.Find<Geom>(e->curve))
      params[0] = QueryTopolGeom::IntoInterval(*e, g->CurveParam(p, d));
  }
}

// A lower rank means a lower dimension. Whatever is neither vertex nor edge ranks 2, still below
// the 3 that LX_TOPOL_range_vector starts from.
int Rank(Tag t) {
  Session& s = Session::Get();
  if (s.Find<Vertex>(t)) return 0;
  if (s.Find<Edge>(t)) return 1;
  return 2;
}

}  // namespace

extern "C" {

LX_ERROR_t LX_TOPOL_find_box(LX_TAG_t topol, LX_BOX_t* box) {
  return Call([&]() -> LX_ERROR_t {
    Require(box != nullptr, LX_ERROR_bad_argument);
    QueryShapes::Held h = QueryShapes::Of(topol);
    Bnd_Box b;
    HeldBox(h, b);
    double c[6];
    // Get yields the three minima and then the three maxima, and coord keeps that order.
    b.Get(c[0], c[1], c[2], c[3], c[4], c[5]);
    for (int i = 0; i < 6; ++i) box->coord[i] = c[i];
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TOPOL_find_nabox(int n_topols, const LX_TAG_t* topols, const LX_TAG_t* transfs,
                               const LX_TOPOL_find_nabox_o_t* options, LX_nabox_t* nabox) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_topols > 0 && topols && nabox, LX_ERROR_bad_argument);
    LX_TOPOL_find_nabox_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 1, LX_ERROR_bad_option);
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    // Holding every result keeps the mirrors alive while the compound built from their shapes is
    // in use.
    std::vector<QueryShapes::Held> held;
    for (int i = 0; i < n_topols; ++i) {
      held.push_back(QueryShapes::Of(topols[i]));
      TopoDS_Shape s = held.back().shape;
      // A null array or a zero entry leaves that member where it is.
      if (transfs && transfs[i]) {
        const Transf& t = TransfStore::Get(transfs[i]);
        s = BRepBuilderAPI_Transform(s, t.ToTrsf(), true).Shape();
      }
      builder.Add(all, s);
    }
    gp_Ax3 frame;
    if (o.have_axes) {
      gp_Dir axis = ToDir(o.axis);
      frame = gp_Ax3(ToPnt(o.location), axis, NormalTo(axis, o.ref_direction));
    } else {
      // Without given axes, the frame comes from an oriented box fitted to all members together.
      // Its own extents are not used, because the tight box below is measured afresh in that
      // frame.
      Bnd_OBB obb;
      BRepBndLib::AddOBB(all, obb, false, true, false);
      Require(!obb.IsVoid(), LX_ERROR_not_found);
      frame = gp_Ax3(gp_Pnt(obb.Center()), gp_Dir(obb.ZDirection()), gp_Dir(obb.XDirection()));
    }
    gp_Trsf into;
    // This maps world coordinates to coordinates in the frame, so an ordinary axis-aligned box of
    // the moved copy is a box along the frame's axes. Low and high are therefore relative to the
    // frame's location: with the location at x = 10 and the axes unturned, a member from x = 8 to
    // 13 gives -2 and 3.
    into.SetTransformation(frame);
    TopoDS_Shape moved = BRepBuilderAPI_Transform(all, into, true).Shape();
    Bnd_Box b;
    TightBox(moved, b);
    double c[6];
    b.Get(c[0], c[1], c[2], c[3], c[4], c[5]);
    nabox->basis_set.location = FromPnt(frame.Location());
    nabox->basis_set.axis = FromDir(frame.Direction());
    nabox->basis_set.ref_direction = FromDir(frame.XDirection());
    nabox->low = FromXYZ(c[0], c[1], c[2]);
    nabox->high = FromXYZ(c[3], c[4], c[5]);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TOPOL_range_vector(LX_TAG_t topol, const LX_VECTOR_t* position,
                                 const LX_TOPOL_range_vector_o_t* options, LX_range_1_r_t* range) {
  return Call([&]() -> LX_ERROR_t {
    Require(position && range, LX_ERROR_bad_argument);
    LX_TOPOL_range_vector_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 3 && o.tolerance_kind == LX_range_tolerance_c &&
                (o.option == LX_range_option_a_c || o.option == LX_range_option_b_c),
            LX_ERROR_bad_option);
    gp_Pnt p = ToPnt(*position);
    QueryShapes::Held h = QueryShapes::Of(topol);
    // The query point is the first shape, so every answer on the topology is read from the second.
    BRepExtrema_DistShapeShape dist(BRepBuilderAPI_MakeVertex(p).Vertex(), h.shape);
    Require(dist.IsDone() && dist.NbSolution() > 0, LX_ERROR_occt);
    // The lowest-dimension holder among the nearest solutions.
    double best = dist.Value();
    // Solutions are numbered from 1. If none has a tag of its own, the first one stands and is
    // reported under the caller's topol.
    int pick = 1, pickRank = 3;
    Tag pickTag = topol;
    for (int i = 1; i <= dist.NbSolution(); ++i) {
      // Solutions tied to within 1e-12 compete on rank, so a point nearest to a corner reports the
      // vertex even when an edge or a face gives the same distance.
      if (dist.PointOnShape1(i).Distance(dist.PointOnShape2(i)) > best + 1e-12) continue;
      Tag t = QueryShapes::TagOr(h, dist.SupportOnShape2(i), 0);
      if (!t) continue;
      int r = Rank(t);
      // Strictly less, so the first solution wins among those of equal rank.
      if (r < pickRank) pick = i, pickRank = r, pickTag = t;
    }
    gp_Pnt q = dist.PointOnShape2(pick);
    // Refine a face's nearest point on its exact surface.
    if (Face* f = Session::Get().Find<Face>(pickTag)) {
      if (Geom* g = Session::Get().Find<Geom>(f->surface)) {
        double u = 0, v = 0, d = 0;
        g->SurfParams(p, u, v, d);
        gp_Pnt r = g->SurfPoint(u, v);
        // The surface extends beyond the face, so its nearest point may lie outside the face or on
        // another part. The refined point is taken only within 1e-6 of the one found on the
        // bounded shape.
        if (r.Distance(q) < 1e-6) q = r;
      }
    } else if (Edge* e = Session::Get().Find<Edge>(pickTag)) {
      if (Geom* g = Session::Get().Find<Geom>(e->curve)) {
        double d = 0;
        // The same limit applies here, as the whole curve may come nearer to p than the edge does.
        gp_Pnt r = g->CurvePoint(g->CurveParam(p, d));
        if (r.Distance(q) < 1e-6) q = r;
      }
    } else if (Session::Get().Find<Vertex>(pickTag)) {
      // The vertex's own kernel point replaces the mirror's copy of it.
      q = QueryTopolGeom::VertexPoint(pickTag);
    }
    LX_range_1_r_t out{};
    out.result = LX_range_found_c;
    // Measured again after the refinement, so that distance and position agree.
    out.distance = p.Distance(q);
    out.end.entity = pickTag;
    out.end.kind = 0;
    out.end.position = FromPnt(q);
    // Taken at the nearest point q rather than at the query point. A result held by the body
    // itself keeps zeros.
    EndParameters(pickTag, q, out.end.parameters);
    *range = out;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TOPOL_range_array(int n_topols_1, const LX_TAG_t* topols_1, int n_topols_2,
                                const LX_TAG_t* topols_2, const LX_TOPOL_range_array_o_t* options,
                                LX_range_2_r_t* range) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_topols_1 > 0 && n_topols_2 > 0 && topols_1 && topols_2 && range,
            LX_ERROR_bad_argument);
    LX_TOPOL_range_array_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 3 && (o.scope == LX_range_global_c || o.scope == LX_range_local_c),
            LX_ERROR_bad_option);
    // Zeroed as a whole, so the end fields not filled below, such as the parameters, are returned
    // as zero.
    LX_range_2_r_t out{};
    out.result = LX_range_not_found_c;
    out.distance = 0.0;
    // The distance starts at 0 and no measured one is smaller, so without this flag the first pair
    // would be turned down.
    bool first = true;
    // Member against member, so each end names the member of its list.
    for (int i = 0; i < n_topols_1; ++i) {
      QueryShapes::Held a = QueryShapes::Of(topols_1[i]);
      for (int j = 0; j < n_topols_2; ++j) {
        QueryShapes::Held b = QueryShapes::Of(topols_2[j]);
        BRepExtrema_DistShapeShape dist(a.shape, b.shape);
        // One pair that cannot be solved fails the whole call, and range is then left unwritten.
        Require(dist.IsDone() && dist.NbSolution() > 0, LX_ERROR_occt);
        // Ties keep the earlier pair: distances 5, 3, 3 report the second. Touching members give
        // 0, which no later pair can replace.
        if (!first && dist.Value() >= out.distance) continue;
        first = false;
        out.result = LX_range_found_c;
        out.distance = dist.Value();
        out.ends[0].entity = topols_1[i];
        // When a pair has several nearest solutions, the first is reported, with both ends taken
        // from that same solution.
        out.ends[0].position = FromPnt(dist.PointOnShape1(1));
        out.ends[1].entity = topols_2[j];
        out.ends[1].position = FromPnt(dist.PointOnShape2(1));
      }
    }
    *range = out;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TOPOL_eval_mass_props(int n_topols, const LX_TAG_t* topols, double accuracy,
                                    const LX_TOPOL_eval_mass_props_o_t* options, double* amount,
                                    double* mass, LX_VECTOR_t* centre, double inertia[9],
                                    double* periphery) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_topols > 0 && topols && amount && accuracy >= 0.0, LX_ERROR_bad_argument);
    LX_TOPOL_eval_mass_props_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 4, LX_ERROR_bad_option);
    // Zero asks for the default, and a relative error of 1 or more would mean nothing, so both
    // become 1e-6. An accuracy of 0.01 passes through, while negative values have already been
    // rejected.
    double eps = (accuracy <= 0.0 || accuracy >= 1.0) ? 1e-6 : accuracy;
    GProp_GProps all;
    double boundary = 0.0;
    for (int i = 0; i < n_topols; ++i) {
      QueryShapes::Held h = QueryShapes::Of(topols[i]);
      GProp_GProps g;
      // Of has already rejected unknown tags, so e is not null here. The entity's class, and for a
      // body its type, choose between length, area and volume.
      Entity* e = Session::Get().Find(topols[i]);
      if (dynamic_cast<Edge*>(e) ||
          (dynamic_cast<Body*>(e) && h.body->bodyType == LX_BODY_type_wire_c)) {
        BRepGProp::LinearProperties(h.shape, g);
      } else if (dynamic_cast<Face*>(e) ||
                 (dynamic_cast<Body*>(e) && h.body->bodyType == LX_BODY_type_sheet_c)) {
        BRepGProp::SurfaceProperties(h.shape, g, eps);
        if (periphery) {
          GProp_GProps edges;
          BRepGProp::LinearProperties(h.shape, edges);
          boundary += edges.Mass();
        }
      } else if (dynamic_cast<Body*>(e) && h.body->bodyType == LX_BODY_type_solid_c) {
        BRepGProp::VolumeProperties(h.shape, g, eps);
        // The boundary's integration (as costly as the volume's) only where it is asked for.
        if (periphery) {
          // Kept apart from g so that the area goes into boundary and does not mix with the
          // volume.
          GProp_GProps faces;
          BRepGProp::SurfaceProperties(h.shape, faces, eps);
          boundary += faces.Mass();
        }
      } else {
        continue;  // vertices and minimum bodies have no amount
      }
      all.Add(g);
    }
    *amount = all.Mass();
    if (mass) *mass = all.Mass();
    // With no mass there is no centre to divide out, for instance when only vertices are given, so
    // the origin is returned.
    if (centre) *centre = all.Mass() > 0 ? FromPnt(all.CentreOfMass()) : FromXYZ(0, 0, 0);
    if (inertia) {
      // Open CASCADE gives this matrix about the centre of mass, not about the origin.
      gp_Mat m = all.Mass() > 0 ? all.MatrixOfInertia() : gp_Mat();
      // gp_Mat counts from 1 and the output is stored row by row from 0, so m(2, 3) lands in
      // inertia[5].
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) inertia[3 * r + c] = all.Mass() > 0 ? m(r + 1, c + 1) : 0.0;
    }
    // Stays zero when only edges or wire bodies are given, since those branches add nothing to it.
    if (periphery) *periphery = boundary;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_TOPOL_identify_redundant(int n_topols, const LX_TAG_t* topols,
                                       const LX_TOPOL_identify_redundant_o_t* options,
                                       int* n_redundant, LX_TAG_t** redundant) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_topols > 0 && topols && n_redundant && redundant, LX_ERROR_bad_argument);
    LX_TOPOL_identify_redundant_o_t o;
    if (options) o = *options;
    Require(o.o_t_version == 3 &&
                (o.what == LX_redundant_vertices_c || o.what == LX_redundant_edges_c) &&
                (o.where == LX_redundant_given_c || o.where == LX_redundant_bounding_c),
            LX_ERROR_bad_option);
    Session& s = Session::Get();
    std::vector<Tag> out;
    auto consider = [&](Tag t) {
      // An edge shared by two of the listed faces comes up twice but may be reported once. Only
      // tags already accepted are found here, so a rejected one is simply tested again.
      if (std::find(out.begin(), out.end(), t) != out.end()) return;
      if (Vertex* v = s.Find<Vertex>(t)) {
        if (QueryRedundancy::VertexRedundant(*v)) out.push_back(t);
      } else if (Edge* e = s.Find<Edge>(t)) {
        if (QueryRedundancy::EdgeRedundant(*e)) out.push_back(t);
      }
    };
    for (int i = 0; i < n_topols; ++i) {
      Entity* e = s.Find(topols[i]);
      Require(e != nullptr, LX_ERROR_not_entity);
      // A face is expanded into its edges and vertices only in bounding mode. In given mode it
      // passes the class check below, and consider then ignores it, so it adds nothing.
      if (Face* f = dynamic_cast<Face*>(e); f && o.where == LX_redundant_bounding_c) {
        for (Tag t : Navigation::FaceEdges(*f)) consider(t);
        for (Tag t : Navigation::FaceVertices(*f)) consider(t);
      } else {
        // Bodies and other classes stop the call, even if earlier entries had already produced
        // results.
        Require(dynamic_cast<Vertex*>(e) || dynamic_cast<Edge*>(e) || dynamic_cast<Face*>(e),
                LX_ERROR_wrong_class);
        consider(topols[i]);
      }
    }
    HandOut(out, n_redundant, redundant);
    return LX_ERROR_none;
  });
}

}  // extern "C"
