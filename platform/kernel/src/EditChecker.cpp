/*
 * Finds the faults of one edge or of a whole body and answers them as a list of state, entities
 * and point. Body starts with the invariants, the body type and the single edges, the last through
 * Edge, and turns to the built shape only when those tests found nothing. A body with faces then
 * has its shape checked as a whole, while the edges of a wire body are tested in pairs for contact
 * away from a shared vertex. TouchingPairs narrows these pairs by their boxes before Body measures
 * exact distances.
 */
#include "EditChecker.h"

#include <lithocore/lx_query.h>

#include <BRepBndLib.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <Bnd_Box.hxx>
#include <algorithm>

#include "EditTopology.h"
#include "Geom.h"
#include "Session.h"
#include "QueryShapes.h"
#include "QueryTopolGeom.h"
#include "ShapeBridge.h"
#include "ShapeCheck.h"
#include "Validator.h"

namespace lxk {

namespace {

// The braces zero the whole record, so a fault about one entity has 0 as its second, and the
// origin as its point when none is given.
LX_check_fault_t Fault(int state, Tag a, Tag b = 0, const gp_Pnt& p = gp_Pnt()) {
  LX_check_fault_t f{};
  f.state = state;
  f.entity_1 = a;
  f.entity_2 = b;
  f.point[0] = p.X(), f.point[1] = p.Y(), f.point[2] = p.Z();
  return f;
}

// The pairs of edges (indices, in order) whose boxes touch within the
// tolerance: a sweep along x, not every pair (a piping network has thousands).
std::vector<std::pair<size_t, size_t>> TouchingPairs(const std::vector<Tag>& edges, const Mirror& m) {
  std::vector<Bnd_Box> boxes(edges.size());
  std::vector<size_t> order;
  for (size_t i = 0; i < edges.size(); ++i)
    if (const TopoDS_Shape* sh = m.ShapeOf(edges[i])) {
      BRepBndLib::Add(*sh, boxes[i]);
      // Both boxes of a pair carry this margin, so pairs somewhat further apart than the tolerance
      // get through too; the exact distance in Body drops them.
      boxes[i].Enlarge(QueryTopolGeom::Tolerance());
      // Get throws on a void box, so lowX may be called only for the indices kept here.
      if (!boxes[i].IsVoid()) order.push_back(i);
    }
  auto lowX = [&](size_t i) {
    double x0, y0, z0, x1, y1, z1;
    boxes[i].Get(x0, y0, z0, x1, y1, z1);
    return std::pair(x0, x1);
  };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lowX(a).first < lowX(b).first; });
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t k = 0; k < order.size(); ++k) {
    double end = lowX(order[k]).second;
    // The order by low x lets the inner loop stop early: with x ranges [0,2], [1,3] and [5,6] the
    // first box is compared with the second and stops at the third.
    for (size_t l = k + 1; l < order.size() && lowX(order[l]).first <= end; ++l)
      if (!boxes[order[k]].IsOut(boxes[order[l]]))
        out.emplace_back(std::min(order[k], order[l]), std::max(order[k], order[l]));
  }
  // The sweep finds pairs by their place along x; sorting makes the faults follow the order of the
  // body's edges.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::vector<LX_check_fault_t> EditChecker::Edge(const lxk::Edge& e) {
  std::vector<LX_check_fault_t> out;
  Session& s = Session::Get();
  Geom* c = s.Find<Geom>(e.curve);
  if (!c) {
    out.push_back(Fault(LX_state_edge_no_curve_c, e.tag));
    return out;
  }
  // The range runs along the curve, not the edge: with t0 = 0, t1 = 5 and a false sense the edge
  // starts at the curve point for 5 and ends at the one for 0.
  gp_Pnt a = c->CurvePoint(e.sense ? e.t0 : e.t1), z = c->CurvePoint(e.sense ? e.t1 : e.t0);
  // A vertex's own tolerance covers its distance from the curve's ends.
  // A vertex's own tolerance covers its distance from the curve's ends, but a
  // short edge between loose vertices is no degenerate one.
  double own = QueryTopolGeom::Tolerance() * 10, tol = QueryTopolGeom::Tolerance(e.precision) * 10;
  for (Tag vt : e.vertices)
    if (Vertex* v = s.Find<Vertex>(vt)) tol = std::max(tol, v->precision * 10);
  if (e.vertices[0] && e.vertices[1]) {
    gp_Pnt ps = QueryTopolGeom::VertexPoint(e.vertices[0]);
    gp_Pnt pe = QueryTopolGeom::VertexPoint(e.vertices[1]);
    bool startOk = ps.Distance(a) <= tol, endOk = pe.Distance(z) <= tol;
    // Equal vertices mean a closed edge, which is not collapsed, so only two different vertices
    // count here.
    if (e.vertices[0] != e.vertices[1] && ps.Distance(pe) <= own) {
      out.push_back(Fault(LX_state_edge_degenerate_c, e.tag, 0, ps));
    } else if (!(startOk && endOk)) {
      bool reversed = ps.Distance(z) <= tol && pe.Distance(a) <= tol;
      // Ends that fit when swapped mean a reversed edge. The fault names the start vertex and its
      // point if the start is off, else those of the end.
      out.push_back(Fault(reversed ? LX_state_edge_reversed_c : LX_state_vertex_off_edge_c, e.tag,
                          startOk ? e.vertices[1] : e.vertices[0], startOk ? pe : ps));
    }
  }
  // One fault for a collapsed edge, whichever way it shows.
  if (e.t1 - e.t0 <= 1e-12 && (out.empty() || out.back().state != LX_state_edge_degenerate_c))
    out.push_back(Fault(LX_state_edge_degenerate_c, e.tag, 0, a));
  return out;
}

