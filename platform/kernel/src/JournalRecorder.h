// The hook through which every change to an entity can be journalled.
//
// The kernel calls the recorder from the four primitives of Journal.h. The
// default recorder does nothing; the state half installs its own with
// Session::SetRecorder to build partition marks and rollback.
#pragma once

namespace lxk {

class Entity;

class JournalRecorder {
 public:
  virtual ~JournalRecorder() = default;
  // The entity has just joined the table, alive, with its tag and partition set.
  virtual void Created(Entity&) {}
  // The entity is about to die (still alive, its value as before).
  virtual void Killing(Entity&) {}
  // The entity is about to change: its value is still the one before the change.
  // A recorder keeps the first before-image per entity and journal.
  virtual void Changing(Entity&) {}
  // The entity is about to move into another partition (its value still the one before).
  virtual void Moving(Entity&, Tag /*to*/) {}
  // The object of a dead entity is about to be freed (its tag stays retired).
  virtual void Releasing(Entity&) {}
};

}  // namespace lxk
