/*
 * Decides redundancy by reading the session's entities and changing nothing. For a vertex,
 * TwoEdges supplies the pair of edges, whose faces, curves and outward tangents must then agree in
 * turn. For an edge, the faces on its two fins go to SameSurface unless they are one face.
 * Comparisons of tags and pointers come before the geometric ones.
 */
#include "QueryRedundancy.h"

#include <algorithm>
#include <set>

#include "BodyStore.h"
#include "Coincidence.h"
#include "Navigation.h"
#include "QueryTopolGeom.h"

namespace lxk {

bool QueryRedundancy::TwoEdges(const Vertex& v, Tag& a, Tag& b) {
  std::vector<Tag> edges;
  std::vector<unsigned char> starts;
  Navigation::VertexEdges(v, edges, starts);
  // The same edge listed twice is a closed edge meeting itself, not two edges to merge. On false,
  // a and b are left unwritten.
  if (edges.size() != 2 || edges[0] == edges[1]) return false;
  a = edges[0];
  b = edges[1];
  return true;
}

namespace {

// A multiset keeps repeats, so an edge with both fins in face F gives {F, F} and does not match
// one lying between F and G.
std::multiset<Tag> FinFaces(const Edge& e) {
  std::multiset<Tag> out;
  for (Tag f : e.fins)
    if (Fin* fin = Session::Get().Find<Fin>(f)) out.insert(Navigation::FinFace(*fin));
  return out;
}

// The tangent of the edge at the vertex, pointing away from it.
gp_Vec Outward(const Edge& e, Tag vertex) {
  bool atStart = e.vertices[0] == vertex;
  // The parameter runs against the edge when sense is false, so its start then lies at t1 and its
  // end at t0.
  double t = (atStart == e.sense) ? e.t0 : e.t1;
  gp_Vec d = QueryTopolGeom::EdgeTangent(e, t);
  return atStart ? d : -d;
}

}  // namespace

bool QueryRedundancy::VertexRedundant(const Vertex& v) {
  Tag ta = 0, tb = 0;
  if (!TwoEdges(v, ta, tb)) return false;
  Session& s = Session::Get();
  Edge* a = s.Find<Edge>(ta);
  Edge* b = s.Find<Edge>(tb);
  if (!a || !b) return false;
  Geom* ca = s.Find<Geom>(a->curve);
  Geom* cb = s.Find<Geom>(b->curve);
  if (!ca || !cb) return false;
  if (FinFaces(*a) != FinFaces(*b)) return false;
  if (ca != cb && !Coincidence::Test(*ca, *cb, QueryTopolGeom::Tolerance())) return false;
  // Continuing each other: the outward tangents are opposite.
  gp_Vec da = Outward(*a, v.tag), db = Outward(*b, v.tag);
  // For unit tangents this allows a kink of about 4.5e-5 radians, since 1 - cos x is near x * x /
  // 2.
  return da.Dot(db) < -1.0 + 1e-9;
}

bool QueryRedundancy::SameSurface(const Face& a, const Face& b) {
  Session& s = Session::Get();
  if (a.surface == b.surface) return a.sense == b.sense;
  Geom* sa = s.Find<Geom>(a.surface);
  Geom* sb = s.Find<Geom>(b.surface);
  if (!sa || !sb || !Coincidence::Test(*sa, *sb, QueryTopolGeom::Tolerance())) return false;
  // Coincident surfaces may be parameterised apart: compare normals at a point.
  gp_Pnt p = sa->SurfPoint(0.0, 0.0);
  // With radius 0 the point at v = 0 is the apex, where a cone has no normal, so the sample moves
  // to v = 1.
  if (sa->cls == LX_CLASS_cone) p = sa->SurfPoint(0.0, sa->radius > 0 ? 0.0 : 1.0);
  return QueryTopolGeom::FaceNormal(a, p).Dot(QueryTopolGeom::FaceNormal(b, p)) > 0.0;
}

bool QueryRedundancy::EdgeRedundant(const Edge& e) {
  // One fin is an open boundary and three or more join several faces, so neither can go.
  if (e.fins.size() != 2) return false;
  Session& s = Session::Get();
  Fin* f0 = s.Find<Fin>(e.fins[0]);
  Fin* f1 = s.Find<Fin>(e.fins[1]);
  if (!f0 || !f1) return false;
  Face* a = s.Find<Face>(Navigation::FinFace(*f0));
  Face* b = s.Find<Face>(Navigation::FinFace(*f1));
  if (!a || !b) return false;
  if (a == b) return true;
  return SameSurface(*a, *b);
}

}  // namespace lxk
