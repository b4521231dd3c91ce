/*
 * Makes, finds and copies geometry entities held in the session's table. New ones enter through
 * Journal::Create, which sets their partition and tells the recorder. The getters look a tag up
 * and throw a KernelError unless it names geometry of the wanted kind.
 */
#include "GeomStore.h"

#include <lithocore/lx_tokens.h>

#include "Body.h"
#include "ClassTree.h"
#include "Journal.h"
#include "KernelError.h"
#include "Session.h"

namespace lxk {

Geom& GeomStore::Make(int cls) {
  auto g = std::make_unique<Geom>();
  g->cls = cls;
  return Journal::Create(std::move(g));
}

Geom& GeomStore::Get(Tag tag) {
  Entity* e = Session::Get().Find(tag);
  Require(e != nullptr, LX_ERROR_not_entity);
  Geom* g = dynamic_cast<Geom*>(e);
  Require(g != nullptr, LX_ERROR_wrong_class);
  return *g;
}

Geom& GeomStore::GetCurve(Tag tag) {
  Geom& g = Get(tag);
  Require(g.IsCurve(), LX_ERROR_wrong_class);
  return g;
}

Geom& GeomStore::GetSurface(Tag tag) {
  Geom& g = Get(tag);
  Require(g.IsSurface(), LX_ERROR_wrong_class);
  return g;
}

Geom& GeomStore::GetOf(Tag tag, int cls) {
  Geom& g = Get(tag);
  Require(g.cls == cls, LX_ERROR_wrong_class);
  return g;
}

Geom& GeomStore::Copy(const Geom& from, Tag partition) {
  auto g = std::make_unique<Geom>(from);
  // The copy constructor brought over the source's owner, identifier, attributes and groups; they
  // are cleared before Create, so the recorder first sees a free entity.
  g->owner = 0;
  g->identifier = 0;
  g->attribs.clear();
  g->groups.clear();
  if (!from.handle.IsNull()) g->handle = from.handle->Copy();
  Geom& copy = Journal::Create(std::move(g), partition);
  if (from.cls == LX_CLASS_swept || from.cls == LX_CLASS_spun) {
    // The profile is dependent geometry: the copy gets its own.
    if (Geom* p = Session::Get().Find<Geom>(from.base)) {
      // Passes the partition Create settled on, since the argument may be 0; a profile that is
      // itself swept or spun recurses.
      Geom& pc = Copy(*p, copy.partition);
      pc.owner = copy.tag;
      copy.base = pc.tag;
    }
  }
  return copy;
}

bool GeomStore::InUse(const Geom& g) {
  const Tag t = g.tag;
  auto users = Session::Get().Select([&](const Entity& e) {
    // Geometry built on this one counts as a user unless this one owns it.
    if (auto* o = dynamic_cast<const Geom*>(&e)) return o->base == t && o->owner != t;
    if (auto* f = dynamic_cast<const Face*>(&e)) return f->surface == t;
    if (auto* ed = dynamic_cast<const Edge*>(&e)) return ed->curve == t;
    if (auto* v = dynamic_cast<const Vertex*>(&e)) return v->point == t;
    return false;
  });
  return !users.empty();
}

}  // namespace lxk
