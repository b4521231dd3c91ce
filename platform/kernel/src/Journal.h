// The primitives through which every change to a journalled entity goes:
// create, kill, change a field, change a list. Each one tells the session's
// journal recorder and stamps the entity (and its body) with a fresh change count.
#pragma once

#include <memory>
#include <utility>

#include "Entity.h"

namespace lxk {

class Journal {
 public:
  // Puts a new entity into the table of the running session with the next tag,
  // in the given partition (0: the current one). Answers the entity, now owned
  // by the table.
  static Entity& Create(std::unique_ptr<Entity> entity, Tag partition = 0);
  template <class T>
  static T& Create(std::unique_ptr<T> entity, Tag partition = 0) {
    return static_cast<T&>(Create(std::unique_ptr<Entity>(std::move(entity)), partition));
  }
  // Marks an entity dead; its object stays in the table and its tag is never reused.
  static void Kill(Entity& entity);
  // Moves a live entity into another partition: both partitions' journals hear it.
  static void Move(Entity& entity, Tag partition);
  // Announces a change of the entity's value (call before changing it).
  static void Touch(Entity& entity);
  // Touch for a change that leaves the shape the entity gives its body as it
  // is: its attributes, groups, identifier, or a body's payload, part groups
  // and next identifier. The shape stamp stays, so the body's cached shape does.
  static void TouchAside(Entity& entity);

  template <class E, class T, class V>
  static void SetField(E& entity, T& field, V&& value) {
    TouchFor(entity, &field);
    field = std::forward<V>(value);
  }
  template <class E, class L, class V>
  static void Append(E& entity, L& list, V&& value) {
    TouchFor(entity, &list);
    list.push_back(std::forward<V>(value));
  }

  // Gives the entity (and the body owning it) a fresh stamp without journalling:
  // for restores done by the state half. The shape stamp stays: a restore puts
  // it back with the value it names.
  static void Restamp(Entity& entity);

 private:
  // Touch or TouchAside, after the field the change is to.
  static void TouchFor(Entity& entity, const void* field);
};

}  // namespace lxk
