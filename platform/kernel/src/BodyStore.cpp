/*
 * Creates, lists, copies and deletes bodies as sets of entities that refer to each other by tag.
 * Copying and deleting both start from the same ownership list, so an entity missing from it would
 * be neither copied nor killed. A copy clones that list first and then rewrites the tags inside
 * the clones. Creation and killing go through the journal, and the state hooks are told of copies
 * and deletions.
 */
#include "BodyStore.h"

#include <algorithm>
#include <unordered_set>

#include "Geom.h"

namespace lxk {

// Looks one owner up and no further: an entity whose owner is not a live body is refused as the
// wrong class.
Body& BodyStore::BodyOf(const Entity& e) {
  if (auto* b = As<Body>(&e)) return const_cast<Body&>(*b);
  Body* b = Find<Body>(e.owner);
  Require(b != nullptr, LX_ERROR_wrong_class);
  return *b;
}

void BodyStore::AssignIdentifier(Body& b, Entity& e) { e.identifier = TakeIdentifier(b); }

int BodyStore::TakeIdentifier(Body& b) {
  // Journals nothing: the counter is no part of the body's value that an image keeps (a
  // step's new geometry would copy the body's lists for it each time); each partition mark
  // keeps it instead, and a roll to the mark sets it back.
  return b.nextIdentifier++;
}

Body& BodyStore::MakeBody(int bodyType) {
  auto body = std::make_unique<Body>();
  body->cls = LX_CLASS_body;
  body->bodyType = bodyType;
  Body& b = Journal::Create(std::move(body));
  // The body takes number 1 from its own counter, so its void region gets 2.
  b.identifier = b.nextIdentifier++;
  Region& r = Make<Region>(b, LX_CLASS_region);
  b.regions.push_back(r.tag);
  return b;
}

// The body's own tag is left out, so callers deal with it themselves. Topology comes first, then
// geometry, and a geometry used twice is listed once.
std::vector<Tag> BodyStore::Owned(const Body& b) {
  std::vector<Tag> out;
  std::unordered_set<Tag> seen;
  auto add = [&](Tag t) {
    if (t && seen.insert(t).second) out.push_back(t);
  };
  for (const auto* list :
       {&b.regions, &b.shells, &b.faces, &b.loops, &b.fins, &b.edges, &b.vertices})
    for (Tag t : *list) add(t);
  Session& s = Session::Get();
  std::vector<Tag> geoms;
  for (Tag f : b.faces)
    if (Face* face = s.Find<Face>(f)) geoms.push_back(face->surface);
  for (Tag e : b.edges)
    if (Edge* edge = s.Find<Edge>(e)) geoms.push_back(edge->curve);
  for (Tag v : b.vertices)
    if (Vertex* vx = s.Find<Vertex>(v)) geoms.push_back(vx->point);
  geoms.insert(geoms.end(), b.constructionGeoms.begin(), b.constructionGeoms.end());
  // The list grows while it is walked, so a chain of bases is followed to its end. A base owned by
  // neither this geometry nor the body is left out.
  for (size_t i = 0; i < geoms.size(); ++i) {
    Geom* g = s.Find<Geom>(geoms[i]);
    if (!g || seen.count(g->tag)) continue;
    add(g->tag);
    if (Geom* dep = s.Find<Geom>(g->base))
      if (dep->owner == g->tag || dep->owner == b.tag) geoms.push_back(dep->tag);
  }
  return out;
}

namespace {

// A tag outside the map is returned unchanged, so 0 stays 0 and a reference to something not
// copied still names the original.
Tag Map(const TagMap& m, Tag t) {
  auto it = m.find(t);
  return it == m.end() ? t : it->second;
}

void MapList(const TagMap& m, std::vector<Tag>& l) {
  for (Tag& t : l) t = Map(m, t);
}

void Remap(Entity& e, const TagMap& m) {
  e.owner = Map(m, e.owner);
  if (auto* b = As<Body>(&e)) {
    for (auto* l : {&b->regions, &b->shells, &b->faces, &b->loops, &b->fins, &b->edges,
                    &b->vertices, &b->constructionGeoms})
      MapList(m, *l);
  } else if (auto* r = As<Region>(&e)) {
    MapList(m, r->shells);
  } else if (auto* sh = As<Shell>(&e)) {
    sh->region = Map(m, sh->region);
    for (FaceSide& fs : sh->faceSides) fs.face = Map(m, fs.face);
    MapList(m, sh->wireEdges);
    sh->acornVertex = Map(m, sh->acornVertex);
  } else if (auto* f = As<Face>(&e)) {
    f->shells[0] = Map(m, f->shells[0]);
    f->shells[1] = Map(m, f->shells[1]);
    MapList(m, f->loops);
    f->surface = Map(m, f->surface);
  } else if (auto* l = As<Loop>(&e)) {
    l->face = Map(m, l->face);
    MapList(m, l->fins);
    l->vertex = Map(m, l->vertex);
  } else if (auto* fin = As<Fin>(&e)) {
    fin->loop = Map(m, fin->loop);
    fin->edge = Map(m, fin->edge);
  } else if (auto* ed = As<Edge>(&e)) {
    ed->vertices[0] = Map(m, ed->vertices[0]);
    ed->vertices[1] = Map(m, ed->vertices[1]);
    MapList(m, ed->fins);
    ed->curve = Map(m, ed->curve);
    ed->wireShell = Map(m, ed->wireShell);
  } else if (auto* v = As<Vertex>(&e)) {
    v->point = Map(m, v->point);
  } else if (auto* g = As<Geom>(&e)) {
    g->base = Map(m, g->base);
    g->blendSupport[0] = Map(m, g->blendSupport[0]);
    g->blendSupport[1] = Map(m, g->blendSupport[1]);
  }
}

}  // namespace

Body& BodyStore::Copy(const Body& b, TagMap* mapOut) {
  Session& s = Session::Get();
  TagMap map;
  std::vector<Entity*> made;
  std::vector<Tag> owned = Owned(b);
  // The body goes first because its copy is later taken from the front of the made list.
  owned.insert(owned.begin(), b.tag);
  for (Tag t : owned) {
    Entity* orig = s.Find(t);
    if (!orig) continue;
    std::unique_ptr<Entity> c = orig->Clone();
    c->attribs.clear();
    c->groups.clear();
    // Copying a handle shares the object behind it, so the toolkit geometry is duplicated to keep
    // the two bodies independent.
    if (auto* g = dynamic_cast<Geom*>(c.get()))
      if (!g->handle.IsNull()) g->handle = g->handle->Copy();
    Entity& e = Journal::Create(std::move(c));
    map[t] = e.tag;
    made.push_back(&e);
  }
  // Remapping waits until every clone has its tag, since references run both ways, such as face to
  // loop and loop to face.
  for (Entity* e : made) {
    Remap(*e, map);
    e->partition = s.currentPartition;
  }
  Body& copy = static_cast<Body&>(*made.front());
  copy.partGroups.clear();
  // Called once the tags are rewritten, so the hook gets a consistent copy along with the map from
  // old tags to new.
  StateHooks::Get().BodyCopied(b, copy, map);
  if (mapOut) *mapOut = map;
  return copy;
}

void BodyStore::Delete(Body& b) {
  // The hook runs while the body is still whole. The owned list must also be taken before the
  // first kill, as it is read through the live faces, edges and vertices.
  StateHooks::Get().BodyDeleting(b);
  Session& s = Session::Get();
  std::vector<Tag> owned = Owned(b);
  // Going backwards kills geometry before the topology that uses it, with the body itself last.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    if (Entity* e = s.Find(*it)) {
      StateHooks::Get().EntityDying(*e);
      Journal::Kill(*e);
    }
  StateHooks::Get().EntityDying(b);
  Journal::Kill(b);
}

}  // namespace lxk
