// LX_ENTITY_copy and LX_ENTITY_delete.
#include <lithocore/lx_entity.h>

#include <algorithm>
#include <set>

#include "Body.h"
#include "BodyStore.h"
#include "Boundary.h"
#include "ClassTree.h"
#include "Geom.h"
#include "GeomStore.h"
#include "Journal.h"
#include "StateHooks.h"
#include "Transf.h"

using namespace lxk;

namespace {

// Construction geometry of its owner body, or 0.
Body* ConstructionOwner(const Geom& g) {
  // A body as owner is not enough, since geometry attached to topology has one too; only
  // membership in the body's construction list decides.
  Body* b = Session::Get().Find<Body>(g.owner);
  if (b && std::find(b->constructionGeoms.begin(), b->constructionGeoms.end(), g.tag) !=
               b->constructionGeoms.end())
    return b;
  return nullptr;
}

// Judges one entity and changes nothing, so LX_ENTITY_delete can run it over a whole list first.
// Bodies are let through before the test that refuses other topology, and owned geometry passes
// only as construction geometry that nothing uses. What is neither topology, geometry nor
// transform is left to the state half.
LX_ERROR_t CheckDelete(Entity& e) {
  if (As<Body>(&e) || As<Transf>(&e)) return LX_ERROR_none;
  if (auto* g = As<Geom>(&e)) {
    if (g->owner != 0 && !ConstructionOwner(*g)) return LX_ERROR_in_use;
    return GeomStore::InUse(*g) ? LX_ERROR_in_use : LX_ERROR_none;
  }
  if (ClassTree::IsSubclass(e.cls, LX_CLASS_topol)) return LX_ERROR_wrong_class;
  return StateHooks::Get().CheckDelete(e);
}

void KillGeom(Geom& g) {
  Session& s = Session::Get();
  if (Body* b = ConstructionOwner(g)) {
    // The list is part of the body's value, so the body is touched before the erase for the state
    // half to record the change.
    Journal::Touch(*b);
    b->constructionGeoms.erase(
        std::find(b->constructionGeoms.begin(), b->constructionGeoms.end(), g.tag));
  }
  // The base goes too, but only when this geometry owns it; a base with another owner stays. The
  // hooks hear of each death before the kill, while the entity is still alive.
  if (Geom* dep = s.Find<Geom>(g.base))
    if (dep->owner == g.tag) {
      StateHooks::Get().EntityDying(*dep);
      Journal::Kill(*dep);
    }
  StateHooks::Get().EntityDying(g);
  Journal::Kill(g);
}

}  // namespace

extern "C" {

LX_ERROR_t LX_ENTITY_copy(LX_TAG_t tag, LX_TAG_t* copy) {
  return Call([&]() -> LX_ERROR_t {
    Require(copy != nullptr, LX_ERROR_bad_argument);
    Entity* e = Session::Get().Find(tag);
    Require(e != nullptr, LX_ERROR_not_entity);
    if (auto* b = As<Body>(e)) {
      *copy = BodyStore::Copy(*b).tag;
    } else if (auto* g = As<Geom>(e)) {
      *copy = GeomStore::Copy(*g).tag;
    } else if (auto* t = As<Transf>(e)) {
      // The value copy brings along the original's attributes and groups. They are cleared, or the
      // new transform would name groups that don't hold it and attributes that belong to the
      // original.
      auto c = std::make_unique<Transf>(*t);
      c->attribs.clear();
      c->groups.clear();
      *copy = Journal::Create(std::move(c)).tag;
    } else {
      Fail(LX_ERROR_wrong_class);
    }
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_ENTITY_delete(int n_entities, const LX_TAG_t* entities) {
  return Call([&]() -> LX_ERROR_t {
    Require(n_entities >= 0 && (n_entities == 0 || entities != nullptr), LX_ERROR_bad_argument);
    Session& s = Session::Get();
    // Two passes: the whole list is checked before the first deletion, so a bad tag or a refused
    // entity leaves everything as it was.
    std::vector<Entity*> todo;
    std::set<Tag> seen;
    for (int i = 0; i < n_entities; ++i) {
      Entity* e = s.Find(entities[i]);
      Require(e != nullptr, LX_ERROR_not_entity);
      LX_ERROR_t code = CheckDelete(*e);
      if (code != LX_ERROR_none) return code;
      // A tag given twice is deleted once: 12, 12, 30 leaves two entries.
      if (seen.insert(e->tag).second) todo.push_back(e);
    }
    // Offsets before their bases, so that a list holding both succeeds.
    for (Entity* e : todo) {
      // Deleting an earlier entry can already have killed this one, which must not be killed
      // twice.
      if (!e->alive) continue;
      if (auto* b = As<Body>(e))
        BodyStore::Delete(*b);
      else if (auto* g = As<Geom>(e))
        KillGeom(*g);
      else if (As<Transf>(e)) {
        StateHooks::Get().EntityDying(*e);
        Journal::Kill(*e);
      } else
        StateHooks::Get().Delete(*e);
    }
    return LX_ERROR_none;
  });
}

}  // extern "C"
