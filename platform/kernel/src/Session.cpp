/*
 * Owns the process's single session and the life cycle of its entities. Insert gives an entity its
 * tag and slot, Died queues it once dead, and the end of the outermost CallScope frees the queued
 * ones that are still dead. Revive can later fill the emptied slot again under the same tag. One
 * counter feeds the change stamps and the shape ticks, so a newly taken value is never one handed
 * out before in that session.
 */
#include "Session.h"

#include <lithocore/lx_tokens.h>

#include "ClassTree.h"
#include "KernelError.h"
#include "Partition.h"

namespace lxk {

namespace {

std::unique_ptr<Session>& Instance() {
  static std::unique_ptr<Session> session;
  return session;
}

// Built on first use, so static initialisers in other source files can register whatever order
// they run in.
std::vector<SessionListener*>& Listeners() {
  static std::vector<SessionListener*> listeners;
  return listeners;
}

}  // namespace

Session* Session::s_current = nullptr;
int Session::s_depth = 0;

Session::CallScope::~CallScope() {
  // Inner scopes only count down, since outer frames may still hold entity pointers. After a Stop
  // within the call there is no session left to free from.
  if (--s_depth == 0 && s_current) s_current->FreeDied();
}

void Session::NoSession() { Fail(kErrorNoSession); }

Session::~Session() {
  if (s_current == this) s_current = nullptr;
}

void Session::AddListener(SessionListener* listener) { Listeners().push_back(listener); }

LX_ERROR_t Session::Start(const LX_SESSION_start_o_t& o) {
  if (Current()) return LX_ERROR_general;
  if (o.o_t_version != 1) return LX_ERROR_bad_option;
  // Written as a negated comparison so that a NaN precision is refused along with zero and
  // negative ones.
  if (!(o.precision > 0.0) || !(o.angle_precision > 0.0) || o.rollback_on > 1)
    return LX_ERROR_bad_argument;
  Instance() = std::make_unique<Session>();
  s_current = Instance().get();
  Session& s = *Instance();
  s.precision = o.precision;
  s.anglePrecision = o.angle_precision;
  s.rollbackOn = o.rollback_on != 0;
  auto p = std::make_unique<Partition>();
  p->cls = LX_CLASS_partition;
  Entity& part = s.Insert(std::move(p));
  // The initial partition belongs to itself, which can only be set once Insert has given it a tag.
  part.partition = part.tag;
  s.initialPartition = s.currentPartition = part.tag;
  for (SessionListener* l : Listeners()) l->Started(o);
  return LX_ERROR_none;
}

LX_ERROR_t Session::Stop() {
  if (!Current()) return kErrorNoSession;
  // Listeners hear of the stop while the session and its entities can still be reached.
  for (SessionListener* l : Listeners()) l->Stopping();
  s_current = nullptr;  // (as the reset: none runs while it goes)
  Instance().reset();
  return LX_ERROR_none;
}

// The caller must have set cls, which decides the bookkeeping here. The returned reference
// survives growth of the table, because the slots hold pointers.
Entity& Session::Insert(std::unique_ptr<Entity> entity) {
  // 500 is the engine's "no entity" class value and is compared with tags.
  if (m_nextTag == 500) ++m_nextTag;
  Tag tag = m_nextTag++;
  if (static_cast<Tag>(m_table.size()) <= tag) m_table.resize(tag + 1);
  if (static_cast<Tag>(m_classes.size()) <= tag) m_classes.resize(tag + 1);
  m_classes[tag] = entity->cls;
  entity->tag = tag;
  entity->alive = true;
  entity->changeCount = NextStamp();
  entity->shapeCount = entity->changeCount;
  if (entity->cls == LX_CLASS_attrib) m_attributes.push_back(tag);
  if (entity->cls == LX_CLASS_body) m_shapeTicks[tag] = NextStamp();
  m_table[tag] = std::move(entity);
  return *m_table[tag];
}

namespace {

// Only topology and geometry make a body's shape (not its groups, items or attributes).
bool MakesShape(int cls) {
  return cls == LX_CLASS_body || ClassTree::IsSubclass(cls, LX_CLASS_topol) ||
         ClassTree::IsSubclass(cls, LX_CLASS_geom);
}

// The same answer by code for the kernel's own codes (asked for every change and restore).
bool MakesShapeByCode(int cls) {
  constexpr int kCodes = 8192;
  static const std::vector<bool> table = [] {
    std::vector<bool> t(kCodes);
    for (int c = 0; c < kCodes; ++c) t[c] = MakesShape(c);
    return t;
  }();
  return cls >= 0 && cls < kCodes ? table[cls] : MakesShape(cls);
}

}  // namespace

void Session::Reshaped(const Entity& entity) {
  if (!MakesShapeByCode(entity.cls)) return;
  const Entity* e = &entity;
  // The entity itself counts as the first of at most nine steps, which also ends the walk should
  // owners form a ring. FindAny lets it climb through dead owners.
  for (int guard = 0; e && guard < 9; ++guard) {
    if (e->cls == LX_CLASS_body) m_shapeTicks[e->tag] = NextStamp();
    e = e->owner ? FindAny(e->owner) : nullptr;
  }
}

std::uint64_t Session::ShapeTick(Tag body) const {
  auto it = m_shapeTicks.find(body);
  // Stamps start at 1, so 0 can stand for a body without a tick.
  return it == m_shapeTicks.end() ? 0 : it->second;
}

void Session::SetShapeTick(Tag body, std::uint64_t tick) { m_shapeTicks[body] = tick; }

void Session::Release(Tag tag) {
  Entity* e = FindAny(tag);
  if (e && !e->alive) m_table[tag].reset();
}

Entity& Session::Revive(std::unique_ptr<Entity> entity) {
  const Tag tag = entity->tag;
  // The slot must have been issued and emptied by Release. Neither alive nor the stamps are set
  // here, so the entity returns with the values it carries.
  if (tag <= 0 || tag >= static_cast<Tag>(m_table.size()) || m_table[tag])
    Fail(LX_ERROR_general);
  m_table[tag] = std::move(entity);
  return *m_table[tag];
}

void Session::FreeDied() {
  // (a freeing may die more: the list is taken whole first)
  while (!m_died.empty()) {
    std::vector<Tag> died;
    died.swap(m_died);
    for (Tag tag : died)
      if (Entity* e = FindAny(tag); e && !e->alive) {
        // The recorder must get the object before Release destroys it.
        Recorder().Releasing(*e);
        Release(tag);
      }
  }
}

// The predicate must not insert entities, as growing the table would break this loop.
std::vector<Entity*> Session::Select(const std::function<bool(const Entity&)>& pred) const {
  std::vector<Entity*> out;
  for (const auto& e : m_table)
    if (e && e->alive && pred(*e)) out.push_back(e.get());
  return out;
}

std::vector<Entity*> Session::Attributes() const {
  std::vector<Entity*> out;
  for (Tag t : m_attributes)
    if (Entity* e = Find(t); e && e->cls == LX_CLASS_attrib) out.push_back(e);
  return out;
}

}  // namespace lxk
