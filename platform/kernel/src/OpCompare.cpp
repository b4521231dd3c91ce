// Comparison of two bodies by geometry, never by tag (the bodies may come from
// two sessions): vertices are partnered by position, edges by their partnered
// ends and the distance between their curves, faces by their partnered edges
// and the distance between their surfaces.
#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <lithocore/lx_ops.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "BodyStore.h"
#include "OpSupport.h"
#include "ShapeBridge.h"
#include "StateCall.h"

using namespace lxk;

namespace {

// Distance of a candidate that cannot be measured. It is never less than the best so far and lies
// beyond any finite reach, so such a candidate is not chosen.
constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr double kExact = 1e-7;

// The faults of one pair; a tag of 0 on one side means that the entity on the other side has no
// partner.
struct Entry {
  Tag a = 0, b = 0;
  std::vector<LX_compare_fault_t> faults;
};

// Pairs the entities of two bodies and collects the faults. Partners are chosen greedily: in the
// order of body a, each entity takes the closest one of body b that is still free. The mirrors are
// held by shared pointers, so the shapes live as long as the comparison.
class Comparison {
 public:
  Comparison(Body& a, Body& b) : m_a(a), m_b(b), m_ma(ShapeBridge::ToOcct(a)), m_mb(ShapeBridge::ToOcct(b)) {
    m_precision = Session::Get().precision;
    // One box around both bodies, so its diagonal also grows with any gap between them.
    Bnd_Box box;
    BRepBndLib::Add(m_ma->shape, box);
    BRepBndLib::Add(m_mb->shape, box);
    // Partners lie within a small share of the bodies' size of each other.
    m_reach = box.IsVoid() ? 1.0 : std::max(1e-4 * std::sqrt(box.SquareExtent()), 1e3 * m_precision);
  }

  // The order matters: Edges reads the vertex partners and Faces reads the edge partners.
  // Differing types or counts do not stop the run, so the entries still show which entities
  // differ.
  void Run() {
    if (m_a.bodyType != m_b.bodyType)
      Fault(m_a.tag, m_b.tag, LX_compare_fault_body_type_c, m_a.tag, m_a.bodyType, m_b.tag, m_b.bodyType, true);
    Count(m_a.vertices.size(), m_b.vertices.size());
    Count(m_a.edges.size(), m_b.edges.size());
    Count(m_a.faces.size(), m_b.faces.size());
    Vertices();
    Edges();
    Faces();
  }

  bool topologyDiffers = false, geometryDiffers = false;
  std::vector<Entry> entries;

