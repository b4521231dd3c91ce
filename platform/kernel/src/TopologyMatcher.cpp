/*
 * Keeps a snapshot of one body's topology and picks from it the old entity that best fits a new
 * one. The constructor copies tags into plain records, so later matching reads these and not the
 * old body. Loop, Fin, Shell and Region each score the records by shared neighbours and leave the
 * choice to Best, which enters the winner in m_used. That set is common to all four and nothing
 * here clears it, so the order of calls affects the answers: Counterparts asks for a loop before
 * its fins, because the old loop steers the choice of the fins.
 */
#include "TopologyMatcher.h"

#include <lithocore/lx_tokens.h>

#include "Session.h"

namespace lxk {

TopologyMatcher::TopologyMatcher(const Body& body, std::function<Tag(Tag)> translate) {
  Session& s = Session::Get();
  // A tag of 0 passes through untouched, so translate is not called for an absent vertex or acorn.
  auto tr = [&](Tag t) { return translate && t ? translate(t) : t; };
  for (Tag lt : body.loops)
    if (const lxk::Loop* l = s.Find<lxk::Loop>(lt)) {
      OldLoop o{lt, tr(l->face), tr(l->vertex), l->type, {}};
      for (Tag ft : l->fins)
        if (const lxk::Fin* f = s.Find<lxk::Fin>(ft)) {
          o.fins.insert({tr(f->edge), f->positive});
          // The loop tag lt is stored untranslated, unlike the face and the edge: Fin compares it
          // with an old loop's tag.
          m_fins[tr(f->edge)].push_back({ft, o.face, lt, tr(f->edge), f->positive});
        }
      // Stored by value, so this has to come after the fins are filled in. Faces without a
      // counterpart gather under key 0, which Loop refuses to look up.
      m_loops[o.face].push_back(o);
    }
  auto sidesOf = [&](const lxk::Shell& sh, std::set<SideKey>& out) {
    for (const FaceSide& side : sh.faceSides) out.insert({tr(side.face), side.front});
  };
  for (Tag st : body.shells)
    if (const lxk::Shell* sh = s.Find<lxk::Shell>(st)) {
      OldShell o{st, {}, {}, tr(sh->acornVertex)};
      sidesOf(*sh, o.sides);
      for (Tag e : sh->wireEdges) o.wire.insert(tr(e));
      m_shells.push_back(o);
    }
  // Starts at 1 because region 0 is the void, which has no counterpart to look for.
  for (size_t i = 1; i < body.regions.size(); ++i)
    if (const lxk::Region* r = s.Find<lxk::Region>(body.regions[i]); r && r->solid) {
      OldRegion o{r->tag, {}};
      for (Tag st : r->shells)
        if (const lxk::Shell* sh = s.Find<lxk::Shell>(st)) sidesOf(*sh, o.sides);
      m_regions.push_back(o);
    }
}

template <class T, class Score>
Tag TopologyMatcher::Best(const std::vector<T>& candidates, Score score) {
  Tag best = 0;
  long bestScore = 0;
  for (const T& c : candidates) {
    if (m_used.count(c.tag)) continue;
    long sc = score(c);
    // The best score starts at 0, so a candidate scoring 0 is never taken. With tag 40 scoring 2
    // and tags 52 and 47 scoring 3 each, the result is 47 in whatever order they come.
    if (sc > bestScore || (sc == bestScore && sc > 0 && c.tag < best)) {
      best = c.tag;
      bestScore = sc;
    }
  }
  if (best) m_used.insert(best);
  return best;
}

namespace {

template <class K>
long Shared(const std::set<K>& a, const std::set<K>& b) {
  long n = 0;
  for (const K& k : a) n += b.count(k) != 0;
  return n;
}

}  // namespace

Tag TopologyMatcher::Loop(Tag face, const std::vector<std::pair<Tag, bool>>& fins, Tag vertex,
                          int type) {
  auto here = m_loops.find(face);
  if (!face || here == m_loops.end()) return 0;
  std::set<FinKey> mine(fins.begin(), fins.end());
  // Old edges without a counterpart were stored under tag 0; if 0 stayed in this set too,
  // unrelated loops would seem to share an edge.
  mine.erase({0, true});
  mine.erase({0, false});
  Tag t = Best(here->second, [&](const OldLoop& o) -> long {
    // A loop with a vertex is matched by that vertex alone and its fins are not looked at.
    if (vertex) return o.vertex == vertex ? 1 : 0;
    return Shared(o.fins, mine);
  });
  // A face's outer boundary stays its outer loop, whatever edges it now has.
  if (!t && type == LX_LOOP_type_outer_c)
    t = Best(here->second, [&](const OldLoop& o) -> long {
      return o.type == LX_LOOP_type_outer_c ? 1 : 0;
    });
  return t;
}

Tag TopologyMatcher::Fin(Tag face, Tag loop, Tag edge, bool positive) {
  auto uses = m_fins.find(edge);
  if (!edge || uses == m_fins.end()) return 0;
  // The use of the edge by the same loop, else by the same face, else any.
  return Best(uses->second, [&](const OldFin& o) -> long {
    if (o.positive != positive) return 0;
    return 1 + (face && o.face == face ? 1 : 0) + (loop && o.loop == loop ? 2 : 0);
  });
}

Tag TopologyMatcher::Shell(const std::vector<FaceSide>& sides, const std::vector<Tag>& wireEdges,
                           Tag acorn) {
  std::set<SideKey> mine;
  for (const FaceSide& side : sides)
    if (side.face) mine.insert({side.face, side.front});
  std::set<Tag> wire(wireEdges.begin(), wireEdges.end());
  wire.erase(0);
  return Best(m_shells, [&](const OldShell& o) -> long {
    // An acorn of 0 adds nothing, otherwise all shells without one would look alike.
    return Shared(o.sides, mine) + Shared(o.wire, wire) + (acorn && o.acorn == acorn ? 1 : 0);
  });
}

Tag TopologyMatcher::Region(const std::vector<FaceSide>& sides) {
  std::set<SideKey> mine;
  for (const FaceSide& side : sides)
    if (side.face) mine.insert({side.face, side.front});
  return Best(m_regions, [&](const OldRegion& o) -> long { return Shared(o.sides, mine); });
}

std::vector<std::pair<Tag, Tag>> TopologyMatcher::Counterparts(const Body& other,
                                                                const std::set<Tag>* only) {
  Session& s = Session::Get();
  auto wanted = [&](Tag t) { return !only || only->count(t); };
  std::vector<std::pair<Tag, Tag>> found;
  for (Tag lt : other.loops) {
    const lxk::Loop* l = s.Find<lxk::Loop>(lt);
    // A loop that is not wanted takes its fins with it, even if only lists them.
    if (!l || !wanted(lt)) continue;
    std::vector<std::pair<Tag, bool>> fins;
    for (Tag ft : l->fins)
      if (const lxk::Fin* f = s.Find<lxk::Fin>(ft)) fins.emplace_back(f->edge, f->positive);
    // May be 0; the fins below are then still matched by face and edge.
    Tag from = Loop(l->face, fins, l->vertex, l->type);
    if (from) found.emplace_back(from, lt);
    for (Tag ft : l->fins)
      if (const lxk::Fin* f = s.Find<lxk::Fin>(ft); f && wanted(ft))
        if (Tag ff = Fin(l->face, from, f->edge, f->positive)) found.emplace_back(ff, ft);
  }
  for (Tag st : other.shells)
    if (const lxk::Shell* sh = s.Find<lxk::Shell>(st); sh && wanted(st))
      if (Tag from = Shell(sh->faceSides, sh->wireEdges, sh->acornVertex))
        found.emplace_back(from, st);
  for (size_t i = 1; i < other.regions.size(); ++i)
    if (const lxk::Region* r = s.Find<lxk::Region>(other.regions[i]);
        r && r->solid && wanted(r->tag)) {
      std::vector<FaceSide> sides;
      for (Tag st : r->shells)
        if (const lxk::Shell* sh = s.Find<lxk::Shell>(st))
          sides.insert(sides.end(), sh->faceSides.begin(), sh->faceSides.end());
      if (Tag from = Region(sides)) found.emplace_back(from, r->tag);
    }
  return found;
}

}  // namespace lxk
