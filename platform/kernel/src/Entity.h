// The base of every kernel object held in the session's entity table.
//
// References between entities are tags, never pointers: a dead or foreign tag
// is then harmless, and copying an entity's value (for journals and body copies)
// is a plain copy. Every change of a live entity goes through the primitives of
// Journal.h so that the state half can record it.
#pragma once

#include <lithocore/lx_base.h>

#include "ImageAllocator.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace lxk {

using Tag = LX_TAG_t;

class Entity {
 public:
  virtual ~Entity() = default;

  // A value copy of the entity (same tag) for journals and snapshots.
  virtual std::unique_ptr<Entity> Clone() const = 0;
  // The same copy as a shared image, made in one allocation with its count (journals hold
  // thousands a step).
  virtual std::shared_ptr<const Entity> Share() const = 0;
  // Overwrites this entity's value with a copy made by Clone() of the same class.
  virtual void Assign(const Entity& from) = 0;

  Tag tag = 0;
  int cls = 0;  // most specific class code
  bool alive = true;
  Tag partition = 0;  // the partition it lives in (a body's for what it owns)
  Tag owner =
      0;  // topology: its body; attached geometry: its body; dependent geometry: its geometry
  int identifier = 0;             // persistent identifier within its part; 0 outside a part
  std::vector<Tag> attribs;       // filled by the state half
  std::vector<Tag> groups;        // groups holding the entity (state half)
  std::uint64_t changeCount = 0;  // stamp of the last change, from one session-wide counter
  // Stamp of the last change that can alter the shape it gives its body: not
  // one of its attributes, groups, identifier or payload alone. A roll back
  // puts it back with the value, so a stamp names one value of the entity.
  std::uint64_t shapeCount = 0;
};

// Clone and Assign for a concrete class D deriving (through Base) from Entity.
template <class D, class Base = Entity>
class EntityOf : public Base {
 public:
  std::unique_ptr<Entity> Clone() const override {
    return std::make_unique<D>(static_cast<const D&>(*this));
  }
  std::shared_ptr<const Entity> Share() const override {
    return std::allocate_shared<const D>(ImageAllocator<D>(), static_cast<const D&>(*this));
  }
  void Assign(const Entity& from) override { static_cast<D&>(*this) = static_cast<const D&>(from); }
};

// The entity as a T, or null. Every entity class is final: for one of them a type test
// answers, where a cast would walk the class tree comparing names across libraries.
template <class T, class E>
auto* As(E* e) {
  using Out = std::conditional_t<std::is_const_v<E>, const T, T>;
  if constexpr (std::is_final_v<T>)
    return e && typeid(*e) == typeid(T) ? static_cast<Out*>(e) : nullptr;
  else
    return dynamic_cast<Out*>(e);
}

}  // namespace lxk