 private:
  // Files a fault under its pair, making the entry at the pair's first fault; the entries
  // therefore stand in the order in which pairs first failed. The last argument chooses which of
  // the two verdicts is set.
  void Fault(Tag a, Tag b, int kind, Tag e1, double v1, Tag e2, double v2, bool topological) {
    (topological ? topologyDiffers : geometryDiffers) = true;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& x) { return x.a == a && x.b == b; });
    if (it == entries.end()) it = entries.insert(entries.end(), Entry{a, b, {}});
    it->faults.push_back({kind, e1, v1, e2, v2});
  }
  void Count(size_t na, size_t nb) {
    if (na != nb)
      Fault(m_a.tag, m_b.tag, LX_compare_fault_count_c, m_a.tag, double(na), m_b.tag, double(nb), true);
  }
  // Must run after the matching loop is complete. The map leads from a to b, so the partnered tags
  // of b are gathered first; what is left on either side is a topological difference.
  void NoPartner(const std::vector<Tag>& as, const std::vector<Tag>& bs, const std::map<Tag, Tag>& partner) {
    std::set<Tag> taken;
    for (const auto& [x, y] : partner) taken.insert(y);
    for (Tag t : as)
      if (!partner.count(t)) Fault(t, 0, LX_compare_fault_partner_c, t, 0, 0, 0, true);
    for (Tag t : bs)
      if (!taken.count(t)) Fault(0, t, LX_compare_fault_partner_c, 0, 0, t, 0, true);
  }

  // Precisions up to the mirror's least tolerance count as exact.
  double PrecisionDifference(double a, double b) const {
    // Both values are lifted to 1e-7 before they are compared: 0 and 5e-8 give no difference,
    // while 0 and 3e-5 give 2.99e-5. The result 0 stands for equal, which lets callers use it as a
    // condition.
    double d = std::abs(std::max(a, kExact) - std::max(b, kExact));
    return d > m_precision ? d : 0.0;
  }

  static gp_Pnt PointOf(const Vertex& v) {
    // A vertex whose point is not found is placed at the origin.
    const Geom* p = Session::Get().Find<Geom>(v.point);
    return p ? p->location : gp_Pnt();
  }

  void Vertices() {
    // Tags of body b already given away; without it two close vertices of a could both take the
    // same one.
    std::set<Tag> taken;
    for (Tag ta : m_a.vertices) {
      const Vertex* va = Session::Get().Find<Vertex>(ta);
      if (!va) continue;
      Tag best = 0;
      double bestDist = kNone;
      for (Tag tb : m_b.vertices)
        if (const Vertex* vb = Session::Get().Find<Vertex>(tb); vb && !taken.count(tb)) {
          double d = PointOf(*va).Distance(PointOf(*vb));
          if (d < bestDist) bestDist = d, best = tb;
        }
      // No fault is raised here; NoPartner reports the vertex at the end, because it is missing
      // from the map.
      if (!best || bestDist > m_reach) continue;
      taken.insert(best);
      m_vertex[ta] = best;
      const Vertex* vb = Session::Get().Find<Vertex>(best);
      // The reach decides who is a partner, this smaller tolerance whether the partner is in
      // place. With a reach of 0.01 and a tolerance of 1e-6, a vertex 0.001 away is partnered but
      // gets a fault with that distance.
      double tol = std::max({m_precision, va->precision, vb->precision});
      if (bestDist > tol) Fault(ta, best, LX_compare_fault_vertex_c, ta, bestDist, best, 0, false);
      if (double d = PrecisionDifference(va->precision, vb->precision))
        Fault(ta, best, LX_compare_fault_precision_c, ta, d, best, 0, false);
    }
    NoPartner(m_a.vertices, m_b.vertices, m_vertex);
  }

  // The largest distance from points along edge a to the curve of edge b.
  double EdgeDeviation(Tag ta, Tag tb) const {
    // An edge without a shape in its mirror, or without a 3D curve in body b, cannot be measured
    // and gives kNone.
    const TopoDS_Shape *sa = m_ma->ShapeOf(ta), *sb = m_mb->ShapeOf(tb);
    if (!sa || !sb) return kNone;
    BRepAdaptor_Curve ca(TopoDS::Edge(*sa));
    double f, l;
    Handle(Geom_Curve) cb = BRep_Tool::Curve(TopoDS::Edge(*sb), f, l);
    if (cb.IsNull()) return kNone;
    double worst = 0;
    // Nine points at equal steps of the parameter, both ends included.
    for (int i = 0; i <= 8; ++i) {
      gp_Pnt p = ca.Value(ca.FirstParameter() + (ca.LastParameter() - ca.FirstParameter()) * i / 8.0);
      // The projection is limited to the range of edge b. Where no perpendicular foot falls inside
      // it, the nearer end of the range gives the distance.
      GeomAPI_ProjectPointOnCurve proj(p, cb, f, l);
      double d = proj.NbPoints() ? proj.LowerDistance()
                                 : std::min(p.Distance(cb->Value(f)), p.Distance(cb->Value(l)));
      worst = std::max(worst, d);
    }
    return worst;
  }

  void Edges() {
    std::set<Tag> taken;
    for (Tag ta : m_a.edges) {
      const Edge* ea = Session::Get().Find<Edge>(ta);
      if (!ea) continue;
      // The partners in body b of this edge's ends. Being a set, it ignores the direction of the
      // edge. A ring edge gives an empty set and so can match only other edges without vertices.
      std::set<Tag> ends;
      bool mapped = true;
      for (Tag v : ea->vertices)
        if (v) {
          auto it = m_vertex.find(v);
          if (it == m_vertex.end()) mapped = false;
          else ends.insert(it->second);
        }
      // An end without a partner leaves the edge without one, so one missing vertex is also
      // reported on the edges that meet there, and through them on the faces.
      if (!mapped) continue;
      Tag best = 0;
      double bestDev = kNone;
      for (Tag tb : m_b.edges) {
        const Edge* eb = Session::Get().Find<Edge>(tb);
        if (!eb || taken.count(tb)) continue;
        std::set<Tag> other;
        for (Tag v : eb->vertices)
          if (v) other.insert(v);
        // Compares the ends before the far more costly projection of points. Several edges may
        // join the same two vertices, such as two halves of a circle; the deviation then tells
        // them apart.
        if (other != ends) continue;
        double dev = EdgeDeviation(ta, tb);
        if (dev < bestDev) bestDev = dev, best = tb;
      }
      if (!best || bestDev > m_reach) continue;
      taken.insert(best);
      m_edge[ta] = best;
      const Edge* eb = Session::Get().Find<Edge>(best);
      double tol = std::max({m_precision, ea->precision, eb->precision});
      // The classes are compared only when the curves coincide within tolerance, which finds one
      // shape described in two ways, such as a spline lying on a circle. The fault then names the
      // curves instead of a distance.
      if (bestDev > tol) Fault(ta, best, LX_compare_fault_curve_c, ta, bestDev, best, 0, false);
      else if (ClassOf(ea->curve) != ClassOf(eb->curve))
        Fault(ta, best, LX_compare_fault_class_c, ea->curve, 0, eb->curve, 0, false);
      if (double d = PrecisionDifference(ea->precision, eb->precision))
        Fault(ta, best, LX_compare_fault_precision_c, ta, d, best, 0, false);
    }
    NoPartner(m_a.edges, m_b.edges, m_edge);
  }

  // Gives 0 for a tag that is not found, so two entities that both lack geometry count as the same
  // class.
  static int ClassOf(Tag t) {
    Entity* e = Session::Get().Find(t);
    return e ? e->cls : 0;
  }

  // Points inside face a: a grid over its parameter box, kept where they lie on the face.
  static std::vector<std::pair<gp_Pnt, gp_Dir>> Samples(const TopoDS_Face& f) {
    std::vector<std::pair<gp_Pnt, gp_Dir>> out;
    double u0, u1, v0, v1;
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    BRepAdaptor_Surface s(f);
    BRepClass_FaceClassifier cls;
    // A grid of 25 points at 1/6 to 5/6 of the box in each direction, which leaves out its
    // borders. Points in holes or outside the trimmed area are dropped.
    for (int i = 1; i < 6; ++i)
      for (int j = 1; j < 6; ++j) {
        gp_Pnt2d uv(u0 + (u1 - u0) * i / 6.0, v0 + (v1 - v0) * j / 6.0);
        cls.Perform(f, uv, 1e-9);
        if (cls.State() != TopAbs_IN) continue;
        BRepLProp_SLProps props(s, uv.X(), uv.Y(), 1, 1e-9);
        if (!props.IsNormalDefined()) continue;
        gp_Dir n = props.Normal();
        // The surface's normal ignores the orientation of the face, so it is turned on a reversed
        // face to make the normals of both bodies comparable.
        if (f.Orientation() == TopAbs_REVERSED) n.Reverse();
        out.push_back({props.Value(), n});
      }
    return out;
  }

  // The largest distance from face a's points to face b's surface; whether the
  // normals there point opposite ways.
  double FaceDeviation(Tag ta, Tag tb, bool& opposite) const {
    // Measures against the whole surface of b, not its trimmed area; the boundaries have already
    // been compared through the edges.
    opposite = false;
    const TopoDS_Shape *sa = m_ma->ShapeOf(ta), *sb = m_mb->ShapeOf(tb);
    if (!sa || !sb) return kNone;
    TopoDS_Face fb = TopoDS::Face(*sb);
    Handle(Geom_Surface) surf = BRep_Tool::Surface(fb);
    BRepAdaptor_Surface ab(fb);
    double worst = 0;
    for (const auto& [p, n] : Samples(TopoDS::Face(*sa))) {
      GeomAPI_ProjectPointOnSurf proj(p, surf);
      // A single point that cannot be projected rules the candidate out.
      if (!proj.NbPoints()) return kNone;
      worst = std::max(worst, proj.LowerDistance());
      double u, v;
      proj.LowerDistanceParameters(u, v);
      BRepLProp_SLProps props(ab, u, v, 1, 1e-9);
      if (props.IsNormalDefined()) {
        gp_Dir nb = props.Normal();
        if (fb.Orientation() == TopAbs_REVERSED) nb.Reverse();
        opposite = nb.Dot(n) < 0;
      }
    }
    return worst;
  }

  void Faces() {
    std::set<Tag> taken;
    // The edges as a set, so a seam that the face uses twice counts once.
    auto edgesOf = [](const Face& f) {
      std::set<Tag> out;
      for (Tag lt : f.loops)
        if (const Loop* l = Session::Get().Find<Loop>(lt))
          for (Tag fin : l->fins)
            if (const Fin* fn = Session::Get().Find<Fin>(fin)) out.insert(fn->edge);
      return out;
    };
    for (Tag ta : m_a.faces) {
      const Face* fa = Session::Get().Find<Face>(ta);
      if (!fa) continue;
      std::set<Tag> mapped;
      bool all = true;
      // Translates the edges of a into their partners in b. A face without edges, such as a full
      // sphere, gives an empty set and is then tried against the other faces without edges.
      for (Tag e : edgesOf(*fa)) {
        auto it = m_edge.find(e);
        if (it == m_edge.end()) all = false;
        else mapped.insert(it->second);
      }
      if (!all) continue;
      Tag best = 0;
      double bestDev = kNone;
      bool bestOpposite = false;
      for (Tag tb : m_b.faces) {
        const Face* fb = Session::Get().Find<Face>(tb);
        // The edge sets must be equal, not merely overlap; only then are points projected.
        if (!fb || taken.count(tb) || edgesOf(*fb) != mapped) continue;
        bool opposite = false;
        double dev = FaceDeviation(ta, tb, opposite);
        if (dev < bestDev) bestDev = dev, best = tb, bestOpposite = opposite;
      }
      if (!best || bestDev > m_reach) continue;
      taken.insert(best);
      m_face[ta] = best;
      const Face* fb = Session::Get().Find<Face>(best);
      // The session precision alone is the limit here, where edges and vertices also count their
      // own precision.
      if (bestDev > m_precision) Fault(ta, best, LX_compare_fault_surface_c, ta, bestDev, best, 0, false);
      else if (ClassOf(fa->surface) != ClassOf(fb->surface))
        Fault(ta, best, LX_compare_fault_class_c, fa->surface, 0, fb->surface, 0, false);
      // Reported beside a surface or class fault, as two faces may share a surface and still face
      // opposite ways.
      if (bestOpposite) Fault(ta, best, LX_compare_fault_sense_c, ta, 0, best, 0, false);
    }
    NoPartner(m_a.faces, m_b.faces, m_face);
  }

  Body &m_a, &m_b;
  std::shared_ptr<const Mirror> m_ma, m_mb;
  double m_precision = 1e-8, m_reach = 1.0;
  std::map<Tag, Tag> m_vertex, m_edge, m_face;
};

}  // namespace

