// The Open CASCADE copy of a body: its shape, and the maps between tags and
// subshapes (orientation ignored). Helper subshapes (seams, degenerate edges,
// vertices of ring edges) have no tag.
#pragma once

#include <Geom_Surface.hxx>
#include <NCollection_DataMap.hxx>
#include <TopoDS_Shape.hxx>
#include <cstdint>
#include <lithocore/lx_arena_allocator.h>
#include <lithocore/lx_shape_hasher.h>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Entity.h"

namespace lxk {

struct Mirror {
  template <class V>
  using TagMap = std::unordered_map<Tag, V, std::hash<Tag>, std::equal_to<Tag>, lxs::ArenaAllocator<std::pair<const Tag, V>>>;

  TopoDS_Shape shape;
  // The blocks of this mirror's maps (a copy shares them): made and dropped whole.
  Handle(NCollection_BaseAllocator) arena = new NCollection_IncAllocator();
  // This mirror's entries; with a base, only those it gives anew.
  TagMap<TopoDS_Shape> byTag{0, std::hash<Tag>(), std::equal_to<Tag>(),
                             lxs::ArenaAllocator<std::pair<const Tag, TopoDS_Shape>>(arena)};  // face, edge, vertex, body
  // (looked up only; with a base, the helpers a change made anew are in it with no tag)
  NCollection_DataMap<TopoDS_Shape, Tag, lxs::ShapeHasher> byShape{1, arena};
  // The body's change count it was built for, or last found to fit.
  mutable std::uint64_t stamp = 0;
  // The shape stamps of the body and of everything its shape is made from,
  // when it was kept: while they stand, so does the mirror (whatever else of
  // the body changed: attributes, groups, payload; or a roll back to it).
  std::vector<std::uint64_t> shapeStamps;
  // The body's shape tick when it was kept, and whether that tick alone
  // vouches for it: not when the shape stands on something the body does not
  // own (geometry or blend supports of others), whose changes tick elsewhere.
  mutable std::uint64_t shapeTick = 0;
  bool tickHolds = false;
  // Copies of periodic surfaces given to the second and later faces sharing one.
  std::vector<std::pair<Handle(Geom_Surface), Tag>> surfaceCopies;
  // A mirror kept from the shape a body was imported or rebuilt from: the
  // geometry entity each of its surfaces and curves became.
  std::vector<std::pair<Handle(Geom_Geometry), Tag>> geometry;
  // A mirror made from another by putting a few subshapes in keeps that one as
  // its base rather than copying it: what it lacks is the base's, but for the
  // tags it gives anew (their old shapes are no longer theirs).
  std::shared_ptr<const Mirror> base;
  // A change that gives anew every tag its base gave anew hides all that base
  // gives: its lookups go on to the base's own base, and it holds the state it
  // was made from here instead. Everything else (counts, copies, geometry,
  // tolerance holds, entries, folding) is read down the states one came from
  // (Before), as though each were the next one's base.
  std::shared_ptr<const Mirror> from;
  // The tags byTag holds, ascending, where they are listed (a geometry-only change's mirror).
  std::vector<Tag> gives;
  bool givesListed = false;
  int depth = 0;  // of the chain of states before
  const Mirror* Before() const { return from ? from.get() : base.get(); }
  // How many of the body's faces, edges and vertices use each geometry: a
  // mirror built from the body's records counts them all, one on a base only
  // what its change moved; unknown anywhere down the chain, unknown.
  TagMap<int> users{0, std::hash<Tag>(), std::equal_to<Tag>(), lxs::ArenaAllocator<std::pair<const Tag, int>>(arena)};
  bool usersKnown = false;
  // Shapes this mirror shares with another state's whose tolerances a change
  // raised in place, each with its tolerance in this mirror's state (a base's
  // hold where this one holds none; see MirrorTolerances).
  mutable std::vector<std::pair<TopoDS_Shape, double>> held;

