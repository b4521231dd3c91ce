// The one kernel session of the process: the entity table indexed by tag, the
// tag counter, precisions, the initial and current partitions, the journal
// recorder and the stamp counter.
#pragma once

#include <lithocore/lx_session.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <typeinfo>
#include <vector>

#include "Entity.h"
#include "JournalRecorder.h"

namespace lxk {

// Told when a session starts (after the initial partition exists) and before it stops.
class SessionListener {
 public:
  virtual ~SessionListener() = default;
  virtual void Started(const LX_SESSION_start_o_t&) {}
  virtual void Stopping() {}
};

class Session {
 public:
  // The running session, or null (inline: asked for nearly every entity a step touches).
  static Session* Current() { return s_current; }
  static Session& Get() {  // throws KernelError(no session) when none runs
    if (!s_current) NoSession();
    return *s_current;
  }
  ~Session();
  static bool Running() { return Current() != nullptr; }

  static LX_ERROR_t Start(const LX_SESSION_start_o_t& options);
  static LX_ERROR_t Stop();
  // Listeners live for the process (register from a static initialiser).
  static void AddListener(SessionListener* listener);

  // ---- Entity table --------------------------------------------------------
  // The live entity of that tag, or null (0, negative, never issued, dead).
  Entity* Find(Tag tag) const {
    Entity* e = FindAny(tag);
    return e && e->alive ? e : nullptr;
  }
  // Live entity of class T (dynamic type), or null.
  template <class T>
  T* Find(Tag tag) const {
    return As<T>(Find(tag));
  }
  // The object of any issued tag, dead or alive, or null (never issued, freed).
  Entity* FindAny(Tag tag) const {
    return tag > 0 && tag < static_cast<Tag>(m_table.size()) ? m_table[tag].get() : nullptr;
  }
  // Puts an entity into the table under the next tag (used by Journal::Create).
  Entity& Insert(std::unique_ptr<Entity> entity);
  // Frees the object of a dead entity; the tag stays retired.
  void Release(Tag tag);
  // Puts back the object of a released tag (a roll to a state it lived in); answers it.
  Entity& Revive(std::unique_ptr<Entity> entity);
  // The entity has died (killed or rolled away): its object is freed when the outermost call
  // ends, unless it lives again by then. Rolls bring it back from their own images.
  void Died(Tag tag) { m_died.push_back(tag); }
  // The class of any issued tag, its object freed or not (0: never issued).
  int ClassOf(Tag tag) const {
    return tag > 0 && tag < static_cast<Tag>(m_classes.size()) ? m_classes[tag] : 0;
  }
  Tag HighestTag() const { return m_nextTag - 1; }
  // Every slot; null for tags never issued or released. Index = tag.
  const std::vector<std::unique_ptr<Entity>>& Table() const { return m_table; }
  // Live entities in ascending tag order for which pred holds.
  std::vector<Entity*> Select(const std::function<bool(const Entity&)>& pred) const;
  // The live attributes in ascending tag order (without a walk of the table).
  std::vector<Entity*> Attributes() const;

  std::uint64_t NextStamp() { return ++m_stamp; }

  // Brackets every call into the kernel: when the outermost one ends, no entity object is
  // held by the kernel's own frames, and the dead ones are freed.
  class CallScope {
   public:
    CallScope() { ++s_depth; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
  };

  // ---- Shape ticks -----------------------------------------------------------
  // Per body, a stamp taken anew at every change that can alter its shape (of
  // the body or of anything its owner chain leads to it from); a roll to a
  // pmark puts back the one the body had when the mark was made. One tick names
  // one shape, so a cached shape kept under it stands while the tick does,
  // without a walk of the body. Outside the entities' values: a restore of the
  // body alone must not bring back an older tick.
  void Reshaped(const Entity& entity);
  std::uint64_t ShapeTick(Tag body) const;
  void SetShapeTick(Tag body, std::uint64_t tick);
  // Every body's tick, by tag.
  const std::unordered_map<Tag, std::uint64_t>& ShapeTicks() const { return m_shapeTicks; }

  // ---- Settings ------------------------------------------------------------
  double precision = 1e-8;
  double anglePrecision = 1e-11;
  bool rollbackOn = true;

  // ---- Partitions ----------------------------------------------------------
  Tag initialPartition = 0;
  Tag currentPartition = 0;

  // ---- Journal -------------------------------------------------------------
  JournalRecorder& Recorder() { return m_recorder ? *m_recorder : m_nullRecorder; }
  void SetRecorder(JournalRecorder* recorder) { m_recorder = recorder; }

 private:
  [[noreturn]] static void NoSession();
  static Session* s_current;  // the one Start made (owned in Session.cpp)
  static int s_depth;         // calls into the kernel under way
  // Frees the objects of the entities died since the last time that are dead still.
  void FreeDied();

  std::vector<std::unique_ptr<Entity>> m_table{1};  // slot 0 unused
  std::vector<int> m_classes{0};                    // by tag, kept when an object is freed
  std::vector<Tag> m_died;
  Tag m_nextTag = 1;
  std::uint64_t m_stamp = 0;
  // Every attribute's tag ever put in, ascending; the dead and freed too (a
  // roll back brings an attribute back without putting it in again).
  std::vector<Tag> m_attributes;
  std::unordered_map<Tag, std::uint64_t> m_shapeTicks;
  JournalRecorder m_nullRecorder;
  JournalRecorder* m_recorder = nullptr;
};

}  // namespace lxk
