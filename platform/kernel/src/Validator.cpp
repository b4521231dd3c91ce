/*
 * Checks that a body's tags lead to live entities it owns, that links kept in both directions
 * agree, and that vertices lie on their edges' curves. Check answers the first fault as text with
 * a tag, or an empty string. It goes on walking after a fault, so later steps must cope with tags
 * that lead nowhere. The shell walk counts the face sides that the face walk then reads, so it has
 * to run first.
 */
#include "Validator.h"

#include <lithocore/lx_tokens.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "Geom.h"
#include "Navigation.h"
#include "Session.h"

namespace lxk {

namespace {

template <class T>
bool Has(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

std::string Validator::Check(const Body& b) {
  Session& s = Session::Get();
  std::ostringstream fault;
  auto fail = [&](const std::string& what, Tag t) {
    // Only the first fault is kept, so the order of the checks decides which one is reported when
    // one break causes several.
    if (fault.tellp() == 0) fault << what << " (" << t << ")";
  };
  auto owned = [&](const Entity* e) { return e && e->owner == b.tag; };
  double prec = s.precision;

  if (b.regions.empty() || !s.Find<Region>(b.regions[0]) || s.Find<Region>(b.regions[0])->solid)
    fail("region 0 is not the void", b.tag);
  for (Tag rt : b.regions) {
    Region* r = s.Find<Region>(rt);
    if (!owned(r))
      fail("region not live in the body", rt);
    else
      for (Tag st : r->shells) {
        Shell* sh = s.Find<Shell>(st);
        if (!owned(sh) || sh->region != rt) fail("shell not in its region", st);
      }
  }
  std::map<std::pair<Tag, bool>, int> sides;
  // The walk above went from region to shell; this one goes back, and so finds a shell that names
  // a region which does not list it.
  for (Tag st : b.shells)
    if (Shell* sh = s.Find<Shell>(st)) {
      Region* r = s.Find<Region>(sh->region);
      if (!r || !Has(r->shells, st)) fail("shell in no region", st);
      for (const FaceSide& fs : sh->faceSides) {
        ++sides[{fs.face, fs.front}];
        Face* f = s.Find<Face>(fs.face);
        // Slot 0 of a face's shells is for its front side and slot 1 for its back.
        if (!f || f->shells[fs.front ? 0 : 1] != st) fail("face side and shell disagree", fs.face);
      }
    }
  for (Tag ft : b.faces) {
    Face* f = s.Find<Face>(ft);
    if (!owned(f)) {
      fail("face not live in the body", ft);
      continue;
    }
    // A side listed by no shell reads as 0 and one listed twice as 2; both are faults.
    if (sides[{ft, true}] != 1 || sides[{ft, false}] != 1)
      fail("face side not in exactly one shell", ft);
    Geom* g = s.Find<Geom>(f->surface);
    if (!g || !g->IsSurface() || g->owner != b.tag)
      fail("face surface not live geometry of the body", ft);
    bool outerSeen = false;
    for (size_t i = 0; i < f->loops.size(); ++i) {
      Loop* l = s.Find<Loop>(f->loops[i]);
      if (!owned(l) || l->face != ft) {
        fail("loop and face disagree", f->loops[i]);
        continue;
      }
      // A face may have no outer loop, but if it has one it must be at index 0.
      if (l->type == LX_LOOP_type_outer_c && (i != 0 || outerSeen))
        fail("outer loop not first", l->tag);
      outerSeen = outerSeen || l->type == LX_LOOP_type_outer_c;
      if (l->vertex && !l->fins.empty()) fail("vertex loop with fins", l->tag);
      for (size_t k = 0; k < l->fins.size(); ++k) {
        Fin* fin = s.Find<Fin>(l->fins[k]);
        Edge* e = fin ? s.Find<Edge>(fin->edge) : nullptr;
        if (!owned(fin) || fin->loop != l->tag || !e || !Has(e->fins, fin->tag)) {
          fail("fin, loop and edge disagree", l->fins[k]);
          continue;
        }
        // An edge without vertices closes on itself, so it has no ends to chain and must be the
        // only fin of its loop.
        if (!e->vertices[0] && !e->vertices[1]) {
          if (l->fins.size() != 1) fail("ring edge in a loop of several fins", e->tag);
          continue;
        }
        // The index wraps, so in a loop of three fins the last is compared with the first. A
        // single fin is compared with itself, which requires its edge to end where it starts.
        Fin* next = s.Find<Fin>(l->fins[(k + 1) % l->fins.size()]);
        if (next && Navigation::FinEnd(*fin) != Navigation::FinStart(*next))
          fail("fins do not chain head to tail", fin->tag);
      }
    }
  }
  for (Tag et : b.edges) {
    Edge* e = s.Find<Edge>(et);
    if (!owned(e)) {
      fail("edge not live in the body", et);
      continue;
    }
    Geom* c = s.Find<Geom>(e->curve);
    if (!c || !c->IsCurve() || c->owner != b.tag) {
      fail("edge curve not live geometry of the body", et);
      continue;
    }
    // Negated so that a NaN bound fails too.
    if (!(e->t0 < e->t1)) fail("edge interval empty", et);
    if (!e->fins.empty()) {
      Fin* first = s.Find<Fin>(e->fins[0]);
      // The order matters only for an edge with exactly two fins; other counts are not checked for
      // it.
      if (e->fins.size() == 2 && first && !first->positive) fail("positive fin not first", et);
    }
    if (e->fins.empty() && !e->wireShell) fail("edge without fins or wire shell", et);
    for (int end = 0; end < 2; ++end) {
      Vertex* v = s.Find<Vertex>(e->vertices[end]);
      // An absent vertex is allowed here, as ring edges have none.
      if (!e->vertices[end]) continue;
      Geom* p = v ? s.Find<Geom>(v->point) : nullptr;
      if (!owned(v) || !p) {
        fail("edge vertex not live", et);
        continue;
      }
      // An edge with sense runs from t0 to t1, one without it from t1 to t0. For the interval 0 to
      // 5 and sense false, end 0 is therefore tested at 5 and end 1 at 0.
      double t = (end == 0) == e->sense ? e->t0 : e->t1;
      // Ten times the loosest of the three precisions: with 1e-8 for the session, 1e-5 for the
      // edge and 0 for the vertex the allowed gap is 1e-4.
      double tol = std::max({prec, e->precision, v->precision}) * 10;
      if (c->CurvePoint(t).Distance(p->location) > tol) fail("vertex off its edge's curve", v->tag);
    }
  }
  // Covers vertices that no edge refers to, which the edge walk does not reach.
  for (Tag vt : b.vertices) {
    Vertex* v = s.Find<Vertex>(vt);
    Geom* p = v ? s.Find<Geom>(v->point) : nullptr;
    if (!owned(v) || !p || !p->IsPoint() || p->owner != b.tag)
      fail("vertex or its point not live in the body", vt);
  }
  return fault.str();
}

}  // namespace lxk
