// Queries of faces: uv boxes, interior points, containment, extreme points.
#include <lithocore/lx_query.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <BRep_Tool.hxx>
#include <ShapeAnalysis_Surface.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>
#include <algorithm>
#include <cmath>

#include "BodyStore.h"
#include "Coincidence.h"
#include "Boundary.h"
#include "Convert.h"
#include "Navigation.h"
#include "QueryShapes.h"
#include "QueryTopolGeom.h"

using namespace lxk;

namespace {

// Classifies a point on the face's surface: inside, on the boundary, outside.
TopAbs_State Classify(const TopoDS_Face& face, const gp_Pnt& p, double tol) {
  // A point within tol of the boundary gives TopAbs_ON, so callers that need a point clear of the
  // boundary must test for TopAbs_IN.
  BRepClass_FaceClassifier c(face, p, tol);
  return c.State();
}

// Classifies a point of the face's surface by its (u, v), brought into the face's parameter
// range on periodic surfaces. The classifier's own projection of a 3D point picks the wrong
// sheet on spheres: it took the whole lower half of a sphere as part of the upper half.
TopAbs_State ClassifyOnSurface(const TopoDS_Face& face, const gp_Pnt& p, double tol) {
  Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
  if (surface.IsNull()) return Classify(face, p, tol);
  gp_Pnt2d uv = ShapeAnalysis_Surface(surface).ValueOfUV(p, tol);
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  BRepTools::UVBounds(face, u0, u1, v0, v1);
  // Shifts a parameter by whole periods until it reaches the face's range. With a period of 2 pi
  // and a range of 5 to 7, 0.2 becomes about 6.483. The second loop steps down only if the result
  // stays above lo: for a range of 0 to 1, 7 becomes about 0.717, while 3 stays 3 and is classed
  // as outside.
  const auto into = [](double t, double lo, double hi, double period) {
    while (t < lo - 1e-9) t += period;
    while (t > hi + 1e-9 && t - period >= lo - 1e-9) t -= period;
    return t;
  };
  if (surface->IsUPeriodic()) uv.SetX(into(uv.X(), u0, u1, surface->UPeriod()));
  if (surface->IsVPeriodic()) uv.SetY(into(uv.Y(), v0, v1, surface->VPeriod()));
  // The classifier compares the point with the face's boundary in (u, v), so a value one period
  // away would be judged outside; hence the shifts come first.
  return BRepClass_FaceClassifier(face, uv, tol).State();
}

// The face, an edge or vertex of its boundary holding p, or 0.
Tag Contains(const Face& f, const TopoDS_Face& mirror, const gp_Pnt& p) {
  double tol = QueryTopolGeom::Tolerance();
  const Geom& s = QueryTopolGeom::SurfaceOf(f);
  double u = 0, v = 0, d = 0;
  s.SurfParams(p, u, v, d);
  // A point off the surface by more than tol can be on neither the face nor its boundary, so the
  // loops are not searched.
  if (d > tol) return 0;
  Session& S = Session::Get();
  // An edge hit is only remembered while the search goes on, because a vertex found later, perhaps
  // in another loop, takes precedence.
  Tag onEdge = 0;
  for (Tag lt : f.loops) {
    const Loop* l = S.Find<Loop>(lt);
    if (!l) continue;
    // A loop may consist of a single vertex with no edge to find it through. It is matched within
    // its own precision where that is larger than tol.
    if (l->vertex) {
      const Vertex* vx = S.Find<Vertex>(l->vertex);
      if (vx && QueryTopolGeom::VertexPoint(l->vertex).Distance(p) <= std::max(tol, vx->precision))
        return l->vertex;
    }
    for (Tag ft : l->fins)
      if (const Fin* fin = S.Find<Fin>(ft))
        if (const Edge* e = S.Find<Edge>(fin->edge)) {
          Tag hit = QueryTopolGeom::EdgeContains(*e, p, tol);
          if (hit && S.Find<Vertex>(hit)) return hit;
          if (hit && !onEdge) onEdge = hit;
        }
  }
  if (onEdge) return onEdge;
  // A face without loops covers its whole surface, such as a full sphere, so lying on the surface
  // is enough.
  if (f.loops.empty()) return f.tag;
  // The projected point is classified, not p itself. TopAbs_ON also counts as the face, since the
  // edges and vertices have already been tried.
  TopAbs_State st = ClassifyOnSurface(mirror, s.SurfPoint(u, v), tol);
  return st == TopAbs_IN || st == TopAbs_ON ? f.tag : 0;
}

// Points along the face's boundary: its vertices and the middle of each edge.
std::vector<gp_Pnt> BoundaryPoints(const Face& f) {
  std::vector<gp_Pnt> out;
  Session& S = Session::Get();
  // Vertices go in before edge middles. LX_FACE_is_coincident takes the last point and relies on
  // this order to get a point inside an edge when there is one.
  for (Tag v : Navigation::FaceVertices(f)) out.push_back(QueryTopolGeom::VertexPoint(v));
  for (Tag et : Navigation::FaceEdges(f))
    if (const Edge* e = S.Find<Edge>(et))
      if (const Geom* c = S.Find<Geom>(e->curve)) out.push_back(c->CurvePoint(0.5 * (e->t0 + e->t1)));
  return out;
}

// Whether p is within tol of the face's boundary. Vertices are tested on their own as well, which
// covers a loop that has a vertex and no edge.
bool OnBoundary(const Face& f, const gp_Pnt& p, double tol) {
  Session& S = Session::Get();
  for (Tag et : Navigation::FaceEdges(f))
    if (const Edge* e = S.Find<Edge>(et))
      if (QueryTopolGeom::EdgeContains(*e, p, tol)) return true;
  for (Tag v : Navigation::FaceVertices(f))
    if (QueryTopolGeom::VertexPoint(v).Distance(p) <= tol) return true;
  return false;
}

// For surface properties the mass at unit density is the area, here of the trimmed face with its
// holes left out.
double Area(Tag face) {
  QueryShapes::Held h = QueryShapes::Of(face);
  GProp_GProps g;
  BRepGProp::SurfaceProperties(h.shape, g);
  return g.Mass();
}

}  // namespace

