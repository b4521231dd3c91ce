/*
 * Carries out entity changes in a fixed order: the recorder hears first, while the old value still
 * stands, then the entity and its owners are stamped, and then the session is told where the shape
 * is affected. Create differs, as its recorder call needs the entity already in the table.
 */
#include "Journal.h"

#include "Body.h"
#include "Session.h"

namespace lxk {

Entity& Journal::Create(std::unique_ptr<Entity> entity, Tag partition) {
  Session& s = Session::Get();
  Entity& e = s.Insert(std::move(entity));
  e.partition = partition ? partition : s.currentPartition;
  s.Recorder().Created(e);
  return e;
}

void Journal::Kill(Entity& entity) {
  if (!entity.alive) return;
  Session& s = Session::Get();
  s.Recorder().Killing(entity);
  entity.alive = false;
  Restamp(entity);
  s.Reshaped(entity);
  s.Died(entity.tag);
}

void Journal::Move(Entity& entity, Tag partition) {
  Session::Get().Recorder().Moving(entity, partition);
  entity.partition = partition;
  Restamp(entity);
  entity.shapeCount = entity.changeCount;
  Session::Get().Reshaped(entity);
}

void Journal::Touch(Entity& entity) {
  TouchAside(entity);
  entity.shapeCount = entity.changeCount;
  Session::Get().Reshaped(entity);
}

void Journal::TouchAside(Entity& entity) {
  Session& s = Session::Get();
  s.Recorder().Changing(entity);
  Restamp(entity);
}

void Journal::TouchFor(Entity& entity, const void* field) {
  // The field is known by its address, so it must be the entity's own member, not a copy: attribs
  // goes aside, while a face's surface goes to Touch.
  bool aside = field == &entity.attribs || field == &entity.groups || field == &entity.identifier;
  if (const auto* b = As<Body>(&entity))
    aside = aside || field == &b->payload || field == &b->partGroups || field == &b->nextIdentifier;
  if (aside)
    TouchAside(entity);
  else
    Touch(entity);
}

void Journal::Restamp(Entity& entity) {
  Session& s = Session::Get();
  entity.changeCount = s.NextStamp();
  // The owner chain (a face's body, an offset's base owner) sees the change too,
  // so that caches keyed by a body's stamp are rebuilt.
  Tag owner = entity.owner;
  // Owners get stamps of their own but keep their shapeCount; the walk takes eight steps at most,
  // so even a cycle of owners ends.
  for (int guard = 0; owner && guard < 8; ++guard) {
    Entity* o = s.FindAny(owner);
    if (!o) break;
    o->changeCount = s.NextStamp();
    owner = o->owner;
  }
}

}  // namespace lxk