  bool UsersKnown() const { return usersKnown && (!Before() || Before()->UsersKnown()); }
  // Asked only when UsersKnown.
  int Users(Tag g) const {
    auto it = users.find(g);
    return (it != users.end() ? it->second : 0) + (Before() ? Before()->Users(g) : 0);
  }

  Tag TagOf(const TopoDS_Shape& s) const {
    if (const Tag* t = byShape.Seek(s)) return *t;
    if (!base) return 0;
    Tag t = base->TagOf(s);
    return t && !byTag.count(t) ? t : 0;
  }
  const TopoDS_Shape* ShapeOf(Tag t) const {
    auto it = byTag.find(t);
    if (it != byTag.end()) return &it->second;
    return base ? base->ShapeOf(t) : nullptr;
  }
  // Every entry, the base's included (in no order).
  std::vector<std::pair<Tag, TopoDS_Shape>> Entries() const {
    if (!Before()) return {byTag.begin(), byTag.end()};
    // Newest first, each tag once: what a level gives anew hides the older levels' entry.
    const Mirror* oldest = this;
    while (oldest->Before()) oldest = oldest->Before();
    std::unordered_set<Tag> seen(oldest->byTag.size() + byTag.size());
    std::vector<std::pair<Tag, TopoDS_Shape>> all;
    all.reserve(oldest->byTag.size() + byTag.size());
    for (const Mirror* m = this; m; m = m->Before())
      for (const auto& [t, s] : m->byTag)
        if (seen.insert(t).second) all.emplace_back(t, s);
    return all;
  }
  std::vector<std::pair<Handle(Geom_Surface), Tag>> AllSurfaceCopies() const {
    std::vector<std::pair<Handle(Geom_Surface), Tag>> out = Before() ? Before()->AllSurfaceCopies() : decltype(out){};
    out.insert(out.end(), surfaceCopies.begin(), surfaceCopies.end());
    return out;
  }
  std::vector<std::pair<Handle(Geom_Geometry), Tag>> AllGeometry() const {
    std::vector<std::pair<Handle(Geom_Geometry), Tag>> out = Before() ? Before()->AllGeometry() : decltype(out){};
    out.insert(out.end(), geometry.begin(), geometry.end());
    return out;
  }
  // Takes the base's entries in and drops the base.
  void Flatten() {
    if (!Before()) return;
    std::vector<std::pair<Tag, TopoDS_Shape>> all = Entries();
    surfaceCopies = AllSurfaceCopies();
    geometry = AllGeometry();
    for (const Mirror* m = Before(); m; m = m->Before())  // (this one's first: they stand)
      held.insert(held.end(), m->held.begin(), m->held.end());
    // (into a new arena: the old blocks go with the base's entries)
    Handle(NCollection_BaseAllocator) fresh = new NCollection_IncAllocator();
    if (UsersKnown()) {
      TagMap<int> counts(0, std::hash<Tag>(), std::equal_to<Tag>(), lxs::ArenaAllocator<std::pair<const Tag, int>>(fresh));
      counts.reserve(users.size());
      for (const Mirror* m = this; m; m = m->Before())
        for (const auto& [g, n] : m->users) counts[g] += n;
      std::erase_if(counts, [](const auto& c) { return c.second == 0; });
      users = std::move(counts);
    } else {
      users = TagMap<int>(0, std::hash<Tag>(), std::equal_to<Tag>(), lxs::ArenaAllocator<std::pair<const Tag, int>>(fresh));
      usersKnown = false;
    }
    base.reset();
    from.reset();
    depth = 0;
    gives.clear();  // (it holds every entry now)
    givesListed = false;
    // (as many buckets as it had: the walks go as they went)
    byTag = TagMap<TopoDS_Shape>(byTag.bucket_count(), std::hash<Tag>(), std::equal_to<Tag>(),
                                 lxs::ArenaAllocator<std::pair<const Tag, TopoDS_Shape>>(fresh));
    byShape.Clear(fresh);
    for (const auto& [t, s] : all) {
      byTag[t] = s;
      byShape.Bind(s, t);
    }
    arena = fresh;
  }
};

}  // namespace lxk