extern "C" {

LX_ERROR_t LX_FACE_find_uvbox(LX_TAG_t face, LX_UVBOX_t* uvbox) {
  return Call([&]() -> LX_ERROR_t {
    Require(uvbox != nullptr, LX_ERROR_bad_argument);
    const Face& f = BodyStore::Get<Face>(face);
    // The four values run u low, v low, u high, v high, as the uses of box[0] to box[3] in
    // LX_FACE_find_interior_vec show.
    double box[4];
    QueryTopolGeom::FaceUVBox(f, box);
    for (int i = 0; i < 4; ++i) uvbox->param[i] = box[i];
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_FACE_find_interior_vec(LX_TAG_t face, const LX_FACE_find_interior_vec_o_t* options,
                                     LX_VECTOR_t* position) {
  return Call([&]() -> LX_ERROR_t {
    Require(position != nullptr, LX_ERROR_bad_argument);
    Require(!options || options->o_t_version == 1, LX_ERROR_bad_option);
    const Face& f = BodyStore::Get<Face>(face);
    const Geom& s = QueryTopolGeom::SurfaceOf(f);
    QueryShapes::Held h = QueryShapes::Of(face);
    TopoDS_Face mirror = TopoDS::Face(h.shape);
    double box[4];
    QueryTopolGeom::FaceUVBox(f, box);
    // Infinite bounds are made finite first, since the middle of minus and plus infinity would not
    // be a number.
    for (double& b : box) b = std::clamp(b, -Geom::kUnbounded, Geom::kUnbounded);
    double tol = QueryTopolGeom::Tolerance();
    double cu = 0.5 * (box[0] + box[2]), cv = 0.5 * (box[1] + box[3]);
    gp_Pnt centre = s.SurfPoint(cu, cv);
    // The middle of the box is tried first and is enough for many faces. It fails where it falls
    // in a hole, as on a ring, or outside an L-shaped face; then the scan below runs.
    if (Classify(mirror, centre, tol) == TopAbs_IN) {
      *position = FromPnt(centre);
      return LX_ERROR_none;
    }
    // The middle of the longest inside stretch of a few iso-lines.
    const int n = 64;
    double bestLen = 0;
    gp_Pnt best;
    // The lines are tried from the middle of the v range outwards, each at a fixed fraction of it.
    for (double fv : {0.5, 0.25, 0.75, 0.125, 0.875}) {
      double v = box[1] + fv * (box[3] - box[1]);
      int runStart = -1;
      // The extra step i = n + 1 always counts as outside; it closes a run that reaches the last
      // sample.
      for (int i = 0; i <= n + 1; ++i) {
        bool in = false;
        if (i <= n) {
          // Samples sit at the middles of 65 equal cells, so none falls on the border of the box.
          double u = box[0] + (box[2] - box[0]) * (i + 0.5) / (n + 1);
          in = Classify(mirror, s.SurfPoint(u, v), tol) == TopAbs_IN;
        }
        if (in && runStart < 0) runStart = i;
        if (!in && runStart >= 0) {
          int len = i - runStart;
          if (len > bestLen) {
            bestLen = len;
            // A run from sample 10 to 19 ends at i = 20 with length 10. Its middle is 14.5, which
            // puts the point at 15/65 of the u range.
            double mid = 0.5 * (runStart + i - 1);
            best = s.SurfPoint(box[0] + (box[2] - box[0]) * (mid + 0.5) / (n + 1), v);
          }
          runStart = -1;
        }
      }
      // A run of three samples is accepted without trying more lines; a shorter one stays as the
      // best so far while the next lines are searched.
      if (bestLen >= 3) break;
    }
    // A face too thin for the sampling to hit gives LX_ERROR_not_found, although it may have an
    // interior.
    Require(bestLen > 0, LX_ERROR_not_found);
    *position = FromPnt(best);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_FACE_contains_vectors(LX_TAG_t face, const LX_FACE_contains_vectors_o_t* options,
                                    int n_positions, const LX_VECTOR_t* positions,
                                    LX_TAG_t* topols) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_positions >= 0 && (n_positions == 0 || (positions && topols)),
            LX_ERROR_bad_argument);
    Require(!options || options->o_t_version == 2, LX_ERROR_bad_option);
    const Face& f = BodyStore::Get<Face>(face);
    QueryShapes::Held h = QueryShapes::Of(face);
    // Answers are collected first and copied at the end, so a failure partway leaves the caller's
    // array unwritten. With no positions, null arrays are accepted.
    std::vector<Tag> out;
    for (int i = 0; i < n_positions; ++i)
      out.push_back(Contains(f, TopoDS::Face(h.shape), ToPnt(positions[i])));
    std::copy(out.begin(), out.end(), topols);
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_FACE_is_coincident(LX_TAG_t face_1, LX_TAG_t face_2, double tolerance,
                                 int* coincidence) {
  return Call([&]() -> LX_ERROR_t {
    Require(coincidence != nullptr && tolerance >= 0.0 && std::isfinite(tolerance),
            LX_ERROR_bad_argument);
    const Face& a = BodyStore::Get<Face>(face_1);
    const Face& b = BodyStore::Get<Face>(face_2);
    double tol = std::max(tolerance, QueryTopolGeom::Tolerance());
    const Geom& sa = QueryTopolGeom::SurfaceOf(a);
    const Geom& sb = QueryTopolGeom::SurfaceOf(b);
    int answer = LX_FACE_coincident_not_c;
    // Faces that share one surface entity need no geometric comparison.
    bool same = &sa == &sb || Coincidence::Test(sa, sb, tol);
    std::vector<gp_Pnt> pa = BoundaryPoints(a), pb = BoundaryPoints(b);
    if (same) {
      // Both directions are needed: the boundary points of one face can all lie on the other's
      // boundary while the other reaches further.
      for (const gp_Pnt& p : pa) same = same && OnBoundary(b, p, tol);
      for (const gp_Pnt& p : pb) same = same && OnBoundary(a, p, tol);
      // The areas tell apart faces whose boundaries agree but whose regions differ, such as a
      // small cap of a sphere and the rest of it. The allowance is relative for large faces: areas
      // of 1e6 may differ by 1e-3.
      double aa = Area(face_1), ab = Area(face_2);
      same = same && std::fabs(aa - ab) <= std::max(tol, 1e-9 * std::max(aa, ab));
    }
    if (same) {
      // The sign of the normals' product at one shared point separates same from opposite. A face
      // with no boundary points takes the surface point at (0, 0).
      gp_Pnt p = pa.empty() ? sa.SurfPoint(0.0, 0.0) : pa.back();  // an edge's middle
      answer = QueryTopolGeom::FaceNormal(a, p).Dot(QueryTopolGeom::FaceNormal(b, p)) > 0
                   ? LX_FACE_coincident_same_c
                   : LX_FACE_coincident_opposite_c;
    }
    *coincidence = answer;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_FACE_find_extreme(LX_TAG_t face, const LX_VECTOR_t* d1, const LX_VECTOR_t* d2,
                                const LX_VECTOR_t* d3, LX_VECTOR_t* position, LX_TAG_t* topol) {
  return Call([&]() -> LX_ERROR_t {
    Require(d1 && d2 && d3 && position, LX_ERROR_bad_argument);
    gp_Dir dirs[3] = {ToDir(*d1), ToDir(*d2), ToDir(*d3)};
    const Face& f = BodyStore::Get<Face>(face);
    QueryShapes::Held h = QueryShapes::Of(face);
    Bnd_Box box;
    BRepBndLib::AddOptimal(h.shape, box, false, false);
    Require(!box.IsVoid(), LX_ERROR_not_found);
    double c[6];
    box.Get(c[0], c[1], c[2], c[3], c[4], c[5]);
    gp_Pnt mid((c[0] + c[3]) / 2, (c[1] + c[4]) / 2, (c[2] + c[5]) / 2);
    // The added length keeps the distance above zero even for a tiny face. A 3 by 4 flat box has
    // the diagonal 5, so the wall stands 15 from its centre, while the box reaches at most 2.5.
    double diag = gp_Pnt(c[0], c[1], c[2]).Distance(gp_Pnt(c[3], c[4], c[5])) + 10.0;
    // The wall is perpendicular to the first direction and beyond the face, so the points nearest
    // to it are those furthest along that direction.
    gp_Pln far(mid.Translated(gp_Vec(dirs[0]) * diag), dirs[0]);
    TopoDS_Face wall = BRepBuilderAPI_MakeFace(far, -2 * diag, 2 * diag, -2 * diag, 2 * diag);
    // Candidates: the nearest points of the face and of each edge to the far
    // plane, and every vertex.
    struct Candidate {
      gp_Pnt p;
      Tag holder;
    };
    std::vector<Candidate> cands;
    auto nearest = [&](const TopoDS_Shape& s) {
      BRepExtrema_DistShapeShape dist(s, wall);
      // A distance that cannot be computed adds no candidate; the edges and vertices may still
      // supply some.
      if (!dist.IsDone()) return;
      // Several solutions may tie, and they are kept for the second and third directions to choose
      // between. One whose support has no tag is credited to the face.
      for (int i = 1; i <= dist.NbSolution(); ++i)
        cands.push_back({dist.PointOnShape1(i), QueryShapes::TagOr(h, dist.SupportOnShape1(i), face)});
    };
    nearest(h.shape);
    for (Tag e : Navigation::FaceEdges(f))
      if (const TopoDS_Shape* s = h.mirror->ShapeOf(e)) nearest(*s);
    for (Tag v : Navigation::FaceVertices(f)) cands.push_back({QueryTopolGeom::VertexPoint(v), v});
    Require(!cands.empty(), LX_ERROR_not_found);
    double tol = QueryTopolGeom::Tolerance();
    // The directions are applied in turn, each only among the ties left by the one before. For a
    // unit cube's top face with +z, +x, +y, the four corners tie in z, two remain at x = 1, and
    // (1, 1, 1) is left. The list cannot become empty, as the point that sets top is kept.
    for (const gp_Dir& d : dirs) {
      double top = -1e300;
      for (const Candidate& k : cands) top = std::max(top, gp_Vec(k.p.XYZ()).Dot(gp_Vec(d)));
      std::vector<Candidate> kept;
      for (const Candidate& k : cands)
        if (gp_Vec(k.p.XYZ()).Dot(gp_Vec(d)) >= top - tol) kept.push_back(k);
      cands = kept;
    }
    *position = FromPnt(cands.front().p);
    if (topol) *topol = cands.front().holder;
    return LX_ERROR_none;
  });
}

}  // extern "C"