std::vector<LX_check_fault_t> EditChecker::Body(lxk::Body& b, int maxFaults) {
  std::vector<LX_check_fault_t> out;
  Session& s = Session::Get();
  auto full = [&] { return int(out.size()) >= maxFaults; };
  std::string invariant = Validator::Check(b);
  if (!invariant.empty()) out.push_back(Fault(LX_state_invalid_model_c, b.tag));
  if (!full() && !EditTopology::Fits(b, b.bodyType))
    out.push_back(Fault(LX_state_type_mismatch_c, b.tag));
  for (Tag et : b.edges) {
    if (full()) break;
    if (lxk::Edge* e = s.Find<lxk::Edge>(et))
      for (const LX_check_fault_t& f : Edge(*e))
        if (!full()) out.push_back(f);
  }
  // The tests below need the built shape, so they run only for a body without a fault so far.
  if (full() || !out.empty()) return out;
  if (!b.faces.empty()) {
    QueryShapes::Held h = QueryShapes::Of(b.tag);
    if (!ShapeCheck::IsValid(h.shape)) out.push_back(Fault(LX_state_invalid_shape_c, b.tag));
  } else if (b.edges.size() >= 2) {
    // Wire edges that meet away from a shared vertex.
    QueryShapes::Held h = QueryShapes::Of(b.tag);
    for (const auto& [i, j] : TouchingPairs(b.edges, *h.mirror)) {
      if (full()) break;
      const TopoDS_Shape* si = h.mirror->ShapeOf(b.edges[i]);
      const TopoDS_Shape* sj = h.mirror->ShapeOf(b.edges[j]);
      BRepExtrema_DistShapeShape d(*si, *sj);
      if (!d.IsDone() || d.Value() > QueryTopolGeom::Tolerance()) continue;
      const lxk::Edge& ei = *s.Find<lxk::Edge>(b.edges[i]);
      const lxk::Edge& ej = *s.Find<lxk::Edge>(b.edges[j]);
      // Solutions count from 1 and all lie at the least distance. Two arcs joined at one vertex
      // may touch again elsewhere, so a shared vertex excuses only its own point; the first point
      // not excused gives the pair its single fault.
      for (int k = 1; k <= d.NbSolution(); ++k) {
        gp_Pnt p = d.PointOnShape1(k);
        bool atShared = false;
        for (Tag v : ei.vertices)
          if (v && (v == ej.vertices[0] || v == ej.vertices[1]) &&
              QueryTopolGeom::VertexPoint(v).Distance(p) <= 1e-6)
            atShared = true;
        if (!atShared) {
          out.push_back(Fault(LX_state_edges_cross_c, ei.tag, ej.tag, p));
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace lxk