extern "C" {

LX_ERROR_t LX_DEBUG_BODY_compare(LX_TAG_t body_a, LX_TAG_t body_b,
                                 const LX_DEBUG_BODY_compare_o_t* options,
                                 LX_DEBUG_BODY_compare_r_s* result) {
  return lxstate::Call("LX_DEBUG_BODY_compare", [&] {
    LX_DEBUG_BODY_compare_o_t o = options ? *options : LX_DEBUG_BODY_compare_o_t{};
    OpSupport::Accept(o.o_t_version, {1});
    Require(o.fault_limit > 0, LX_ERROR_bad_option);
    for (LX_LOGICAL_t c : o.check) OpSupport::Accept(c, {0, 1});
    Require(result != nullptr, LX_ERROR_bad_argument);
    Body& a = BodyStore::Get<Body>(body_a);
    Body& b = BodyStore::Get<Body>(body_b);
    Comparison cmp(a, b);
    cmp.Run();
    // The limit cuts the number of pairs returned, not the faults within a pair: 12 entries with a
    // limit of 10 return 10. The two verdicts below come from the whole run and do not depend on
    // it.
    size_t n = std::min(cmp.entries.size(), size_t(o.fault_limit));
    LX_DEBUG_BODY_compare_r_s r{};
    r.topology = cmp.topologyDiffers ? LX_compare_topology_differs_c : LX_compare_topology_same_c;
    // A topological difference counts as a geometric one too, so the answer is never that topology
    // differs while geometry is the same.
    r.geometry = cmp.topologyDiffers || cmp.geometryDiffers ? LX_compare_geometry_differs_c
                                                            : LX_compare_geometry_same_c;
    try {
      r.entries = lxstate::AllocArray<LX_compare_entry_t>(n);
      // Set before the entries are filled, so that the release in the catch block reaches the
      // fault lists copied so far. The caller's struct is written only after everything has
      // succeeded.
      r.n_entries = int(n);
      for (size_t i = 0; i < n; ++i) {
        const Entry& e = cmp.entries[i];
        // The pointer starts as null and the count as 0, so an entry whose copy fails holds
        // nothing to release.
        r.entries[i] = {e.a, e.b, 0, nullptr};
        r.entries[i].faults = lxstate::CopyArray(e.faults);
        r.entries[i].n_faults = int(e.faults.size());
      }
    } catch (...) {
      LX_DEBUG_BODY_compare_r_f(&r);
      throw;
    }
    *result = r;
    return 0;
  });
}

LX_ERROR_t LX_DEBUG_BODY_compare_r_f(LX_DEBUG_BODY_compare_r_s* result) {
  // Frees the fault lists before the array that points to them, then empties the struct so that no
  // freed pointer stays in it. A null result is accepted.
  return lxk::CallAlways([&] {
    if (!result) return 0;
    for (int i = 0; i < result->n_entries && result->entries; ++i)
      LX_MEMORY_free(result->entries[i].faults);
    LX_MEMORY_free(result->entries);
    *result = LX_DEBUG_BODY_compare_r_s{};
    return 0;
  });
}

}  // extern "C"
