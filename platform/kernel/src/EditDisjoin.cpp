/*
 * Splits a body into bodies of connected topology, or pours one body into another, by moving tags
 * between the bodies' lists and changing owners through the journal. Run first joins the tags of
 * faces, edges and vertices that hang together, then gives each part after the first a new body.
 * For each such part it moves faces with their loops and fins, edges and vertices, then shells,
 * then regions, then groups; regions must follow shells because a region goes only when its shells
 * have gone. Combine takes the opposite way and ends by killing the emptied body.
 */
#include "EditDisjoin.h"

#include <algorithm>
#include <map>
#include <set>

#include "BodyStore.h"
#include "EditTopology.h"
#include "Geom.h"
#include "Journal.h"
#include "Navigation.h"
#include "StateEntities.h"
#include "StateHooks.h"

namespace lxk {

namespace {

Session& S() { return Session::Get(); }

// Sets of connected tags in which the lowest tag is the root of its set.
struct UnionFind {
  std::map<Tag, Tag> parent;
  Tag Find(Tag t) {
    // An unknown tag becomes a set of its own, which is how Run enters topology that nothing else
    // touches.
    if (!parent.count(t)) parent[t] = t;
    while (parent[t] != t) t = parent[t] = parent[parent[t]];
    return t;
  }
  void Join(Tag a, Tag b) {
    a = Find(a), b = Find(b);
    // The lower root wins: Join(7, 3) puts 7 under 3, and Join(7, 5) then puts 5 under 3 as well.
    // Run relies on this for the order of its parts.
    if (a != b) parent[std::max(a, b)] = std::min(a, b);
  }
};

// Moves a tag between two lists and journals both owners; a tag that is not in the first list is
// not added to the second. The owner field of the moved entity is left to the caller.
template <class E>
void MoveTag(E& from, std::vector<Tag>& fromList, E& to, std::vector<Tag>& toList, Tag t) {
  auto it = std::find(fromList.begin(), fromList.end(), t);
  if (it == fromList.end()) return;
  Journal::Touch(from);
  fromList.erase(it);
  Journal::Append(to, toList, t);
}

void Reown(Tag t, Tag body) {
  if (Entity* e = S().Find(t)) Journal::SetField(*e, e->owner, body);
}

}  // namespace

std::vector<Tag> EditDisjoin::Run(Body& b) {
  UnionFind uf;
  for (Tag f : b.faces) uf.Find(f);
  for (Tag e : b.edges) uf.Find(e);
  for (Tag v : b.vertices) uf.Find(v);
  for (Tag ft : b.faces) {
    Face* f = S().Find<Face>(ft);
    if (!f) continue;
    for (Tag e : Navigation::FaceEdges(*f)) uf.Join(ft, e);
    for (Tag v : Navigation::FaceVertices(*f)) uf.Join(ft, v);
  }
  for (Tag et : b.edges)
    if (Edge* e = S().Find<Edge>(et))
      for (Tag v : e->vertices)
        if (v) uf.Join(et, v);
  // The shells of a solid region stay together (a void inside a solid).
  for (Tag rt : b.regions)
    if (Region* r = S().Find<Region>(rt); r && r->solid) {
      // Zero stands for no face yet; the first face found becomes the one that the faces of the
      // region's other shells are joined to.
      Tag first = 0;
      for (Tag st : r->shells)
        if (Shell* sh = S().Find<Shell>(st))
          for (const FaceSide& side : sh->faceSides) first ? uf.Join(first, side.face) : void(first = side.face);
    }
  std::map<Tag, std::vector<Tag>> parts;  // root (lowest tag) -> members
  // Each parent is itself a key by now, so Find adds nothing to the map during this walk.
  for (auto& [t, p] : uf.parent) parts[uf.Find(t)].push_back(t);
  std::vector<Tag> out{b.tag};
  // A connected body, or one without topology, comes back unchanged as the only entry.
  if (parts.size() <= 1) return out;

  // New bodies land in the body's partition; the current one comes back after.
  struct Current {
    // The destructor puts the partition back on each way out, an exception included.
    Tag kept = S().currentPartition;
    ~Current() { S().currentPartition = kept; }
  } current;
  S().currentPartition = b.partition;
  bool firstPart = true;
  for (auto& [root, members] : parts) {
    // The map is ordered by root, so the first part holds the lowest tag and stays in the old
    // body.
    if (firstPart) {
      firstPart = false;
      continue;
    }
    std::set<Tag> in(members.begin(), members.end());
    Body& nb = BodyStore::MakeBody(b.bodyType);
    // The moved entities keep their identifiers, so the new body must count on from at least where
    // the old one stood: with 40 in the old body and 5 in the new, the new one goes on from 40.
    Journal::SetField(nb, nb.nextIdentifier, std::max(nb.nextIdentifier, b.nextIdentifier));
    Region& voidRegion = BodyStore::Get<Region>(nb.regions[0]);
    auto move = [&](std::vector<Tag> Body::*list, Tag t) {
      MoveTag(b, b.*list, nb, nb.*list, t);
      Reown(t, nb.tag);
    };
    // Geometry follows its user only while the old body owns it, so a curve used by two moved
    // edges changes owner once.
    auto moveGeom = [&](Tag g) {
      if (Geom* geom = S().Find<Geom>(g); geom && geom->owner == b.tag) Reown(g, nb.tag);
    };
    // The loop walks a copy, since move erases from the body's own list; the loops below do the
    // same.
    for (Tag t : std::vector<Tag>(b.faces))
      if (in.count(t)) {
        Face& f = BodyStore::Get<Face>(t);
        move(&Body::faces, t);
        moveGeom(f.surface);
        for (Tag lt : f.loops) {
          move(&Body::loops, lt);
          for (Tag fin : BodyStore::Get<Loop>(lt).fins) move(&Body::fins, fin);
        }
      }
    for (Tag t : std::vector<Tag>(b.edges))
      if (in.count(t)) {
        move(&Body::edges, t);
        moveGeom(BodyStore::Get<Edge>(t).curve);
      }
    for (Tag t : std::vector<Tag>(b.vertices))
      if (in.count(t)) {
        move(&Body::vertices, t);
        moveGeom(BodyStore::Get<Vertex>(t).point);
      }
    // Shells: whole ones move (with their solid region when all its shells
    // do); a void-region shell holding several parts gives this part's share to
    // a new shell.
    for (Tag st : std::vector<Tag>(b.shells)) {
      Shell& sh = BodyStore::Get<Shell>(st);
      std::vector<FaceSide> mine, theirs;
      for (const FaceSide& side : sh.faceSides) (in.count(side.face) ? mine : theirs).push_back(side);
      std::vector<Tag> myEdges, theirEdges;
      for (Tag e : sh.wireEdges) (in.count(e) ? myEdges : theirEdges).push_back(e);
      bool acornHere = sh.acornVertex && in.count(sh.acornVertex);
      bool anyMine = !mine.empty() || !myEdges.empty() || acornHere;
      // The shell's content is sorted into this part's share and the rest, which may still hold
      // several parts; those are taken out in later rounds.
      bool anyTheirs = !theirs.empty() || !theirEdges.empty() || (sh.acornVertex && !acornHere);
      if (!anyMine) continue;
      Region& r = BodyStore::Get<Region>(sh.region);
      bool voidShell = r.tag == b.regions[0];
      if (!anyTheirs) {
        move(&Body::shells, st);
        // A shell of a solid region keeps its region, which follows further down; only a void
        // shell must change over to the new body's void region.
        if (voidShell) {
          MoveTag(r, r.shells, voidRegion, voidRegion.shells, st);
          Journal::SetField(sh, sh.region, voidRegion.tag);
        }
        continue;
      }
      Shell& ns = BodyStore::Make<Shell>(nb, LX_CLASS_shell);
      ns.region = voidRegion.tag;
      ns.faceSides = mine;
      ns.wireEdges = myEdges;
      if (acornHere) ns.acornVertex = sh.acornVertex;
      Journal::Append(voidRegion, voidRegion.shells, ns.tag);
      Journal::Append(nb, nb.shells, ns.tag);
      // The old shell is cut down only after the new one has its share, and the faces and wire
      // edges moved must then point to the new shell.
      Journal::SetField(sh, sh.faceSides, theirs);
      Journal::SetField(sh, sh.wireEdges, theirEdges);
      if (acornHere) Journal::SetField(sh, sh.acornVertex, Tag(0));
      for (const FaceSide& side : mine) {
        Face& f = BodyStore::Get<Face>(side.face);
        Journal::Touch(f);
        // Both sides of a sheet's face may lie in the same shell, so both entries are tested.
        for (Tag& s : f.shells)
          if (s == st) s = ns.tag;
      }
      for (Tag e : myEdges) {
        Edge& edge = BodyStore::Get<Edge>(e);
        Journal::SetField(edge, edge.wireShell, ns.tag);
      }
    }
    for (Tag rt : std::vector<Tag>(b.regions)) {
      Region* r = S().Find<Region>(rt);
      // The new body has its own void region, so the old one stays. A region without shells is
      // passed over because all_of would hold for it.
      if (!r || rt == b.regions[0] || r->shells.empty()) continue;
      bool all = std::all_of(r->shells.begin(), r->shells.end(), [&](Tag s) {
        return std::find(nb.shells.begin(), nb.shells.end(), s) != nb.shells.end();
      });
      if (all) move(&Body::regions, rt);
    }
    // Groups go with their first member; members left behind are dropped.
    for (Tag gt : std::vector<Tag>(b.partGroups)) {
      auto* g = S().Find<lxstate::Group>(gt);
      if (!g || g->members.empty()) continue;
      // With members 4, 9 and 6, of which only 9 is in this part, the group stays with 4, keeps 4
      // and 6, and 9 loses the group from its own list.
      bool goes = in.count(g->members.front()) > 0;
      std::vector<Tag> kept;
      for (Tag m : g->members) {
        bool stays = (in.count(m) > 0) == goes;
        if (stays) {
          kept.push_back(m);
        } else if (Entity* e = S().Find(m)) {
          auto gs = e->groups;
          gs.erase(std::remove(gs.begin(), gs.end(), gt), gs.end());
          Journal::SetField(*e, e->groups, gs);
        }
      }
      Journal::SetField(*g, g->members, kept);
      if (goes) {
        MoveTag(b, b.partGroups, nb, nb.partGroups, gt);
        Journal::SetField(*g, g->part, nb.tag);
        Reown(gt, nb.tag);
      }
    }
    if (!EditTopology::Fits(nb, nb.bodyType))
      Journal::SetField(nb, nb.bodyType, EditTopology::Fitting(nb));
    out.push_back(nb.tag);
  }
  // The old body may have lost what made it fit its type, so it is tested last, after all parts
  // have left.
  if (!EditTopology::Fits(b, b.bodyType)) Journal::SetField(b, b.bodyType, EditTopology::Fitting(b));
  return out;
}


void EditDisjoin::Combine(Body& into, Body& other) {
  Require(&into != &other && into.partition == other.partition, LX_ERROR_bad_argument);
  Region& voidInto = BodyStore::Get<Region>(into.regions.at(0));
  Region& voidOther = BodyStore::Get<Region>(other.regions.at(0));
  // Identifiers are given anew because both bodies may have used the same ones.
  auto take = [&](Tag t) {
    Entity* e = S().Find(t);
    if (!e) return;
    Journal::SetField(*e, e->owner, into.tag);
    BodyStore::AssignIdentifier(into, *e);
  };
  // The geometry is listed before the moves, while the other body still has all its lists.
  std::vector<Tag> geoms;
  for (Tag t : BodyStore::Owned(other))
    if (Geom* g = S().Find<Geom>(t); g && g->owner == other.tag) geoms.push_back(t);
  for (std::vector<Tag> Body::*list :
       {&Body::shells, &Body::faces, &Body::loops, &Body::fins, &Body::edges, &Body::vertices,
        &Body::constructionGeoms, &Body::partGroups})
    for (Tag t : std::vector<Tag>(other.*list)) {
      MoveTag(other, other.*list, into, into.*list, t);
      // Construction geometry only changes lists here; what the other body owned of it is among
      // the geoms taken below, so it gets one new identifier, not two.
      if (list != &Body::constructionGeoms) take(t);
    }
  for (Tag g : geoms) take(g);
  for (Tag gt : into.partGroups)
    if (auto* g = S().Find<lxstate::Group>(gt); g && g->part == other.tag)
      Journal::SetField(*g, g->part, into.tag);
  // A body has one void region, the first, so the shells of the other's void region join this one;
  // the remaining regions move whole and keep their shells.
  for (Tag st : std::vector<Tag>(voidOther.shells)) {
    MoveTag(voidOther, voidOther.shells, voidInto, voidInto.shells, st);
    Shell& sh = BodyStore::Get<Shell>(st);
    Journal::SetField(sh, sh.region, voidInto.tag);
  }
  for (Tag rt : std::vector<Tag>(other.regions))
    if (rt != voidOther.tag) {
      MoveTag(other, other.regions, into, into.regions, rt);
      take(rt);
    }
  // The void region dies after its shells have left it, and the hook for the body runs before the
  // body itself is killed.
  Journal::Kill(voidOther);
  StateHooks::Get().EntityDying(other);
  Journal::Kill(other);
}

}  // namespace lxk
