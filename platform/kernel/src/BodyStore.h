// Finding bodies and their topology for the calls, and whole-body operations:
// deep copy keeping identifiers, deletion with everything owned.
#pragma once

#include <lithocore/lx_tokens.h>

#include <vector>

#include "Body.h"
#include "Journal.h"
#include "KernelError.h"
#include "Session.h"
#include "StateHooks.h"

namespace lxk {

class Geom;

class BodyStore {
 public:
  // The live entity of class T; not an entity (3) or wrong class (4) otherwise.
  template <class T>
  static T& Get(Tag tag) {
    Entity* e = Session::Get().Find(tag);
    Require(e != nullptr, LX_ERROR_not_entity);
    T* t = As<T>(e);
    Require(t != nullptr, LX_ERROR_wrong_class);
    return *t;
  }
  template <class T>
  static T* Find(Tag tag) {
    return Session::Get().Find<T>(tag);
  }
  // The body owning a topology entity or attached geometry.
  static Body& BodyOf(const Entity& e);

  // Every entity the body owns (topology, attached and construction geometry and
  // their dependants), in a deterministic order.
  static std::vector<Tag> Owned(const Body& b);
  // A deep copy in the current partition keeping identifiers.
  static Body& Copy(const Body& b, TagMap* map = nullptr);
  // Kills the body and everything it owns.
  static void Delete(Body& b);

  // A new entity of the body (topology or attached geometry) with the body's
  // next identifier.
  template <class T>
  static T& Make(Body& b, int cls) {
    auto e = std::make_unique<T>();
    e->cls = cls;
    e->owner = b.tag;
    T& made = static_cast<T&>(Journal::Create(std::move(e), b.partition));
    AssignIdentifier(b, made);
    return made;
  }
  // Make, or with reuse naming a live T: that entity emptied to a fresh value,
  // keeping its tag, identifier, attributes and groups (a rebuild keeping tags).
  template <class T>
  static T& MakeOrReuse(Body& b, int cls, Tag reuse) {
    if (T* e = reuse ? Session::Get().Find<T>(reuse) : nullptr) {
      Journal::Touch(*e);
      T fresh;
      static_cast<Entity&>(fresh) = static_cast<const Entity&>(*e);
      *e = fresh;
      e->cls = cls;
      return *e;
    }
    return Make<T>(b, cls);
  }
  static void AssignIdentifier(Body& b, Entity& e);
  // The body's next identifier, taken.
  static int TakeIdentifier(Body& b);
  // A new empty body of the type in the current partition (void region first
  // for every body).
  static Body& MakeBody(int bodyType);
};

}  // namespace lxk
