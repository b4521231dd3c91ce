// What the state half adds to the geometry half's entity calls: deleting its own
// classes (attributes, groups, items), and following body copies and deletions.
// The default does nothing; the state half installs its own with Install().
#pragma once

#include <lithocore/lx_base.h>

#include <string>
#include <unordered_map>

#include "Entity.h"

namespace lxk {

class Body;
using TagMap = std::unordered_map<Tag, Tag>;  // original tag -> copy's tag

class StateHooks {
 public:
  virtual ~StateHooks() = default;

  // For LX_ENTITY_delete of a class this half does not know: 0 when the
  // entity may be deleted, else the code (checked for all before any is deleted).
  virtual LX_ERROR_t CheckDelete(Entity&) { return LX_ERROR_wrong_class; }
  virtual void Delete(Entity&) {}
  // Called after a body's own entities are copied (attributes, groups, payload
  // follow the map) and before a body's entities are killed.
  virtual void BodyCopied(const Body&, Body&, const TagMap&) {}
  virtual void BodyDeleting(Body&) {}
  // Called before any entity dies through this half (its attributes go with it).
  virtual void EntityDying(Entity&) {}
  // Extra text for the description of an entity (its attributes' values, a
  // group's members, a payload digest); entities of the state half's own
  // classes are described by this alone.
  virtual std::string Describe(const Entity&) { return {}; }

  static StateHooks& Get();
  static void Install(StateHooks* hooks);  // null restores the default
};

}  // namespace lxk
